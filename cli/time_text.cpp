// Local times written out: ISO 8601 with the offset, the offset alone, the clock's hour
// and minute.
#include "cli/time_text.hpp"

#include <array>
#include <chrono>
#include <cstdint>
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

// `value` in `digits` digits with leading zeros; the years shown have four.
TimeText& text_digits(TimeText& text, int value, int digits) {
    std::array<char, 10> written;
    for (int i = digits - 1; i >= 0; --i) {
        written[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return text.add(std::string_view(written.data(), static_cast<std::size_t>(digits)));
}

}  // namespace

int shown_utc_offset_seconds(int utc_offset_seconds) {
    // In 64 bits: the magnitude of the most negative int, and the half minute added to
    // the largest, are past an int. Rounded, either still is one.
    const std::int64_t minutes = (std::abs(static_cast<std::int64_t>(utc_offset_seconds)) + 30) / 60;
    return static_cast<int>((utc_offset_seconds < 0 ? -60 : 60) * minutes);
}

TimeText utc_offset_time_text(int utc_offset_seconds) {
    // An offset that rounds to none is "+00:00": "-00:00" says the offset is unknown.
    const int shown = shown_utc_offset_seconds(utc_offset_seconds);
    const int minutes = std::abs(shown) / 60;
    TimeText text;
    text.add(shown < 0 ? '-' : '+');
    text_digits(text, minutes / 60 % 100, 2).add(':');
    text_digits(text, minutes % 60, 2);
    return text;
}

TimeText iso_local_time_text(const LocalTime& time) {
    const Fields f = fields_of(time);
    TimeText text;
    text_digits(text, f.year, 4).add('-');
    text_digits(text, static_cast<int>(f.month), 2).add('-');
    text_digits(text, static_cast<int>(f.day), 2).add('T');
    text_digits(text, f.hour, 2).add(':');
    text_digits(text, f.minute, 2).add(':');
    text_digits(text, f.second, 2);
    const TimeText offset = utc_offset_time_text(time.utc_offset_seconds);
    for (const char c : offset.view()) text.add(c);
    return text;
}

TimeText clock_time_text(const LocalTime& time) {
    // The second of the local day alone: the date is not needed for the clock.
    const std::int64_t local = time.utc_seconds + shown_utc_offset_seconds(time.utc_offset_seconds);
    const auto of_day = static_cast<int>((local % 86400 + 86400) % 86400);
    TimeText text;
    text_digits(text, of_day / 3600, 2).add(':');
    text_digits(text, of_day / 60 % 60, 2);
    return text;
}

}  // namespace vorandexis
