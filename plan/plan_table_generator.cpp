// Makes today's numbering plan table from libphonenumber when the program is built: asks
// the library, through its API, about every area code and exchange of the plan, and
// writes the rows of plan/plan_table.hpp as a C++ source file.
//   vorandexis_plan_table_generator <output.cpp> <data name>
// The library has no call that lists its prefixes, so every exchange (+1 NPA NXX) of
// every code 200 to 999 is asked for, on several threads: 640,000 questions.
#include <phonenumbers/geocoding/phonenumber_offline_geocoder.h>
#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <atomic>
#include <bitset>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "data/area_code_index.hpp"
#include "data/region_table.hpp"
#include "plan/place_names.hpp"
#include "plan/plan_table.hpp"

namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberOfflineGeocoder;
using i18n::phonenumbers::PhoneNumberUtil;
using vorandexis::plan_table::kCodeCount;
using vorandexis::plan_table::kFirstCode;
using vorandexis::plan_table::kMaxRegions;
constexpr int kFirstExchange = vorandexis::plan_table::kFirstExchange;
constexpr int kExchangeCount = static_cast<int>(vorandexis::plan_table::kExchangeCount);

// What the library says of one area code.
struct CodeAnswer {
    std::string country;                // its region code, empty when no number is valid
    std::string place;                  // the code's own place
    std::vector<std::string> exchange;  // each exchange's place, empty where none
};

std::string country_name(const std::string& region) {
    icu::UnicodeString name;
    icu::Locale("", region.c_str()).getDisplayCountry(icu::Locale("en"), name);
    std::string utf8;
    name.toUTF8String(utf8);
    return utf8;
}

