// The tz database for the shell lookups. Where the standard library reads the database
// (std::chrono::zoned_time), the program calls it directly. Otherwise the date and tz
// library reads it; that library is a shared one over the shared C++ runtime, and
// loading the two at every start would cost the full-screen program more than a whole
// first frame (the program carries its runtime inside for that reason). So it sits in a
// module of its own, vorandexis-tz.so, loaded only when a lookup asks for a time; the
// module's runtime and the program's meet only through vorandexis_zone_time's C types.
#include "platform/posix/tz_database.hpp"

#include <chrono>
#include <climits>
#include <string_view>

#include "platform/posix/tz_database_entry.hpp"

#if !VORANDEXIS_TZ_STD && VORANDEXIS_TZ_MODULE
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace vorandexis {

namespace {

class SystemTzDatabase final : public TimeZoneDatabase {
public:
    explicit SystemTzDatabase(VorandexisZoneTimeFunction* zone_time) : zone_time_(zone_time) {}

    std::optional<LocalTime> local_time(std::string_view tz, std::int64_t utc_seconds) override {
        VorandexisZoneTime time{};
        if (zone_time_(std::string(tz).c_str(), utc_seconds, &time) != kVorandexisZoneFound) return std::nullopt;
        return LocalTime{.utc_seconds = utc_seconds,
                         .utc_offset_seconds = static_cast<int>(time.utc_offset_seconds),
                         .abbreviation = time.abbreviation,
                         .daylight_saving = time.daylight_saving != 0};
    }

private:
    VorandexisZoneTimeFunction* zone_time_;
};

#if !VORANDEXIS_TZ_STD && VORANDEXIS_TZ_MODULE
// The folder of the running program: the module is found from there, in the build tree
// beside it and, installed, where the library folder is from the program's.
std::string running_program_folder() {
    char path[PATH_MAX];
    const ssize_t size = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (size <= 0) return {};
    const std::string_view exe(path, static_cast<std::size_t>(size));
    return std::string(exe.substr(0, exe.rfind('/') + 1));
}

VorandexisZoneTimeFunction* module_function(const std::string& given_folder) {
    const std::string folder = given_folder.empty() ? running_program_folder() : given_folder;
    if (folder.empty()) return nullptr;
    for (const std::string& path :
         {folder + VORANDEXIS_TZ_MODULE_FROM_BINDIR "/vorandexis-tz.so", folder + "vorandexis-tz.so"}) {
        // Kept loaded to the end: its runtime may have set up things that outlive a call.
        if (void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
            return reinterpret_cast<VorandexisZoneTimeFunction*>(::dlsym(module, "vorandexis_zone_time"));
    }
    return nullptr;
}
#endif

VorandexisZoneTimeFunction* zone_time_function([[maybe_unused]] const std::string& folder) {
#if VORANDEXIS_TZ_STD
    return &vorandexis_zone_time;
#elif VORANDEXIS_TZ_MODULE
    return module_function(folder);
#else
    return nullptr;
#endif
}

}  // namespace

std::unique_ptr<TimeZoneDatabase> open_tz_database(std::string& missing, const std::string& program_folder) {
    VorandexisZoneTimeFunction* zone_time = zone_time_function(program_folder);
    if (zone_time == nullptr) {
#if VORANDEXIS_TZ_STD || VORANDEXIS_TZ_MODULE
        missing = "the time zone module vorandexis-tz.so is not installed beside the program";
#else
        missing = "built without a library to read the time zone database";
#endif
        return nullptr;
    }
    VorandexisZoneTime probe{};
    if (zone_time("UTC", 0, &probe) == kVorandexisZoneNoDatabase) {
        missing = "no time zone database (tzdata) to read";
        return nullptr;
    }
    return std::make_unique<SystemTzDatabase>(zone_time);
}

}  // namespace vorandexis
