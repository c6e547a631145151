// The test terminal: a terminal of any size in memory that decodes what the program
// sends into the screen it would show, so tests check what the user sees, not only the
// bytes. It knows the sequences the program may send and nothing more; anything else is
// a fault, which it keeps and returns rather than failing a test itself, so the unit
// tests, the fuzz targets and the tools over tmux captures all share it.
//
// What a cell of the program's screen must look like comes from tables of its own
// (code page 437 as Unicode, as a terminal without UTF-8 shows it, the PC palette), not
// from the program's: a fault in those shows here.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "screen/screen.hpp"
#include "terminal/renderer.hpp"
#include "terminal/terminal.hpp"

namespace vorandexis {

// How a test names the terminal modes it runs in.
inline void PrintTo(const RenderOptions& options, std::ostream* os) {
    *os << (options.utf8 ? "UTF-8" : "no UTF-8") << (options.true_colour ? ", 24-bit colour" : ", 16 colours");
}

}  // namespace vorandexis

namespace vorandexis::testing {

// A colour as the terminal holds it: an SGR code (30-37 and 90-97 foreground, 40-47
// background, 39 and 49 the terminal's own defaults), or kRgb with a 24-bit value.
inline constexpr int kRgb = 1 << 24;
inline constexpr int kDefaultFg = 39;
inline constexpr int kDefaultBg = 49;
// The SGR codes the PC colours must show as: 1 blue, 4 red, 6 brown (ANSI yellow)...
extern const std::array<int, 16> kFgCode;
extern const std::array<int, 8> kBgCode;
// The PC palette's own values, 0xRRGGBB, for a terminal with 24-bit colour.
extern const std::array<std::uint32_t, 16> kPcPalette;

// What the terminal's line-drawing set shows for a byte in G0.
char32_t line_drawing_glyph(unsigned char b);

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

// The glyph a code page 437 byte must show as on a terminal in the given mode.
char32_t expected_glyph(std::uint8_t ch, const RenderOptions& mode = {});
// The look a cell of the screen model must have on a terminal in the given mode.
VCell expected(const Cell& c, const RenderOptions& mode = {});

// The modes a terminal is in: alternate screen, cursor visibility, autowrap and
// bracketed paste.
struct ScreenModes {
    bool alternate_screen = false;
    bool cursor_visible = true;
    bool autowrap = true;
    bool bracketed_paste = false;
    friend bool operator==(const ScreenModes&, const ScreenModes&) = default;
    friend std::ostream& operator<<(std::ostream& os, const ScreenModes& m) {
        return os << "{alternate screen " << m.alternate_screen << ", cursor visible " << m.cursor_visible
                  << ", autowrap " << m.autowrap << ", bracketed paste " << m.bracketed_paste << "}";
    }
};

// What a shell expects to find.
inline constexpr ScreenModes kShellModes{};

class TestTerminal {
public:
    explicit TestTerminal(RenderOptions mode = {}, TerminalSize size = {});

    // Takes the bytes as the terminal would. A sequence or a character may go on in the
    // next feed.
    void feed(std::string_view bytes);
    // Takes a tmux capture (capture-pane -p -e): rows as lines, colours by SGR, the
    // line-drawing set between SO and SI. Cells the capture leaves out at a line's end
    // were only cleared: blank in `cleared_bg`.
    void feed_capture(std::string_view capture, int cleared_bg);

    // What it found wrong so far, one fault a line ("" when nothing): the first few, and
    // how many there were. Output that ends inside a sequence counts.
    std::string faults() const;
    // The faults, and every cell whose look differs from the model's, and modes that are
    // not the program's (alternate screen, autowrap off, ASCII in G0, the cursor as the
    // model has it): "" when the terminal shows the model.
    std::string check(const Screen& screen) const;
    // The cells only, "" when they show the model.
    std::string cells_differ(const Screen& screen) const;

    ScreenModes modes() const { return {alternate_, cursor_visible_, autowrap_, bracketed_paste_}; }

    const VCell& at(int row, int col) const { return alt_[index(row, col)]; }
    VCell& at(int row, int col) { return alt_[index(row, col)]; }
    TerminalSize size() const { return size_; }
    // Scrambles the screen, as a resize may.
    void scramble();

    // The screen as the golden files hold it (tests/golden/README.md), a line per row:
    // the glyphs, and the foreground and the background of each cell, a character each.
    std::string text() const;
    std::string foregrounds() const;
    std::string backgrounds() const;
    // The colours as PC attributes, two hex digits a cell (background, foreground; 0 for
    // the foreground of a blank), as the web page's tests compare them.
    std::string colours() const;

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
    // Glyphs written, on either screen.
    int glyphs_ = 0;
    // The shell's screen, one line per row printed there; CR and LF are accepted only
    // there.
    std::vector<std::vector<VCell>> lines_;

private:
    enum class State { Ground, Escape, Csi, Designate, Utf8 };

    std::size_t index(int row, int col) const { return static_cast<std::size_t>((row - 1) * size_.cols + (col - 1)); }
    void fault(std::string what);
    void byte(unsigned char b);
    void start_utf8(unsigned char b);
    void put(char32_t glyph);
    void line_control(unsigned char b);
    std::vector<int> numbers(std::string_view text);
    int count(std::string_view p);
    void relative(int dr, int dc);
    void sgr(std::string_view p);
    void csi(char final_byte);

    RenderOptions mode_;
    TerminalSize size_;
    State state_ = State::Ground;
    std::string params_;
    char32_t code_ = 0;
    int left_ = 0;
    int fg_ = kDefaultFg;
    int bg_ = kDefaultBg;
    bool blink_ = false;
    std::vector<VCell> alt_;
    std::vector<std::string> faults_;
    int fault_count_ = 0;
};

// The modes a program leaves behind, from the bytes it wrote to a terminal of the
// shell's modes (cut short anywhere by a signal, the rest written after it).
ScreenModes modes_after(std::string_view bytes);

}  // namespace vorandexis::testing
