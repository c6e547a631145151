// What a query from the shell asks for, read as people type it: a region code, name or
// short form in any case, an area code or a whole phone number, or a place, with blanks
// around it or in double quotes as the prompt takes a reply; and the several words of
// one name typed without quotes.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/code_number.hpp"
#include "data/listing_model.hpp"

namespace vorandexis {

enum class QueryKind {
    RegionCode,   // "ca", "NMI"
    RegionName,   // "ontario", "new york", "Hawaii", "Québec", "PEI", "tex"
    AreaCode,     // "416"
    PhoneNumber,  // "(416) 555-1234", "+1 416 555 1234", "tel:+14165551234", "1-800-FLOWERS x12"
    LocalNumber,  // "555-1234": seven digits, no area code
    Place,        // "toronto", "San Antonio", "toronto, on", "kansas city, ks"
    Unknown,
};

// A code found by a place's name: in a region's listing among its cities, or in the
// numbering plan's places, or both.
struct PlaceCode {
    std::string area_code;
    std::size_t region = 0;    // into region_table; kRegionCount for a place of another country
    bool listed = false;       // a city of the region's listing for the code has the name
    std::string place;         // the plan's place of that name for the code, "Toronto, ON"; or empty
    std::string_view country;  // another country's: the plan's region code for it, "BS"; or empty
};

struct ReadQuery {
    QueryKind kind = QueryKind::Unknown;
    const RegionListing* region = nullptr;  // for a region's code or name
    std::string area_code;                  // for an area code or a phone number
    std::string exchange;                   // for a phone number: the three digits after its area code
    std::string line;                       // for a phone number: its last four digits
    std::string extension;                  // for a phone number: its extension's digits; empty: none
    bool letters = false;                   // for a phone number: some of its digits were letters
    std::size_t numbers = 0;                // for a phone number: the whole numbers the query holds
    std::string text;                       // the query's value as a reply's (commas taken)
    // For a place, and for a region's name the places of the same name: grouped by
    // region in the order found, the listings' first, each code once per region.
    std::vector<PlaceCode> places;
};

// The short forms people write for regions ("PEI", "Nfld", "Calif."), for reading and
// for the completions.
struct ShortForm {
    std::string_view form;
    std::string_view region_code;
};
std::span<const ShortForm> region_short_forms();

ReadQuery read_query(std::string_view query);
// The same into `read`, whose storage is used again: lists bring queries by the million.
void read_query(std::string_view query, ReadQuery& read);

// The queries the command line's operands make: operands that make a phone number in its
// usual groups are one query ("+1 212 555 0100", "212 555 0100"); words that are not a
// code, a number or a region code and together name a region or a place are one query
// ("new york", "san antonio", "kansas city, ks"); every other operand is a query of its
// own ("ny ca", "416 613"). An operand with a blank in it was quoted: it is joined to none.
std::vector<std::string> operand_queries(std::span<const std::string> operands);

// For a query that found nothing, what it most likely meant, the closest first, at most
// five in all: the regions (a code among its words, "ny state"; a name spelt nearly so,
// "Califonia", a transposed pair one edit), then the places ("Toronot").
struct Suggestions {
    std::vector<const RegionListing*> regions;
    std::vector<std::string> places;  // "Toronto, ON"
};
Suggestions closest_names(std::string_view text);
// The regions of closest_names alone.
std::vector<const RegionListing*> closest_regions(std::string_view text);

}  // namespace vorandexis
