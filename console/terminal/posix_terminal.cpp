#include "console/terminal/posix_terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>

#include "console/terminal/terminal_modes.hpp"

namespace vorandexis {

// ---- state shared with the signal handlers ------------------------------------------
//
// Handlers cannot reach an object safely, so what they need lives here, written before
// they are installed and read only by them and by the terminal.

namespace {

termios g_original{};
int g_tty_fd = -1;
int g_out_fd = -1;
int g_wake_fd = -1;
// Set while raw mode is on and must be undone by a terminating signal.
std::atomic<int> g_armed{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handlers need a lock-free flag");
// One terminal at a time.
std::atomic<bool> g_in_use{false};

constexpr std::array kTerminating = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr std::array kFatal = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr std::array kWaking = {SIGWINCH, SIGCONT};
constexpr std::size_t kHandled = kTerminating.size() + kFatal.size() + kWaking.size();

// Async-signal-safe: write(2) only.
void write_all_raw(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return;
        }
    }
}

// Async-signal-safe: the tty settings found at open() and the constant restore string.
void restore_from_signal() {
    if (g_armed.exchange(0) == 0) return;
    write_all_raw(g_out_fd, kRestoreModes);
    ::tcsetattr(g_tty_fd, TCSANOW, &g_original);
}

extern "C" void on_ending_signal(int sig) {
    restore_from_signal();
    // SA_RESETHAND has put back the default action; the signal is blocked while this
    // handler runs and ends the process as soon as it returns. (For a fault the
    // faulting instruction also runs again and faults under the default action.)
    ::raise(sig);
}

extern "C" void on_waking_signal(int sig) {
    const int saved_errno = errno;
    const char byte = sig == SIGCONT ? 'C' : 'W';
    // The pipe does not block; when it is full a repaint is already on its way.
    [[maybe_unused]] const ssize_t n = ::write(g_wake_fd, &byte, 1);
    errno = saved_errno;
}

[[noreturn]] void fail(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

}  // namespace

struct PosixTerminal::Handlers {
    std::array<int, kHandled> signals{};
    std::array<struct sigaction, kHandled> previous{};
    std::array<bool, kHandled> installed{};
    int wake_write = -1;

    void install() {
        std::size_t i = 0;
        const auto add = [&](int sig, void (*handler)(int), int flags, bool keep_ignored) {
            signals[i] = sig;
            struct sigaction act {};
            act.sa_handler = handler;
            sigemptyset(&act.sa_mask);
            act.sa_flags = flags;
            if (::sigaction(sig, nullptr, &previous[i]) == 0 &&
                !(keep_ignored && previous[i].sa_handler == SIG_IGN)) {
                installed[i] = ::sigaction(sig, &act, nullptr) == 0;
            }
            ++i;
        };
        // A signal ignored when the program started (nohup, a shell script) stays
        // ignored.
        for (int sig : kTerminating) add(sig, on_ending_signal, SA_RESETHAND, true);
        for (int sig : kFatal) add(sig, on_ending_signal, SA_RESETHAND, false);
        // SA_RESTART: a resize must not interrupt the tone output's system calls.
        for (int sig : kWaking) add(sig, on_waking_signal, SA_RESTART, false);
    }

    void uninstall() {
        for (std::size_t i = 0; i < kHandled; ++i) {
            if (installed[i]) ::sigaction(signals[i], &previous[i], nullptr);
            installed[i] = false;
        }
    }
};

// ---- low level terminal handling ----------------------------------------------------

std::unique_ptr<PosixTerminal> PosixTerminal::open(int in_fd, int out_fd) {
    if (!::isatty(in_fd) || !::isatty(out_fd)) return nullptr;
    if (g_in_use.exchange(true)) throw std::logic_error("a terminal is open already");

    termios original{};
    int wake[2] = {-1, -1};
    if (::tcgetattr(in_fd, &original) != 0 || ::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        const int saved = errno;
        g_in_use = false;
        errno = saved;
        fail("cannot set up the terminal");
    }
    g_original = original;
    g_tty_fd = in_fd;
    g_out_fd = out_fd;
    g_wake_fd = wake[1];

    auto handlers = std::make_unique<Handlers>();
    handlers->wake_write = wake[1];
    handlers->install();
    std::unique_ptr<PosixTerminal> terminal(new PosixTerminal(in_fd, out_fd, wake[0], std::move(handlers)));
    // TCSAFLUSH: keys typed before the program was ready are not taken for replies.
    terminal->enter_raw_mode(TCSAFLUSH);
    terminal->write(kEnterModes);
    return terminal;
}

PosixTerminal::PosixTerminal(int in_fd, int out_fd, int wake_read, std::unique_ptr<Handlers> handlers)
    : in_fd_(in_fd), out_fd_(out_fd), wake_read_(wake_read), handlers_(std::move(handlers)) {}

PosixTerminal::~PosixTerminal() {
    g_armed = 0;
    // Leaving the alternate screen twice moves the cursor back up over the last screen
    // on some terminals: only when finish() has not.
    if (!closed_ && !finished_) write_all_raw(out_fd_, kRestoreModes);
    // TCSAFLUSH: keys typed for the program and never read must not reach the shell.
    ::tcsetattr(in_fd_, TCSAFLUSH, &g_original);
    handlers_->uninstall();
    ::close(wake_read_);
    ::close(handlers_->wake_write);
    g_wake_fd = -1;
    g_in_use = false;
}

void PosixTerminal::enter_raw_mode(int when) {
    termios raw = g_original;
    // Input modes: no break to SIGINT, CR arrives as CR (the key decoder knows both CR
    // and LF as Enter), no parity check, no stripping of the eighth bit (UTF-8), and
    // Ctrl+S / Ctrl+Q arrive as keys instead of stopping the output.
    raw.c_iflag &= static_cast<tcflag_t>(~(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON));
    // Output modes are kept: the program never sends a bare LF, so post-processing does
    // not touch its frames, and a message on standard error still starts its lines at
    // the left edge.
    // Control modes: eight-bit characters, no parity.
    raw.c_cflag &= static_cast<tcflag_t>(~(CSIZE | PARENB));
    raw.c_cflag |= CS8;
    // Local modes: no echo (the program draws what is typed), no line editing (bytes as
    // they come), no Ctrl+V quoting, and no signal keys: Ctrl+C, Ctrl+\ and Ctrl+Z
    // arrive as bytes and the program decides what they do.
    raw.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL | ICANON | IEXTEN | ISIG));
    // read(2) returns as soon as one byte is there; it is called only after poll(2) has
    // seen input, so it never blocks, and the descriptor, shared with the shell, keeps
    // its blocking mode.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    g_armed = 1;
    if (::tcsetattr(in_fd_, when, &raw) != 0) fail("cannot set raw mode");
}

