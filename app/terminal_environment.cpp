#include "app/terminal_environment.hpp"

namespace vorandexis {

bool is_full_screen_terminal(const char* term) {
    // No TERM, or one that says the terminal cannot move its cursor or has no name.
    if (term == nullptr || term[0] == '\0') return false;
    const std::string_view name = term;
    return name != "dumb" && name != "unknown";
}

bool locale_is_utf8(EnvironmentLookup) { return true; }

bool announces_true_colour(const char*) { return false; }

std::chrono::milliseconds esc_timeout_from(const char*) { return KeyDecoder::kEscTimeout; }

ConsoleOptions console_options_from(EnvironmentLookup env) {
    ConsoleOptions options;
    options.esc_timeout = esc_timeout_from(env("ESCDELAY"));
    options.render.utf8 = locale_is_utf8(env);
    options.render.true_colour = announces_true_colour(env("COLORTERM"));
    return options;
}

}  // namespace vorandexis
