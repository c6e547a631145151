// Whole sessions of the program through the renderer, update by update and in every
// terminal mode: after each write the virtual terminal shows the model, and no update
// costs more than the cells whose look changed.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "program/program.hpp"
#include "screen/cp437.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_terminal.hpp"
#include "support/recording_tone_output.hpp"
#include "support/test_terminal.hpp"
#include "terminal/terminal_modes.hpp"

namespace vorandexis {
namespace {

using namespace std::chrono_literals;
using testing::expected;
using testing::same_look;
using testing::TestTerminal;
using testing::VCell;

// One write of the program: what it sent, and what it had read before.
struct Update {
    std::string bytes;
    std::string after_input;
    int drawn_while_visible = 0;
    // What the write may cost at most, from the cells whose look it changed.
    std::size_t bound = 0;
};

// A generous ceiling on the bytes an update needs: the glyph bytes of the cells whose
// look changed, a cursor move for each run of them, a colour change wherever the
// colours change between them, and the cursor's own sequences.
std::size_t cost_bound(const TestTerminal& before, const Screen& after, const RenderOptions& mode) {
    const std::size_t move = 8;
    const std::size_t colour = mode.true_colour ? 36 : 9;
    const std::size_t charset = mode.utf8 ? 0 : 3;
    std::size_t bound = 24;
    std::optional<VCell> last;
    for (int r = 1; r <= kRows; ++r) {
        bool in_run = false;
        for (int c = 1; c <= kCols; ++c) {
            const VCell want = expected(after.cell(r, c), mode);
            if (same_look(before.at(r, c), want)) {
                in_run = false;
                continue;
            }
            std::string glyph;
            append_utf8(glyph, want.glyph);
            bound += mode.utf8 ? glyph.size() : 1;
            if (!in_run) bound += move + charset;
            in_run = true;
            if (!last || last->fg != want.fg || last->bg != want.bg || last->blink != want.blink) bound += colour;
            last = want;
        }
    }
    return bound;
}

// The terminal of a session: each write is checked against the model at once.
class CheckedTerminal final : public Terminal {
public:
    CheckedTerminal(testing::FakeTerminal& inner, RenderOptions mode) : inner_(inner), mode_(mode), vt(mode) {
        // What the terminal wrote when it was taken, before the console writes anything:
        // the program's modes, as the POSIX terminal writes them.
        vt.feed(inner.output());
    }

    void watch(const Console& console) { console_ = &console; }

    void write(std::string_view bytes) override {
        std::string out(bytes);
        // The bell rides along with an update.
        while (!out.empty() && out.back() == '\a') out.pop_back();
        Update u;
        u.after_input = input_;
        if (console_) u.bound = cost_bound(vt, console_->screen(), mode_);
        const int drawn_before = vt.drawn_while_visible_;
        vt.feed(out);
        u.drawn_while_visible = vt.drawn_while_visible_ - drawn_before;
        u.bytes = std::move(out);
        if (console_) {
            EXPECT_EQ(vt.check(console_->screen()), "")
                << "update " + std::to_string(updates.size()) + " after " + printable(input_);
        }
        updates.push_back(std::move(u));
        inner_.write(bytes);
    }
    TerminalInput read(std::optional<Moment> deadline) override {
        TerminalInput input = inner_.read(deadline);
        input_ += input.bytes;
        if (input.repaint) {
            // A resize: the terminal shows anything until the program draws again.
            vt.scramble();
            input_ += "<repaint>";
        }
        return input;
    }
    TerminalSize size() const override { return inner_.size(); }
    void finish(std::string_view epilogue) override {
        vt.feed(leave_modes(epilogue));
        finished_ = true;
        inner_.finish(epilogue);
    }

    static std::string printable(const std::string& s) {
        std::string out;
        for (char c : s)
            out += c == '\r' ? std::string("<Enter>") : c == '\x1b' ? std::string("<Esc>") : std::string(1, c);
        return out.size() > 40 ? "..." + out.substr(out.size() - 40) : out;
    }

    std::vector<Update> updates;
    bool finished_ = false;

private:
    testing::FakeTerminal& inner_;
    RenderOptions mode_;
    const Console* console_ = nullptr;
    std::string input_;

public:
    TestTerminal vt;
};

struct CheckedSession {
    explicit CheckedSession(RenderOptions mode)
        : mode(mode),
          checked(fake, mode),
          console(checked, clock, tones, ConsoleOptions{KeyDecoder::kEscTimeout, mode}) {
        checked.watch(console);
    }
    // Each key on its own, a moment after the last, as a user types: every one gets its
    // own update (keys typed ahead are taken before the screen is brought up to date).
    void keys(std::string_view text) {
        for (char c : text) key(std::string(1, c));
    }
    void key(std::string bytes) {
        fake.pause(std::chrono::milliseconds{10});
        fake.type(std::move(bytes));
    }
    bool run() {
        try {
            run_program(console);
        } catch (const ProgramExit&) {
            return true;
        } catch (const testing::ScriptExhausted&) {
        }
        return false;
    }
    // The first update after the input so far ended with `tail`.
    const Update* update_after(const std::string& tail) const {
        for (const Update& u : checked.updates)
            if (u.after_input.size() >= tail.size() && u.after_input.ends_with(tail)) return &u;
        return nullptr;
    }

