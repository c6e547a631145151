// The test terminal's decoder and its own tables of code page 437 and the PC palette.
#include "test_terminal.hpp"

#include <algorithm>
#include <cstdio>

namespace vorandexis::testing {

namespace {

// Code page 437 as the glyphs it shows, 16 bytes a line: 0x00 and 0xFF are blanks.
constexpr std::u32string_view kCp437 =
    U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼"
    U"►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
    U" !\"#$%&'()*+,-./"
    U"0123456789:;<=>?"
    U"@ABCDEFGHIJKLMNO"
    U"PQRSTUVWXYZ[\\]^_"
    U"`abcdefghijklmno"
    U"pqrstuvwxyz{|}~⌂"
    U"ÇüéâäàåçêëèïîìÄÅ"
    U"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    U"áíóúñÑªº¿⌐¬½¼¡«»"
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧"
    U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩"
    U"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";

// The same bytes as a terminal without UTF-8 must show them: the nearest ASCII, or the
// shape of its line-drawing set (single lines for double ones, the diamond, degree,
// plus-minus, less-equal, greater-equal, pi, pound and the centred dot). Where nothing
// is near (the card suits, the note signs), the letter or sign the program settled on.
constexpr std::u32string_view kCp437Narrow =
    U" oOv◆&^·#oOmfdd*"
    U"><|!PS-|^v><└-^v"
    U" !\"#$%&'()*+,-./"
    U"0123456789:;<=>?"
    U"@ABCDEFGHIJKLMNO"
    U"PQRSTUVWXYZ[\\]^_"
    U"`abcdefghijklmno"
    U"pqrstuvwxyz{|}~^"
    U"CueaaaaceeeiiiAA"
    U"EaAooouuyOUc£YPf"
    U"aiounNao?--//!<>"
    U".:#│┤┤┤┐┐┤│┐┘┘┘┐"
    U"└┴┬├─┼├├└┌┴┬├─┼┴"
    U"┴┬┬└└┌┌┼┼┘┌#_||\""
    U"aBGπEsutOOOd8oen"
    U"=±≥≤||/~°··vn2# ";

// The set a VT100 shows in G0 for 0x5F to 0x7E, and + , - . 0 as arrows and a block as
// the Linux console and tmux do.
constexpr std::u32string_view kLineDrawing = U"\u00A0◆▒␉␌␍␊°±␤␋┘┐┌└┼⎺⎻─⎼⎽├┤┴┬│≤≥π≠£·";

// A glyph left out or doubled in a literal above would shift each entry after it. These sizes also
// keep the lookups in range: a uint8_t reaches 255, and 0x7E - 0x5F is 31.
static_assert(kCp437.size() == 256 && kCp437Narrow.size() == 256 && kLineDrawing.size() == 32);

}  // namespace

// Indexed by PC colour number, where bit 0 is blue and bit 2 red; SGR codes have those two bits
// the other way round, so 1 gives 34 and 4 gives 31. pc_colour searches the table backwards, which
// needs every code to appear once.
const std::array<int, 16> kFgCode = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
// Eight entries, because the top bit of an attribute's background half means blink here, not a
// bright background.
const std::array<int, 8> kBgCode = {40, 44, 42, 46, 41, 45, 43, 47};
const std::array<std::uint32_t, 16> kPcPalette = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                                  0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                                  0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

char32_t line_drawing_glyph(unsigned char b) {
    switch (b) {
        case '+': return U'→';
        case ',': return U'←';
        case '-': return U'↑';
        case '.': return U'↓';
        case '0': return U'▮';
        default: break;
    }
    // 'q' is 0x71, so index 18, the horizontal line. A byte outside the set shows as itself.
    return b >= 0x5F && b <= 0x7E ? kLineDrawing[b - 0x5Fu] : char32_t{b};
}

char32_t expected_glyph(std::uint8_t ch, const RenderOptions& mode) {
    return mode.utf8 ? kCp437[ch] : kCp437Narrow[ch];
}

// Splits the attribute byte: low four bits foreground, next three background, top bit blink. 0x9E
// gives foreground 14, background 1 and blink: codes 93 and 44 with 16 colours, or 0xFFFF55 on
// 0x0000AA, each tagged with kRgb, with 24-bit colour.
VCell expected(const Cell& c, const RenderOptions& mode) {
    const int fg = c.attr & 0x0F;
    const int bg = (c.attr >> 4) & 0x07;
    const bool blink = (c.attr & 0x80) != 0;
    if (mode.true_colour) {
        return {expected_glyph(c.ch, mode), kRgb | static_cast<int>(kPcPalette[static_cast<std::size_t>(fg)]),
                kRgb | static_cast<int>(kPcPalette[static_cast<std::size_t>(bg)]), blink};
    }
    return {expected_glyph(c.ch, mode), kFgCode[static_cast<std::size_t>(fg)], kBgCode[static_cast<std::size_t>(bg)],
            blink};
}

// ---- decoding -----------------------------------------------------------------------

TestTerminal::TestTerminal(RenderOptions mode, TerminalSize size)
    : mode_(mode), size_(size), alt_(static_cast<std::size_t>(size.rows * size.cols)) {
    // put writes to lines_.back() while on the shell's screen, so there must be a row before the
    // first byte arrives.
    lines_.emplace_back(static_cast<std::size_t>(size_.cols));
}

// Counts every fault but stores the text of the first five, so a long run of bad output cannot
// grow the list without end.
void TestTerminal::fault(std::string what) {
    if (++fault_count_ <= 5) faults_.push_back(std::move(what));
}

std::string TestTerminal::faults() const {
    std::string out;
    for (const std::string& f : faults_) out += f + "\n";
    // Judged at the moment of the call and not recorded: if a later feed completes the sequence,
    // the next call no longer reports it.
    if (state_ != State::Ground) out += "output ends inside a sequence or character\n";
    if (fault_count_ > 5) out += std::to_string(fault_count_) + " faults in all\n";
    return out;
}

// Gives every cell a blinking look that stands out, so what the program fails to redraw shows up
// in cells_differ. Cursor, modes, current colours and the shell's rows stay as they were.
void TestTerminal::scramble() {
    for (VCell& c : alt_) c = VCell{U'#', 35, 46, true};
}

void TestTerminal::feed(std::string_view bytes) {
    for (char c : bytes) byte(static_cast<unsigned char>(c));
}

// One step of the decoder. state_ says what the byte may be, while params_, code_ and left_ hold
// the unfinished part between calls; that is why a sequence may be split across feeds.
void TestTerminal::byte(unsigned char b) {
    switch (state_) {
        case State::Ground:
            if (b == 0x1B) {
                state_ = State::Escape;
            } else if (b == '\r' || b == '\n') {
                line_control(b);
            } else if (b < 0x20 || b == 0x7F) {
                // A faulty control byte draws nothing and leaves the cursor where it was, so what
                // follows is still decoded in place.
                fault("control byte " + std::to_string(b) + " among the glyphs");
            } else if (b < 0x80) {
                put(line_drawing_ ? line_drawing_glyph(b) : char32_t{b});
            } else if (!mode_.utf8) {
                fault("byte " + std::to_string(b) + " sent to a terminal without UTF-8");
            } else {
                start_utf8(b);
            }
            break;
        case State::Escape:
            if (b == '[') {
                state_ = State::Csi;
                // csi reads params_ as a whole, so the bytes of the previous sequence must go
                // before new ones are collected.
                params_.clear();
            } else if (b == '(') {
                state_ = State::Designate;
            } else if (b == 0x1B) {
                // The state stays Escape, so the second ESC can still open a sequence: ESC ESC [ 2
                // J reports a fault and then clears.
                fault("ESC ESC");
            } else {
                fault(std::string("unexpected ESC ") + char(b));
                state_ = State::Ground;
            }
            break;
        case State::Designate:
            // ASCII may be asked for anywhere; the line-drawing set only without UTF-8.
            if (b == 'B' || (b == '0' && !mode_.utf8)) line_drawing_ = b == '0';
            else fault(std::string("unexpected character set ESC ( ") + char(b));
            state_ = State::Ground;
            break;
        case State::Csi:
            if (b == 0x1B) {
                // A sequence cut short (by a signal's restore string): a terminal starts
                // the next one.
                fault("a sequence cut short by ESC");
                state_ = State::Escape;
            } else if (b >= 0x20 && b <= 0x3F) {
                // Takes digits and semicolons, but also '?' and the space before 'q'; csi tells
                // these apart by looking at the text.
                params_.push_back(static_cast<char>(b));
            } else {
                // Any other byte ends the sequence, even one that is no valid final byte; csi then
                // reports it as unexpected.
                state_ = State::Ground;
                csi(static_cast<char>(b));
            }
            break;
        case State::Utf8:
            if ((b & 0xC0) != 0x80) {
                fault("broken UTF-8");
                state_ = State::Ground;
                // The byte that broke the character is decoded afresh from Ground, so an ESC here
                // still starts its sequence. Ground does not call back into byte, so this goes one
                // level deep.
                byte(b);
                break;
            }
            // Each continuation byte adds six bits: E2 94 80 goes from 0x02 to 0x94 to 0x2500, the
            // horizontal line.
            code_ = (code_ << 6) | (b & 0x3Fu);
            if (--left_ == 0) {
                state_ = State::Ground;
                if (code_ >= 0x80 && code_ < 0xA0) fault("C1 control character");
                put(code_);
            }
            break;
    }
}

// Sets how many continuation bytes follow and keeps the lead byte's payload bits. C0 and C1 could
// encode only ASCII in an overlong form, and F5 upwards lies past U+10FFFF, so they are refused
// along with stray continuation bytes. A refused byte leaves the state at Ground.
void TestTerminal::start_utf8(unsigned char b) {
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
        fault("invalid UTF-8 lead byte " + std::to_string(b));
        return;
    }
    state_ = State::Utf8;
}

