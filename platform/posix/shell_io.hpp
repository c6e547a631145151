// The lookups from the shell on POSIX: standard output as a sink of the answers,
// standard input as the source of the filter's lines and its progress on the terminal,
// the signals that end them at a line's end, and the width of the terminal the answers
// go to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cli/line_reader.hpp"
#include "cli/output_buffer.hpp"
#include "cli/shell_lookup.hpp"
#include "clock/clock.hpp"

namespace vorandexis {

// SIGTERM, SIGINT and SIGHUP (those not ignored from the start) stop the lookups in
// place of ending them: the sinks and sources below then write the lines already made
// up to the last one's end, and take the input as ended. The program then ends by the
// signal (end_by_stop_signal). A second signal ends it at once.
void catch_stop_signals();
// The signal that stopped the lookups; 0 while none has.
int stop_signal();
// Ends the program by `signal`, as its default action does: the status a shell reads as
// killed by it.
[[noreturn]] void end_by_stop_signal(int signal);

// Writes to a file descriptor, all of each piece, through interrupted and partial writes,
// waiting on a non-blocking one; once a stop signal came, only to the end of a line.
class FileDescriptorSink final : public OutputSink {
public:
    explicit FileDescriptorSink(int fd) : fd_(fd) {}
    bool write(std::string_view bytes) override;
    // The errno of the write that failed; 0 while none has (a stop is no error).
    int error() const { return error_; }

private:
    int fd_;
    int error_ = 0;
    bool stopped_ = false;  // a stop signal came, and its last line's end is written
};

// Reads a file descriptor, waiting on a non-blocking one; a read would wait when poll(2)
// finds nothing to read. Once a stop signal came, the input has ended.
class FileDescriptorSource final : public LineSource {
public:
    explicit FileDescriptorSource(int fd) : fd_(fd) {}
    std::ptrdiff_t read(std::span<char> into) override;
    bool would_wait() override;
    bool stopped() const override;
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

// The system clock, in seconds since 1970.
std::int64_t utc_now();

}  // namespace vorandexis
