#include "console/console.hpp"

#include <gtest/gtest.h>

#include "support/screen_checks.hpp"
#include "support/session.hpp"

namespace vorandexis {
namespace {

using testing::ScriptExhausted;
using testing::Session;
using testing::shows;
using testing::text_at;

TEST(ConsoleText, ToUpperChangesOnlyLowerCaseLetters) {
    EXPECT_EQ(to_upper("nMi 0z{"), "NMI 0Z{");
    EXPECT_EQ(to_upper(std::string("\x84\xb0", 2)), std::string("\x84\xb0", 2));
    EXPECT_EQ(char_of(17), "\x11");
}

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

TEST(ConsolePollKey, ALoneEscBecomesAKeyOnceTheTimeOutHasPassed) {
    Session s;
    s.terminal.type("\x1b");
    EXPECT_EQ(s.console.poll_key(), "");
    s.clock.advance(KeyDecoder::kEscTimeout);
    EXPECT_EQ(s.console.poll_key(), "\x1b");
}

TEST(ConsoleWaitKey, PresentsTheScreenBeforeWaiting) {
    Session s;
    s.console.locate(5, 10);
    s.console.put_text("visible");
    s.terminal.clear_output();
    const int writes = s.terminal.writes();
    s.terminal.type("k");
    EXPECT_EQ(s.console.wait_key(), "k");
    EXPECT_NE(s.terminal.output().find("visible"), std::string::npos);
    EXPECT_EQ(s.terminal.writes(), writes + 1) << "the whole update leaves in one write";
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
    s.terminal.type("a");
    s.terminal.type("\x1b[2~");
    s.terminal.type("\r");
    s.console.read_reply();
    const std::string& out = s.terminal.output();
    const auto underline = out.find("\x1b[3 q") != std::string::npos ? out.find("\x1b[3 q") : out.find("\x1b[4 q");
    ASSERT_NE(underline, std::string::npos);
    const auto block = out.find(" q", underline + 4);
    ASSERT_NE(block, std::string::npos);
    EXPECT_TRUE(out[block - 1] == '1' || out[block - 1] == '2') << "insert mode shows a block";
    EXPECT_EQ(s.screen().cursor_shape(), CursorShape::Hidden);
}

TEST(ConsoleReadReply, OneBellPerUpdateHoweverManyKeysBeep) {
    Session s;
    s.console.locate(9, 57);
    s.terminal.type(std::string(300, 'x'));
    s.terminal.type("\r");
    s.console.read_reply();
    const std::string& out = s.terminal.output();
    EXPECT_EQ(std::count(out.begin(), out.end(), '\a'), 1);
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
    const std::string before = s.screen().row_text(3);
    EXPECT_THROW(s.console.end_program(), ProgramExit);
    EXPECT_EQ(s.screen().row_text(3), before);
    EXPECT_NE(s.terminal.output().find("last words"), std::string::npos);
}

TEST(ConsoleRepaint, ARepaintRequestRedrawsEveryCell) {
    Session s;
    s.console.locate(2, 2);
    s.console.put_text("keep");
    s.console.present();
    s.terminal.clear_output();
    s.terminal.request_repaint();
    s.terminal.type("k");
    s.console.wait_key();
    EXPECT_NE(s.terminal.output().find("keep"), std::string::npos);
}

}  // namespace
}  // namespace vorandexis
