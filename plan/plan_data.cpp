// Reading the numbering plan's data files. A code's places are those the library's
// geocoder gives its numbers NPA NXX 0000 (the longest prefix of the number that the
// geocoding file has), its regions the listings' regions its places name, its zones the
// time zone map's row for the code, and each exchange's the map's longest prefix of it.
#include "plan/plan_data.hpp"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>
#include <unordered_map>

#include "data/region_table.hpp"
#include "plan/place_names.hpp"

namespace vorandexis::plan_data {

namespace {

using plan_table::kCodeCount;
using plan_table::kExchangeCount;
using plan_table::kFirstCode;
using plan_table::kFirstExchange;
using plan_table::kMaxRegions;

// One line of a file, split at its bars.
struct Line {
    std::size_t number = 0;
    std::vector<std::string> fields;
};

[[noreturn]] void fault(const std::filesystem::path& file, std::size_t line, const std::string& why) {
    std::string where = file.string();
    if (line > 0) (where += ':') += std::to_string(line);
    (where += ": ") += why;
    throw DataError(where);
}

// The lines of a file that are not blank or a comment ("# ..."), each with `fields`
// fields (the last takes the rest, bars and all).
std::vector<Line> read_lines(const std::filesystem::path& file, std::size_t fields) {
    std::ifstream in(file);
    if (!in) fault(file, 0, "cannot be read");
    std::vector<Line> lines;
    std::string text;
    for (std::size_t number = 1; std::getline(in, text); ++number) {
        if (text.empty() || text[0] == '#') continue;
        Line& line = lines.emplace_back();
        line.number = number;
        std::string_view rest = text;
        while (line.fields.size() + 1 < fields) {
            const std::size_t bar = rest.find('|');
            if (bar == std::string_view::npos)
                fault(file, number, "has fewer than " + std::to_string(fields) + " fields");
            line.fields.emplace_back(rest.substr(0, bar));
            rest.remove_prefix(bar + 1);
        }
        line.fields.emplace_back(rest);
    }
    return lines;
}

// "'text' " and the rest of the sentence.
std::string quoted(std::string_view text, std::string_view rest) {
    std::string out = "'";
    ((out += text) += "' ") += rest;
    return out;
}

bool all_digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A prefix map (geocoding or time zones): by prefix, with the lengths its prefixes have.
template <typename Value>
struct PrefixMap {
    std::unordered_map<std::string, Value> rows;
    std::set<std::size_t, std::greater<>> lengths;  // longest first

    // The row of the longest prefix of `number` no shorter than `shortest`, or nullptr.
    const Value* find(const std::string& number, std::size_t shortest = 1) const {
        for (const std::size_t length : lengths) {
            if (length > number.size() || length < shortest) continue;
            if (const auto at = rows.find(number.substr(0, length)); at != rows.end()) return &at->second;
        }
        return nullptr;
    }
};

Zones zones_of(std::string_view row) {
    Zones zones;
    while (!row.empty()) {
        const std::size_t amp = row.find('&');
        zones.emplace_back(row.substr(0, amp));
        row = amp == std::string_view::npos ? std::string_view() : row.substr(amp + 1);
    }
    return zones;
}

// "1201" and "1201200": a +1 prefix of four to eleven digits.
void check_prefix(const std::filesystem::path& file, const Line& line) {
    const std::string& prefix = line.fields[0];
    if (!all_digits(prefix) || prefix[0] != '1' || prefix.size() > 11)
        fault(file, line.number, quoted(prefix, "is not a prefix of +1 numbers"));
}

// The accepted exchanges: "200-299,310" gives 200 to 299 and 310.
std::bitset<kExchangeCount> exchanges_of(const std::filesystem::path& file, const Line& line) {
    std::bitset<kExchangeCount> accepted;
    std::string_view rest = line.fields[3];
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view part = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        const std::size_t dash = part.find('-');
        const std::string from(part.substr(0, dash));
        const std::string to(dash == std::string_view::npos ? part : part.substr(dash + 1));
        if (!all_digits(from) || !all_digits(to) || from.size() != 3 || to.size() != 3)
            fault(file, line.number, quoted(part, "is not an exchange or a run of them"));
        const int first = std::stoi(from), last = std::stoi(to);
        if (first < kFirstExchange || last < first || last >= kFirstExchange + static_cast<int>(kExchangeCount))
            fault(file, line.number, quoted(part, "is not an exchange or a run of them"));
        for (int e = first; e <= last; ++e) accepted.set(static_cast<std::size_t>(e - kFirstExchange));
    }
    if (!all_digits(line.fields[2]) || accepted.count() != std::stoul(line.fields[2]))
        fault(file, line.number, "its count of exchanges is not the exchanges it lists");
    return accepted;
}

// A listing's region for a place the library names: its code after a comma ("Toronto,
// ON"), its name ("Ontario", "Washington D.C."), or the alias table's; "Washington State"
// is the listing whose name begins it, the longest such.
int region_of(std::string_view place, const std::unordered_map<std::string, std::string>& aliases) {
    const std::string key = place_key(place);
    if (const auto alias = aliases.find(key); alias != aliases.end()) {
        const RegionListing* region = find_region(alias->second);
        return region == nullptr ? -1 : static_cast<int>(region_index(region));
    }
    if (const std::size_t comma = place.rfind(", "); comma != std::string_view::npos) {
        if (const RegionListing* region = find_region(place.substr(comma + 2)))
            return static_cast<int>(region_index(region));
        return -1;
    }
    int found = -1;
    std::size_t longest = 0;
    for (std::size_t i = 0; i < region_table.size(); ++i) {
        const std::string name = place_key(region_table[i].name);
        if (name == key) return static_cast<int>(i);
        if (key.starts_with(name) && name.size() > longest) {
            found = static_cast<int>(i);
            longest = name.size();
        }
    }
    return found;
}

// The regions of a code of the US or Canada: those each part of its place names ("Nova
// Scotia/Prince Edward Island"); for a code whose place is only its country's name, those
// its exchanges' places name. Empty where a part of its place names none (a city alone,
// "Philadelphia", is named by the alias table).
std::vector<int> us_canada_regions(const Code& code, const std::string& country_name,
                                   const std::unordered_map<std::string, std::string>& aliases) {
    std::vector<int> regions;
    const auto add = [&](int region) {
        if (region >= 0 && regions.size() < kMaxRegions &&
            std::find(regions.begin(), regions.end(), region) == regions.end())
            regions.push_back(region);
    };
    if (code.place == country_name) {
        for (const auto& [exchange, place] : code.exchange_places)
            if (place.find(", ") != std::string::npos) add(region_of(place, aliases));
        return regions;
    }
    std::string_view rest = code.place;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        const int region = region_of(part, aliases);
        if (region < 0) return {};
        add(region);
    }
    return regions;
}

