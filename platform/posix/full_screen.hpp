// The full-screen program on the user's terminal: the real terminal, the steady clock
// and the sound device wired to run_program, and its end turned into an exit status.
#pragma once

namespace vorandexis {

struct FullScreenOptions {
    // Play the title in silence, with the same timing.
    bool mute = false;
    // Start at the help panel and the prompt, without the title screen.
    bool title = true;
};

// The exit status: 0 after "000" or a break; 1 when the terminal went away, or when an
// error ended the program (the terminal given back first, then one line naming the
// error on standard error); 2 when standard input and output are no terminal.
int run_full_screen(const FullScreenOptions& options);

}  // namespace vorandexis
