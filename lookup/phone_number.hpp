// Phone numbers in the forms people keep them: grouped or not, with +1, 1, 001 or 00 1
// before them, in a tel: link, with an extension, with letters for the line's digits,
// with words around them ("Tel: 416-555-0123", "416-555-0123 (cell)"); and what a number
// read is: whether the plan's rules can give it, whether it is fictional.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace vorandexis {

struct PhoneNumber {
    std::array<char, 10> digits{};  // the area code's three, the exchange's three, the line's four
    std::string_view extension;     // its digits, a part of the text read; empty: none
    bool letters = false;           // some of the seven after the area code were letters
    std::size_t numbers = 1;        // the whole numbers the text holds; the first is this one

    std::string_view area_code() const { return {digits.data(), 3}; }
    std::string_view exchange() const { return {digits.data() + 3, 3}; }
    std::string_view line() const { return {digits.data() + 6, 4}; }
};

// The first whole number of the text, the words before and after it taken as its labels;
// nothing when the text holds none. The seven after an area code given in digits may be
// letters, read through the phone's keypad ("1-800-FLOWERS"); letters elsewhere are words.
std::optional<PhoneNumber> read_phone_number(std::string_view text);

// Whether the text is a local number of seven digits and nothing more but labels
// ("555-0123", "Tel: 555 0123"): a number without its area code.
bool is_local_number(std::string_view text);

// What a number can be under today's plan.
enum class NumberValidity {
    Unknown,    // not asked: the answer is not a phone number's
    Valid,      // the code is in the plan's data and its rules accept the exchange
    Fictional,  // 555-0100 to 555-0199, kept for films and books
    Invalid,    // the plan's rules give no number that begins so
};
NumberValidity number_validity(std::string_view area_code, std::string_view exchange, std::string_view line);
// The same where it is known whether the code's rules accept the exchange.
NumberValidity number_validity(std::string_view exchange, std::string_view line, bool accepted);
// "valid", "fictional", "invalid"; empty for Unknown.
std::string_view validity_name(NumberValidity validity);

// The kind of number its code makes it: "geographic", "toll_free", "premium",
// "non_geographic" or "service".
std::string_view number_kind(std::string_view area_code);

}  // namespace vorandexis
