// The numbering plan's data files read into what the table holds of each area code: its
// country, place, regions, exchange places, accepted exchanges and time zones. The
// table's generator packs it; the tests read the same files through it.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "plan/plan_table.hpp"

namespace vorandexis::plan_data {

// Where the files are: libphonenumber's for +1 (plan/libphonenumber/), and the tree's own
// corrections of the time zone map and aliases of places the listings' regions do not name.
struct Paths {
    std::filesystem::path data;
    std::filesystem::path zone_corrections;
    std::filesystem::path place_aliases;
};

// A fault of the data: the file, its line where there is one, and what is wrong.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Zones = std::vector<std::string>;  // tz database names, in the map's order

struct Code {
    std::string country;       // the rules' region code ("US", "JM"); empty for a code not in them
    std::string place;         // its own place: the geocoding's, or the place most of its exchanges have
    std::vector<int> regions;  // the listings' regions (indices into region_table)
    std::map<int, std::string> exchange_places;  // by exchange, where the code's place does not hold
    std::bitset<plan_table::kExchangeCount> accepted;
    Zones zones;  // the map's row for the code, corrected; empty where it has none
    // By exchange, the map's row where it has one of the exchange's own (928's Navajo
    // exchanges) that is not the code's.
    std::map<int, Zones> exchange_zones;
};

struct PlanData {
    std::array<Code, plan_table::kCodeCount> codes;
    std::vector<std::pair<std::string, std::string>> country_names;  // region code, English name
    std::string name;                                                // each part's source and date
    std::string date;                                                // the oldest part's date, YYYY-MM-DD
};

// Reads the files; a fault throws DataError.
PlanData read(const Paths& paths);

}  // namespace vorandexis::plan_data
