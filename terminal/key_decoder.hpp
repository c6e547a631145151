// Turns the bytes a terminal sends into the keys of a PC keyboard. Pure: bytes go in
// with feed() and the moment they came in, the time with advance(), and each key goes
// to the caller's KeySink the moment it is complete; deadline() says when the decoder
// next needs to be told the time. The decoder keeps no keys: the one queue of keys
// waiting to be read, and its bound, are the caller's.
//
// - Printable ASCII is a character key; Enter is CR or LF, and a LF right after a CR
//   is part of that Enter however the two were split between reads (CR CR LF is two
//   Enters, LF CR two as well); Backspace is DEL or BS (character 8); Tab 9;
//   Ctrl+C 3; Ctrl+Z 26; Ctrl+\ is Ctrl+Break. Other control bytes are dropped.
// - A lone ESC is the Esc key (27) once the time-out has passed without more bytes.
// - CSI and SS3 sequences of cursor, editing and function keys become PC scan codes,
//   with Shift, Alt and Ctrl taken from the modifier parameter where the PC keyboard
//   has a code of its own for the combination (Ctrl+Left 115, Alt+F1 104, ...).
// - ESC before a letter or a digit is Alt with that key (Alt+A scan code 30, Alt+1
//   120); ESC before another printable byte is dropped together with it; ESC before a
//   control byte or a non-ASCII character is the Esc key, and the byte counts alone.
// - Strings a terminal sends back (OSC `ESC ]`, DCS `ESC P`, APC `ESC _`, PM `ESC ^`,
//   SOS `ESC X`) are swallowed up to BEL or ST (`ESC \`), however long, without being
//   stored. So Alt+Shift+P and Alt+Shift+X, which send ESC P and ESC X, give no key
//   (and what is typed right after them goes too, until the input pauses for the Esc
//   time-out); Alt+P and Alt+X are still ESC p and ESC x. An ESC before anything but
//   a backslash ends the string unterminated and starts the next sequence; CAN and
//   SUB cancel it and count alone (SUB is Ctrl+Z). The 8-bit ST 0x9C is no
//   terminator: in UTF-8 it continues a character.
// - An X10 mouse report, ESC [ M and three bytes of any value, is swallowed whole.
//   SGR and urxvt mouse reports (ESC [ < ... M or m, ESC [ b;x;y M) are CSI sequences
//   without a key, and go as those do.
// - A bracketed paste, between ESC [200~ and ESC [201~, types its characters only
//   (printable ASCII, and UTF-8 as below): line ends, Tab, other control bytes and
//   escape sequences inside it give no key, so a pasted line end waits for the user's
//   own Enter and an empty paste gives nothing. Only ESC [201~ ends it; the Esc
//   time-out does not (a long paste comes in over many reads), but a paste whose end
//   was lost ends once the input has been quiet for kPasteTimeout, so that the user's
//   Enter, Esc and Ctrl+C count again.
// - Unknown and broken sequences are swallowed whole and give no key at all; a
//   sequence or string cut short is dropped once the input has been quiet for the Esc
//   time-out.
// - UTF-8 characters become the code page 437 byte of their glyph when it is one of
//   128 to 255; others, and malformed UTF-8, are dropped. (Glyphs of bytes below 32
//   are not accepted: a typed ♪ must not act as Enter.)
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "terminal/key.hpp"
#include "terminal/terminal.hpp"

namespace vorandexis {

// Where a decoder hands each key, in the order they were typed.
class KeySink {
public:
    virtual void key(Key key) = 0;

protected:
    ~KeySink() = default;
};

class KeyDecoder {
public:
    // How long the input must stay quiet before a lone ESC counts as the Esc key,
    // unless the user sets another.
    static constexpr std::chrono::milliseconds kEscTimeout{50};
    // How long the input must stay quiet inside a paste before the paste counts as
    // over without its end marker (the Esc time-out instead, when that is longer).
    static constexpr std::chrono::milliseconds kPasteTimeout{1000};

    explicit KeyDecoder(std::chrono::milliseconds esc_timeout = kEscTimeout) : esc_timeout_(esc_timeout) {}

    // Bytes that came in together at moment `at`; the keys they complete go to `keys`.
    // However the bytes of one moment are cut into feeds, the keys are the same.
    void feed(std::string_view bytes, Moment at, KeySink& keys);
    // Whether the keys of `bytes` depend on the moment they came: while part of a
    // sequence is held back or a paste goes on, and for bytes that may begin a sequence
    // or a character (ESC, bytes above 127). Other bytes give the same keys fed with any
    // moment.
    bool needs_time(std::string_view bytes) const;
    // The time is `now`: once the input has been quiet for the Esc time-out, a held
    // ESC becomes the Esc key and a partial sequence, report or character is dropped;
    // once quiet for the paste time-out, a paste is over. An Esc key goes to `keys`.
    void advance(Moment now, KeySink& keys);
    // When advance() must next be called: the end of the Esc time-out while part of a
    // sequence, a report or a UTF-8 character is held back, else the end of the paste
    // time-out inside a paste; nothing otherwise.
    std::optional<Moment> deadline() const;
    bool waiting() const { return state_ != State::Ground || in_paste_; }

private:
    enum class State : std::uint8_t { Ground, Escape, Csi, LinuxFn, Ss3, Utf8, Report, ReportEscape, Mouse };

    void byte(std::uint8_t b);
    void ground(std::uint8_t b);
    void escape(std::uint8_t b);
    void collect(std::uint8_t b, bool ss3);
    void finish_csi(std::uint8_t final_byte);
    void finish_ss3(std::uint8_t final_byte);
    void utf8(std::uint8_t b);
    void report(std::uint8_t b);
    void push(Key key);
    void reset_sequence();
    void expire();

    std::chrono::milliseconds esc_timeout_;
    Moment last_input_{};
    State state_ = State::Ground;
    bool after_cr_ = false;
    // Between the start and end markers of a bracketed paste.
    bool in_paste_ = false;
    // The parameter and intermediate bytes of the sequence being read; a longer run
    // than fits marks it as broken (it is then swallowed up to its final byte).
    static constexpr std::size_t kMaxParams = 16;
    char params_[kMaxParams] = {};
    std::size_t param_len_ = 0;
    bool overflow_ = false;
    // The UTF-8 character being read.
    char32_t code_point_ = 0;
    int continuation_left_ = 0;
    std::uint8_t second_min_ = 0x80;
    std::uint8_t second_max_ = 0xBF;
    bool first_continuation_ = false;
    // The bytes of an X10 mouse report still to come.
    int mouse_left_ = 0;
    // Where the keys of the feed() or advance() under way go.
    KeySink* sink_ = nullptr;
};

}  // namespace vorandexis
