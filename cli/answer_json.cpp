// An answer's JSON: the query and what it was read as, the listing's entries with the
// tz database's time in each zone, or why nothing was found.
#include "cli/answer_json.hpp"

#include <array>
#include <cstddef>

#include "data/region_table.hpp"
#include "data/spelt_names.hpp"
#include "plan/numbering_plan.hpp"

namespace vorandexis {

namespace {

std::string_view type_of(QueryKind kind) {
    switch (kind) {
        case QueryKind::RegionCode: return "region";
        case QueryKind::RegionName: return "region_name";
        case QueryKind::AreaCode: return "area_code";
        case QueryKind::PhoneNumber: return "phone_number";
        case QueryKind::LocalNumber: return "local_number";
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

// A listing entry has the same keys whichever kind of query it answers; so has a row of
// the plan's data that the listings lack, marked plan_only, and a listing's row whose
// region the plan's data does not give the code is marked listing_only.
void write_entry(JsonWriter& json, const AnsweredEntry& answered) {
    const AreaCodeEntry& entry = *answered.entry;
    const RowRegion listing = row_region(answered);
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
    // A row of the plan's data alone has no page.
    json.key("page");
    if (answered.listed) {
        json.number(static_cast<long long>(entry.page + 1));
    } else {
        json.null();
    }
    json.key("plan_only").boolean(!answered.listed).key("listing_only").boolean(answered.listing_only);
    json.end_object();
}

bool about_code(const ShellAnswer& answer) {
    return answer.read.kind == QueryKind::AreaCode || answer.read.kind == QueryKind::PhoneNumber;
}

// What the numbering plan says of a code, in the members before a phone number's
// exchange and those after it: both the same for every number of the code.
void write_plan_head(JsonWriter& json, const ShellAnswer& answer) {
    const PlanAnswer& plan = *answer.plan;
    json.key("data").string(plan_data_name()).key("in_plan").boolean(plan.code.has_value());
    json.key("listed").boolean(answer.listed());
    if (plan.code) {
        json.key("country").string(plan.code->country);
        json.key("regions").begin_array();
        for (const std::size_t region : plan.code->regions) json.string(region_table[region].code);
        json.end_array();
        json.key("place").string(plan.code->place);
    }
}

void write_plan_tail(JsonWriter& json, const ShellAnswer& answer) {
    json.key("shared_codes").begin_array();
    for (const std::string& code : answer.plan->shared) json.string(code);
    json.end_array();
    // A code the listings never had: its region's zones, with the time in each.
    if (!answer.listed() && !answer.entries.empty()) {
        json.key("time_zones").begin_array();
        for (const AnsweredEntry& answered : answer.entries)
            for (std::size_t z = 0; z < answered.entry->zone_count; ++z)
                write_zone(json, answered.entry->zones()[z], answered.times[z]);
        json.end_array();
    }
}

// What a phone number is: its E.164 form and extension, whether the plan's rules can give
// it, whether it is fictional, what its code makes it, and how many numbers the query held
// (the first is answered).
void write_number(JsonWriter& json, const ShellAnswer& answer) {
    if (!answer.phone_number()) return;
    const ReadQuery& read = answer.read;
    const std::array<char, 12> e164 = e164_of(read);
    json.key("number").begin_object().key("e164").string({e164.data(), e164.size()});
    json.key("extension");
    if (read.extension.empty()) {
        json.null();
    } else {
        json.string(read.extension);
    }
    json.key("valid").boolean(answer.validity == NumberValidity::Valid);
    json.key("fictional").boolean(answer.validity == NumberValidity::Fictional);
    json.key("kind").string(number_kind(read.area_code));
    json.key("numbers_in_query").number(static_cast<long long>(read.numbers));
    json.end_object();
}

// The codes a place's name found, with where each was found.
void write_places(JsonWriter& json, const ReadQuery& read) {
    json.key("places").begin_array();
    for (const PlaceCode& place : read.places) {
        if (place.region >= kRegionCount && place.country.empty()) continue;
        json.begin_object()
            .key("area_code")
            .string(place.area_code)
            .key("region")
            .string(place.region < kRegionCount ? region_table[place.region].code : place.country);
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

void write_listings_array(JsonWriter& json, const ShellAnswer& answer) {
    json.begin_array();
    for (const AnsweredEntry& answered : answer.entries) write_entry(json, answered);
    json.end_array();
}

}  // namespace

const JsonAnswers::CodeJson* JsonAnswers::kept_for(const ShellAnswer& answer) {
    if (!about_code(answer) || answer.exchange_zones || json_.layout() != JsonLayout::Lines) return nullptr;
    // A code's answer and a phone number's have a code of three digits.
    const std::size_t number = code_number(answer.read.area_code).value();
    if (codes_.empty()) codes_.resize(1000);
    CodeJson& kept = codes_[number];
    // They hang on the code and the instant alone: the code's rows, their zones' times
    // at the instant, and the plan's data of the code.
    if (kept.ready && kept.at == answer.utc_seconds) return &kept;
    const auto made = [&](std::string& into, const auto& write) {
        scratch_.make(into, [&](OutputBuffer& out) {
            JsonWriter scratch(out, JsonLayout::Lines);
            write(scratch);
        });
    };
    made(kept.listings, [&](JsonWriter& json) { write_listings_array(json, answer); });
    made(kept.plan_head, [&](JsonWriter& json) {
        write_plan_head(json.begin_object(), answer);
        json.end_object();
    });
    made(kept.plan_tail, [&](JsonWriter& json) {
        write_plan_tail(json.begin_object(), answer);
        json.end_object();
    });
    kept.at = answer.utc_seconds;
    kept.ready = true;
    return &kept;
}

void JsonAnswers::write_listings(const ShellAnswer& answer) {
    json_.key("listings");
    if (const CodeJson* kept = kept_for(answer)) {
        json_.written(kept->listings);
    } else {
        write_listings_array(json_, answer);
    }
}

// What the numbering plan says of a code.
void JsonAnswers::write_plan(const ShellAnswer& answer) {
    json_.key("plan");
    json_.begin_object();
    const CodeJson* kept = kept_for(answer);
    if (kept != nullptr) {
        json_.members(kept->plan_head);
    } else {
        write_plan_head(json_, answer);
    }
    if (!answer.read.exchange.empty()) {
        json_.key("exchange").string(answer.read.exchange).key("exchange_place");
        if (answer.exchange_place.empty()) {
            json_.null();
        } else {
            json_.string(answer.exchange_place);
        }
    }
    if (kept != nullptr) {
        json_.members(kept->plan_tail);
    } else {
        write_plan_tail(json_, answer);
    }
    json_.end_object();
}

void JsonAnswers::write(const ShellAnswer& answer, std::optional<long long> line) {
    JsonWriter& json = json_;
    json.begin_object();
    if (line) json.key("line").number(*line);
    json.key("query").string(answer.query).key("type").string(type_of(answer.read.kind));
    json.key("found").boolean(answer.found());
    if (!answer.found()) {
        json.key("why").string(answer.miss);
        if (!answer.read.area_code.empty()) json.key("area_code").string(answer.read.area_code);
        write_number(json, answer);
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
        if (about_code(answer)) write_plan(answer);
        json.end_object();
        return;
    }
    if (answer.region_answer()) {
        const RegionListing& listing = *answer.read.region;
        json.key("region").begin_object();
        json.key("code").string(listing.code).key("name").string(spelt_name(listing));
        json.key("kind").string(region_kind(listing));
        json.key("pages").number(static_cast<long long>(listing.pages.size()));
        json.end_object();
    } else if (answer.read.kind == QueryKind::Place) {
        json.key("place").string(answer.read.text);
    } else {
        json.key("area_code").string(answer.read.area_code);
        write_number(json, answer);
    }
    write_listings(answer);
    if (about_code(answer)) write_plan(answer);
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
