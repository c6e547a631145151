// The line editor of read_reply on the screen model: echo, overwrite and insert, the
// editing keys, the 255-character limit, wrapping and scrolling, and the reply value
// rules.
#include "console/line_editor.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/case_names.hpp"
#include "support/screen_checks.hpp"

namespace vorandexis {
namespace {

using Outcome = LineEditor::Outcome;
using testing::shows;
using testing::text_at;

// gtest builds a new fixture object for a test, so text, insert mode and cursor do not carry over
// from one test to the next.
class LineEditorTest : public ::testing::Test {
protected:
    // Column 57 leaves 24 cells up to column 80, a count the wrapping test relies on. begin()
    // comes after locate because the line starts where the cursor stands at that moment.
    void SetUp() override {
        screen.set_color(15);
        screen.locate(9, 57);
        editor.begin();
    }
    Outcome press(Key key) { return editor.handle(key); }
    // A failed ASSERT returns from this helper but not from the test that called it: typing stops
    // and the test's own checks still run. The cast keeps a char above 127 from turning negative
    // where char is signed.
    void type(std::string_view text) {
        for (char c : text) ASSERT_EQ(press(Key::character(static_cast<std::uint8_t>(c))), Outcome::Editing);
    }
    Outcome press_scan(std::uint8_t code) { return press(Key::extended(code)); }

