// Fuzzes the zone file check: whatever the bytes, it reads none outside them (the
// sanitizers watch), and a file it takes is whole: cut by a byte at its end, or with a
// byte added, it is refused. The same bytes read as a closing rule's TZ string: one the
// check takes, the C library reads the same, names and offsets.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "fuzz/checks.hpp"
#include "platform/posix/zone_file.hpp"

namespace {

// The C library reads TZ as the name of a file first: none is found in a folder that is
// not there, and it reads the string.
const bool no_zone_files = ::setenv("TZDIR", "/nonexistent/vorandexis-fuzz", 1) == 0;

void check_tz_string(const std::string& text) {
    using namespace vorandexis;
    using vorandexis::fuzz::check;
    TzStringParts parts;
    const TzString kind = read_tz_string(text, &parts);
    if (kind == TzString::Invalid) return;
    check(text.find('\0') == std::string::npos, "a TZ string with a NUL byte is taken");
    ::setenv("TZ", text.c_str(), 1);
    ::tzset();
    check(tzname[0] == parts.standard, "the C library reads another standard time's name");
    check(timezone == parts.standard_offset, "the C library reads another standard time's offset");
    // The C library has daylight saving time where its offset is another one.
    check((daylight != 0) == (!parts.daylight.empty() && parts.daylight_offset != parts.standard_offset),
          "the C library reads daylight saving time otherwise");
    if (!parts.daylight.empty()) check(tzname[1] == parts.daylight, "the C library reads another daylight name");
    // Every instant's clock is one of the two the string names.
    for (const std::time_t t : {std::time_t{0}, std::time_t{1'800'000'000}, std::time_t{1'815'000'000}}) {
        std::tm local{};
        check(::localtime_r(&t, &local) != nullptr, "the C library has no local time for a TZ string taken");
        const long west = -local.tm_gmtoff;
        check(west == parts.standard_offset || (!parts.daylight.empty() && west == parts.daylight_offset),
              "the C library's clock follows an offset the TZ string does not name");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using vorandexis::is_zone_file;
    using vorandexis::fuzz::check;
    // A copy of exactly the bytes, so that the sanitizers see a read past them.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string_view whole(bytes);
    check(no_zone_files, "TZDIR could not be set");
    if (size < 64) check_tz_string(bytes);
    if (!is_zone_file(whole)) return 0;
    check(!is_zone_file(whole.substr(0, whole.size() - 1)), "a zone file cut by a byte is taken");
    check(!is_zone_file(bytes + '\n'), "a zone file with a newline added is taken");
    check(!is_zone_file(bytes + 'x'), "a zone file with a byte added is taken");
    return 0;
}
