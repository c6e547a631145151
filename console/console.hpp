// The console operations the program draws and reads through, under the names it uses.
// They change the screen model freely; the terminal is brought up to date only when the
// program is about to be seen waiting: before a key wait or poll, and before a tune waits.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "console/clock.hpp"
#include "console/terminal/key.hpp"
#include "console/terminal/key_decoder.hpp"
#include "console/terminal/renderer.hpp"
#include "console/screen/screen.hpp"
#include "console/terminal/terminal.hpp"
#include "console/sound/tone_output.hpp"
#include "console/sound/tune_player.hpp"

namespace vorandexis {

// end_program unwinds to main with the exit status, so every guard restores the
// terminal on the way out.
struct ProgramExit {
    int status;
};

// The one-character text of a code page 437 byte (16 and 17 are the arrows).
std::string char_of(int code);
// A copy with a to z turned into A to Z, every other byte kept.
std::string to_upper(std::string_view text);

// How the user's terminal and settings ask the console to behave.
struct ConsoleOptions {
    // How long a lone ESC waits for the rest of a sequence before it is the Esc key.
    std::chrono::milliseconds esc_timeout = KeyDecoder::kEscTimeout;
    RenderOptions render{};
};

class Console {
public:
    Console(Terminal& terminal, Clock& clock, ToneOutput& tones, ConsoleOptions options = {});

    void clear_screen();
    void set_color(int fg);
    void set_color(int fg, int bg);
    void locate(int row, int col);
    void put_text(std::string_view text);
    void put_line(std::string_view text);

    // Never waits: "" when no key waits, else the oldest key's text.
    std::string poll_key();
    // Waits, without using the processor, until a key is pressed, and returns its text.
    std::string wait_key();
    // One edited line at the cursor, with the value rules applied.
    std::string read_reply();
    // Exit status 0, the screen left as it is.
    [[noreturn]] void end_program();

    void play_tune(std::string_view text);
    // The terminal bell, sent with the next update.
    void beep();

    // Brings the terminal up to date with the screen model.
    void present();
    const Screen& screen() const { return screen_; }

private:
    std::optional<Key> take_key(bool block);
    void feed(const TerminalInput& input);

    Terminal& terminal_;
    Clock& clock_;
    Screen screen_;
    Renderer renderer_;
    KeyDecoder decoder_;
    TunePlayer tunes_;
    int bells_ = 0;
};

}  // namespace vorandexis
