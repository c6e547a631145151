// For the tests in a real terminal: runs the program in memory on the keys given and
// compares the screen it then shows with a capture of the tmux pane that ran the same
// keys (capture-pane -p -e -N), decoded by the test terminal, cell by cell as the
// terminal in the given mode must show it. Each argument after the capture is typed on
// its own, as a user would. Prints the first differences and exits 1 when any cell
// differs.
//
//   pane_check utf8|narrow[,truecolour] CAPTURE KEYS...
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "support/program_run.hpp"
#include "support/session.hpp"
#include "support/test_terminal.hpp"

int main(int argc, char** argv) {
    using namespace vorandexis;
    namespace support = vorandexis::testing;
    if (argc < 3) {
        std::fputs("usage: pane_check utf8|narrow[,truecolour] CAPTURE KEYS...\n", stderr);
        return 2;
    }
    const std::string_view mode_name = argv[1];
    RenderOptions mode;
    mode.utf8 = mode_name.starts_with("utf8");
    mode.true_colour = mode_name.ends_with(",truecolour");
    std::ifstream in(argv[2], std::ios::binary);
    std::ostringstream capture;
    capture << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "pane_check: cannot read %s\n", argv[2]);
        return 2;
    }

    support::Session session(mode);
    for (int i = 3; i < argc; ++i) session.terminal.type(argv[i]);
    support::run_session(session);

    // tmux leaves out the cells at the end of a line that were only cleared: the program
    // clears in black.
    support::TestTerminal pane(mode);
    pane.feed_capture(capture.str(), mode.true_colour ? support::kRgb : support::kBgCode[0]);
    const std::string wrong = pane.faults() + pane.cells_differ(session.screen());
    if (wrong.empty()) return 0;
    std::fputs(wrong.c_str(), stdout);
    return 1;
}
