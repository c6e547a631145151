// The lookups from the shell on POSIX: standard output as a sink of the answers,
// standard input as the source of the filter's lines and its progress on the terminal,
// the width of the terminal the answers go to, and the user's own clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cli/line_reader.hpp"
#include "cli/output_buffer.hpp"
#include "cli/shell_lookup.hpp"
#include "clock/clock.hpp"

namespace vorandexis {

// Writes to a file descriptor, all of each piece, through interrupted and partial writes.
class FileDescriptorSink final : public OutputSink {
public:
    explicit FileDescriptorSink(int fd) : fd_(fd) {}
    bool write(std::string_view bytes) override;
    // The errno of the write that failed; 0 while none has.
    int error() const { return error_; }

private:
    int fd_;
    int error_ = 0;
};

// Reads a file descriptor; a read would wait when poll(2) finds nothing to read.
class FileDescriptorSource final : public LineSource {
public:
    explicit FileDescriptorSource(int fd) : fd_(fd) {}
    std::ptrdiff_t read(std::span<char> into) override;
    bool would_wait() override;
    std::string error() const override;

private:
    int fd_;
    int error_ = 0;
};

// "vorandexis: 1200000 lines, 40 % done, 2900000 lines/s, 1 s left" on standard error,
// redrawn a few times a second once the run is longer than a second, and cleared at the
// end.
class TerminalProgress final : public FilterProgress {
public:
    // Where the input has `input_size` bytes; `clock` tells the time since the start.
    TerminalProgress(int fd, std::uint64_t input_size, Clock& clock);
    void read_so_far(std::uint64_t bytes, std::uint64_t lines) override;
    void done() override;

private:
    int fd_;
    std::uint64_t input_size_;
    Clock& clock_;
    Moment start_, last_drawn_;
    bool drawn_ = false;
};

// The size of the input to show progress for: standard input a regular file, standard
// error a terminal, and standard output not that same terminal; 0 otherwise.
std::uint64_t progress_input_size(int input, int output, int error);

// The columns of the terminal on `fd`, for answers that fit them; 0 when `fd` is no
// terminal. The terminal's own size first, COLUMNS when it gives none.
std::size_t terminal_width(int fd, const char* columns);

// The offset from UTC of the user's own clock (TZ, or the system's zone) at an instant.
int user_utc_offset(std::int64_t utc_seconds);

// The system clock, in seconds since 1970.
std::int64_t utc_now();

}  // namespace vorandexis
