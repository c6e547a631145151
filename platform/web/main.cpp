// vorandexis on the web page: the full-screen program on the page's terminal, clock
// and audio. The page makes a module instance for each run and calls this once.
#include <emscripten.h>

#include <memory>

#include "console/console.hpp"
#include "platform/web/web_terminal.hpp"
#include "platform/web/web_tone_output.hpp"
#include "program/program.hpp"

// Runs the program; `mute` plays the title in silence, with the same timing. The page
// calls it asynchronously: every wait hands the browser its thread. It never returns:
// the run ends in the terminal's finish(), which leaves its stack to the instance the
// page then drops, so no C++ exception has to unwind it (the module is built without
// them).
extern "C" EMSCRIPTEN_KEEPALIVE void vorandexis_run(int mute) {
    using namespace vorandexis;
    WebTerminal terminal;
    PageClock clock;
    std::unique_ptr<ToneOutput> tones;
    if (mute) tones = std::make_unique<SilentToneOutput>();
    else tones = std::make_unique<WebToneOutput>();
    Console console(terminal, clock, *tones, ConsoleOptions{.render = kPageRender});
    run_program(console);
}
