// The POSIX terminal on a pseudo-terminal: the test holds the master side, the
// terminal under test the slave side, whose settings tcgetattr shows.
#include "platform/posix/posix_terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "support/test_terminal.hpp"
#include "terminal/terminal_modes.hpp"

// ---- a seam for write errors --------------------------------------------------------
// This test program defines write(2) itself, so every write of the terminal under test
// comes here first: the next `g_failing_writes` writes to `g_failing_fd` fail with
// `g_failing_errno`; everything else goes on to the system call.
namespace {
std::atomic<int> g_failing_fd{-1};
std::atomic<int> g_failing_writes{0};
std::atomic<int> g_failing_errno{0};
}  // namespace

extern "C" ssize_t write(int fd, const void* buf, size_t n) {
    if (fd == g_failing_fd.load() && g_failing_writes.load() > 0) {
        --g_failing_writes;
        errno = g_failing_errno.load();
        return -1;
    }
    return syscall(SYS_write, fd, buf, n);
}

namespace vorandexis {
namespace {

using namespace std::chrono_literals;
using testing::kShellModes;
using testing::modes_after;

// The deadline `d` from now.
Moment within(std::chrono::milliseconds d) { return std::chrono::steady_clock::now() + d; }

bool same_settings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 && cfgetispeed(&a) == cfgetispeed(&b) &&
           cfgetospeed(&a) == cfgetospeed(&b);
}

struct Pty {
    Pty() {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
        // O_NOCTTY: the test process must not make it its controlling terminal.
        slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    }
    ~Pty() {
        close_master();
        if (slave >= 0) ::close(slave);
    }
    void close_master() {
        if (master >= 0) ::close(master);
        master = -1;
    }
    termios settings() const {
        termios t{};
        EXPECT_EQ(::tcgetattr(slave, &t), 0);
        return t;
    }
    // What the terminal wrote, until `until` has been seen or nothing more comes.
    std::string output(std::string_view until = {}) const {
        std::string got;
        for (;;) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, until.empty() || got.find(until) != std::string::npos ? 0 : 2000) <= 0) break;
            char buf[4096];
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, static_cast<std::size_t>(n));
        }
        return got;
    }
    int master = -1;
    int slave = -1;
};

class PosixTerminalTest : public ::testing::Test {
protected:
    // Opened, the terminal first sets the program's modes.
    std::unique_ptr<PosixTerminal> open_terminal() {
        auto terminal = PosixTerminal::open(pty.slave, pty.slave);
        if (terminal) {
            EXPECT_EQ(pty.output(kEnterModes), kEnterModes);
        }
        return terminal;
    }

    void SetUp() override {
        ASSERT_GE(pty.slave, 0) << "no pseudo-terminal available";
        // Settings a shell might leave, not the defaults, to see that they come back
        // exactly: no ECHOE, an unusual interrupt key, a line-mode minimum.
        termios t = pty.settings();
        t.c_lflag &= static_cast<tcflag_t>(~ECHOE);
        t.c_cc[VINTR] = 0x07;
        t.c_iflag |= IXANY;
        ASSERT_EQ(::tcsetattr(pty.slave, TCSANOW, &t), 0);
        original = pty.settings();
    }

    Pty pty;
    termios original{};
};

TEST(PosixTerminalOpen, RefusesDescriptorsThatAreNoTerminal) {
    int p[2];
    ASSERT_EQ(::pipe(p), 0);
    const int null = ::open("/dev/null", O_RDWR);
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    EXPECT_EQ(PosixTerminal::open(p[0], p[1]), nullptr);
    EXPECT_EQ(PosixTerminal::open(null, null), nullptr);
    EXPECT_EQ(PosixTerminal::open(pty.slave, p[1]), nullptr);
    EXPECT_EQ(PosixTerminal::open(p[0], pty.slave), nullptr);
    // Nothing was changed on the way.
    EXPECT_NE(pty.settings().c_lflag & ICANON, 0u);
    ::close(p[0]);
    ::close(p[1]);
    ::close(null);
}