    RenderOptions mode;
    testing::FakeClock clock;
    testing::FakeTerminal fake{clock};
    testing::RecordingToneOutput tones{clock};
    CheckedTerminal checked;
    Console console;
};

class RenderSessionTest : public ::testing::TestWithParam<RenderOptions> {};

TEST_P(RenderSessionTest, EveryUpdateShowsTheModelAndCostsNoMoreThanItsChanges) {
    CheckedSession s(GetParam());
    // The credit runs for a while before the key.
    s.fake.type(" ", s.clock.now() + 8s);
    s.keys("ca\r");
    s.keys("xy");  // pages 2 and 3
    s.keys("ak\r");
    s.keys("nmi\r");
    s.keys("zz\r");  // the rejection banner
    s.keys("on\r");
    s.keys("qq");
    s.fake.request_repaint();
    s.keys("a,b\r");  // "Redo from start"
    s.keys("tx");
    s.key("\x1b[D");   // Left
    s.key("\x7f");     // Backspace
    s.key("\x1b[2~");  // Insert: the block cursor
    s.keys("y\r");
    s.keys("000\r");
    EXPECT_TRUE(s.run());
    EXPECT_TRUE(s.checked.finished_);
    ASSERT_GT(s.checked.updates.size(), 60u);
    for (std::size_t i = 0; i < s.checked.updates.size(); ++i) {
        const Update& u = s.checked.updates[i];
        EXPECT_LE(u.bytes.size(), u.bound) << "update " << i << " after " << CheckedTerminal::printable(u.after_input);
        if (!GetParam().utf8) {
            for (char c : u.bytes) ASSERT_LT(static_cast<unsigned char>(c), 0x80u) << "update " << i;
        }
    }
    EXPECT_FALSE(s.checked.vt.line_drawing_);
}

std::string mode_name(const ::testing::TestParamInfo<RenderOptions>& info) {
    return std::string(info.param.utf8 ? "Utf8" : "NoUtf8") + (info.param.true_colour ? "TrueColour" : "AnsiColours");
}

INSTANTIATE_TEST_SUITE_P(Modes, RenderSessionTest,
                         ::testing::Values(RenderOptions{true, false}, RenderOptions{false, false},
                                           RenderOptions{true, true}, RenderOptions{false, true}),
                         mode_name);

// From the prompt, as the help panel leaves it.
class RenderedPromptTest : public ::testing::Test {
protected:
    // The key that ends the title screen, then quiet until the prompt waits.
    RenderedPromptTest() : s(RenderOptions{}) {
        s.fake.type(" ");
        s.fake.pause(std::chrono::seconds{10});
    }
    CheckedSession s;
};

TEST_F(RenderedPromptTest, AlaskasPageCostsOnlyTheCellsItChanges) {
    s.keys("ak\r");
    s.run();
    const Update* page = s.update_after("ak\r");
    ASSERT_NE(page, nullptr);
    // The result area was blank, wiped in another colour: only the texts go out, with
    // the input field drawn back and the cursor shown.
    EXPECT_LE(page->bytes.size(), page->bound) << page->bytes;
    EXPECT_LT(page->bytes.size(), 150u) << page->bytes;
}

TEST_F(RenderedPromptTest, AnEchoIsItsGlyphAlone) {
    s.keys("cal");
    s.run();
    for (const char* typed : {"c", "ca", "cal"}) {
        const Update* echo = s.update_after(std::string(" ") + typed);
        ASSERT_NE(echo, nullptr) << typed;
        EXPECT_EQ(echo->bytes, std::string(1, std::string(typed).back())) << typed;
    }
}

TEST_F(RenderedPromptTest, TheCursorIsHiddenWhileAPageOrTheBannerIsDrawn) {
    s.keys("ca\rx");
    s.keys("y");
    s.keys("zz\r");
    s.run();
    for (const char* after : {"ca\r", "x", "y", "zz\r"}) {
        const Update* u = s.update_after(after);
        ASSERT_NE(u, nullptr) << after;
        EXPECT_EQ(u->drawn_while_visible, 0) << "after " << CheckedTerminal::printable(after) << ": " << u->bytes;
    }
    // The banner leaves the cursor showing at the prompt again.
    EXPECT_TRUE(s.checked.vt.cursor_visible_);
}

}  // namespace
}  // namespace vorandexis
