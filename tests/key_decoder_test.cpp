// The key decoder: tables of byte sequences and the keys they give, whole and split
// anywhere, the Esc time-out, reports, pastes and random input.
#include "terminal/key_decoder.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vorandexis {
namespace {

using Keys = std::vector<Key>;

Key ch(std::uint8_t c) { return Key::character(c); }
Key ext(std::uint8_t s) { return Key::extended(s); }

// Unless a test says otherwise, bytes come in at kT0, and kQuietAfter is long after.
const Moment kT0{std::chrono::seconds{1}};
const Moment kQuietAfter = kT0 + std::chrono::seconds{1};

// The decoder with the keys it hands out kept in order until taken, as the console
// keeps them.
class Decoder final : public KeySink {
public:
    explicit Decoder(std::chrono::milliseconds esc_timeout = KeyDecoder::kEscTimeout) : decoder_(esc_timeout) {}

    void feed(std::string_view bytes, Moment at) { decoder_.feed(bytes, at, *this); }
    void advance(Moment now) { decoder_.advance(now, *this); }
    std::optional<Moment> deadline() const { return decoder_.deadline(); }
    bool waiting() const { return decoder_.waiting(); }
    bool needs_time(std::string_view bytes) const { return decoder_.needs_time(bytes); }
    // The oldest key not yet taken.
    std::optional<Key> next() {
        if (keys_.empty()) return std::nullopt;
        const Key key = keys_.front();
        keys_.erase(keys_.begin());
        return key;
    }
    void key(Key key) override { keys_.push_back(key); }

private:
    KeyDecoder decoder_;
    Keys keys_;
};

Keys drain(Decoder& d) {
    Keys keys;
    while (auto k = d.next()) keys.push_back(*k);
    return keys;
}

// Feeds the bytes in one piece, then lets the Esc time-out pass.
Keys decode(std::string_view bytes) {
    Decoder d;
    d.feed(bytes, kT0);
    d.advance(kQuietAfter);
    return drain(d);
}

std::string describe(const Keys& keys) {
    std::string s;
    for (const Key& k : keys) {
        if (k.kind == Key::Kind::Char) s += "char " + std::to_string(k.code) + " ";
        if (k.kind == Key::Kind::Extended) s += "scan " + std::to_string(k.code) + " ";
        if (k.kind == Key::Kind::Break) s += "break ";
    }
    return s.empty() ? "nothing" : s;
}

struct Case {
    const char* name;
    std::string bytes;
    Keys keys;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class KeyDecoderTable : public ::testing::TestWithParam<Case> {};

// Feeds the bytes in the pieces given, all at kT0, then lets the Esc time-out pass.
Keys decode_in_pieces(std::string_view bytes, std::initializer_list<std::size_t> cuts) {
    Decoder d;
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        d.feed(bytes.substr(from, cut - from), kT0);
        from = cut;
    }
    d.feed(bytes.substr(from), kT0);
    d.advance(kQuietAfter);
    return drain(d);
}

TEST_P(KeyDecoderTable, DecodesWholeAndSplitAnywhere) {
    const Case& c = GetParam();
    const Keys whole = decode(c.bytes);
    EXPECT_EQ(whole, c.keys) << "got " << describe(whole) << ", want " << describe(c.keys);

    // A terminal may hand the same bytes over one at a time, or cut them anywhere
    // between two reads.
    Decoder d;
    for (char b : c.bytes) d.feed(std::string_view(&b, 1), kT0);
    d.advance(kQuietAfter);
    const Keys split = drain(d);
    EXPECT_EQ(split, c.keys) << "byte by byte: got " << describe(split);
    for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
        const Keys two = decode_in_pieces(c.bytes, {cut});
        EXPECT_EQ(two, c.keys) << "cut after byte " << cut << ": got " << describe(two);
    }
}

std::string esc(std::string_view rest) { return "\x1b" + std::string(rest); }

