// vorandexis: reads the command line and runs the full-screen program.
#include <cstdio>
#include <cstring>

#include "app/full_screen.hpp"

namespace {

constexpr const char* kUsage =
    "usage: vorandexis\n"
    "Full-screen lookup of North American telephone area codes.\n"
    "Type a region code (CA, NY, DC, NMI, ON, ...) and Enter; 000 ends the program.\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        const bool help = std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0;
        std::fputs(kUsage, help ? stdout : stderr);
        return help && argc == 2 ? 0 : 2;
    }
    return vorandexis::run_full_screen({});
}
