// Reading a query: the prompt's value rule, phone numbers in the forms people write them,
// region names compared by their letters and digits alone, and the nearest names.
#include "cli/query.hpp"

#include <algorithm>
#include <cctype>
#include <cstddef>

#include "data/region_table.hpp"
#include "reply/reply_value.hpp"

namespace vorandexis {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Letters in lower case and digits, everything else left out: "Hawai'i" and "hawaii",
// "Washington, DC" and "washington dc" read the same.
std::string name_key(std::string_view text) {
    std::string key;
    for (char c : text) {
        if (c >= 'A' && c <= 'Z') key += static_cast<char>(c - 'A' + 'a');
        if ((c >= 'a' && c <= 'z') || is_digit(c)) key += c;
    }
    return key;
}

// The area code of a whole number: ten digits, or eleven after the country code 1,
// grouped by blanks, hyphens or dots, the area code maybe in parentheses, "+" only
// before the 1: "(416) 555-1234", "416.555.1234", "+1 416 555 1234", "4165551234".
std::string phone_area_code(std::string_view text) {
    std::string digits;
    std::size_t open = std::string_view::npos, close = std::string_view::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (is_digit(c)) {
            digits += c;
        } else if (c == '+') {
            if (i != 0) return {};
        } else if (c == '(') {
            if (open != std::string_view::npos) return {};
            open = digits.size();
        } else if (c == ')') {
            if (close != std::string_view::npos) return {};
            close = digits.size();
        } else if (c != ' ' && c != '-' && c != '.') {
            return {};
        }
    }
    const bool country = digits.size() == 11 && digits[0] == '1';
    if (!(digits.size() == 10 && text[0] != '+') && !country) return {};
    const std::size_t area = country ? 1 : 0;
    // Parentheses, if any, hold the area code and nothing else.
    if ((open == std::string_view::npos) != (close == std::string_view::npos)) return {};
    if (open != std::string_view::npos && (open != area || close != area + 3)) return {};
    return digits.substr(area, 3);
}

std::size_t edit_distance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

ReadQuery read_query(std::string_view query) {
    ReadQuery read;
    // Text after a closing quote gives no value: the query as typed then finds nothing.
    read.text = reply_value(query, Commas::Taken).value_or(std::string(query));
    const std::string_view text = read.text;
    if (const RegionListing* region = find_region(to_upper(text))) {
        read.kind = QueryKind::RegionCode;
        read.region = region;
        return read;
    }
    if (text.size() == 3 && std::all_of(text.begin(), text.end(), is_digit)) {
        read.kind = QueryKind::AreaCode;
        read.area_code = std::string(text);
        return read;
    }
    if (std::string area = phone_area_code(text); !area.empty()) {
        read.kind = QueryKind::PhoneNumber;
        read.area_code = std::move(area);
        return read;
    }
    const std::string key = name_key(text);
    if (!key.empty()) {
        for (const RegionListing& region : region_table) {
            if (name_key(region.name) == key) {
                read.kind = QueryKind::RegionName;
                read.region = &region;
                return read;
            }
        }
    }
    return read;
}

std::vector<const RegionListing*> closest_regions(std::string_view text) {
    constexpr std::size_t kMost = 3;
    std::vector<const RegionListing*> found;
    const auto add = [&](const RegionListing* region) {
        if (found.size() < kMost && std::find(found.begin(), found.end(), region) == found.end())
            found.push_back(region);
    };
    // A region code standing as a word of its own.
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && !std::isalnum(static_cast<unsigned char>(text[at]))) ++at;
        std::size_t end = at;
        while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end]))) ++end;
        if (end > at && end - at < text.size()) {
            if (const RegionListing* region = find_region(to_upper(text.substr(at, end - at)))) add(region);
        }
        at = end;
    }
    // Names a few letters off: at most one edit in four letters, at most three.
    const std::string key = name_key(text);
    if (key.size() < 3) return found;
    const std::size_t most_edits = std::min<std::size_t>(3, std::max<std::size_t>(1, key.size() / 4));
    std::vector<std::pair<std::size_t, const RegionListing*>> near;
    for (const RegionListing& region : region_table) {
        const std::size_t edits = edit_distance(key, name_key(region.name));
        if (edits <= most_edits) near.emplace_back(edits, &region);
    }
    std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [edits, region] : near) add(region);
    return found;
}

}  // namespace vorandexis
