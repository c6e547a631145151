// The terminal on the web page: the page's terminal widget behind the terminal seam.
// Its input bytes come in through the page's queue, the program's writes go straight
// to the widget, and a wait for input hands the thread back to the browser until a key
// or the deadline comes, so a page waiting for a key runs nothing at all.
#pragma once

#include <optional>
#include <string_view>

#include "clock/clock.hpp"
#include "terminal/renderer.hpp"
#include "terminal/terminal.hpp"

namespace vorandexis {

// The page's terminal takes UTF-8, and its palette is the PC's own, so the 16 colours
// need no 24-bit codes.
inline constexpr RenderOptions kPageRender{.utf8 = true, .true_colour = false};

// The page's monotonic clock (performance.now()), on the program's time line. Nothing
// sleeps on it: every wait of the program is a wait for input on the terminal.
class PageClock final : public Clock {
public:
    time_point now() const override;
    // Waits on the page's terminal, keys and all, which the console takes in later.
    void sleep_until(time_point t) override;
};

class WebTerminal final : public Terminal {
public:
    // Takes the widget: the program's modes are its first write.
    WebTerminal();
    void write(std::string_view bytes) override;
    // Hands the thread to the browser until bytes are queued or `deadline` passes.
    TerminalInput read(std::optional<Moment> deadline) override;
    // The widget has exactly the program's 80x25 cells; the page scales it as a whole.
    TerminalSize size() const override { return {}; }
    // The last screen stays on the page as it is; only the modes the program set for
    // its input go (the cursor and bracketed paste). Then the run ends: the page is told,
    // and the call never returns (the page drops the module instance and its stack).
    void finish(std::string_view epilogue) override;
};

}  // namespace vorandexis
