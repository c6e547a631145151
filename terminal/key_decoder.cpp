// The key decoder's state machine: ground, escape and control sequences, string reports,
// mouse reports, bracketed paste and UTF-8.
#include "terminal/key_decoder.hpp"

#include <algorithm>
#include <array>

#include "screen/cp437.hpp"

namespace vorandexis {

namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kBel = 0x07;
constexpr std::uint8_t kCan = 0x18;
constexpr std::uint8_t kSub = 0x1A;

// ---- PC scan codes of the cursor, editing and function keys ------------------------

// One key with the codes the PC keyboard gives it alone and with Shift, Ctrl or Alt.
// Where the PC has no code of its own for a combination it repeats the plain one.
struct ScanCodes {
    std::uint8_t plain, shift, ctrl, alt;
};

constexpr ScanCodes kUpCodes{scan::kUp, scan::kUp, 141, 152};
constexpr ScanCodes kDownCodes{scan::kDown, scan::kDown, 145, 160};
constexpr ScanCodes kLeftCodes{scan::kLeft, scan::kLeft, scan::kCtrlLeft, 155};
constexpr ScanCodes kRightCodes{scan::kRight, scan::kRight, scan::kCtrlRight, 157};
constexpr ScanCodes kHomeCodes{scan::kHome, scan::kHome, scan::kCtrlHome, 151};
constexpr ScanCodes kEndCodes{scan::kEnd, scan::kEnd, scan::kCtrlEnd, 159};
constexpr ScanCodes kPageUpCodes{scan::kPageUp, scan::kPageUp, scan::kCtrlPageUp, 153};
constexpr ScanCodes kPageDownCodes{scan::kPageDown, scan::kPageDown, scan::kCtrlPageDown, 161};
constexpr ScanCodes kInsertCodes{scan::kInsert, scan::kInsert, 146, 162};
constexpr ScanCodes kDeleteCodes{scan::kDelete, scan::kDelete, 147, 163};

// F1 to F10 run in blocks of ten: plain 59, Shift 84, Ctrl 94, Alt 104.
constexpr ScanCodes function_key(int n) {
    if (n == 11) return {scan::kF11, 135, 137, 139};
    if (n == 12) return {scan::kF12, 136, 138, 140};
    const auto i = static_cast<std::uint8_t>(n - 1);
    return {static_cast<std::uint8_t>(scan::kF1 + i), static_cast<std::uint8_t>(84 + i),
            static_cast<std::uint8_t>(94 + i), static_cast<std::uint8_t>(104 + i)};
}

// The modifier parameter m is 1 plus Shift 1, Alt 2, Ctrl 4 (and Meta 8, ignored).
constexpr int kShift = 1;
constexpr int kAlt = 2;
constexpr int kCtrl = 4;

Key pick(const ScanCodes& codes, int mods) {
    if (mods & kCtrl) return Key::extended(codes.ctrl);
    if (mods & kAlt) return Key::extended(codes.alt);
    if (mods & kShift) return Key::extended(codes.shift);
    return Key::extended(codes.plain);
}

// The Alt scan code of a letter or digit key; 0 for keys that have none here.
std::uint8_t alt_scan_code(std::uint8_t ch) {
    static constexpr std::string_view kRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    static constexpr std::uint8_t kFirst[] = {16, 30, 44};
    if (ch >= 'a' && ch <= 'z') ch = static_cast<std::uint8_t>(ch - 'a' + 'A');
    for (int r = 0; r < 3; ++r) {
        const auto at = kRows[r].find(static_cast<char>(ch));
        if (at != std::string_view::npos) return static_cast<std::uint8_t>(kFirst[r] + at);
    }
    // The digit row: Alt+1 is 120, ..., Alt+0 129, then Alt+- and Alt+=.
    if (ch >= '1' && ch <= '9') return static_cast<std::uint8_t>(120 + (ch - '1'));
    if (ch == '0') return 129;
    if (ch == '-') return 130;
    if (ch == '=') return 131;
    return 0;
}

// The numbers of a parameter string such as "1;5": empty fields are 0. False when the
// string holds anything but digits and semicolons (private markers, intermediates,
// sub-parameters), or more numbers than any key sequence has.
struct Params {
    std::array<int, 4> values{};
    int count = 0;
};

bool parse_params(std::string_view text, Params& out) {
    out = Params{};
    if (text.empty()) return true;
    out.count = 1;
    for (char c : text) {
        if (c == ';') {
            if (out.count == static_cast<int>(out.values.size())) return false;
            ++out.count;
        } else if (c >= '0' && c <= '9') {
            int& v = out.values[static_cast<std::size_t>(out.count - 1)];
            // No key number has more than three digits; larger ones cannot be keys.
            if (v > 9999) return false;
            v = v * 10 + (c - '0');
        } else {
            return false;
        }
    }
    return true;
}

// The modifier bits of parameter m (1 or absent: none).
int modifiers(int m) { return m > 1 ? m - 1 : 0; }

// The key of `CSI n ~` (also rxvt's `^` and `@` endings for Ctrl and Ctrl+Shift; its
// `$` for Shift is an intermediate byte, not an ending, and cannot be told apart from
// the start of a longer sequence); nullptr for none.
const ScanCodes* tilde_key(int n) {
    static constexpr std::array<ScanCodes, 12> kFunction = {
        function_key(1), function_key(2), function_key(3), function_key(4),  function_key(5),  function_key(6),
        function_key(7), function_key(8), function_key(9), function_key(10), function_key(11), function_key(12)};
    switch (n) {
        case 1:
        case 7: return &kHomeCodes;
        case 2: return &kInsertCodes;
        case 3: return &kDeleteCodes;
        case 4:
        case 8: return &kEndCodes;
        case 5: return &kPageUpCodes;
        case 6: return &kPageDownCodes;
        // F1 to F5 are 11 to 15; 16 and 22 are skipped by the numbering.
        case 11:
        case 12:
        case 13:
        case 14:
        case 15: return &kFunction[static_cast<std::size_t>(n - 11)];
        case 17:
        case 18:
        case 19:
        case 20:
        case 21: return &kFunction[static_cast<std::size_t>(n - 12)];
        case 23:
        case 24: return &kFunction[static_cast<std::size_t>(n - 13)];
        default: return nullptr;
    }
}

// The key of a letter final byte, shared by CSI and SS3: arrows, Home, End, F1 to F4.
const ScanCodes* letter_key(std::uint8_t final_byte) {
    static constexpr std::array<ScanCodes, 4> kF1to4 = {function_key(1), function_key(2), function_key(3),
                                                        function_key(4)};
    switch (final_byte) {
        case 'A': return &kUpCodes;
        case 'B': return &kDownCodes;
        case 'C': return &kRightCodes;
        case 'D': return &kLeftCodes;
        case 'H': return &kHomeCodes;
        case 'F': return &kEndCodes;
        case 'P':
        case 'Q':
        case 'R':
        case 'S': return &kF1to4[static_cast<std::size_t>(final_byte - 'P')];
        default: return nullptr;
    }
}

// rxvt sends Shift+arrows as `CSI a` to `CSI d` and Ctrl+arrows as `SS3 a` to `SS3 d`.
const ScanCodes* rxvt_arrow(std::uint8_t final_byte) {
    if (final_byte >= 'a' && final_byte <= 'd') return letter_key(static_cast<std::uint8_t>(final_byte - 'a' + 'A'));
    return nullptr;
}

bool is_final(std::uint8_t b) { return b >= 0x40 && b <= 0x7E; }

// The byte after ESC that opens a string a terminal sends back: OSC `]`, DCS `P`, APC
// `_`, PM `^`, SOS `X`.
bool opens_report(std::uint8_t b) { return b == ']' || b == 'P' || b == '_' || b == '^' || b == 'X'; }

}  // namespace

