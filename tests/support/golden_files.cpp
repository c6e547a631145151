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

}  // namespace

std::string golden_differences(const TestTerminal& shown, const std::string& name, const std::string& dir) {
    std::string out;
    const std::string text = read_file(dir + "/" + name + ".txt");
    const std::string colours = read_file(dir + "/" + name + ".colours");
    if (text != shown.text())
        out += "the glyphs differ from " + name + ".txt:\n" + first_differences(text, shown.text());
    if (colours != shown.colours())
        out += "the colours differ from " + name + ".colours:\n" + first_differences(colours, shown.colours());
    return out;
}

bool write_golden(const TestTerminal& shown, const std::string& name, const std::string& dir) {
    // The colours are not written once the glyphs have failed.
    return write_file(dir + "/" + name + ".txt", shown.text()) &&
           write_file(dir + "/" + name + ".colours", shown.colours());
}

}  // namespace vorandexis::testing
