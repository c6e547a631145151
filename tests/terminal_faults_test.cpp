// The built program on a pseudo-terminal of 80x25, started the way a shell starts it,
// with faults injected from outside: signals, stops, keys that would be signals in the
// shell's mode, a terminal that does not read or goes away. Each case checks the exit
// status, the time to exit, the terminal settings as they were found (what `stty -g`
// prints) and, from the bytes the program wrote, the screen modes it left behind.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/pseudo_terminal.hpp"
#include "support/test_terminal.hpp"
#include "terminal/terminal_modes.hpp"

namespace vorandexis {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::kShellModes;
using testing::modes_after;
using testing::same_settings;
using testing::signal_name;

// How the program is started.
enum class Setting {
    // By a shell with job control: a process group of its own in the foreground; its
    // parent watches for stops, takes the terminal back, and continues it on request.
    JobControl,
    // Leading a session of its own: nothing can take the terminal or continue it.
    OwnSession,
    // By a parent that shares its process group and only waits for it to end, as a
    // script without job control run from an interactive shell.
    NoJobControl,
};

struct Event {
    enum Kind { Stopped, Continued, Exited, Killed } kind;
    int value;  // the signal, or the exit status
};

std::ostream& operator<<(std::ostream& os, const Event& e) {
    static const char* const kinds[] = {"stopped by", "continued", "exited with", "killed by"};
    return os << kinds[e.kind] << ' ' << e.value;
}

Event event_of(int status) {
    if (WIFSTOPPED(status)) return {Event::Stopped, WSTOPSIG(status)};
    if (WIFCONTINUED(status)) return {Event::Continued, 0};
    if (WIFSIGNALED(status)) return {Event::Killed, WTERMSIG(status)};
    return {Event::Exited, WEXITSTATUS(status)};
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

struct Options {
    Setting setting = Setting::JobControl;
    // SIGHUP ignored, as nohup starts it.
    bool nohup = false;
    // Another process group of the session stands ready to take the foreground.
    bool thief = false;
    // The ALSA configuration, when not alsa_config()'s.
    const char* alsa = nullptr;
    // Where the loader looks first for the libraries loaded at run time (LD_LIBRARY_PATH).
    const char* library_path = nullptr;
};

// Where the sound goes: a device that plays nothing, so the sound thread runs.
const char* alsa_config() {
    static const std::string path = [] {
        static char dir[] = "/tmp/vorandexis-faults-XXXXXX";
        if (!::mkdtemp(dir)) return std::string("/dev/null");
        std::atexit([] { std::filesystem::remove_all(dir); });
        std::string p = std::string(dir) + "/asound.conf";
        std::ofstream(p) << "pcm.!default { type null }\n";
        return p;
    }();
    return path.c_str();
}

// One run of the program. The test holds the master side of the pseudo-terminal and a
// descriptor of the slave side of its own, to read the settings.
class Launched {
public:
    explicit Launched(Options options = {}) : options_(options) {
        if (!pty_.opened() || ::tcgetattr(pty_.slave(), &before) != 0) return;
        master_ = pty_.master();
        const std::string& name = pty_.name();
        int err[2], events[2], commands[2], thief_go[2], thief_said[2];
        if (::pipe2(err, O_CLOEXEC) != 0 || ::pipe2(events, O_CLOEXEC) != 0 || ::pipe2(commands, O_CLOEXEC) != 0 ||
            ::pipe2(thief_go, O_CLOEXEC) != 0 || ::pipe2(thief_said, O_CLOEXEC) != 0)
            return;
        const char* alsa = options_.alsa ? options_.alsa : alsa_config();
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(master_);
            start_session(name, {err[1], events[1], commands[0], thief_go[0], thief_said[1]}, alsa);
        }
        for (int fd : {err[1], events[1], commands[0], thief_go[0], thief_said[1]}) ::close(fd);
        err_ = err[0];
        events_ = events[0];
        commands_ = commands[1];
        thief_go_ = thief_go[1];
        thief_said_ = thief_said[0];
        if (options_.setting == Setting::OwnSession) {
            pid = child;
        } else {
            controller_ = child;
            // The first word is the program's process id.
            std::optional<Event> started = read_event(10s, false);
            if (started) pid = started->value;
        }
        if (options_.thief) {
            pollfd p{thief_said_, POLLIN, 0};
            if (::poll(&p, 1, 10000) != 1 || ::read(thief_said_, &thief_pid_, sizeof thief_pid_) != sizeof thief_pid_)
                thief_pid_ = -1;
        }
    }

    ~Launched() {
        if (pid > 0 && !ended_) ::kill(pid, SIGKILL);
        if (thief_pid_ > 0) ::kill(thief_pid_, SIGKILL);
        if (controller_ > 0) {
            ::kill(controller_, SIGKILL);
            ::waitpid(controller_, nullptr, 0);
        } else if (pid > 0 && !ended_) {
            ::waitpid(pid, nullptr, 0);
        }
        for (int fd : {err_, events_, commands_, thief_go_, thief_said_})
            if (fd >= 0) ::close(fd);
    }

    bool started() const { return pid > 0 && (!options_.thief || thief_pid_ > 0); }

    void type(std::string_view bytes) { ASSERT_TRUE(write_all(master_, bytes)); }

    // Reads what the program wrote, for up to `wait`.
    void drain(std::chrono::milliseconds wait = 0ms) {
        pollfd p{master_, POLLIN, 0};
        while (master_ >= 0 && ::poll(&p, 1, static_cast<int>(wait.count())) == 1) {
            char buf[8192];
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0) break;
            output.append(buf, static_cast<std::size_t>(n));
            wait = 0ms;
        }
    }