// ---- input bytes --------------------------------------------------------------------

void KeyDecoder::feed(std::string_view bytes, Moment at, KeySink& keys) {
    // A held ESC whose time-out passed before these bytes came is the Esc key on its own.
    // Bytes of the same moment as the last ones continue them, even with no time-out
    // at all: where a read ends must not change the keys.
    if (at > last_input_) advance(at, keys);
    sink_ = &keys;
    // A CR LF pair stays one Enter when a read ends between the two: after_cr_ lives on
    // from one feed to the next.
    for (char c : bytes) byte(static_cast<std::uint8_t>(c));
    if (!bytes.empty()) last_input_ = at;
}

bool KeyDecoder::needs_time(std::string_view bytes) const {
    if (waiting()) return true;
    return std::any_of(bytes.begin(), bytes.end(), [](char c) {
        return static_cast<std::uint8_t>(c) == kEsc || static_cast<std::uint8_t>(c) >= 0x80;
    });
}

void KeyDecoder::advance(Moment now, KeySink& keys) {
    sink_ = &keys;
    // A long silence may end a sequence cut short inside a paste and then the paste.
    for (std::optional<Moment> due = deadline(); due && now >= *due; due = deadline()) expire();
}

std::optional<Moment> KeyDecoder::deadline() const {
    if (state_ != State::Ground) return last_input_ + esc_timeout_;
    if (in_paste_) return last_input_ + std::max(esc_timeout_, kPasteTimeout);
    return std::nullopt;
}

void KeyDecoder::expire() {
    if (state_ != State::Ground) {
        // A sequence cut short is dropped; only ESC on its own means the Esc key.
        if (state_ == State::Escape) push(Key::character(keycode::kEsc));
        reset_sequence();
        return;
    }
    // The paste's end marker never came.
    in_paste_ = false;
}

