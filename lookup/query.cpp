// Reading a query: the reply value rule, phone numbers in the forms people write them,
// region names, short forms and first letters, places in the listings' cities and the
// numbering plan's, the words of one name joined, and the nearest names for a miss.
#include "lookup/query.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "data/area_code_index.hpp"
#include "data/region_table.hpp"
#include "data/spelt_names.hpp"
#include "lookup/phone_number.hpp"
#include "lookup/plan_answer.hpp"
#include "plan/numbering_plan.hpp"
#include "plan/place_names.hpp"
#include "reply/reply_value.hpp"

namespace vorandexis {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// clang-format off
constexpr auto kShortForms = std::to_array<ShortForm>({
    {"Ala", "AL"}, {"Alas", "AK"}, {"Ariz", "AZ"}, {"Ark", "AR"}, {"Calif", "CA"}, {"Cal", "CA"},
    {"Colo", "CO"}, {"Conn", "CT"}, {"Del", "DE"}, {"Fla", "FL"}, {"Ill", "IL"}, {"Ind", "IN"},
    {"Kan", "KS"}, {"Kans", "KS"}, {"Mass", "MA"}, {"Mich", "MI"}, {"Minn", "MN"}, {"Miss", "MS"},
    {"Mont", "MT"}, {"Neb", "NE"}, {"Nebr", "NE"}, {"Nev", "NV"}, {"Okla", "OK"}, {"Ore", "OR"},
    {"Oreg", "OR"}, {"Penn", "PA"}, {"Penna", "PA"}, {"Tenn", "TN"}, {"Tex", "TX"}, {"Wash", "WA"},
    {"WVa", "WV"}, {"Wis", "WI"}, {"Wisc", "WI"}, {"Wyo", "WY"}, {"USVI", "VI"}, {"Alta", "AB"},
    {"Man", "MB"}, {"Nfld", "NL"}, {"Ont", "ON"}, {"PEI", "PE"}, {"Que", "QC"}, {"PQ", "QC"},
    {"Sask", "SK"}, {"NWT", "NT"},
});
// clang-format on

// find_region takes two or three letters only: a phone number is not upper-cased to
// find that out.
const RegionListing* region_of_code(std::string_view code) {
    if (code.size() < 2 || code.size() > 3) return nullptr;
    return find_region(to_upper(code));
}

// `value` into `into`: a phone number's fields are of the same few bytes from one query
// to the next, copied in place where the general assignment would cost more than the
// copy (lists bring numbers by the million).
void set_value(std::string& into, std::string_view value) {
    if (into.size() == value.size()) {
        std::copy(value.begin(), value.end(), into.begin());
    } else {
        into.assign(value);
    }
}

// A region by its name, a short form, its code written with dots ("N.Y."), or the first
// letters of one region's name alone ("tex", three at least).
const RegionListing* region_of_name(std::string_view text) {
    const std::string key = place_key(text);
    if (key.empty()) return nullptr;
    for (std::size_t r = 0; r < kRegionCount; ++r)
        if (names_region(r, key)) return &region_table[r];
    for (const ShortForm& form : kShortForms)
        if (place_key(form.form) == key) return region_of_code(form.region_code);
    if (text.find('.') != std::string_view::npos)
        if (const RegionListing* region = region_of_code(key)) return region;
    if (key.size() < 3) return nullptr;
    const RegionListing* found = nullptr;
    for (std::size_t r = 0; r < kRegionCount; ++r) {
        const std::vector<std::string>& names = region_name_keys()[r];
        if (std::none_of(names.begin(), names.end(), [&](const std::string& name) { return name.starts_with(key); }))
            continue;
        if (found != nullptr) return nullptr;
        found = &region_table[r];
    }
    return found;
}

bool is_area_code(std::string_view text) { return code_number(text).has_value(); }

// Every name a place can be found by, by its key: the listings' cities and the plan's
// places that are not whole regions. Made at the first query by place, once: the
// full-screen program and the lookups of codes never touch it.
struct PlaceName {
    std::string name;  // as the listing or the plan writes it: "Toronto", "Toronto, ON"
    const RegionListing* region = nullptr;
    std::string area_code;       // a listing's city: its entry's code
    std::size_t plan_place = 0;  // a plan's place: its index, when area_code is empty
    bool misspelt = false;       // the listing's or the plan's slip: found by, never suggested
    // Another country of the plan by its name: its index in plan_countries() plus 1; 0
    // for every other name.
    std::size_t country = 0;
};

// The set of a text's bytes, folded onto 64 bits. A name within `most` edits of a query
// has at most `most` bytes that the query lacks, and the query at most `most` that the
// name lacks (an edit takes one byte away and puts one in); folding only merges bytes,
// so the sets' differences are never more than the texts' own.
std::uint64_t bytes_of(std::string_view text) {
    std::uint64_t set = 0;
    for (const char c : text) set |= std::uint64_t{1} << (static_cast<unsigned char>(c) & 63U);
    return set;
}

// Whether `set` has at most `most` bits: `most` is 1 or 2, fewer steps than a count.
bool at_most_bits(std::uint64_t set, std::size_t most) {
    for (std::size_t i = 0; i < most && set != 0; ++i) set &= set - 1;
    return set == 0;
}

bool may_be_within(std::uint64_t a, std::uint64_t b, std::size_t most) {
    return at_most_bits(a & ~b, most) && at_most_bits(b & ~a, most);
}

struct PlaceIndex {
    using Entry = std::pair<const std::string, std::vector<PlaceName>>;
    std::unordered_map<std::string, std::vector<PlaceName>> by_key;
    // For the names a few letters off a miss: every key in by_key's order, with its bytes,
    // so that the few that may be near are told from the thousands that are not without
    // measuring each.
    struct Key {
        std::uint64_t bytes;
        const Entry* entry;
    };
    std::vector<Key> keys;
};

const PlaceIndex& place_index() {
    static const PlaceIndex index = [] {
        PlaceIndex made;
        for (std::size_t region = 0; region < kRegionCount; ++region) {
            for (const AreaCodeEntry& listed : entries_of_region(region)) {
                // The city spelt right names it, and so does the listing's own word.
                const AreaCodeEntry entry = spelt_entry(listed);
                const auto add = [&](const TextPieces& city, bool misspelt) {
                    for (std::string& name : city_names(city)) {
                        std::vector<PlaceName>& names = made.by_key[place_key(name)];
                        if (misspelt && std::any_of(names.begin(), names.end(), [&](const PlaceName& known) {
                                return known.region == &region_table[region] && known.area_code == entry.area_code;
                            }))
                            continue;
                        names.push_back(PlaceName{.name = std::move(name),
                                                  .region = &region_table[region],
                                                  .area_code = std::string(entry.area_code),
                                                  .plan_place = 0,
                                                  .misspelt = misspelt,
                                                  .country = 0});
                    }
                };
                add(entry.city, false);
                if (!(entry.city == listed.city)) add(listed.city, true);
            }
        }
        for (std::size_t p = 0; p < plan_place_count(); ++p) {
            const std::string_view place = plan_place(p);
            if (names_a_region(spelt_place(place))) continue;
            const PlanPlace read = read_plan_place(spelt_place(place));
            PlaceName name{.name = std::string(spelt_place(place)),
                           .region = read.region,
                           .area_code = {},
                           .plan_place = p,
                           .misspelt = false,
                           .country = 0};
            made.by_key[place_key(read.name)].push_back(name);
            if (spelt_place(place) != place) {
                name.misspelt = true;
                made.by_key[place_key(read_plan_place(place).name)].push_back(std::move(name));
            }
        }
        const std::vector<PlanCountry>& countries = plan_countries();
        for (std::size_t c = 0; c < countries.size(); ++c)
            made.by_key[place_key(countries[c].name)].push_back(PlaceName{.name = std::string(countries[c].name),
                                                                          .region = nullptr,
                                                                          .area_code = {},
                                                                          .plan_place = 0,
                                                                          .misspelt = false,
                                                                          .country = c + 1});
        made.keys.reserve(made.by_key.size());
        for (const PlaceIndex::Entry& entry : made.by_key) made.keys.push_back({bytes_of(entry.first), &entry});
        return made;
    }();
    return index;
}

// The name a query asks for and the region it is limited to, read as a plan's place is
// but in any case and by a region's name too: "toronto, on" is Toronto in Ontario,
// "kansas city, kansas" Kansas City in Kansas; "toronto" anywhere.
PlanPlace read_place_query(std::string_view text) {
    if (const std::size_t comma = text.rfind(','); comma != std::string_view::npos) {
        std::string_view after = text.substr(comma + 1);
        while (after.starts_with(' ')) after.remove_prefix(1);
        const RegionListing* region = region_of_code(after);
        if (region == nullptr) region = region_of_name(after);
        if (region != nullptr) return {text.substr(0, comma), region};
    }
    return {text, nullptr};
}

// Every code found by the place's name, the listings' cities first.
std::vector<PlaceCode> find_place(std::string_view text) {
    const PlanPlace query = read_place_query(text);
    const std::string key = place_key(query.name);
    std::vector<PlaceCode> found;
    if (key.empty()) return found;
    const auto add = [&](std::string_view code, const RegionListing* region) -> PlaceCode& {
        for (PlaceCode& known : found)
            if (known.area_code == code && known.region == region) return known;
        return found.emplace_back(
            PlaceCode{.area_code = std::string(code), .region = region, .listed = false, .place = {}, .country = {}});
    };
    const PlaceIndex& index = place_index();
    const auto names = index.by_key.find(key);
    if (names == index.by_key.end()) return found;
    // The listings' cities first, then the plan's places.
    for (const PlaceName& name : names->second) {
        if (name.area_code.empty() || (query.region != nullptr && name.region != query.region)) continue;
        add(name.area_code, name.region).listed = true;
    }
    for (const PlaceName& name : names->second) {
        if (!name.area_code.empty() || name.country != 0 || (query.region != nullptr && name.region != query.region))
            continue;
        for (const std::uint16_t number : plan_codes_of_place(name.plan_place)) {
            const std::string code = std::to_string(number);
            const RegionListing* region = name.region;
            std::string_view country;
            if (name.region == nullptr) {
                if (const std::optional<PlanCode> plan = plan_code(code)) {
                    if (!plan->regions.empty()) region = &region_table[plan->regions.front()];
                    country = plan->country;
                }
            }
            PlaceCode& added = add(code, region);
            added.place = name.name;
            if (region == nullptr) added.country = country;
        }
    }
    // Another country by its name: its codes.
    for (const PlaceName& name : names->second) {
        if (name.country == 0 || query.region != nullptr) continue;
        const PlanCountry& country = plan_countries()[name.country - 1];
        for (const std::string& code : country.codes) {
            PlaceCode& added = add(code, nullptr);
            added.place = name.name;
            added.country = country.country;
        }
    }
    // Grouped by region, in the order each region was first found, other countries' last;
    // codes ascending in each.
    std::vector<const RegionListing*> order;
    for (const PlaceCode& code : found)
        if (code.region != nullptr && std::find(order.begin(), order.end(), code.region) == order.end())
            order.push_back(code.region);
    order.push_back(nullptr);
    std::stable_sort(found.begin(), found.end(), [&](const PlaceCode& a, const PlaceCode& b) {
        const auto rank = [&](const RegionListing* region) {
            return std::find(order.begin(), order.end(), region) - order.begin();
        };
        return std::pair(rank(a.region), a.area_code) < std::pair(rank(b.region), b.area_code);
    });
    return found;
}

// Whether a query stands alone among the operands: a code, a number or a region code
// (or "-", standard input).
bool stands_alone(std::string_view operand) {
    if (operand == "-") return true;
    const std::string_view value = reply_value(operand, Commas::Taken).value_or(operand);
    return region_of_code(value) != nullptr || is_area_code(value) || read_phone_number(value).has_value();
}

// Whether an operand has a blank in it: the shell took it as one word, so it was quoted.
bool quoted(std::string_view operand) { return operand.find_first_of(" \t") != std::string_view::npos; }

// How many operands from `at` make a phone number in its usual groups: "+1" or "1" maybe,
// then three digits (maybe in parentheses), three and four; 0 where they do not.
std::size_t number_operands(std::span<const std::string> operands, std::size_t at) {
    const auto digits = [](std::string_view text, std::size_t count) {
        if (count == 3 && text.size() == 5 && text.front() == '(' && text.back() == ')') text = text.substr(1, 3);
        return text.size() == count && std::all_of(text.begin(), text.end(), is_digit);
    };
    std::size_t i = at;
    if (i < operands.size() && (operands[i] == "+1" || operands[i] == "1")) ++i;
    for (const std::size_t group : {3, 3, 4}) {
        if (i == operands.size() || !digits(operands[i], group)) return 0;
        ++i;
    }
    return i - at;
}

// The operands from `from` up to `to` as one query, their words joined by blanks.
std::string joined_words(std::span<const std::string> operands, std::size_t from, std::size_t to) {
    std::string joined = operands[from];
    for (std::size_t k = from + 1; k < to; ++k) (joined += ' ') += operands[k];
    return joined;
}

// Edits from a to b, a transposed pair of neighbours counting one (the optimal string
// alignment distance), given up once beyond `most`.
std::size_t edit_distance(std::string_view a, std::string_view b, std::size_t most) {
    if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > most) return most + 1;
    // A miss is measured against every name there is: its rows stand on the stack, and
    // only the cells within `most` of the diagonal can stay within `most`. A query is
    // one line, and no name is longer than one.
    constexpr std::size_t kLongest = 256;
    if (b.size() >= kLongest) return most + 1;
    const std::size_t beyond = most + 1;
    std::array<std::size_t, kLongest> rows[3];
    std::size_t* before = rows[0].data();
    std::size_t* row = rows[1].data();
    std::size_t* next = rows[2].data();
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = std::min(j, beyond);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        const std::size_t from = i > most ? i - most : 1;
        const std::size_t to = std::min(b.size(), i + most);
        next[0] = std::min(i, beyond);
        if (from > 1) next[from - 1] = beyond;
        std::size_t best = from == 1 ? next[0] : beyond;
        for (std::size_t j = from; j <= to; ++j) {
            std::size_t cell = std::min({row[j] + 1, next[j - 1] + 1, row[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                cell = std::min(cell, before[j - 2] + 1);
            next[j] = std::min(cell, beyond);
            best = std::min(best, next[j]);
        }
        if (to < b.size()) next[to + 1] = beyond;
        if (best > most) return beyond;
        std::swap(before, row);
        std::swap(row, next);
    }
    return row[b.size()];
}

void read_into(std::string_view query, ReadQuery& read) {
    // Each member set again, into the storage the last query left.
    read.kind = QueryKind::Unknown;
    read.region = nullptr;
    read.letters = false;
    read.numbers = 0;
    read.places.clear();
    // Text after a closing quote gives no value: the query as typed then finds nothing.
    set_value(read.text, reply_value(query, Commas::Taken).value_or(query));
    const std::string_view text = read.text;
    if (const RegionListing* region = region_of_code(text)) {
        read.kind = QueryKind::RegionCode;
        read.region = region;
        return;
    }
    if (is_area_code(text)) {
        read.kind = QueryKind::AreaCode;
        set_value(read.area_code, text);
        return;
    }
    if (const std::optional<PhoneNumber> number = read_phone_number(text)) {
        read.kind = QueryKind::PhoneNumber;
        // The digits over the last number's: copies of a known few bytes, made in place.
        const auto set_digits = [](std::string& into, std::string_view digits) {
            into.resize(digits.size());
            std::copy(digits.begin(), digits.end(), into.begin());
        };
        set_digits(read.area_code, number->area_code());
        set_digits(read.exchange, number->exchange());
        set_digits(read.line, number->line());
        set_value(read.extension, number->extension);
        read.letters = number->letters;
        read.numbers = number->numbers;
        return;
    }
    if (is_local_number(text)) {
        read.kind = QueryKind::LocalNumber;
        return;
    }
    if (const RegionListing* region = region_of_name(text)) {
        read.kind = QueryKind::RegionName;
        read.region = region;
        // The places of the region's own name follow it, not those of a short form's.
        if (names_region(region_index(region), place_key(text))) read.places = find_place(text);
        return;
    }
    read.places = find_place(text);
    if (!read.places.empty()) read.kind = QueryKind::Place;
}

}  // namespace

std::span<const ShortForm> region_short_forms() { return kShortForms; }

ReadQuery read_query(std::string_view query) {
    ReadQuery read;
    read_query(query, read);
    return read;
}

void read_query(std::string_view query, ReadQuery& read) {
    read_into(query, read);
    // A phone number's digits and extension are copied over the last query's in place;
    // every other query has none of them, an area code only its code.
    if (read.kind == QueryKind::PhoneNumber) return;
    read.exchange.clear();
    read.extension.clear();
    read.line.clear();
    if (read.kind != QueryKind::AreaCode) read.area_code.clear();
}

std::vector<std::string> operand_queries(std::span<const std::string> operands) {
    // A name of more words than this is not typed as a command line's words.
    constexpr std::size_t kMostWords = 6;
    std::vector<std::string> queries;
    for (std::size_t i = 0; i < operands.size();) {
        if (const std::size_t count = number_operands(operands, i); count > 0) {
            queries.push_back(joined_words(operands, i, i + count));
            i += count;
            continue;
        }
        std::size_t end = i + 1;
        if (!stands_alone(operands[i]) && !quoted(operands[i])) {
            // The most words from here that are not codes or numbers (a region code only
            // after a comma, "kansas city, ks") and together name something.
            std::size_t last = i + 1;
            while (last < operands.size() && last - i < kMostWords && !is_area_code(operands[last]) &&
                   !read_phone_number(operands[last]) && operands[last] != "-" && !quoted(operands[last]) &&
                   (region_of_code(operands[last]) == nullptr || operands[last - 1].ends_with(',')))
                ++last;
            for (std::size_t j = last; j > i + 1; --j) {
                std::string joined = joined_words(operands, i, j);
                const QueryKind kind = read_query(joined).kind;
                if (kind == QueryKind::RegionName || kind == QueryKind::Place) {
                    queries.push_back(std::move(joined));
                    end = j;
                    break;
                }
            }
            // Words that find nothing alone nor together are one name mistyped ("new
            // yrok"): asked whole, the answer says what it may have meant.
            const auto finds_nothing = [](const std::string& word) {
                // Only words as a name has them: letters (any script) and no digits.
                const bool name_like = !word.empty() &&
                                       (std::isalpha(static_cast<unsigned char>(word[0])) != 0 ||
                                        static_cast<unsigned char>(word[0]) >= 0x80) &&
                                       std::none_of(word.begin(), word.end(), [](char c) {
                                           return std::isdigit(static_cast<unsigned char>(c)) != 0;
                                       });
                return name_like && read_query(word).kind == QueryKind::Unknown;
            };
            if (end == i + 1 && last > i + 1 &&
                std::all_of(operands.begin() + static_cast<std::ptrdiff_t>(i),
                            operands.begin() + static_cast<std::ptrdiff_t>(last), finds_nothing)) {
                queries.push_back(joined_words(operands, i, last));
                end = last;
            }
        }
        if (end == i + 1) queries.push_back(operands[i]);
        i = end;
    }
    return queries;
}

namespace {

// The regions whose codes stand as words of their own among others ("ny state"; the
// bytes of an accented letter are letters of their word: "Montréal" holds no "al").
std::vector<const RegionListing*> regions_coded_among_words(std::string_view text) {
    const auto in_word = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
    };
    std::vector<const RegionListing*> found;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && !in_word(text[at])) ++at;
        std::size_t end = at;
        while (end < text.size() && in_word(text[end])) ++end;
        if (end > at && end - at < text.size()) {
            if (const RegionListing* region = region_of_code(text.substr(at, end - at))) found.push_back(region);
        }
        at = end;
    }
    return found;
}