void TestTerminal::put(char32_t glyph) {
    const VCell cell{glyph, fg_, bg_, blink_};
    if (!alternate_) {
        // The shell's screen: a full row written with autowrap on would wrap early on
        // some terminals and leave a blank line.
        if (col_ > size_.cols) {
            fault("glyph past the last column of the shell's screen");
            return;
        }
        if (autowrap_ && col_ == size_.cols) fault("a full row printed on the shell's screen with autowrap on");
        lines_.back()[static_cast<std::size_t>(col_ - 1)] = cell;
        ++glyphs_;
        ++col_;
        return;
    }
    if (!cursor_known_) {
        fault("glyph written after the last column without moving the cursor");
        return;
    }
    if (autowrap_) {
        fault("glyph written with autowrap on");
        return;
    }
    at(row_, col_) = cell;
    ++glyphs_;
    if (cursor_visible_) ++drawn_while_visible_;
    if (col_ == size_.cols) cursor_known_ = false;
    else ++col_;
}

void TestTerminal::line_control(unsigned char b) {
    if (!alternate_) {
        // CR and LF are separate here: LF adds a row but keeps the column, so text after a bare LF
        // goes on at the same column of the new row.
        if (b == '\r') col_ = 1;
        else lines_.emplace_back(static_cast<std::size_t>(size_.cols));
        return;
    }
    // On the alternate screen a line feed could scroll; CR moves within the row, from a
    // known position only.
    if (b == '\n') {
        fault("line feed on the alternate screen");
        return;
    }
    ++moves_;
    if (!cursor_known_) fault("relative move from an unknown cursor position");
    col_ = 1;
}

