// The lookups from the shell on POSIX: standard output as a sink of the answers, the
// width of the terminal they go to, and the user's own clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cli/output_buffer.hpp"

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

// The columns of the terminal on `fd`, for answers that fit them; 0 when `fd` is no
// terminal. The terminal's own size first, COLUMNS when it gives none.
std::size_t terminal_width(int fd, const char* columns);

// The offset from UTC of the user's own clock (TZ, or the system's zone) at an instant.
int user_utc_offset(std::int64_t utc_seconds);

// The system clock, in seconds since 1970.
std::int64_t utc_now();

}  // namespace vorandexis