// Names within `most` edits of a key, each with its edits, the nearest first.
template <typename Name>
using NearNames = std::vector<std::pair<std::size_t, Name>>;

// The regions whose names (any of them) are within `most` edits of `key`.
NearNames<const RegionListing*> near_regions(const std::string& key, std::size_t most) {
    NearNames<const RegionListing*> near;
    for (std::size_t r = 0; r < kRegionCount; ++r) {
        std::size_t edits = most + 1;
        for (const std::string& name : region_name_keys()[r]) edits = std::min(edits, edit_distance(key, name, most));
        if (edits <= most) near.emplace_back(edits, &region_table[r]);
    }
    std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return near;
}

// The places within `most` edits of the query's name (its `key`), in its region if it names one: the
// plan's ("Toronto, ON") and the listings' cities, written the same way, each once.
NearNames<std::string> near_places(const PlanPlace& query, const std::string& key, std::size_t most) {
    const std::uint64_t key_bytes = bytes_of(key);
    NearNames<std::string> near;
    for (const PlaceIndex::Key& candidate : place_index().keys) {
        if (!may_be_within(key_bytes, candidate.bytes, most)) continue;
        const auto& [name_key, names] = *candidate.entry;
        const std::size_t edits = edit_distance(key, name_key, most);
        if (edits > most) continue;
        for (const PlaceName& name : names) {
            if (name.misspelt || (query.region != nullptr && name.region != query.region)) continue;
            std::string place = name.name;
            if (!name.area_code.empty()) (place += ", ") += name.region->code;
            const std::string place_of = place_key(place);
            if (std::none_of(near.begin(), near.end(),
                             [&](const auto& known) { return place_key(known.second) == place_of; }))
                near.emplace_back(edits, std::move(place));
        }
    }
    std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first, a.second) < std::tie(b.first, b.second);
    });
    return near;
}

}  // namespace

