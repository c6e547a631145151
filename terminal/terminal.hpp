// The seam to the user's terminal: bytes out, bytes in, its size, and handing it back.
// The POSIX terminal is the only code that knows file descriptors; tests use an
// in-memory one.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "clock/clock.hpp"

namespace vorandexis {

struct TerminalSize {
    int rows = 25;
    int cols = 80;
    friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

struct TerminalInput {
    std::string bytes;
    // When the bytes came in; none where the terminal leaves it to the reader, who reads
    // the clock as it takes them in, and only when their keys depend on it.
    std::optional<Moment> arrived;
    // The terminal lost what it showed (resized, or back from a job-control stop):
    // everything must be drawn again.
    bool repaint = false;
};

// The input side is gone (hang-up, or the end of the input): nothing more will come.
struct TerminalClosed : std::runtime_error {
    TerminalClosed() : std::runtime_error("the terminal was closed") {}
};

class Terminal {
public:
    virtual ~Terminal() = default;
    virtual void write(std::string_view bytes) = 0;
    // Waits for input until `deadline` (no value: as long as it takes) and returns what
    // arrived; nothing once the deadline has passed. A deadline already past still
    // looks once. Throws TerminalClosed when the terminal is gone.
    virtual TerminalInput read(std::optional<Moment> deadline) = 0;
    // Rows and columns as the terminal has them now.
    virtual TerminalSize size() const = 0;
    // Ctrl+Z: hand the terminal back to the shell and stop; on return the program's
    // modes are set again and the next read() asks for a repaint.
    virtual void suspend() {}
    // The program ends: its modes are left, and `epilogue` (the last screen, printed
    // back) is written on the shell's screen.
    virtual void finish(std::string_view epilogue) = 0;
};

}  // namespace vorandexis
