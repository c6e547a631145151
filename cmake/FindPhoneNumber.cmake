# libphonenumber with its offline geocoder (Debian: libphonenumber-dev), which ships no
# CMake or pkg-config file. Gives the imported target PhoneNumber::geocoding (the
# geocoder, the library and ICU under it) and PhoneNumber_DATA_NAME, the data the
# library's release brings, "libphonenumber 8.12.57 (2022)": its version from dpkg, as
# the library carries no version string, and the year from the package's changelog.
find_path(PhoneNumber_INCLUDE_DIR phonenumbers/geocoding/phonenumber_offline_geocoder.h)
find_library(PhoneNumber_LIBRARY phonenumber)
find_library(PhoneNumber_GEOCODING_LIBRARY geocoding)
find_package(ICU QUIET COMPONENTS uc i18n)

set(PhoneNumber_DATA_NAME "libphonenumber")
find_program(PhoneNumber_DPKG_QUERY dpkg-query)
if(PhoneNumber_DPKG_QUERY AND PhoneNumber_INCLUDE_DIR)
  execute_process(COMMAND ${PhoneNumber_DPKG_QUERY} -W -f=\${Version} libphonenumber-dev
                  OUTPUT_VARIABLE version ERROR_QUIET RESULT_VARIABLE failed)
  # "8.12.57+ds-3": the upstream release before Debian's own suffixes.
  if(NOT failed AND version MATCHES "^([0-9]+(\\.[0-9]+)*)")
    set(PhoneNumber_VERSION ${CMAKE_MATCH_1})
    string(APPEND PhoneNumber_DATA_NAME " ${PhoneNumber_VERSION}")
  endif()
  # The changelog's last entry ends " -- Name <mail>  Thu, 24 Nov 2022 20:17:13 +0100".
  set(changelog /usr/share/doc/libphonenumber-dev/changelog.Debian.gz)
  if(EXISTS ${changelog})
    execute_process(COMMAND gzip -dc ${changelog} OUTPUT_VARIABLE entries ERROR_QUIET)
    if(entries MATCHES "\n -- [^\n]*, [0-9]+ [A-Z][a-z][a-z] ([0-9][0-9][0-9][0-9]) ")
      string(APPEND PhoneNumber_DATA_NAME " (${CMAKE_MATCH_1})")
    endif()
    # A new release of the package makes the table again.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
  endif()
endif()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(PhoneNumber REQUIRED_VARS PhoneNumber_INCLUDE_DIR PhoneNumber_LIBRARY
                                  PhoneNumber_GEOCODING_LIBRARY ICU_FOUND)
if(PhoneNumber_FOUND AND NOT TARGET PhoneNumber::geocoding)
  add_library(PhoneNumber::geocoding INTERFACE IMPORTED)
  target_include_directories(PhoneNumber::geocoding INTERFACE ${PhoneNumber_INCLUDE_DIR})
  target_link_libraries(PhoneNumber::geocoding INTERFACE ${PhoneNumber_GEOCODING_LIBRARY} ${PhoneNumber_LIBRARY}
                        ICU::i18n ICU::uc)
endif()
