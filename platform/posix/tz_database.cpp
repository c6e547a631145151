// The tz database for the shell lookups, through the C library: TZ set to a zone's file,
// tzset, localtime_r, whose tm_gmtoff, tm_zone and tm_isdst follow the file's closing
// rule for the years after its last listed change. Each file is checked before the C
// library reads it (zone_file.hpp says why), and each zone's answer is kept with the
// span over which it holds, so that a filter asking for the time at every line sets TZ
// about once a zone.
#include "platform/posix/tz_database.hpp"

#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string_view>
#include <vector>

#include "cli/shown_text.hpp"
#include "platform/posix/zone_file.hpp"

namespace vorandexis {

namespace {

// The folder the C library reads zones from: TZDIR when set and not empty, as it does.
std::string tz_directory() {
    const char* dir = std::getenv("TZDIR");
    std::string folder = dir != nullptr && *dir != '\0' ? dir : "/usr/share/zoneinfo";
    // TZ is then given the file's whole path, which the C library reads as it stands,
    // whatever TZDIR says by then.
    if (folder.front() != '/') {
        char cwd[4096];
        if (::getcwd(cwd, sizeof cwd) != nullptr) folder = std::string(cwd) + "/" + folder;
    }
    return folder;
}

// A zone name as the database writes them ("America/Toronto", "Etc/GMT+5"): one that
// cannot name a file outside the folder.
bool is_zone_name(std::string_view tz) {
    if (tz.empty() || tz.front() == '/' || tz.back() == '/') return false;
    for (const char c : tz) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letter && c != '/' && c != '_' && c != '-' && c != '+' && c != '.') return false;
    }
    for (std::size_t at = 0; at <= tz.size();) {
        const std::size_t end = std::min(tz.find('/', at), tz.size());
        const std::string_view part = tz.substr(at, end - at);
        if (part.empty() || part == "." || part == "..") return false;
        at = end + 1;
    }
    return true;
}

// What the clock says in a zone, the same over a span of instants.
struct ClockRule {
    long utc_offset_seconds = 0;
    bool daylight_saving = false;
    char abbreviation[16] = {};

    bool operator==(const ClockRule& other) const {
        return utc_offset_seconds == other.utc_offset_seconds && daylight_saving == other.daylight_saving &&
               std::strcmp(abbreviation, other.abbreviation) == 0;
    }
};

// localtime_r under the TZ now set; nothing for an instant whose year an int cannot hold.
std::optional<ClockRule> rule_at(std::int64_t utc_seconds) {
    const std::time_t t = static_cast<std::time_t>(utc_seconds);
    std::tm local{};
    if (::localtime_r(&t, &local) == nullptr) return std::nullopt;
    ClockRule rule{.utc_offset_seconds = local.tm_gmtoff, .daylight_saving = local.tm_isdst > 0};
    if (local.tm_zone != nullptr) std::strncpy(rule.abbreviation, local.tm_zone, sizeof rule.abbreviation - 1);
    return rule;
}

// TZ set to a zone for as long as this lives, then the process's own again (or none).
// setenv and tzset are for one thread: the shell lookups run on one.
class ZoneInTz {
public:
    explicit ZoneInTz(const std::string& path) {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        ::setenv("TZ", (":" + path).c_str(), 1);
        ::tzset();
    }
    ~ZoneInTz() {
        if (saved_) {
            ::setenv("TZ", saved_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    ZoneInTz(const ZoneInTz&) = delete;
    ZoneInTz& operator=(const ZoneInTz&) = delete;

private:
    std::optional<std::string> saved_;
};

constexpr std::int64_t kDay = 86400;
// How far ahead the next change is looked for; past it the rule is looked up again.
// Changes come at least a few weeks apart, so stepping a day at a time finds each.
constexpr std::int64_t kHorizon = 400 * kDay;

// The first instant after `from` at which the zone's clock follows another rule than
// `rule`, or the horizon when none comes before it.
std::int64_t next_change(std::int64_t from, const ClockRule& rule) {
    std::int64_t same = from;
    for (std::int64_t step = from + kDay; step <= from + kHorizon; step += kDay) {
        const std::optional<ClockRule> there = rule_at(step);
        if (there && *there == rule) {
            same = step;
            continue;
        }
        // The change lies in (same, step]: halved to the second.
        std::int64_t other = step;
        while (other - same > 1) {
            const std::int64_t middle = same + (other - same) / 2;
            const std::optional<ClockRule> at = rule_at(middle);
            (at && *at == rule ? same : other) = middle;
        }
        return other;
    }
    return from + kHorizon;
}

class SystemTzDatabase final : public TimeZoneDatabase {
public:
    explicit SystemTzDatabase(std::string folder) : folder_(std::move(folder)) {}

    std::optional<LocalTime> local_time(std::string_view tz, std::int64_t utc_seconds) override {
        Zone& zone = zone_named(tz);
        if (!zone.usable) return std::nullopt;
        // A hit: the instant within the span the rule was found to hold over.
        if (utc_seconds < zone.from || utc_seconds >= zone.until) {
            const ZoneInTz in_tz(folder_ + "/" + zone.name);
            const std::optional<ClockRule> rule = rule_at(utc_seconds);
            if (!rule) return std::nullopt;
            zone.rule = *rule;
            zone.from = utc_seconds;
            zone.until = next_change(utc_seconds, *rule);
        }
        return LocalTime{.utc_seconds = utc_seconds,
                         .utc_offset_seconds = static_cast<int>(zone.rule.utc_offset_seconds),
                         .abbreviation = zone.rule.abbreviation,
                         .daylight_saving = zone.rule.daylight_saving};
    }

    std::string why_no_time(std::string_view tz) override {
        const Zone& zone = zone_named(tz);
        if (zone.problem.empty()) return TimeZoneDatabase::why_no_time(tz);
        return "cannot read the time zone " + zone.name + " from " + shown_text(folder_ + "/" + zone.name) + ": " +
               zone.problem;
    }

private:
    struct Zone {
        std::string name;
        bool usable = false;
        std::string problem;  // why a zone file that is there cannot be used
        ClockRule rule;
        std::int64_t from = 0, until = 0;  // the rule holds over [from, until)
    };

    // The zone's entry, its file checked when first asked for. Zones are few (the table
    // names a few dozen): a look along them costs less than hashing the name.
    Zone& zone_named(std::string_view tz) {
        for (Zone& zone : zones_) {
            if (zone.name == tz) return zone;
        }
        Zone& zone = zones_.emplace_back(Zone{.name = std::string(tz), .usable = false, .problem = {}, .rule = {}});
        if (!is_zone_name(tz)) return zone;
        const ZoneFileCheck check = check_zone_file(folder_ + "/" + zone.name);
        zone.usable = check.state == ZoneFileState::Good;
        zone.problem = check.problem;
        return zone;
    }

    std::string folder_;
    std::vector<Zone> zones_;
};

}  // namespace

std::unique_ptr<TimeZoneDatabase> open_tz_database(std::string& missing) {
    std::string folder = tz_directory();
    // A folder with nothing in it is as good as none (an empty zoneinfo mounted over it).
    bool any = false;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
                any = true;
                break;
            }
        }
        ::closedir(dir);
    }
    if (!any) {
        missing = "no time zone database (tzdata) to read";
        return nullptr;
    }
    return std::make_unique<SystemTzDatabase>(std::move(folder));
}

}  // namespace vorandexis
