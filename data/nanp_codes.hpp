// The three-digit codes of the North American numbering plan that name no place the
// listings hold: the toll-free and other non-geographic codes, the service codes, and
// the area codes of the plan's other countries. From the numbering plan administrator's
// published list of area codes (NANPA, "NPA Code Search" and the toll-free and
// non-geographic code pages at nationalnanpa.com), as of 2025, with the personal
// communications codes 523 to 529 and 532 and Canada's 633 that the plan's data has.
#pragma once

#include <array>
#include <string_view>

namespace vorandexis {

enum class CodeKind { TollFree, NonGeographic, Service, OtherCountry };

struct NanpCode {
    std::string_view code;
    CodeKind kind;
    std::string_view what;  // for another country, its name
};

// clang-format off
inline constexpr auto nanp_codes = std::to_array<NanpCode>({
    {"211", CodeKind::Service, "community information and referral services"},
    {"242", CodeKind::OtherCountry, "the Bahamas"},
    {"246", CodeKind::OtherCountry, "Barbados"},
    {"264", CodeKind::OtherCountry, "Anguilla"},
    {"268", CodeKind::OtherCountry, "Antigua and Barbuda"},
    {"284", CodeKind::OtherCountry, "the British Virgin Islands"},
    {"311", CodeKind::Service, "non-emergency municipal services"},
    {"345", CodeKind::OtherCountry, "the Cayman Islands"},
    {"411", CodeKind::Service, "directory assistance"},
    {"441", CodeKind::OtherCountry, "Bermuda"},
    {"456", CodeKind::NonGeographic, "inbound international services"},
    {"473", CodeKind::OtherCountry, "Grenada"},
    {"500", CodeKind::NonGeographic, "personal communications services"},
    {"511", CodeKind::Service, "traffic and transport information"},
    {"521", CodeKind::NonGeographic, "personal communications services"},
    {"522", CodeKind::NonGeographic, "personal communications services"},
    {"523", CodeKind::NonGeographic, "personal communications services"},
    {"524", CodeKind::NonGeographic, "personal communications services"},
    {"525", CodeKind::NonGeographic, "personal communications services"},
    {"526", CodeKind::NonGeographic, "personal communications services"},
    {"527", CodeKind::NonGeographic, "personal communications services"},
    {"528", CodeKind::NonGeographic, "personal communications services"},
    {"529", CodeKind::NonGeographic, "personal communications services"},
    {"532", CodeKind::NonGeographic, "personal communications services"},
    {"533", CodeKind::NonGeographic, "personal communications services"},
    {"544", CodeKind::NonGeographic, "personal communications services"},
    {"566", CodeKind::NonGeographic, "personal communications services"},
    {"577", CodeKind::NonGeographic, "personal communications services"},
    {"588", CodeKind::NonGeographic, "personal communications services"},
    {"600", CodeKind::NonGeographic, "Canadian non-geographic services"},
    {"611", CodeKind::Service, "repair service"},
    {"622", CodeKind::NonGeographic, "Canadian non-geographic services"},
    {"633", CodeKind::NonGeographic, "Canadian non-geographic services"},
    {"649", CodeKind::OtherCountry, "the Turks and Caicos Islands"},
    {"658", CodeKind::OtherCountry, "Jamaica"},
    {"664", CodeKind::OtherCountry, "Montserrat"},
    {"700", CodeKind::NonGeographic, "interexchange carrier services"},
    {"710", CodeKind::NonGeographic, "the US government's emergency telecommunications service"},
    {"711", CodeKind::Service, "telecommunications relay service"},
    {"721", CodeKind::OtherCountry, "Sint Maarten"},
    {"758", CodeKind::OtherCountry, "Saint Lucia"},
    {"767", CodeKind::OtherCountry, "Dominica"},
    {"784", CodeKind::OtherCountry, "Saint Vincent and the Grenadines"},
    {"800", CodeKind::TollFree, "toll-free"},
    {"809", CodeKind::OtherCountry, "the Dominican Republic"},
    {"811", CodeKind::Service, "call before you dig"},
    {"829", CodeKind::OtherCountry, "the Dominican Republic"},
    {"833", CodeKind::TollFree, "toll-free"},
    {"844", CodeKind::TollFree, "toll-free"},
    {"849", CodeKind::OtherCountry, "the Dominican Republic"},
    {"855", CodeKind::TollFree, "toll-free"},
    {"866", CodeKind::TollFree, "toll-free"},
    {"868", CodeKind::OtherCountry, "Trinidad and Tobago"},
    {"869", CodeKind::OtherCountry, "Saint Kitts and Nevis"},
    {"876", CodeKind::OtherCountry, "Jamaica"},
    {"877", CodeKind::TollFree, "toll-free"},
    {"888", CodeKind::TollFree, "toll-free"},
    {"900", CodeKind::NonGeographic, "premium-rate services"},
    {"911", CodeKind::Service, "emergency services"},
    {"988", CodeKind::Service, "the suicide and crisis line"},
});
// clang-format on

// The entry for the code, or nullptr.
constexpr const NanpCode* nanp_code(std::string_view code) {
    // Asked for each line of a list that finds nothing: the first digit rules most out.
    if (code.empty()) return nullptr;
    for (const NanpCode& entry : nanp_codes)
        if (entry.code[0] == code[0] && entry.code == code) return &entry;
    return nullptr;
}

}  // namespace vorandexis
