// The notice that stands in place of the screen on a terminal too small for it.
#include "console/small_terminal_notice.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

#include "screen/screen.hpp"
#include "terminal/renderer.hpp"
#include "terminal/terminal_modes.hpp"

namespace vorandexis {

namespace {

using Lines = std::vector<std::string>;

// The text at blanks into lines of at most `width` characters where its words allow;
// a word longer than that stands on a line of its own.
Lines wrap(std::string_view text, std::size_t width) {
    Lines lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(at, end - at);
        at = end + 1;
        if (word.empty()) continue;
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(std::move(line));
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

bool fit(const Lines& lines, std::size_t rows, std::size_t cols) {
    return lines.size() <= rows &&
           std::all_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.size() <= cols; });
}

}  // namespace

// Row 25 holds only the frame's bottom border, which 24 rows leave off.
bool fits_screen(TerminalSize size) { return size.rows >= kRows - 1 && size.cols >= kCols; }

std::string small_terminal_notice(TerminalSize size, const RenderOptions& mode) {
    const auto rows = static_cast<std::size_t>(std::max(size.rows, 0));
    const auto cols = static_cast<std::size_t>(std::max(size.cols, 0));
    const std::string has = std::to_string(size.cols) + "x" + std::to_string(size.rows);
    // From the whole sentence down to the bare size needed.
    const std::string wordings[] = {
        "vorandexis needs 80x24; this terminal is " + has + ". Enlarge the window, or press Ctrl+C to quit.",
        "vorandexis needs 80x24, has " + has + ". Ctrl+C quits.",
        "Needs 80x24, has " + has + ".",
        "Need 80x24",
        "80x24",
    };
    Lines lines;
    bool found = false;
    for (const std::string& wording : wordings) {
        lines = wrap(wording, cols);
        if (fit(lines, rows, cols)) {
            found = true;
            break;
        }
    }
    if (!found) {
        // Narrower than the shortest wording: as much of it as there is room for, broken
        // at the width.
        const std::string_view last = wordings[std::size(wordings) - 1];
        lines.clear();
        for (std::size_t at = 0; cols > 0 && at < last.size() && lines.size() < rows; at += cols)
            lines.emplace_back(last.substr(at, cols));
    }

    // The cursor hidden and the whole terminal blanked as the renderer blanks it, the
    // text in the screen's light grey; then each line centred at its own position.
    std::string out(kCursorHidden);
    out += clear_black(mode.true_colour);
    out += sgr_for(0x07, mode.true_colour);
    const std::size_t top = (rows - lines.size()) / 2 + 1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += "\x1b[";
        append_number(out, static_cast<int>(top + i));
        out += ';';
        append_number(out, static_cast<int>((cols - lines[i].size()) / 2 + 1));
        out += 'H';
        out += lines[i];
    }
    return out;
}

}  // namespace vorandexis
