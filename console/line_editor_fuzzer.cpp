// Fuzzes the line editor with the reply rules, as read_reply drives it: the line never
// holds more than 255 characters, the screen shows it by the line rule, nothing outside
// it changes, and a finished line's value comes from the line.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/line_editor.hpp"
#include "fuzz/checks.hpp"
#include "reply/reply_value.hpp"

namespace vorandexis {
namespace {

using fuzz::check;

// The keys that do something, more often than chance would pick them.
constexpr std::array<std::uint8_t, 12> kCharacters = {
    'a', 'Z', '0', ' ', ' ', '"', ',', '\t', keycode::kBackspace, keycode::kEsc, keycode::kEnter, 0xB0};
constexpr std::array<std::uint8_t, 14> kScans = {
    scan::kLeft,      scan::kRight,   scan::kHome, scan::kEnd,  scan::kInsert, scan::kDelete, scan::kCtrlLeft,
    scan::kCtrlRight, scan::kCtrlEnd, scan::kUp,   scan::kDown, scan::kF1,     scan::kPageUp, scan::kCtrlHome};

Key next_key(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 15)) {
        case 0: return Key::character(input.ConsumeIntegral<std::uint8_t>());
        case 1: return Key::extended(input.ConsumeIntegral<std::uint8_t>());
        case 2:
        case 3:
        case 4: return Key::extended(input.PickValueInArray(kScans));
        case 5:
        case 6:
        case 7: return Key::character(input.PickValueInArray(kCharacters));
        case 8: return input.ConsumeIntegralInRange(0, 7) == 0 ? Key::ctrl_break() : Key::character('x');
        default: return Key::character(input.ConsumeIntegralInRange<std::uint8_t>(32, 126));
    }
}

// A screen full of marks, so that any cell written by mistake shows.
void fill_with_marks(Screen& screen) {
    for (int row = 1; row <= kRows; ++row) {
        for (int col = 1; col <= kCols; ++col) {
            screen.set_color((row + col) % 16, row % 8);
            screen.write_cell(row, col, static_cast<std::uint8_t>('A' + (row * kCols + col) % 26));
        }
    }
}

int linear(int row, int col) { return (row - 1) * kCols + (col - 1); }

// One line from begin() to its end; the screen as it was before serves as the reference.
struct Line {
    Screen before;
    int start = 0;  // linear place of the first character
    std::uint64_t scrolls = 0;
    std::size_t longest = 0;
};

void check_line(const Screen& screen, const LineEditor& editor, Line& line) {
    const std::string& text = editor.text();
    check(text.size() <= kMaxReplyLength, "the line grew beyond 255 characters");
    check(editor.cursor() <= text.size(), "the cursor stands beyond the line");
    check(screen.row() >= 1 && screen.row() <= kRows && screen.col() >= 1 && screen.col() <= kCols + 1,
          "the screen cursor left the screen");
    if (text.size() > line.longest) line.longest = text.size();
    if (screen.scroll_count() != line.scrolls) {
        // Rows 1 to 24 moved; row 25 stays where it is unless the line is on it.
        if (line.start < linear(kRows, 1)) {
            for (int col = 1; col <= kCols; ++col)
                check(screen.cell(kRows, col) == line.before.cell(kRows, col), "a scroll moved row 25");
        }
        return;
    }
    // The line stands cell after cell from where it began, as the line rule puts it.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int at = line.start + static_cast<int>(i);
        check(screen.cell(at / kCols + 1, at % kCols + 1).ch == static_cast<std::uint8_t>(text[i]),
              "the screen does not show the line");
    }
    // What the line ever covered may have changed; nothing else.
    const int end = line.start + static_cast<int>(line.longest);
    for (int at = 0; at < kRows * kCols; ++at) {
        if (at >= line.start && at < end) {
            if (at >= line.start + static_cast<int>(text.size()))
                check(screen.cell(at / kCols + 1, at % kCols + 1).ch == ' ', "an erased character stays");
            continue;
        }
        check(screen.cell(at / kCols + 1, at % kCols + 1) == line.before.cell(at / kCols + 1, at % kCols + 1),
              "a cell outside the line changed");
    }
}

void begin_line(Screen& screen, LineEditor& editor, Line& line) {
    // begin() first ends a pending cursor's line, which may scroll.
    if (screen.pending()) screen.line_end();
    line.before = screen;
    editor.begin();
    line.start = linear(screen.row(), screen.col());
    line.scrolls = screen.scroll_count();
    line.longest = 0;
}

}  // namespace
}  // namespace vorandexis

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorandexis;
    FuzzedDataProvider input(data, size);
    Screen screen;
    fill_with_marks(screen);
    screen.set_color(input.ConsumeIntegralInRange(0, 31), input.ConsumeIntegralInRange(0, 15));
    // The prompt's input field, or a place below it as after "Redo from start".
    if (input.ConsumeBool()) {
        screen.locate(9, 57);
    } else {
        screen.locate(input.ConsumeIntegralInRange(9, kRows), input.ConsumeIntegralInRange(1, kCols));
    }

    LineEditor editor(screen);
    Line line;
    begin_line(screen, editor, line);
    while (input.remaining_bytes() > 0) {
        const LineEditor::Outcome outcome = editor.handle(next_key(input));
        if (outcome == LineEditor::Outcome::Break) break;
        if (outcome != LineEditor::Outcome::Done) {
            check_line(screen, editor, line);
            continue;
        }
        check_line(screen, editor, line);
        const std::optional<std::string_view> value = reply_value(editor.text());
        if (value) {
            check(value->size() <= editor.text().size(), "a value longer than its line");
            check(editor.text().find(*value) != std::string::npos, "a value that is not part of its line");
            break;
        }
        // As read_reply does: the line stays, "Redo from start" below it, and a new line.
        check(editor.text().find(',') != std::string::npos || editor.text().find('"') != std::string::npos,
              "a line without a comma or a quote refused");
        screen.line_end();
        screen.put_text("Redo from start");
        screen.line_end();
        begin_line(screen, editor, line);
    }
    return 0;
}
