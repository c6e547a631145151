// Reading, comparing and writing the golden screens' files.
#include "golden_files.hpp"

#include <fstream>
#include <sstream>

namespace vorandexis::testing {

namespace {

// Compares what a test terminal shows with a stored pair of files, one for glyphs and one for
// colours, and writes such a pair anew. Both directions build the paths from the directory and the
// screen's name, so they meet on the same files. A file that cannot be opened reads as empty text,
// so its rows are reported as "(none)" on the golden side.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return in ? text.str() : std::string();
}

bool write_file(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// The first rows where two files differ, numbered from 1.
std::string first_differences(const std::string& want, const std::string& got) {
    std::istringstream a(want), b(got);
    std::string la, lb, out;
    int row = 0, shown = 0;
    while (shown < 3) {
        // Both sides advance on every pass, which keeps the rows paired. With golden "a", "b" and
        // shown "a", "c", "d", rows 2 and 3 are reported, the latter with "(none)" as golden.
        const bool more_a = static_cast<bool>(std::getline(a, la));
        const bool more_b = static_cast<bool>(std::getline(b, lb));
        if (!more_a && !more_b) break;
        ++row;
        if (more_a && more_b && la == lb) continue;
        ++shown;
        out += "  row " + std::to_string(row) + ": golden |" + (more_a ? la : "(none)") + "|\n";
        out += "  row " + std::to_string(row) + ": shown  |" + (more_b ? lb : "(none)") + "|\n";
    }
    return out;
}

// A screen's golden files, each with what the terminal shows for it.
struct GoldenFile {
    const char* extension;
    const char* what;
    std::string (TestTerminal::*shown)() const;
};
constexpr GoldenFile kGoldenFiles[] = {
    {".txt", "glyphs", &TestTerminal::text},
    {".fg", "foregrounds", &TestTerminal::foregrounds},
    {".bg", "backgrounds", &TestTerminal::backgrounds},
};

}  // namespace

std::string golden_differences(const TestTerminal& shown, const std::string& name, const std::string& dir) {
    std::string out;
    for (const GoldenFile& file : kGoldenFiles) {
        const std::string golden = read_file(dir + "/" + name + file.extension);
        const std::string screen = (shown.*file.shown)();
        if (golden != screen)
            out += std::string("the ") + file.what + " differ from " + name + file.extension + ":\n" +
                   first_differences(golden, screen);
    }
    return out;
}

bool write_golden(const TestTerminal& shown, const std::string& name, const std::string& dir) {
    for (const GoldenFile& file : kGoldenFiles) {
        if (!write_file(dir + "/" + name + file.extension, (shown.*file.shown)())) return false;
    }
    return true;
}

}  // namespace vorandexis::testing
