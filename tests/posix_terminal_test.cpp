// The POSIX terminal on a pseudo-terminal: the test holds the master side, the
// terminal under test the slave side, whose settings tcgetattr shows.
#include "console/terminal/posix_terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <memory>
#include <thread>

#include "console/terminal/terminal_modes.hpp"

namespace vorandexis {
namespace {

using namespace std::chrono_literals;

// The deadline `d` from now.
Moment within(std::chrono::milliseconds d) { return std::chrono::steady_clock::now() + d; }

bool same_settings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
           cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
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

TEST_F(PosixTerminalTest, RawModeWhileOpenAndTheSettingsFoundAfterwards) {
    {
        auto terminal = PosixTerminal::open(pty.slave, pty.slave);
        ASSERT_NE(terminal, nullptr);
        const termios raw = pty.settings();
        EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u);
        EXPECT_EQ(raw.c_iflag & (IXON | ICRNL | ISTRIP | BRKINT), 0u);
        EXPECT_EQ(raw.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
        EXPECT_EQ(raw.c_oflag, original.c_oflag);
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

// In a child process: opens the terminal, runs `act`, and exits with `code` if `act`
// returns. No core files.
template <typename Act>
pid_t run_child(int slave, Act act, int code = 0) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) ::signal(sig, SIG_DFL);
    try {
        auto terminal = PosixTerminal::open(slave, slave);
        if (!terminal) ::_exit(90);
        act(*terminal);
    } catch (...) {
        ::_exit(91);
    }
    ::_exit(code);
}

TEST_F(PosixTerminalTest, EndingAndFatalSignalsRestoreTheTerminalAndKeepTheirStatus) {
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
        const pid_t pid = run_child(pty.slave, [sig](PosixTerminal& t) {
            t.write("frame");
            ::raise(sig);
        });
        ASSERT_GT(pid, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status)) << strsignal(sig) << ": status " << status;
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(WTERMSIG(status), sig);
        }
        EXPECT_TRUE(same_settings(pty.settings(), original)) << strsignal(sig);
        EXPECT_EQ(pty.output(kRestoreModes), std::string(kEnterModes) + "frame" + std::string(kRestoreModes))
            << strsignal(sig);
    }
}

TEST_F(PosixTerminalTest, SuspendHandsTheTerminalBackAndTakesItAgain) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // A process group of its own that its parent watches: a stop is not discarded.
        ::setpgid(0, 0);
        try {
            auto terminal = PosixTerminal::open(pty.slave, pty.slave);
            if (!terminal) ::_exit(90);
            terminal->suspend();
            termios now{};
            ::tcgetattr(pty.slave, &now);
            if (now.c_lflag & ICANON) ::_exit(92);
            if (!terminal->read(within(5s)).repaint) ::_exit(93);
        } catch (...) {
            ::_exit(91);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, WUNTRACED), pid);
    if (!WIFSTOPPED(status)) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        FAIL() << "the child did not stop";
    }
    EXPECT_EQ(WSTOPSIG(status), SIGTSTP);
    // Stopped: the shell's settings and modes are back.
    EXPECT_TRUE(same_settings(pty.settings(), original));
    EXPECT_EQ(pty.output(kRestoreModes), std::string(kEnterModes) + std::string(kRestoreModes));

    ASSERT_EQ(::kill(pid, SIGCONT), 0);
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string after = pty.output(kResetModes);
    EXPECT_EQ(after.rfind(kEnterModes, 0), 0u) << "modes entered again on continuing";
    EXPECT_TRUE(same_settings(pty.settings(), original));
}

}  // namespace
}  // namespace vorandexis