    // Must stay declared before editor, whose initializer takes the screen; members are built in
    // declaration order.
    Screen screen;
    LineEditor editor{screen};
};

TEST_F(LineEditorTest, EchoesAtTheCursorInTheCurrentColours) {
    type("ca");
    EXPECT_EQ(editor.text(), "ca");
    EXPECT_TRUE(shows(screen, 9, 57, "ca", 15));
    // Two characters from column 57 leave the cursor at 57 + 2 = 59.
    EXPECT_EQ(screen.col(), 59);
    EXPECT_EQ(press(Key::character(keycode::kEnter)), Outcome::Done);
    // Enter adds no line end: the cursor stays behind the text.
    EXPECT_EQ(screen.row(), 9);
    EXPECT_EQ(screen.col(), 59);
}

// Trace: Home puts the cursor on a, and x replaces it. In insert mode y goes in before b, giving
// xybc with the cursor on b. Right steps to c and ends insert mode, so z replaces c instead of
// pushing it on.
TEST_F(LineEditorTest, OverwritesUnlessInInsertModeWhichACursorMoveEnds) {
    type("abc");
    press_scan(scan::kHome);
    type("x");
    EXPECT_EQ(editor.text(), "xbc");
    press_scan(scan::kInsert);
    EXPECT_TRUE(editor.insert_mode());
    type("y");
    EXPECT_EQ(editor.text(), "xybc");
    EXPECT_TRUE(shows(screen, 9, 57, "xybc", 15));
    press_scan(scan::kRight);
    EXPECT_FALSE(editor.insert_mode());
    type("z");
    EXPECT_EQ(editor.text(), "xybz");
}

// The cursor goes from 4 to 2; Backspace removes b and pulls it to 1, while Delete removes the c
// under it and leaves it at 1. Reading four cells though the text is shorter shows that the freed
// cells were wiped.
TEST_F(LineEditorTest, BackspaceAndDeleteCloseTheGapAndBlankTheLastCell) {
    type("abcd");
    press_scan(scan::kLeft);
    press_scan(scan::kLeft);  // on the c
    press(Key::character(keycode::kBackspace));
    EXPECT_EQ(editor.text(), "acd");
    EXPECT_EQ(text_at(screen, 9, 57, 4), "acd ");
    press_scan(scan::kDelete);  // the c again
    EXPECT_EQ(editor.text(), "ad");
    EXPECT_EQ(text_at(screen, 9, 57, 4), "ad  ");
    EXPECT_EQ(editor.cursor(), 1u);
    press_scan(scan::kHome);
    press(Key::character(keycode::kBackspace));  // nothing before the start
    EXPECT_EQ(editor.text(), "ad");
}

// The added blank is real text, so the reply grows to three characters. After two steps left the
// cursor is at 1, and Right then just moves to 2 because a character is already there.
TEST_F(LineEditorTest, RightAtTheEndAddsABlank) {
    type("ny");
    press_scan(scan::kRight);
    EXPECT_EQ(editor.text(), "ny ");
    press_scan(scan::kLeft);
    press_scan(scan::kLeft);
    press_scan(scan::kRight);
    EXPECT_EQ(editor.text(), "ny ");
    EXPECT_EQ(editor.cursor(), 2u);
}

TEST_F(LineEditorTest, EscErasesAllAndCtrlEndErasesToTheEnd) {
    type("hello");
    press_scan(scan::kLeft);
    press_scan(scan::kLeft);
    press_scan(scan::kCtrlEnd);
    EXPECT_EQ(editor.text(), "hel");
    EXPECT_EQ(text_at(screen, 9, 57, 5), "hel  ");
    // Insert mode is switched on first so that the check after Esc can tell that Esc ends it.
    press_scan(scan::kInsert);
    press(Key::character(keycode::kEsc));
    EXPECT_EQ(editor.text(), "");
    EXPECT_FALSE(editor.insert_mode());
    EXPECT_EQ(text_at(screen, 9, 57, 5), "     ");
    type("ok");
    EXPECT_TRUE(shows(screen, 9, 57, "ok", 15));
}

// From length 3 the first Tab adds five blanks to reach 8; the second starts on a multiple and
// still goes on to 16. Column 57 is itself a stop (56 = 7 x 8), so counting from the line start or
// from the screen's left edge gives the same result here.
TEST_F(LineEditorTest, TabWritesBlanksToTheNextMultipleOfEight) {
    type("abc");
    press(Key::character(keycode::kTab));
    EXPECT_EQ(editor.text(), "abc     ");
    press(Key::character(keycode::kTab));
    EXPECT_EQ(editor.text().size(), 16u);
}

TEST_F(LineEditorTest, UpAndDownBeepAndChangeNothing) {
    type("tx");
    EXPECT_EQ(press_scan(scan::kUp), Outcome::Beep);
    EXPECT_EQ(press_scan(scan::kDown), Outcome::Beep);
    EXPECT_EQ(editor.text(), "tx");
}

// Right beeps as well because at the end it would add a blank as character 256. The later Home
// ends insert mode even though the cursor is already at the start; otherwise c would beep as b
// did.
TEST_F(LineEditorTest, HoldsAtMost255CharactersAndBeepsForMore) {
    for (int i = 0; i < 255; ++i) ASSERT_EQ(press(Key::character('a')), Outcome::Editing) << i;
    EXPECT_EQ(press(Key::character('b')), Outcome::Beep);
    EXPECT_EQ(press_scan(scan::kRight), Outcome::Beep);
    press_scan(scan::kHome);
    press_scan(scan::kInsert);
    EXPECT_EQ(press(Key::character('b')), Outcome::Beep);
    EXPECT_EQ(editor.text(), std::string(255, 'a'));
    press_scan(scan::kHome);
    EXPECT_EQ(press(Key::character('c')), Outcome::Editing);  // overwriting still works
}

// After 24 characters the cursor is pending: column 80 is filled, but the move to row 10 waits for
// the next character. Inserting < puts 23 of the x on row 9 and the last one at row 10, column 1,
// which pushes yz to columns 2 and 3.
TEST_F(LineEditorTest, EchoPastColumnEightyContinuesOnTheNextRow) {
    type(std::string(24, 'x'));  // columns 57 to 80
    EXPECT_TRUE(screen.pending());
    type("yz");
    EXPECT_TRUE(shows(screen, 10, 1, "yz", 15));
    press_scan(scan::kHome);
    press_scan(scan::kInsert);
    type("<");  // everything moves one cell on, across the row boundary
    EXPECT_EQ(screen.cell(9, 57).ch, '<');
    EXPECT_EQ(screen.cell(10, 1).ch, 'x');
    EXPECT_EQ(text_at(screen, 10, 2, 2), "yz");
}

TEST_F(LineEditorTest, ControlCodesDrawNothing) {
    press(Key::character(1));
    press(Key::character(127));
    press_scan(scan::kF1);
    EXPECT_EQ(editor.text(), "");
    EXPECT_EQ(screen.cell(9, 57).ch, ' ');
}

TEST_F(LineEditorTest, CtrlCAndCtrlBreakBreak) {
    type("ab");
    EXPECT_EQ(press(Key::character(keycode::kCtrlC)), Outcome::Break);
    EXPECT_EQ(press(Key::ctrl_break()), Outcome::Break);
}

// The words start at 0, 3 and 6, and the cursor at 8 after typing, so the jumps land on word
// starts: 8 to 6 to 3, then back to 6.
TEST_F(LineEditorTest, WordMovesJumpOverWords) {
    type("ab cd ef");
    press_scan(scan::kCtrlLeft);
    EXPECT_EQ(editor.cursor(), 6u);
    press_scan(scan::kCtrlLeft);
    EXPECT_EQ(editor.cursor(), 3u);
    press_scan(scan::kCtrlRight);
    EXPECT_EQ(editor.cursor(), 6u);
}

// Six characters from column 75 fill the row to column 80 and leave the cursor pending. begin()
// has to settle that into row 13, column 1, or the line would start from a position already taken.
TEST(LineEditorStart, APendingCursorStartsTheLineOnTheNextRow) {
    Screen screen;
    screen.locate(12, 75);
    screen.put_text("123456");
    LineEditor editor(screen);
    editor.begin();
    EXPECT_EQ(screen.row(), 13);
    EXPECT_EQ(screen.col(), 1);
    editor.handle(Key::character('q'));
    EXPECT_EQ(screen.cell(13, 1).ch, 'q');
}

// Six letters fit in columns 75 to 80 of row 24; g needs a new row and causes the one scroll. Row
// 25 stays out of it, as the frame text shows.
TEST(LineEditorScroll, EchoOnRowTwentyFourScrollsAndEditsFollowTheText) {
    Screen screen;
    screen.locate(25, 1);
    screen.put_text("frame");
    screen.locate(24, 75);
    LineEditor editor(screen);
    editor.begin();
    for (char c : std::string("abcdefgh")) editor.handle(Key::character(static_cast<std::uint8_t>(c)));
    EXPECT_EQ(screen.scroll_count(), 1u);
    EXPECT_EQ(text_at(screen, 23, 75, 6), "abcdef");
    EXPECT_EQ(text_at(screen, 24, 1, 2), "gh");
    EXPECT_EQ(text_at(screen, 25, 1, 5), "frame");
    // The text moved up with the scroll, and the editor knows where it stands now.
    editor.handle(Key::extended(scan::kHome));
    // Deleting a has to redraw from row 23, where the start of the line now stands; h moves back
    // to column 1 of row 24 and its old cell becomes blank.
    editor.handle(Key::extended(scan::kDelete));
    EXPECT_EQ(editor.text(), "bcdefgh");
    EXPECT_EQ(text_at(screen, 23, 75, 6), "bcdefg");
    EXPECT_EQ(text_at(screen, 24, 1, 2), "h ");
}

}  // namespace
}  // namespace vorandexis
