// One keystroke as the program's keyboard reports it: a character code, a PC scan
// code for keys without one, or Ctrl+Break.
#pragma once

#include <cstdint>
#include <string>

namespace vorandexis {

struct Key {
    enum class Kind : std::uint8_t { Char, Extended, Break };
    Kind kind = Kind::Char;
    // The code page 437 byte for Char, the scan code for Extended.
    std::uint8_t code = 0;

    static constexpr Key character(std::uint8_t c) { return {Kind::Char, c}; }
    static constexpr Key extended(std::uint8_t scan) { return {Kind::Extended, scan}; }
    static constexpr Key ctrl_break() { return {Kind::Break, 0}; }

    // The text poll_key hands out: one character, or code 0 and the scan code.
    std::string text() const {
        if (kind == Kind::Extended) return std::string{'\0', static_cast<char>(code)};
        return std::string(1, static_cast<char>(code));
    }
    friend bool operator==(const Key&, const Key&) = default;
};

// Character codes the program gives a meaning to.
namespace keycode {
inline constexpr std::uint8_t kCtrlC = 3;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kCtrlZ = 26;
inline constexpr std::uint8_t kEsc = 27;
}  // namespace keycode

// PC scan codes of the keys that have no character code.
namespace scan {
inline constexpr std::uint8_t kF1 = 59;  // F1 to F10 are 59 to 68
inline constexpr std::uint8_t kF10 = 68;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPageUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPageDown = 81;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
inline constexpr std::uint8_t kCtrlLeft = 115;
inline constexpr std::uint8_t kCtrlRight = 116;
inline constexpr std::uint8_t kCtrlEnd = 117;
inline constexpr std::uint8_t kCtrlPageDown = 118;
inline constexpr std::uint8_t kCtrlHome = 119;
inline constexpr std::uint8_t kCtrlPageUp = 132;
inline constexpr std::uint8_t kF11 = 133;
inline constexpr std::uint8_t kF12 = 134;
}  // namespace scan

}  // namespace vorandexis
