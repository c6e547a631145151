// The line editor of read_reply as a pure state machine: keys in, the echo drawn on the
// screen model by the line rule, and an outcome per key. It knows no terminal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/screen.hpp"
#include "terminal/key.hpp"

namespace vorandexis {

inline constexpr std::size_t kMaxReplyLength = 255;

class LineEditor {
public:
    enum class Outcome { Editing, Beep, Done, Break };

    // Room for the replies people type, made once: the list does not grow a key at a
    // time.
    explicit LineEditor(Screen& screen) : screen_(screen) { cells_.reserve(32); }

    // Starts an empty line at the cursor; a pending cursor first goes to column 1 of
    // the next row.
    void begin();
    Outcome handle(const Key& key);

    const std::string& text() const { return text_; }
    std::size_t cursor() const { return cursor_; }
    bool insert_mode() const { return insert_; }

private:
    struct Pos {
        int row;
        int col;
    };

    Outcome type(std::uint8_t ch);
    void erase_at(std::size_t index);
    void erase_from(std::size_t index);
    // Grows the line by one cell behind its end, by the line rule (which may scroll).
    void append_cell(std::uint8_t ch);
    void redraw_from(std::size_t index);
    void track_scrolls();
    // Leaves the screen cursor where the editing cursor is.
    void place_cursor();
    void word_left();
    void word_right();

    Screen& screen_;
    std::string text_;
    std::vector<Pos> cells_;  // where each character of the line stands
    Pos start_{1, 1};
    std::size_t cursor_ = 0;
    bool insert_ = false;
    std::uint64_t scrolls_seen_ = 0;
};

}  // namespace vorandexis
