// Raw mode, the program's modes, the signal handlers, waiting for input and write(2) on a
// POSIX tty.
#include "platform/posix/posix_terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#if defined(__linux__)
#include <sys/epoll.h>
#endif
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <system_error>

#include "terminal/terminal_modes.hpp"

namespace vorandexis {

// ---- state shared with the signal handlers ------------------------------------------
//
// Handlers cannot reach an object safely, so what they need lives here, written before
// they are installed (or with them blocked) and read by them and by the terminal.

namespace {

termios g_original{};  // the settings found at open()
termios g_raw{};       // raw mode, as set
termios g_raw_seen{};  // raw mode, as the terminal reports it back
int g_tty_fd = -1;     // whose settings are switched
int g_out_fd = -1;     // the output, blocking, its open file shared with the shell
// The same terminal opened again, non-blocking, an open file of the program's own: a
// handler's write can never hang on it, and the shell's file keeps its mode. -1 when
// the terminal has no name to open it by.
int g_quick_fd = -1;
int g_wake_fd = -1;

// A terminal is open: its settings must come back on every way out.
std::atomic<int> g_owned{0};
// The program's modes are on the screen: the restore string must be written.
std::atomic<int> g_screen_on{0};
// On the way out: a stop gives the terminal back but never takes it again.
std::atomic<int> g_closing{0};
// Given back for a stop of the program's own, to be taken again when continued.
std::atomic<int> g_handed_back{0};
// A handler could not write kEnterModes whole: the program writes it.
std::atomic<int> g_enter_owed{0};
// Why raw mode could not be set again after a stop (an errno), for the program to
// report.
std::atomic<int> g_raw_errno{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handlers need lock-free flags");
// One terminal at a time.
std::atomic<bool> g_in_use{false};

// How long a handler waits for a stalled terminal to take the restore string before it
// gives up on it: long enough for a slow link, short enough to end promptly.
constexpr int kSignalWriteBudgetMs = 100;
// The same for the restore string on the way out after an error.
constexpr int kCloseWriteBudgetMs = 500;

// Signals whose default action ends the process, with or without a core dump, and that
// come from outside (the real-time signals are added at run time).
constexpr std::array kEnding = {
    SIGHUP,    SIGINT,  SIGQUIT,   SIGTERM, SIGALRM, SIGUSR1, SIGUSR2,
    SIGXCPU,   SIGXFSZ, SIGVTALRM, SIGPROF, SIGTRAP, SIGSYS,
#if defined(SIGIO)
    SIGIO,
#elif defined(SIGPOLL)
    SIGPOLL,
#endif
#if defined(SIGPWR)
    SIGPWR,
#endif
#if defined(SIGSTKFLT)
    SIGSTKFLT,
#endif
#if defined(SIGEMT)
    SIGEMT,
#endif
};
// Faults of the program itself: they end it too, whatever was set before.
constexpr std::array kFaults = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
// Signals whose default action stops the process (SIGSTOP cannot be caught).
constexpr std::array kStops = {SIGTSTP, SIGTTIN, SIGTTOU};
constexpr std::array kWaking = {SIGWINCH, SIGCONT};

template <typename F>
void for_each_ending(F f) {
    for (int sig : kEnding) f(sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) f(sig);
}

// The signals that arrive from outside at any moment. SIGTTIN and SIGTTOU are not
// among them: the terminal sends them when the program touches it from the background,
// and blocking them would let it take the terminal from the shell.
sigset_t asynchronous_signals() {
    sigset_t set;
    sigemptyset(&set);
    for_each_ending([&](int sig) { sigaddset(&set, sig); });
    sigaddset(&set, SIGTSTP);
    for (int sig : kWaking) sigaddset(&set, sig);
    return set;
}

// While it lives, no handler of the program interrupts this thread.
class BlockedSignals {
public:
    BlockedSignals() {
        const sigset_t set = asynchronous_signals();
        ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
    }
    ~BlockedSignals() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    BlockedSignals(const BlockedSignals&) = delete;
    BlockedSignals& operator=(const BlockedSignals&) = delete;

private:
    sigset_t previous_;
};

class KeptErrno {
public:
    KeptErrno() : saved_(errno) {}
    ~KeptErrno() { errno = saved_; }
    KeptErrno(const KeptErrno&) = delete;
    KeptErrno& operator=(const KeptErrno&) = delete;

private:
    int saved_;
};

// ---- async-signal-safe helpers ------------------------------------------------------

int elapsed_ms(const timespec& since) {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int>((now.tv_sec - since.tv_sec) * 1000 + (now.tv_nsec - since.tv_nsec) / 1'000'000);
}

// Writes `bytes` without waiting more than `budget_ms` for a terminal that takes
// nothing; what it has not taken by then is given up. False when not all went out.
bool quick_write(std::string_view bytes, int budget_ms) {
    int fd = g_quick_fd;
    int flags = -1;
    if (fd < 0) {
        // No descriptor of its own: the shared one, non-blocking only for this write.
        fd = g_out_fd;
        flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) return false;
    }
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const int left = budget_ms - elapsed_ms(start);
            if (left <= 0) break;
            pollfd out{fd, POLLOUT, 0};
            ::poll(&out, 1, left);
        } else {
            break;
        }
    }
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags);
    return bytes.empty();
}