// The region of another country's code: the US territories are listings of their own
// (the Northern Mariana Islands are the listings' NMI); the other countries' are none, as
// their region codes are no postal codes (KY, the Cayman Islands, is not Kentucky).
int territory_region(const std::string& country) {
    for (const std::string_view territory : {"PR", "VI", "GU", "AS"})
        if (country == territory) return static_cast<int>(region_index(find_region(territory)));
    if (country == "MP") return static_cast<int>(region_index(find_region("NMI")));
    return -1;
}

}  // namespace

PlanData read(const Paths& paths) {
    PlanData data;
    const std::filesystem::path geocoding_file = paths.data / "geocoding_en_1.txt";
    const std::filesystem::path zones_file = paths.data / "time_zones_1.txt";
    const std::filesystem::path rules_file = paths.data / "number_rules_1.txt";
    const std::filesystem::path names_file = paths.data / "country_names_en.txt";
    const std::filesystem::path sources_file = paths.data / "SOURCES.txt";

    PrefixMap<std::string> geocoding;
    for (const Line& line : read_lines(geocoding_file, 2)) {
        check_prefix(geocoding_file, line);
        if (!geocoding.rows.emplace(line.fields[0], line.fields[1]).second)
            fault(geocoding_file, line.number, "a second row for " + line.fields[0]);
        geocoding.lengths.insert(line.fields[0].size());
    }
    PrefixMap<Zones> zones;
    for (const Line& line : read_lines(zones_file, 2)) {
        check_prefix(zones_file, line);
        if (!zones.rows.emplace(line.fields[0], zones_of(line.fields[1])).second)
            fault(zones_file, line.number, "a second row for " + line.fields[0]);
        zones.lengths.insert(line.fields[0].size());
    }
    for (const Line& line : read_lines(paths.zone_corrections, 4)) {
        check_prefix(paths.zone_corrections, line);
        if (line.fields[3].empty()) fault(paths.zone_corrections, line.number, "a correction without its reason");
        zones.rows[line.fields[0]] = zones_of(line.fields[2]);
        zones.lengths.insert(line.fields[0].size());
    }
    std::unordered_map<std::string, std::string> aliases;
    for (const Line& line : read_lines(paths.place_aliases, 2)) {
        if (find_region(line.fields[1]) == nullptr)
            fault(paths.place_aliases, line.number, quoted(line.fields[1], "is no listing's region code"));
        aliases[place_key(line.fields[0])] = line.fields[1];
    }
    std::unordered_map<std::string, std::string> country_names;
    for (const Line& line : read_lines(names_file, 2)) {
        country_names[line.fields[0]] = line.fields[1];
        data.country_names.emplace_back(line.fields[0], line.fields[1]);
    }

    for (const Line& line : read_lines(rules_file, 4)) {
        const std::string& number = line.fields[0];
        if (!all_digits(number) || number.size() != 3 || std::stoi(number) < kFirstCode ||
            std::stoi(number) >= kFirstCode + static_cast<int>(kCodeCount))
            fault(rules_file, line.number, quoted(number, "is not an area code 200 to 999"));
        Code& code = data.codes[static_cast<std::size_t>(std::stoi(number) - kFirstCode)];
        if (!code.country.empty()) fault(rules_file, line.number, "a second row for " + number);
        code.country = line.fields[1];
        if (country_names.find(code.country) == country_names.end())
            fault(rules_file, line.number, code.country + " has no name in " + names_file.filename().string());
        code.accepted = exchanges_of(rules_file, line);
    }

    for (std::size_t i = 0; i < kCodeCount; ++i) {
        Code& code = data.codes[i];
        if (code.country.empty()) continue;
        const std::string npa = "1" + std::to_string(kFirstCode + static_cast<int>(i));
        const std::string& country_name = country_names[code.country];
        // Exchange 000, which no exchange's place can shadow, gives the code's own place.
        if (const std::string* place = geocoding.find(npa + "0000000")) code.place = *place;
        // An accepted exchange the file has no place for is its country's.
        std::map<std::string, int> counts;
        for (std::size_t e = 0; e < kExchangeCount; ++e) {
            const int exchange = kFirstExchange + static_cast<int>(e);
            const std::string number = npa + std::to_string(exchange) + "0000";
            if (const Zones* row = zones.find(number.substr(0, 7), npa.size() + 1))
                code.exchange_zones[exchange] = *row;
            const std::string* found = geocoding.find(number);
            const std::string place = found != nullptr ? *found : code.accepted.test(e) ? country_name : std::string();
            if (place.empty()) continue;
            ++counts[place];
            code.exchange_places.emplace(exchange, place);
        }
        // Where it has none, the place most of its exchanges have (the country's name,
        // "Jamaica", where the file has no place for it).
        if (code.place.empty() && !counts.empty())
            code.place = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                             return a.second < b.second;
                         })->first;
        std::erase_if(code.exchange_places,
                      [&](const auto& row) { return row.second == country_name || row.second == code.place; });
        if (const auto row = zones.rows.find(npa); row != zones.rows.end()) code.zones = row->second;
        std::erase_if(code.exchange_zones, [&](const auto& row) { return row.second == code.zones; });

        if (code.country == "US" || code.country == "CA") {
            code.regions = us_canada_regions(code, country_name, aliases);
            if (code.regions.empty() && code.place != country_name)
                fault(geocoding_file, 0,
                      npa + "|" + code.place + " names none of the listings' regions: name its region in " +
                          paths.place_aliases.string());
        } else if (const int region = territory_region(code.country); region >= 0) {
            code.regions.push_back(region);
        }
    }

    // "places and time zones from X, 2026-03-26; number rules from Y, 2026-10-26; ...".
    const std::vector<std::pair<std::string, std::string>> parts{{"geocoding_en_1.txt", "places"},
                                                                 {"time_zones_1.txt", "time zones"},
                                                                 {"number_rules_1.txt", "number rules"},
                                                                 {"country_names_en.txt", "country names"}};
    std::vector<std::pair<std::string, std::vector<std::string>>> named;  // source and date, what of it
    for (const Line& line : read_lines(sources_file, 3)) {
        const auto part = std::find_if(parts.begin(), parts.end(), [&](auto& p) { return p.first == line.fields[0]; });
        if (part == parts.end())
            fault(sources_file, line.number, quoted(line.fields[0], "is none of the data's files"));
        std::string source = line.fields[1];
        if (!line.fields[2].empty()) {
            (source += ", ") += line.fields[2];
            if (data.date.empty() || line.fields[2] < data.date) data.date = line.fields[2];
        }
        const auto same = std::find_if(named.begin(), named.end(), [&](auto& n) { return n.first == source; });
        if (same == named.end()) named.push_back({source, {part->second}});
        else same->second.push_back(part->second);
    }
    if (data.date.size() != 10) fault(sources_file, 0, "names no part's date (YYYY-MM-DD)");
    // "places, time zones and number rules from ...".
    for (const auto& [source, what] : named) {
        if (!data.name.empty()) data.name += "; ";
        for (std::size_t i = 0; i < what.size(); ++i)
            (data.name += i == 0 ? "" : i + 1 == what.size() ? " and " : ", ") += what[i];
        (data.name += " from ") += source;
    }
    return data;
}

}  // namespace vorandexis::plan_data
