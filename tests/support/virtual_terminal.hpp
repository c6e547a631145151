// A terminal of exactly 80x25 in memory that decodes what the renderer sends into the
// screen it would show, so tests check what the user sees, not only the bytes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen/cp437.hpp"
#include "console/screen/screen.hpp"

namespace vorandexis::testing {

// The ANSI codes the PC colours must show as: 1 blue, 4 red, 6 brown (ANSI yellow)...
inline constexpr int kFgCode[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
inline constexpr int kBgCode[8] = {40, 44, 42, 46, 41, 45, 43, 47};

struct VCell {
    char32_t glyph = U' ';
    int fg = 39;  // the terminal's defaults until an SGR says otherwise
    int bg = 49;
    bool blink = false;
    friend bool operator==(const VCell&, const VCell&) = default;
};

inline VCell expected(const Cell& c) {
    return {cp437_to_unicode(c.ch), kFgCode[foreground_of(c.attr)], kBgCode[background_of(c.attr)], blinks(c.attr)};
}

// A terminal of exactly 80x25 that understands only what the program may send, with
// autowrap-off semantics: after a glyph in column 80 it treats the cursor position as
// unknown, so text written before the next cursor move is an error. Anything it does
// not understand, a control byte among the glyphs included, is a test failure.
class VirtualTerminal {
public:
    VirtualTerminal() { lines_.emplace_back(); }

    void feed(std::string_view bytes) {
        for (char c : bytes) byte(static_cast<unsigned char>(c));
        EXPECT_EQ(state_, State::Ground) << "output ends inside a sequence or character";
    }

    const VCell& at(int row, int col) const {
        return alt_[static_cast<std::size_t>((row - 1) * kCols + (col - 1))];
    }
    VCell& at(int row, int col) { return alt_[static_cast<std::size_t>((row - 1) * kCols + (col - 1))]; }
    // Scrambles the screen, as a resize may.
    void scramble() {
        for (VCell& c : alt_) c = VCell{U'#', 35, 46, true};
    }

    // Compares every cell and the cursor with the model.
    void expect_shows(const Screen& screen, const std::string& context) const {
        int wrong = 0;
        for (int r = 1; r <= kRows; ++r) {
            for (int c = 1; c <= kCols; ++c) {
                const VCell want = expected(screen.cell(r, c));
                const VCell& got = at(r, c);
                if (got != want && ++wrong <= 3) {
                    ADD_FAILURE() << context << ": cell " << r << "," << c << " shows U+" << std::hex
                                  << static_cast<unsigned>(got.glyph) << std::dec << " fg " << got.fg << " bg "
                                  << got.bg << " blink " << got.blink << ", model wants U+" << std::hex
                                  << static_cast<unsigned>(want.glyph) << std::dec << " fg " << want.fg << " bg "
                                  << want.bg << " blink " << want.blink;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << context;
        EXPECT_TRUE(alternate_) << context;
        EXPECT_FALSE(autowrap_) << context;
        if (screen.cursor_shape() == CursorShape::Hidden) {
            EXPECT_FALSE(cursor_visible_) << context;
        } else {
            EXPECT_TRUE(cursor_visible_) << context;
            EXPECT_TRUE(cursor_known_) << context;
            EXPECT_EQ(row_, screen.row()) << context;
            EXPECT_EQ(col_, std::min(screen.col(), kCols)) << context;
            EXPECT_EQ(cursor_style_, screen.cursor_shape() == CursorShape::Block ? 1 : 3) << context;
        }
    }

    bool alternate_ = false;
    bool autowrap_ = true;
    bool cursor_visible_ = true;
    bool bracketed_paste_ = false;
    int cursor_style_ = 0;
    int row_ = 1;
    int col_ = 1;
    bool cursor_known_ = true;
    int moves_ = 0;
    int sgrs_ = 0;
    int clears_ = 0;
    // The shell's screen, one line per row printed there; CR and LF are accepted only
    // there.
    std::vector<std::array<VCell, kCols>> lines_;

private:
    enum class State { Ground, Escape, Csi, Utf8 };

    void byte(unsigned char b) {
        switch (state_) {
            case State::Ground:
                if (b == 0x1B) {
                    state_ = State::Escape;
                } else if (!alternate_ && (b == '\r' || b == '\n')) {
                    line_control(b);
                } else if (b < 0x20 || b == 0x7F) {
                    ADD_FAILURE() << "control byte " << int{b} << " among the glyphs";
                } else if (b < 0x80) {
                    put(b);
                } else {
                    start_utf8(b);
                }
                break;
            case State::Escape:
                if (b == '[') {
                    state_ = State::Csi;
                    params_.clear();
                } else {
                    ADD_FAILURE() << "unexpected ESC " << char(b);
                    state_ = State::Ground;
                }
                break;
            case State::Csi:
                if (b >= 0x20 && b <= 0x3F) {
                    params_.push_back(static_cast<char>(b));
                } else {
                    csi(static_cast<char>(b));
                    state_ = State::Ground;
                }
                break;
            case State::Utf8:
                if ((b & 0xC0) != 0x80) {
                    ADD_FAILURE() << "broken UTF-8";
                    state_ = State::Ground;
                    break;
                }
                code_ = (code_ << 6) | (b & 0x3Fu);
                if (--left_ == 0) {
                    state_ = State::Ground;
                    EXPECT_FALSE(code_ >= 0x80 && code_ < 0xA0) << "C1 control character";
                    put(code_);
                }
                break;
        }
    }

    void start_utf8(unsigned char b) {
        if (b >= 0xC2 && b <= 0xDF) {
            left_ = 1;
            code_ = b & 0x1Fu;
        } else if (b >= 0xE0 && b <= 0xEF) {
            left_ = 2;
            code_ = b & 0x0Fu;
        } else if (b >= 0xF0 && b <= 0xF4) {
            left_ = 3;
            code_ = b & 0x07u;
        } else {
            ADD_FAILURE() << "invalid UTF-8 lead byte " << int{b};
            return;
        }
        state_ = State::Utf8;
    }

    void put(char32_t glyph) {
        const VCell cell{glyph, fg_, bg_, blink_};
        if (!alternate_) {
            ASSERT_LE(col_, kCols);
            lines_.back()[static_cast<std::size_t>(col_ - 1)] = cell;
            ++col_;
            return;
        }
        ASSERT_TRUE(cursor_known_) << "glyph written after column 80 without moving the cursor";
        ASSERT_FALSE(autowrap_) << "glyph written with autowrap on";
        at(row_, col_) = cell;
        if (col_ == kCols) cursor_known_ = false;
        else ++col_;
    }

    void line_control(unsigned char b) {
        if (b == '\r') {
            col_ = 1;
        } else {
            lines_.emplace_back();
        }
    }

    std::vector<int> numbers(std::string_view text) const {
        std::vector<int> out;
        int v = 0;
        bool any = false;
        for (char c : text) {
            if (c == ';') {
                out.push_back(any ? v : -1);
                v = 0;
                any = false;
            } else if (c >= '0' && c <= '9') {
                v = v * 10 + (c - '0');
                any = true;
            } else {
                ADD_FAILURE() << "unexpected parameter byte " << c;
            }
        }
        out.push_back(any ? v : -1);
        return out;
    }

    void csi(char final_byte) {
        const std::string p = params_;
        if (final_byte == 'H') {
            const auto n = numbers(p);
            const int r = n.size() >= 1 && n[0] > 0 ? n[0] : 1;
            const int c = n.size() >= 2 && n[1] > 0 ? n[1] : 1;
            EXPECT_TRUE(r >= 1 && r <= kRows && c >= 1 && c <= kCols) << "cursor moved off the grid";
            EXPECT_TRUE(alternate_) << "cursor move on the shell's screen";
            row_ = r;
            col_ = c;
            cursor_known_ = true;
            ++moves_;
        } else if (final_byte == 'J') {
            EXPECT_EQ(p, "2");
            for (VCell& c : alt_) c = VCell{U' ', fg_, bg_, false};
            ++clears_;
        } else if (final_byte == 'm') {
            ++sgrs_;
            for (int n : numbers(p)) {
                if (n == 0 || n == -1) {
                    fg_ = 39;
                    bg_ = 49;
                    blink_ = false;
                } else if (n == 5) {
                    blink_ = true;
                } else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97)) {
                    fg_ = n;
                } else if (n >= 40 && n <= 47) {
                    bg_ = n;
                } else {
                    ADD_FAILURE() << "unexpected SGR " << n;
                }
            }
        } else if (final_byte == 'q' && !p.empty() && p.back() == ' ') {
            cursor_style_ = numbers(p.substr(0, p.size() - 1)).at(0);
        } else if ((final_byte == 'h' || final_byte == 'l') && !p.empty() && p[0] == '?') {
            const bool on = final_byte == 'h';
            const int mode = numbers(p.substr(1)).at(0);
            if (mode == 25) {
                cursor_visible_ = on;
            } else if (mode == 7) {
                autowrap_ = on;
            } else if (mode == 2004) {
                bracketed_paste_ = on;
            } else if (mode == 1049) {
                EXPECT_NE(alternate_, on) << "alternate screen mode sent twice";
                alternate_ = on;
                if (!on) col_ = 1;
            } else {
                ADD_FAILURE() << "unexpected mode " << mode;
            }
        } else {
            ADD_FAILURE() << "unexpected sequence CSI " << p << final_byte;
        }
    }

    State state_ = State::Ground;
    std::string params_;
    char32_t code_ = 0;
    int left_ = 0;
    int fg_ = 39;
    int bg_ = 49;
    bool blink_ = false;
    std::array<VCell, kRows * kCols> alt_{};
};

}  // namespace vorandexis::testing
