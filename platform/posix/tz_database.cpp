// The tz database for the shell lookups, through the C library: TZ set to a zone's file,
// tzset, localtime_r, whose tm_gmtoff, tm_zone and tm_isdst follow the file's closing
// rule for the years after its last listed change. Each file is checked before the C
// library reads it (zone_file.hpp says why), the user's own zone too, and each zone's
// answer is kept with the span over which it holds, so that a filter asking for the time
// at every line sets TZ about once a zone.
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

#include "lookup/shown_text.hpp"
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

// TZ set to `value` for the C library's next reading, unless it already is: tzset reads
// the file TZ names again at each change. TZ stays at the last zone read, never going
// back to the user's own between lookups; the user's zone is read as one of them
// (open_user_clock), once checked. setenv and tzset are for one thread: the shell
// lookups run on one.
void use_tz(const std::string& value) {
    static std::string now_set;
    if (value == now_set) return;
    now_set = value;
    ::setenv("TZ", value.c_str(), 1);
    ::tzset();
}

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

// A zone's clock through the C library: the rule it follows at an instant, kept with the
// span over which it holds.
struct ZoneClock {
    std::string tz;  // the TZ that names the zone: ":" and its file, or a TZ string
    ClockRule rule;
    std::int64_t from = 0, until = 0;  // the rule holds over [from, until)

    const ClockRule* at(std::int64_t utc_seconds) {
        if (utc_seconds < from || utc_seconds >= until) {
            use_tz(tz);
            const std::optional<ClockRule> found = rule_at(utc_seconds);
            if (!found) return nullptr;
            rule = *found;
            from = utc_seconds;
            until = next_change(utc_seconds, *found);
        }
        return &rule;
    }
};

class SystemTzDatabase final : public TimeZoneDatabase {
public:
    explicit SystemTzDatabase(std::string folder) : folder_(std::move(folder)) {}

    std::optional<LocalTime> local_time(std::string_view tz, std::int64_t utc_seconds) override {
        Zone& zone = zone_named(tz);
        if (!zone.usable) return std::nullopt;
        const ClockRule* rule = zone.clock.at(utc_seconds);
        if (rule == nullptr) return std::nullopt;
        // The check kept the offset within a day, and the abbreviation short.
        return LocalTime{.utc_seconds = utc_seconds,
                         .utc_offset_seconds = static_cast<int>(rule->utc_offset_seconds),
                         .abbreviation = rule->abbreviation,
                         .daylight_saving = rule->daylight_saving};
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
        ZoneClock clock;
    };

    // The zone's entry, its file checked when first asked for. Zones are few (the table
    // names a few dozen): a look along them costs less than hashing the name.
    Zone& zone_named(std::string_view tz) {
        for (Zone& zone : zones_) {
            if (zone.name == tz) return zone;
        }
        Zone& zone = zones_.emplace_back(Zone{.name = std::string(tz), .usable = false, .problem = {}, .clock = {}});
        if (!is_zone_name(tz)) return zone;
        zone.clock.tz = ":" + folder_ + "/" + zone.name;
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

namespace {

ZoneClock user_clock;

int user_clock_offset(std::int64_t utc_seconds) {
    const ClockRule* rule = user_clock.at(utc_seconds);
    return rule != nullptr ? static_cast<int>(rule->utc_offset_seconds) : 0;
}

}  // namespace

UserUtcOffset open_user_clock(std::string& problem) {
    // As the C library reads TZ: not set, the system's zone; empty, UTC; after an
    // optional ':', a file (under the database's folder when not absolute), and when
    // there is no such file, a TZ string.
    const char* set = std::getenv("TZ");
    std::string_view tz = set != nullptr ? set : "";
    if (tz.starts_with(':')) tz.remove_prefix(1);
    if (set != nullptr && tz.empty()) {
        user_clock.tz = "UTC0";
        return user_clock_offset;
    }
    const std::string folder = tz_directory();
    const std::string path = set == nullptr      ? "/etc/localtime"
                             : tz.front() == '/' ? std::string(tz)
                                                 : folder + "/" + std::string(tz);
    const std::string whose = set == nullptr ? "the system's time zone" : "the time zone TZ names";
    const ZoneFileCheck check = check_zone_file(path);
    if (check.state == ZoneFileState::Good) {
        user_clock.tz = ":" + path;
        return user_clock_offset;
    }
    if (check.state == ZoneFileState::Unusable) {
        problem = "cannot read " + whose + " from " + shown_text(path) + ": " + check.problem;
        return nullptr;
    }
    // No zone set at all: the C library's clock is UTC.
    if (set == nullptr) {
        user_clock.tz = "UTC0";
        return user_clock_offset;
    }
    switch (read_tz_string(tz)) {
        case TzString::Whole: break;
        case TzString::WithoutRules: {
            // The C library takes the dates of the changes from the database's
            // "posixrules", or its own when there is none.
            const ZoneFileCheck rules = check_zone_file(folder + "/posixrules");
            if (rules.state == ZoneFileState::Unusable) {
                problem = "cannot read the rules of the time zone TZ names from " + shown_text(folder + "/posixrules") +
                          ": " + rules.problem;
                return nullptr;
            }
            break;
        }
        case TzString::Invalid:
            problem =
                "TZ names no time zone: '" + shown_text(set) + "' is neither a zone of the database nor a TZ string";
            return nullptr;
    }
    user_clock.tz = std::string(tz);
    return user_clock_offset;
}

}  // namespace vorandexis
