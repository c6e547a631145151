// Console operations over the scripted terminal: polls and waits, read_reply's screen,
// bells, waits that watch the terminal, and a terminal too small.
#include "console/console.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "sound/tune_player.hpp"
#include "support/screen_checks.hpp"
#include "support/session.hpp"

namespace vorandexis {
namespace {

using std::chrono::milliseconds;
using testing::ScriptExhausted;
using testing::Session;
using testing::shows;
using testing::TestTerminal;
using testing::text_at;

TEST(ConsolePollKey, NeverWaitsAndHandsOutOneKeyAtATime) {
    Session s;
    EXPECT_EQ(s.console.poll_key(), "");
    s.terminal.type("ab\x1b[A");
    EXPECT_EQ(s.console.poll_key(), "a");
    EXPECT_EQ(s.console.poll_key(), "b");
    EXPECT_EQ(s.console.poll_key(), std::string("\0\x48", 2));  // Up: code 0 and scan code 72
    EXPECT_EQ(s.console.poll_key(), "");
}

TEST(ConsolePollKey, TakesCtrlBreakAndIgnoresIt) {
    Session s;
    s.terminal.type("\x1c");
    EXPECT_EQ(s.console.poll_key(), "");
    s.terminal.type("\x1cq");
    EXPECT_EQ(s.console.poll_key(), "q");
}

// A key that began before the poll is seen by it, whether its bytes are all there or
// the rest is still on its way.
TEST(ConsolePollKey, LetsAKeySequenceBegunBeforeItEndOrTimeOut) {
    Session s;
    s.terminal.type("\x1b");
    const Clock::time_point typed = s.clock.now();
    EXPECT_EQ(s.console.poll_key(), "\x1b");
    EXPECT_EQ(s.clock.now(), typed + KeyDecoder::kEscTimeout) << "the poll waits out the Esc time-out, no longer";

    s.terminal.type("\x1b");
    s.terminal.type("[A", s.clock.now() + std::chrono::milliseconds(10));
    const Clock::time_point split = s.clock.now();
    EXPECT_EQ(s.console.poll_key(), std::string("\0\x48", 2));
    EXPECT_EQ(s.clock.now(), split + std::chrono::milliseconds(10));

    // Nothing begun: the poll does not wait at all.
    const Clock::time_point idle = s.clock.now();
    EXPECT_EQ(s.console.poll_key(), "");
    EXPECT_EQ(s.clock.now(), idle);
}

TEST(ConsoleWaitKey, PresentsTheScreenBeforeWaiting) {
    Session s;
    s.console.locate(5, 10);
    s.console.put_text("visible");
    s.terminal.clear_output();
    const int writes = s.terminal.writes();
    s.terminal.type("k", s.clock.now() + std::chrono::seconds(1));
    EXPECT_EQ(s.console.wait_key(), "k");
    EXPECT_NE(s.terminal.output().find("visible"), std::string::npos);
    EXPECT_EQ(s.terminal.writes(), writes + 1) << "the whole update leaves in one write";
}

// A key that came alone goes to its update with the one read that brought it; only a
// read that brought several keys is followed by a look for more before the update.
TEST(ConsoleWaitKey, AKeyThatCameAloneTakesOneReadAndAPasteIsLookedPast) {
    Session s;
    const Clock::time_point t0 = s.clock.now();
    s.terminal.type("a", t0 + std::chrono::seconds(1));
    s.terminal.type("b", t0 + std::chrono::seconds(2));
    const int before = s.terminal.reads();
    EXPECT_EQ(s.console.wait_key(), "a");
    EXPECT_EQ(s.console.wait_key(), "b");
    EXPECT_EQ(s.terminal.reads(), before + 2);

    // The rest of a paste, already there, is taken before the screen is brought up to
    // date.
    s.terminal.type("cd");
    s.terminal.type("e");
    EXPECT_EQ(s.console.wait_key(), "c");
    EXPECT_EQ(s.console.wait_key(), "d");
    s.console.put_text("changed");
    const int writes = s.terminal.writes();
    EXPECT_EQ(s.console.wait_key(), "e");
    EXPECT_EQ(s.terminal.writes(), writes);
}

TEST(ConsoleReadReply, ReturnsTheValueAndLeavesTheTextOnScreen) {
    Session s;
    s.console.set_color(15);
    s.console.locate(9, 57);
    s.terminal.type("  ca  \r");
    EXPECT_EQ(s.console.read_reply(), "ca");
    EXPECT_TRUE(shows(s.screen(), 9, 57, "  ca  ", 15));
    EXPECT_EQ(s.screen().cursor_shape(), CursorShape::Hidden);
}

TEST(ConsoleReadReply, ACommaGetsRedoFromStartAndTheLineIsReadAgainBelow) {
    Session s;
    s.console.set_color(15);
    s.console.locate(9, 57);
    s.terminal.type("c,a\r");
    s.terminal.type("ny\r");
    EXPECT_EQ(s.console.read_reply(), "ny");
    EXPECT_TRUE(shows(s.screen(), 9, 57, "c,a", 15));
    EXPECT_TRUE(shows(s.screen(), 10, 1, "Redo from start", 15));
    EXPECT_TRUE(shows(s.screen(), 11, 1, "ny", 15));
}

TEST(ConsoleReadReply, ShowsTheCursorOnlyWhileItWaitsAndAsABlockInInsertMode) {
    Session s;
    s.console.locate(9, 57);
    const Clock::time_point t0 = s.clock.now();
    s.terminal.type("a", t0 + std::chrono::seconds(1));
    s.terminal.type("\x1b[2~", t0 + std::chrono::seconds(2));
    s.terminal.type("\r", t0 + std::chrono::seconds(3));
    s.console.read_reply();
    const std::string& out = s.terminal.output();
    const auto underline = out.find("\x1b[3 q") != std::string::npos ? out.find("\x1b[3 q") : out.find("\x1b[4 q");
    ASSERT_NE(underline, std::string::npos);
    const auto block = out.find(" q", underline + 4);
    ASSERT_NE(block, std::string::npos);
    EXPECT_TRUE(out[block - 1] == '1' || out[block - 1] == '2') << "insert mode shows a block";
    EXPECT_EQ(s.screen().cursor_shape(), CursorShape::Hidden);
}

// A paste far over the length limit arrives in many reads; the refused keys of one
// burst ring once, and a later burst once more.
TEST(ConsoleReadReply, OneBellPerBurstOfRefusedKeysHoweverManyReadsItTakes) {
    Session s;
    s.console.locate(9, 57);
    for (int chunk = 0; chunk < 256; ++chunk) s.terminal.type(std::string(4096, 'x'));  // 1 MB
    s.terminal.pause();
    s.terminal.type("yy");
    s.terminal.pause();
    s.terminal.type("\r");
    EXPECT_EQ(s.console.read_reply(), std::string(255, 'x'));
    const std::string& out = s.terminal.output();
    EXPECT_EQ(std::count(out.begin(), out.end(), '\a'), 2);
}

class ConsoleBreakTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ConsoleBreakTest, WritesBreakAndEndsWithStatusZeroAfterAKey) {
    Session s;
    s.console.set_color(15);
    s.console.locate(9, 57);
    s.terminal.type(std::string("ab") + GetParam());
    s.terminal.type("z");
    try {
        s.console.read_reply();
        FAIL() << "read_reply returned after a break";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.status, 0);
    }
    EXPECT_TRUE(shows(s.screen(), 9, 59, "*Break*", 15));
    EXPECT_TRUE(shows(s.screen(), 10, 1, "Hit any key to return to system", 15));
    EXPECT_TRUE(s.terminal.script_done()) << "the key after the message is taken";
}

