// Zone files checked before use: opened without blocking, a regular file of a sane size,
// in the TZif form throughout, with offsets and abbreviations a clock can show and a
// closing rule read by the TZ string's grammar.
#include "platform/posix/zone_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace vorandexis {

namespace {

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool has(std::uint64_t count) const { return count <= bytes_.size() - at_; }
    std::uint32_t u32(std::size_t at) const {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes_[at_ + at + i]);
        return value;
    }
    std::uint8_t u8(std::size_t at) const { return static_cast<std::uint8_t>(bytes_[at_ + at]); }
    std::string_view view(std::size_t at, std::size_t count) const { return bytes_.substr(at_ + at, count); }
    void skip(std::uint64_t count) { at_ += static_cast<std::size_t>(count); }
    std::string_view rest() const { return bytes_.substr(at_); }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

constexpr const char* kNotAZoneFile = "not a valid zone file";

constexpr std::size_t kHeaderSize = 44;

bool is_abbreviation_character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-';
}

// As RFC 8536 advises, so that it is safe to show anywhere: "EST", "-00", "+0530".
bool is_abbreviation(std::string_view text) {
    return text.size() >= 3 && text.size() <= 6 && std::all_of(text.begin(), text.end(), is_abbreviation_character);
}

bool is_within_a_day(std::int64_t utc_offset) {
    return utc_offset >= -kFarthestUtcOffset && utc_offset <= kFarthestUtcOffset;
}

// One header and its data block, 4-byte times in the first, 8-byte ones after; `version`
// is the header's version byte. Nothing when the block is whole and sound.
const char* read_block(Reader& in, std::size_t time_size, char& version) {
    if (!in.has(kHeaderSize) || in.view(0, 4) != "TZif") return kNotAZoneFile;
    version = static_cast<char>(in.u8(4));
    if (version != 0 && version < '2') return kNotAZoneFile;
    const std::uint64_t isutcnt = in.u32(20), isstdcnt = in.u32(24), leapcnt = in.u32(28);
    const std::uint64_t timecnt = in.u32(32), typecnt = in.u32(36), charcnt = in.u32(40);
    if (typecnt == 0 || charcnt == 0 || (isutcnt != 0 && isutcnt != typecnt) || (isstdcnt != 0 && isstdcnt != typecnt))
        return kNotAZoneFile;
    in.skip(kHeaderSize);
    const std::uint64_t size =
        timecnt * time_size + timecnt + typecnt * 6 + charcnt + leapcnt * (time_size + 4) + isstdcnt + isutcnt;
    if (!in.has(size)) return kNotAZoneFile;
    const std::size_t types_at = static_cast<std::size_t>(timecnt * time_size + timecnt);
    const std::size_t chars_at = types_at + static_cast<std::size_t>(typecnt * 6);
    for (std::size_t i = 0; i < timecnt; ++i) {
        if (in.u8(static_cast<std::size_t>(timecnt * time_size) + i) >= typecnt) return kNotAZoneFile;
    }
    for (std::size_t i = 0; i < isstdcnt + isutcnt; ++i) {
        if (in.u8(static_cast<std::size_t>(size - isstdcnt - isutcnt) + i) > 1) return kNotAZoneFile;
    }
    const std::string_view chars = in.view(chars_at, static_cast<std::size_t>(charcnt));
    const char* problem = nullptr;
    for (std::size_t i = 0; i < typecnt; ++i) {
        const std::size_t type = types_at + i * 6;
        const std::uint8_t is_dst = in.u8(type + 4), abbreviation = in.u8(type + 5);
        // Each abbreviation ends with a NUL inside the table.
        const std::size_t end = abbreviation < charcnt ? chars.find('\0', abbreviation) : std::string_view::npos;
        if (is_dst > 1 || end == std::string_view::npos) return kNotAZoneFile;
        // The offset is a signed 32-bit number, measured once widened.
        const auto utc_offset = static_cast<std::int64_t>(static_cast<std::int32_t>(in.u32(type)));
        if (problem != nullptr) continue;
        if (!is_within_a_day(utc_offset)) {
            problem = "an offset from UTC of a day or more";
        } else if (!is_abbreviation(chars.substr(abbreviation, end - abbreviation))) {
            problem = "an abbreviation other than 3 to 6 of A-Z, a-z, 0-9, '+' and '-'";
        }
    }
    if (problem != nullptr) return problem;
    in.skip(size);
    return nullptr;
}

// A POSIX TZ string read from the front, each part taking what it reads.
class TzStringReader {
public:
    explicit TzStringReader(std::string_view text) : text_(text) {}

    TzString read(TzStringParts& parts) {
        std::int64_t standard = 0;
        if (!name(parts.standard) || !offset(24, standard)) return TzString::Invalid;
        parts.standard_offset = static_cast<long>(standard);
        if (text_.empty()) return is_within_a_day(-standard) ? TzString::Whole : TzString::Invalid;
        if (!name(parts.daylight)) return TzString::Invalid;
        // Daylight saving time is an hour ahead of standard time unless it says.
        std::int64_t daylight = standard - 3600;
        if (!text_.empty() && text_.front() != ',' && !offset(24, daylight)) return TzString::Invalid;
        parts.daylight_offset = static_cast<long>(daylight);
        // These offsets are west of Greenwich, a clock's east of it.
        if (!is_within_a_day(-standard) || !is_within_a_day(-daylight)) return TzString::Invalid;
        if (text_.empty()) return TzString::WithoutRules;
        if (!take(',') || !change() || !take(',') || !change() || !text_.empty()) return TzString::Invalid;
        return TzString::Whole;
    }

private:
    static bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
    static bool is_digit(char c) { return c >= '0' && c <= '9'; }

