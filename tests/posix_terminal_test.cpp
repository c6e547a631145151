// The POSIX terminal on a pseudo-terminal: the test holds the master side, the
// terminal under test the slave side, whose settings tcgetattr shows. How the built
// program meets ending signals, stops, a broken pipe and a hang-up is tested on the
// program itself, in terminal_faults_test.cpp.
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

#include "support/pseudo_terminal.hpp"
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
using testing::same_settings;

// The deadline `d` from now.
Moment within(std::chrono::milliseconds d) { return std::chrono::steady_clock::now() + d; }

class PosixTerminalTest : public ::testing::Test {
protected:
    // Opened, the terminal first sets the program's modes.
    std::unique_ptr<PosixTerminal> open_terminal() {
        auto terminal = PosixTerminal::open(pty.slave(), pty.slave());
        if (terminal) {
            EXPECT_EQ(pty.output(kEnterModes), kEnterModes);
        }
        return terminal;
    }

    void SetUp() override {
        ASSERT_TRUE(pty.opened()) << "no pseudo-terminal available";
        // Settings a shell might leave, not the defaults, to see that they come back
        // exactly: no ECHOE, an unusual interrupt key, a line-mode minimum.
        termios t = pty.settings();
        t.c_lflag &= static_cast<tcflag_t>(~ECHOE);
        t.c_cc[VINTR] = 0x07;
        t.c_iflag |= IXANY;
        ASSERT_EQ(::tcsetattr(pty.slave(), TCSANOW, &t), 0);
        original = pty.settings();
    }

    testing::PseudoTerminal pty;
    termios original{};
};

TEST(PosixTerminalOpen, RefusesDescriptorsThatAreNoTerminal) {
    int p[2];
    ASSERT_EQ(::pipe(p), 0);
    const int null = ::open("/dev/null", O_RDWR);
    testing::PseudoTerminal pty;
    ASSERT_GE(pty.slave(), 0);
    EXPECT_EQ(PosixTerminal::open(p[0], p[1]), nullptr);
    EXPECT_EQ(PosixTerminal::open(null, null), nullptr);
    EXPECT_EQ(PosixTerminal::open(pty.slave(), p[1]), nullptr);
    EXPECT_EQ(PosixTerminal::open(p[0], pty.slave()), nullptr);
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
        auto terminal = PosixTerminal::open(pty.slave(), pty.slave());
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
        EXPECT_THROW(PosixTerminal::open(pty.slave(), pty.slave()), std::logic_error);
    }
    EXPECT_TRUE(same_settings(pty.settings(), original));
    // The modes are entered on open and left on close.
    EXPECT_EQ(pty.output(kRestoreModes), std::string(kEnterModes) + std::string(kRestoreModes));
    // Closed, it can be opened again.
    EXPECT_NE(PosixTerminal::open(pty.slave(), pty.slave()), nullptr);
}

TEST_F(PosixTerminalTest, ReadWaitsForBytesOrTheTimeOut) {
    auto terminal = open_terminal();
    ASSERT_NE(terminal, nullptr);
    const TerminalInput nothing = terminal->read(within(10ms));
    EXPECT_TRUE(nothing.bytes.empty());
    EXPECT_FALSE(nothing.repaint);

    // Bytes as typed, untranslated (CR stays CR) and not echoed.
    const std::string typed = "a\x1b[A\r\x03\x1a\x1c\xc3\xa9";
    ASSERT_EQ(::write(pty.master(), typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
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
            pollfd p{pty.master(), POLLIN, 0};
            if (::poll(&p, 1, 5000) <= 0) return;
            char buf[8192];
            const ssize_t n = ::read(pty.master(), buf, sizeof buf);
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
    ASSERT_EQ(::tcsetattr(pty.slave(), TCSANOW, &cooked), 0);
    ASSERT_EQ(::raise(SIGCONT), 0);
    EXPECT_TRUE(terminal->read(within(5s)).repaint);
    EXPECT_EQ(pty.settings().c_lflag & ICANON, 0u);
    EXPECT_EQ(pty.output(kEnterModes), kEnterModes);
}

TEST_F(PosixTerminalTest, HangUpEndsReadingInsteadOfSpinning) {
    auto terminal = open_terminal();
    ASSERT_NE(terminal, nullptr);
    ASSERT_EQ(::write(pty.master(), "q", 1), 1);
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
    g_failing_fd = pty.slave();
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
    const int filler = ::open(pty.name().c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(filler, 0);
    const std::string block(4096, 'x');
    while (::write(filler, block.data(), block.size()) > 0) {
    }
    ::close(filler);
    // A write that fails for good: the terminal counts as gone, and its end gives it back.
    g_failing_fd = pty.slave();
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

// Calls itself until the stack runs out (the bound is never reached).
[[gnu::noinline]] int exhaust_stack(int depth) {
    volatile char frame[4096];
    frame[0] = static_cast<char>(depth);
    if (depth > 1'000'000'000) return frame[0];
    return exhaust_stack(depth + 1) + frame[0];
}

TEST_F(PosixTerminalTest, AFaultOnAStackThatRanOutStillRestoresTheTerminal) {
    const pid_t pid = run_child(pty.slave(), [](PosixTerminal& t) {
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

// Signals ignored when the terminal opens (as nohup leaves them) stay ignored, and
// SIGPIPE, ignored while it is open, has its default action again once it is closed.
TEST_F(PosixTerminalTest, IgnoredSignalsStayIgnoredAndBrokenPipeIsTheDefaultAgainAfterwards) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        default_signals();
        // As nohup leaves them.
        ::signal(SIGHUP, SIG_IGN);
        ::signal(SIGUSR1, SIG_IGN);
        {
            auto terminal = PosixTerminal::open(pty.slave(), pty.slave());
            if (!terminal) ::_exit(90);
            for (int sig : {SIGHUP, SIGUSR1}) ::raise(sig);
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

}  // namespace
}  // namespace vorandexis
