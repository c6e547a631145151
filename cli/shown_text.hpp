// Text from outside the program (arguments, the environment) as it goes into a message on
// a terminal: its control characters shown as escapes, so that none of them acts on the
// terminal (sets its title, colours, or moves the cursor).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorandexis {

// `text` with every control character escaped: Esc as \e, the other C0 controls, DEL and
// every byte that starts no valid UTF-8 sequence as \xNN, the C1 controls (U+0080 to
// U+009F) as \uNNNN. Everything else, valid UTF-8 included, stays as it is.
std::string shown_text(std::string_view text);

// The length of the valid UTF-8 sequence at text[i], or 0 when none starts there.
std::size_t utf8_sequence_at(std::string_view text, std::size_t i);

// Whether the valid UTF-8 sequence of `length` bytes at text[i] is a C1 control.
inline bool is_c1_control(std::string_view text, std::size_t i, std::size_t length) {
    return length == 2 && static_cast<unsigned char>(text[i]) == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
}

}  // namespace vorandexis
