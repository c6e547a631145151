// Standard output written with write(2), standard input read with read(2) and polled
// before a read that would wait (and on a non-blocking one, waited for in poll(2)), the
// signals that stop the lookups at a line's end, the progress line, and the terminal's
// width from TIOCGWINSZ.
#include "platform/posix/shell_io.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace vorandexis {

namespace {

volatile sig_atomic_t stop_caught = 0;

void on_lookup_stop(int signal) { stop_caught = signal; }

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Whether the call failed only because the file is non-blocking (someone else set the
// open file so): then it is waited for in poll, as a blocking one would be in the call.
// Interrupted, it returns at once, for the caller to see a signal that stops the run.
bool waited_for(int fd, short events) {
    if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
    pollfd ready{.fd = fd, .events = events, .revents = 0};
    return ::poll(&ready, 1, -1) >= 0 || errno == EINTR;
}

}  // namespace

void catch_stop_signals() {
    for (const int signal : kStopSignals) {
        struct sigaction now {};
        // A signal ignored by whoever started the program (nohup, a background job)
        // stays ignored.
        if (::sigaction(signal, nullptr, &now) != 0 || now.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = on_lookup_stop;
        sigemptyset(&action.sa_mask);
        // No SA_RESTART: a read or write that waits returns, to see the signal. The
        // handler is the default again once run: a second signal ends the run at once,
        // were the first's last line to wait for ever on output nobody reads.
        action.sa_flags = SA_RESETHAND;
        ::sigaction(signal, &action, nullptr);
    }
}

int stop_signal() { return stop_caught; }

void end_by_stop_signal(int signal) {
    ::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

bool FileDescriptorSink::write(std::string_view bytes) {
    while (!bytes.empty()) {
        if (stop_caught != 0) {
            // Stopping: the complete lines go out, the line torn at the last write is
            // finished, and nothing after the last line's end.
            if (stopped_) return false;
            const std::size_t end = bytes.rfind('\n');
            if (end != std::string_view::npos) {
                bytes = bytes.substr(0, end + 1);
                stopped_ = true;
            }
        }
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR || waited_for(fd_, POLLOUT)) continue;
            error_ = errno;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return !stopped_;
}

std::ptrdiff_t FileDescriptorSource::read(std::span<char> into) {
    for (;;) {
        if (stop_caught != 0) return 0;
        const ssize_t got = ::read(fd_, into.data(), into.size());
        if (got >= 0) return got;
        if (errno != EINTR && !waited_for(fd_, POLLIN)) {
            error_ = errno;
            return -1;
        }
    }
}

bool FileDescriptorSource::stopped() const { return stop_caught != 0; }

bool FileDescriptorSource::would_wait() {
    pollfd ready{.fd = fd_, .events = POLLIN, .revents = 0};
    return ::poll(&ready, 1, 0) == 0;
}

std::string FileDescriptorSource::error() const { return std::strerror(error_); }

TerminalProgress::TerminalProgress(int fd, std::uint64_t input_size, Clock& clock)
    : fd_(fd), input_size_(input_size), clock_(clock), start_(clock.now()), last_drawn_(start_) {}

void TerminalProgress::read_so_far(std::uint64_t bytes, std::uint64_t lines) {
    using namespace std::chrono_literals;
    const Moment now = clock_.now();
    if (now - start_ < 1s || (drawn_ && now - last_drawn_ < 250ms)) return;
    last_drawn_ = now;
    drawn_ = true;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const double done = input_size_ > 0 ? static_cast<double>(bytes) / static_cast<double>(input_size_) : 1.0;
    const double left = bytes > 0 ? seconds * static_cast<double>(input_size_ - std::min(bytes, input_size_)) /
                                        static_cast<double>(bytes)
                                  : 0.0;
    char text[160];
    const int size =
        std::snprintf(text, sizeof text, "\r\x1b[Kvorandexis: %llu lines, %.0f %% done, %.0f lines/s, %.0f s left",
                      static_cast<unsigned long long>(lines), 100.0 * std::min(done, 1.0),
                      static_cast<double>(lines) / seconds, left);
    FileDescriptorSink(fd_).write(std::string_view(text, static_cast<std::size_t>(std::max(size, 0))));
}

void TerminalProgress::done() {
    if (drawn_) FileDescriptorSink(fd_).write("\r\x1b[K");
    drawn_ = false;
}

std::uint64_t progress_input_size(int input, int output, int error) {
    struct stat in {
    }, out{}, err{};
    if (::isatty(error) != 1 || ::fstat(input, &in) != 0 || !S_ISREG(in.st_mode) || ::fstat(error, &err) != 0) return 0;
    // The answers going to the same terminal would be torn by the line.
    if (::fstat(output, &out) == 0 && S_ISCHR(out.st_mode) && out.st_rdev == err.st_rdev) return 0;
    return static_cast<std::uint64_t>(in.st_size);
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

std::int64_t utc_now() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
}

}  // namespace vorandexis
