# libphonenumber with its offline geocoder (Debian: libphonenumber-dev), which ships no
# CMake or pkg-config file: the filter benchmark's peer. Gives the imported target
# PhoneNumber::geocoding (the geocoder, the library and ICU under it).
find_path(PhoneNumber_INCLUDE_DIR phonenumbers/geocoding/phonenumber_offline_geocoder.h)
find_library(PhoneNumber_LIBRARY phonenumber)
find_library(PhoneNumber_GEOCODING_LIBRARY geocoding)
find_package(ICU QUIET COMPONENTS uc i18n)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(PhoneNumber REQUIRED_VARS PhoneNumber_INCLUDE_DIR PhoneNumber_LIBRARY
                                  PhoneNumber_GEOCODING_LIBRARY ICU_FOUND)
if(PhoneNumber_FOUND AND NOT TARGET PhoneNumber::geocoding)
  add_library(PhoneNumber::geocoding INTERFACE IMPORTED)
  target_include_directories(PhoneNumber::geocoding INTERFACE ${PhoneNumber_INCLUDE_DIR})
  target_link_libraries(PhoneNumber::geocoding INTERFACE ${PhoneNumber_GEOCODING_LIBRARY} ${PhoneNumber_LIBRARY}
                        ICU::i18n ICU::uc)
endif()