    bool take(char c) {
        if (text_.empty() || text_.front() != c) return false;
        text_.remove_prefix(1);
        return true;
    }
    // Letters alone, or in angle brackets letters, digits and signs ("<+0530>"); either
    // way one the zone file's own table could hold.
    bool name(std::string_view& found) {
        const bool quoted = take('<');
        std::size_t size = 0;
        while (size < text_.size() && (quoted ? is_abbreviation_character(text_[size]) : is_letter(text_[size])))
            ++size;
        found = text_.substr(0, size);
        text_.remove_prefix(size);
        return is_abbreviation(found) && (!quoted || take('>'));
    }
    // At least one digit and at most `longest`, the value no more than `most`.
    bool number(std::int64_t most, std::size_t longest, std::int64_t& value) {
        std::size_t size = 0;
        value = 0;
        while (size < text_.size() && size < longest && is_digit(text_[size]))
            value = value * 10 + (text_[size++] - '0');
        text_.remove_prefix(size);
        return size > 0 && value <= most;
    }
    // Exactly two digits, under 60: the minutes or seconds after a colon.
    bool sixtieths(std::int64_t& value) { return text_.size() >= 2 && is_digit(text_[1]) && number(59, 2, value); }
    // [+-]hh[:mm[:ss]] in seconds, the hours no more than `most_hours`.
    bool offset(std::int64_t most_hours, std::int64_t& seconds) {
        const bool negative = take('-');
        if (!negative) take('+');
        std::int64_t hours = 0, minutes = 0, rest = 0;
        if (!number(most_hours, most_hours > 99 ? 3 : 2, hours)) return false;
        if (take(':') && (!sixtieths(minutes) || (take(':') && !sixtieths(rest)))) return false;
        seconds = (hours * 60 + minutes) * 60 + rest;
        if (negative) seconds = -seconds;
        return true;
    }
    // A date, "Jn" (1 to 365, never 29 February), "n" (0 to 365) or "Mm.w.d", and the
    // time of day after "/", which RFC 8536 lets run from -167 to 167 hours.
    bool change() {
        std::int64_t value = 0, week = 0, day = 0;
        if (take('J')) {
            if (!number(365, 3, value) || value < 1) return false;
        } else if (take('M')) {
            if (!number(12, 2, value) || value < 1 || !take('.') || !number(5, 1, week) || week < 1 || !take('.') ||
                !number(6, 1, day))
                return false;
        } else if (!number(365, 3, value)) {
            return false;
        }
        std::int64_t time = 0;
        return !take('/') || offset(167, time);
    }

    std::string_view text_;
};

}  // namespace

TzString read_tz_string(std::string_view text, TzStringParts* parts) {
    TzStringParts read;
    const TzString kind = TzStringReader(text).read(read);
    if (parts != nullptr) *parts = read;
    return kind;
}

const char* zone_file_problem(std::string_view bytes) {
    Reader in(bytes);
    char version = 0;
    if (const char* problem = read_block(in, 4, version)) return problem;
    if (version == 0) return in.rest().empty() ? nullptr : kNotAZoneFile;
    char second_version = 0;
    if (const char* problem = read_block(in, 8, second_version)) return problem;
    if (second_version != version) return kNotAZoneFile;
    // The closing rule: a POSIX TZ string, perhaps empty, between two newlines.
    const std::string_view footer = in.rest();
    if (footer.size() < 2 || footer.front() != '\n' || footer.back() != '\n' ||
        footer.find('\n', 1) != footer.size() - 1)
        return kNotAZoneFile;
    const std::string_view rule = footer.substr(1, footer.size() - 2);
    if (rule.empty()) return nullptr;
    switch (read_tz_string(rule)) {
        case TzString::Whole: return nullptr;
        case TzString::Invalid: break;
        // The C library would read a file of the database in a way no check sees.
        case TzString::WithoutRules: return "a closing rule with daylight saving time but not when it starts";
    }
    return "a closing rule that is no TZ string";
}

ZoneFileCheck check_zone_file(const std::string& path) {
    const auto unusable = [](std::string problem) {
        return ZoneFileCheck{ZoneFileState::Unusable, std::move(problem)};
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {ZoneFileState::Missing, {}};
        return unusable(std::strerror(errno));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat status {};
    if (::fstat(fd, &status) != 0) return unusable(std::strerror(errno));
    if (!S_ISREG(status.st_mode)) return unusable("not a regular file");
    if (status.st_size > kLargestZoneFile) return unusable("too large for a zone file");
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return unusable(std::strerror(errno));
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    // Shorter than it said (cut while read) is as damaged as any.
    if (got != bytes.size()) return unusable(kNotAZoneFile);
    if (const char* problem = zone_file_problem(bytes)) return unusable(problem);
    return {ZoneFileState::Good, {}};
}

}  // namespace vorandexis
