// A terminal of exactly 80x25 in memory that decodes what the renderer sends into the
// screen it would show, so tests check what the user sees, not only the bytes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "screen/cp437.hpp"
#include "screen/screen.hpp"
#include "terminal/renderer.hpp"

namespace vorandexis {

// How a test names the terminal modes it runs in.
inline void PrintTo(const RenderOptions& options, std::ostream* os) {
    *os << (options.utf8 ? "UTF-8" : "no UTF-8") << (options.true_colour ? ", 24-bit colour" : ", 16 colours");
}

}  // namespace vorandexis

namespace vorandexis::testing {

// The ANSI codes the PC colours must show as: 1 blue, 4 red, 6 brown (ANSI yellow)...
inline constexpr int kFgCode[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
inline constexpr int kBgCode[8] = {40, 44, 42, 46, 41, 45, 43, 47};
// A 24-bit colour as the terminal holds it, apart from the ANSI codes.
inline constexpr int kRgb = 1 << 24;
// The terminal's own default colours, until an SGR says otherwise.
inline constexpr int kDefaultFg = 39;
inline constexpr int kDefaultBg = 49;

// The line-drawing set as terminals show it in G0: 0x5F to 0x7E as on the VT100, and
// + , - . 0 as arrows and a block as the Linux console and tmux do.
inline char32_t line_drawing_glyph(unsigned char b) {
    static constexpr char32_t kSet[32] = {
        U'\u00A0', U'\u25C6', U'\u2592', U'\u2409', U'\u240C', U'\u240D', U'\u240A', U'\u00B0',
        U'\u00B1', U'\u2424', U'\u240B', U'\u2518', U'\u2510', U'\u250C', U'\u2514', U'\u253C',
        U'\u23BA', U'\u23BB', U'\u2500', U'\u23BC', U'\u23BD', U'\u251C', U'\u2524', U'\u2534',
        U'\u252C', U'\u2502', U'\u2264', U'\u2265', U'\u03C0', U'\u2260', U'\u00A3', U'\u00B7',
    };
    switch (b) {
        case '+': return U'\u2192';
        case ',': return U'\u2190';
        case '-': return U'\u2191';
        case '.': return U'\u2193';
        case '0': return U'\u25AE';
        default: break;
    }
    return b >= 0x5F && b <= 0x7E ? kSet[b - 0x5F] : char32_t{b};
}

struct VCell {
    char32_t glyph = U' ';
    int fg = kDefaultFg;
    int bg = kDefaultBg;
    bool blink = false;
    friend bool operator==(const VCell&, const VCell&) = default;
};

inline bool is_blank_glyph(char32_t g) { return g == U' ' || g == U'\u00A0'; }

// Two cells look alike: a blank shows only its background.
inline bool same_look(const VCell& a, const VCell& b) {
    if (is_blank_glyph(a.glyph) || is_blank_glyph(b.glyph))
        return is_blank_glyph(a.glyph) && is_blank_glyph(b.glyph) && a.bg == b.bg;
    return a == b;
}

// The glyph a model cell must show on a terminal in the given mode.
inline char32_t expected_glyph(std::uint8_t ch, const RenderOptions& mode = {}) {
    if (mode.utf8) return cp437_to_unicode(ch);
    const NarrowGlyph n = narrow_glyph(ch);
    return n.line_drawing ? line_drawing_glyph(static_cast<unsigned char>(n.byte))
                          : char32_t{static_cast<unsigned char>(n.byte)};
}

inline VCell expected(const Cell& c, const RenderOptions& mode = {}) {
    const int fg = foreground_of(c.attr);
    const int bg = background_of(c.attr);
    if (mode.true_colour) {
        return {expected_glyph(c.ch, mode), kRgb | static_cast<int>(pc_rgb(fg)), kRgb | static_cast<int>(pc_rgb(bg)),
                blinks(c.attr)};
    }
    return {expected_glyph(c.ch, mode), kFgCode[fg], kBgCode[bg], blinks(c.attr)};
}

// A terminal of exactly 80x25 that understands only what the program may send, with
// autowrap-off semantics: after a glyph in column 80 it treats the cursor position as
// unknown, so text or a relative move before the next absolute move is an error.
// Anything it does not understand, a control byte among the glyphs included, a byte
// over 127 in a mode without UTF-8, or colours of the other colour mode, is a test
// failure.
class VirtualTerminal {
public:
    explicit VirtualTerminal(RenderOptions mode = {}) : mode_(mode) { lines_.emplace_back(); }

    void feed(std::string_view bytes) {
        for (char c : bytes) byte(static_cast<unsigned char>(c));
        EXPECT_EQ(state_, State::Ground) << "output ends inside a sequence or character";
    }

    const VCell& at(int row, int col) const { return alt_[static_cast<std::size_t>((row - 1) * kCols + (col - 1))]; }
    VCell& at(int row, int col) { return alt_[static_cast<std::size_t>((row - 1) * kCols + (col - 1))]; }
    // Scrambles the screen, as a resize may.
    void scramble() {
        for (VCell& c : alt_) c = VCell{U'#', 35, 46, true};
    }

    // Compares every cell's look and the cursor with the model.
    void expect_shows(const Screen& screen, const std::string& context) const {
        int wrong = 0;
        for (int r = 1; r <= kRows; ++r) {
            for (int c = 1; c <= kCols; ++c) {
                const VCell want = expected(screen.cell(r, c), mode_);
                const VCell& got = at(r, c);
                if (!same_look(got, want) && ++wrong <= 3) {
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
        EXPECT_FALSE(line_drawing_) << context << ": G0 left on the line-drawing set";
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
    // G0 holds the line-drawing set.
    bool line_drawing_ = false;
    int cursor_style_ = 0;
    int row_ = 1;
    int col_ = 1;
    bool cursor_known_ = true;
    // Cursor moves of any kind (absolute, relative, CR), SGRs, clears, erases.
    int moves_ = 0;
    int sgrs_ = 0;
    int clears_ = 0;
    int erases_ = 0;
    // Cells drawn or erased on the alternate screen while the cursor showed.
    int drawn_while_visible_ = 0;
    // The shell's screen, one line per row printed there; CR and LF are accepted only
    // there.
    std::vector<std::array<VCell, kCols>> lines_;

private:
    enum class State { Ground, Escape, Csi, Designate, Utf8 };

    void byte(unsigned char b) {
        switch (state_) {
            case State::Ground:
                if (b == 0x1B) {
                    state_ = State::Escape;
                } else if (b == '\r' || b == '\n') {
                    line_control(b);
                } else if (b < 0x20 || b == 0x7F) {
                    ADD_FAILURE() << "control byte " << int{b} << " among the glyphs";
                } else if (b < 0x80) {
                    put(line_drawing_ ? line_drawing_glyph(b) : char32_t{b});
                } else if (!mode_.utf8) {
                    ADD_FAILURE() << "byte " << int{b} << " sent to a terminal without UTF-8";
                } else {
                    start_utf8(b);
                }
                break;
            case State::Escape:
                if (b == '[') {
                    state_ = State::Csi;
                    params_.clear();
                } else if (b == '(' && !mode_.utf8) {
                    state_ = State::Designate;
                } else {
                    ADD_FAILURE() << "unexpected ESC " << char(b);
                    state_ = State::Ground;
                }
                break;
            case State::Designate:
                if (b == '0' || b == 'B') {
                    line_drawing_ = b == '0';
                } else {
                    ADD_FAILURE() << "unexpected character set ESC ( " << char(b);
                }
                state_ = State::Ground;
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
        if (cursor_visible_) ++drawn_while_visible_;
        if (col_ == kCols) cursor_known_ = false;
        else ++col_;
    }

    void line_control(unsigned char b) {
        if (!alternate_) {
            if (b == '\r') col_ = 1;
            else lines_.emplace_back();
            return;
        }
        // On the alternate screen a line feed could scroll; CR moves within the row,
        // from a known position only.
        if (b == '\n') {
            ADD_FAILURE() << "line feed on the alternate screen";
            return;
        }
        ++moves_;
        EXPECT_TRUE(cursor_known_) << "relative move from an unknown cursor position";
        col_ = 1;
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

    // A count parameter: one number, 1 when left out.
    int count(std::string_view p) const {
        const auto n = numbers(p);
        EXPECT_EQ(n.size(), 1u) << "one count expected: " << p;
        EXPECT_NE(n[0], 0) << "a count of 0: " << p;
        return n[0] > 0 ? n[0] : 1;
    }

    void relative(int dr, int dc) {
        EXPECT_TRUE(alternate_) << "cursor move on the shell's screen";
        EXPECT_TRUE(cursor_known_) << "relative move from an unknown cursor position";
        const int r = row_ + dr;
        const int c = col_ + dc;
        EXPECT_TRUE(r >= 1 && r <= kRows && c >= 1 && c <= kCols) << "cursor moved off the grid";
        row_ = std::clamp(r, 1, kRows);
        col_ = std::clamp(c, 1, kCols);
        ++moves_;
    }

    void sgr(std::string_view p) {
        ++sgrs_;
        const auto n = numbers(p);
        for (std::size_t i = 0; i < n.size(); ++i) {
            const int v = n[i];
            if (v == 0 || v == -1) {
                fg_ = kDefaultFg;
                bg_ = kDefaultBg;
                blink_ = false;
            } else if (v == 5 || v == 25) {
                blink_ = v == 5;
            } else if (!mode_.true_colour && ((v >= 30 && v <= 37) || (v >= 90 && v <= 97))) {
                fg_ = v;
            } else if (!mode_.true_colour && v >= 40 && v <= 47) {
                bg_ = v;
            } else if (mode_.true_colour && (v == 38 || v == 48) && i + 4 < n.size() && n[i + 1] == 2) {
                int rgb = 0;
                for (std::size_t k = i + 2; k <= i + 4; ++k) {
                    EXPECT_TRUE(n[k] >= 0 && n[k] <= 255) << "colour value " << n[k];
                    rgb = rgb << 8 | std::clamp(n[k], 0, 255);
                }
                (v == 38 ? fg_ : bg_) = kRgb | rgb;
                i += 4;
            } else {
                ADD_FAILURE() << "unexpected SGR " << v << " in " << p;
            }
        }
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
        } else if (final_byte >= 'A' && final_byte <= 'D' && p.find_first_not_of("0123456789") == std::string::npos) {
            const int n = count(p);
            switch (final_byte) {
                case 'A': relative(-n, 0); break;
                case 'B': relative(n, 0); break;
                case 'C': relative(0, n); break;
                default: relative(0, -n); break;
            }
        } else if (final_byte == 'X' && p.find_first_not_of("0123456789") == std::string::npos) {
            const int n = count(p);
            EXPECT_TRUE(alternate_) << "erase on the shell's screen";
            EXPECT_TRUE(cursor_known_) << "erase at an unknown cursor position";
            EXPECT_LE(col_ + n - 1, kCols) << "erase past column 80";
            for (int c = col_; c <= std::min(kCols, col_ + n - 1); ++c) at(row_, c) = VCell{U' ', fg_, bg_, false};
            if (cursor_visible_) drawn_while_visible_ += n;
            ++erases_;
        } else if (final_byte == 'J') {
            EXPECT_EQ(p, "2");
            for (VCell& c : alt_) c = VCell{U' ', fg_, bg_, false};
            ++clears_;
        } else if (final_byte == 'm') {
            sgr(p);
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

    RenderOptions mode_;
    State state_ = State::Ground;
    std::string params_;
    char32_t code_ = 0;
    int left_ = 0;
    int fg_ = kDefaultFg;
    int bg_ = kDefaultBg;
    bool blink_ = false;
    std::array<VCell, kRows * kCols> alt_{};
};

}  // namespace vorandexis::testing