void wake(char why) {
    // The pipe does not block; when it is full a repaint is already on its way.
    [[maybe_unused]] const ssize_t n = ::write(g_wake_fd, &why, 1);
}

bool same_settings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// The program's process group is the terminal's foreground: the terminal is its to give
// back. A terminal that is not the controlling one has no foreground to lose.
bool in_foreground() {
    const pid_t foreground = ::tcgetpgrp(g_tty_fd);
    return foreground == ::getpgrp() || (foreground < 0 && errno == ENOTTY);
}

// Whether anything would continue the program after a stop: its parent, in the same
// session, put it in a process group of its own, as a shell with job control does.
// When the program leads its own session its process group is orphaned and the kernel
// discards the stop; when the parent shares its process group, the parent does no job
// control and would wait for it for ever. (getsid and getpgid are plain system calls.)
bool stop_can_be_taken_back() {
    const pid_t session = ::getsid(0);
    if (session == ::getpid()) return false;
    const pid_t parent = ::getppid();
    const pid_t parent_group = ::getpgid(parent);
    return ::getsid(parent) == session && parent_group > 0 && parent_group != ::getpgrp();
}

// The shell's settings first (they matter most, and setting them never blocks), then
// the shell's screen.
void give_back(int budget_ms) {
    ::tcsetattr(g_tty_fd, TCSANOW, &g_original);
    if (g_screen_on.load()) {
        quick_write(kRestoreModes, budget_ms);
        g_screen_on = 0;
    }
}

// Raw mode again, then the program's modes when `screen`. Continued in the background
// (the shell's `bg`), tcsetattr raises SIGTTOU, which stops the program again until it
// is in the foreground; then the call is made again.
void take_again(bool screen) {
    sigset_t background;
    sigemptyset(&background);
    sigaddset(&background, SIGTTOU);
    sigset_t previous;
    ::pthread_sigmask(SIG_UNBLOCK, &background, &previous);
    int result;
    while ((result = ::tcsetattr(g_tty_fd, TCSANOW, &g_raw)) != 0 && errno == EINTR) {
    }
    if (result != 0) g_raw_errno = errno;
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (result != 0 || !screen) return;
    g_screen_on = 1;
    if (!quick_write(kEnterModes, kSignalWriteBudgetMs)) g_enter_owed = 1;
}

// Stops the process by `sig`'s default action, and returns once it is continued (at
// once where the kernel discards the stop).
void stop_by_default(int sig) {
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    struct sigaction ours {};
    ::sigaction(sig, &default_action, &ours);
    sigset_t just;
    sigemptyset(&just);
    sigaddset(&just, sig);
    sigset_t previous;
    ::pthread_sigmask(SIG_UNBLOCK, &just, &previous);
    ::raise(sig);
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    ::sigaction(sig, &ours, nullptr);
}

// ---- the handlers -------------------------------------------------------------------

extern "C" void on_ending_signal(int sig) {
    // Every other signal of the program is blocked while this runs (sa_mask), so a
    // second one waits until this one has ended the process; the terminal is given
    // back whatever a handler it interrupted was doing.
    if (g_owned.load()) give_back(kSignalWriteBudgetMs);
    // SA_RESETHAND has put back the default action: unblocked, the signal ends the
    // process by it. (For a fault the default action also ends it.)
    sigset_t just;
    sigemptyset(&just);
    sigaddset(&just, sig);
    ::pthread_sigmask(SIG_UNBLOCK, &just, nullptr);
    ::raise(sig);
    ::_exit(128 + sig);
}

extern "C" void on_stop_signal(int sig) {
    const KeptErrno kept;
    // Installed with SA_NODEFER, so a stop during this one (SIGTTOU when continued in
    // the background) runs it again: g_handed_back tells the two apart.
    const bool ours = g_owned.load() && in_foreground() && g_handed_back.exchange(1) == 0;
    if (ours && !stop_can_be_taken_back()) {
        // Nothing would continue the program: the stop would leave the terminal in the
        // shell's mode with the program waiting, or be discarded while the shell's mode
        // lets keys turn into signals. It stays raw, and redraws.
        g_handed_back = 0;
        wake('W');
        return;
    }
    const bool screen = ours && g_screen_on.load();
    if (ours) give_back(kSignalWriteBudgetMs);
    stop_by_default(sig);
    if (!ours) return;
    if (!g_closing.load()) take_again(screen);
    g_handed_back = 0;
    wake('C');
}

