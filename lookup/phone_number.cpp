// Reading a phone number out of the text around it: its prefix, its area code (in
// parentheses or not), seven digits or keypad letters, an extension, and the numbers
// after it counted; and the plan's word on what the number is.
#include "lookup/phone_number.hpp"

#include "data/nanp_codes.hpp"
#include "plan/numbering_plan.hpp"

namespace vorandexis {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool is_letter(char c) { return lower(c) >= 'a' && lower(c) <= 'z'; }
bool is_tight(char c) { return c == '-' || c == '.' || c == '/'; }
bool is_separator(char c) { return c == ' ' || c == '-' || c == '.' || c == '/' || c == '\t'; }

// The keypad's digit of a letter.
char keypad(char c) {
    constexpr std::string_view kKeys = "22233344455566677778889999";
    return kKeys[static_cast<std::size_t>(lower(c) - 'a')];
}

// Whether `text` at `at` begins with `word`, in any case.
bool starts_with_word(std::string_view text, std::size_t at, std::string_view word) {
    if (text.size() - at < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (lower(text[at + i]) != word[i]) return false;
    return true;
}

// Past the separators from `at`, at most `most` of them.
std::size_t past_separators(std::string_view text, std::size_t at, std::size_t most = 3) {
    for (std::size_t i = 0; i < most && at < text.size() && is_separator(text[at]); ++i) ++at;
    return at;
}

// The number is read into its answer in place: a copy of digits just stored a byte at a
// time waits for the stores, and lines come by the million.
struct Found {
    PhoneNumber& number;
    std::size_t begin = 0;  // where the number starts
    std::size_t end = 0;    // past the number
};

// A whole number from text[at]: "+1", "1", "001" or "00 1" maybe, the area code's three
// digits (in parentheses, which then hold nothing else), and seven digits or letters,
// separators between the groups, into `found`. False where the digits are more or fewer.
// (Lists bring numbers by the million: the number is read in place, never copied.)
bool number_at(std::string_view text, std::size_t at, Found& found) {
    // Held here, so that the compiler need not fetch it again after each byte stored
    // (a byte stored may be any object's).
    PhoneNumber& number = found.number;
    number = PhoneNumber{};
    std::size_t i = at;
    const auto here = [&](char c) { return i < text.size() && text[i] == c; };
    bool prefix = false;
    if (here('+')) {
        ++i;
        if (!here('1')) return false;
    } else if (here('0')) {
        // An international prefix: what is dialled from outside the plan.
        if (i + 1 >= text.size() || text[i + 1] != '0') return false;
        i = past_separators(text, i + 2, 1);
        if (!here('1')) return false;
    }
    if (here('1')) {
        prefix = true;
        i = past_separators(text, i + 1);
    }
    const bool parenthesised = here('(');
    if (parenthesised) i = past_separators(text, i + 1, 1);
    for (std::size_t d = 0; d < 3; ++d, ++i) {
        if (i >= text.size() || !is_digit(text[i])) return false;
        number.digits[d] = text[i];
    }
    if (parenthesised) {
        i = past_separators(text, i, 1);
        if (!here(')')) return false;
        ++i;
    }
    // Letters count where the area code is plainly one: after a country code, in
    // parentheses, or tied to them by a hyphen or a dot ("800-FLOWERS"), not "416 toronto".
    const bool tied = i < text.size() && (text[i] == '-' || text[i] == '.');
    const bool letters_allowed = prefix || parenthesised || tied;
    // The seven a word at a time: a run of digits, or of letters, separators between
    // the words. A word is digits or letters, not both ("555-12a4").
    for (std::size_t d = 3;;) {
        i = past_separators(text, i);
        if (i >= text.size()) return false;
        if (is_digit(text[i])) {
            do number.digits[d++] = text[i++];
            while (d < 10 && i < text.size() && is_digit(text[i]));
        } else if (letters_allowed && is_letter(text[i])) {
            number.letters = true;
            do number.digits[d++] = keypad(text[i++]);
            while (d < 10 && i < text.size() && is_letter(text[i]));
        } else {
            return false;
        }
        if (d == 10) break;
        // What ends a word short of the seven is a separator.
        if (i >= text.size() || !is_separator(text[i])) return false;
    }
    if (i < text.size() && is_digit(text[i])) return false;
    if (i + 1 < text.size() && is_tight(text[i]) && is_digit(text[i + 1])) return false;
    // A word of more letters than the number has keeps its last ones as a word does
    // ("1-800-CONTACTS"): they are not dialled.
    if (number.letters)
        while (i < text.size() && is_letter(text[i])) ++i;
    found.end = i;
    return true;
}

// Where a number may begin: a digit, "+" or "(" that starts a word, and not after
// digits from `from` on with only separators between ("2-416-555-1234", "011 416 555
// 0123" are no numbers of the plan, nor "+416 555 1234").
bool may_begin(std::string_view text, std::size_t at, std::size_t from) {
    const char c = text[at];
    if (!is_digit(c) && c != '+' && c != '(') return false;
    if (at == 0) return true;
    if (is_letter(text[at - 1])) return false;
    std::size_t before = at;
    while (before > from && is_separator(text[before - 1])) --before;
    return before == from || !(is_digit(text[before - 1]) || text[before - 1] == '+');
}

// The first whole number from `from` on, into `found`.
bool first_number(std::string_view text, std::size_t from, Found& found) {
    for (std::size_t at = from; at < text.size(); ++at)
        if (may_begin(text, at, from) && number_at(text, at, found)) {
            found.begin = at;
            return true;
        }
    return false;
}

// The digits of an extension from `at`, where its mark stands: "x351", "ext 351", "ext.
// 351", "extension 351", "#351", ";ext=351"; empty where none does.
std::string_view extension_at(std::string_view text, std::size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == ',' || text[at] == '\t')) ++at;
    if (starts_with_word(text, at, ";ext=")) {
        at += 5;
    } else if (starts_with_word(text, at, "extension")) {
        at += 9;
    } else if (starts_with_word(text, at, "ext")) {
        at += 3;
        if (at < text.size() && text[at] == '.') ++at;
    } else if (at < text.size() && (lower(text[at]) == 'x' || text[at] == '#')) {
        ++at;
    } else {
        return {};
    }
    while (at < text.size() && (text[at] == ' ' || text[at] == ':' || text[at] == '.')) ++at;
    std::size_t end = at;
    while (end < text.size() && is_digit(text[end]) && end - at < 10) ++end;
    if (end == at || (end < text.size() && is_digit(text[end]))) return {};
    return text.substr(at, end - at);
}

