// Local times written out: ISO 8601 with the offset, the offset alone, the clock's hour
// and minute.
#include "cli/local_time.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace vorandexis {

namespace {

struct Fields {
    int year;
    unsigned month, day;
    int hour, minute, second;
};

// The calendar fields of the time on the local clock, at the offset as shown.
Fields fields_of(const LocalTime& time) {
    using namespace std::chrono;
    const sys_seconds local{seconds(time.utc_seconds + shown_utc_offset_seconds(time.utc_offset_seconds))};
    const sys_days day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss<seconds> clock{local - day};
    return {static_cast<int>(date.year()),
            static_cast<unsigned>(date.month()),
            static_cast<unsigned>(date.day()),
            static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()),
            static_cast<int>(clock.seconds().count())};
}

}  // namespace

int shown_utc_offset_seconds(int utc_offset_seconds) {
    const int minutes = (std::abs(utc_offset_seconds) + 30) / 60;
    return (utc_offset_seconds < 0 ? -60 : 60) * minutes;
}

std::string utc_offset_text(int utc_offset_seconds) {
    // An offset that rounds to none is "+00:00": "-00:00" says the offset is unknown.
    const int shown = shown_utc_offset_seconds(utc_offset_seconds);
    const int minutes = std::abs(shown) / 60;
    char text[8];
    std::snprintf(text, sizeof text, "%c%02d:%02d", shown < 0 ? '-' : '+', minutes / 60 % 100, minutes % 60);
    return text;
}

std::string iso_local_time(const LocalTime& time) {
    const Fields f = fields_of(time);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute,
                  f.second);
    return text + utc_offset_text(time.utc_offset_seconds);
}

std::string clock_time(const LocalTime& time) {
    const Fields f = fields_of(time);
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", f.hour, f.minute);
    return text;
}

}  // namespace vorandexis
