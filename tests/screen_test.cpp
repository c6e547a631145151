// The screen model: colours, clearing, the line rule with its pending cursor, and the
// scroll of rows 1 to 24 that row 25 never joins.
#include "screen/screen.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/screen_checks.hpp"

namespace vorandexis {
namespace {

using testing::blank;
using testing::shows;

// A call without a background must keep the one already wrapped, so both halves of the test share
// one screen.
TEST(ScreenColours, ForegroundAboveFifteenBlinksAndBackgroundAboveSevenWraps) {
    Screen screen;
    screen.set_color(20, 12);  // 20 is 4 blinking; 12 shows as 4
    EXPECT_EQ(foreground_of(screen.attribute()), 4);
    EXPECT_TRUE(blinks(screen.attribute()));
    EXPECT_EQ(background_of(screen.attribute()), 4);

    screen.set_color(15);  // without a background the background stays
    // 15 is the highest foreground that doesn't blink, so this call must also drop the blink left
    // by 20.
    EXPECT_EQ(foreground_of(screen.attribute()), 15);
    EXPECT_FALSE(blinks(screen.attribute()));
    EXPECT_EQ(background_of(screen.attribute()), 4);
}

TEST(ScreenClear, BlanksInTheCurrentColoursAndHomesTheCursor) {
    Screen screen;
    screen.locate(5, 5);
    screen.put_text("text");
    screen.set_color(2, 1);
    screen.clear();
    EXPECT_TRUE(blank(screen, 5));
    // The last cell of row 25 is checked because that row takes no part in scrolling, yet clearing
    // must reach it too.
    EXPECT_EQ(screen.cell(25, 80).attr, screen.attribute());
    EXPECT_EQ(screen.row(), 1);
    EXPECT_EQ(screen.col(), 1);
}

TEST(ScreenLineRule, TextThatDoesNotFitStartsOnTheNextRow) {
    Screen screen;
    screen.locate(3, 75);
    screen.put_text("abcdefg");  // 7 characters, 6 columns left
    // Text is moved whole, not split: none of the seven characters may land in the six cells left
    // on row 3.
    EXPECT_TRUE(blank(screen, 3, 75, 80));
    EXPECT_TRUE(shows(screen, 4, 1, "abcdefg", 7));

    screen.locate(5, 75);
    screen.put_text("abcdef");  // fits exactly and leaves the cursor pending
    EXPECT_TRUE(shows(screen, 5, 75, "abcdef", 7));
    EXPECT_TRUE(screen.pending());
    // Filling column 80 doesn't move the cursor down by itself; the row changes only when more
    // output comes.
    EXPECT_EQ(screen.row(), 5);
    screen.put_text("x");  // a pending cursor sends any text to the next row
    EXPECT_TRUE(shows(screen, 6, 1, "x", 7));
}

TEST(ScreenLineRule, TextLongerThanARowFromColumnOneWrapsWithoutALineEndFirst) {
    Screen screen;
    screen.locate(2, 1);
    // No row could hold 85 characters, so the text starts where it is: 80 on row 2 and 5 on row 3.
    // The space expected after "zzzzz" shows that it stops there.
    screen.put_text(std::string(85, 'z'));
    EXPECT_EQ(testing::text_at(screen, 2, 1, 80), std::string(80, 'z'));
    EXPECT_EQ(testing::text_at(screen, 3, 1, 6), "zzzzz ");
}

TEST(ScreenLineRule, LineEndFromAPendingCursorMovesOneRow) {
    Screen screen;
    screen.locate(7, 1);
    // The 80 characters leave the cursor pending on row 7. The line end uses up that pending move
    // instead of adding a second one, which would give row 9.
    screen.put_line(std::string(80, 'a'));
    EXPECT_EQ(screen.row(), 8);
    EXPECT_EQ(screen.col(), 1);
}

TEST(ScreenLineRule, SideRowsOfTheFrameFollowEachOtherWithoutScrolling) {
    Screen screen;
    const std::string side = "|" + std::string(78, ' ') + "|";
    screen.locate(25, 1);
    screen.put_text(std::string(80, '='));
    screen.locate(1, 1);
    screen.put_line(std::string(80, '-'));
    // Each side fills its row and leaves the cursor pending, so the next one starts a row lower.
    // The 23 sides take rows 2 to 24, and the last stays pending on row 24, so nothing has
    // scrolled yet.
    for (int i = 0; i < 23; ++i) screen.put_text(side);
    EXPECT_EQ(screen.scroll_count(), 0u);
    EXPECT_EQ(testing::text_at(screen, 1, 1, 80), std::string(80, '-'));
    for (int row = 2; row <= 24; ++row) EXPECT_EQ(testing::text_at(screen, row, 1, 80), side) << row;
    EXPECT_EQ(testing::text_at(screen, 25, 1, 80), std::string(80, '='));
    EXPECT_TRUE(screen.pending());
}

TEST(ScreenLineRule, EightyCharactersOnRowTwentyFiveChangeNothingElse) {
    Screen screen;
    for (int row = 1; row <= 24; ++row) {
        screen.locate(row, 1);
        screen.put_text(std::string(80, static_cast<char>('A' + row % 26)));
    }
    Screen before = screen;
    screen.locate(25, 1);
    screen.put_text(std::string(80, '#'));
    EXPECT_EQ(screen.scroll_count(), 0u);
    for (int row = 1; row <= 24; ++row)
        EXPECT_EQ(testing::row_text(screen, row), testing::row_text(before, row)) << row;
    EXPECT_EQ(testing::row_text(screen, 25), std::string(80, '#'));
}

TEST(ScreenScroll, LineEndOnRowTwentyFourScrollsRowsOneToTwentyFourOnly) {
    Screen screen;
    for (int row = 1; row <= 25; ++row) {
        screen.locate(row, 1);
        screen.put_text(std::to_string(row));
    }
    // The colours change only after the rows are written, so the attribute of the new row can be
    // told from that of the old ones.
    screen.set_color(3, 1);
    screen.locate(24, 10);
    screen.put_line("end");
    EXPECT_EQ(screen.scroll_count(), 1u);
    // The space after the 2 tells row 2 from rows 20 to 25.
    EXPECT_EQ(testing::text_at(screen, 1, 1, 2), "2 ");
    EXPECT_EQ(testing::text_at(screen, 23, 1, 2), "24");
    EXPECT_TRUE(blank(screen, 24));
    EXPECT_EQ(screen.cell(24, 40).attr, screen.attribute());  // the new row in the current colours
    EXPECT_EQ(testing::text_at(screen, 25, 1, 2), "25");
    EXPECT_EQ(screen.row(), 24);
    EXPECT_EQ(screen.col(), 1);
}

TEST(ScreenScroll, LineEndOnRowTwentyFiveScrollsTheRowsAboveAndLandsOnRowTwentyFour) {
    Screen screen;
    screen.locate(1, 1);
    screen.put_text("top");
    screen.locate(25, 1);
    screen.put_line("bottom");
    EXPECT_EQ(screen.scroll_count(), 1u);
    EXPECT_TRUE(blank(screen, 1));
    EXPECT_EQ(testing::text_at(screen, 25, 1, 6), "bottom");
    // The cursor leaves row 25 for the last row of the scrolling area, so later text doesn't
    // overwrite "bottom".
    EXPECT_EQ(screen.row(), 24);
}

TEST(ScreenLocate, EndsAPendingCursor) {
    Screen screen;
    screen.locate(10, 71);
    screen.put_text("0123456789");
    ASSERT_TRUE(screen.pending());
    // This is the cell the cursor is already on. Were it still pending, the "!" would go to row 11
    // instead of replacing the 9.
    screen.locate(10, 80);
    EXPECT_FALSE(screen.pending());
    screen.put_text("!");
    EXPECT_EQ(screen.cell(10, 80).ch, '!');
    EXPECT_EQ(screen.row(), 10);
}

}  // namespace
}  // namespace vorandexis
