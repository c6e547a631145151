// The console operations the program draws and reads through, under the names it uses.
// They change the screen model freely; the terminal is brought up to date only when the
// program is about to be seen waiting: before a key wait or poll, and before a tune waits.
//
// Every wait watches the terminal, the tunes' included: keys are decoded as they come
// and kept in order for the next key wait or poll, a resize repaints at once, Ctrl+Z
// suspends at once, and a hang-up ends the wait (TerminalClosed). While the terminal is
// smaller than the screen, a notice saying so stands in its place and the program stands
// still, the tunes too, until the screen fits again; keys typed meanwhile are dropped,
// except that Ctrl+C and Ctrl+\ end the program and Ctrl+Z suspends it.
#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "clock/clock.hpp"
#include "screen/screen.hpp"
#include "sound/tone_output.hpp"
#include "sound/tune_player.hpp"
#include "terminal/key.hpp"
#include "terminal/key_decoder.hpp"
#include "terminal/renderer.hpp"
#include "terminal/terminal.hpp"
#include "terminal/terminal_environment.hpp"

namespace vorandexis {

// end_program unwinds to main with the exit status, so every guard restores the
// terminal on the way out.
struct ProgramExit {
    int status;
};

// How the user's terminal and settings ask the console to behave.
struct ConsoleOptions {
    // How long a lone ESC waits for the rest of a sequence before it is the Esc key.
    std::chrono::milliseconds esc_timeout = KeyDecoder::kEscTimeout;
    RenderOptions render{};
};

// The options the environment asks for (ESCDELAY, the locale, COLORTERM).
ConsoleOptions console_options_from(EnvironmentLookup env);

class Console {
public:
    // Keys beyond this many waiting unread are dropped, so input nobody reads cannot
    // grow memory without limit.
    static constexpr std::size_t kMaxWaitingKeys = 4096;

    Console(Terminal& terminal, Clock& clock, ToneOutput& tones, ConsoleOptions options = {});

    void clear_screen();
    void set_color(int fg);
    void set_color(int fg, int bg);
    void locate(int row, int col);
    void put_text(std::string_view text);
    void put_line(std::string_view text);

    // "" when no key waits, else the oldest key's text. Does not wait for keys, only
    // for the end of a key sequence begun before it (at most the Esc time-out).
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
    // The tune player's clock: its sleeps are waits on the terminal.
    class ListeningClock final : public Clock {
    public:
        explicit ListeningClock(Console& console) : console_(console) {}
        time_point now() const override { return console_.clock_.now(); }
        void sleep_until(time_point t) override { console_.wait_until(t); }

    private:
        Console& console_;
    };

    // The oldest key, waiting for one as long as it takes.
    Key take_key();
    // Waits for input until `t`, watching the terminal.
    void wait_until(Moment t);
    // One wait on the terminal: until input comes, `until` passes (none: as long as it
    // takes) or the key decoder needs the time.
    void listen(std::optional<Moment> until);
    // Takes in what a read brought; true when anything came.
    bool take(const TerminalInput& input);
    // A key as the decoder completes it: acted on at once (Ctrl+Z, and anything while
    // the terminal is too small) or kept for the program.
    void decoded(Key key);
    void suspend();
    void look_at_size();
    // Stands still while the terminal is too small; first looks at its size once.
    void settle();
    [[noreturn]] void quit_from_notice();
    // The tunes stand still from the first hold to the last release.
    void hold();
    void release();

    // The decoder's keys go to decoded().
    class DecodedKeys final : public KeySink {
    public:
        explicit DecodedKeys(Console& console) : console_(console) {}
        void key(Key key) override { console_.decoded(key); }

    private:
        Console& console_;
    };

    Terminal& terminal_;
    Clock& clock_;

    Screen screen_;
    Renderer renderer_;
    // The bytes of an update, appended by the renderer; kept, with its room, for the
    // next one's.
    std::string frame_;
    bool bell_ = false;

    KeyDecoder decoder_;
    DecodedKeys decoded_{*this};
    // The one queue of keys: decoded and not yet taken, oldest first.
    std::deque<Key> keys_;
    // How many keys the read being taken in brought.
    std::size_t came_ = 0;
    // The last read brought more than one key: it was part of a burst, and more of it
    // may be waiting already.
    bool burst_ = false;

    ListeningClock listening_clock_{*this};
    TunePlayer tunes_;
    int holds_ = 0;

    // Unknown until the first wait.
    std::optional<TerminalSize> size_;
    bool small_ = false;
};

}  // namespace vorandexis