// clang-format off
const Case kCharacters[] = {
    {"printable", "aZ9 ~", {ch('a'), ch('Z'), ch('9'), ch(' '), ch('~')}},
    {"enter_cr", "\r", {ch(13)}},
    {"enter_lf", "\n", {ch(13)}},
    {"two_crs", "\r\r", {ch(13), ch(13)}},
    // A LF right after a CR belongs to its Enter, however a read splits the two.
    {"cr_lf", "\r\n", {ch(13)}},
    {"cr_cr_lf", "\r\r\n", {ch(13), ch(13)}},
    {"lf_cr", "\n\r", {ch(13), ch(13)}},
    {"lines_with_cr_lf", "ab\r\ncd\r\n", {ch('a'), ch('b'), ch(13), ch('c'), ch('d'), ch(13)}},
    {"backspace_del_and_bs", "\x7f\x08", {ch(8), ch(8)}},
    {"tab", "\t", {ch(9)}},
    {"ctrl_c", "\x03", {ch(3)}},
    {"ctrl_z", "\x1a", {ch(26)}},
    {"ctrl_backslash_is_break", "\x1c", {Key::ctrl_break()}},
    {"other_controls_dropped", std::string("\x00\x01\x07\x0b\x0c\x0e\x11\x13\x1d\x1e\x1f", 11), {}},
    {"lone_esc_after_timeout", "\x1b", {ch(27)}},
    {"esc_then_control", "\x1b\r", {ch(27), ch(13)}},
    {"esc_esc", "\x1b\x1b", {ch(27), ch(27)}},
    {"utf8_in_cp437", "\xc3\xa9\xc3\x9f\xe2\x96\x91\xc2\xa0", {ch(130), ch(225), ch(176), ch(255)}},
    {"utf8_not_in_cp437", "\xe2\x82\xac\xf0\x9f\x98\x80x", {ch('x')}},
    // Glyphs of the low bytes would act as control keys: ♪ is byte 13, ◘ byte 8.
    {"utf8_low_glyphs_refused", "\xe2\x99\xaa\xe2\x97\x98", {}},
    {"utf8_invalid_dropped", "\x80\xbf\xc0\xaf\xc1\xbf\xf5\xff" "a", {ch('a')}},
    {"utf8_overlong_and_surrogate", "\xe0\x80\xaf\xed\xa0\x80" "b", {ch('b')}},
    {"utf8_cut_by_ascii", "\xc3" "a", {ch('a')}},
    {"utf8_cut_by_esc_sequence", "\xe2\x96\x1b[A", {ext(scan::kUp)}},
    {"utf8_cut_at_end", "\xe2\x96", {}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Characters, KeyDecoderTable, ::testing::ValuesIn(kCharacters),
                         [](const auto& info) { return std::string(info.param.name); });

// clang-format off
const Case kSequences[] = {
    {"csi_arrows", esc("[A") + esc("[B") + esc("[C") + esc("[D"),
     {ext(scan::kUp), ext(scan::kDown), ext(scan::kRight), ext(scan::kLeft)}},
    {"ss3_arrows", esc("OA") + esc("OB") + esc("OC") + esc("OD"),
     {ext(scan::kUp), ext(scan::kDown), ext(scan::kRight), ext(scan::kLeft)}},
    {"home_forms", esc("[H") + esc("OH") + esc("[1~") + esc("[7~"),
     {ext(71), ext(71), ext(71), ext(71)}},
    {"end_forms", esc("[F") + esc("OF") + esc("[4~") + esc("[8~"),
     {ext(79), ext(79), ext(79), ext(79)}},
    {"editing_keys", esc("[2~") + esc("[3~") + esc("[5~") + esc("[6~"),
     {ext(scan::kInsert), ext(scan::kDelete), ext(scan::kPageUp), ext(scan::kPageDown)}},
    {"f1_to_f4_ss3", esc("OP") + esc("OQ") + esc("OR") + esc("OS"), {ext(59), ext(60), ext(61), ext(62)}},
    {"f1_to_f4_tilde", esc("[11~") + esc("[12~") + esc("[13~") + esc("[14~"),
     {ext(59), ext(60), ext(61), ext(62)}},
    {"f1_to_f4_linux_console", esc("[[A") + esc("[[D") + esc("[[E"), {ext(59), ext(62), ext(63)}},
    {"f5_to_f12",
     esc("[15~") + esc("[17~") + esc("[18~") + esc("[19~") + esc("[20~") + esc("[21~") + esc("[23~") +
         esc("[24~"),
     {ext(63), ext(64), ext(65), ext(66), ext(67), ext(68), ext(133), ext(134)}},
    {"ctrl_cursor_keys",
     esc("[1;5D") + esc("[1;5C") + esc("[1;5F") + esc("[6;5~") + esc("[1;5H") + esc("[5;5~"),
     {ext(115), ext(116), ext(117), ext(118), ext(119), ext(132)}},
    {"ctrl_end_other_forms", esc("[4;5~") + esc("[8;5~"), {ext(117), ext(117)}},
    {"ctrl_with_shift_still_ctrl", esc("[1;6D"), {ext(115)}},
    {"shift_arrows_are_plain", esc("[1;2A") + esc("[1;2D"), {ext(scan::kUp), ext(scan::kLeft)}},
    {"modified_function_keys", esc("[1;2P") + esc("[1;5P") + esc("[1;3P") + esc("[24;2~") + esc("[15;5~"),
     {ext(84), ext(94), ext(104), ext(136), ext(98)}},
    {"ss3_with_modifier", esc("O5P"), {ext(94)}},
    {"meta_only_is_plain", esc("[1;9A"), {ext(scan::kUp)}},
    {"rxvt_forms", esc("[2^") + esc("[3@") + esc("Od") + esc("[a"),
     {ext(146), ext(147), ext(115), ext(scan::kUp)}},
    {"shift_tab", esc("[Z"), {ext(15)}},
    {"alt_letters_and_digits", esc("a") + esc("Z") + esc("q") + esc("1") + esc("0"),
     {ext(30), ext(44), ext(16), ext(120), ext(129)}},
    {"alt_other_printable_dropped", esc("!") + esc("{") + "x", {ch('x')}},
    {"keys_around_sequence", "a" + esc("[A") + "b", {ch('a'), ext(scan::kUp), ch('b')}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Sequences, KeyDecoderTable, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

// Strings a terminal sends back: read whole, typed nowhere, whichever way they end.
// clang-format off
const Case kReports[] = {
    {"osc_with_bel", esc("]11;rgb:0000/0000/0000\a") + "x", {ch('x')}},
    {"osc_with_st", esc("]11;rgb:ffff/ffff/ffff") + esc("\\") + "x", {ch('x')}},
    {"dcs", esc("P1+r544e=787465726d") + esc("\\") + "y", {ch('y')}},
    {"apc", esc("_Gi=31;OK") + esc("\\") + "y", {ch('y')}},
    {"pm", esc("^private") + esc("\\") + "y", {ch('y')}},
    {"sos", esc("Xstring\a") + "y", {ch('y')}},
    {"keys_around_reports", "a" + esc("]4;1;rgb:aa/00/00\a") + esc("[B") + esc("P>|term 1.0") + esc("\\") + "b",
     {ch('a'), ext(scan::kDown), ch('b')}},
    // 0x9C continues a UTF-8 character (here Ŝ): it does not end the report early.
    {"utf8_body_with_byte_9c", esc("]lTitle \xc5\x9c \xe2\x9c\x9c") + esc("\\") + "z", {ch('z')}},
    {"controls_in_body_are_body", esc("]0;a\r\n\tb\x03\x7f\x1c\a") + "q", {ch('q')}},
    {"cut_by_next_sequence", esc("]11;rgb:00") + esc("[A"), {ext(scan::kUp)}},
    {"cut_by_esc_key", esc("]11;rgb:00") + esc("\r"), {ch(27), ch(13)}},
    {"cancelled_by_can", esc("]11;rgb\x18") + "d", {ch('d')}},
    {"cancelled_by_sub", esc("P1$r\x1a") + "d", {ch(26), ch('d')}},
    {"cut_at_end", esc("]11;rgb:ff"), {}},
    // Alt+Shift+P and Alt+Shift+X send what opens a DCS and a SOS: the report wins.
    {"alt_shift_p_and_x", esc("P") + esc("X"), {}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Reports, KeyDecoderTable, ::testing::ValuesIn(kReports),
                         [](const auto& info) { return std::string(info.param.name); });

// A bracketed paste types its characters and nothing else.
std::string paste(std::string_view text) { return esc("[200~") + std::string(text) + esc("[201~"); }

// clang-format off
const Case kPastes[] = {
    // The pasted line end waits for the user's own Enter.
    {"paste_of_code_and_line_end", paste("ca\r\n"), {ch('c'), ch('a')}},
    {"paste_then_enter", paste("ca\r\n") + "\r", {ch('c'), ch('a'), ch(13)}},
    {"paste_with_tabs_and_escape_sequences",
     paste("a\tb" + esc("[A") + esc("[31m") + "c" + esc("x") + esc("OP") + "d" + esc("]0;t\a") + "e\t"),
     {ch('a'), ch('b'), ch('c'), ch('d'), ch('e')}},
    {"paste_with_control_keys", paste("\x03\x1a\x1c\x7f\x08\x1b\r\x1b\x1b\tz\n"), {ch('z')}},
    {"paste_with_utf8", paste("\xc3\xa9\xe2\x82\xac\xe2\x99\xaa\r\xc2\xa0"), {ch(130), ch(255)}},
    {"empty_paste", paste(""), {}},
    {"paste_of_line_ends_only", paste("\r\n\r\n\n"), {}},
    {"keys_after_paste_count", paste("x\t") + esc("[B") + "\t\x1b", {ch('x'), ext(scan::kDown), ch(9), ch(27)}},
    {"second_start_inside_paste", paste("a" + esc("[200~") + "\r") + "\r", {ch('a'), ch(13)}},
    {"only_esc_201_tilde_ends_a_paste", paste("a" + esc("[2011~") + esc("[201;5~") + esc("[0201~") + "\r") + "\r",
     {ch('a'), ch(13)}},
    // The input stays quiet after these: the lost end marker costs nothing more.
    {"paste_without_end", esc("[200~") + "ab\r\x1b", {ch('a'), ch('b')}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Pastes, KeyDecoderTable, ::testing::ValuesIn(kPastes),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing of these may come out as keys: not the ESC, not the letters of the sequence.
// clang-format off
const Case kSwallowed[] = {
    {"bracketed_paste_markers", esc("[200~") + "hi" + esc("[201~"), {ch('h'), ch('i')}},
    {"unknown_tilde_number", esc("[99~") + esc("[16~") + esc("[0~"), {}},
    {"unknown_final", esc("[1;5x") + esc("[q") + esc("Oz"), {}},
    {"private_marker_mouse_report", esc("[<0;12;5M") + esc("[?1;2c"), {}},
    {"sgr_mouse_press_and_release", esc("[<0;80;25M") + esc("[<0;80;25m") + esc("[<64;1;1M") + "a", {ch('a')}},
    {"urxvt_mouse_report", esc("[32;10;5M") + "a", {ch('a')}},
    // X10: ESC [ M, then button, column and row as one byte each, of any value.
    {"x10_mouse_report", esc("[M !!") + esc("[M#\x7f\xff") + "a", {ch('a')}},
    {"x10_mouse_bytes_like_esc_and_cr", esc("[M\x1b\r\x1b") + esc("[M\x1b[A") + "a", {ch('a')}},
    {"x10_mouse_bytes_like_utf8_and_controls", esc("[M\xc3\x03\x1a") + esc("[M\xe2\x1c\n") + "a", {ch('a')}},
    {"x10_mouse_cut_at_end", esc("[M "), {}},
    {"sub_parameters", esc("[1:5A"), {}},
    {"intermediate_byte", esc("[1 q"), {}},
    {"too_many_parameters", esc("[1;1;1;1;1A"), {}},
    {"huge_number", esc("[99999999999A"), {}},
    {"cursor_key_with_wrong_number", esc("[2;5A"), {}},
    {"linux_console_unknown", esc("[[Z") + "y", {ch('y')}},
    {"broken_by_new_sequence", esc("[1;") + esc("[B"), {ext(scan::kDown)}},
    {"broken_by_control_byte", esc("[12\r"), {ch(13)}},
    {"cut_at_end", esc("[1;5"), {}},
    {"ss3_cut_at_end", esc("O5"), {}},
    {"ss3_introducer_alone", esc("O"), {}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Swallowed, KeyDecoderTable, ::testing::ValuesIn(kSwallowed),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyDecoder, EscIsHeldUntilTheTimeOutOrTheRestOfASequence) {
    Decoder d;
    d.feed("\x1b", kT0);
    EXPECT_TRUE(d.waiting());
    EXPECT_FALSE(d.next().has_value());

    // The rest of an arrow arrives later, before the time-out: one key, no Esc.
    d.feed("[", kT0);
    EXPECT_TRUE(d.waiting());
    d.feed("A", kT0);
    EXPECT_FALSE(d.waiting());
    EXPECT_EQ(drain(d), (Keys{ext(scan::kUp)}));

    // The same ESC with the time-out passing in between: Esc, then the bracket starts
    // nothing and stays a character.
    d.feed("\x1b", kT0);
    d.advance(kQuietAfter);
    EXPECT_FALSE(d.waiting());
    d.feed("[A", kT0);
    EXPECT_EQ(drain(d), (Keys{ch(27), ch('['), ch('A')}));
}

TEST(KeyDecoder, TheEscTimeOutRunsFromTheLastByteThatCameIn) {
    using std::chrono::milliseconds;
    Decoder d(milliseconds{20});
    EXPECT_FALSE(d.deadline().has_value());
    d.feed("\x1b", kT0);
    EXPECT_EQ(d.deadline(), kT0 + milliseconds{20});
    d.advance(kT0 + milliseconds{19});
    EXPECT_TRUE(d.waiting());
    // Part of a sequence pushes the deadline back.
    d.feed("[", kT0 + milliseconds{10});
    EXPECT_EQ(d.deadline(), kT0 + milliseconds{30});
    d.advance(kT0 + milliseconds{30});
    EXPECT_FALSE(d.waiting());
    EXPECT_FALSE(d.next().has_value()) << "a sequence cut short gives no key";

    // Bytes that come in after the time-out has passed unseen: the ESC was the Esc key.
    d.feed("\x1b", kT0);
    d.feed("[A", kT0 + milliseconds{25});
    EXPECT_EQ(drain(d), (Keys{ch(27), ch('['), ch('A')}));
}

TEST(KeyDecoder, ThePasteGoesOnOverQuietReadsUntilItsEndMarker) {
    using std::chrono::milliseconds;
    Decoder d;
    d.feed("\x1b[200~ab", kT0);
    EXPECT_EQ(d.deadline(), kT0 + KeyDecoder::kPasteTimeout);
    // Far past the Esc time-out, the paste goes on: its line end types nothing.
    d.advance(kT0 + milliseconds{900});
    d.feed("\r\ncd", kT0 + milliseconds{900});
    // A sequence cut short inside the paste is dropped at the Esc time-out, the paste
    // going on.
    d.feed("\x1b[1;", kT0 + milliseconds{1000});
    EXPECT_EQ(d.deadline(), kT0 + milliseconds{1000} + KeyDecoder::kEscTimeout);
    d.advance(kT0 + milliseconds{1100});
    EXPECT_EQ(d.deadline(), kT0 + milliseconds{1000} + KeyDecoder::kPasteTimeout);
    d.feed("\r\x1b[201~", kT0 + milliseconds{1900});
    EXPECT_FALSE(d.waiting());
    EXPECT_FALSE(d.deadline().has_value());
    d.feed("\r", kT0 + milliseconds{1900});
    EXPECT_EQ(drain(d), (Keys{ch('a'), ch('b'), ch('c'), ch('d'), ch(13)}));
}

TEST(KeyDecoder, APasteWhoseEndIsLostEndsOnceTheInputIsQuiet) {
    using std::chrono::milliseconds;
    Decoder d;
    d.feed("\x1b[200~ca\r\n", kT0);
    // An Enter typed soon after still counts as part of the paste.
    d.feed("\r", kT0 + milliseconds{500});
    d.advance(kT0 + milliseconds{500} + KeyDecoder::kPasteTimeout);
    EXPECT_FALSE(d.waiting());
    d.feed("\r", kT0 + milliseconds{1600});
    // The end marker coming after all is swallowed like any unknown sequence.
    d.feed("\x1b[201~", kT0 + milliseconds{1600});
    EXPECT_EQ(drain(d), (Keys{ch('c'), ch('a'), ch(13)}));

    // A user who set an Esc time-out longer than the paste time-out gets that one.
    Decoder slow(milliseconds{3000});
    slow.feed("\x1b[200~", kT0);
    EXPECT_EQ(slow.deadline(), kT0 + milliseconds{3000});
}

TEST(KeyDecoder, ExpireDropsABrokenSequenceAndAPartialCharacter) {
    for (std::string_view partial : {"\x1b[", "\x1b[1;5", "\x1bO", "\x1b[[", "\xe2\x96", "\x1b]11;rgb:00", "\x1bP",
                                     "\x1b]x\x1b", "\x1b[M", "\x1b[M !"}) {
        Decoder d;
        d.feed(partial, kT0);
        EXPECT_TRUE(d.waiting()) << partial.substr(1);
        d.advance(kQuietAfter);
        EXPECT_FALSE(d.waiting());
        d.feed("z", kT0);
        EXPECT_EQ(drain(d), (Keys{ch('z')})) << partial.substr(1);
    }
    // Without anything held, expire changes nothing.
    Decoder d;
    d.feed("q", kT0);
    d.advance(kQuietAfter);
    EXPECT_EQ(drain(d), (Keys{ch('q')}));
}

TEST(KeyDecoder, CrLfIsOneEnterWhateverTimePassesBetweenTheReads) {
    // A long paste ending in CR LF is cut by the 4 KB reads anywhere, the LF coming in
    // a read of its own, even after a pause.
    Decoder d;
    d.feed("ca\r", kT0);
    d.advance(kQuietAfter);
    d.feed("\n", kQuietAfter);
    EXPECT_EQ(drain(d), (Keys{ch('c'), ch('a'), ch(13)}));
}

TEST(KeyDecoder, RunawaySequenceIsSwallowedToItsFinalByte) {
    Decoder d;
    d.feed("\x1b[", kT0);
    // A parameter run far longer than any key's: held without growing, then dropped.
    for (int i = 0; i < 100000; ++i) d.feed("1;", kT0);
    EXPECT_TRUE(d.waiting());
    EXPECT_FALSE(d.next().has_value());
    d.feed("Ax", kT0);
    EXPECT_EQ(drain(d), (Keys{ch('x')}));
}

TEST(KeyDecoder, LongReportInOneByteReadsIsSwallowedWhole) {
    Decoder d;
    d.feed("\x1b]52;c;", kT0);
    const std::string_view body = "QUJD";
    for (std::size_t i = 0; i < 100 * 1024; ++i) d.feed(body.substr(i % 4, 1), kT0);
    EXPECT_TRUE(d.waiting());
    EXPECT_FALSE(d.next().has_value());
    d.feed("\x1b", kT0);
    d.feed("\\", kT0);
    EXPECT_FALSE(d.waiting());
    d.feed("k", kT0);
    EXPECT_EQ(drain(d), (Keys{ch('k')}));
}

TEST(KeyDecoder, X10MouseReportOfAnyByteValuesIsSwallowed) {
    for (int v = 0; v < 256; ++v) {
        const char b = static_cast<char>(v);
        // The value as button, column and row in turn, the others at their extremes.
        for (const std::string& report :
             {std::string{b, ' ', '\xff'}, std::string{' ', b, '\xff'}, std::string{'\xff', ' ', b}}) {
            EXPECT_EQ(decode("\x1b[M" + report + "a"), (Keys{ch('a')})) << "byte " << v;
        }
    }
}

// ---- properties over random input ----------------------------------------------------

// What the terminal did: bytes that came in at a moment, or time passing to a moment.
struct Event {
    bool is_feed;
    std::string bytes;
    Moment at;
};

// Random input weighted towards the pieces of sequences, reports, pastes, UTF-8 and line
// ends, with time moving on by steps around the Esc and paste time-outs.
std::vector<Event> random_script(std::mt19937& rng, int events) {
    static const std::vector<std::string> kPieces = {"\x1b",
                                                     "\x1b",
                                                     "\x1b[",
                                                     "\x1bO",
                                                     "\x1b]",
                                                     "\x1bP",
                                                     "\x1bX",
                                                     "\x1b^",
                                                     "\x1b_",
                                                     "\x1b\\",
                                                     "\a",
                                                     "\x1b[M",
                                                     "\x1b[200~",
                                                     "\x1b[201~",
                                                     "\x1b[<0;1;1M",
                                                     "\x1b[1;5",
                                                     "\x1b[[",
                                                     ";",
                                                     "~",
                                                     "[",
                                                     "\\",
                                                     "0",
                                                     "1",
                                                     "2",
                                                     "5",
                                                     "A",
                                                     "D",
                                                     "F",
                                                     "P",
                                                     "Z",
                                                     "a",
                                                     "x",
                                                     "-",
                                                     "\r",
                                                     "\n",
                                                     "\r\n",
                                                     "\t",
                                                     "\x7f",
                                                     "\x03",
                                                     "\x08",
                                                     "\x18",
                                                     "\x1a",
                                                     "\x1c",
                                                     "\xc3",
                                                     "\xc3\xa9",
                                                     "\xe2\x96",
                                                     "\xe2\x96\x91",
                                                     "\xf0\x9f",
                                                     "\x80",
                                                     "\x9c",
                                                     "\xbf",
                                                     "\xff"};
    using std::chrono::milliseconds;
    static const milliseconds kSteps[] = {milliseconds{0},  milliseconds{0},   milliseconds{1},
                                          milliseconds{19}, milliseconds{20},  milliseconds{49},
                                          milliseconds{50}, milliseconds{999}, milliseconds{1000}};
    std::vector<Event> script;
    Moment t = kT0;
    for (int e = 0; e < events; ++e) {
        t += kSteps[rng() % std::size(kSteps)];
        if (rng() % 5 == 0) {
            script.push_back({false, {}, t});
            continue;
        }
        std::string bytes;
        const int n = std::uniform_int_distribution<int>(1, 12)(rng);
        for (int i = 0; i < n; ++i) {
            if (rng() % 4 == 0) bytes.push_back(static_cast<char>(rng() % 256));
            else bytes += kPieces[rng() % kPieces.size()];
        }
        script.push_back({true, bytes, t});
    }
    return script;
}

// The keys and deadlines of a script, each feed cut into pieces at the given cuts (at
// the same moment); without cuts, in one piece.
struct Outcome {
    Keys keys;
    std::vector<std::optional<Moment>> deadlines;
};

// With `timeless`, feeds whose keys do not depend on their moment come with none, as the
// console gives them.
Outcome run(std::chrono::milliseconds timeout, const std::vector<Event>& script, std::mt19937* cutter,
            bool timeless = false) {
    Decoder d(timeout);
    Outcome out;
    for (const Event& e : script) {
        if (!e.is_feed) {
            d.advance(e.at);
        } else if (cutter == nullptr) {
            d.feed(e.bytes, timeless && !d.needs_time(e.bytes) ? Moment{} : e.at);
        } else {
            std::size_t from = 0;
            while (from < e.bytes.size()) {
                const std::size_t len = 1 + (*cutter)() % (e.bytes.size() - from);
                d.feed(std::string_view(e.bytes).substr(from, len), e.at);
                from += len;
            }
        }
        for (const Key& k : drain(d)) out.keys.push_back(k);
        out.deadlines.push_back(d.deadline());
    }
    return out;
}

// Every key the program knows: the characters it takes and the scan codes of the PC
// keyboard for the keys and combinations a terminal can send.
bool is_known_key(const Key& key) {
    if (key.kind == Key::Kind::Break) return key.code == 0;
    if (key.kind == Key::Kind::Char) {
        const int c = key.code;
        return c == 3 || c == 8 || c == 9 || c == 13 || c == 26 || c == 27 || (c >= 32 && c <= 126) || c >= 128;
    }
    static const std::vector<std::pair<int, int>> kScanRanges = {
        {14, 25},    // Alt+Backspace, Shift+Tab, Alt+Q to Alt+P
        {30, 38},    // Alt+A to Alt+L
        {44, 50},    // Alt+Z to Alt+M
        {59, 68},    // F1 to F10
        {71, 73},    // Home, Up, Page Up
        {75, 75},    // Left
        {77, 77},    // Right
        {79, 83},    // End, Down, Page Down, Insert, Delete
        {84, 113},   // F1 to F10 with Shift, Ctrl, Alt
        {115, 141},  // Ctrl+Left ... Ctrl+Page Up, Alt+1 to Alt+=, F11, F12 and their combinations, Ctrl+Up
        {145, 147},  // Ctrl+Down, Ctrl+Insert, Ctrl+Delete
        {151, 153},  // Alt+Home, Alt+Up, Alt+Page Up
        {155, 155},  // Alt+Left
        {157, 157},  // Alt+Right
        {159, 163},  // Alt+End, Alt+Down, Alt+Page Down, Alt+Insert, Alt+Delete
    };
    for (const auto& [lo, hi] : kScanRanges) {
        if (key.code >= lo && key.code <= hi) return true;
    }
    return false;
}

TEST(KeyDecoderProperties, InputCutAnywhereGivesTheSameKeysAsInOnePiece) {
    std::mt19937 rng(20240229);
    for (const auto timeout : {KeyDecoder::kEscTimeout, std::chrono::milliseconds{0}, std::chrono::milliseconds{20},
                               std::chrono::milliseconds{3000}}) {
        for (int round = 0; round < 300; ++round) {
            const std::vector<Event> script = random_script(rng, 40);
            const Outcome whole = run(timeout, script, nullptr);
            std::mt19937 cutter(static_cast<unsigned>(round));
            const Outcome cut = run(timeout, script, &cutter);
            ASSERT_EQ(cut.keys, whole.keys) << "time-out " << timeout.count() << " ms, round " << round << ": "
                                            << describe(cut.keys) << "against " << describe(whole.keys);
            ASSERT_EQ(cut.deadlines, whole.deadlines) << "time-out " << timeout.count() << " ms, round " << round;
        }
    }
}

TEST(KeyDecoderProperties, InputThatDoesNotNeedItsMomentGivesTheSameKeysWithoutIt) {
    std::mt19937 rng(20261221);
    std::size_t timeless_feeds = 0;
    for (const auto timeout : {KeyDecoder::kEscTimeout, std::chrono::milliseconds{0}}) {
        for (int round = 0; round < 300; ++round) {
            const std::vector<Event> script = random_script(rng, 40);
            Decoder probe(timeout);
            for (const Event& e : script) {
                if (!e.is_feed) {
                    probe.advance(e.at);
                    continue;
                }
                timeless_feeds += !probe.needs_time(e.bytes);
                probe.feed(e.bytes, e.at);
            }
            const Outcome stamped = run(timeout, script, nullptr);
            const Outcome timeless = run(timeout, script, nullptr, true);
            ASSERT_EQ(timeless.keys, stamped.keys) << "time-out " << timeout.count() << " ms, round " << round << ": "
                                                   << describe(timeless.keys) << "against " << describe(stamped.keys);
            ASSERT_EQ(timeless.deadlines, stamped.deadlines)
                << "time-out " << timeout.count() << " ms, round " << round;
        }
    }
    // The scripts do give plain feeds, or the test would show nothing.
    EXPECT_GT(timeless_feeds, 100u);
}

TEST(KeyDecoder, NeedsTheMomentOnlyForWhatMayBeginOrContinueASequence) {
    Decoder d;
    EXPECT_FALSE(d.needs_time("tx\r"));
    EXPECT_TRUE(d.needs_time("a\x1b"));
    EXPECT_TRUE(d.needs_time("\xc3\xa9"));
    d.feed("\x1b", kT0);
    EXPECT_TRUE(d.needs_time("x")) << "an ESC held back";
    d.feed("[200~", kT0);
    EXPECT_TRUE(d.needs_time("x")) << "inside a paste";
    d.feed("\x1b[201~", kT0);
    EXPECT_FALSE(d.needs_time("x"));
}

TEST(KeyDecoderProperties, RandomInputGivesOnlyKeysTheProgramKnows) {
    std::mt19937 rng(19840815);
    std::size_t keys = 0;
    for (int round = 0; round < 500; ++round) {
        for (const Key& k : run(KeyDecoder::kEscTimeout, random_script(rng, 40), nullptr).keys) {
            ++keys;
            ASSERT_TRUE(is_known_key(k)) << "round " << round << ": " << describe({k});
        }
    }
    // The input is rich enough to give keys of all kinds, so the check means something.
    EXPECT_GT(keys, 10000u);
}

}  // namespace
}  // namespace vorandexis
