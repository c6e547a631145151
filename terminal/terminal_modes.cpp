// The bytes that leave the program's modes at its end.
#include "terminal/terminal_modes.hpp"

namespace vorandexis {

std::string leave_modes(std::string_view last_screen) {
    std::string bytes(kLeaveAlternateScreen);
    bytes += last_screen;
    bytes += kResetModes;
    return bytes;
}

}  // namespace vorandexis
