// The reply value rule. The prompt's line never holds a tab (Tab types blanks up to the
// next stop), so reading tabs as blanks too serves the shell and changes no prompt.
#include "reply/reply_value.hpp"

#include <algorithm>

namespace vorandexis {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::optional<std::string_view> reply_value(std::string_view line, Commas commas) {
    while (!line.empty() && is_blank(line.front())) line.remove_prefix(1);
    if (line.starts_with('"')) {
        line.remove_prefix(1);
        const std::size_t close = line.find('"');
        if (close == std::string_view::npos) return line;
        const std::string_view after = line.substr(close + 1);
        if (!std::all_of(after.begin(), after.end(), is_blank)) return std::nullopt;
        return line.substr(0, close);
    }
    while (!line.empty() && is_blank(line.back())) line.remove_suffix(1);
    if (commas == Commas::Refused && line.find(',') != std::string_view::npos) return std::nullopt;
    return line;
}

}  // namespace vorandexis