INSTANTIATE_TEST_SUITE_P(Keys, ConsoleBreakTest, ::testing::Values("\x03", "\x1c"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return info.param[0] == '\x03' ? std::string("CtrlC") : std::string("CtrlBreak");
                         });

TEST(ConsoleReadReply, ABreakWithoutAKeyAfterItStillWaits) {
    Session s;
    s.console.locate(9, 57);
    s.terminal.type("\x03");
    EXPECT_THROW(s.console.read_reply(), ScriptExhausted);
}

TEST(ConsoleEndProgram, LeavesTheScreenAsItIs) {
    Session s;
    s.console.locate(3, 3);
    s.console.put_text("last words");
    const std::string before = testing::row_text(s.screen(), 3);
    EXPECT_THROW(s.console.end_program(), ProgramExit);
    EXPECT_EQ(testing::row_text(s.screen(), 3), before);
    // The last screen is printed back on the shell's screen, row 3 as its third line.
    TestTerminal vt;
    vt.feed(s.terminal.output());
    EXPECT_EQ(vt.faults(), "");
    EXPECT_EQ(vt.modes(), testing::kShellModes);
    ASSERT_EQ(vt.lines_.size(), static_cast<std::size_t>(kRows) + 1);
    std::u32string row3;
    for (const testing::VCell& cell : vt.lines_[2]) row3 += cell.glyph;
    EXPECT_EQ(row3.substr(2, 10), U"last words");
    EXPECT_EQ(vt.lines_[2][2], testing::expected(s.screen().cell(3, 3)));
}

