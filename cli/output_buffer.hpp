// The answers' own output path: bytes gathered in one fixed buffer and handed to a sink
// when it fills or when flushed, with no stream formatting and no allocation per answer.
// Pure: the sink is the platform's (a file descriptor) or a string (the tests, the web page).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vorandexis {

// Where the bytes end up. write takes them all or reports that it could not.
class OutputSink {
public:
    virtual ~OutputSink() = default;
    virtual bool write(std::string_view bytes) = 0;
};

// Every byte appended to a string.
class StringSink final : public OutputSink {
public:
    bool write(std::string_view bytes) override {
        text.append(bytes);
        return true;
    }
    std::string text;
};

class OutputBuffer {
public:
    // The buffer is the heap's, not the stack's: where memory runs out, the stack's
    // growth would end the program, the heap's failure is an answer.
    explicit OutputBuffer(OutputSink& sink) : sink_(sink), buffer_(std::make_unique<char[]>(kSize)) {}
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;
    ~OutputBuffer() { flush(); }

    OutputBuffer& put(std::string_view text) {
        if (text.size() <= kSize - used_) {
            // Most pieces are a few bytes: copied here, not through a call.
            char* to = buffer_.get() + used_;
            if (text.size() <= 16) {
                for (const char c : text) *to++ = c;
            } else {
                text.copy(to, text.size());
            }
            used_ += text.size();
        } else {
            put_long(text);
        }
        return *this;
    }
    OutputBuffer& put(char c) {
        if (used_ == kSize) flush();
        buffer_[used_++] = c;
        return *this;
    }
    // `count` blanks.
    OutputBuffer& blanks(std::size_t count) {
        if (count > kSize - used_) return blanks_long(count);
        for (char* to = buffer_.get() + used_; to != buffer_.get() + used_ + count; ++to) *to = ' ';
        used_ += count;
        return *this;
    }
    OutputBuffer& number(long long value);
    // The value in at least `digits` digits, with leading zeros: 09, 2026.
    OutputBuffer& digits(unsigned value, int digits);

    // Hands what is gathered to the sink; false once any write failed. After a failure
    // the rest is dropped: the run ends with the error, not with a cut answer.
    bool flush();
    bool failed() const { return failed_; }
    // The bytes put so far, handed on or not.
    std::size_t written() const { return handed_ + used_; }

private:
    void put_long(std::string_view text);
    OutputBuffer& blanks_long(std::size_t count);

    static constexpr std::size_t kSize = 64 * 1024;
    OutputSink& sink_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    std::size_t handed_ = 0;  // to the sink, by the flushes so far
    bool failed_ = false;
};

// Text written once through an OutputBuffer of its own and kept, to be copied out again
// as it stands: what holds for a whole code, say. Its buffer is made at the first use.
class KeptText {
public:
    // `into` gets what `write` puts into the OutputBuffer it is handed; `into`'s old
    // storage is used again for the next.
    template <typename Write>
    void make(std::string& into, const Write& write) {
        if (!buffer_) buffer_ = std::make_unique<OutputBuffer>(sink_);
        sink_.text.clear();
        write(*buffer_);
        buffer_->flush();
        into.swap(sink_.text);
    }

private:
    StringSink sink_;
    std::unique_ptr<OutputBuffer> buffer_;
};

}  // namespace vorandexis
