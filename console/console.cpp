// The console operations over the screen model, the renderer, the key decoder and the
// tune player; every wait here watches the terminal.
#include "console/console.hpp"

#include <algorithm>

#include "console/line_editor.hpp"
#include "console/small_terminal_notice.hpp"
#include "reply/reply_value.hpp"

namespace vorandexis {

ConsoleOptions console_options_from(EnvironmentLookup env) {
    ConsoleOptions options;
    options.esc_timeout = esc_timeout_from(env("ESCDELAY"));
    options.render.utf8 = locale_is_utf8(env);
    options.render.true_colour = announces_true_colour(env("COLORTERM"));
    return options;
}

Console::Console(Terminal& terminal, Clock& clock, ToneOutput& tones, ConsoleOptions options)
    : terminal_(terminal),
      clock_(clock),
      renderer_(options.render),
      decoder_(options.esc_timeout),
      tunes_(listening_clock_, tones) {
    // Room for a whole screen drawn afresh, its glyphs in UTF-8 and its colours changing
    // often (about 6 KB); a larger update grows it once, and it keeps its room.
    frame_.reserve(8192);
}

void Console::clear_screen() { screen_.clear(); }
void Console::set_color(int fg) { screen_.set_color(fg); }
void Console::set_color(int fg, int bg) { screen_.set_color(fg, bg); }
void Console::locate(int row, int col) { screen_.locate(row, col); }
void Console::put_text(std::string_view text) { screen_.put_text(text); }
void Console::put_line(std::string_view text) { screen_.put_line(text); }

void Console::beep() { bell_ = true; }

void Console::present() {
    // The notice stands in place of the screen until the screen fits.
    if (small_) return;
    frame_.clear();
    renderer_.present(screen_, frame_);
    // A paste far over the length limit rings once per update, not once per key.
    if (bell_) frame_ += '\a';
    bell_ = false;
    if (!frame_.empty()) terminal_.write(frame_);
}

// ---- listening ----------------------------------------------------------------------

bool Console::take(const TerminalInput& input) {
    // The clock is read only when the decoder needs the time, and then once.
    std::optional<Moment> now;
    const auto read_clock = [&] { return now ? *now : *(now = clock_.now()); };
    came_ = 0;
    if (!input.bytes.empty()) {
        // Plain keys do not depend on when they came (nothing held back, no ESC, nothing
        // above 127): they are fed with no moment of their own.
        const Moment at = input.arrived ? *input.arrived : decoder_.needs_time(input.bytes) ? read_clock() : Moment{};
        decoder_.feed(input.bytes, at, decoded_);
    }
    // A resize is not input: the Esc time-out runs on through it.
    if (decoder_.deadline()) decoder_.advance(read_clock(), decoded_);
    burst_ = came_ > 1;
    if (input.repaint) {
        renderer_.invalidate();
        look_at_size();
    }
    return !input.bytes.empty() || input.repaint;
}

void Console::decoded(Key key) {
    ++came_;
    if (key.kind == Key::Kind::Char && key.code == keycode::kCtrlZ) {
        // Ctrl+Z hands the terminal back to the shell at once, whatever the program is
        // waiting for, however many keys wait unread; the keys after it are taken once
        // the job is resumed.
        suspend();
        return;
    }
    if (small_) {
        // Nothing of the screen can be seen: no key is acted on blind.
        const bool breaks =
            key.kind == Key::Kind::Break || (key.kind == Key::Kind::Char && key.code == keycode::kCtrlC);
        if (breaks) quit_from_notice();
        return;
    }
    if (keys_.size() < kMaxWaitingKeys) keys_.push_back(key);
}

void Console::listen(std::optional<Moment> until) {
    settle();
    present();
    std::optional<Moment> deadline = decoder_.deadline();
    if (until && (!deadline || *until < *deadline)) deadline = until;
    take(terminal_.read(deadline));
}

void Console::wait_until(Moment t) {
    while (clock_.now() < t) listen(t);
}

void Console::suspend() {
    hold();
    terminal_.suspend();
    renderer_.invalidate();
    release();
}

void Console::hold() {
    if (holds_++ == 0) tunes_.pause();
}

void Console::release() {
    if (--holds_ == 0) tunes_.resume();
}

// ---- a terminal too small -----------------------------------------------------------

void Console::look_at_size() {
    size_ = terminal_.size();
    small_ = !fits_screen(*size_);
    // On 24 rows the bottom border is left off; everything else shows as on 25.
    renderer_.show_rows(std::min(size_->rows, kRows));
}

void Console::settle() {
    if (!size_) look_at_size();
    if (!small_) return;
    hold();
    while (small_) {
        // Shown again after every repaint request: a new size, or back from a stop.
        terminal_.write(small_terminal_notice(*size_, renderer_.options()));
        renderer_.invalidate();
        for (;;) {
            const TerminalInput input = terminal_.read(decoder_.deadline());
            take(input);
            if (input.repaint) break;
        }
    }
    release();
}

void Console::quit_from_notice() {
    // The user never saw the last screen: it is not printed back.
    terminal_.finish("");
    throw ProgramExit{0};
}

// ---- keys ---------------------------------------------------------------------------

Key Console::take_key() {
    for (;;) {
        settle();
        if (!keys_.empty()) {
            const Key key = keys_.front();
            keys_.pop_front();
            return key;
        }
        // In a burst, input already there is taken before the screen is brought up to
        // date: a burst, however many reads it takes, makes one update and rings at most
        // once. A key that came alone goes straight to its update, without the look.
        if (burst_ && (take(terminal_.read(clock_.now())) || !keys_.empty())) continue;
        listen(std::nullopt);
    }
}

std::string Console::poll_key() {
    listen(clock_.now());
    // A key sequence begun before the poll is a key that came before it: it is given
    // until its time-out to end (a lone ESC becomes the Esc key).
    if (const std::optional<Moment> due = decoder_.deadline()) {
        while (keys_.empty() && decoder_.waiting() && clock_.now() < *due) listen(*due);
    }
    // Ctrl+Break is taken from the keyboard and ignored outside read_reply.
    while (!keys_.empty()) {
        const Key key = keys_.front();
        keys_.pop_front();
        if (key.kind != Key::Kind::Break) return key.text();
    }
    return {};
}

std::string Console::wait_key() {
    for (;;) {
        const Key key = take_key();
        if (key.kind != Key::Kind::Break) return key.text();
    }
}

std::string Console::read_reply() {
    LineEditor editor(screen_);
    for (;;) {
        editor.begin();
        for (;;) {
            screen_.set_cursor_shape(editor.insert_mode() ? CursorShape::Block : CursorShape::Underline);
            const LineEditor::Outcome outcome = editor.handle(take_key());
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
        if (const std::optional<std::string_view> value = reply_value(editor.text())) return std::string(*value);
        // The typed line stays on the screen; the new one starts below the message.
        screen_.line_end();
        screen_.put_text("Redo from start");
        screen_.line_end();
    }
}

void Console::end_program() {
    present();
    terminal_.finish(small_ ? std::string() : renderer_.transcript(screen_));
    throw ProgramExit{0};
}

void Console::play_tune(std::string_view text) {
    // The screen is brought up to date before the tune may hold the program; a terminal
    // too small holds it before the tune begins.
    settle();
    present();
    tunes_.play_tune(text);
}

}  // namespace vorandexis