void KeyDecoder::push(Key key) {
    // A paste types its characters and nothing else: no Enter, Tab, Esc or Ctrl+C, no
    // cursor key from an escape sequence that came with the text.
    if (in_paste_ && (key.kind != Key::Kind::Char || key.code < 0x20)) return;
    sink_->key(key);
}

void KeyDecoder::reset_sequence() {
    state_ = State::Ground;
    param_len_ = 0;
    overflow_ = false;
    continuation_left_ = 0;
    mouse_left_ = 0;
}

void KeyDecoder::byte(std::uint8_t b) {
    switch (state_) {
        case State::Ground: ground(b); break;
        case State::Escape: escape(b); break;
        case State::Csi: collect(b, false); break;
        case State::Ss3: collect(b, true); break;
        case State::LinuxFn:
            if (is_final(b)) {
                // The Linux console's F1 to F5: ESC [ [ A to ESC [ [ E.
                if (b >= 'A' && b <= 'E') push(Key::extended(static_cast<std::uint8_t>(scan::kF1 + (b - 'A'))));
                reset_sequence();
            } else {
                reset_sequence();
                ground(b);
            }
            break;
        case State::Utf8: utf8(b); break;
        case State::Report:
        case State::ReportEscape: report(b); break;
        case State::Mouse:
            // The button and the column and row, each a byte of any value.
            if (--mouse_left_ == 0) reset_sequence();
            break;
    }
}

void KeyDecoder::ground(std::uint8_t b) {
    const bool was_cr = after_cr_;
    after_cr_ = false;
    if (b >= 0x20 && b < 0x7F) {
        push(Key::character(b));
        return;
    }
    switch (b) {
        case '\r':
            after_cr_ = true;
            push(Key::character(keycode::kEnter));
            return;
        case '\n':
            if (!was_cr) push(Key::character(keycode::kEnter));
            return;
        case 0x7F:
        case 0x08: push(Key::character(keycode::kBackspace)); return;
        case '\t': push(Key::character(keycode::kTab)); return;
        case 0x03: push(Key::character(keycode::kCtrlC)); return;
        case 0x1A: push(Key::character(keycode::kCtrlZ)); return;
        case 0x1C: push(Key::ctrl_break()); return;
        case kEsc: state_ = State::Escape; return;
        default: break;
    }
    if (b >= 0x80) {
        utf8(b);
        return;
    }
    // Any other control byte has no key on the PC keyboard: dropped, never echoed.
}

void KeyDecoder::escape(std::uint8_t b) {
    if (b == '[') {
        state_ = State::Csi;
        param_len_ = 0;
        overflow_ = false;
        return;
    }
    if (b == 'O') {
        state_ = State::Ss3;
        param_len_ = 0;
        overflow_ = false;
        return;
    }
    if (opens_report(b)) {
        // A terminal's report wins over Alt+Shift+P and Alt+Shift+X, which send the
        // same ESC P and ESC X.
        state_ = State::Report;
        return;
    }
    if (b >= 0x20 && b < 0x7F) {
        // Alt with a key: terminals send ESC before the key's character.
        if (const std::uint8_t code = alt_scan_code(b)) push(Key::extended(code));
        state_ = State::Ground;
        return;
    }
    if (b == 0x7F) {
        // Alt+Backspace.
        push(Key::extended(14));
        state_ = State::Ground;
        return;
    }
    // A control byte or a non-ASCII character: the ESC was the Esc key on its own.
    push(Key::character(keycode::kEsc));
    state_ = State::Ground;
    ground(b);
}

void KeyDecoder::collect(std::uint8_t b, bool ss3) {
    if (!ss3 && b == '[' && param_len_ == 0) {
        state_ = State::LinuxFn;
        return;
    }
    if (!ss3 && b == 'M' && param_len_ == 0) {
        state_ = State::Mouse;
        mouse_left_ = 3;
        return;
    }
    if (is_final(b)) {
        if (!overflow_) {
            if (ss3) finish_ss3(b);
            else finish_csi(b);
        }
        reset_sequence();
        return;
    }
    if (b >= 0x20 && b <= 0x3F) {
        // Parameter and intermediate bytes. A runaway sequence keeps being swallowed
        // without holding more than kMaxParams of it.
        if (param_len_ < kMaxParams) params_[param_len_++] = static_cast<char>(b);
        else overflow_ = true;
        return;
    }
    // A byte that cannot stand in a sequence breaks it: the part read is dropped and the
    // byte counts on its own (ESC starting the next sequence).
    reset_sequence();
    ground(b);
}