TEST(ConsoleRepaint, ARepaintRequestRedrawsEveryCell) {
    Session s;
    s.console.locate(2, 2);
    s.console.put_text("keep");
    s.console.present();
    s.terminal.clear_output();
    s.terminal.request_repaint();
    s.terminal.type("k", s.clock.now() + std::chrono::seconds(1));
    s.console.wait_key();
    EXPECT_NE(s.terminal.output().find("keep"), std::string::npos);
}

TEST(ConsoleOptions, TheEscTimeOutIsTheOneAskedFor) {
    ConsoleOptions options;
    options.esc_timeout = milliseconds(200);
    Session s(options);
    s.terminal.type("\x1b");
    const Clock::time_point typed = s.clock.now();
    EXPECT_EQ(s.console.wait_key(), "\x1b");
    EXPECT_EQ(s.clock.now(), typed + milliseconds(200));
}

// ---- every wait watches the terminal ------------------------------------------------

// Three quarter notes: the program waits on the tunes for 561 ticks (0.96 s).
class ConsoleTuneWait : public ::testing::Test {
protected:
    void SetUp() override {
        s.console.locate(4, 4);
        s.console.put_text("while the tunes play");
    }
    void play() {
        s.console.play_tune("T120 L4 O0 A+");
        s.console.play_tune("T120 L4 O0 G");
        s.console.play_tune("T120 L4 O0 A+");
    }
    Clock::time_point at(int ms) const { return t0 + milliseconds(ms); }
    // The moment the third call returns, later by `stood_still`.
    Clock::time_point tunes_end(Clock::duration stood_still = {}) const {
        return t0 + stood_still + to_clock(Ticks{561});
    }

    Session s;
    const Clock::time_point t0 = s.clock.now();
};

TEST_F(ConsoleTuneWait, KeysTypedMeanwhileAreDecodedAsTheyComeAndKeptInOrder) {
    s.terminal.type("a", at(100));
    s.terminal.type("\x1b", at(200));  // a lone ESC: the Esc key once its time-out has run
    s.terminal.type("\x1b[A", at(500));
    s.terminal.type("\x1b", at(700));
    s.terminal.type("OP", at(710));  // F1, in two reads
    s.terminal.type("b", at(900));
    play();
    EXPECT_EQ(s.clock.now(), tunes_end()) << "listening changes nothing of the tunes' timing";
    EXPECT_TRUE(s.terminal.script_done());
    const Clock::time_point after = s.clock.now();
    EXPECT_EQ(s.console.poll_key(), "a");
    EXPECT_EQ(s.console.poll_key(), "\x1b");
    EXPECT_EQ(s.console.poll_key(), std::string("\0\x48", 2));
    EXPECT_EQ(s.console.poll_key(), std::string("\0\x3b", 2));
    EXPECT_EQ(s.console.wait_key(), "b");
    EXPECT_EQ(s.console.poll_key(), "");
    EXPECT_EQ(s.clock.now(), after) << "every key was decoded already";
}