CodeAnswer ask(const PhoneNumberUtil& util, const PhoneNumberOfflineGeocoder& geocoder, int code) {
    CodeAnswer answer;
    PhoneNumber number;
    number.set_country_code(1);
    const auto set = [&](int exchange) {
        number.set_national_number(static_cast<std::uint64_t>(code) * 10'000'000 +
                                   static_cast<std::uint64_t>(exchange) * 10'000);
    };
    for (int exchange = kFirstExchange; exchange < kFirstExchange + kExchangeCount && answer.country.empty();
         ++exchange) {
        set(exchange);
        if (util.IsValidNumber(number)) util.GetRegionCodeForNumber(number, &answer.country);
    }
    if (answer.country.empty()) return answer;
    // The code's own place: the library's answer for exchange 000, which no exchange's
    // place can shadow (or the country's name, "Jamaica", where it has no place of its
    // own); where it gives none, the place most of the code's exchanges have.
    const icu::Locale english("en");
    set(0);
    answer.place = geocoder.GetDescriptionForValidNumber(number, english);
    std::map<std::string, int> counts;
    for (int exchange = kFirstExchange; exchange < kFirstExchange + kExchangeCount; ++exchange) {
        set(exchange);
        std::string& place = answer.exchange.emplace_back(geocoder.GetDescriptionForValidNumber(number, english));
        if (!place.empty()) ++counts[place];
    }
    if (answer.place.empty() && !counts.empty())
        answer.place =
            std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    // An exchange the library gives only the country's name has no place of its own.
    const std::string country = country_name(answer.country);
    for (std::string& place : answer.exchange)
        if (place == country || place == answer.place) place.clear();
    return answer;
}

// A listing's region for a region the library names: its code after a comma ("Toronto,
// ON"), or its name ("Ontario", "Washington D.C."); "Washington State" is the listing
// whose name begins it, the longest such.
int region_of(std::string_view place) {
    using vorandexis::region_table;
    if (const std::size_t comma = place.rfind(", "); comma != std::string_view::npos) {
        if (const auto* region = vorandexis::find_region(place.substr(comma + 2)))
            return static_cast<int>(region - region_table.data());
        return -1;
    }
    const std::string key = vorandexis::place_key(place);
    int found = -1;
    std::size_t longest = 0;
    for (std::size_t i = 0; i < region_table.size(); ++i) {
        const std::string name = vorandexis::place_key(vorandexis::spelt_name(region_table[i]));
        if (name == key) return static_cast<int>(i);
        if (key.starts_with(name) && name.size() > longest) {
            found = static_cast<int>(i);
            longest = name.size();
        }
    }
    return found;
}

// The listings' regions of a code: the US's and Canada's from the places the library
// gives ("Nova Scotia/Prince Edward Island"; its exchanges' where the code's own names
// none, as "Philadelphia"), the territories by their region codes.
std::vector<int> regions_of(const CodeAnswer& answer) {
    std::vector<int> regions;
    const auto add = [&](int region) {
        if (region >= 0 && regions.size() < kMaxRegions &&
            std::find(regions.begin(), regions.end(), region) == regions.end())
            regions.push_back(region);
    };
    if (answer.country == "US" || answer.country == "CA") {
        std::string_view rest = answer.place;
        while (!rest.empty()) {
            const std::size_t slash = rest.find('/');
            add(region_of(rest.substr(0, slash)));
            rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        }
        if (regions.empty()) {
            for (const std::string& place : answer.exchange)
                if (place.find(", ") != std::string::npos) add(region_of(place));
        }
        // A city alone ("Philadelphia" for 445): the regions whose listings have it.
        if (regions.empty()) {
            const std::string key = vorandexis::place_key(answer.place);
            for (std::size_t region = 0; region < vorandexis::kRegionCount; ++region)
                for (const vorandexis::AreaCodeEntry& entry : vorandexis::entries_of_region(region))
                    for (const std::string& name : vorandexis::city_names(entry.city))
                        if (vorandexis::place_key(name) == key) add(static_cast<int>(region));
        }
    } else if (const auto* region = vorandexis::find_region(answer.country == "MP" ? "NMI" : answer.country)) {
        add(static_cast<int>(region - vorandexis::region_table.data()));
    }
    return regions;
}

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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: vorandexis_plan_table_generator <output.cpp> <data name>\n";
        return 2;
    }
    const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
    std::vector<CodeAnswer> answers(kCodeCount);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        const PhoneNumberOfflineGeocoder geocoder;  // one each: its caches are its own
        for (std::size_t i; (i = next++) < kCodeCount;)
            answers[i] = ask(util, geocoder, kFirstCode + static_cast<int>(i));
    };
    std::vector<std::thread> threads(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    for (std::thread& thread : threads) thread = std::thread(work);
    for (std::thread& thread : threads) thread.join();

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
        << "extern const char data_name[] = \"" << argv[2] << "\";\n\n";
    // Each code's exchange rows: their map, and their places counted from the least.
    std::string codes_text, maps_text, low_text, high_text;
    std::size_t exchange_rows = 0, maps = 0;
    for (std::size_t i = 0; i < kCodeCount; ++i) {
        const CodeAnswer& answer = answers[i];
        const int code = kFirstCode + static_cast<int>(i);
        std::vector<std::uint16_t> ids;
        std::bitset<kExchangeCount> map;
        for (std::size_t e = 0; e < answer.exchange.size(); ++e) {
            if (answer.exchange[e].empty()) continue;
            ids.push_back(place_id(answer.exchange[e], code));
            map.set(e);
        }
        const std::uint16_t base = ids.empty() ? 0 : *std::min_element(ids.begin(), ids.end());
        std::string row = "    {" + std::to_string(exchange_rows) + ", " + std::to_string(ids.size()) + ", " +
                          std::to_string(ids.empty() ? 0 : maps) + ", " + std::to_string(base) + ", ";
        if (!ids.empty()) {
            maps_text += "    {";
            for (std::size_t w = 0; w < vorandexis::plan_table::kMapWords; ++w) {
                std::uint64_t word = 0;
                for (std::size_t b = 0; b < 64 && w * 64 + b < map.size(); ++b)
                    if (map.test(w * 64 + b)) word |= std::uint64_t{1} << b;
                maps_text += (w ? ", " : "") + std::to_string(word) + "u";
            }
            maps_text += "},  // " + std::to_string(code) + "\n";
            ++maps;
        }
        for (const std::uint16_t id : ids) {
            const int from_base = id - base;
            low_text += "    " + std::to_string(from_base & 0xFF) + ",\n";
            high_text += "    " + std::to_string(from_base >> 8) + ",\n";
        }
        exchange_rows += ids.size();
        row += answer.place.empty() ? "kNoPlace" : std::to_string(place_id(answer.place, code));
        if (answer.country.size() == 2) {
            row += std::string(", {'") + answer.country[0] + "', '" + answer.country[1] + "'}, {";
        } else {
            row += ", {' ', ' '}, {";
        }
        const std::vector<int> regions = regions_of(answer);
        for (std::size_t r = 0; r < kMaxRegions; ++r)
            row += (r ? ", " : "") + (r < regions.size() ? std::to_string(regions[r]) : std::string("kNoRegion"));
        codes_text += row + "}},  // " + std::to_string(code) + "\n";
    }
    out << "extern const char text_pool[] = {\n";
    write_characters(out, pool);
    out << "    '\\0',\n};\n\nextern const CodeRow code_rows[kCodeCount] = {\n" << codes_text << "};\n\n";
    out << "extern const ExchangeMap exchange_maps[] = {\n" << maps_text << "    {},\n};\n";
    out << "extern const std::uint8_t exchange_place_low[] = {\n" << low_text << "    0,\n};\n";
    out << "extern const std::uint8_t exchange_place_high[] = {\n" << high_text << "    0,\n};\n";
    out << "extern const std::size_t exchange_row_count = " << exchange_rows << ";\n\n";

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
