// Fuzzes the zone file check: whatever the bytes, it reads none outside them (the
// sanitizers watch), and a file it takes is whole: cut by a byte at its end, or with a
// byte added, it is refused.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/checks.hpp"
#include "platform/posix/zone_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using vorandexis::is_zone_file;
    using vorandexis::fuzz::check;
    // A copy of exactly the bytes, so that the sanitizers see a read past them.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string_view whole(bytes);
    if (!is_zone_file(whole)) return 0;
    check(!is_zone_file(whole.substr(0, whole.size() - 1)), "a zone file cut by a byte is taken");
    check(!is_zone_file(bytes + '\n'), "a zone file with a newline added is taken");
    check(!is_zone_file(bytes + 'x'), "a zone file with a byte added is taken");
    return 0;
}