// A tel: link's number: the global number with its visual separators, then its
// parameters, of which only the extension is kept.
bool tel_link(std::string_view text, PhoneNumber& into) {
    text.remove_prefix(4);
    const std::size_t semicolon = text.find(';');
    const std::string_view number = text.substr(0, semicolon);
    Found found{.number = into};
    if (!first_number(number, 0, found) || found.begin != 0 || found.end != number.size() || found.number.letters)
        return false;
    if (semicolon != std::string_view::npos) {
        for (std::size_t at = semicolon; at != std::string_view::npos; at = text.find(';', at + 1))
            if (starts_with_word(text, at, ";ext=")) found.number.extension = extension_at(text, at);
    }
    return true;
}

}  // namespace

std::optional<PhoneNumber> read_phone_number(std::string_view text) {
    // "Tel: 416-555-0123" is a label, not a link.
    // One object returned on every path, so that it is the caller's own.
    std::optional<PhoneNumber> number(std::in_place);
    if (starts_with_word(text, 0, "tel:") && tel_link(text, *number)) return number;
    Found found{.number = *number};
    if (!first_number(text, 0, found)) {
        number.reset();
        return number;
    }
    // Most numbers end their text: nothing follows to read.
    if (found.end == text.size()) return number;
    number->extension = extension_at(text, found.end);
    PhoneNumber other;
    for (Found next{.number = other}; first_number(text, found.end, next); found.end = next.end) ++number->numbers;
    return number;
}

bool is_local_number(std::string_view text) {
    std::size_t digits = 0;
    for (const char c : text) digits += is_digit(c) ? 1 : 0;
    if (digits != 7) return false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (!may_begin(text, at, 0) || !is_digit(text[at])) continue;
        std::size_t i = at, count = 0;
        while (i < text.size() && count < 7) {
            if (is_digit(text[i])) {
                ++count;
                ++i;
            } else if (count == 3 && is_separator(text[i])) {
                i = past_separators(text, i);
            } else {
                break;
            }
        }
        return count == 7 && (i == text.size() || !(is_digit(text[i]) || is_letter(text[i])));
    }
    return false;
}

NumberValidity number_validity(std::string_view area_code, std::string_view exchange, std::string_view line) {
    return number_validity(exchange, line, plan_accepts_exchange(area_code, exchange));
}

NumberValidity number_validity(std::string_view exchange, std::string_view line, bool accepted) {
    if (exchange == "555" && line.size() == 4 && line.substr(0, 2) == "01") return NumberValidity::Fictional;
    return accepted ? NumberValidity::Valid : NumberValidity::Invalid;
}

std::string_view validity_name(NumberValidity validity) {
    switch (validity) {
        case NumberValidity::Unknown: break;
        case NumberValidity::Valid: return "valid";
        case NumberValidity::Fictional: return "fictional";
        case NumberValidity::Invalid: return "invalid";
    }
    return {};
}

std::string_view number_kind(std::string_view area_code) {
    const NanpCode* code = nanp_code(area_code);
    if (code == nullptr || code->kind == CodeKind::OtherCountry) return "geographic";
    switch (code->kind) {
        case CodeKind::TollFree: return "toll_free";
        case CodeKind::Service: return "service";
        case CodeKind::NonGeographic: return code->what.starts_with("premium") ? "premium" : "non_geographic";
        case CodeKind::OtherCountry: break;
    }
    return "geographic";
}

}  // namespace vorandexis
