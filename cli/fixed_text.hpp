// A text of at most a fixed number of bytes, built in place: the answers' output path
// allocates nothing per answer. What would pass its end is left out; the texts put in
// one (a time, a listing's row, a table's cell) are known to fit many times over.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "data/area_code_entries.hpp"

namespace vorandexis {

template <std::size_t Capacity>
class FixedText {
public:
    FixedText& add(std::string_view text) {
        size_ += text.copy(bytes_.data() + size_, Capacity - size_);
        return *this;
    }
    FixedText& add(char c) {
        if (size_ < Capacity) bytes_[size_++] = c;
        return *this;
    }
    // A listing's text, its pieces joined by `between`.
    FixedText& add(const TextPieces& pieces, std::string_view between = " ") {
        pieces.join([&](std::string_view piece) { add(piece); }, between);
        return *this;
    }
    // `between` before all but the first item of a list.
    FixedText& item(std::string_view between) {
        if (size_ > 0) add(between);
        return *this;
    }
    void clear() { size_ = 0; }

    std::string_view view() const { return {bytes_.data(), size_}; }
    std::size_t size() const { return size_; }

private:
    std::array<char, Capacity> bytes_;
    std::size_t size_ = 0;
};

}  // namespace vorandexis
