// The answers from the shell, written from the area-code entries read off the listing
// pages: the same cities, zones and notes, in the order the pages show them.
#include "cli/shell_lookup.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "cli/json_writer.hpp"
#include "cli/shown_text.hpp"
#include "data/area_code_index.hpp"
#include "data/listing_texts.hpp"
#include "data/region_table.hpp"
#include "screen/ansi_colour.hpp"

namespace vorandexis {

namespace {

// Region names stand in the listing's colours, the codes as the help panel shows them.
constexpr int kCodeColour = 15;

std::string joined(const TextPieces& text) {
    std::string out;
    for (std::string_view piece : text.parts()) {
        if (!out.empty()) out += ' ';
        out += piece;
    }
    return out;
}

// "Eastern (GMT -5)"; several zones as "Central (GMT -6), Mountain (GMT -7) and Pacific (GMT -8)".
std::string zones_text(std::span<const ZoneReading> zones) {
    std::string out;
    for (std::size_t i = 0; i < zones.size(); ++i) {
        if (i > 0) out += i + 1 == zones.size() ? " and " : ", ";
        out += joined(zones[i].name);
        if (zones[i].has_offset()) {
            out += ' ';
            out += zones[i].offset;
        }
    }
    return out;
}

std::string_view kind_of(HeaderKind header) {
    switch (header) {
        case HeaderKind::State:
        case HeaderKind::None: return "state";
        case HeaderKind::District: return "district";
        case HeaderKind::UsTerritory: return "us_territory";
        case HeaderKind::Province: return "province";
        case HeaderKind::CanadianTerritory: return "canadian_territory";
    }
    return "state";
}

bool is_area_code(std::string_view query) {
    return query.size() == 3 && std::all_of(query.begin(), query.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "Ontario (ON)"
std::string titled(const RegionListing& region) {
    return std::string(region.name) + " (" + std::string(region.code) + ")";
}

// Plain text, with each piece in its listing colour when colour is on.
class Text {
public:
    Text(std::ostream& out, bool colour) : out_(out), colour_(colour) {}

    Text& put(std::string_view text, int colour) {
        if (!colour_) {
            out_ << text;
            return *this;
        }
        out_ << "\x1b[" << ansi_foreground(colour) << 'm' << text << "\x1b[m";
        return *this;
    }
    Text& plain(std::string_view text) {
        out_ << text;
        return *this;
    }
    // Blanks up to the width, after a text of `used` characters.
    Text& pad(std::size_t used, std::size_t width) {
        if (used < width) out_ << std::string(width - used, ' ');
        return *this;
    }

private:
    std::ostream& out_;
    bool colour_;
};

constexpr std::string_view kGap = "  ";
constexpr std::string_view kNoteIndent = "     ";

void write_notes(Text& text, const AreaCodeEntry& entry) {
    for (const TextPieces& note : entry.notes())
        text.plain(kNoteIndent).put(joined(note), listing_colour::kZone).plain("\n");
}

void write_region_text(Text& text, std::size_t region) {
    const RegionListing& listing = region_table[region];
    const AreaCodeEntryRange entries = entries_of_region(region);
    std::size_t city_width = 0;
    for (const AreaCodeEntry& entry : entries) city_width = std::max(city_width, joined(entry.city).size());

    text.put(listing.name, listing_colour::kName).plain(" (").plain(listing.code).plain(")\n");
    for (const AreaCodeEntry& entry : entries) {
        const std::string city = joined(entry.city);
        text.put(entry.area_code, listing_colour::kAreaCode).plain(kGap);
        text.put(city, listing_colour::kCity).pad(city.size(), city_width).plain(kGap);
        text.put(zones_text(entry.zones()), listing_colour::kZone).plain("\n");
        write_notes(text, entry);
    }
}

void write_area_code_text(Text& text, std::span<const std::uint16_t> found) {
    std::size_t region_width = 0, city_width = 0;
    for (const std::uint16_t i : found) {
        const AreaCodeEntry entry = area_code_entry(i);
        region_width = std::max(region_width, titled(region_table[entry.region]).size());
        city_width = std::max(city_width, joined(entry.city).size());
    }
    for (const std::uint16_t i : found) {
        const AreaCodeEntry entry = area_code_entry(i);
        const RegionListing& listing = region_table[entry.region];
        const std::string city = joined(entry.city);
        text.put(entry.area_code, listing_colour::kAreaCode).plain(kGap);
        text.put(listing.name, listing_colour::kName).plain(" (").plain(listing.code).plain(")");
        text.pad(titled(listing).size(), region_width).plain(kGap);
        text.put(city, listing_colour::kCity).pad(city.size(), city_width).plain(kGap);
        text.put(zones_text(entry.zones()), listing_colour::kZone).plain("\n");
        write_notes(text, entry);
    }
}

// The keys of one area-code row, shared by both kinds of answer.
void write_entry_members(JsonWriter& json, const AreaCodeEntry& entry) {
    json.key("city").string(joined(entry.city));
    json.key("time_zones").begin_array();
    for (const ZoneReading& zone : entry.zones()) {
        json.begin_object().key("name").string(joined(zone.name));
        if (zone.has_offset()) {
            json.key("offset").string(zone.offset).key("gmt_offset_hours").number(zone.gmt_hours);
        } else {
            json.key("offset").null().key("gmt_offset_hours").null();
        }
        json.end_object();
    }
    json.end_array();
    json.key("notes").begin_array();
    for (const TextPieces& note : entry.notes()) json.string(joined(note));
    json.end_array();
    json.key("page").number(static_cast<long long>(entry.page + 1));
}

void write_region_json(JsonWriter& json, std::size_t region) {
    const RegionListing& listing = region_table[region];
    json.key("region").begin_object();
    json.key("code").string(listing.code).key("name").string(listing.name).key("kind").string(kind_of(listing.header));
    json.key("pages").number(static_cast<long long>(listing.pages.size()));
    json.key("area_codes").begin_array();
    for (const AreaCodeEntry& entry : entries_of_region(region)) {
        json.begin_object().key("area_code").string(entry.area_code);
        write_entry_members(json, entry);
        json.end_object();
    }
    json.end_array().end_object();
}

void write_area_code_json(JsonWriter& json, std::string_view area_code, std::span<const std::uint16_t> found) {
    json.key("area_code").string(area_code);
    json.key("listings").begin_array();
    for (const std::uint16_t i : found) {
        const AreaCodeEntry entry = area_code_entry(i);
        const RegionListing& listing = region_table[entry.region];
        json.begin_object().key("region").string(listing.code).key("name").string(listing.name);
        write_entry_members(json, entry);
        json.end_object();
    }
    json.end_array();
}

}  // namespace

int answer_queries(std::span<const std::string> queries, ShellStyle style, std::ostream& out, std::ostream& err) {
    JsonWriter json(out);
    Text text(out, style.colour && !style.json);
    if (style.json) json.begin_object().key("answers").begin_array();

    int status = 0;
    enum class Answer { None, Region, AreaCode } previous = Answer::None;
    for (const std::string& query : queries) {
        const bool area_code = is_area_code(query);
        const RegionListing* listing = area_code ? nullptr : find_region(to_upper(query));
        const std::span<const std::uint16_t> found =
            area_code ? entries_with_area_code(query) : std::span<const std::uint16_t>();
        const bool hit = listing != nullptr || !found.empty();
        if (!hit) {
            err << "vorandexis: no region or area code '" << shown_text(query) << "'\n";
            status = 1;
        }
        if (style.json) {
            json.begin_object().key("query").string(query).key("type").string(area_code ? "area_code" : "region");
            json.key("found").boolean(hit);
            if (listing != nullptr) write_region_json(json, static_cast<std::size_t>(listing - region_table.data()));
            if (!found.empty()) write_area_code_json(json, query, found);
            json.end_object();
            continue;
        }
        if (!hit) continue;
        // A region's listing is a block of its own: a blank line sets it apart.
        const Answer answer = listing != nullptr ? Answer::Region : Answer::AreaCode;
        if (previous != Answer::None && (previous == Answer::Region || answer == Answer::Region)) text.plain("\n");
        previous = answer;
        if (listing != nullptr) {
            write_region_text(text, static_cast<std::size_t>(listing - region_table.data()));
        } else {
            write_area_code_text(text, found);
        }
    }
    if (style.json) json.end_array().end_object();
    return status;
}

void list_regions(ShellStyle style, std::ostream& out) {
    if (style.json) {
        JsonWriter json(out);
        json.begin_object().key("regions").begin_array();
        for (const RegionListing& listing : region_table) {
            json.begin_object().key("code").string(listing.code).key("name").string(listing.name);
            json.key("kind").string(kind_of(listing.header)).end_object();
        }
        json.end_array().end_object();
        return;
    }
    Text text(out, style.colour);
    for (const RegionListing& listing : region_table) {
        text.put(listing.code, kCodeColour).pad(listing.code.size(), 3).plain(kGap);
        text.put(listing.name, listing_colour::kName).plain("\n");
    }
}

}  // namespace vorandexis