// ---- output -------------------------------------------------------------------------

void PosixTerminal::write(std::string_view bytes) {
    while (!bytes.empty() && !closed_) {
        const ssize_t n = ::write(out_fd_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Someone set the descriptor non-blocking: wait until it takes more.
            pollfd out{out_fd_, POLLOUT, 0};
            if (::poll(&out, 1, -1) < 0 && errno != EINTR) closed_ = true;
        } else {
            closed_ = true;
        }
    }
}

// ---- input --------------------------------------------------------------------------

TerminalInput PosixTerminal::read(std::optional<Moment> deadline) {
    using Clock = std::chrono::steady_clock;
    if (closed_) throw TerminalClosed{};
    TerminalInput input;
    if (repaint_pending_) {
        repaint_pending_ = false;
        input.repaint = true;
        input.arrived = Clock::now();
        return input;
    }
    for (;;) {
        int wait_ms = -1;
        if (deadline) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now());
            // A deadline that has passed still polls once: that is how poll_key looks.
            wait_ms = static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, 1 << 30));
        }
        std::array<pollfd, 2> fds{{{in_fd_, POLLIN, 0}, {wake_read_, POLLIN, 0}}};
        const int ready = ::poll(fds.data(), fds.size(), wait_ms);
        if (ready < 0) {
            // A signal: its byte, if it was one of ours, is in the pipe by now.
            if (errno == EINTR) continue;
            fail("poll");
        }
        if (ready == 0) return input;

        if (fds[1].revents & POLLIN) {
            char signals[64];
            ssize_t n;
            while ((n = ::read(wake_read_, signals, sizeof signals)) > 0) {
                for (ssize_t i = 0; i < n; ++i) {
                    // Continued after a stop that was not ours (SIGSTOP, a SIGTSTP from
                    // outside): the shell may have put its own settings back.
                    if (signals[i] == 'C' && g_armed) {
                        enter_raw_mode(TCSANOW);
                        write(kEnterModes);
                    }
                }
            }
            input.repaint = true;
        }
        bool gone = false;
        if (fds[0].revents & POLLIN) {
            char buffer[4096];
            const ssize_t n = ::read(in_fd_, buffer, sizeof buffer);
            if (n > 0) {
                input.bytes.append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                // With VMIN 1 a read of nothing is the end of the input; EIO is a hang-up.
                gone = true;
            }
        } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            gone = true;
        }
        if (gone) {
            closed_ = true;
            // What arrived before the end is handed out first.
            if (input.bytes.empty() && !input.repaint) throw TerminalClosed{};
        }
        if (!input.bytes.empty() || input.repaint) {
            input.arrived = Clock::now();
            return input;
        }
    }
}

TerminalSize PosixTerminal::size() const {
    winsize ws{};
    if (::ioctl(out_fd_, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return {};
    return {ws.ws_row, ws.ws_col};
}

// ---- job control --------------------------------------------------------------------

void PosixTerminal::suspend() {
    write(kRestoreModes);
    g_armed = 0;
    ::tcsetattr(in_fd_, TCSADRAIN, &g_original);
    // The default action stops the whole process; the shell takes the terminal over
    // until it sends SIGCONT.
    ::raise(SIGTSTP);
    enter_raw_mode(TCSANOW);
    write(kEnterModes);
    repaint_pending_ = true;
}

void PosixTerminal::finish(std::string_view epilogue) {
    // The shell's screen comes back with its cursor where the shell left it, and the
    // epilogue is printed from there while autowrap is still off, so a full row on an
    // 80-column terminal does not wrap before its line end. One write.
    std::string bytes(kLeaveAlternateScreen);
    bytes += epilogue;
    bytes += kResetModes;
    write(bytes);
    finished_ = true;
}

}  // namespace vorandexis
