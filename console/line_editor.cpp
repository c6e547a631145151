// The editing keys of read_reply on the screen model.
#include "console/line_editor.hpp"

#include <algorithm>

namespace vorandexis {

namespace {
constexpr std::uint8_t kBlank = ' ';
}  // namespace

void LineEditor::begin() {
    if (screen_.pending()) screen_.line_end();
    text_.clear();
    cells_.clear();
    start_ = {screen_.row(), screen_.col()};
    cursor_ = 0;
    insert_ = false;
    scrolls_seen_ = screen_.scroll_count();
    place_cursor();
}

LineEditor::Outcome LineEditor::handle(const Key& key) {
    Outcome outcome = Outcome::Editing;
    if (key.kind == Key::Kind::Break) return Outcome::Break;
    if (key.kind == Key::Kind::Char) {
        switch (key.code) {
            case keycode::kCtrlC: return Outcome::Break;
            case keycode::kEnter:
                cursor_ = text_.size();
                place_cursor();
                return Outcome::Done;
            case keycode::kBackspace:
                if (cursor_ > 0) erase_at(--cursor_);
                break;
            case keycode::kTab: {
                // Blanks up to the next tab stop; the line starts on a stop (column 57
                // or column 1), so stops fall every 8 characters of the line.
                const std::size_t blanks = 8 - cursor_ % 8;
                for (std::size_t i = 0; i < blanks && outcome == Outcome::Editing; ++i) outcome = type(kBlank);
                break;
            }
            case keycode::kEsc:
                erase_from(0);
                insert_ = false;
                break;
            default:
                // Control codes other than the editing keys draw nothing.
                if (key.code >= 32 && key.code != 127) outcome = type(key.code);
                break;
        }
    } else {
        switch (key.code) {
            case scan::kLeft:
                if (cursor_ > 0) --cursor_;
                insert_ = false;
                break;
            case scan::kRight:
                insert_ = false;
                if (cursor_ < text_.size()) {
                    ++cursor_;
                } else {
                    // At the end Right stretches the line by a blank.
                    outcome = type(kBlank);
                }
                break;
            case scan::kHome:
                cursor_ = 0;
                insert_ = false;
                break;
            case scan::kEnd:
                cursor_ = text_.size();
                insert_ = false;
                break;
            case scan::kCtrlLeft:
                word_left();
                insert_ = false;
                break;
            case scan::kCtrlRight:
                word_right();
                insert_ = false;
                break;
            case scan::kInsert: insert_ = !insert_; break;
            case scan::kDelete:
                if (cursor_ < text_.size()) erase_at(cursor_);
                break;
            case scan::kCtrlEnd:
                erase_from(cursor_);
                insert_ = false;
                break;
            case scan::kUp:
            case scan::kDown: outcome = Outcome::Beep; break;
            default: break;  // function keys and the like do nothing here
        }
    }
    place_cursor();
    return outcome;
}

LineEditor::Outcome LineEditor::type(std::uint8_t ch) {
    if (cursor_ < text_.size() && !insert_) {
        text_[cursor_] = static_cast<char>(ch);
        screen_.write_cell(cells_[cursor_].row, cells_[cursor_].col, ch);
        ++cursor_;
        return Outcome::Editing;
    }
    if (text_.size() >= kMaxReplyLength) return Outcome::Beep;
    text_.insert(text_.begin() + static_cast<std::ptrdiff_t>(cursor_), static_cast<char>(ch));
    append_cell(static_cast<std::uint8_t>(text_.back()));
    redraw_from(cursor_);
    ++cursor_;
    return Outcome::Editing;
}

void LineEditor::erase_at(std::size_t index) {
    text_.erase(index, 1);
    redraw_from(index);
    const Pos last = cells_.back();
    screen_.write_cell(last.row, last.col, kBlank);
    cells_.pop_back();
}

void LineEditor::erase_from(std::size_t index) {
    for (std::size_t i = index; i < cells_.size(); ++i) screen_.write_cell(cells_[i].row, cells_[i].col, kBlank);
    text_.resize(index);
    cells_.resize(index);
    cursor_ = index;
}

void LineEditor::append_cell(std::uint8_t ch) {
    if (cells_.empty()) {
        screen_.locate(start_.row, start_.col);
    } else {
        // Standing on the last character and writing it again leaves the cursor exactly
        // where the line rule puts the next one, pending state included.
        const Pos last = cells_.back();
        screen_.locate(last.row, last.col);
        screen_.put_char(static_cast<std::uint8_t>(text_[cells_.size() - 1]));
    }
    screen_.put_char(ch);
    track_scrolls();
    cells_.push_back({screen_.row(), screen_.col() - 1});
}

void LineEditor::redraw_from(std::size_t index) {
    for (std::size_t i = index; i < text_.size(); ++i)
        screen_.write_cell(cells_[i].row, cells_[i].col, static_cast<std::uint8_t>(text_[i]));
}

void LineEditor::track_scrolls() {
    // Each scroll moved rows 2 to 24 up by one; row 25 stays. A line is at most four
    // rows long and never starts above row 9, so none of it leaves the screen.
    const auto scrolled = static_cast<int>(screen_.scroll_count() - scrolls_seen_);
    scrolls_seen_ = screen_.scroll_count();
    if (scrolled == 0) return;
    auto shift = [scrolled](Pos& p) {
        if (p.row <= kScrollBottom) p.row = std::max(1, p.row - scrolled);
    };
    shift(start_);
    // The cell being added is not in the list yet: the cursor that gives its place
    // has moved with the scroll already.
    for (Pos& p : cells_) shift(p);
}

void LineEditor::place_cursor() {
    if (cursor_ < cells_.size()) {
        screen_.locate(cells_[cursor_].row, cells_[cursor_].col);
    } else if (cells_.empty()) {
        screen_.locate(start_.row, start_.col);
    } else {
        const Pos last = cells_.back();
        screen_.locate(last.row, last.col);
        screen_.put_char(static_cast<std::uint8_t>(text_.back()));
    }
}

void LineEditor::word_left() {
    while (cursor_ > 0 && text_[cursor_ - 1] == ' ') --cursor_;
    while (cursor_ > 0 && text_[cursor_ - 1] != ' ') --cursor_;
}

void LineEditor::word_right() {
    while (cursor_ < text_.size() && text_[cursor_] != ' ') ++cursor_;
    while (cursor_ < text_.size() && text_[cursor_] == ' ') ++cursor_;
}

}  // namespace vorandexis