TEST_F(ConsoleTuneWait, AResizeIsRepaintedAtOnce) {
    s.terminal.request_repaint(at(300));
    play();
    // The terminal, scrambled by the resize, shows the whole screen again at once.
    TestTerminal vt = s.shown(at(300), at(300));
    EXPECT_EQ(vt.check(s.screen()), "") << "at the resize";
    EXPECT_EQ(s.clock.now(), tunes_end());
}

TEST_F(ConsoleTuneWait, CtrlZSuspendsAtOnceAndTheTunesStandStillMeanwhile) {
    s.terminal.set_stop_length(std::chrono::seconds(5));
    s.terminal.type("\x1a", at(300));
    play();
    EXPECT_EQ(s.terminal.suspended_at(), std::vector<Clock::time_point>{at(300)});
    EXPECT_EQ(s.tones.cancelled_at, std::vector<Clock::time_point>{at(300)});
    // Back from the stop, the screen is drawn again at once and the tunes go on where
    // they were.
    EXPECT_EQ(s.shown(at(300), at(300) + std::chrono::seconds(5)).check(s.screen()), "") << "back from the stop";
    EXPECT_EQ(s.clock.now(), tunes_end(std::chrono::seconds(5)));
    EXPECT_EQ(s.tones.parts.back().end, t0 + std::chrono::seconds(5) + to_clock(Ticks{599 + 299}));
    EXPECT_EQ(s.console.poll_key(), "") << "Ctrl+Z is no key of the program";
}

TEST_F(ConsoleTuneWait, KeysNobodyReadsStopQueueingAtTheLimitAndCtrlZStillSuspends) {
    s.terminal.type(std::string(Console::kMaxWaitingKeys + 100, 'k'), at(100));
    s.terminal.type("\x1a", at(300));
    play();
    EXPECT_EQ(s.terminal.suspended_at(), std::vector<Clock::time_point>{at(300)}) << "with the queue full";
    std::size_t kept = 0;
    while (s.console.poll_key() == "k") ++kept;
    EXPECT_EQ(kept, Console::kMaxWaitingKeys);
    // Reading makes room again.
    s.terminal.type("m", s.clock.now());
    EXPECT_EQ(s.console.poll_key(), "m");
}

TEST_F(ConsoleTuneWait, AHangUpEndsTheWaitAtOnce) {
    s.terminal.hang_up(at(300));
    EXPECT_THROW(play(), TerminalClosed);
    EXPECT_EQ(s.clock.now(), at(300));
}

TEST(ConsoleWaitKey, AStreamOfResizesDoesNotHoldBackALoneEsc) {
    Session s;
    s.terminal.clear_output();
    const Clock::time_point t0 = s.clock.now();
    s.terminal.type("\x1b", t0);
    for (int ms = 5; ms < 1000; ms += 20) s.terminal.request_repaint(t0 + milliseconds(ms));  // 50 Hz
    EXPECT_EQ(s.console.wait_key(), "\x1b");
    EXPECT_EQ(s.clock.now(), t0 + KeyDecoder::kEscTimeout);
    // The first screen's clear, then each resize before it repainted.
    int clears = 0;
    for (const auto& w : s.terminal.log())
        if (w.bytes.find("\x1b[2J") != std::string::npos) ++clears;
    EXPECT_EQ(clears, 1 + 3);
}

}  // namespace
}  // namespace vorandexis
