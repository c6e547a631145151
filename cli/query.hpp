// What a query from the shell asks for, read as people type it: a region code or name in
// any case, an area code or a whole phone number, with blanks around it or in double
// quotes as the prompt takes a reply.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/listing_model.hpp"

namespace vorandexis {

enum class QueryKind {
    RegionCode,   // "ca", "NMI"
    RegionName,   // "ontario", "new york", "Hawaii"
    AreaCode,     // "416"
    PhoneNumber,  // "(416) 555-1234", "+1 416 555 1234"
    Unknown,
};

struct ReadQuery {
    QueryKind kind = QueryKind::Unknown;
    const RegionListing* region = nullptr;  // for a region's code or name
    std::string area_code;                  // for an area code or a phone number
    std::string text;                       // the query's value as a reply's (commas taken)
};

ReadQuery read_query(std::string_view query);

// For a query that found nothing, the region codes it most likely meant, the closest
// first: a code among its words ("ny state"), a name spelt nearly so ("Califonia").
std::vector<const RegionListing*> closest_regions(std::string_view text);

}  // namespace vorandexis
