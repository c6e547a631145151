// Splitting the input into lines: a line at a time out of a fixed buffer, its start kept
// when it is too long, and each line's faults found.
#include "cli/line_reader.hpp"

#include <algorithm>
#include <cstring>

#include "screen/utf8.hpp"

namespace vorandexis {

std::string_view line_fault_text(LineFault fault) {
    switch (fault) {
        case LineFault::None: break;
        case LineFault::TooLong: return "is longer than 255 bytes";
        case LineFault::NulByte: return "holds a NUL byte";
        case LineFault::InvalidUtf8: return "is not valid UTF-8";
    }
    return {};
}

bool LineReader::take_bytes() {
    const char* start = buffer_.get() + at_;
    const std::size_t left = filled_ - at_;
    const void* newline = std::memchr(start, '\n', left);
    const std::size_t piece =
        newline != nullptr ? static_cast<std::size_t>(static_cast<const char*>(newline) - start) : left;
    if (!pending_) {
        size_ = 0;
        too_long_ = false;
        pending_ = true;
        ++number_;
    }
    const std::size_t room = line_.size() - (number_ == 1 ? 0 : kByteOrderMark) - size_;
    const std::size_t kept = std::min(piece, room);
    if (size_ == 0 && newline != nullptr) {
        text_ = start;
    } else {
        std::memcpy(line_.data() + size_, start, kept);
        text_ = line_.data();
    }
    size_ += kept;
    if (piece > room) too_long_ = true;
    at_ += piece;
    if (newline == nullptr) return false;
    ++at_;  // the newline
    return complete_line();
}

bool LineReader::complete_line() {
    pending_ = false;
    // The byte-order mark some editors put at a file's start.
    if (number_ == 1 && line().starts_with("\xef\xbb\xbf")) {
        text_ += 3;
        size_ -= 3;
    }
    if (!too_long_ && size_ > 0 && text_[size_ - 1] == '\r') --size_;
    if (size_ > kLongestLine) {
        too_long_ = true;
        size_ = kLongestLine;
    }
    // Empty, or blanks alone: nothing asked.
    return too_long_ || !std::all_of(text_, text_ + size_, [](char c) { return c == ' ' || c == '\t'; });
}

LineReader::Next LineReader::finish_last() {
    // A last line without its newline is a line all the same.
    if (pending_ && complete_line()) return Next::Line;
    pending_ = false;
    return Next::End;
}

LineFault LineReader::fault() const {
    if (too_long_) return LineFault::TooLong;
    const std::string_view text = line();
    // Most lines are ASCII without a NUL: one pass tells.
    if (every_byte(text, [](unsigned char c) { return c != 0 && c < 0x80; })) return LineFault::None;
    if (text.find('\0') != std::string_view::npos) return LineFault::NulByte;
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const Utf8Char read = decode_utf8(text, i);
        if (read.malformed()) return LineFault::InvalidUtf8;
        i += read.length;
    }
    return LineFault::None;
}

}  // namespace vorandexis