// The end of a run: the modes left in the order leave_modes gives, the last screen on
// the shell's screen between, and nothing after it: the terminal, closed, does not leave
// the alternate screen a second time.
TEST_F(PosixTerminalTest, FinishLeavesTheModesOnceWithTheLastScreenBetween) {
    const std::string last_screen = "\x1b[0;37;40mlast row\x1b[0m\r\n";
    {
        auto terminal = open_terminal();
        ASSERT_NE(terminal, nullptr);
        terminal->write("\x1b[0;40m\x1b[H\x1b[2Jframe");
        terminal->finish(last_screen);
    }
    const std::string out = pty.output(kResetModes);
    EXPECT_EQ(out, "\x1b[0;40m\x1b[H\x1b[2Jframe" + leave_modes(last_screen));
    testing::TestTerminal shown;
    shown.feed(kEnterModes);
    shown.feed(out);
    EXPECT_EQ(shown.faults(), "");
    EXPECT_EQ(shown.modes(), kShellModes);
    ASSERT_EQ(shown.lines_.size(), 2u);
    EXPECT_EQ(shown.lines_[0][0].glyph, U'l') << "the last screen stands on the shell's screen";
    EXPECT_EQ(shown.at(1, 1).glyph, U'f') << "and the frame stayed on the alternate one";
    EXPECT_TRUE(same_settings(pty.settings(), original));
}

TEST_F(PosixTerminalTest, RawModeWhileOpenAndTheSettingsFoundAfterwards) {
    {
        auto terminal = PosixTerminal::open(pty.slave, pty.slave);
        ASSERT_NE(terminal, nullptr);
        const termios raw = pty.settings();
        EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u);
        EXPECT_EQ(raw.c_iflag & (IXON | ICRNL | ISTRIP | BRKINT), 0u);
        EXPECT_EQ(raw.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
        // Frames go out as they are: no output processing.
        EXPECT_EQ(raw.c_oflag & OPOST, 0u);
        EXPECT_EQ(raw.c_cc[VMIN], 1);
        EXPECT_EQ(raw.c_cc[VTIME], 0);
        // Only one terminal serves the signal handlers.
        EXPECT_THROW(PosixTerminal::open(pty.slave, pty.slave), std::logic_error);
    }
    EXPECT_TRUE(same_settings(pty.settings(), original));
    // The modes are entered on open and left on close.
    EXPECT_EQ(pty.output(kRestoreModes), std::string(kEnterModes) + std::string(kRestoreModes));
    // Closed, it can be opened again.
    EXPECT_NE(PosixTerminal::open(pty.slave, pty.slave), nullptr);
}

