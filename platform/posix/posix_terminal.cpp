// Raw mode, the program's modes, waiting for input and write(2) on a POSIX tty; the
// signal handlers are in terminal_signals.cpp.
#include "platform/posix/posix_terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#if defined(__linux__)
#include <sys/epoll.h>
#endif
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>

#include "platform/posix/terminal_signals.hpp"
#include "terminal/terminal_modes.hpp"

namespace vorandexis {

namespace {

// One terminal at a time.
std::atomic<bool> g_in_use{false};

}  // namespace

using namespace terminal_signals;

// ---- low level terminal handling ----------------------------------------------------

std::unique_ptr<PosixTerminal> PosixTerminal::open(int in_fd, int out_fd) {
    if (!::isatty(in_fd) || !::isatty(out_fd)) return nullptr;
    if (g_in_use.exchange(true)) throw std::logic_error("a terminal is open already");

    termios original{};
    int wake[2] = {-1, -1};
    const auto cannot_set_up = [&] {
        const int error = errno;
        if (wake[0] >= 0) ::close(wake[0]);
        if (wake[1] >= 0) ::close(wake[1]);
        g_in_use = false;
        throw std::system_error(error, std::generic_category(), "cannot set up the terminal");
    };
    if (::tcgetattr(in_fd, &original) != 0 || ::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) cannot_set_up();
    const int waiter = open_input_waiter(in_fd, wake[0]);
    if (waiter == -2) cannot_set_up();
    g_original = original;
    g_raw = original;
    // Input modes: no break to SIGINT, CR arrives as CR (the key decoder knows both CR
    // and LF as Enter), no parity check, no stripping of the eighth bit (UTF-8), and
    // Ctrl+S / Ctrl+Q arrive as keys instead of stopping the output.
    g_raw.c_iflag &= static_cast<tcflag_t>(~(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON));
    // No output processing: the program never sends a bare LF (its last screen ends its
    // lines with CR LF), and unprocessed, a frame goes to the terminal as one copy
    // instead of a byte at a time through the line discipline's checks. Every message
    // on standard error comes after the terminal is given back.
    g_raw.c_oflag &= static_cast<tcflag_t>(~OPOST);
    // Control modes: eight-bit characters, no parity.
    g_raw.c_cflag &= static_cast<tcflag_t>(~(CSIZE | PARENB));
    g_raw.c_cflag |= CS8;
    // Local modes: no echo (the program draws what is typed), no line editing (bytes as
    // they come), no Ctrl+V quoting, and no signal keys: Ctrl+C, Ctrl+\ and Ctrl+Z
    // arrive as bytes and the program decides what they do.
    g_raw.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL | ICANON | IEXTEN | ISIG));
    // read(2) returns as soon as one byte is there; it is called only after the wait has
    // seen input, so it never blocks, and the descriptor, shared with the shell, keeps
    // its blocking mode.
    g_raw.c_cc[VMIN] = 1;
    g_raw.c_cc[VTIME] = 0;
    g_raw_seen = g_raw;
    g_tty_fd = in_fd;
    g_out_fd = out_fd;
    g_wake_fd = wake[1];
    g_quick_fd = open_quick_descriptor(out_fd);
    g_closing = 0;
    g_handed_back = 0;
    g_enter_owed = 0;
    g_raw_errno = 0;

    std::unique_ptr<PosixTerminal> terminal(
        new PosixTerminal(in_fd, out_fd, wake[0], waiter, std::make_unique<Handlers>()));
    {
        // No handler sees the terminal half taken.
        const BlockedSignals blocked;
        terminal->handlers_->install();
        g_owned = 1;
        terminal->enter_raw_mode();
        // Keys typed before the program was ready are not taken for replies.
        ::tcflush(in_fd, TCIFLUSH);
    }
    g_screen_on = 1;
    terminal->write(kEnterModes);
    return terminal;
}

PosixTerminal::PosixTerminal(int in_fd, int out_fd, int wake_read, int waiter, std::unique_ptr<Handlers> handlers)
    : in_fd_(in_fd), out_fd_(out_fd), wake_read_(wake_read), waiter_(waiter), handlers_(std::move(handlers)) {}

