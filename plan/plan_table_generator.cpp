// Makes today's numbering plan table when the program is built, from libphonenumber's
// data kept in the tree (plan/libphonenumber/) and the tree's corrections of it, and
// writes the rows of plan/plan_table.hpp as a C++ source file.
//   vorandexis_plan_table_generator <output.cpp> <data folder> <zone corrections> <place aliases>
// A fault of the data (a place that names no region, a damaged line) fails the build.
#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "plan/plan_data.hpp"
#include "plan/plan_table.hpp"

namespace {

using vorandexis::plan_table::kCodeCount;
using vorandexis::plan_table::kFirstCode;
using vorandexis::plan_table::kMaxRegions;
constexpr int kExchangeCount = static_cast<int>(vorandexis::plan_table::kExchangeCount);

// The bytes as the characters of an array's initialiser, a line of them at a time: a
// string literal this long is more than compilers must take (clang warns of it).
void write_characters(std::ostream& out, std::string_view text) {
    constexpr std::size_t kLine = 16;
    for (std::size_t at = 0; at < text.size(); at += kLine) {
        out << "   ";
        for (const char c : text.substr(at, kLine)) {
            const auto byte = static_cast<unsigned char>(c);
            if (c == '\'' || c == '\\' || byte < 0x20 || byte >= 0x7F) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
                out << " '" << escaped << "',";
            } else {
                out << " '" << c << "',";
            }
        }
        out << "\n";
    }
}

// A C++ string literal of the text.
std::string literal(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out += '"';
}