extern "C" void on_waking_signal(int sig) {
    const KeptErrno kept;
    if (sig == SIGCONT && g_owned.load() && !g_closing.load() && !g_handed_back.load()) {
        // Continued after a stop that was not the program's (SIGSTOP): the shell may have
        // put its own settings back, and must not keep them while the program runs.
        termios now{};
        if (::tcgetattr(g_tty_fd, &now) != 0 || !same_settings(now, g_raw_seen)) take_again(g_screen_on.load());
    }
    wake(sig == SIGCONT ? 'C' : 'W');
}

// The terminal opened again by its name, non-blocking, for the handlers' writes.
int open_quick_descriptor(int out_fd) {
    char name[PATH_MAX];
    if (::ttyname_r(out_fd, name, sizeof name) != 0) return -1;
    const int fd = ::open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat ours {};
    struct stat found {};
    // Only if the name still leads to the same terminal.
    if (::fstat(out_fd, &ours) != 0 || ::fstat(fd, &found) != 0 || ours.st_rdev != found.st_rdev) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

struct PosixTerminal::Handlers {
    std::array<struct sigaction, NSIG> previous{};
    std::array<bool, NSIG> installed{};

    void install() {
        const sigset_t everything_async = [] {
            sigset_t set = asynchronous_signals();
            for (int sig : kStops) sigaddset(&set, sig);
            return set;
        }();
        sigset_t blocked_now;
        ::pthread_sigmask(SIG_BLOCK, nullptr, &blocked_now);
        const auto add = [&](int sig, void (*handler)(int), int flags, const sigset_t& mask, bool keep_ignored) {
            if (sig <= 0 || sig >= NSIG) return;
            struct sigaction act {};
            act.sa_handler = handler;
            act.sa_mask = mask;
            act.sa_flags = flags;
            struct sigaction& found = previous[static_cast<std::size_t>(sig)];
            // A signal ignored when the program started (nohup, a shell without job
            // control) stays ignored. A blocked signal cannot arrive here, so it is
            // installed and its old action read in one call (some sixty at every start),
            // and an ignore found is put back: one sent meanwhile is dropped with it. An
            // unblocked one is looked at before it is installed.
            if (keep_ignored && !sigismember(&blocked_now, sig)) {
                if (::sigaction(sig, nullptr, &found) != 0 || found.sa_handler == SIG_IGN) return;
                installed[static_cast<std::size_t>(sig)] = ::sigaction(sig, &act, nullptr) == 0;
                return;
            }
            if (::sigaction(sig, &act, &found) != 0) return;
            if (keep_ignored && found.sa_handler == SIG_IGN) {
                ::sigaction(sig, &found, nullptr);
                return;
            }
            installed[static_cast<std::size_t>(sig)] = true;
        };
        sigset_t none;
        sigemptyset(&none);
        for_each_ending([&](int sig) { add(sig, on_ending_signal, SA_RESETHAND, everything_async, true); });
        for (int sig : kFaults) add(sig, on_ending_signal, SA_RESETHAND, everything_async, false);
        // SA_RESTART: a stop or a resize must not interrupt the tone output's or the
        // program's system calls.
        for (int sig : kStops) add(sig, on_stop_signal, SA_RESTART | SA_NODEFER, none, true);
        for (int sig : kWaking) add(sig, on_waking_signal, SA_RESTART, none, false);
        // A write to a terminal that is gone fails, and that is handled as a hang-up.
        add(SIGPIPE, SIG_IGN, 0, none, true);
    }

    void uninstall() {
        for (std::size_t sig = 1; sig < installed.size(); ++sig) {
            if (installed[sig]) ::sigaction(static_cast<int>(sig), &previous[sig], nullptr);
            installed[sig] = false;
        }
    }

    bool handles(int sig) const { return installed[static_cast<std::size_t>(sig)]; }
};

// ---- low level terminal handling ----------------------------------------------------

std::unique_ptr<PosixTerminal> PosixTerminal::open(int in_fd, int out_fd) {
    if (!::isatty(in_fd) || !::isatty(out_fd)) return nullptr;
    if (g_in_use.exchange(true)) throw std::logic_error("a terminal is open already");

    termios original{};
    int wake[2] = {-1, -1};
    if (::tcgetattr(in_fd, &original) != 0 || ::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        const int error = errno;
        g_in_use = false;
        throw std::system_error(error, std::generic_category(), "cannot set up the terminal");
    }
    const int waiter = open_input_waiter(in_fd, wake[0]);
    if (waiter == -2) {
        const int error = errno;
        ::close(wake[0]);
        ::close(wake[1]);
        g_in_use = false;
        throw std::system_error(error, std::generic_category(), "cannot set up the terminal");
    }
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
    give_back(kCloseWriteBudgetMs);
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
    // The shell's screen comes back with its cursor where the shell left it, and the
    // epilogue is printed from there while autowrap is still off, so a full row on an
    // 80-column terminal does not wrap before its line end. One write.
    std::string bytes(kLeaveAlternateScreen);
    bytes += epilogue;
    bytes += kResetModes;
    write(bytes);
    // Unless the terminal failed, the modes are left: the destructor must not leave the
    // alternate screen again.
    if (!closed_) g_screen_on = 0;
}

}  // namespace vorandexis
