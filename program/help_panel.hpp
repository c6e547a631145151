// The working screen: the instructions on rows 2 to 8 with their codes in white, and
// the prompt line, inside the frame the title screen left.
#pragma once

#include "console/console.hpp"

namespace vorandexis {

void show_help_panel(Console& console);

}  // namespace vorandexis