    // Waits until `text` was written after the mark.
    bool wait_for(std::string_view text, std::chrono::milliseconds bound = 15s) {
        const auto until = Clock::now() + bound;
        for (;;) {
            if (output.find(text, mark_) != std::string::npos) return true;
            if (Clock::now() > until) return false;
            drain(20ms);
        }
    }
    // Waits until `first` and then `second` were written after the mark.
    bool wait_for_in_order(std::string_view first, std::string_view second, std::chrono::milliseconds bound) {
        const auto until = Clock::now() + bound;
        for (;;) {
            const std::size_t at = output.find(first, mark_);
            if (at != std::string::npos && output.find(second, at + first.size()) != std::string::npos) return true;
            if (Clock::now() > until) return false;
            drain(20ms);
        }
    }
    // Waits until the bytes written leave the terminal in `modes`.
    bool wait_for_modes(testing::ScreenModes modes, std::chrono::milliseconds bound) {
        const auto until = Clock::now() + bound;
        for (;;) {
            if (modes_after(output) == modes) return true;
            if (Clock::now() > until) return false;
            drain(20ms);
        }
    }
    // Later waits look only at what comes after now.
    void mark() {
        drain();
        mark_ = output.size();
    }
    std::string since_mark() const { return output.substr(mark_); }

    // The next stop or end of the program (or continue, when asked for), reading its
    // output meanwhile unless told not to.
    std::optional<Event> next_event(std::chrono::milliseconds bound, bool read_output = true, bool continued = false) {
        const auto until = Clock::now() + bound;
        for (;;) {
            std::optional<Event> e;
            if (options_.setting != Setting::OwnSession) {
                e = read_event(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()),
                               read_output);
                if (!e) return e;
            } else {
                int status = 0;
                const pid_t got = ::waitpid(pid, &status, WNOHANG | WUNTRACED | WCONTINUED);
                if (got == pid) e = event_of(status);
                if (got < 0) return std::nullopt;
            }
            if (e && (e->kind == Event::Exited || e->kind == Event::Killed)) ended_ = true;
            if (e && (e->kind != Event::Continued || continued)) return e;
            if (e) continue;
            if (Clock::now() > until) return std::nullopt;
            if (read_output) {
                drain(5ms);
            } else {
                std::this_thread::sleep_for(5ms);
            }
        }
    }

    // To the shell: 'f' brings the stopped program to the foreground and continues it,
    // 'b' continues it in the background.
    void command(char c) { ASSERT_TRUE(write_all(commands_, std::string_view(&c, 1))); }

    // The other process group takes the foreground.
    bool steal_foreground() {
        if (!write_all(thief_go_, "t")) return false;
        char ack = 0;
        pollfd p{thief_said_, POLLIN, 0};
        return ::poll(&p, 1, 10000) == 1 && ::read(thief_said_, &ack, 1) == 1 && ack == 'k';
    }

    termios settings() const { return pty_.settings(); }
    void set_settings(const termios& t) { ASSERT_TRUE(pty_.set_settings(t)); }
    // Output stopped, as by the user's Ctrl+S on a real terminal, or going again.
    void stop_output(bool stop) { ASSERT_EQ(::tcflow(pty_.slave(), stop ? TCOOFF : TCOON), 0); }
    void resize(unsigned short rows, unsigned short cols) { ASSERT_TRUE(pty_.resize(rows, cols)); }
    void close_master() {
        pty_.close_master();
        master_ = -1;
    }

    // What the program wrote on standard error, once it has ended.
    std::string errors() {
        std::string text;
        pollfd p{err_, POLLIN, 0};
        while (::poll(&p, 1, 1000) == 1) {
            char buf[1024];
            const ssize_t n = ::read(err_, buf, sizeof buf);
            if (n <= 0) break;
            text.append(buf, static_cast<std::size_t>(n));
        }
        return text;
    }

    pid_t pid = -1;
    termios before{};
    std::string output;