// Splits parameters at semicolons, with -1 for an empty one so callers can tell it from 0: "1;;5"
// gives 1, -1, 5. Empty text gives a single -1, so the result has at least one element and n[0]
// may be read unchecked.
std::vector<int> TestTerminal::numbers(std::string_view text) {
    std::vector<int> out;
    int v = 0;
    bool any = false;
    for (char c : text) {
        if (c == ';') {
            out.push_back(any ? v : -1);
            v = 0;
            any = false;
        } else if (c >= '0' && c <= '9') {
            // The cap keeps the next multiplication by ten within int, however many digits arrive.
            v = std::min(v * 10 + (c - '0'), 100000);
            any = true;
        } else {
            fault(std::string("unexpected parameter byte ") + c);
        }
    }
    out.push_back(any ? v : -1);
    return out;
}

// The count of a move or erase. An omitted one means 1; an explicit 0 is a fault and then also
// counts as 1, as terminals treat it.
int TestTerminal::count(std::string_view p) {
    const auto n = numbers(p);
    if (n.size() != 1) fault("one count expected: " + std::string(p));
    if (n[0] == 0) fault("a count of 0: " + std::string(p));
    return n[0] > 0 ? n[0] : 1;
}

void TestTerminal::relative(int dr, int dc) {
    if (!alternate_) fault("cursor move on the shell's screen");
    if (!cursor_known_) fault("relative move from an unknown cursor position");
    const int r = row_ + dr;
    const int c = col_ + dc;
    if (r < 1 || r > size_.rows || c < 1 || c > size_.cols) fault("cursor moved off the grid");
    // Clamped even after a fault, because put and the erase index the grid with row_ and col_
    // without checking them.
    row_ = std::clamp(r, 1, size_.rows);
    col_ = std::clamp(c, 1, size_.cols);
    ++moves_;
}

