// Text from outside the program (arguments, the environment) as it goes into a message on
// a terminal: its control characters shown as escapes, so that none of them acts on the
// terminal (sets its title, colours, or moves the cursor), and its invisible characters
// too, so that none of them reorders or hides what the message says.
#pragma once

#include <string>
#include <string_view>

#include "cli/output_buffer.hpp"

namespace vorandexis {

// Whether a character shows as an escape: a C1 control (U+0080 to U+009F), or one of
// Unicode's format characters and separators (general categories Cf, Zl and Zp: the
// bidirectional controls, the zero-width characters, the soft hyphen, the line and
// paragraph separators, the tags), which a terminal shows as nothing or lets act on
// the text around them. (The C0 controls and DEL are the callers' own.)
bool is_hidden_character(char32_t code);

// `text` with every control and invisible character escaped: Esc as \e, the other C0
// controls, DEL and every byte that starts no valid UTF-8 sequence as \xNN, the hidden
// characters as \uNNNN (\UNNNNNNNN past U+FFFF), and a backslash as \\, so that the
// text read back from what is shown is the text. Everything else, valid UTF-8 included,
// stays as it is. The one escape of text from outside wherever it is written: messages,
// text answers, the tables' fields.
std::string shown_text(std::string_view text);
// The same, into the answers' output path, with nothing allocated.
void put_shown_text(OutputBuffer& out, std::string_view text);

}  // namespace vorandexis