private:
    std::optional<Event> read_event(std::chrono::milliseconds bound, bool read_output) {
        const auto until = Clock::now() + bound;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            if (left < 0ms) return std::nullopt;
            pollfd p[2] = {{events_, POLLIN, 0}, {read_output ? master_ : -1, POLLIN, 0}};
            if (::poll(p, 2, static_cast<int>(std::min(left, 50ms).count())) < 0) return std::nullopt;
            if (p[1].revents & POLLIN) drain();
            if (p[0].revents & (POLLIN | POLLHUP)) {
                int word[2];
                if (::read(events_, word, sizeof word) != sizeof word) return std::nullopt;
                return Event{static_cast<Event::Kind>(word[0]), word[1]};
            }
        }
    }

    struct ChildEnds {
        int err, events, commands, thief_go, thief_said;
    };

    // In the child: a session of its own on the pseudo-terminal, then the program as the
    // setting asks. Never returns.
    [[noreturn]] void start_session(const std::string& name, ChildEnds ends, const char* alsa) {
        ::setsid();
        const int tty = ::open(name.c_str(), O_RDWR);
        if (tty < 0 || ::ioctl(tty, TIOCSCTTY, 0) != 0) ::_exit(120);
        if (options_.thief && ::fork() == 0) {
            // Says who it is, waits for the word, then takes the foreground.
            ::setpgid(0, 0);
            ::signal(SIGTTOU, SIG_IGN);
            const pid_t self = ::getpid();
            write_all(ends.thief_said, std::string_view(reinterpret_cast<const char*>(&self), sizeof self));
            char go = 0;
            if (::read(ends.thief_go, &go, 1) == 1 && ::tcsetpgrp(tty, ::getpgrp()) == 0)
                write_all(ends.thief_said, "k");
            for (;;) ::pause();
        }
        if (options_.setting == Setting::OwnSession) exec_program(tty, ends.err, alsa);

        const auto report = [&](Event::Kind kind, int value) {
            const int word[2] = {kind, value};
            write_all(ends.events, std::string_view(reinterpret_cast<const char*>(word), sizeof word));
        };
        int go[2];
        if (::pipe2(go, O_CLOEXEC) != 0) ::_exit(121);
        // The job: the program itself, or the script that runs it.
        const pid_t job = ::fork();
        if (job == 0) {
            ::setpgid(0, 0);
            char byte;
            // In the foreground before it starts, as a shell sees to.
            if (::read(go[0], &byte, 1) != 1) ::_exit(122);
            if (options_.setting == Setting::JobControl) exec_program(tty, ends.err, alsa);
            const pid_t program = ::fork();
            if (program == 0) exec_program(tty, ends.err, alsa);
            report(Event::Exited, program);  // the process id, as the first word
            int status = 0;
            while (::waitpid(program, &status, 0) < 0 && errno == EINTR) {
            }
            const Event e = event_of(status);
            report(e.kind, e.value);
            ::_exit(0);
        }
        // The shell: it takes the terminal whenever the job stops.
        ::signal(SIGTTOU, SIG_IGN);
        ::setpgid(job, job);
        ::tcsetpgrp(tty, job);
        write_all(go[1], "g");
        if (options_.setting == Setting::NoJobControl) {
            while (::waitpid(job, nullptr, 0) < 0 && errno == EINTR) {
            }
            ::_exit(0);
        }
        report(Event::Exited, job);  // the process id, as the first word
        for (;;) {
            int status = 0;
            if (::waitpid(job, &status, WUNTRACED | WCONTINUED) < 0) {
                if (errno == EINTR) continue;
                ::_exit(123);
            }
            const Event e = event_of(status);
            if (e.kind == Event::Stopped) ::tcsetpgrp(tty, ::getpgrp());
            report(e.kind, e.value);
            if (e.kind == Event::Exited || e.kind == Event::Killed) ::_exit(0);
            if (e.kind != Event::Stopped) continue;
            char c = 0;
            if (::read(ends.commands, &c, 1) != 1) ::_exit(124);
            if (c == 'f') ::tcsetpgrp(tty, job);
            ::kill(-job, SIGCONT);
        }
    }

    [[noreturn]] void exec_program(int tty, int err, const char* alsa) {
        rlimit no_core{0, 0};
        ::setrlimit(RLIMIT_CORE, &no_core);
        for (int sig = 1; sig < NSIG; ++sig) ::signal(sig, SIG_DFL);
        if (options_.nohup) ::signal(SIGHUP, SIG_IGN);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::dup2(tty, 0);
        ::dup2(tty, 1);
        ::dup2(err, 2);
        std::string alsa_env = std::string("ALSA_CONFIG_PATH=") + alsa;
        std::string library_env =
            std::string("LD_LIBRARY_PATH=") + (options_.library_path ? options_.library_path : "");
        char* const argv[] = {const_cast<char*>(VORANDEXIS_PROGRAM), nullptr};
        char* const envp[] = {const_cast<char*>("TERM=xterm-256color"), const_cast<char*>("LC_ALL=C.UTF-8"),
                              alsa_env.data(), options_.library_path ? library_env.data() : nullptr, nullptr};
        ::execve(VORANDEXIS_PROGRAM, argv, envp);
        ::_exit(127);
    }

    Options options_;
    // The program's terminal, of 80x25; the test reads the settings on its slave side.
    testing::PseudoTerminal pty_{25, 80};
    int master_ = -1;
    int err_ = -1;
    int events_ = -1;
    int commands_ = -1;
    int thief_go_ = -1;
    int thief_said_ = -1;
    pid_t controller_ = -1;
    pid_t thief_pid_ = -1;
    bool ended_ = false;
    std::size_t mark_ = 0;
};

