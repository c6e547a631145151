// The title screen in a session on the fake clock: its tunes' timing, the pace of the
// credit frames, and keys pressed while it plays. What it shows is in its golden
// screens (tests/golden/title-*).
#include "program/title_screen.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "sound/tune_player.hpp"
#include "support/golden_files.hpp"
#include "support/session.hpp"

namespace vorandexis {
namespace {

using std::chrono::milliseconds;
using testing::Session;

constexpr std::size_t kOpeningParts = 2 * (2 + 2 * 35);  // every note is a tone and a silence

class TitleScreenTest : public ::testing::Test {
protected:
    void show() {
        s.console.clear_screen();
        show_title_screen(s.console);
    }
    // The rests handed to the tone output after the opening tunes.
    std::vector<TonePart> rests() const {
        const auto& parts = s.tones.parts;
        return {parts.begin() + static_cast<std::ptrdiff_t>(std::min(parts.size(), kOpeningParts)), parts.end()};
    }
    const Screen& screen() const { return s.screen(); }
    Session s;
};

TEST_F(TitleScreenTest, AKeyPressedDuringTheTunesEndsItBeforeTheCreditIsDrawn) {
    s.terminal.type("k");
    show();
    EXPECT_TRUE(s.terminal.script_done()) << "the key is taken";
    EXPECT_EQ(s.tones.parts.size(), kOpeningParts);
    EXPECT_TRUE(rests().empty());
    EXPECT_EQ(testing::golden_differences(s.shown(), "title-after-the-tunes"), "") << "the credit was never drawn";
    EXPECT_EQ(background_of(screen().attribute()), 0);
}

TEST_F(TitleScreenTest, AKeyDuringTheAnimationEndsItOnlyAfterTheSixthFrame) {
    // The opening tunes take about 3.3 s; this is within the first cycles of the credit.
    s.terminal.type("k", s.clock.now() + std::chrono::milliseconds(4200));
    show();
    EXPECT_TRUE(s.terminal.script_done());
    const std::vector<TonePart> played = rests();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.size() % 5, 0u) << "five rests per cycle, none after the sixth frame";
    // The credit stands in the colours of frame 5.
    EXPECT_EQ(testing::golden_differences(s.shown(), "title-credit-frame-5"), "");
    EXPECT_EQ(background_of(screen().attribute()), 0);
}

TEST_F(TitleScreenTest, TheFirstRestIsTheShortOne) {
    s.terminal.type("k", s.clock.now() + std::chrono::seconds(6));
    show();
    const std::vector<TonePart> played = rests();
    ASSERT_GE(played.size(), 10u);
    // Part moments are rounded to the nanosecond from exact tick counts.
    const auto length = [](const TonePart& p) { return ticks_in(p.end - p.start + std::chrono::nanoseconds{1}); };
    EXPECT_TRUE(played[0].silent());
    EXPECT_EQ(length(played[0]), Ticks{21});
    for (std::size_t i = 1; i < played.size(); ++i) {
        EXPECT_TRUE(played[i].silent());
        EXPECT_EQ(length(played[i]), Ticks{75}) << i;
    }
}

TEST_F(TitleScreenTest, FramesZeroToFourStayForARestAndFrameFiveGivesWayAtOnce) {
    s.terminal.type("k", s.clock.now() + std::chrono::seconds(5));
    show();
    // Between two rests handed over, the program drew one frame: the rests follow one
    // another without a gap, so the animation is paced by them alone.
    const std::vector<TonePart> played = rests();
    for (std::size_t i = 1; i < played.size(); ++i) EXPECT_EQ(played[i].start, played[i - 1].end) << i;
}

// ---- keys, resizes, stops and hang-ups while the tunes play ---------------------------

// The opening tunes hold the program until tick 1908 of the first one, about 3.27 s.
const Clock::duration kTunesEnd = to_clock(Ticks{1908});

// The title screen ended without the credit: the terminal shows the model, and the
// model the title screen after its tunes.
void expect_no_credit(const Session& s) {
    const testing::TestTerminal vt = s.shown();
    EXPECT_EQ(vt.check(s.screen()), "") << "the title screen as it ends";
    EXPECT_EQ(testing::golden_differences(vt, "title-after-the-tunes"), "") << "the credit was drawn";
}

struct Typed {
    Clock::duration at;  // after the title screen began
    const char* bytes;
};

struct TuneKeyCase {
    const char* name;
    std::vector<Typed> typed;
};

std::ostream& operator<<(std::ostream& os, const TuneKeyCase& c) { return os << c.name; }

class KeyDuringTheTunes : public TitleScreenTest, public ::testing::WithParamInterface<TuneKeyCase> {};

// The key test after the tunes sees any key that came before it, however its bytes came:
// the title screen ends without the credit.
TEST_P(KeyDuringTheTunes, EndsTheTitleScreenBeforeTheCreditIsDrawn) {
    const Clock::time_point t0 = s.clock.now();
    for (const Typed& t : GetParam().typed) s.terminal.type(t.bytes, t0 + t.at);
    show();
    EXPECT_TRUE(s.terminal.script_done()) << "the key is taken";
    EXPECT_TRUE(rests().empty()) << "no frame of the animation was drawn";
    EXPECT_EQ(s.tones.parts.size(), kOpeningParts);
    expect_no_credit(s);
    EXPECT_EQ(s.console.poll_key(), "") << "only one key was typed";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDuringTheTunes,
    ::testing::Values(TuneKeyCase{"Esc", {{milliseconds(1000), "\x1b"}}},
                      // Its time-out still runs when the tunes end: the key test waits it out.
                      TuneKeyCase{"EscJustBeforeTheKeyTest", {{kTunesEnd - milliseconds(10), "\x1b"}}},
                      TuneKeyCase{"Letter", {{milliseconds(1000), "k"}}},
                      TuneKeyCase{"Up", {{milliseconds(1000), "\x1b[A"}}},
                      TuneKeyCase{"UpInTwoReads", {{milliseconds(1000), "\x1b"}, {milliseconds(1002), "[A"}}},
                      TuneKeyCase{"F1", {{milliseconds(1000), "\x1bOP"}}},
                      TuneKeyCase{"F1InTwoReads", {{milliseconds(1000), "\x1bO"}, {milliseconds(1002), "P"}}},
                      TuneKeyCase{"AltX", {{milliseconds(1000), "\x1bx"}}},
                      TuneKeyCase{"AltXInTwoReads", {{milliseconds(1000), "\x1b"}, {milliseconds(1002), "x"}}},
                      TuneKeyCase{"AltXJustBeforeTheKeyTest",
                                  {{kTunesEnd - milliseconds(10), "\x1b"}, {kTunesEnd + milliseconds(5), "x"}}}),
    [](const ::testing::TestParamInfo<TuneKeyCase>& info) { return std::string(info.param.name); });

TEST_F(TitleScreenTest, AResizeDuringTheTunesIsRepaintedAtOnce) {
    const Clock::time_point resized = s.clock.now() + milliseconds(1000);
    s.terminal.request_repaint(resized);
    s.terminal.type("k", resized + milliseconds(500));
    show();
    // Within 100 ms of the resize every cell of the terminal, scrambled by it, was drawn
    // again: the frame, the banner, the countries.
    const testing::TestTerminal vt = s.shown(resized, resized + milliseconds(100));
    int scrambled = 0;
    for (int row = 1; row <= kRows; ++row)
        for (int col = 1; col <= kCols; ++col) scrambled += vt.at(row, col).glyph == U'#';
    EXPECT_EQ(scrambled, 0);
    EXPECT_EQ(vt.at(1, 1).glyph, U'╔');
    EXPECT_EQ(vt.at(25, 80).glyph, U'╝');
    EXPECT_EQ(vt.at(9, 7).glyph, U'U');
    EXPECT_EQ(vt.at(11, 74).glyph, U's');
    expect_no_credit(s);
}

TEST_F(TitleScreenTest, AStreamOfResizesDuringTheTunesDoesNotHoldBackAnEsc) {
    const Clock::time_point t0 = s.clock.now();
    s.terminal.type("\x1b", t0 + milliseconds(1000));
    for (int ms = 0; ms < 5000; ms += 20) s.terminal.request_repaint(t0 + milliseconds(ms + 3));  // 50 Hz
    show();
    EXPECT_TRUE(rests().empty());
    expect_no_credit(s);
}

TEST_F(TitleScreenTest, AHangUpDuringTheTunesEndsItAtOnce) {
    const Clock::time_point gone = s.clock.now() + milliseconds(1000);
    s.terminal.hang_up(gone);
    EXPECT_THROW(show(), TerminalClosed);
    EXPECT_EQ(s.clock.now(), gone);
    EXPECT_LT(s.tones.parts.size(), kOpeningParts);
}

// The tunes of a title screen that stood still from `from` for `length` are those of
// one that did not, later by the pause from `from` on: what was handed over before the
// pause, then again what had not ended by then, then the rest.
void expect_tunes_shifted(const testing::RecordingToneOutput& plain, const testing::RecordingToneOutput& paused,
                          Clock::time_point from, Clock::duration length) {
    EXPECT_EQ(paused.cancelled_at, std::vector<Clock::time_point>{from});
    const auto later = [&](TonePart p) {
        p.start += length;
        p.end += length;
        return p;
    };
    std::vector<TonePart> expected;
    for (std::size_t i = 0; i < plain.parts.size(); ++i)
        if (plain.handed_at[i] <= from) expected.push_back(plain.parts[i]);
    for (std::size_t i = 0; i < plain.parts.size(); ++i)
        if (plain.handed_at[i] <= from && plain.parts[i].end > from) expected.push_back(later(plain.parts[i]));
    for (std::size_t i = 0; i < plain.parts.size(); ++i)
        if (plain.handed_at[i] > from) expected.push_back(later(plain.parts[i]));
    EXPECT_TRUE(paused.parts == expected) << "the tunes after the pause are not the ones before, shifted";
}

class TitleStandingStill : public TitleScreenTest {
protected:
    void SetUp() override {
        plain.terminal.type("k", plain.clock.now() + milliseconds(500));
        plain.console.clear_screen();
        show_title_screen(plain.console);
        s.terminal.type("k", t0 + milliseconds(500));
    }
    Session plain;
    const Clock::time_point t0 = s.clock.now();
};

TEST_F(TitleStandingStill, CtrlZDuringTheTunesSuspendsAtOnceAndTheTunesGoOnWhereTheyWere) {
    s.terminal.set_stop_length(std::chrono::seconds(5));
    s.terminal.type("\x1a", t0 + milliseconds(1000));
    show();
    EXPECT_EQ(s.terminal.suspended_at(), std::vector<Clock::time_point>{t0 + milliseconds(1000)});
    expect_tunes_shifted(plain.tones, s.tones, t0 + milliseconds(1000), std::chrono::seconds(5));
    EXPECT_EQ(s.clock.now(), t0 + std::chrono::seconds(5) + kTunesEnd);
    expect_no_credit(s);
}

TEST_F(TitleStandingStill, ATerminalTooSmallHoldsTheTunesUntilTheScreenFitsAgain) {
    s.terminal.resize({23, 80}, t0 + milliseconds(1000));
    s.terminal.resize({25, 80}, t0 + milliseconds(3000));
    show();
    expect_tunes_shifted(plain.tones, s.tones, t0 + milliseconds(1000), std::chrono::seconds(2));
    EXPECT_EQ(s.clock.now(), t0 + std::chrono::seconds(2) + kTunesEnd);
    // The whole screen came back at once, and the title screen ended as it would have.
    const testing::TestTerminal vt = s.shown(t0 + milliseconds(3000), t0 + milliseconds(3000));
    EXPECT_EQ(vt.at(1, 1).glyph, U'╔');
    EXPECT_EQ(vt.at(9, 7).glyph, U'U');
    expect_no_credit(s);
}

}  // namespace
}  // namespace vorandexis
