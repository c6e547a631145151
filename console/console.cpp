#include "console/console.hpp"

#include <type_traits>

#include "console/line_editor.hpp"

namespace vorandexis {

static_assert(std::is_same_v<Clock::time_point, Moment>, "the terminal's moments are the clock's");

std::string char_of(int code) { return std::string(1, static_cast<char>(static_cast<std::uint8_t>(code))); }

std::string to_upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

Console::Console(Terminal& terminal, Clock& clock, ToneOutput& tones, ConsoleOptions options)
    : terminal_(terminal), clock_(clock), renderer_(options.render), decoder_(options.esc_timeout), tunes_(clock, tones) {
    terminal_.write(renderer_.start());
}

void Console::clear_screen() { screen_.clear(); }
void Console::set_color(int fg) { screen_.set_color(fg); }
void Console::set_color(int fg, int bg) { screen_.set_color(fg, bg); }
void Console::locate(int row, int col) { screen_.locate(row, col); }
void Console::put_text(std::string_view text) { screen_.put_text(text); }
void Console::put_line(std::string_view text) { screen_.put_line(text); }

void Console::beep() { bells_ = true; }

void Console::present() {
    std::string bytes = renderer_.present(screen_);
    // A paste far over the length limit rings once per update, not once per byte.
    if (bells_) bytes += '\a';
    bells_ = false;
    if (!bytes.empty()) terminal_.write(bytes);
}

void Console::feed(const TerminalInput& input) {
    if (input.repaint) renderer_.invalidate();
    if (!input.bytes.empty()) decoder_.feed(input.bytes, input.arrived);
}

std::optional<Key> Console::take_key(bool block) {
    bool polled = false;
    for (;;) {
        if (std::optional<Key> key = decoder_.next()) {
            if (key->kind == Key::Kind::Char && key->code == keycode::kCtrlZ) {
                // Ctrl+Z hands the terminal back to the shell until the job is resumed.
                terminal_.suspend();
                renderer_.invalidate();
                continue;
            }
            return key;
        }
        if (!block && polled) return std::nullopt;
        present();
        // A poll looks once; a wait blocks, but half an escape sequence is held only
        // until the decoder's deadline.
        const std::optional<Moment> deadline = block ? decoder_.deadline() : std::optional<Moment>(clock_.now());
        feed(terminal_.read(deadline));
        decoder_.advance(clock_.now());
        polled = true;
    }
}

std::string Console::poll_key() {
    // Ctrl+Break is taken from the keyboard and ignored outside read_reply.
    for (;;) {
        const std::optional<Key> key = take_key(false);
        if (!key) return {};
        if (key->kind != Key::Kind::Break) return key->text();
    }
}

std::string Console::wait_key() {
    for (;;) {
        const std::optional<Key> key = take_key(true);
        if (key && key->kind != Key::Kind::Break) return key->text();
    }
}

std::string Console::read_reply() {
    LineEditor editor(screen_);
    for (;;) {
        editor.begin();
        for (;;) {
            screen_.set_cursor_shape(editor.insert_mode() ? CursorShape::Block : CursorShape::Underline);
            const std::optional<Key> key = take_key(true);
            if (!key) continue;
            const LineEditor::Outcome outcome = editor.handle(*key);
            if (outcome == LineEditor::Outcome::Beep) beep();
            if (outcome == LineEditor::Outcome::Done) break;
            if (outcome == LineEditor::Outcome::Break) {
                screen_.set_cursor_shape(CursorShape::Hidden);
                screen_.put_text("*Break*");
                screen_.line_end();
                screen_.put_text("Hit any key to return to system");
                wait_key();
                end_program();
            }
        }
        screen_.set_cursor_shape(CursorShape::Hidden);
        if (std::optional<std::string> value = reply_value(editor.text())) return *value;
        // The typed line stays on the screen; the new one starts below the message.
        screen_.line_end();
        screen_.put_text("Redo from start");
        screen_.line_end();
    }
}

void Console::end_program() {
    present();
    terminal_.finish(renderer_.transcript(screen_));
    throw ProgramExit{0};
}

void Console::play_tune(std::string_view text) {
    // The screen is brought up to date before the tune may hold the program.
    present();
    tunes_.play_tune(text);
}

}  // namespace vorandexis
