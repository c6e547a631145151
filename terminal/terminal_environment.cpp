// Reading TERM, the locale, COLORTERM, ESCDELAY and NO_COLOR.
#include "terminal/terminal_environment.hpp"

#include <algorithm>
#include <string>
#include <string_view>

namespace vorandexis {

bool is_full_screen_terminal(const char* term) {
    // No TERM, or one that says the terminal cannot move its cursor or has no name.
    if (term == nullptr || term[0] == '\0') return false;
    const std::string_view name = term;
    return name != "dumb" && name != "unknown";
}

namespace {

// A value that is set and not empty: POSIX takes an empty locale variable as unset.
const char* set_value(EnvironmentLookup env, const char* name) {
    const char* value = env(name);
    return value && *value ? value : nullptr;
}

// Lower case, without the hyphens and underscores that spellings of a name differ in.
std::string folded(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '-' || c == '_') continue;
        out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return out;
}

}  // namespace

// The variables are read rather than the C library's locale set up from them: the
// terminal's character set is what the user named, whether or not this system has that
// locale installed.
bool locale_is_utf8(EnvironmentLookup env) {
    const char* value = set_value(env, "LC_ALL");
    if (!value) value = set_value(env, "LC_CTYPE");
    if (!value) value = set_value(env, "LANG");
    // Unset is the "C" locale.
    if (!value) return false;
    // language_TERRITORY.codeset@modifier; some systems name the codeset alone.
    std::string_view name(value);
    name = name.substr(0, name.find('@'));
    if (const std::size_t dot = name.find('.'); dot != std::string_view::npos) name.remove_prefix(dot + 1);
    return folded(name) == "utf8";
}

bool announces_true_colour(const char* colorterm) {
    if (!colorterm) return false;
    const std::string value = folded(colorterm);
    return value == "truecolor" || value == "24bit";
}

std::chrono::milliseconds esc_timeout_from(const char* escdelay) {
    // Whole milliseconds and nothing else: a sign, a unit or blanks make it a value we
    // would only be guessing at, so the default stands. Past a second the Esc key feels
    // dead (and the title screen's key test waits that long for a key begun before it),
    // so longer asks get the longest.
    constexpr std::chrono::milliseconds kLongest{1000};
    if (escdelay == nullptr || *escdelay == '\0') return KeyDecoder::kEscTimeout;
    long long ms = 0;
    for (const char* c = escdelay; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') return KeyDecoder::kEscTimeout;
        ms = std::min<long long>(ms * 10 + (*c - '0'), kLongest.count());
    }
    return std::chrono::milliseconds{ms};
}

bool shell_colour_wanted(bool stdout_is_terminal, EnvironmentLookup env) {
    if (!stdout_is_terminal) return false;
    // NO_COLOR set to anything but the empty string turns colour off.
    if (set_value(env, "NO_COLOR")) return false;
    const char* term = set_value(env, "TERM");
    return term && std::string_view(term) != "dumb";
}

}  // namespace vorandexis
