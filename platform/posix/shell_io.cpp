// Standard output written with write(2), the terminal's width from TIOCGWINSZ, and the
// user's offset from localtime_r.
#include "platform/posix/shell_io.hpp"

#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace vorandexis {

bool FileDescriptorSink::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            error_ = errno;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::size_t terminal_width(int fd, const char* columns) {
    if (::isatty(fd) != 1) return 0;
    winsize size{};
    if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    if (columns == nullptr) return 0;
    std::size_t width = 0;
    const char* end = columns + std::strlen(columns);
    const auto [at, error] = std::from_chars(columns, end, width);
    return error == std::errc() && at == end ? width : 0;
}

int user_utc_offset(std::int64_t utc_seconds) {
    // The same second asks the same: the filter asks for every line.
    static thread_local std::int64_t last_asked = -1;
    static thread_local int last_offset = 0;
    if (utc_seconds == last_asked) return last_offset;
    const time_t t = static_cast<time_t>(utc_seconds);
    tm local{};
    if (::localtime_r(&t, &local) == nullptr) return 0;
    last_asked = utc_seconds;
    last_offset = static_cast<int>(local.tm_gmtoff);
    return last_offset;
}

std::int64_t utc_now() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
}

}  // namespace vorandexis
