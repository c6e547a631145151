// The output buffer: numbers written digit by digit, long texts handed on in pieces.
#include "cli/output_buffer.hpp"

#include <algorithm>

namespace vorandexis {

OutputBuffer& OutputBuffer::blanks_long(std::size_t count) {
    while (count > 0) {
        if (used_ == kSize) flush();
        const std::size_t now = std::min(count, kSize - used_);
        std::fill_n(buffer_.get() + used_, now, ' ');
        used_ += now;
        count -= now;
    }
    return *this;
}

OutputBuffer& OutputBuffer::number(long long value) {
    char text[24];
    char* end = text + sizeof text;
    char* at = end;
    // In unsigned arithmetic, so that the smallest value has its digits too.
    unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do {
        *--at = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) *--at = '-';
    return put(std::string_view(at, static_cast<std::size_t>(end - at)));
}

OutputBuffer& OutputBuffer::digits(unsigned value, int digits) {
    char text[16];
    int count = 0;
    do {
        text[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0 && count < 16);
    while (count < digits && count < 16) text[count++] = '0';
    std::reverse(text, text + count);
    return put(std::string_view(text, static_cast<std::size_t>(count)));
}

void OutputBuffer::put_long(std::string_view text) {
    while (!text.empty()) {
        if (used_ == kSize) flush();
        const std::size_t now = std::min(text.size(), kSize - used_);
        text.copy(buffer_.get() + used_, now);
        used_ += now;
        text.remove_prefix(now);
    }
}

bool OutputBuffer::flush() {
    if (used_ > 0 && !failed_) failed_ = !sink_.write(std::string_view(buffer_.get(), used_));
    handed_ += used_;
    used_ = 0;
    return !failed_;
}

}  // namespace vorandexis
