// The program's texts are written in UTF-8 in the source, so they read as they show;
// the screen holds code page 437 bytes. cp437("╔") turns a text into those bytes when
// the program is compiled, and a character the code page lacks stops the build.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "screen/cp437.hpp"
#include "screen/utf8.hpp"

namespace vorandexis {

// Called only where a text breaks a rule while the program is compiled: they are no
// constant expressions, so the compiler stops and names them in its error.
inline void missing_glyph_in_code_page_437() {}
inline void text_longer_than_its_table() {}

// A text of at most `Capacity` code page 437 bytes, built while compiling. It reads as a
// std::string_view, which is what the console takes.
template <std::size_t Capacity>
class Cp437Text {
public:
    constexpr Cp437Text() = default;

    // A shorter text into a longer one, so texts of one table share a type; a text that
    // does not fit stops the build.
    template <std::size_t Other>
    consteval Cp437Text(const Cp437Text<Other>& other) {  // NOLINT: implicit on purpose
        if (other.size() > Capacity) text_longer_than_its_table();
        for (char c : other.view()) push(c);
    }

    constexpr std::string_view view() const { return {bytes_.data(), size_}; }
    constexpr operator std::string_view() const { return view(); }  // NOLINT: reads as a text
    constexpr std::size_t size() const { return size_; }
    constexpr char operator[](std::size_t i) const { return bytes_[i]; }

    constexpr void push(char byte) {
        if (size_ == Capacity) return text_longer_than_its_table();
        bytes_[size_++] = byte;
    }

    template <std::size_t Other>
    constexpr Cp437Text<Capacity + Other> operator+(const Cp437Text<Other>& tail) const {
        Cp437Text<Capacity + Other> text;
        for (char c : view()) text.push(c);
        for (char c : tail.view()) text.push(c);
        return text;
    }

private:
    std::array<char, Capacity> bytes_{};
    std::size_t size_ = 0;
};

// The code page 437 bytes of a UTF-8 literal, at compile time. Control characters have
// no glyph either: the program's texts hold none.
template <std::size_t N>
consteval Cp437Text<N - 1> cp437(const char (&utf8)[N]) {
    const std::string_view text(utf8, N - 1);
    Cp437Text<N - 1> bytes;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char c = decode_utf8(text, i);
        const std::optional<std::uint8_t> byte = unicode_to_cp437(c.code);
        if (!byte) missing_glyph_in_code_page_437();
        bytes.push(static_cast<char>(*byte));
        i += c.length;
    }
    return bytes;
}

// `text` written `Times` times in a row: the frame's 78 double lines.
template <std::size_t Times, std::size_t N>
consteval Cp437Text<N * Times> repeated(const Cp437Text<N>& text) {
    Cp437Text<N * Times> bytes;
    for (std::size_t i = 0; i < Times; ++i)
        for (char c : text.view()) bytes.push(c);
    return bytes;
}

}  // namespace vorandexis
