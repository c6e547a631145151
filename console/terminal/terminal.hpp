// The seam to the user's terminal: bytes out, bytes in. The POSIX terminal is the only
// code that knows file descriptors; tests use an in-memory one.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace vorandexis {

struct TerminalInput {
    std::string bytes;
    // The terminal lost what it showed (resized, or back from a job-control stop):
    // everything must be drawn again.
    bool repaint = false;
};

class Terminal {
public:
    virtual ~Terminal() = default;
    virtual void write(std::string_view bytes) = 0;
    // Waits for input for at most `timeout` (no value: as long as it takes) and returns
    // what arrived; nothing on a time-out.
    virtual TerminalInput read(std::optional<std::chrono::milliseconds> timeout) = 0;
    // Ctrl+Z: hand the terminal back to the shell and stop; on return the program's
    // modes are set again and the caller repaints.
    virtual void suspend() {}
};

}  // namespace vorandexis