// The program's first frame is on the screen: its terminal handling is in place.
constexpr std::string_view kFirstFrame = "╔";
constexpr std::string_view kTitle = "Press any key";
constexpr std::string_view kPrompt = "Type your choice here";

// Started, past the title screen, at the prompt.
void to_the_prompt(Launched& run) {
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.wait_for(kTitle)) << run.output;
    run.type(" ");
    ASSERT_TRUE(run.wait_for(kPrompt)) << run.output;
    // The rest of the frame shows the cursor at the reply.
    EXPECT_TRUE(run.wait_for_modes({true, true, false, true}, 5s))
        << "alternate screen, the cursor shown, no autowrap, bracketed paste: " << modes_after(run.output);
}

void expect_ends(Launched& run, Event want, std::chrono::milliseconds bound, bool read_output = true) {
    const auto start = Clock::now();
    const std::optional<Event> e = run.next_event(bound, read_output);
    ASSERT_TRUE(e) << "still running after " << bound.count() << " ms";
    EXPECT_EQ(e->kind, want.kind) << *e;
    EXPECT_EQ(e->value, want.value) << *e;
    EXPECT_LT(Clock::now() - start, bound);
}

void expect_terminal_as_found(Launched& run, bool screen = true) {
    EXPECT_TRUE(same_settings(run.settings(), run.before)) << "the terminal settings differ from stty -g before";
    if (screen) {
        EXPECT_TRUE(run.wait_for_modes(kShellModes, 2s)) << modes_after(run.output);
    }
}

// The program still answers a lookup; then SIGTERM ends it, the terminal as it was found.
void expect_answers_then_ends_by_sigterm(Launched& run, std::chrono::seconds answer_within) {
    run.mark();
    run.type("ca\r");
    EXPECT_TRUE(run.wait_for("California", answer_within)) << "the program no longer answers";
    ASSERT_EQ(::kill(run.pid, SIGTERM), 0);
    expect_ends(run, {Event::Killed, SIGTERM}, 5s);
    expect_terminal_as_found(run);
}

// In raw mode, with the reply typed before a stop kept: Enter looks it up (California,
// three pages, a key ending each of the first two) and 000 ends the program, the terminal
// as it was found.
void expect_the_reply_kept_then_000_ends(Launched& run) {
    EXPECT_EQ(run.settings().c_lflag & (ICANON | ECHO | ISIG), 0u) << "not in raw mode";
    run.type("\r");
    ASSERT_TRUE(run.wait_for("California", 10s)) << "the reply typed before the stop counts";
    run.type("xy000\r");
    expect_ends(run, {Event::Exited, 0}, 10s);
    expect_terminal_as_found(run);
}

// ---- stops under a shell with job control -------------------------------------------

