// What today's numbering plan adds to an answer about a code: whether the code is in the
// plan's data and where, the place of a phone number's exchange, the other codes of the
// region that share a place with it (how overlays show in this data), and the zones of a
// code the listings never had.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plan/numbering_plan.hpp"

namespace vorandexis {

struct PlanAnswer {
    std::optional<PlanCode> code;     // nothing: not in the plan's data, or no data
    std::vector<std::string> shared;  // other codes of the region sharing a place with it, ascending
};

// The plan's answer for a code in a region (an index into region_table; kRegionCount:
// the code's first region in the plan). A phone number's exchange has its place from
// exchange_place.
PlanAnswer plan_answer(std::string_view area_code, std::size_t region);

// The plan's answer of an answer that is not about a code.
inline const PlanAnswer kNoPlanAnswer{};

// The codes the plan's data puts in the region (an index into region_table) that its
// listing lacks, ascending: 840 for California.
std::vector<std::string> plan_codes_listings_lack(std::size_t region);

// The plan's other countries: those whose codes the plan's data puts in no listing's
// region (the Bahamas, Jamaica), each with its codes, ascending. Made once.
struct PlanCountry {
    std::string_view country;  // the plan's region code: "BS"
    std::string_view name;     // "Bahamas"
    std::vector<std::string> codes;
};
const std::vector<PlanCountry>& plan_countries();
// The country's name: "Bahamas" for BS.
std::string_view country_name(const PlanCode& code);

// A zone a code of the region may keep: the listing's name for it and the tz database's.
struct PlanZone {
    std::string_view zone;  // "Central"
    std::string_view tz;    // "America/Chicago"
};

// The names the listings give a tz database zone, for a region: the region's own where it
// has the zone, otherwise the other listings' (America/Halifax is Atlantic, New
// Brunswick's too; America/Los_Angeles is Idaho's Pacific, though Nevada's listing calls
// it Mountain).
const std::vector<std::string_view>& zone_names_in(std::size_t region, std::string_view tz);

// The zones of a code the listings never had, in a region: the zones the plan's time zone
// map gives the code (or a phone number's exchange, where it has a row of its own), named
// as the listings name them (Atlantic, Eastern, Central...) and narrowed to the region's
// zones of those names; where the map names none of them, every zone of the region.
std::vector<PlanZone> plan_zones(std::string_view area_code, std::size_t region, std::string_view exchange = {});
// The zones of another country's code, named as the tz database names them.
std::vector<PlanZone> country_zones(std::string_view area_code);

}  // namespace vorandexis
