// The answers from the shell, written from the area-code entries read off the listing
// pages: the same cities, zones and notes, in the order the pages show them, with the
// time on the clock in each zone from the tz database.
#include "cli/shell_lookup.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <set>
#include <vector>

#include "cli/json_writer.hpp"
#include "cli/query.hpp"
#include "cli/shown_text.hpp"
#include "data/area_code_index.hpp"
#include "data/listing_texts.hpp"
#include "data/nanp_codes.hpp"
#include "data/region_table.hpp"
#include "data/time_zone_table.hpp"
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

// "a", "a and b", "a, b and c"; "a, b or c" with `last` " or ".
template <typename Texts>
std::string listed(const Texts& texts, std::string_view last = " and ") {
    std::string out;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) out += i + 1 == texts.size() ? last : ", ";
        out += texts[i];
    }
    return out;
}

// "Eastern (GMT -5)"; several zones as "Central (GMT -6), Mountain (GMT -7) and Pacific (GMT -8)".
std::string zones_text(std::span<const ZoneReading> zones) {
    std::vector<std::string> each;
    for (const ZoneReading& zone : zones) {
        each.push_back(joined(zone.name));
        // Appended piece by piece: GCC 12 at -O3 takes `" " + std::string&&` for an
        // overlapping copy (-Wrestrict).
        if (zone.has_offset()) (each.back() += ' ') += zone.offset;
    }
    return listed(each);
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

std::string_view type_of(QueryKind kind) {
    switch (kind) {
        case QueryKind::RegionCode: return "region";
        case QueryKind::RegionName: return "region_name";
        case QueryKind::AreaCode: return "area_code";
        case QueryKind::PhoneNumber: return "phone_number";
        case QueryKind::Place: return "place";
        case QueryKind::Unknown: break;
    }
    return "unknown";
}

// "Ontario (ON)"
std::string titled(const RegionListing& region) {
    return std::string(region.name) + " (" + std::string(region.code) + ")";
}

std::size_t region_index(const RegionListing* region) { return static_cast<std::size_t>(region - region_table.data()); }

// The time in each zone of an entry, as far as the database knows the zones.
struct ZoneTime {
    std::string_view tz;
    std::optional<LocalTime> time;
};

// One query read, with everything its answer writes.
struct QueryAnswer {
    std::string query;
    ReadQuery read;
    std::vector<AreaCodeEntry> entries;        // a region's, or every row that lists the code
    std::vector<std::vector<ZoneTime>> times;  // per entry, per zone
    std::string miss;                          // the line for err when nothing was found
    const NanpCode* not_listed = nullptr;
    std::vector<const RegionListing*> suggestions;

    bool found() const { return miss.empty(); }
    bool region_answer() const { return read.region != nullptr; }
};

std::string missed(const std::string& query, const ReadQuery& read, const NanpCode* code,
                   const std::vector<const RegionListing*>& suggestions) {
    const std::string quoted = (std::string("'") += shown_text(query)) += '\'';
    const std::string head = "vorandexis: ";
    if (code != nullptr) {
        const std::string what(code->what.view());
        switch (code->kind) {
            case CodeKind::TollFree:
                return head + read.area_code + " is a toll-free code, not the area code of a place";
            case CodeKind::NonGeographic:
                return head + read.area_code + " is a non-geographic code, for " + what +
                       ", not the area code of a place";
            case CodeKind::Service:
                return head + read.area_code + " is a service code (" + what + "), not an area code";
            case CodeKind::OtherCountry:
                return head + read.area_code + " is the area code of " + what +
                       ", another country of the North American numbering plan, not in the listings";
        }
    }
    if (!read.area_code.empty()) {
        if (read.area_code[0] == '0' || read.area_code[0] == '1')
            return head + "no region or area code " + quoted + ": area codes do not begin with 0 or 1";
        return head + read.area_code + " is not in the listings: an area code newer than they are, or one not in use";
    }
    std::string line = head + "no region or area code " + quoted;
    if (!suggestions.empty()) {
        std::vector<std::string> codes;
        for (const RegionListing* region : suggestions) codes.push_back(titled(*region));
        line += "; did you mean " + listed(codes, " or ") + "?";
    }
    return line;
}

QueryAnswer read_answer(const std::string& query, const LocalTimes& times, std::set<std::string>& unknown_zones,
                        std::ostream& err) {
    QueryAnswer answer{.query = query,
                       .read = read_query(query),
                       .entries = {},
                       .times = {},
                       .miss = {},
                       .not_listed = nullptr,
                       .suggestions = {}};
    const ReadQuery& read = answer.read;
    if (read.region != nullptr) {
        for (const AreaCodeEntry& entry : entries_of_region(region_index(read.region))) answer.entries.push_back(entry);
    } else if (!read.area_code.empty()) {
        for (const std::uint16_t i : entries_with_area_code(read.area_code))
            answer.entries.push_back(area_code_entry(i));
    }
    if (answer.entries.empty()) {
        if (!read.area_code.empty()) answer.not_listed = nanp_code(read.area_code);
        if (read.kind == QueryKind::Unknown) answer.suggestions = closest_regions(read.text);
        answer.miss = missed(query, read, answer.not_listed, answer.suggestions);
    }
    for (const AreaCodeEntry& entry : answer.entries) {
        std::vector<ZoneTime>& zones = answer.times.emplace_back();
        for (const ZoneReading& zone : entry.zones()) {
            ZoneTime& time =
                zones.emplace_back(ZoneTime{tz_database_zone(region_table[entry.region].code, zone.name), {}});
            if (times.database == nullptr) continue;
            time.time = times.database->local_time(time.tz, times.utc_seconds);
            if (!time.time && unknown_zones.emplace(time.tz).second)
                err << "vorandexis: " << times.database->why_no_time(time.tz) << "\n";
        }
    }
    return answer;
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

// The widths of the columns, across every answer of the call: one set for the lines of
// a region's listing, one for the lines of an area code's answer.
struct Widths {
    std::size_t region = 0, city = 0, zones = 0;
};

// "now 09:41 EST"; for several zones "now 08:41 CST, 07:41 MST and 07:41 MST".
std::string times_text(const std::vector<ZoneTime>& zones, bool asked_for) {
    std::vector<std::string> each;
    for (const ZoneTime& zone : zones) {
        if (zone.time) each.push_back(clock_time(*zone.time) + " " + zone.time->abbreviation);
    }
    if (each.empty()) return {};
    return std::string(asked_for ? "at " : "now ") + listed(each);
}

void write_notes(Text& text, const AreaCodeEntry& entry) {
    for (const TextPieces& note : entry.notes())
        text.plain(kNoteIndent).put(joined(note), listing_colour::kZone).plain("\n");
}

void write_entry_line(Text& text, const AreaCodeEntry& entry, const std::vector<ZoneTime>& zones, bool with_region,
                      const Widths& widths, bool asked_for) {
    const RegionListing& listing = region_table[entry.region];
    const std::string city = joined(entry.city);
    const std::string zone_text = zones_text(entry.zones());
    const std::string time_text = times_text(zones, asked_for);
    text.put(entry.area_code, listing_colour::kAreaCode).plain(kGap);
    if (with_region) {
        text.put(listing.name, listing_colour::kName).plain(" (").plain(listing.code).plain(")");
        text.pad(titled(listing).size(), widths.region).plain(kGap);
    }
    text.put(city, listing_colour::kCity).pad(city.size(), widths.city).plain(kGap);
    text.put(zone_text, listing_colour::kZone);
    if (!time_text.empty()) text.pad(zone_text.size(), widths.zones).plain(kGap).plain(time_text);
    text.plain("\n");
    write_notes(text, entry);
}

// Every key of a time zone: the listing's own, then the tz database's.
void write_zone(JsonWriter& json, const ZoneReading& zone, const ZoneTime& time) {
    json.begin_object().key("name").string(joined(zone.name));
    if (zone.has_offset()) {
        json.key("offset").string(zone.offset).key("gmt_offset_hours").number(zone.gmt_hours);
    } else {
        json.key("offset").null().key("gmt_offset_hours").null();
    }
    json.key("tz").string(time.tz);
    if (time.time) {
        json.key("local_time").string(iso_local_time(*time.time));
        json.key("utc_offset").string(utc_offset_text(time.time->utc_offset_seconds));
        json.key("abbreviation").string(time.time->abbreviation);
        json.key("daylight_saving").boolean(time.time->daylight_saving);
    } else {
        json.key("local_time").null().key("utc_offset").null().key("abbreviation").null();
        json.key("daylight_saving").null();
    }
    json.end_object();
}

// A listing entry has the same keys whichever kind of query it answers.
void write_entry(JsonWriter& json, const AreaCodeEntry& entry, const std::vector<ZoneTime>& times) {
    const RegionListing& listing = region_table[entry.region];
    json.begin_object().key("area_code").string(entry.area_code);
    json.key("region").string(listing.code).key("name").string(listing.name);
    json.key("city").string(joined(entry.city));
    json.key("time_zones").begin_array();
    for (std::size_t z = 0; z < entry.zone_count; ++z) write_zone(json, entry.zones()[z], times[z]);
    json.end_array();
    json.key("notes").begin_array();
    for (const TextPieces& note : entry.notes()) json.string(joined(note));
    json.end_array();
    json.key("page").number(static_cast<long long>(entry.page + 1));
    json.end_object();
}

void write_answer_json(JsonWriter& json, const QueryAnswer& answer) {
    json.begin_object().key("query").string(answer.query).key("type").string(type_of(answer.read.kind));
    json.key("found").boolean(answer.found());
    if (!answer.found()) {
        if (!answer.read.area_code.empty()) json.key("area_code").string(answer.read.area_code);
        if (answer.not_listed != nullptr) {
            static constexpr std::string_view kKinds[] = {"toll_free", "non_geographic", "service", "other_country"};
            json.key("not_listed").begin_object();
            json.key("kind").string(kKinds[static_cast<int>(answer.not_listed->kind)]);
            json.key("what").string(answer.not_listed->what.view()).end_object();
        }
        if (!answer.suggestions.empty()) {
            json.key("did_you_mean").begin_array();
            for (const RegionListing* region : answer.suggestions) json.string(region->code);
            json.end_array();
        }
        json.end_object();
        return;
    }
    const auto entries = [&] {
        for (std::size_t i = 0; i < answer.entries.size(); ++i) write_entry(json, answer.entries[i], answer.times[i]);
    };
    if (answer.region_answer()) {
        const RegionListing& listing = *answer.read.region;
        json.key("region").begin_object();
        json.key("code")
            .string(listing.code)
            .key("name")
            .string(listing.name)
            .key("kind")
            .string(kind_of(listing.header));
        json.key("pages").number(static_cast<long long>(listing.pages.size()));
        json.key("area_codes").begin_array();
        entries();
        json.end_array().end_object();
    } else {
        json.key("area_code").string(answer.read.area_code);
        json.key("listings").begin_array();
        entries();
        json.end_array();
    }
    json.end_object();
}

}  // namespace

int answer_queries(std::span<const std::string> queries, ShellStyle style, const LocalTimes& times, std::ostream& out,
                   std::ostream& err) {
    std::set<std::string> unknown_zones;
    std::vector<QueryAnswer> answers;
    int status = 0;
    bool any_entry = false;
    for (const std::string& query : queries) {
        answers.push_back(read_answer(query, times, unknown_zones, err));
        if (!answers.back().found()) {
            err << answers.back().miss << "\n";
            status = 1;
        }
        any_entry = any_entry || !answers.back().entries.empty();
    }
    // Without a database the answers are whole but for the times; the status stays.
    if (times.database == nullptr && any_entry && !times.missing.empty())
        err << "vorandexis: " << times.missing << "; the answers give no local times\n";

    if (style.json) {
        JsonWriter json(out);
        json.begin_object().key("answers").begin_array();
        for (const QueryAnswer& answer : answers) write_answer_json(json, answer);
        json.end_array().end_object();
        return status;
    }

    Widths region_lines, code_lines;
    for (const QueryAnswer& answer : answers) {
        Widths& widths = answer.region_answer() ? region_lines : code_lines;
        for (const AreaCodeEntry& entry : answer.entries) {
            widths.region = std::max(widths.region, titled(region_table[entry.region]).size());
            widths.city = std::max(widths.city, joined(entry.city).size());
            widths.zones = std::max(widths.zones, zones_text(entry.zones()).size());
        }
    }
    Text text(out, style.colour);
    // A region's listing is a block of its own: a blank line sets it apart.
    bool first = true, after_region = false;
    for (const QueryAnswer& answer : answers) {
        if (!answer.found()) continue;
        if (!first && (after_region || answer.region_answer())) text.plain("\n");
        first = false;
        after_region = answer.region_answer();
        if (answer.region_answer()) {
            const RegionListing& listing = *answer.read.region;
            text.put(listing.name, listing_colour::kName).plain(" (").plain(listing.code).plain(")\n");
        }
        for (std::size_t i = 0; i < answer.entries.size(); ++i)
            write_entry_line(text, answer.entries[i], answer.times[i], !answer.region_answer(),
                             answer.region_answer() ? region_lines : code_lines, times.asked_for);
    }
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
