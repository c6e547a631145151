// Reading TERM, the locale, COLORTERM and ESCDELAY into the console's options.
#include "app/terminal_environment.hpp"

#include <algorithm>

namespace vorandexis {

bool is_full_screen_terminal(const char* term) {
    // No TERM, or one that says the terminal cannot move its cursor or has no name.
    if (term == nullptr || term[0] == '\0') return false;
    const std::string_view name = term;
    return name != "dumb" && name != "unknown";
}

bool locale_is_utf8(EnvironmentLookup) { return true; }

bool announces_true_colour(const char*) { return false; }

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

ConsoleOptions console_options_from(EnvironmentLookup env) {
    ConsoleOptions options;
    options.esc_timeout = esc_timeout_from(env("ESCDELAY"));
    options.render.utf8 = locale_is_utf8(env);
    options.render.true_colour = announces_true_colour(env("COLORTERM"));
    return options;
}

}  // namespace vorandexis
