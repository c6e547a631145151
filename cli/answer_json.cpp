// An answer's JSON: the query and what it was read as, the listing's entries with the
// tz database's time in each zone, or why nothing was found.
#include "cli/answer_json.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

#include "data/region_table.hpp"
#include "plan/numbering_plan.hpp"

namespace vorandexis {

namespace {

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

// The pieces of a listing's text joined by blanks, in `room`. The listings' texts are
// short rows of a screen: three of them fit many times over.
std::string_view joined(const TextPieces& text, std::array<char, 256>& room) {
    std::size_t size = 0;
    for (std::size_t i = 0; i < text.count; ++i) {
        if (i > 0 && size < room.size()) room[size++] = ' ';
        size += text.pieces[i].copy(room.data() + size, room.size() - size);
    }
    return {room.data(), size};
}

// Every key of a time zone: the listing's own, then the tz database's.
void write_zone(JsonWriter& json, const ZoneReading& zone, const ZoneTime& time) {
    std::array<char, 256> room;
    json.begin_object().key("name").string(joined(zone.name, room));
    if (zone.has_offset()) {
        json.key("offset").string(zone.offset).key("gmt_offset_hours").number(zone.gmt_hours);
    } else {
        json.key("offset").null().key("gmt_offset_hours").null();
    }
    json.key("tz").string(time.tz);
    if (time.time) {
        json.key("local_time").string(iso_local_time_text(*time.time).view());
        json.key("utc_offset").string(utc_offset_time_text(time.time->utc_offset_seconds).view());
        json.key("abbreviation").string(time.time->abbreviation);
        json.key("daylight_saving").boolean(time.time->daylight_saving);
    } else {
        json.key("local_time").null().key("utc_offset").null().key("abbreviation").null();
        json.key("daylight_saving").null();
    }
    json.end_object();
}

// A listing entry has the same keys whichever kind of query it answers.
void write_entry(JsonWriter& json, const AnsweredEntry& answered) {
    const AreaCodeEntry& entry = *answered.entry;
    const RegionListing& listing = region_table[entry.region];
    std::array<char, 256> room;
    json.begin_object().key("area_code").string(entry.area_code);
    json.key("region").string(listing.code).key("name").string(listing.name);
    json.key("city").string(joined(entry.city, room));
    json.key("time_zones").begin_array();
    for (std::size_t z = 0; z < entry.zone_count; ++z) write_zone(json, entry.zones()[z], answered.times[z]);
    json.end_array();
    json.key("notes").begin_array();
    for (const TextPieces& note : entry.notes()) json.string(joined(note, room));
    json.end_array();
    json.key("page").number(static_cast<long long>(entry.page + 1));
    json.end_object();
}

// What the numbering plan says of a code: null for a build without the plan's data.
void write_plan(JsonWriter& json, const ShellAnswer& answer) {
    json.key("plan");
    if (plan_data_name().empty()) {
        json.null();
        return;
    }
    const PlanAnswer& plan = answer.plan;
    json.begin_object().key("data").string(plan_data_name()).key("in_plan").boolean(plan.code.has_value());
    const bool listed = std::any_of(answer.entries.begin(), answer.entries.end(),
                                    [](const AnsweredEntry& answered) { return answered.listed; });
    json.key("listed").boolean(listed);
    if (plan.code) {
        json.key("country").string(plan.code->country);
        json.key("regions").begin_array();
        for (const std::size_t region : plan.code->regions) json.string(region_table[region].code);
        json.end_array();
        json.key("place").string(plan.code->place);
    }
    if (!answer.read.exchange.empty()) {
        json.key("exchange").string(answer.read.exchange).key("exchange_place");
        if (plan.exchange_place.empty()) {
            json.null();
        } else {
            json.string(plan.exchange_place);
        }
    }
    json.key("shared_codes").begin_array();
    for (const std::string& code : plan.shared) json.string(code);
    json.end_array();
    // A code the listings never had: its region's zones, with the time in each.
    if (!listed && !answer.entries.empty()) {
        json.key("time_zones").begin_array();
        for (const AnsweredEntry& answered : answer.entries)
            for (std::size_t z = 0; z < answered.entry->zone_count; ++z)
                write_zone(json, answered.entry->zones()[z], answered.times[z]);
        json.end_array();
    }
    json.end_object();
}

// The codes a place's name found, with where each was found.
void write_places(JsonWriter& json, const ReadQuery& read) {
    json.key("places").begin_array();
    for (const PlaceCode& place : read.places) {
        if (place.region >= kRegionCount) continue;
        json.begin_object()
            .key("area_code")
            .string(place.area_code)
            .key("region")
            .string(region_table[place.region].code);
        json.key("listed").boolean(place.listed).key("plan_place");
        if (place.place.empty()) {
            json.null();
        } else {
            json.string(place.place);
        }
        json.end_object();
    }
    json.end_array();
}

}  // namespace

void write_answer_json(JsonWriter& json, const ShellAnswer& answer, std::optional<long long> line) {
    json.begin_object();
    if (line) json.key("line").number(*line);
    json.key("query").string(answer.query).key("type").string(type_of(answer.read.kind));
    json.key("found").boolean(answer.found());
    if (!answer.found()) {
        json.key("why").string(answer.miss);
        if (!answer.read.area_code.empty()) json.key("area_code").string(answer.read.area_code);
        if (answer.not_listed != nullptr) {
            static constexpr std::string_view kKinds[] = {"toll_free", "non_geographic", "service", "other_country"};
            json.key("not_listed").begin_object();
            json.key("kind").string(kKinds[static_cast<int>(answer.not_listed->kind)]);
            json.key("what").string(answer.not_listed->what).end_object();
        }
        if (!answer.suggestions.empty()) {
            json.key("did_you_mean").begin_array();
            for (const RegionListing* region : answer.suggestions) json.string(region->code);
            json.end_array();
        }
        if (!answer.place_suggestions.empty()) {
            json.key("did_you_mean_places").begin_array();
            for (const std::string& place : answer.place_suggestions) json.string(place);
            json.end_array();
        }
        if (answer.read.kind == QueryKind::AreaCode || answer.read.kind == QueryKind::PhoneNumber)
            write_plan(json, answer);
        json.end_object();
        return;
    }
    if (answer.region_answer()) {
        const RegionListing& listing = *answer.read.region;
        json.key("region").begin_object();
        json.key("code").string(listing.code).key("name").string(listing.name);
        json.key("kind").string(region_kind(listing));
        json.key("pages").number(static_cast<long long>(listing.pages.size()));
        json.end_object();
    } else if (answer.read.kind == QueryKind::Place) {
        json.key("place").string(answer.read.text);
    } else {
        json.key("area_code").string(answer.read.area_code);
    }
    json.key("listings").begin_array();
    for (const AnsweredEntry& answered : answer.entries)
        if (answered.listed) write_entry(json, answered);
    json.end_array();
    if (answer.read.kind == QueryKind::AreaCode || answer.read.kind == QueryKind::PhoneNumber) write_plan(json, answer);
    if (answer.read.kind == QueryKind::Place || answer.read.kind == QueryKind::RegionName)
        write_places(json, answer.read);
    json.end_object();
}

std::string_view region_kind(const RegionListing& region) {
    switch (region.header) {
        case HeaderKind::State:
        case HeaderKind::None: return "state";
        case HeaderKind::District: return "district";
        case HeaderKind::UsTerritory: return "us_territory";
        case HeaderKind::Province: return "province";
        case HeaderKind::CanadianTerritory: return "canadian_territory";
    }
    return "state";
}

}  // namespace vorandexis