PosixTerminal::~PosixTerminal() {
    // A stop from now on hands the terminal back for good.
    g_closing = 1;
    // The restore string unless finish() wrote it: leaving the alternate screen twice
    // moves the cursor back up over the last screen on some terminals. Attempted even
    // after the terminal failed: it may take it yet.
    give_back(kCloseWriteBudgetMs, true);
    // Keys typed for the program and never read must not reach the shell.
    ::tcflush(in_fd_, TCIFLUSH);
    {
        const BlockedSignals blocked;
        handlers_->uninstall();
        g_owned = 0;
    }
    if (waiter_ >= 0) ::close(waiter_);
    ::close(wake_read_);
    ::close(g_wake_fd);
    g_wake_fd = -1;
    if (g_quick_fd >= 0) ::close(g_quick_fd);
    g_quick_fd = -1;
    g_in_use = false;
}

void PosixTerminal::enter_raw_mode() {
    // Started in the background, this stops on SIGTTOU until the shell brings the
    // program to the foreground.
    if (::tcsetattr(in_fd_, TCSANOW, &g_raw) != 0) fail(errno, "cannot set raw mode");
    // Some fields come back as the terminal keeps them; a continue compares with these.
    termios seen{};
    if (::tcgetattr(in_fd_, &seen) == 0) g_raw_seen = seen;
}