Suggestions closest_names(std::string_view text) {
    constexpr std::size_t kMost = 5;
    Suggestions found;
    const auto room = [&] { return found.regions.size() + found.places.size() < kMost; };
    const auto add_region = [&](const RegionListing* region) {
        if (room() && std::find(found.regions.begin(), found.regions.end(), region) == found.regions.end())
            found.regions.push_back(region);
    };
    for (const RegionListing* region : regions_coded_among_words(text)) add_region(region);
    // Names a few letters off: one edit in a name of up to six letters, two beyond.
    const PlanPlace query = read_place_query(text);
    const std::string key = place_key(query.name);
    if (key.size() < 3) return found;
    const std::size_t most = key.size() <= 6 ? 1 : 2;
    const NearNames<const RegionListing*> regions = near_regions(key, most);
    for (const auto& [edits, region] : regions) add_region(region);
    // A place only where it is nearer than every region found ("Califonia" meant the
    // state, not California, MD).
    const std::size_t nearest_region = regions.empty() ? most + 1 : regions.front().first;
    for (auto& [edits, place] : near_places(query, key, most)) {
        if (!room() || (!found.regions.empty() && edits >= nearest_region)) break;
        found.places.push_back(std::move(place));
    }
    return found;
}

}  // namespace vorandexis