void TestTerminal::sgr(std::string_view p) {
    ++sgrs_;
    const auto n = numbers(p);
    for (std::size_t i = 0; i < n.size(); ++i) {
        const int v = n[i];
        // An omitted parameter resets just as 0 does, so a bare CSI m clears the colours and
        // blink.
        if (v == 0 || v == -1) {
            fg_ = kDefaultFg;
            bg_ = kDefaultBg;
            blink_ = false;
        } else if (v == 5 || v == 25) {
            blink_ = v == 5;
        } else if (!mode_.true_colour && ((v >= 30 && v <= 37) || (v >= 90 && v <= 97))) {
            // The colour forms depend on the mode: codes 30 to 37, 90 to 97 and 40 to 47 without
            // 24-bit colour, 38;2 and 48;2 with it. The form of the other mode falls through to
            // the fault below.
            fg_ = v;
        } else if (!mode_.true_colour && v >= 40 && v <= 47) {
            bg_ = v;
        } else if (mode_.true_colour && (v == 38 || v == 48) && i + 4 < n.size() && n[i + 1] == 2) {
            int rgb = 0;
            for (std::size_t k = i + 2; k <= i + 4; ++k) {
                if (n[k] < 0 || n[k] > 255) fault("colour value " + std::to_string(n[k]));
                // 255, 255, 85 builds up as 0xFF, 0xFFFF, 0xFFFF55. An omitted or too large part
                // is reported and clamped, so it cannot spill into its neighbours.
                rgb = rgb << 8 | std::clamp(n[k], 0, 255);
            }
            (v == 38 ? fg_ : bg_) = kRgb | rgb;
            i += 4;
        } else {
            fault("unexpected SGR " + std::to_string(v) + " in " + std::string(p));
        }
    }
}

