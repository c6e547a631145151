// The tune notation and the tone generator's schedule: arithmetic, parts, the moments
// play_tune returns, pausing.
#include "sound/tune_player.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/case_names.hpp"
#include "support/fake_clock.hpp"
#include "support/recording_tone_output.hpp"

namespace vorandexis {

// Printed by gtest when a comparison of parts fails.
void PrintTo(const TunePart& p, std::ostream* os) {
    *os << "{" << p.length.count() << " ticks, divisor " << p.divisor << (p.starts_note ? ", starts note}" : "}");
}

void PrintTo(const TonePart& p, std::ostream* os) {
    *os << "{" << p.start.time_since_epoch().count() << " to " << p.end.time_since_epoch().count() << " ns, divisor "
        << p.divisor << "}";
}

namespace {

using testing::FakeClock;
using testing::RecordingToneOutput;

// ---- time base ---------------------------------------------------------------------

TEST(TickTime, ConvertsExactlyAndRoundsTheMomentUp) {
    EXPECT_EQ(to_clock(Ticks{1}), std::chrono::nanoseconds{1'716'422});  // 1.7164216.. ms
    EXPECT_EQ(to_clock(Ticks{262}), std::chrono::nanoseconds{449'702'476});
    EXPECT_EQ(to_clock(Ticks{298'295}), std::chrono::seconds{512});
    // A tick counts from the first nanosecond at or after its exact moment, so the
    // conversions agree both ways, also days into a run.
    for (std::int64_t k : {1LL, 2LL, 37LL, 262LL, 298'294LL, 298'296LL, 50'347'000'000LL}) {
        EXPECT_EQ(ticks_in(to_clock(Ticks{k})), Ticks{k}) << k;
        EXPECT_EQ(ticks_in(to_clock(Ticks{k}) - std::chrono::nanoseconds{1}), Ticks{k - 1}) << k;
    }
}

// ---- notation ----------------------------------------------------------------------

TEST(TuneArithmetic, FrequenciesOfLowerOctavesRoundByTheLastBitShiftedOut) {
    struct Case {
        int note, octave, hz;
    };
    const Case cases[] = {
        {10, 0, 117},  // A+: 7459 / 64 = 116.5
        {7, 0, 98},    // G: 6272 / 64 exactly
        {1, 0, 69},    // C+: 4435 / 64 = 69.3
        {1, 1, 139},   // C+: 4435 / 32 = 138.6
        {0, 2, 262},   // middle C
        {9, 2, 440},  {0, 0, 65}, {11, 0, 123}, {11, 6, 7902},
    };
    for (const Case& c : cases) EXPECT_EQ(note_hz(c.note, c.octave), c.hz) << c.note << " in octave " << c.octave;
}

TEST(TuneArithmetic, UnitsAndTicks) {
    EXPECT_EQ(note_units(120, 4), 200);
    EXPECT_EQ(note_units(120, 54), 14);
    EXPECT_EQ(note_units(60, 32), 50);
    EXPECT_EQ(note_units(255, 64), 5);
    EXPECT_EQ(part_ticks(1), Ticks{1});
    EXPECT_EQ(part_ticks(175), Ticks{262});
    EXPECT_EQ(part_ticks(43'690), Ticks{65'535});
    EXPECT_EQ(part_ticks(43'691), Ticks{65'535});  // 65536 would not fit the generator
    EXPECT_EQ(divisor_for(117), 10'198u);
}

struct NotationCase {
    const char* text;
    TuneState before;
    std::vector<TunePart> parts;
    TuneState after;
};

std::ostream& operator<<(std::ostream& os, const NotationCase& c) { return os << '"' << c.text << '"'; }

class Notation : public ::testing::TestWithParam<NotationCase> {};

TEST_P(Notation, GivesThePartsAndTheStateAfter) {
    const NotationCase& c = GetParam();
    TuneState state = c.before;
    EXPECT_EQ(parse_tune(c.text, state), c.parts);
    EXPECT_EQ(state.tempo, c.after.tempo);
    EXPECT_EQ(state.length, c.after.length);
    EXPECT_EQ(state.octave, c.after.octave);
}

constexpr TuneState kStart{};
constexpr TuneState kAfterPairs{120, 54, 1};
constexpr TuneState kAfterRest{60, 32, 1};

INSTANTIATE_TEST_SUITE_P(
    TitleTunesAndMore, Notation,
    ::testing::Values(
        // The title screen's tunes: 175 + 25 and 12 + 1 units.
        NotationCase{"T120 L4 O0 A+", kStart, {{Ticks{262}, 10'198, true}, {Ticks{37}, 0, false}}, {120, 4, 0}},
        NotationCase{"T120 L4 O0 G", kStart, {{Ticks{262}, 12'175, true}, {Ticks{37}, 0, false}}, {120, 4, 0}},
        NotationCase{"T120 L54 O0 C+", kStart, {{Ticks{18}, 17'292, true}, {Ticks{1}, 0, false}}, {120, 54, 0}},
        NotationCase{"T120 L54 O1 C+", kStart, {{Ticks{18}, 8'584, true}, {Ticks{1}, 0, false}}, kAfterPairs},
        // The rest comes before the tempo and length it sets.
        NotationCase{"N0 T60 L32", kAfterPairs, {{Ticks{21}, 0, true}}, kAfterRest},
        NotationCase{"N0 T60 L32", kAfterRest, {{Ticks{75}, 0, true}}, kAfterRest},
        // A silence of 0 units is left out: 4 + 0 units.
        NotationCase{"L64 T255 C", kStart, {{Ticks{6}, 1'139, true}}, {255, 64, 4}},
        // Note numbers: 34 is A in octave 2, 440 Hz; the octave set stays.
        NotationCase{"N34", kStart, {{Ticks{262}, 2'711, true}, {Ticks{37}, 0, false}}, kStart},
        NotationCase{"O2 C", kStart, {{Ticks{262}, 4'554, true}, {Ticks{37}, 0, false}}, {120, 4, 2}},
        NotationCase{"O6B", kStart, {{Ticks{262}, 150, true}, {Ticks{37}, 0, false}}, {120, 4, 6}},
        // Blanks anywhere, small letters; F+ in octave 3 is 740 Hz; 87 + 12 units.
        NotationCase{" t 120  l 8 o 3 f + ", kStart, {{Ticks{130}, 1'612, true}, {Ticks{18}, 0, false}}, {120, 8, 3}},
        // Strictly left to right: each note takes the length in force where it stands.
        NotationCase{"L8 C L4 C N0",
                     kStart,
                     {{Ticks{130}, 1'139, true},
                      {Ticks{18}, 0, false},
                      {Ticks{262}, 1'139, true},
                      {Ticks{37}, 0, false},
                      {Ticks{300}, 0, true}},
                     kStart},
        // Commands without a number, or out of range, change nothing.
        NotationCase{"T L0 O9 T300 N85", kStart, {}, kStart}),
    [](const ::testing::TestParamInfo<NotationCase>& info) {
        // The same text from another state is another case: a state not the first goes into the name.
        const TuneState& b = info.param.before;
        const bool first = b.tempo == kStart.tempo && b.length == kStart.length && b.octave == kStart.octave;
        return testing::case_name(info.param.text) +
               (first ? ""
                      : "_from_T" + std::to_string(b.tempo) + "_L" + std::to_string(b.length) + "_O" +
                            std::to_string(b.octave));
    });

// ---- the generator's schedule --------------------------------------------------------

// A part as ticks from the first call.
struct Span {
    std::int64_t start, end;
    std::uint32_t divisor;
    bool operator==(const Span&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Span& s) {
    return os << "[" << s.start << ", " << s.end << ") divisor " << s.divisor;
}

class Generator : public ::testing::Test {
protected:
    std::int64_t tick_of(Clock::time_point t) const {
        const Ticks ticks = ticks_in(t - origin_);
        EXPECT_EQ(t, origin_ + to_clock(ticks)) << "a moment off the generator's ticks";
        return ticks.count();
    }
    std::int64_t now() const { return tick_of(clock_.now()); }

    // Plays `text` and gives the tick at which the call returned.
    std::int64_t play(const char* text) {
        player_.play_tune(text);
        return now();
    }

    std::vector<Span> spans() const {
        std::vector<Span> out;
        for (const TonePart& p : tones_.parts) out.push_back({tick_of(p.start), tick_of(p.end), p.divisor});
        return out;
    }
    std::vector<std::int64_t> handed_at() const {
        std::vector<std::int64_t> out;
        for (Clock::time_point t : tones_.handed_at) out.push_back(tick_of(t));
        return out;
    }

    FakeClock clock_;
    RecordingToneOutput tones_{clock_};
    TunePlayer player_{clock_, tones_};
    const Clock::time_point origin_ = clock_.now();
};

TEST_F(Generator, IdleCallReturnsAtOnceAndSoundsFromTheNextTick) {
    EXPECT_EQ(play("T120 L4 O0 A+"), 0);
    EXPECT_EQ(spans(), (std::vector<Span>{{1, 263, 10'198}, {263, 300, 0}}));

    // Long after, between two ticks: still on the ticks counted from the first call.
    clock_.sleep_until(origin_ + to_clock(Ticks{1000}) + std::chrono::microseconds{300});
    const Clock::time_point called = clock_.now();
    player_.play_tune("G");
    EXPECT_EQ(clock_.now(), called);
    EXPECT_EQ(spans().back(), (Span{1263, 1300, 0}));
    EXPECT_EQ(spans().at(2), (Span{1001, 1263, 12'175}));
}

TEST_F(Generator, SecondNoteReturnsOnTheLastTickOfTheFirstTone) {
    play("T120 L4 O0 A+");
    // A+ and G wait; A+ begins at tick 1, and its tone has one tick left at 262.
    EXPECT_EQ(play("T120 L4 O0 G"), 262);
    EXPECT_EQ(spans(), (std::vector<Span>{{1, 263, 10'198}, {263, 300, 0}, {300, 562, 12'175}, {562, 599, 0}}));
}

TEST_F(Generator, FirstRestAfterThePairsIsShort) {
    play("T120 L54 O1 C+");
    play("N0 T60 L32");
    play("N0 T60 L32");
    const std::vector<Span> s = spans();
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[2].end - s[2].start, 21);  // 1/54 at tempo 120
    EXPECT_EQ(s[3].end - s[3].start, 75);  // 1/32 at tempo 60
}

TEST_F(Generator, TitleScreenSequence) {
    std::vector<std::int64_t> returns;
    std::vector<std::size_t> parts_before;  // parts queued before each call
    auto call = [&](const char* text) {
        parts_before.push_back(tones_.parts.size());
        returns.push_back(play(text));
    };
    call("T120 L4 O0 A+");
    call("T120 L4 O0 G");
    for (int i = 0; i < 35; ++i) {
        call("T120 L54 O0 C+");
        call("T120 L54 O1 C+");
    }
    const int kRests = 12;  // two and a bit animation cycles
    for (int i = 0; i < kRests; ++i) call("N0 T60 L32");

    // Worked out by hand from the lengths: 262 + 37 ticks per quarter note, 18 + 1 per
    // C+, 21 for the first rest and 75 for the others.
    std::vector<Span> parts = {{1, 263, 10'198}, {263, 300, 0}, {300, 562, 12'175}, {562, 599, 0}};
    std::vector<std::int64_t> expected_returns = {0, 262};
    for (int j = 0; j < 70; ++j) {
        const std::int64_t tone = 599 + 19 * j;
        parts.push_back({tone, tone + 18, j % 2 == 0 ? 17'292u : 8'584u});
        parts.push_back({tone + 18, tone + 19, 0});
        // On the last tick of the tone sounding before this note: G's, then the C+'s.
        expected_returns.push_back(j == 0 ? 561 : tone - 2);
    }
    parts.push_back({1929, 1950, 0});
    expected_returns.push_back(1927);  // last tick of the last C+ tone
    for (int k = 1; k < kRests; ++k) {
        const std::int64_t start = 1950 + 75 * (k - 1);
        parts.push_back({start, start + 75, 0});
        expected_returns.push_back(start - 1);  // last tick of the rest before
    }
    EXPECT_EQ(spans(), parts);
    EXPECT_EQ(returns, expected_returns);

    // Each part reaches the output when its call is made, long before it sounds.
    const std::vector<std::int64_t> handed = handed_at();
    ASSERT_EQ(handed.size(), parts.size());
    for (std::size_t c = 0; c < parts_before.size(); ++c) {
        const std::size_t end = c + 1 < parts_before.size() ? parts_before[c + 1] : handed.size();
        for (std::size_t p = parts_before[c]; p < end; ++p)
            EXPECT_EQ(handed[p], c == 0 ? 0 : returns[c - 1]) << "part " << p << " of call " << c;
    }
}

TEST_F(Generator, FullQueueTakesMorePartsAsTheGeneratorTakesItsFirst) {
    // 25 notes of 13 + 1 ticks: 50 parts, 12 more than the queue holds.
    const std::int64_t returned = play("T255 L32 CCCCCCCCCCCCCCCCCCCCCCCCC");
    const std::vector<Span> s = spans();
    const std::vector<std::int64_t> handed = handed_at();
    ASSERT_EQ(s.size(), 50u);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const std::int64_t tone = 1 + 14 * static_cast<std::int64_t>(i / 2);
        EXPECT_EQ(s[i], (i % 2 == 0 ? Span{tone, tone + 13, 1'139} : Span{tone + 13, tone + 14, 0})) << i;
        // The first 38 fill the queue at once; every later one waits for a part to leave.
        EXPECT_EQ(handed[i], i < 38 ? 0 : s[i - 38].start) << i;
    }
    // Notes 23 and 24 wait last; 23 begins at 323 and its tone's last tick is 335.
    EXPECT_EQ(returned, 335);
}

// ---- standing still ------------------------------------------------------------------

// The clock of the tune player's sleeps, on which the generator stands still once for a
// while, from a given moment, as when the program cannot be seen while a tune waits.
class StandingClock final : public Clock {
public:
    explicit StandingClock(FakeClock& clock) : clock_(clock) {}
    void stand_still(TunePlayer& player, time_point from, duration length) {
        player_ = &player;
        from_ = from;
        length_ = length;
    }
    time_point now() const override { return clock_.now(); }
    void sleep_until(time_point t) override {
        if (player_ && clock_.now() < from_ && from_ <= t) {
            clock_.sleep_until(from_);
            player_->pause();
            clock_.advance(length_);
            player_->resume();
            player_ = nullptr;
            return;  // woken early: the player sleeps again, as long as it must
        }
        clock_.sleep_until(t);
    }

private:
    FakeClock& clock_;
    TunePlayer* player_ = nullptr;
    time_point from_{};
    duration length_{};
};

TonePart later(TonePart part, Clock::duration by) {
    part.start += by;
    part.end += by;
    return part;
}

// The opening tunes of the title screen, with the moment each call returned.
struct OpeningRun {
    std::vector<TonePart> parts;
    std::vector<Clock::time_point> handed_at;
    std::vector<Clock::time_point> cancelled_at;
    std::vector<Clock::time_point> returns;
};

OpeningRun play_opening(std::optional<std::pair<Ticks, Clock::duration>> pause) {
    FakeClock fake;
    StandingClock clock(fake);
    RecordingToneOutput tones(fake);
    TunePlayer player(clock, tones);
    if (pause) clock.stand_still(player, fake.now() + to_clock(pause->first), pause->second);
    OpeningRun run;
    auto call = [&](const char* text) {
        player.play_tune(text);
        run.returns.push_back(fake.now());
    };
    call("T120 L4 O0 A+");
    call("T120 L4 O0 G");
    for (int i = 0; i < 35; ++i) {
        call("T120 L54 O0 C+");
        call("T120 L54 O1 C+");
    }
    run.parts = tones.parts;
    run.handed_at = tones.handed_at;
    run.cancelled_at = tones.cancelled_at;
    return run;
}

class StandingStill : public ::testing::TestWithParam<std::int64_t> {};

// Whenever the generator stands still, the tunes go on afterwards exactly as they would
// have, later by the pause: the output falls silent at once and is handed again what
// was still to sound, and every call waiting returns that much later.
TEST_P(StandingStill, ThePartsAndTheReturnsAfterAPauseAreTheOriginalOnesShifted) {
    const Ticks from{GetParam()};
    const Clock::duration length = std::chrono::milliseconds(2345) + std::chrono::nanoseconds(7);
    const OpeningRun plain = play_opening(std::nullopt);
    const OpeningRun paused = play_opening(std::pair{from, length});
    const Clock::time_point origin = FakeClock{}.now();
    const Clock::time_point p = origin + to_clock(from);

    ASSERT_EQ(paused.cancelled_at, std::vector<Clock::time_point>{p});
    std::vector<TonePart> expected;
    for (std::size_t i = 0; i < plain.parts.size(); ++i)
        if (plain.handed_at[i] <= p) expected.push_back(plain.parts[i]);
    for (std::size_t i = 0; i < plain.parts.size(); ++i)
        if (plain.handed_at[i] <= p && plain.parts[i].end > p) expected.push_back(later(plain.parts[i], length));
    for (std::size_t i = 0; i < plain.parts.size(); ++i)
        if (plain.handed_at[i] > p) expected.push_back(later(plain.parts[i], length));
    EXPECT_EQ(paused.parts, expected);

    ASSERT_EQ(paused.returns.size(), plain.returns.size());
    for (std::size_t c = 0; c < plain.returns.size(); ++c)
        EXPECT_EQ(paused.returns[c], plain.returns[c] <= p ? plain.returns[c] : plain.returns[c] + length) << c;
}

// In A+'s tone, in G's silence, among the pairs of C sharps.
INSTANTIATE_TEST_SUITE_P(Moments, StandingStill, ::testing::Values(100, 580, 1000),
                         [](const ::testing::TestParamInfo<std::int64_t>& info) {
                             return "AtTick" + std::to_string(info.param);
                         });

TEST_F(Generator, APauseWithNothingToSoundOnlyShiftsTheTimeLine) {
    play("T120 L4 O0 A+");
    clock_.sleep_until(origin_ + to_clock(Ticks{1000}));
    player_.pause();
    player_.pause();  // a second one changes nothing
    EXPECT_EQ(tones_.cancels, 1);
    clock_.advance(std::chrono::seconds(3));
    player_.resume();
    player_.resume();
    EXPECT_EQ(tones_.parts.size(), 2u) << "nothing was left to hand over again";
    // The generator's ticks now count from three seconds later.
    const Clock::time_point called = clock_.now();
    player_.play_tune("G");
    EXPECT_EQ(clock_.now(), called);
    EXPECT_EQ(tones_.parts.at(2).start, origin_ + std::chrono::seconds(3) + to_clock(Ticks{1001}));
}

// The program's clock is the steady clock, read at its source: a moment between two
// readings of std::chrono::steady_clock, to the nanosecond.
TEST(SteadyClockTest, ReadsTheSteadyClock) {
    SteadyClock clock;
    for (int i = 0; i < 1000; ++i) {
        const auto before = std::chrono::steady_clock::now();
        const Clock::time_point read = clock.now();
        const auto after = std::chrono::steady_clock::now();
        ASSERT_LE(before, read);
        ASSERT_LE(read, after);
    }
}

TEST(TunePlayerPause, BeforeAnyTuneDoesNothing) {
    FakeClock clock;
    RecordingToneOutput tones(clock);
    TunePlayer player(clock, tones);
    player.pause();
    clock.advance(std::chrono::seconds(1));
    player.resume();
    EXPECT_EQ(tones.cancels, 0);
    player.play_tune("T120 L4 O0 A+");
    EXPECT_EQ(tones.parts.at(0).start, clock.now() + to_clock(Ticks{1}));
}

}  // namespace
}  // namespace vorandexis
