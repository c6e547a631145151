// The POSIX terminal's signal handling: the state the handlers share with the terminal,
// the async-signal-safe ways they give the terminal back and take it again, and the
// handlers themselves. Only posix_terminal.cpp uses it.
//
// Handlers cannot reach an object safely, so what they need lives here, written before
// they are installed (or with them blocked) and read by them and by the terminal.
#pragma once

#include <signal.h>
#include <termios.h>

#include <array>
#include <atomic>
#include <string_view>

#include "platform/posix/posix_terminal.hpp"

namespace vorandexis {
namespace terminal_signals {

extern termios g_original;  // the settings found at open()
extern termios g_raw;       // raw mode, as set
extern termios g_raw_seen;  // raw mode, as the terminal reports it back
extern int g_tty_fd;        // whose settings are switched
extern int g_out_fd;        // the output, blocking, its open file shared with the shell
// The same terminal opened again, non-blocking, an open file of the program's own: a
// handler's write can never hang on it, and the shell's file keeps its mode. -1 when
// the terminal has no name to open it by.
extern int g_quick_fd;
extern int g_wake_fd;

// A terminal is open: its settings must come back on every way out.
extern std::atomic<int> g_owned;
// The program's modes are on the screen: the restore string must be written.
extern std::atomic<int> g_screen_on;
// On the way out: a stop gives the terminal back but never takes it again.
extern std::atomic<int> g_closing;
// Given back for a stop of the program's own, to be taken again when continued.
extern std::atomic<int> g_handed_back;
// A handler could not write kEnterModes whole: the program writes it.
extern std::atomic<int> g_enter_owed;
// Why raw mode could not be set again after a stop (an errno), for the program to
// report.
extern std::atomic<int> g_raw_errno;
static_assert(std::atomic<int>::is_always_lock_free, "the signal handlers need lock-free flags");

// How long a handler waits for a stalled terminal to take the restore string before it
// gives up on it: long enough for a slow link, short enough to end promptly.
constexpr int kSignalWriteBudgetMs = 100;
// The same for the restore string on the way out after an error.
constexpr int kCloseWriteBudgetMs = 500;

// While it lives, no handler of the program interrupts this thread.
class BlockedSignals {
public:
    BlockedSignals();
    ~BlockedSignals();
    BlockedSignals(const BlockedSignals&) = delete;
    BlockedSignals& operator=(const BlockedSignals&) = delete;

private:
    sigset_t previous_;
};

// The shell's settings first (they matter most, and setting them never blocks), then
// the shell's screen, given up after `budget_ms` on a terminal that takes nothing. When
// `leaving` and the terminal takes nothing, the output it still has queued for the
// program's screen is dropped to make room.
void give_back(int budget_ms, bool leaving);
// The program's process group is the terminal's foreground: the terminal is its to give
// back. A terminal that is not the controlling one has no foreground to lose.
bool in_foreground();
// Whether anything would continue the program after a stop: its parent, in the same
// session, put it in a process group of its own, as a shell with job control does.
bool stop_can_be_taken_back();
// The terminal opened again by its name, non-blocking, for the handlers' writes; -1
// when that cannot be done.
int open_quick_descriptor(int out_fd);

}  // namespace terminal_signals

// The handlers the program installs, and the actions they replaced.
struct PosixTerminal::Handlers {
    std::array<struct sigaction, NSIG> previous{};
    std::array<bool, NSIG> installed{};
    stack_t previous_stack{};
    bool has_previous_stack = false;

    void install();
    void uninstall();
    bool handles(int sig) const { return installed[static_cast<std::size_t>(sig)]; }
};

}  // namespace vorandexis