// Carries out a complete sequence, chosen by its final byte and the form of its parameters. Most
// faults here are noted and the effect still applied, so the screen stays close to what a terminal
// would show.
void TestTerminal::csi(char final_byte) {
    const std::string p = params_;
    // Empty text counts as plain, so CSI C with no number moves by one. A '?', semicolon or space
    // makes a move or an erase an unexpected sequence.
    const bool plain = p.find_first_not_of("0123456789") == std::string::npos;
    if (final_byte == 'H') {
        const auto n = numbers(p);
        // An omitted or zero coordinate means 1, so a bare CSI H goes to the top left corner.
        const int r = n.size() >= 1 && n[0] > 0 ? n[0] : 1;
        const int c = n.size() >= 2 && n[1] > 0 ? n[1] : 1;
        if (r > size_.rows || c > size_.cols) fault("cursor moved off the grid to " + p);
        if (!alternate_) fault("cursor move on the shell's screen");
        row_ = std::min(r, size_.rows);
        col_ = std::min(c, size_.cols);
        cursor_known_ = true;
        ++moves_;
    } else if (final_byte >= 'A' && final_byte <= 'D' && plain) {
        const int n = count(p);
        switch (final_byte) {
            case 'A': relative(-n, 0); break;
            case 'B': relative(n, 0); break;
            case 'C': relative(0, n); break;
            default: relative(0, -n); break;
        }
    } else if (final_byte == 'X' && plain) {
        const int n = count(p);
        if (!alternate_) fault("erase on the shell's screen");
        if (!cursor_known_) fault("erase at an unknown cursor position");
        if (col_ + n - 1 > size_.cols) fault("erase past the last column");
        // Erased cells take the current background but no blink, and the cursor stays put. The
        // loop stops at the last column even when the count runs past it.
        for (int c = col_; c <= std::min(size_.cols, col_ + n - 1); ++c) at(row_, c) = VCell{U' ', fg_, bg_, false};
        if (cursor_visible_) drawn_while_visible_ += n;
        ++erases_;
    } else if (final_byte == 'J') {
        if (p != "2") fault("erase in display other than the whole: " + p);
        if (!alternate_) fault("the shell's screen erased");
        // The whole grid takes the current background, so the colours set before a clear matter.
        // The cursor does not move.
        for (VCell& c : alt_) c = VCell{U' ', fg_, bg_, false};
        ++clears_;
    } else if (final_byte == 'm') {
        sgr(p);
    } else if (final_byte == 'q' && p.size() == 2 && p[1] == ' ' && p[0] >= '0' && p[0] <= '6') {
        cursor_style_ = p[0] - '0';
    } else if ((final_byte == 'h' || final_byte == 'l') && p.size() > 1 && p[0] == '?') {
        const bool on = final_byte == 'h';
        // One sequence may list several modes, and each is set or reset in turn.
        for (const int mode : numbers(std::string_view(p).substr(1))) {
            if (mode == 25) {
                cursor_visible_ = on;
            } else if (mode == 7) {
                autowrap_ = on;
            } else if (mode == 2004) {
                bracketed_paste_ = on;
            } else if (mode == 1049) {
                // Of the four modes, this is the one where a repeat is a fault; the others may be
                // sent again with the same value.
                if (alternate_ == on) fault("alternate screen mode sent twice");
                alternate_ = on;
                // Back on the shell's screen the cursor stands where the shell left it,
                // at the start of a line of its own here.
                if (!on) col_ = 1;
            } else {
                fault("unexpected mode " + std::to_string(mode));
            }
        }
    } else {
        fault("unexpected sequence CSI " + p + final_byte);
    }
}