struct StopCase {
    const char* name;
    int sig;  // 0: Ctrl+Z typed
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class JobControlStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(JobControlStop, HandsTheShellItsScreenAndSettingsAndRepaintsInTheForeground) {
    const int sig = GetParam().sig;
    Launched run;
    to_the_prompt(run);
    run.type("ca");
    run.mark();
    if (sig == 0) {
        run.type("\x1a");
    } else {
        ASSERT_EQ(::kill(run.pid, sig), 0);
    }
    const std::optional<Event> stopped = run.next_event(10s);
    ASSERT_TRUE(stopped);
    ASSERT_EQ(stopped->kind, Event::Stopped) << *stopped;
    EXPECT_EQ(stopped->value, sig == 0 ? SIGTSTP : sig);
    // What the shell finds: its own settings and screen, the modes left last of all.
    // After them at most the echo of keys typed just before the stop, which the shell's
    // settings give as they come in, unread.
    expect_terminal_as_found(run);
    const std::string since = run.since_mark();
    const std::size_t left = since.rfind(kRestoreModes);
    ASSERT_NE(left, std::string::npos) << since;
    EXPECT_TRUE(std::string_view("ca").ends_with(since.substr(left + kRestoreModes.size()))) << since;

    run.mark();
    run.command('f');
    // Back in the foreground: the program's modes, raw mode, and everything drawn again,
    // the reply typed so far included.
    ASSERT_TRUE(run.wait_for_in_order(kEnterModes, kClearBlack, 10s)) << run.since_mark();
    ASSERT_TRUE(run.wait_for(kPrompt, 10s));
    expect_the_reply_kept_then_000_ends(run);
}

INSTANTIATE_TEST_SUITE_P(Signals, JobControlStop,
                         ::testing::Values(StopCase{"CtrlZ", 0}, StopCase{"TSTP", SIGTSTP}, StopCase{"TTIN", SIGTTIN},
                                           StopCase{"TTOU", SIGTTOU}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JobControl, ContinuedInTheBackgroundLeavesTheTerminalToTheShellUntilBroughtToTheForeground) {
    Launched run;
    to_the_prompt(run);
    run.type("\x1a");
    std::optional<Event> e = run.next_event(10s);
    ASSERT_TRUE(e);
    ASSERT_EQ(e->kind, Event::Stopped) << *e;
    run.command('b');
    // Continued without the terminal, it asks for it and stops again.
    e = run.next_event(10s, true, true);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, Event::Continued) << *e;
    e = run.next_event(10s);
    ASSERT_TRUE(e);
    ASSERT_EQ(e->kind, Event::Stopped) << *e;
    EXPECT_EQ(e->value, SIGTTOU);
    expect_terminal_as_found(run);

    run.mark();
    run.command('f');
    ASSERT_TRUE(run.wait_for(kPrompt, 10s)) << run.since_mark();
    EXPECT_EQ(run.settings().c_lflag & (ICANON | ECHO | ISIG), 0u);
    run.type("000\r");
    expect_ends(run, {Event::Exited, 0}, 10s);
    expect_terminal_as_found(run);
}

// ---- Ctrl+Z where nothing can take the terminal --------------------------------------

struct NoShell {
    const char* name;
    Setting setting;
};
void PrintTo(const NoShell& c, std::ostream* os) { *os << c.name; }

class NothingTakesTheTerminal : public ::testing::TestWithParam<NoShell> {};

TEST_P(NothingTakesTheTerminal, PastedCtrlZCtrlSPairsStayKeysAndTheProgramAnswers) {
    Launched run({GetParam().setting});
    to_the_prompt(run);
    // Pasted in pieces, so that keys keep arriving while the program handles the
    // Ctrl+Z before them; the settings are looked at all along.
    int cooked = 0;
    for (int i = 0; i < 400; ++i) {
        run.type("\x1a\x13\x1a\x13");
        if (run.settings().c_lflag & (ICANON | ISIG)) ++cooked;
        run.drain(i % 8 == 0 ? 1ms : 0ms);
    }
    EXPECT_EQ(cooked, 0) << "keys were taken in the shell's mode while the program ran";
    // Esc erases the reply; a pause so that it is no Alt+c.
    run.type("\x1b");
    std::this_thread::sleep_for(300ms);
    run.mark();
    run.type("ca\r");
    EXPECT_TRUE(run.wait_for("California", 10s)) << "the program no longer answers";
    EXPECT_FALSE(run.next_event(0ms)) << "the program stopped or ended";

    ASSERT_EQ(::kill(run.pid, SIGTERM), 0);
    expect_ends(run, {Event::Killed, SIGTERM}, 5s);
    expect_terminal_as_found(run);
}

TEST_P(NothingTakesTheTerminal, CtrlCAndCtrlBackslashBehindARunOfCtrlZAreKeys) {
    Launched run({GetParam().setting});
    to_the_prompt(run);
    // Each Ctrl+\ arrives while the program handles the Ctrl+Z before it.
    for (int i = 0; i < 200; ++i) {
        run.type("\x1a");
        run.type("\x1c");
        run.drain(i % 8 == 0 ? 1ms : 0ms);
    }
    run.type("\x1a\x1a\x1a\x03");
    // Ctrl+C at the prompt is the program's own break, not SIGINT.
    ASSERT_TRUE(run.wait_for("Hit any key to return to system", 10s));
    run.type("x");
    expect_ends(run, {Event::Exited, 0}, 10s);
    expect_terminal_as_found(run);
}

TEST_P(NothingTakesTheTerminal, AStopFromOutsideOnlyRedrawsInRawMode) {
    Launched run({GetParam().setting});
    to_the_prompt(run);
    run.type("ca");
    run.mark();
    ASSERT_EQ(::kill(run.pid, SIGTSTP), 0);
    // Drawn again, the reply typed so far included, the terminal never handed back.
    ASSERT_TRUE(run.wait_for_in_order(kClearBlack, kPrompt, 10s)) << run.since_mark();
    EXPECT_FALSE(run.next_event(300ms)) << "the program stopped or ended";
    EXPECT_EQ(run.since_mark().find(kRestoreModes), std::string::npos) << "the terminal was handed back";
    expect_the_reply_kept_then_000_ends(run);
}

INSTANTIATE_TEST_SUITE_P(Settings, NothingTakesTheTerminal,
                         ::testing::Values(NoShell{"OwnSession", Setting::OwnSession},
                                           NoShell{"ParentDoesNoJobControl", Setting::NoJobControl}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- ending signals while the terminal takes no output ------------------------------

struct Stall {
    const char* name;
    std::vector<int> signals;
    // The output stopped as by Ctrl+S, or only never read.
    bool xoff;
};
void PrintTo(const Stall& c, std::ostream* os) { *os << c.name; }

class StalledOutput : public ::testing::TestWithParam<Stall> {};

TEST_P(StalledOutput, AnEndingSignalEndsTheProgramPromptlyWithTheSettingsRestored) {
    const Stall& stall = GetParam();
    Launched run({Setting::OwnSession});
    to_the_prompt(run);
    run.drain(200ms);
    if (stall.xoff) run.stop_output(true);
    // Full repaints, far more than the pseudo-terminal holds, none of them read.
    for (int i = 0; i < 60; ++i) {
        run.resize(i % 2 ? 30 : 25, i % 2 ? 100 : 80);
        std::this_thread::sleep_for(15ms);
    }
    const auto start = Clock::now();
    for (int sig : stall.signals) {
        ASSERT_EQ(::kill(run.pid, sig), 0);
        std::this_thread::sleep_for(10ms);
    }
    const std::optional<Event> e = run.next_event(10s, false);
    const auto took = Clock::now() - start;
    if (stall.xoff) run.stop_output(false);
    ASSERT_TRUE(e) << "did not end";
    EXPECT_EQ(e->kind, Event::Killed) << *e;
    EXPECT_EQ(e->value, stall.signals.front()) << *e;
    EXPECT_LT(took, 2s);
    // Read again, the terminal gets the restore string after what was queued, unless its
    // output was stopped: then nothing could be queued at all.
    expect_terminal_as_found(run, !stall.xoff);
}

INSTANTIATE_TEST_SUITE_P(Signals, StalledOutput,
                         ::testing::Values(Stall{"TermUnread", {SIGTERM}, false}, Stall{"HupUnread", {SIGHUP}, false},
                                           Stall{"TermThenIntUnread", {SIGTERM, SIGINT}, false},
                                           Stall{"TermStoppedOutput", {SIGTERM}, true},
                                           Stall{"TermThenIntStoppedOutput", {SIGTERM, SIGINT}, true},
                                           Stall{"IntThenTermStoppedOutput", {SIGINT, SIGTERM}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a storm of stops -----------------------------------------------------------------

TEST(Signals, AStormOfStopsNeitherNestsNorEndsTheProgram) {
    // Leading its own session, nothing can stop it: each SIGTSTP only asks for a redraw.
    Launched run({Setting::OwnSession});
    to_the_prompt(run);
    // Sent by a process of its own while this one reads what the program draws.
    const pid_t sender = ::fork();
    ASSERT_GE(sender, 0);
    if (sender == 0) {
        for (int i = 0; i < 100'000; ++i)
            if (::kill(run.pid, SIGTSTP) != 0) ::_exit(1);
        ::_exit(0);
    }
    int status = -1;
    for (const auto until = Clock::now() + 60s; Clock::now() < until;) {
        if (::waitpid(sender, &status, WNOHANG) == sender) break;
        run.drain(5ms);
    }
    if (status == -1) {
        ::kill(sender, SIGKILL);
        ::waitpid(sender, &status, 0);
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the program was gone before the last stop";
    const std::optional<Event> e = run.next_event(300ms);
    ASSERT_FALSE(e) << "the storm ended the program: " << *e;
    expect_answers_then_ends_by_sigterm(run, 15s);
}

// ---- every signal whose default action ends the program ----------------------------

class EndingSignal : public ::testing::TestWithParam<int> {};

TEST_P(EndingSignal, GivesTheTerminalBackAndEndsByIt) {
    const int sig = GetParam();
    Launched run({Setting::OwnSession});
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.wait_for(kFirstFrame));
    ASSERT_EQ(::kill(run.pid, sig), 0);
    expect_ends(run, {Event::Killed, sig}, 5s);
    expect_terminal_as_found(run);
    // The modes are left once, and last.
    EXPECT_TRUE(run.output.ends_with(kRestoreModes));
    EXPECT_EQ(run.output.find(kRestoreModes), run.output.rfind(kRestoreModes));
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal,
                         ::testing::Values(SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU,
                                           SIGXFSZ, SIGVTALRM, SIGPROF, SIGTRAP, SIGSYS, SIGIO, SIGPWR, SIGSTKFLT,
                                           SIGRTMIN, SIGRTMAX, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL),
                         [](const auto& info) { return signal_name(info.param); });

TEST(Signals, BrokenPipeIsIgnored) {
    Launched run({Setting::OwnSession});
    to_the_prompt(run);
    ASSERT_EQ(::kill(run.pid, SIGPIPE), 0);
    EXPECT_FALSE(run.next_event(300ms)) << "SIGPIPE ended or stopped the program";
    expect_answers_then_ends_by_sigterm(run, 10s);
}

// ---- errors after start-up -----------------------------------------------------------

// The terminal goes away at the prompt (its master closed, as when a terminal window is
// closed, and the kernel hangs up the session the program leads): the hang-up ends the
// program by SIGHUP, the shell's status 129; with SIGHUP ignored, as nohup starts it, the
// terminal's end of file ends it with status 1. Either way promptly and with nothing on
// standard error.
struct HangUp {
    const char* name;
    bool nohup;
    Event end;
};

void PrintTo(const HangUp& c, std::ostream* os) { *os << c.name; }

class TerminalHangsUp : public ::testing::TestWithParam<HangUp> {};

TEST_P(TerminalHangsUp, EndsPromptlyByTheHangUpOrTheTerminalsEnd) {
    const HangUp& c = GetParam();
    Launched run({Setting::OwnSession, c.nohup});
    to_the_prompt(run);
    run.close_master();
    expect_ends(run, c.end, 5s, false);
    EXPECT_EQ(run.errors(), "") << "a terminal that is gone is no error to report";
}

INSTANTIATE_TEST_SUITE_P(Errors, TerminalHangsUp,
                         ::testing::Values(HangUp{"EndsByTheHangUp", false, {Event::Killed, SIGHUP}},
                                           HangUp{"NohupEndsAtTheTerminalsEnd", true, {Event::Exited, 1}}),
                         [](const ::testing::TestParamInfo<HangUp>& info) { return std::string(info.param.name); });

TEST(Errors, ContinuedAfterTheTerminalHungUpIsAHangUp) {
    // nohup: the hang-up itself does not end it.
    Launched run({Setting::OwnSession, true});
    to_the_prompt(run);
    // Stopped while the terminal goes away, then continued: waiting for a key, it
    // learns of the continue and of the hang-up at once.
    ASSERT_EQ(::kill(run.pid, SIGSTOP), 0);
    const std::optional<Event> stopped = run.next_event(5s);
    ASSERT_TRUE(stopped && stopped->kind == Event::Stopped);
    run.close_master();
    ASSERT_EQ(::kill(run.pid, SIGCONT), 0);
    expect_ends(run, {Event::Exited, 1}, 5s);
    EXPECT_EQ(run.errors(), "") << "a terminal that is gone is no error to report";
}

TEST(Errors, RawModeThatCannotBeSetAgainEndsWithTheErrorOnStandardError) {
    // The program leads its session; another process group takes the foreground, and
    // its settings are the shell's again. Continued, the program cannot set raw mode
    // from the background of an orphaned process group: EIO, with the terminal still
    // there.
    Launched run({Setting::OwnSession, false, true});
    to_the_prompt(run);
    ASSERT_TRUE(run.steal_foreground());
    run.set_settings(run.before);
    run.mark();
    ASSERT_EQ(::kill(run.pid, SIGCONT), 0);
    expect_ends(run, {Event::Exited, 1}, 5s);
    EXPECT_EQ(run.errors(), "vorandexis: cannot set raw mode: Input/output error\n");
    expect_terminal_as_found(run);
}

// ---- a sound device that stalls --------------------------------------------------------

// The sound device a file device on a FIFO: held open and never read, its writes block
// once the pipe is full; not held open, its open never returns.
class StalledSoundDevice : public ::testing::TestWithParam<bool> {};

TEST_P(StalledSoundDevice, NeitherTheKeysNorTheEndWaitForIt) {
#if !defined(VORANDEXIS_HAVE_ALSA)
    GTEST_SKIP() << "a build without ALSA opens no sound device";
#endif
    const bool held_open = GetParam();
    char dir[] = "/tmp/vorandexis-stalled-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    const std::string fifo = std::string(dir) + "/sound";
    const std::string config = std::string(dir) + "/asound.conf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(config) << "pcm.!default {\n    type file\n    slave.pcm { type null }\n    file \"" << fifo
                          << "\"\n    format \"raw\"\n}\n";
    const int reader = held_open ? ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    if (held_open) {
        ASSERT_GE(reader, 0);
    }
    {
        Launched run({Setting::OwnSession, false, false, config.c_str()});
        ASSERT_TRUE(run.started());
        ASSERT_TRUE(run.wait_for(kTitle)) << run.output;
        if (held_open) {
            // The title's tunes fill the pipe; then the sound thread waits in a write that
            // nothing lets through, and the pipe holds the same for good.
            int queued = 0;
            int unchanged_for = 0;
            const int half_full = ::fcntl(reader, F_GETPIPE_SZ) / 2;
            for (const auto until = Clock::now() + 20s; unchanged_for < 25 && Clock::now() < until;) {
                run.drain(20ms);
                const int was = queued;
                ::ioctl(reader, FIONREAD, &queued);
                unchanged_for = queued >= half_full && queued == was ? unchanged_for + 1 : 0;
            }
            ASSERT_EQ(unchanged_for, 25) << "the device still takes the sound: " << queued << " bytes";
        } else {
            run.drain(500ms);
        }
        // The keys are answered while the device stalls.
        run.type(" ");
        ASSERT_TRUE(run.wait_for(kPrompt)) << "no answer to a key while the sound device stalls";
        run.mark();
        run.type("ca\r");
        ASSERT_TRUE(run.wait_for("California", 10s));
        run.type("xy000\r");
        expect_ends(run, {Event::Exited, 0}, 5s);
        expect_terminal_as_found(run);
        EXPECT_EQ(run.errors(), "") << "the stalled device is no error to report";
    }
    if (reader >= 0) ::close(reader);
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Fifo, StalledSoundDevice, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "WritesBlock" : "OpenBlocks"); });

// The sound library cut short: its segments reach past the end of its file, and loading
// it faults with SIGBUS. The program still ends by the fault, with the terminal as it was
// found and one line that says which library it was.
TEST(Errors, ADamagedSoundLibraryEndsTheProgramWithTheTerminalRestoredAndALine) {
#if !defined(VORANDEXIS_HAVE_ALSA)
    GTEST_SKIP() << "a build without ALSA loads no sound library";
#endif
    std::string library;
    for (const char* path : {"/usr/lib/x86_64-linux-gnu/libasound.so.2", "/usr/lib/aarch64-linux-gnu/libasound.so.2",
                             "/usr/lib/libasound.so.2", "/usr/lib64/libasound.so.2"}) {
        if (std::filesystem::exists(path)) library = path;
    }
    if (library.empty()) GTEST_SKIP() << "no libasound.so.2 to cut short";
    char dir[] = "/tmp/vorandexis-library-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    {
        std::ifstream in(library, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(std::string(dir) + "/libasound.so.2", std::ios::binary) << bytes.substr(0, bytes.size() / 3);
    }
    {
        Launched run({.setting = Setting::OwnSession, .library_path = dir});
        ASSERT_TRUE(run.started());
        expect_ends(run, {Event::Killed, SIGBUS}, 10s);
        expect_terminal_as_found(run);
        EXPECT_EQ(run.errors(),
                  "vorandexis: the sound library libasound.so.2 is damaged: loading it ended the program\n");
    }
    std::filesystem::remove_all(dir);
}

// ---- the sound thread -----------------------------------------------------------------

TEST(Threads, OnlyTheMainThreadTakesSignals) {
    Launched run({Setting::OwnSession});
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.wait_for(kFirstFrame));
    const std::string tasks = "/proc/" + std::to_string(run.pid) + "/task";
    // The sound device opens with the first tone, just after the first frame: give its
    // thread a moment to start.
    const auto threads = [&] {
        int n = 0;
        if (DIR* d = ::opendir(tasks.c_str())) {
            while (const dirent* e = ::readdir(d)) n += e->d_name[0] != '.';
            ::closedir(d);
        }
        return n;
    };
    for (int i = 0; i < 100 && threads() < 2; ++i) ::usleep(20'000);
    DIR* dir = ::opendir(tasks.c_str());
    if (!dir) GTEST_SKIP() << "no " << tasks;
    int others = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.' || std::to_string(run.pid) == entry->d_name) continue;
        std::ifstream status(tasks + "/" + entry->d_name + "/status");
        std::string line;
        unsigned long long blocked = 0;
        while (std::getline(status, line))
            if (line.rfind("SigBlk:", 0) == 0) blocked = std::stoull(line.substr(7), nullptr, 16);
        ++others;
        for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH, SIGUSR1, SIGALRM})
            EXPECT_TRUE(blocked & (1ull << (sig - 1))) << "thread " << entry->d_name << " takes " << signal_name(sig);
    }
    ::closedir(dir);
    if (others == 0) GTEST_SKIP() << "the program runs no other thread (a build without sound)";
}

}  // namespace
}  // namespace vorandexis