void KeyDecoder::finish_csi(std::uint8_t final_byte) {
    Params p;
    if (!parse_params(std::string_view(params_, param_len_), p)) return;
    const int n = p.count >= 1 ? p.values[0] : 0;
    const int mods = modifiers(p.count >= 2 ? p.values[1] : 1);

    if (const ScanCodes* codes = letter_key(final_byte)) {
        // `CSI A` or `CSI 1;m A`; another first number is no key.
        if (n <= 1) push(pick(*codes, mods));
        return;
    }
    switch (final_byte) {
        case '~':
        case '^':
        case '@': {
            const std::string_view text(params_, param_len_);
            if (final_byte == '~' && (text == "200" || text == "201")) {
                // The bracketed-paste markers, exactly as terminals send them; a second
                // start inside a paste changes nothing.
                in_paste_ = text == "200";
                return;
            }
            // Unknown numbers are swallowed.
            const ScanCodes* codes = tilde_key(n);
            if (codes == nullptr) return;
            int m = mods;
            if (final_byte == '^') m |= kCtrl;
            if (final_byte == '@') m |= kCtrl | kShift;
            push(pick(*codes, m));
            return;
        }
        case 'Z':
            // Shift+Tab.
            if (p.count == 0) push(Key::extended(15));
            return;
        default:
            if (p.count == 0) {
                if (const ScanCodes* codes = rxvt_arrow(final_byte)) push(pick(*codes, kShift));
            }
            return;
    }
}

void KeyDecoder::finish_ss3(std::uint8_t final_byte) {
    // Some terminals put the modifier alone between SS3 and the letter: ESC O 5 P.
    Params p;
    if (!parse_params(std::string_view(params_, param_len_), p) || p.count > 1) return;
    const int mods = modifiers(p.count == 1 ? p.values[0] : 1);
    if (const ScanCodes* codes = letter_key(final_byte)) {
        push(pick(*codes, mods));
    } else if (const ScanCodes* arrow = rxvt_arrow(final_byte); arrow && p.count == 0) {
        push(pick(*arrow, kCtrl));
    }
}

// ---- reports: strings the terminal sends back ---------------------------------------

void KeyDecoder::report(std::uint8_t b) {
    // The body is never stored, so a report of any length costs nothing.
    if (state_ == State::ReportEscape) {
        if (b == '\\') {
            // ST, ESC backslash: the report is over.
            reset_sequence();
            return;
        }
        // Any other ESC ends the report unterminated and starts the next sequence.
        state_ = State::Escape;
        escape(b);
        return;
    }
    switch (b) {
        case kBel: reset_sequence(); return;
        case kEsc: state_ = State::ReportEscape; return;
        case kCan:
        case kSub:
            // As in the terminal's own parser, CAN and SUB cancel the string; they count
            // on their own (SUB is Ctrl+Z).
            reset_sequence();
            ground(b);
            return;
        default:
            // Body, 0x9C included: in UTF-8 input it is a continuation byte (of Ŝ,
            // for one) and a title report may hold such text; as an 8-bit ST it would
            // end the report early and type the rest.
            return;
    }
}

// ---- UTF-8 --------------------------------------------------------------------------

void KeyDecoder::utf8(std::uint8_t b) {
    if (state_ != State::Utf8) {
        // A lead byte; the ranges of the second byte rule out overlong forms,
        // surrogates and values beyond U+10FFFF.
        second_min_ = 0x80;
        second_max_ = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            continuation_left_ = 1;
            code_point_ = b & 0x1Fu;
        } else if (b >= 0xE0 && b <= 0xEF) {
            continuation_left_ = 2;
            code_point_ = b & 0x0Fu;
            if (b == 0xE0) second_min_ = 0xA0;
            if (b == 0xED) second_max_ = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            continuation_left_ = 3;
            code_point_ = b & 0x07u;
            if (b == 0xF0) second_min_ = 0x90;
            if (b == 0xF4) second_max_ = 0x8F;
        } else {
            // A stray continuation byte or one that never starts a character.
            return;
        }
        first_continuation_ = true;
        state_ = State::Utf8;
        return;
    }
    const std::uint8_t lo = first_continuation_ ? second_min_ : 0x80;
    const std::uint8_t hi = first_continuation_ ? second_max_ : 0xBF;
    if (b < lo || b > hi) {
        // The character is broken: drop what was read, and let the byte count alone.
        reset_sequence();
        ground(b);
        return;
    }
    first_continuation_ = false;
    code_point_ = (code_point_ << 6) | (b & 0x3Fu);
    if (--continuation_left_ > 0) return;
    state_ = State::Ground;
    // Only glyphs of bytes 128 to 255 are typed characters: the glyphs of the low bytes
    // would otherwise act as Enter, Tab or Backspace.
    if (const auto byte = unicode_to_cp437(code_point_); byte && *byte >= 0x80) push(Key::character(*byte));
}

}  // namespace vorandexis