// Works apart from byte's state machine, with a row and column of its own. It leaves the modes and
// the cursor as they were, so cells_differ, rather than check, is the comparison that fits a
// capture. Colours carry on in fg_, bg_ and blink_.
void TestTerminal::feed_capture(std::string_view capture, int cleared_bg) {
    // A capture writes rows one under the other, starting at column 1 of each, with
    // attributes and SO / SI only where they change, across lines; it may use SGR codes
    // the program does not (bold, the defaults), which change no cell's look here.
    int row = 1;
    int col = 1;
    bool shift_out = false;
    const auto fill_row = [&] {
        // Starts from the current column, so a row already full gets nothing. The foreground does
        // not matter, since same_look compares blanks by background.
        for (; col <= size_.cols; ++col) at(row, col) = VCell{U' ', kDefaultFg, cleared_bg, false};
    };
    std::size_t i = 0;
    while (i < capture.size() && row <= size_.rows) {
        const unsigned char b = static_cast<unsigned char>(capture[i]);
        if (b == 0x1B && i + 1 < capture.size() && capture[i + 1] == '[') {
            std::size_t end = i + 2;
            while (end < capture.size() && !(capture[end] >= '@' && capture[end] <= '~')) ++end;
            // Other sequences are skipped whole. An unfinished one leaves end at the capture's
            // size, which ends the loop.
            if (end < capture.size() && capture[end] == 'm') {
                std::vector<int> n = numbers(capture.substr(i + 2, end - i - 2));
                for (std::size_t k = 0; k < n.size(); ++k) {
                    const int v = n[k];
                    if (v <= 0) {
                        fg_ = kDefaultFg;
                        bg_ = kDefaultBg;
                        blink_ = false;
                    } else if (v == 5 || v == 25) {
                        blink_ = v == 5;
                    } else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97) || v == 39) {
                        fg_ = v;
                    } else if ((v >= 40 && v <= 47) || v == 49) {
                        bg_ = v;
                    } else if ((v == 38 || v == 48) && k + 4 < n.size() && n[k + 1] == 2) {
                        const int rgb = kRgb | (std::clamp(n[k + 2], 0, 255) << 16) |
                                        (std::clamp(n[k + 3], 0, 255) << 8) | std::clamp(n[k + 4], 0, 255);
                        (v == 38 ? fg_ : bg_) = rgb;
                        k += 4;
                    } else if ((v == 38 || v == 48) && k + 2 < n.size() && n[k + 1] == 5) {
                        fault("a 256-colour index in the capture: " + std::to_string(n[k + 2]));
                        // Steps over the index's arguments; otherwise the 5 in 38;5;n would be
                        // read as blink.
                        k += 2;
                    }
                }
            }
            i = end + 1;
            continue;
        }
        ++i;
        if (b == '\n') {
            fill_row();
            ++row;
            col = 1;
            continue;
        }
        if (b == 0x0E || b == 0x0F) {
            shift_out = b == 0x0E;
            continue;
        }
        char32_t glyph = b;
        if (b >= 0x80) {
            // One UTF-8 character.
            const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
            // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three
            // bytes to follow.
            glyph = b & (0x3Fu >> extra);
            for (int k = 0; k < extra && i < capture.size(); ++k, ++i)
                glyph = glyph << 6 | (static_cast<unsigned char>(capture[i]) & 0x3Fu);
        } else if (shift_out) {
            glyph = line_drawing_glyph(b);
        }
        if (col > size_.cols) {
            fault("capture row " + std::to_string(row) + " longer than the terminal");
            // Drops the extra glyph but goes on reading, so the next line feed still starts the
            // right row.
            continue;
        }
        at(row, col++) = VCell{glyph, fg_, bg_, blink_};
    }
    // First completes a row the capture ended in, then blanks the rows below it from column 1.
    for (; row <= size_.rows; ++row, col = 1) fill_row();
}

ScreenModes modes_after(std::string_view bytes) {
    // Big enough for whatever terminal the program ran on; only the modes count.
    TestTerminal terminal({}, {200, 400});
    terminal.feed(bytes);
    return terminal.modes();
}

// ---- comparing ----------------------------------------------------------------------

namespace {

std::string describe(const VCell& c) {
    char text[96];
    std::snprintf(text, sizeof text, "U+%04X fg %d bg %d blink %d", static_cast<unsigned>(c.glyph), c.fg, c.bg,
                  c.blink ? 1 : 0);
    return text;
}

}  // namespace

std::string TestTerminal::cells_differ(const Screen& screen) const {
    std::string out;
    int wrong = 0;
    for (int r = 1; r <= std::min(kRows, size_.rows); ++r) {
        for (int c = 1; c <= std::min(kCols, size_.cols); ++c) {
            const VCell want = expected(screen.cell(r, c), mode_);
            const VCell& got = at(r, c);
            // The counter goes up only for cells that differ. The first three are described and
            // the rest appear in the total.
            if (!same_look(got, want) && ++wrong <= 3) {
                out += "cell " + std::to_string(r) + "," + std::to_string(c) + " shows " + describe(got) +
                       ", the model wants " + describe(want) + "\n";
            }
        }
    }
    if (wrong > 3) out += std::to_string(wrong) + " cells differ\n";
    return out;
}