bool PosixTerminal::gone() const {
    pollfd in{in_fd_, POLLIN, 0};
    return ::poll(&in, 1, 0) == 1 && (in.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void PosixTerminal::fail(int error, const char* what) {
    if (gone()) {
        closed_ = true;
        throw TerminalClosed{};
    }
    throw std::system_error(error, std::generic_category(), what);
}

void PosixTerminal::take_over_from_handlers() {
    if (const int error = g_raw_errno.exchange(0)) fail(error, "cannot set raw mode");
    if (g_enter_owed.exchange(0)) write(kEnterModes);
}

// ---- output -------------------------------------------------------------------------
//
// Which write errors pass:
// - EINTR: a signal came in; again at once.
// - EAGAIN: someone set the shared open file non-blocking; wait in poll(2) until the
//   terminal takes more, as a blocking write would.
// - ENOBUFS, ENOMEM: the kernel is short of buffers for a moment; and EIO while the
//   terminal has not hung up (a serial line's glitch, a pty whose other side is being
//   reopened). Tried again a few times, a short pause apart.
// Anything else (EPIPE, ENXIO, EBADF...), EIO on a terminal that hung up, and an error
// that outlasts the tries: the terminal is gone, the rest is dropped, and the next
// read() reports it. The restore string is still attempted on the way out.

namespace {
constexpr int kWriteTries = 5;
constexpr timespec kWritePause{0, 20'000'000};
}  // namespace

void PosixTerminal::write(std::string_view bytes) {
    if (closed_) return;
    if (g_enter_owed.exchange(0)) write(kEnterModes);
    int failures = 0;
    while (!bytes.empty() && !closed_) {
        const ssize_t n = ::write(out_fd_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            failures = 0;
            continue;
        }
        const int error = n < 0 ? errno : EIO;
        if (error == EINTR) continue;
        if (error == EAGAIN || error == EWOULDBLOCK) {
            pollfd out{out_fd_, POLLOUT, 0};
            if (::poll(&out, 1, -1) < 0 && errno != EINTR) closed_ = true;
            continue;
        }
        const bool passing = error == ENOBUFS || error == ENOMEM || (error == EIO && !gone());
        if (!passing || ++failures >= kWriteTries) {
            closed_ = true;
            break;
        }
        ::nanosleep(&kWritePause, nullptr);
    }
}

// ---- input --------------------------------------------------------------------------

// The wait for a key or a signal's byte: epoll(7) where there is one, as it keeps the two
// descriptors registered between waits; poll(2) elsewhere. The title tunes wait some
// hundred times in a few seconds, and every wait on a tty through poll(2) sets up and
// tears down the tty's wait queues again.
int PosixTerminal::open_input_waiter(int in_fd, int wake_read) {
#if defined(__linux__)
    const int waiter = ::epoll_create1(EPOLL_CLOEXEC);
    if (waiter < 0) return -2;
    epoll_event in{};
    in.events = EPOLLIN;
    in.data.u32 = 0;
    epoll_event wake{};
    wake.events = EPOLLIN;
    wake.data.u32 = 1;
    if (::epoll_ctl(waiter, EPOLL_CTL_ADD, in_fd, &in) != 0 ||
        ::epoll_ctl(waiter, EPOLL_CTL_ADD, wake_read, &wake) != 0) {
        const int error = errno;
        ::close(waiter);
        errno = error;
        return -2;
    }
    return waiter;
#else
    (void)in_fd;
    (void)wake_read;
    return -1;
#endif
}

PosixTerminal::Readiness PosixTerminal::wait_for_input(int wait_ms) const {
    Readiness ready;
#if defined(__linux__)
    std::array<epoll_event, 2> events{};
    const int n = ::epoll_wait(waiter_, events.data(), static_cast<int>(events.size()), wait_ms);
    if (n < 0) {
        ready.failed = true;
        return ready;
    }
    for (int i = 0; i < n; ++i) {
        const epoll_event& e = events[static_cast<std::size_t>(i)];
        if (e.data.u32 == 1) {
            ready.wake = (e.events & EPOLLIN) != 0;
        } else {
            ready.input = (e.events & EPOLLIN) != 0;
            ready.hangup = (e.events & (EPOLLHUP | EPOLLERR)) != 0;
        }
    }
#else
    std::array<pollfd, 2> fds{{{in_fd_, POLLIN, 0}, {wake_read_, POLLIN, 0}}};
    const int n = ::poll(fds.data(), fds.size(), wait_ms);
    if (n < 0) {
        ready.failed = true;
        return ready;
    }
    ready.input = (fds[0].revents & POLLIN) != 0;
    ready.hangup = (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
    ready.wake = (fds[1].revents & POLLIN) != 0;
#endif
    return ready;
}

namespace {

// Out of line, so that its buffer is on the stack only while there is input to read: a
// wake without a key keeps to the pages it needs.
[[gnu::noinline]] ssize_t read_into(int fd, std::string& bytes) {
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) bytes.append(buffer, static_cast<std::size_t>(n));
    return n;
}

}  // namespace

TerminalInput PosixTerminal::read(std::optional<Moment> deadline) {
    using Clock = std::chrono::steady_clock;
    if (closed_) throw TerminalClosed{};
    TerminalInput input;
    if (repaint_pending_) {
        repaint_pending_ = false;
        input.repaint = true;
        return input;
    }
    for (;;) {
        int wait_ms = -1;
        if (deadline) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now());
            // A deadline that has passed still polls once: that is how poll_key looks.
            wait_ms = static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, 1 << 30));
        }
        const Readiness ready = wait_for_input(wait_ms);
        if (ready.failed) {
            // A signal: its byte, if it was one of ours, is in the pipe by now.
            if (errno == EINTR) continue;
            fail(errno, "cannot wait for input");
        }
        if (!ready.input && !ready.hangup && !ready.wake) return input;

        if (ready.wake) {
            char signals[64];
            while (::read(wake_read_, signals, sizeof signals) > 0) {
            }
            take_over_from_handlers();
            input.repaint = true;
        }
        bool gone = false;
        if (ready.input) {
            // With VMIN 1 a read of nothing is the end of the input; EIO is a hang-up.
            const ssize_t n = read_into(in_fd_, input.bytes);
            if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) gone = true;
        } else if (ready.hangup) {
            gone = true;
        }
        if (gone) {
            closed_ = true;
            // What arrived before the end is handed out first.
            if (input.bytes.empty() && !input.repaint) throw TerminalClosed{};
        }
        // Left without its moment: reading the clock costs a wake more than a plain
        // key's own work, and the console reads it when the keys need it.
        if (!input.bytes.empty() || input.repaint) return input;
    }
}

TerminalSize PosixTerminal::size() const {
    winsize ws{};
    if (::ioctl(out_fd_, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return {};
    return {ws.ws_row, ws.ws_col};
}

// ---- job control --------------------------------------------------------------------

void PosixTerminal::suspend() {
    if (closed_) return;
    if (!handlers_->handles(SIGTSTP) || !in_foreground() || !stop_can_be_taken_back()) {
        // Nothing would take the terminal or continue the program (or the parent asked
        // for no stops by ignoring SIGTSTP): raw mode stays on, and Ctrl+Z redraws.
        repaint_pending_ = true;
        return;
    }
    // The same way as a stop from outside: the handler gives the terminal back, stops
    // the whole process (the shell takes the terminal over until it sends SIGCONT), then
    // takes it again and asks for a repaint.
    ::raise(SIGTSTP);
    take_over_from_handlers();
}

void PosixTerminal::finish(std::string_view epilogue) {
    // The modes left in the order leave_modes gives them, in one write.
    write(leave_modes(epilogue));
    // Unless the terminal failed, the modes are left: the destructor must not leave the
    // alternate screen again.
    if (!closed_) g_screen_on = 0;
}

}  // namespace vorandexis