// The map's words of a set of exchanges.
std::string map_words(const std::bitset<kExchangeCount>& map) {
    std::string text = "{";
    for (std::size_t w = 0; w < vorandexis::plan_table::kMapWords; ++w) {
        std::uint64_t word = 0;
        for (std::size_t b = 0; b < 64 && w * 64 + b < map.size(); ++b)
            if (map.test(w * 64 + b)) word |= std::uint64_t{1} << b;
        text += (w ? ", " : "") + std::to_string(word) + "u";
    }
    return text += "}";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: vorandexis_plan_table_generator <output.cpp> <data folder> <zone corrections> <place "
                     "aliases>\n";
        return 2;
    }
    vorandexis::plan_data::PlanData data;
    try {
        data = vorandexis::plan_data::read({.data = argv[2], .zone_corrections = argv[3], .place_aliases = argv[4]});
    } catch (const vorandexis::plan_data::DataError& error) {
        std::cerr << "vorandexis_plan_table_generator: " << error.what() << "\n";
        return 1;
    }

    // The places, each once in the pool without its region code, and the codes of each.
    std::string pool, suffixes;
    std::vector<std::size_t> suffix_of_place;
    std::map<std::string, std::uint16_t> place_ids;
    std::vector<std::vector<std::uint16_t>> codes_of_place;
    const auto place_id = [&](const std::string& place, int code) {
        auto [at, added] = place_ids.emplace(place, static_cast<std::uint16_t>(suffix_of_place.size()));
        if (added) {
            if (place.find(vorandexis::plan_table::kNameEnd) != std::string::npos ||
                suffix_of_place.size() >= vorandexis::plan_table::kNoPlace) {
                std::cerr << "vorandexis_plan_table_generator: the places do not fit the table's fields\n";
                std::exit(1);
            }
            // "Fort Lee, NJ": "Fort Lee" and NJ.
            std::size_t length = place.size(), suffix = vorandexis::plan_table::kNoSuffix;
            const auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
            if (length > 4 && place.compare(length - 4, 2, ", ") == 0 && capital(place[length - 2]) &&
                capital(place[length - 1])) {
                length -= 4;
                std::size_t at = 0;
                while (at < suffixes.size() && suffixes.compare(at, 2, place, length + 2, 2) != 0) at += 2;
                if (at == suffixes.size()) suffixes += place.substr(length + 2);
                suffix = at / 2 + 1;
                if (suffix > 0xFF) {
                    std::cerr << "vorandexis_plan_table_generator: more region codes than the table counts\n";
                    std::exit(1);
                }
            }
            suffix_of_place.push_back(suffix);
            (pool += place.substr(0, length)) += vorandexis::plan_table::kNameEnd;
            codes_of_place.emplace_back();
        }
        std::vector<std::uint16_t>& codes = codes_of_place[at->second];
        if (codes.empty() || codes.back() != code) codes.push_back(static_cast<std::uint16_t>(code));
        return at->second;
    };

    std::ofstream out(argv[1]);
    out << "// Generated by vorandexis_plan_table_generator from " << argv[2] << ": do not edit.\n"
        << "#include \"plan/plan_table.hpp\"\n\n"
        // The pool is one literal, longer than the 65,536 characters the standard asks
        // every compiler to take (clang warns of it under -Wpedantic); GCC and clang take it.
        << "#pragma GCC diagnostic ignored \"-Woverlength-strings\"\n\n"
        << "namespace vorandexis::plan_table {\n\n"
        << "extern const char data_name[] = " << literal(data.name) << ";\n"
        << "extern const char data_date[] = " << literal(data.date) << ";\n\n";
    // The zone rows, each once: the codes' and the exchanges' of their own.
    std::map<vorandexis::plan_data::Zones, std::uint16_t> zone_ids;
    std::string zones_text;
    const auto zone_id = [&](const vorandexis::plan_data::Zones& zones) {
        auto [at, added] = zone_ids.emplace(zones, static_cast<std::uint16_t>(zone_ids.size()));
        if (added) {
            std::string row;
            for (const std::string& zone : zones) (row += row.empty() ? "" : "&") += zone;
            zones_text += row + vorandexis::plan_table::kNameEnd;
        }
        return at->second;
    };
    std::string zone_keys_text, zone_rows_text;
    std::size_t exchange_zones = 0;
    // The sets of accepted exchanges, each once, the empty one first.
    std::map<std::string, std::uint16_t> accepted_ids;
    std::string accepted_text;
    const auto accepted_id = [&](const std::bitset<kExchangeCount>& accepted) {
        const std::string words = map_words(accepted);
        auto [at, added] = accepted_ids.emplace(words, static_cast<std::uint16_t>(accepted_ids.size()));
        if (added) accepted_text += "    " + words + ",\n";
        return at->second;
    };
    accepted_id({});
    // Each code's exchange rows: their map, and their places counted from the least.
    std::string codes_text, maps_text, low_text, high_text;
    std::size_t exchange_rows = 0, maps = 0;
    for (std::size_t i = 0; i < kCodeCount; ++i) {
        const vorandexis::plan_data::Code& answer = data.codes[i];
        const int code = kFirstCode + static_cast<int>(i);
        std::vector<std::uint16_t> ids;
        std::bitset<kExchangeCount> map;
        for (const auto& [exchange, place] : answer.exchange_places) {
            ids.push_back(place_id(place, code));
            map.set(static_cast<std::size_t>(exchange - vorandexis::plan_table::kFirstExchange));
        }
        const std::uint16_t base = ids.empty() ? 0 : *std::min_element(ids.begin(), ids.end());
        std::string row = "    {" + std::to_string(exchange_rows) + ", " + std::to_string(ids.size()) + ", " +
                          std::to_string(ids.empty() ? 0 : maps) + ", " + std::to_string(base) + ", ";
        if (!ids.empty()) {
            maps_text += "    " + map_words(map) + ",  // " + std::to_string(code) + "\n";
            ++maps;
        }
        for (const std::uint16_t id : ids) {
            const int from_base = id - base;
            low_text += "    " + std::to_string(from_base & 0xFF) + ",\n";
            high_text += "    " + std::to_string(from_base >> 8) + ",\n";
        }
        exchange_rows += ids.size();
        row += answer.place.empty() ? "kNoPlace" : std::to_string(place_id(answer.place, code));
        row += ", " + std::to_string(accepted_id(answer.accepted)) + ", " +
               (answer.zones.empty() ? std::string("kNoZones") : std::to_string(zone_id(answer.zones)));
        if (answer.country.size() == 2) {
            row += std::string(", {'") + answer.country[0] + "', '" + answer.country[1] + "'}, {";
        } else {
            row += ", {' ', ' '}, {";
        }
        for (std::size_t r = 0; r < kMaxRegions; ++r)
            row += (r ? ", " : "") +
                   (r < answer.regions.size() ? std::to_string(answer.regions[r]) : std::string("kNoRegion"));
        codes_text += row + "}},  // " + std::to_string(code) + "\n";
        for (const auto& [exchange, zones] : answer.exchange_zones) {
            zone_keys_text += "    " + std::to_string(code * 1000 + exchange) + "u,\n";
            zone_rows_text += "    " + std::to_string(zone_id(zones)) + ",\n";
            ++exchange_zones;
        }
    }
    if (zone_ids.size() >= vorandexis::plan_table::kNoZones || accepted_ids.size() > 0xFFFF) {
        std::cerr << "vorandexis_plan_table_generator: the zones or exchanges do not fit the table's fields\n";
        return 1;
    }
    out << "extern const char text_pool[] = {\n";
    write_characters(out, pool);
    out << "    '\\0',\n};\n\nextern const CodeRow code_rows[kCodeCount] = {\n" << codes_text << "};\n\n";
    out << "extern const ExchangeMap exchange_maps[] = {\n" << maps_text << "    {},\n};\n";
    out << "extern const std::uint8_t exchange_place_low[] = {\n" << low_text << "    0,\n};\n";
    out << "extern const std::uint8_t exchange_place_high[] = {\n" << high_text << "    0,\n};\n";
    out << "extern const std::size_t exchange_row_count = " << exchange_rows << ";\n\n";
    out << "extern const ExchangeMap accepted_maps[] = {\n" << accepted_text << "};\n\n";
    out << "extern const char zone_rows[] = " << literal(zones_text) << ";\n";
    out << "extern const std::size_t zone_row_count = " << zone_ids.size() << ";\n";
    out << "extern const std::uint32_t exchange_zone_keys[] = {\n" << zone_keys_text << "    0,\n};\n";
    out << "extern const std::uint16_t exchange_zone_rows[] = {\n" << zone_rows_text << "    0,\n};\n";
    out << "extern const std::size_t exchange_zone_count = " << exchange_zones << ";\n\n";
    std::string names;
    for (const auto& [region, name] : data.country_names) ((names += region) += '|') += name + '\n';
    out << "extern const char country_names[] = " << literal(names) << ";\n\n";

    // Per place its suffix and its count of codes.
    std::string place_suffixes, counts, codes;
    for (std::size_t p = 0; p < suffix_of_place.size(); ++p) {
        const std::vector<std::uint16_t>& list = codes_of_place[p];
        if (list.size() > 0xFF) {
            std::cerr << "vorandexis_plan_table_generator: a place with more codes than the table counts\n";
            return 1;
        }
        place_suffixes += "    " + std::to_string(suffix_of_place[p]) + ",\n";
        counts += "    " + std::to_string(list.size()) + ",\n";
        for (const std::uint16_t code : list) codes += "    " + std::to_string(code) + ",\n";
    }
    out << "extern const std::uint8_t place_suffixes[] = {\n" << place_suffixes << "    0,\n};\n";
    out << "extern const char region_suffixes[] = \"" << suffixes << "\";\n";
    out << "extern const std::size_t place_count = " << suffix_of_place.size() << ";\n\n";
    out << "extern const std::uint8_t place_code_counts[] = {\n" << counts << "    0,\n};\n";
    out << "extern const std::uint16_t codes_of_places[] = {\n" << codes << "    0,\n};\n\n";
    out << "}  // namespace vorandexis::plan_table\n";
    out.close();
    if (!out) {
        std::cerr << "vorandexis_plan_table_generator: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