std::string TestTerminal::check(const Screen& screen) const {
    std::string out = faults() + cells_differ(screen);
    if (!alternate_) out += "not on the alternate screen\n";
    if (autowrap_) out += "autowrap on\n";
    if (line_drawing_) out += "G0 left on the line-drawing set\n";
    // A hidden cursor is checked for visibility alone, since nobody sees its place or shape.
    if (screen.cursor_shape() == CursorShape::Hidden) {
        if (cursor_visible_) out += "the cursor shows where the model hides it\n";
    } else {
        if (!cursor_visible_) out += "the cursor is hidden where the model shows it\n";
        // The model's column is capped at kCols before comparing. An unknown position fails even
        // if the numbers agree.
        if (!cursor_known_ || row_ != screen.row() || col_ != std::min(screen.col(), kCols)) {
            out += "the cursor stands at " + std::to_string(row_) + "," + std::to_string(col_) + ", the model's at " +
                   std::to_string(screen.row()) + "," + std::to_string(screen.col()) + "\n";
        }
        if (cursor_style_ != (screen.cursor_shape() == CursorShape::Block ? 1 : 3))
            out += "cursor shape " + std::to_string(cursor_style_) + "\n";
    }
    return out;
}

// ---- the golden files -----------------------------------------------------------------

namespace {

// The PC colour number of a colour the terminal holds, or -1.
int pc_colour(int colour, bool foreground) {
    if (colour & kRgb) {
        const auto it = std::find(kPcPalette.begin(), kPcPalette.end(), static_cast<std::uint32_t>(colour & 0xFFFFFF));
        const int pc = it == kPcPalette.end() ? -1 : static_cast<int>(it - kPcPalette.begin());
        return foreground || pc < 8 ? pc : -1;
    }
    if (foreground) {
        const auto it = std::find(kFgCode.begin(), kFgCode.end(), colour);
        return it == kFgCode.end() ? -1 : static_cast<int>(it - kFgCode.begin());
    }
    const auto it = std::find(kBgCode.begin(), kBgCode.end(), colour);
    return it == kBgCode.end() ? -1 : static_cast<int>(it - kBgCode.begin());
}

// UTF-8, written out here too: the golden files are read by other programs.
void append_utf8(std::string& out, char32_t c) {
    // Appends one byte; the branches below choose the length by the size of the code point. U+2500
    // becomes E2 94 80.
    const auto byte = [&](unsigned b) { out += static_cast<char>(b); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | c >> 6);
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | c >> 12);
        byte(0x80 | (c >> 6 & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | c >> 18);
        byte(0x80 | (c >> 12 & 0x3F));
        byte(0x80 | (c >> 6 & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string TestTerminal::text() const {
    std::string out;
    for (int r = 1; r <= size_.rows; ++r) {
        for (int c = 1; c <= size_.cols; ++c) append_utf8(out, at(r, c).glyph);
        out += '\n';
    }
    return out;
}

namespace {

// A cell's colours as the golden files write them: the background (plus 8 where the
// glyph blinks) and the foreground as hex digits, "." for the foreground of a blank,
// which shows only its background; "?" for both where a colour is off the palette (the
// terminal's own defaults among them).
struct CellColours {
    char bg;
    char fg;
};

CellColours colours_of(const VCell& cell) {
    static constexpr char kHex[] = "0123456789abcdef";
    const bool blank = is_blank_glyph(cell.glyph);
    const int bg = pc_colour(cell.bg, false);
    const int fg = blank ? 0 : pc_colour(cell.fg, true);
    if (bg < 0 || fg < 0) return {'?', '?'};
    return {kHex[(!blank && cell.blink ? 8 : 0) | bg], blank ? '.' : kHex[fg]};
}

// A line per row, each cell's colours written by `put`.
std::string each_cell(const TestTerminal& terminal, void (*put)(std::string&, CellColours)) {
    std::string out;
    for (int r = 1; r <= terminal.size().rows; ++r) {
        for (int c = 1; c <= terminal.size().cols; ++c) put(out, colours_of(terminal.at(r, c)));
        out += '\n';
    }
    return out;
}

}  // namespace

std::string TestTerminal::colours() const {
    return each_cell(*this, [](std::string& out, CellColours cell) {
        out += cell.bg;
        out += cell.fg == '.' ? '0' : cell.fg;
    });
}

std::string TestTerminal::foregrounds() const {
    return each_cell(*this, [](std::string& out, CellColours cell) { out += cell.fg; });
}

std::string TestTerminal::backgrounds() const {
    return each_cell(*this, [](std::string& out, CellColours cell) { out += cell.bg; });
}

}  // namespace vorandexis::testing
