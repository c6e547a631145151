// The lines of standard input as the filter takes them, one at a time and none longer
// than it holds: CR LF endings and a leading UTF-8 byte-order mark taken off, and for
// each line what makes it no query (too long, a NUL byte, invalid UTF-8).
// Pure: the bytes come from a source the platform gives.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace vorandexis {

// Where the lines' bytes come from.
class LineSource {
public:
    virtual ~LineSource() = default;
    // Reads up to into.size() bytes: how many, 0 at the end, -1 on an error.
    virtual std::ptrdiff_t read(std::span<char> into) = 0;
    // Whether a read now would wait for more input (a pipe or a terminal with nothing
    // in it yet).
    virtual bool would_wait() = 0;
    // Why the last read failed: "Is a directory".
    virtual std::string error() const = 0;
    // Whether the run was told to stop (a signal): the lines then end where they are,
    // the one being read with them.
    virtual bool stopped() const { return false; }
};

enum class LineFault {
    None,
    TooLong,      // longer than kLongestLine bytes: only the start is kept
    NulByte,      // holds a NUL byte
    InvalidUtf8,  // a byte that starts no valid UTF-8 sequence
};

// "is longer than 255 bytes", "holds a NUL byte", "is not valid UTF-8".
std::string_view line_fault_text(LineFault fault);

class LineReader {
public:
    // A query is at most as long as the prompt's reply; a line longer is none.
    static constexpr std::size_t kLongestLine = 255;

    // The input's buffer is the heap's, as the output's is.
    explicit LineReader(LineSource& source) : source_(source), buffer_(std::make_unique<char[]>(kBufferSize)) {}

    enum class Next { Line, End, Error };
    // The next line that is not empty, in line(); `before_wait` runs before any read
    // that would wait.
    template <typename BeforeWait>
    Next next(BeforeWait&& before_wait) {
        for (;;) {
            if (source_.stopped()) {
                pending_ = false;
                return Next::End;
            }
            if (at_ == filled_) {
                if (ended_) return finish_last();
                if (source_.would_wait()) before_wait();
                const std::ptrdiff_t got = source_.read(std::span(buffer_.get(), kBufferSize));
                if (got < 0) return Next::Error;
                if (got == 0) {
                    ended_ = true;
                    continue;
                }
                bytes_read_ += static_cast<std::uint64_t>(got);
                at_ = 0;
                filled_ = static_cast<std::size_t>(got);
            }
            if (take_bytes()) return Next::Line;
        }
    }

    // Until the next call of next().
    std::string_view line() const { return {text_, size_}; }
    // The line's number in the input, counting from 1, empty lines too.
    std::uint64_t number() const { return number_; }
    LineFault fault() const;
    std::uint64_t bytes_read() const { return bytes_read_; }

private:
    // Takes bytes from the buffer up to a line's end; true when a line that is not
    // empty is complete.
    bool take_bytes();
    bool complete_line();
    Next finish_last();

    static constexpr std::size_t kBufferSize = 64 * 1024;
    LineSource& source_;
    std::unique_ptr<char[]> buffer_;
    std::size_t at_ = 0, filled_ = 0;
    bool ended_ = false;
    // Room for a CR that may end it, and in the first line for a byte-order mark before
    // it, which counts for nothing.
    static constexpr std::size_t kByteOrderMark = 3;
    std::array<char, kLongestLine + 1 + kByteOrderMark> line_;
    // Where the line's bytes are: in the buffer, where the line stands whole in one
    // read (most do, and are then not copied); otherwise in line_.
    const char* text_ = line_.data();
    std::size_t size_ = 0;
    bool too_long_ = false;
    bool pending_ = false;  // bytes of a line not yet ended
    std::uint64_t number_ = 0;
    std::uint64_t bytes_read_ = 0;
};

}  // namespace vorandexis
