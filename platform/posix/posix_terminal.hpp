// The user's terminal, through a POSIX tty: raw mode, the program's signals, waiting
// for input, and writing frames. The only code that knows file descriptors.
//
// The terminal is entered once, by open(), and given back on every way out: finish()
// and the destructor, a job-control stop (and taken again after it), and every signal
// whose default action ends or stops the process. The handlers do only
// async-signal-safe work: tcsetattr first, then the constant restore string through a
// descriptor of their own that never blocks (on the way out, output the terminal has
// left unread is dropped to make room for it; it is given up when the terminal takes
// nothing), then the signal's default action, so the exit status says which signal it
// was. No handler nests in itself, and the faults' handler has a stack of its own.
// SIGWINCH and SIGCONT write a byte to a pipe that read() watches, and read() reports
// them as a repaint. Signals ignored when the program started stay ignored; SIGPIPE is
// ignored while the terminal is open (a failed write is a hang-up).
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "terminal/terminal.hpp"

namespace vorandexis {

class PosixTerminal final : public Terminal {
public:
    // Raw mode on `in_fd`, the program's modes and the signal handlers; nullptr when
    // either descriptor is no terminal. One at a time: the signal handlers serve a
    // single terminal.
    static std::unique_ptr<PosixTerminal> open(int in_fd = 0, int out_fd = 1);
    // Restores the tty settings and the signal handlers found at open(), and the
    // terminal modes unless finish() already left them.
    ~PosixTerminal() override;
    PosixTerminal(const PosixTerminal&) = delete;
    PosixTerminal& operator=(const PosixTerminal&) = delete;

    // Writes all of `bytes`, over partial writes, interruptions and passing errors. A
    // terminal that is gone takes nothing; the next read() reports it.
    void write(std::string_view bytes) override;
    // Waits for input or a signal; the bytes that arrived (up to a few KB),
    // a repaint request after a resize or a stop, or nothing at `deadline`. Throws
    // TerminalClosed on hang-up or end of input, std::system_error when a system call
    // fails on a terminal that is still there.
    TerminalInput read(std::optional<Moment> deadline) override;
    // TIOCGWINSZ; 25 by 80 when the terminal does not say.
    TerminalSize size() const override;
    // Ctrl+Z: where a shell can take the terminal, gives it back, stops the process
    // (SIGTSTP, as a stop from outside) and, once continued, sets raw mode and the
    // program's modes again. Where nothing would continue the process (it leads its own
    // session, or its parent does no job control) nothing stops and raw mode stays on.
    // Either way the next read() asks for a repaint.
    void suspend() override;
    // Leaves the program's modes, then writes `epilogue` on the shell's screen.
    void finish(std::string_view epilogue) override;

private:
    struct Handlers;
    PosixTerminal(int in_fd, int out_fd, int wake_read, int waiter, std::unique_ptr<Handlers> handlers);
    // What a wait for input saw; failed with errno set.
    struct Readiness {
        bool input = false;
        bool hangup = false;
        bool wake = false;
        bool failed = false;
    };
    // The descriptor the waits use, -1 where waits poll, -2 (errno set) on failure.
    static int open_input_waiter(int in_fd, int wake_read);
    Readiness wait_for_input(int wait_ms) const;
    void enter_raw_mode();
    // What the signal handlers left for the program: raw mode that could not be set
    // again, or the enter string they could not write whole.
    void take_over_from_handlers();
    // A system call failed: TerminalClosed when the terminal is gone, else the error.
    [[noreturn]] void fail(int error, const char* what);
    bool gone() const;

    int in_fd_;
    int out_fd_;
    int wake_read_;
    int waiter_;
    std::unique_ptr<Handlers> handlers_;
    bool closed_ = false;
    bool repaint_pending_ = false;
};

}  // namespace vorandexis
