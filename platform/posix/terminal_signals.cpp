// The signal handlers of the POSIX terminal and the async-signal-safe work they do.
#include "platform/posix/terminal_signals.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/posix/loading_library.hpp"
#include "terminal/terminal_modes.hpp"

namespace vorandexis {

std::atomic<const char*> g_loading_note{nullptr};

namespace terminal_signals {

termios g_original{};
termios g_raw{};
termios g_raw_seen{};
int g_tty_fd = -1;
int g_out_fd = -1;
int g_quick_fd = -1;
int g_wake_fd = -1;
std::atomic<int> g_owned{0};
std::atomic<int> g_screen_on{0};
std::atomic<int> g_closing{0};
std::atomic<int> g_handed_back{0};
std::atomic<int> g_enter_owed{0};
std::atomic<int> g_raw_errno{0};

namespace {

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

}  // namespace

BlockedSignals::BlockedSignals() {
    const sigset_t set = asynchronous_signals();
    ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

BlockedSignals::~BlockedSignals() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

namespace {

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

}  // namespace

bool in_foreground() {
    const pid_t foreground = ::tcgetpgrp(g_tty_fd);
    return foreground == ::getpgrp() || (foreground < 0 && errno == ENOTTY);
}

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

void give_back(int budget_ms, bool leaving) {
    ::tcsetattr(g_tty_fd, TCSANOW, &g_original);
    if (g_screen_on.load()) {
        // On the way out, a terminal that does not take the restore string at once has
        // stopped reading: what it still has queued was drawn for the alternate screen
        // that the restore string leaves, and is dropped (with any part of the restore
        // string that got in), so that the whole restore string has room and is there
        // when it reads again.
        if (!leaving || !quick_write(kRestoreModes, 0)) {
            if (leaving) ::tcflush(g_out_fd, TCOFLUSH);
            quick_write(kRestoreModes, budget_ms);
        }
        g_screen_on = 0;
    }
}

namespace {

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
    if (g_owned.load()) give_back(kSignalWriteBudgetMs, true);
    // A fault while a library is loaded: the library is damaged, and the line says so
    // on the shell's screen. (strlen and write are async-signal-safe.)
    if (const char* note = g_loading_note.load(); note != nullptr && (sig == SIGBUS || sig == SIGSEGV)) {
        [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, note, std::strlen(note));
    }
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
    // The stops are blocked while this runs, so a storm of them waits its turn instead
    // of nesting; take_again() and stop_by_default() open SIGTTOU or this one signal
    // for a moment, and a stop then (SIGTTOU when continued in the background) runs
    // this again, once: g_handed_back tells the two apart.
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
    if (ours) give_back(kSignalWriteBudgetMs, false);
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

}  // namespace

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

}  // namespace terminal_signals

using namespace terminal_signals;

namespace {
// The fault handlers' stack: ample for a handler that writes a few bytes; only the pages
// a fault touches are ever taken.
alignas(16) std::array<char, 64 * 1024> g_fault_stack;
}  // namespace

void PosixTerminal::Handlers::install() {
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
    sigset_t stops;
    sigemptyset(&stops);
    for (int sig : kStops) sigaddset(&stops, sig);
    // A fault from a stack that has run out (or from a handler that ran it out) still
    // gives the terminal back: its handler runs on a stack of its own.
    stack_t alternate{};
    alternate.ss_sp = g_fault_stack.data();
    alternate.ss_size = g_fault_stack.size();
    has_previous_stack = ::sigaltstack(&alternate, &previous_stack) == 0;
    const int on_fault_stack = has_previous_stack ? SA_ONSTACK : 0;
    for_each_ending([&](int sig) { add(sig, on_ending_signal, SA_RESETHAND, everything_async, true); });
    for (int sig : kFaults) add(sig, on_ending_signal, SA_RESETHAND | on_fault_stack, everything_async, false);
    // SA_RESTART: a stop or a resize must not interrupt the tone output's or the
    // program's system calls. A handler blocks its own signal while it runs, and a stop's
    // all the stops, so that no storm of signals nests without bound.
    for (int sig : kStops) add(sig, on_stop_signal, SA_RESTART, stops, true);
    for (int sig : kWaking) add(sig, on_waking_signal, SA_RESTART, none, false);
    // A write to a terminal that is gone fails, and that is handled as a hang-up.
    add(SIGPIPE, SIG_IGN, 0, none, true);
}

void PosixTerminal::Handlers::uninstall() {
    for (std::size_t sig = 1; sig < installed.size(); ++sig) {
        if (installed[sig]) ::sigaction(static_cast<int>(sig), &previous[sig], nullptr);
        installed[sig] = false;
    }
    if (has_previous_stack) ::sigaltstack(&previous_stack, nullptr);
    has_previous_stack = false;
}

}  // namespace vorandexis
