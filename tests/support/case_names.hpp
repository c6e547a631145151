// Readable names for the cases of parameterised tests, built from the bytes a case
// types or expects, so that `ctest -N` and a failure both say which case it was.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace vorandexis::testing {

// The bytes as a test name (letters, digits and underscores only): runs of letters and
// digits stay, one blank between them is the underscore, other bytes are spelled out
// ("blank", "quote", "cr", "esc", "ctrl_c", "x80"), a run of the same one counted
// ("3_blanks"); nothing at all is "empty".
inline std::string case_name(std::string_view bytes) {
    const auto word_of = [](unsigned char c) -> std::string {
        switch (c) {
            case ' ': return "blank";
            case '\t': return "tab";
            case '\r': return "cr";
            case '\n': return "lf";
            case 0x1b: return "esc";
            case 0x7f: return "del";
            case '"': return "quote";
            case ',': return "comma";
            case '[': return "bracket";
            case '~': return "tilde";
            case '-': return "hyphen";
            case '+': return "plus";
            case '.': return "dot";
            default: break;
        }
        if (c >= 1 && c <= 26) return std::string("ctrl_") + static_cast<char>('a' + c - 1);
        char hex[8];
        std::snprintf(hex, sizeof hex, "x%02X", static_cast<unsigned>(c));
        return hex;
    };
    const auto alnum = [](unsigned char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    };
    std::string name;
    const auto add = [&name](const std::string& part) {
        if (!name.empty()) name += '_';
        name += part;
    };
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        std::size_t j = i + 1;
        if (alnum(c)) {
            while (j < bytes.size() && alnum(static_cast<unsigned char>(bytes[j]))) ++j;
            add(std::string(bytes.substr(i, j - i)));
        } else if (c == ' ' && i > 0 && j < bytes.size() && alnum(static_cast<unsigned char>(bytes[i - 1])) &&
                   alnum(static_cast<unsigned char>(bytes[j]))) {
            // One blank between words is the underscore alone: "new_york".
        } else {
            while (j < bytes.size() && bytes[j] == bytes[i]) ++j;
            const std::string word = word_of(c);
            add(j - i == 1 ? word : std::to_string(j - i) + "_" + word + "s");
        }
        i = j;
    }
    return name.empty() ? "empty" : name;
}

}  // namespace vorandexis::testing
