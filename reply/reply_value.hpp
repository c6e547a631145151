// The value of a typed reply, one rule for the full-screen prompt and the shell: blanks
// around it skipped, or the text between double quotes.
#pragma once

#include <optional>
#include <string_view>

namespace vorandexis {

// The prompt refuses a comma outside quotes (it asks again with "Redo from start"); the
// shell takes it, so that "toronto, on" and "Washington, DC" are names there.
enum class Commas { Refused, Taken };

// Leading blanks and tabs skipped; a double-quoted text up to its closing quote, with
// only blanks after it (no closing quote: the rest of the line); otherwise the rest
// without trailing blanks. No value where anything but blanks follows the closing quote,
// or where a comma is refused. The value is a part of the line.
std::optional<std::string_view> reply_value(std::string_view line, Commas commas = Commas::Refused);

}  // namespace vorandexis
