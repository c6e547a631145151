// Zone files checked before use: opened without blocking, a regular file of a sane size,
// in the TZif form throughout.
#include "platform/posix/zone_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

constexpr std::size_t kHeaderSize = 44;

// One header and its data block, 4-byte times in the first, 8-byte ones after; `version`
// is the header's version byte.
bool read_block(Reader& in, std::size_t time_size, char& version) {
    if (!in.has(kHeaderSize) || in.view(0, 4) != "TZif") return false;
    version = static_cast<char>(in.u8(4));
    if (version != 0 && version < '2') return false;
    const std::uint64_t isutcnt = in.u32(20), isstdcnt = in.u32(24), leapcnt = in.u32(28);
    const std::uint64_t timecnt = in.u32(32), typecnt = in.u32(36), charcnt = in.u32(40);
    if (typecnt == 0 || charcnt == 0 || (isutcnt != 0 && isutcnt != typecnt) || (isstdcnt != 0 && isstdcnt != typecnt))
        return false;
    in.skip(kHeaderSize);
    const std::uint64_t size =
        timecnt * time_size + timecnt + typecnt * 6 + charcnt + leapcnt * (time_size + 4) + isstdcnt + isutcnt;
    if (!in.has(size)) return false;
    const std::size_t types_at = static_cast<std::size_t>(timecnt * time_size + timecnt);
    const std::size_t chars_at = types_at + static_cast<std::size_t>(typecnt * 6);
    for (std::size_t i = 0; i < timecnt; ++i) {
        if (in.u8(static_cast<std::size_t>(timecnt * time_size) + i) >= typecnt) return false;
    }
    const std::string_view chars = in.view(chars_at, static_cast<std::size_t>(charcnt));
    for (std::size_t i = 0; i < typecnt; ++i) {
        const std::size_t type = types_at + i * 6;
        const std::uint8_t is_dst = in.u8(type + 4), abbreviation = in.u8(type + 5);
        // Each abbreviation ends with a NUL inside the table.
        if (is_dst > 1 || abbreviation >= charcnt || chars.find('\0', abbreviation) == std::string_view::npos)
            return false;
        if (in.u32(type) == 0x80000000u) return false;  // -2^31 has no negation
    }
    for (std::size_t i = 0; i < isstdcnt + isutcnt; ++i) {
        if (in.u8(static_cast<std::size_t>(size - isstdcnt - isutcnt) + i) > 1) return false;
    }
    in.skip(size);
    return true;
}

}  // namespace

bool is_zone_file(std::string_view bytes) {
    Reader in(bytes);
    char version = 0;
    if (!read_block(in, 4, version)) return false;
    if (version == 0) return in.rest().empty();
    char second_version = 0;
    if (!read_block(in, 8, second_version) || second_version != version) return false;
    // The closing rule: a POSIX TZ string, perhaps empty, between two newlines.
    const std::string_view footer = in.rest();
    return footer.size() >= 2 && footer.front() == '\n' && footer.back() == '\n' &&
           footer.find('\n', 1) == footer.size() - 1;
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
    if (got != bytes.size() || !is_zone_file(bytes)) return unusable("not a valid zone file");
    return {ZoneFileState::Good, {}};
}

}  // namespace vorandexis
