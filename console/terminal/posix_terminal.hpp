// The user's terminal, through a POSIX tty: raw mode, the program's signals, waiting
// for input with poll(2), and writing frames. The only code that knows file
// descriptors.
//
// The tty settings found at open() come back on every way out: the destructor, a
// job-control stop (and raw mode again after it), and the signals that end the
// program. SIGTERM, SIGHUP, SIGINT and SIGQUIT, and the fatal SIGSEGV, SIGABRT,
// SIGBUS, SIGFPE and SIGILL, run a handler that only writes a constant restore string
// and calls tcsetattr (both async-signal-safe), then ends the process by the signal's
// default action, so its status says which signal it was. SIGWINCH and SIGCONT only
// write a byte to a pipe that read() watches, and read() reports them as a repaint.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "console/terminal/terminal.hpp"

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

    // Writes all of `bytes`, over partial writes and interruptions. A terminal that is
    // gone takes nothing; the next read() reports it.
    void write(std::string_view bytes) override;
    // Waits in poll(2) for input or a signal; the bytes that arrived (up to a few KB),
    // a repaint request after a resize or a stop, or nothing at `deadline`. Throws
    // TerminalClosed on hang-up or end of input.
    TerminalInput read(std::optional<Moment> deadline) override;
    // TIOCGWINSZ; 25 by 80 when the terminal does not say.
    TerminalSize size() const override;
    // Restores the terminal, stops the process (SIGTSTP, default action) and, once
    // continued, sets raw mode and the program's modes again; the next read() asks for
    // a repaint.
    void suspend() override;
    // Leaves the program's modes, then writes `epilogue` on the shell's screen.
    void finish(std::string_view epilogue) override;

private:
    struct Handlers;
    PosixTerminal(int in_fd, int out_fd, int wake_read, std::unique_ptr<Handlers> handlers);
    // `when` is the tcsetattr action: TCSAFLUSH or TCSANOW.
    void enter_raw_mode(int when);

    int in_fd_;
    int out_fd_;
    int wake_read_;
    std::unique_ptr<Handlers> handlers_;
    bool closed_ = false;
    bool repaint_pending_ = false;
    bool finished_ = false;
};

}  // namespace vorandexis