TEST_F(PosixTerminalTest, ReadWaitsForBytesOrTheTimeOut) {
    auto terminal = open_terminal();
    ASSERT_NE(terminal, nullptr);
    const TerminalInput nothing = terminal->read(within(10ms));
    EXPECT_TRUE(nothing.bytes.empty());
    EXPECT_FALSE(nothing.repaint);

    // Bytes as typed, untranslated (CR stays CR) and not echoed.
    const std::string typed = "a\x1b[A\r\x03\x1a\x1c\xc3\xa9";
    ASSERT_EQ(::write(pty.master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    std::string got;
    while (got.size() < typed.size()) {
        const TerminalInput in = terminal->read(within(5s));
        ASSERT_FALSE(in.bytes.empty()) << "timed out";
        got += in.bytes;
    }
    EXPECT_EQ(got, typed);
    EXPECT_EQ(pty.output(), "");
}

TEST_F(PosixTerminalTest, LargeWritesArriveWholeAndInOrder) {
    auto terminal = open_terminal();
    ASSERT_NE(terminal, nullptr);
    // Far more than the pseudo-terminal buffers: the write is taken in parts while the
    // other side reads.
    std::string frame;
    for (int i = 0; i < 300000; ++i) frame.push_back(static_cast<char>('a' + i % 26));
    std::string received;
    std::thread reader([&] {
        while (received.size() < frame.size()) {
            pollfd p{pty.master, POLLIN, 0};
            if (::poll(&p, 1, 5000) <= 0) return;
            char buf[8192];
            const ssize_t n = ::read(pty.master, buf, sizeof buf);
            if (n <= 0) return;
            received.append(buf, static_cast<std::size_t>(n));
        }
    });
    terminal->write(frame);
    reader.join();
    EXPECT_TRUE(received == frame) << received.size() << " of " << frame.size() << " bytes";
}

TEST_F(PosixTerminalTest, ResizeAndContinueSignalsAskForARepaint) {
    auto terminal = open_terminal();
    ASSERT_NE(terminal, nullptr);
    for (int sig : {SIGWINCH, SIGCONT}) {
        ASSERT_EQ(::raise(sig), 0);
        const TerminalInput in = terminal->read(within(5s));
        EXPECT_TRUE(in.repaint) << sig;
        EXPECT_TRUE(in.bytes.empty());
        // One request per signal: it is not reported again.
        EXPECT_FALSE(terminal->read(within(10ms)).repaint);
    }
    // Continued after a stop it did not make, the terminal is set to raw mode again.
    termios cooked = original;
    ASSERT_EQ(::tcsetattr(pty.slave, TCSANOW, &cooked), 0);
    ASSERT_EQ(::raise(SIGCONT), 0);
    EXPECT_TRUE(terminal->read(within(5s)).repaint);
    EXPECT_EQ(pty.settings().c_lflag & ICANON, 0u);
    EXPECT_EQ(pty.output(kEnterModes), kEnterModes);
}

TEST_F(PosixTerminalTest, ContinuedAfterAHangUpIsAHangUp) {
    auto terminal = open_terminal();
    ASSERT_NE(terminal, nullptr);
    pty.close_master();
    // Raw mode cannot be set again on a terminal that is gone: that is no error to
    // report, only the end of the terminal.
    ASSERT_EQ(::raise(SIGCONT), 0);
    EXPECT_THROW(terminal->read(within(5s)), TerminalClosed);
}

TEST_F(PosixTerminalTest, HangUpEndsReadingInsteadOfSpinning) {
    auto terminal = open_terminal();
    ASSERT_NE(terminal, nullptr);
    ASSERT_EQ(::write(pty.master, "q", 1), 1);
    // Let the byte reach the slave side before the master goes.
    std::string got;
    while (got.empty()) got = terminal->read(within(5s)).bytes;
    EXPECT_EQ(got, "q");
    pty.close_master();
    // The time-out is only a bound for a faulty terminal: the hang-up is seen at once.
    ASSERT_THROW(terminal->read(within(5s)), TerminalClosed);
    EXPECT_THROW(terminal->read(std::nullopt), TerminalClosed);
    // Writing to a terminal that is gone neither blocks nor throws.
    terminal->write("lost");
}

// ---- write errors -------------------------------------------------------------------

struct WriteFault {
    const char* name;
    int error;
    int times;
    // The terminal counts as gone afterwards.
    bool gone;
};

void PrintTo(const WriteFault& f, std::ostream* os) { *os << f.name; }

class PosixTerminalWriteError : public PosixTerminalTest, public ::testing::WithParamInterface<WriteFault> {};

TEST_P(PosixTerminalWriteError, PassingErrorsAreTriedAgainAndTheRestoreIsAttemptedOnTheWayOut) {
    const WriteFault& fault = GetParam();
    auto terminal = open_terminal();
    ASSERT_NE(terminal, nullptr);
    g_failing_fd = pty.slave;
    g_failing_errno = fault.error;
    g_failing_writes = fault.times;
    const auto start = std::chrono::steady_clock::now();
    terminal->write("frame");
    const auto took = std::chrono::steady_clock::now() - start;
    g_failing_writes = 0;
    EXPECT_LT(took, 2s) << "a failing terminal must not hold the program";
    if (fault.gone) {
        EXPECT_EQ(pty.output(), "");
        EXPECT_THROW(terminal->read(within(5s)), TerminalClosed);
    } else {
        EXPECT_EQ(pty.output("frame"), "frame");
        EXPECT_NO_THROW(terminal->read(within(10ms)));
    }
    terminal.reset();
    // Given up or not, the terminal is handed back as found.
    EXPECT_EQ(pty.output(kRestoreModes), kRestoreModes);
    EXPECT_TRUE(same_settings(pty.settings(), original));
}

INSTANTIATE_TEST_SUITE_P(Faults, PosixTerminalWriteError,
                         ::testing::Values(WriteFault{"OneInterruption", EINTR, 1, false},
                                           WriteFault{"OneIoError", EIO, 1, false},
                                           WriteFault{"KernelShortOfBuffers", ENOBUFS, 3, false},
                                           WriteFault{"IoErrorThatLasts", EIO, 1000, true},
                                           WriteFault{"BrokenPipe", EPIPE, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PosixTerminalTest, AnEndAfterAnErrorMakesRoomForTheRestoreInOutputNobodyReads) {
    auto terminal = open_terminal();
    ASSERT_NE(terminal, nullptr);
    // The output queue filled and left unread, through a descriptor of the test's own.
    const int filler = ::open(::ptsname(pty.master), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(filler, 0);
    const std::string block(4096, 'x');
    while (::write(filler, block.data(), block.size()) > 0) {
    }
    ::close(filler);
    // A write that fails for good: the terminal counts as gone, and its end gives it back.
    g_failing_fd = pty.slave;
    g_failing_errno = EPIPE;
    g_failing_writes = 1;
    terminal->write("frame");
    g_failing_writes = 0;
    terminal.reset();
    // Read again, the terminal gets the whole restore string after what was left queued.
    const std::string out = pty.output(kRestoreModes);
    EXPECT_TRUE(out.ends_with(kRestoreModes))
        << out.size() << " bytes, ending " << out.substr(out.size() > 8 ? out.size() - 8 : 0);
    EXPECT_TRUE(same_settings(pty.settings(), original));
}

// ---- signals ------------------------------------------------------------------------

// Every signal the tests send: set back to the default action in a child, whatever the
// test runner had set.
const std::vector<int>& signals_sent() {
    static const std::vector<int> all = {SIGTERM, SIGHUP,    SIGINT,    SIGQUIT,  SIGALRM, SIGUSR1, SIGUSR2,
                                         SIGXCPU, SIGXFSZ,   SIGVTALRM, SIGPROF,  SIGTRAP, SIGSYS,  SIGIO,
                                         SIGPWR,  SIGSTKFLT, SIGRTMIN,  SIGRTMAX, SIGSEGV, SIGABRT, SIGBUS,
                                         SIGFPE,  SIGILL,    SIGPIPE,   SIGTSTP,  SIGTTIN, SIGTTOU, SIGCONT};
    return all;
}

void default_signals() {
    for (int sig : signals_sent()) ::signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

// In a child process: opens the terminal, runs `act`, and exits with `code` if `act`
// returns. No core files.
template <typename Act>
pid_t run_child(int slave, Act act, int code = 0) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    default_signals();
    try {
        auto terminal = PosixTerminal::open(slave, slave);
        if (!terminal) ::_exit(90);
        act(*terminal);
    } catch (...) {
        ::_exit(91);
    }
    ::_exit(code);
}

// Waits for the child, killing it if it is still there after `bound`; its status and
// whether it ended in time.
struct Ended {
    int status = 0;
    bool in_time = false;
};
Ended wait_child(pid_t pid, std::chrono::milliseconds bound, int options = 0) {
    Ended ended;
    const auto until = std::chrono::steady_clock::now() + bound;
    for (;;) {
        const pid_t got = ::waitpid(pid, &ended.status, WNOHANG | options);
        if (got == pid) {
            ended.in_time = true;
            return ended;
        }
        if (got < 0 || std::chrono::steady_clock::now() > until) break;
        std::this_thread::sleep_for(5ms);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &ended.status, 0);
    return ended;
}

std::string signal_name(int sig) {
    if (sig == SIGRTMIN) return "RTMIN";
    if (sig == SIGRTMAX) return "RTMAX";
    const char* abbrev = sigabbrev_np(sig);
    return abbrev ? abbrev : std::to_string(sig);
}

class PosixTerminalEndingSignal : public PosixTerminalTest, public ::testing::WithParamInterface<int> {};

TEST_P(PosixTerminalEndingSignal, RestoresTheTerminalAndKeepsItsStatus) {
    const int sig = GetParam();
    const pid_t pid = run_child(pty.slave, [sig](PosixTerminal& t) {
        t.write("frame");
        ::raise(sig);
    });
    ASSERT_GT(pid, 0);
    const Ended ended = wait_child(pid, 10s);
    ASSERT_TRUE(ended.in_time);
    EXPECT_TRUE(WIFSIGNALED(ended.status)) << "status " << ended.status;
    if (WIFSIGNALED(ended.status)) {
        EXPECT_EQ(WTERMSIG(ended.status), sig);
    }
    EXPECT_TRUE(same_settings(pty.settings(), original));
    const std::string out = pty.output(kRestoreModes);
    EXPECT_EQ(out, std::string(kEnterModes) + "frame" + std::string(kRestoreModes));
    EXPECT_EQ(modes_after(out), kShellModes);
}

INSTANTIATE_TEST_SUITE_P(Signals, PosixTerminalEndingSignal,
                         ::testing::Values(SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU,
                                           SIGXFSZ, SIGVTALRM, SIGPROF, SIGTRAP, SIGSYS, SIGIO, SIGPWR, SIGSTKFLT,
                                           SIGRTMIN, SIGRTMAX, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL),
                         [](const auto& info) { return signal_name(info.param); });

// Calls itself until the stack runs out (the bound is never reached).
[[gnu::noinline]] int exhaust_stack(int depth) {
    volatile char frame[4096];
    frame[0] = static_cast<char>(depth);
    if (depth > 1'000'000'000) return frame[0];
    return exhaust_stack(depth + 1) + frame[0];
}

TEST_F(PosixTerminalTest, AFaultOnAStackThatRanOutStillRestoresTheTerminal) {
    const pid_t pid = run_child(pty.slave, [](PosixTerminal& t) {
        t.write("frame");
        // Held small, so that it runs out soon.
        const rlimit small{1 << 20, 1 << 20};
        ::setrlimit(RLIMIT_STACK, &small);
        exhaust_stack(0);
    });
    ASSERT_GT(pid, 0);
    const Ended ended = wait_child(pid, 20s);
    ASSERT_TRUE(ended.in_time);
    ASSERT_TRUE(WIFSIGNALED(ended.status)) << "status " << ended.status;
    EXPECT_EQ(WTERMSIG(ended.status), SIGSEGV);
    EXPECT_TRUE(same_settings(pty.settings(), original));
    const std::string out = pty.output(kRestoreModes);
    EXPECT_EQ(out, std::string(kEnterModes) + "frame" + std::string(kRestoreModes));
}

TEST_F(PosixTerminalTest, BrokenPipeIsIgnoredWhileOpenAndIgnoredSignalsStayIgnored) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        default_signals();
        // As nohup leaves them.
        ::signal(SIGHUP, SIG_IGN);
        ::signal(SIGUSR1, SIG_IGN);
        {
            auto terminal = PosixTerminal::open(pty.slave, pty.slave);
            if (!terminal) ::_exit(90);
            for (int sig : {SIGPIPE, SIGHUP, SIGUSR1}) ::raise(sig);
            terminal->write("alive");
        }
        struct sigaction now {};
        ::sigaction(SIGPIPE, nullptr, &now);
        if (now.sa_handler != SIG_DFL) ::_exit(92);
        for (int sig : {SIGHUP, SIGUSR1}) {
            ::sigaction(sig, nullptr, &now);
            if (now.sa_handler != SIG_IGN) ::_exit(93);
        }
        ::_exit(0);
    }
    const Ended ended = wait_child(pid, 10s);
    ASSERT_TRUE(ended.in_time);
    ASSERT_TRUE(WIFEXITED(ended.status)) << "status " << ended.status;
    EXPECT_EQ(WEXITSTATUS(ended.status), 0);
    EXPECT_EQ(pty.output(kRestoreModes), std::string(kEnterModes) + "alive" + std::string(kRestoreModes));
}

// ---- job control --------------------------------------------------------------------

// ThreadSanitizer takes every signal first and runs the handler later, at a point of its
// choosing; a signal sent from outside to a child forked from this threaded test program
// is at times never handed on at all. Stops from outside are checked without it.
#if defined(__SANITIZE_THREAD__)
constexpr bool kSignalsFromOutsideArrive = false;
#else
constexpr bool kSignalsFromOutsideArrive = true;
#endif

// Whether a repaint is asked for within `bound`. In short waits: under ThreadSanitizer a
// signal's handler runs only when the system call the thread waits in returns.
bool repaint_within(PosixTerminal& terminal, std::chrono::milliseconds bound) {
    const auto until = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < until)
        if (terminal.read(within(20ms)).repaint) return true;
    return false;
}

struct StopCase {
    const char* name;
    // 0: Ctrl+Z, suspend() called by the program; else sent from outside.
    int sig;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class PosixTerminalStop : public PosixTerminalTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(PosixTerminalStop, HandsTheTerminalBackAndTakesItAgainWhenContinued) {
    const int sig = GetParam().sig;
    if (sig != 0 && !kSignalsFromOutsideArrive) GTEST_SKIP() << "signals from outside are lost under ThreadSanitizer";
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // A process group of its own that its parent watches, as a shell runs a job.
        ::setpgid(0, 0);
        default_signals();
        try {
            auto terminal = PosixTerminal::open(pty.slave, pty.slave);
            if (!terminal) ::_exit(90);
            if (sig == 0) terminal->suspend();
            if (!repaint_within(*terminal, 10s)) ::_exit(93);
            termios now{};
            ::tcgetattr(pty.slave, &now);
            if (now.c_lflag & ICANON) ::_exit(92);
            terminal->write("after");
        } catch (...) {
            ::_exit(91);
        }
        ::_exit(0);
    }
    // Ctrl+Z may have given the terminal back already.
    std::string seen = pty.output(kEnterModes);
    if (sig != 0) {
        ASSERT_EQ(::kill(pid, sig), 0);
    }
    Ended stopped = wait_child(pid, 10s, WUNTRACED);
    ASSERT_TRUE(stopped.in_time);
    ASSERT_TRUE(WIFSTOPPED(stopped.status)) << "status " << stopped.status;
    EXPECT_EQ(WSTOPSIG(stopped.status), sig == 0 ? SIGTSTP : sig);
    // Stopped: the shell's settings and modes are back.
    EXPECT_TRUE(same_settings(pty.settings(), original));
    if (seen.find(kRestoreModes) == std::string::npos) seen += pty.output(kRestoreModes);
    EXPECT_EQ(seen, std::string(kEnterModes) + std::string(kRestoreModes));
    EXPECT_EQ(modes_after(seen), kShellModes);

    ASSERT_EQ(::kill(pid, SIGCONT), 0);
    const Ended ended = wait_child(pid, 10s);
    ASSERT_TRUE(ended.in_time);
    ASSERT_TRUE(WIFEXITED(ended.status)) << "status " << ended.status;
    EXPECT_EQ(WEXITSTATUS(ended.status), 0);
    EXPECT_EQ(pty.output(kRestoreModes), std::string(kEnterModes) + "after" + std::string(kRestoreModes))
        << "modes entered again on continuing";
    EXPECT_TRUE(same_settings(pty.settings(), original));
}

INSTANTIATE_TEST_SUITE_P(Stops, PosixTerminalStop,
                         ::testing::Values(StopCase{"CtrlZ", 0}, StopCase{"TSTP", SIGTSTP}, StopCase{"TTIN", SIGTTIN},
                                           StopCase{"TTOU", SIGTTOU}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where nothing would continue the program, a stop neither stops it nor gives the
// terminal back for a moment: raw mode stays on and the screen is redrawn.
struct NoJobControl {
    const char* name;
    bool own_session;
};

void PrintTo(const NoJobControl& c, std::ostream* os) { *os << c.name; }

class PosixTerminalNoJobControl : public PosixTerminalTest, public ::testing::WithParamInterface<NoJobControl> {};

TEST_P(PosixTerminalNoJobControl, CtrlZAndAStopFromOutsideOnlyRedraw) {
    if (!kSignalsFromOutsideArrive) GTEST_SKIP() << "signals from outside are lost under ThreadSanitizer";
    const bool own_session = GetParam().own_session;
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Leading a session of its own, or in its parent's process group.
        if (own_session) ::setsid();
        default_signals();
        try {
            auto terminal = PosixTerminal::open(pty.slave, pty.slave);
            if (!terminal) ::_exit(90);
            terminal->suspend();
            termios now{};
            ::tcgetattr(pty.slave, &now);
            if (now.c_lflag & ICANON) ::_exit(92);
            if (!repaint_within(*terminal, 10s)) ::_exit(93);
            terminal->write("after Ctrl+Z");
            // Now a stop from outside.
            if (!repaint_within(*terminal, 10s)) ::_exit(94);
            ::tcgetattr(pty.slave, &now);
            if (now.c_lflag & ICANON) ::_exit(95);
        } catch (...) {
            ::_exit(91);
        }
        ::_exit(0);
    }
    EXPECT_EQ(pty.output("after Ctrl+Z"), std::string(kEnterModes) + "after Ctrl+Z");
    ASSERT_EQ(::kill(pid, SIGTSTP), 0);
    const Ended ended = wait_child(pid, 10s, WUNTRACED);
    if (ended.in_time && WIFSTOPPED(ended.status)) {
        ::kill(pid, SIGCONT);
        wait_child(pid, 10s);
        FAIL() << "stopped by signal " << WSTOPSIG(ended.status) << " with nothing to continue it";
    }
    ASSERT_TRUE(ended.in_time);
    ASSERT_TRUE(WIFEXITED(ended.status)) << "status " << ended.status;
    EXPECT_EQ(WEXITSTATUS(ended.status), 0);
    // The terminal was handed back only at the end.
    EXPECT_EQ(pty.output(kRestoreModes), kRestoreModes);
    EXPECT_TRUE(same_settings(pty.settings(), original));
}

INSTANTIATE_TEST_SUITE_P(Settings, PosixTerminalNoJobControl,
                         ::testing::Values(NoJobControl{"OwnSession", true},
                                           NoJobControl{"ParentsProcessGroup", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorandexis
