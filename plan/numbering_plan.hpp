// Today's numbering plan as libphonenumber's data has it, read from the table made when
// the program was built: whether an area code is in the plan, its country, regions and
// place, the place of each exchange, and the codes that serve each place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vorandexis {

// What the table was made from, "libphonenumber 8.12.57 (2022)"; empty for a build
// without the library, where every code is unknown and there are no places.
std::string_view plan_data_name();
// What the answers say they are as of: "the plan's data of 2022" (the year of the data's
// release); "the plan's data" where the year is not known.
std::string_view plan_data_as_of();

struct PlanCode {
    std::string_view country;          // the library's region code: "US", "CA", "JM"
    std::string_view place;            // the code's own place: "Ontario", "San Antonio, TX"; may be empty
    std::vector<std::size_t> regions;  // the listings' regions (indices into region_table)
};

// The area code in the plan's data; nothing when no number of it is valid there.
std::optional<PlanCode> plan_code(std::string_view area_code);
// Whether the plan's data has the code in the listings' region (an index into
// region_table): plan_code's regions, without making them.
bool plan_code_in_region(std::string_view area_code, std::size_t region);

// The place of an exchange (the three digits after the area code) where the data gives
// it one of its own; empty otherwise (the code's place then holds for it).
std::string_view exchange_place(std::string_view area_code, std::string_view exchange);

// The places a code has (see plan_place), its own first, then its exchanges', each once.
std::vector<std::size_t> places_of_code(std::string_view area_code);

// The distinct places of the data, for finding codes by place.
std::size_t plan_place_count();
std::string_view plan_place(std::size_t place);
// The area codes serving a place, ascending.
std::span<const std::uint16_t> plan_codes_of_place(std::size_t place);

}  // namespace vorandexis
