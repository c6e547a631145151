// Answering a query: the entries of the region or area code it names, the time in each of
// their zones, and for a query that finds nothing the sentence that says why.
#include "lookup/shell_answer.hpp"

#include <algorithm>

#include "data/area_code_index.hpp"
#include "data/nanp_codes.hpp"
#include "data/region_table.hpp"
#include "data/spelt_names.hpp"
#include "data/time_zone_table.hpp"
#include "lookup/shown_text.hpp"
#include "plan/numbering_plan.hpp"
#include "plan/plan_table.hpp"

namespace vorandexis {

namespace {

std::string quoted(std::string_view query) { return (std::string("'") += shown_text(query)) += '\''; }

// The sentence in `line`, whose storage is used again: a list's misses come by the
// thousand, and their sentences are longer than a string holds without the heap.
template <typename... Parts>
void say(std::string& line, const Parts&... parts) {
    line.clear();
    (line.append(std::string_view(parts)), ...);
}

void why_missed(std::string_view query, const ShellAnswer& answer, std::string& line) {
    const ReadQuery& read = answer.read;
    const NanpCode* code = answer.not_listed;
    if (code != nullptr) {
        switch (code->kind) {
            case CodeKind::TollFree:
                return say(line, read.area_code, " is a toll-free code, not the area code of a place");
            case CodeKind::NonGeographic:
                return say(line, read.area_code, " is a non-geographic code, for ", code->what,
                           ", not the area code of a place");
            case CodeKind::Service:
                return say(line, read.area_code, " is a service code (", code->what, "), not an area code");
            case CodeKind::OtherCountry:
                say(line, read.area_code, " is the area code of ", code->what,
                    ", another country of the North American numbering plan, not in the listings");
                if (answer.plan->code)
                    (((((((line += "; in ") += plan_data_as_of()) += ": ") += answer.plan->code->place) += " (") +=
                      answer.plan->code->country) += ')');
                return;
        }
    }
    if (read.kind == QueryKind::LocalNumber)
        return say(line, "no area code in ", quoted(query),
                   ": seven digits are a local number; give its area code too");
    if (!read.area_code.empty()) {
        if (read.area_code[0] == '0' || read.area_code[0] == '1')
            return say(line, "no region or area code ", quoted(query), ": area codes do not begin with 0 or 1");
        // A code of no known kind, in the data without a place of its own (273): its country.
        if (answer.plan->code)
            return say(line, read.area_code, " is not in the listings; in ", plan_data_as_of(), ": ",
                       answer.plan->code->place, " (", answer.plan->code->country, ")");
        return say(line, read.area_code, " is not in the listings, nor in ", plan_data_as_of());
    }
    say(line, "no region or area code ", quoted(query));
    const std::size_t count = answer.suggestions.size() + answer.place_suggestions.size();
    if (count > 0) {
        line += "; did you mean ";
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) line += i + 1 == count ? " or " : ", ";
            if (i < answer.suggestions.size()) {
                const RegionListing& region = *answer.suggestions[i];
                (((line += spelt_name(region)) += " (") += region.code) += ')';
            } else {
                ((line += '"') += answer.place_suggestions[i - answer.suggestions.size()]) += '"';
            }
        }
        line += '?';
    }
}

// The line of a code the listings never had, made from the plan's data: its place for
// the city and its zones, without the offsets a listing would give them.
AreaCodeEntry plan_entry(std::string_view area_code, std::size_t region, std::string_view place,
                         const std::vector<PlanZone>& zones) {
    AreaCodeEntry entry{};
    entry.area_code = area_code;
    entry.region = region;
    entry.city.append(place);
    for (const PlanZone& zone : zones) {
        if (entry.zone_count == AreaCodeEntry::kMaxZones) break;
        entry.zone_list[entry.zone_count++].name.append(zone.zone);
    }
    return entry;
}

}  // namespace

bool AnswerMaker::keeps_all_year(std::string_view tz, const LocalTime& time) {
    if (time.daylight_saving) return false;
    constexpr std::int64_t kHalfYear = 182 * 86400;
    const std::optional<LocalTime> later = times_.database->local_time(tz, time.utc_seconds + kHalfYear);
    return later && !later->daylight_saving && later->utc_offset_seconds == time.utc_offset_seconds;
}

std::array<char, 12> e164_of(const ReadQuery& read) {
    std::array<char, 12> text{'+', '1'};
    if (read.kind != QueryKind::PhoneNumber) return text;
    std::copy_n(read.area_code.data(), 3, text.data() + 2);
    std::copy_n(read.exchange.data(), 3, text.data() + 5);
    std::copy_n(read.line.data(), 4, text.data() + 8);
    return text;
}

void number_remarks(const ShellAnswer& answer, std::string& into) {
    into.clear();
    const ReadQuery& read = answer.read;
    if (!answer.phone_number()) return;
    const auto item = [&](std::string_view text) { (into += into.empty() ? "" : ", ") += text; };
    if (read.letters) {
        item(read.area_code);
        ((((into += '-') += read.exchange) += '-') += read.line);
    }
    // A miss says itself why the number is none; that it is fictional it does not.
    if (answer.validity == NumberValidity::Fictional || (answer.found() && answer.validity == NumberValidity::Invalid))
        item(validity_name(answer.validity));
    if (read.numbers > 1) {
        item("first of ");
        // A line holds a few numbers at most; more than nine are "9+".
        into += read.numbers > 9 ? "9+" : std::string(1, static_cast<char>('0' + read.numbers));
        into += " numbers";
    }
}

AnsweredEntry& AnswerMaker::add_entry(std::vector<AnsweredEntry>& entries, std::size_t index, std::size_t& used,
                                      std::int64_t utc_seconds) {
    if (unpacked_.empty()) unpacked_.resize(kAreaCodeEntryCount);
    Unpacked& unpacked = unpacked_[index];
    if (!unpacked.ready) {
        unpacked.entry = spelt_entry(area_code_entry(index));
        for (std::size_t z = 0; z < unpacked.entry.zone_count; ++z)
            unpacked.tz[z] = tz_database_zone(region_table[unpacked.entry.region].code, unpacked.entry.zones()[z].name);
        // The plan's data puts the code elsewhere.
        unpacked.listing_only = !plan_code_in_region(unpacked.entry.area_code, unpacked.entry.region);
        unpacked.ready = true;
    }
    if (used == entries.size()) entries.emplace_back();
    AnsweredEntry& answered = entries[used++];
    answered.entry = &unpacked.entry;
    answered.listed = true;
    answered.listing_only = unpacked.listing_only;
    answered.plan_place = {};
    answered.country = {};
    answered.country_name = {};
    for (std::size_t z = 0; z < unpacked.entry.zone_count; ++z) {
        ZoneTime& time = answered.times[z];
        time = ZoneTime{.tz = unpacked.tz[z], .time = nullptr, .standard_offset_seconds = {}, .all_year = false};
        if (times_.database == nullptr) continue;
        // The same zone at the same second is the same time: lines come many a second.
        if (!unpacked.asked[z] || unpacked.asked_at[z] != utc_seconds) {
            unpacked.time[z] = times_.database->local_time(time.tz, utc_seconds);
            unpacked.asked[z] = true;
            unpacked.asked_at[z] = utc_seconds;
            if (!unpacked.time[z] && unknown_zones_.find(time.tz) == unknown_zones_.end()) {
                unknown_zones_.emplace(time.tz);
                err_ << "vorandexis: " << times_.database->why_no_time(time.tz) << "\n";
            }
            const std::optional<LocalTime>& now = unpacked.time[z];
            const std::optional<LocalTime>& then = unpacked.labelled[z];
            const bool label_holds = now && then && now->utc_offset_seconds == then->utc_offset_seconds &&
                                     now->daylight_saving == then->daylight_saving &&
                                     now->utc_seconds - then->utc_seconds < 86400 &&
                                     then->utc_seconds - now->utc_seconds < 86400;
            if (!label_holds) {
                unpacked.standard[z].reset();
                unpacked.all_year[z] = false;
                unpacked.labelled[z] = now;
                if (now && unpacked.entry.zones()[z].has_offset()) {
                    const int standard = standard_offset_seconds(*now);
                    if (standard != unpacked.entry.zones()[z].gmt_hours * 3600) {
                        unpacked.standard[z] = standard;
                        unpacked.all_year[z] = keeps_all_year(time.tz, *now);
                    }
                }
            }
        }
        if (unpacked.time[z]) time.time = &*unpacked.time[z];
        time.standard_offset_seconds = unpacked.standard[z];
        time.all_year = unpacked.all_year[z];
    }
    return answered;
}

AnsweredEntry& AnswerMaker::add_plan_entry(std::vector<AnsweredEntry>& entries, std::string_view area_code,
                                           std::size_t region, std::string_view place, std::size_t& used,
                                           std::int64_t utc_seconds, std::string_view exchange) {
    const std::vector<PlanZone>& zones = zones_of_plan_line(area_code, region, exchange);
    // Made once in a run for each code, region, place and zones, and their times once a
    // second: lines of such a code come by the thousand, and its zones take finding. A run
    // has few such lines: looked for one by one.
    const auto same_zones = [&](const PlanLine& line) {
        if (line.entry.zone_count != std::min(zones.size(), AreaCodeEntry::kMaxZones)) return false;
        for (std::size_t z = 0; z < line.entry.zone_count; ++z)
            if (line.tz[z] != zones[z].tz) return false;
        return true;
    };
    auto found = std::find_if(plan_kept_.begin(), plan_kept_.end(), [&](const std::unique_ptr<PlanLine>& line) {
        return line->code == area_code && line->entry.region == region && line->place == place && same_zones(*line);
    });
    if (found == plan_kept_.end()) {
        auto made = std::make_unique<PlanLine>();
        made->code = area_code;
        made->place = place;
        made->entry = plan_entry(made->code, region, made->place, zones);
        for (std::size_t z = 0; z < made->entry.zone_count; ++z) made->tz[z] = zones[z].tz;
        found = plan_kept_.insert(plan_kept_.end(), std::move(made));
    }
    PlanLine& kept = **found;
    if (times_.database != nullptr && (!kept.asked || kept.asked_at != utc_seconds)) {
        for (std::size_t z = 0; z < kept.entry.zone_count; ++z)
            kept.time[z] = times_.database->local_time(kept.tz[z], utc_seconds);
        kept.asked = true;
        kept.asked_at = utc_seconds;
    }
    if (used == entries.size()) entries.emplace_back();
    AnsweredEntry& answered = entries[used++];
    answered.entry = &kept.entry;
    answered.listed = false;
    answered.listing_only = false;
    answered.plan_place = {};
    answered.country = {};
    answered.country_name = {};
    // A line from the plan's data gives no offset of a listing's: its zones have no label.
    for (std::size_t z = 0; z < kept.entry.zone_count; ++z) {
        answered.times[z] = ZoneTime{.tz = kept.tz[z],
                                     .time = times_.database != nullptr && kept.time[z] ? &*kept.time[z] : nullptr,
                                     .standard_offset_seconds = {},
                                     .all_year = false};
    }
    return answered;
}

void AnswerMaker::plan_time(ZoneTime& time, const ZoneReading& zone, std::int64_t utc_seconds) {
    time.time = nullptr;
    time.standard_offset_seconds.reset();
    time.all_year = false;
    if (times_.database == nullptr) return;
    const std::optional<LocalTime>& local = plan_times_.emplace_back(times_.database->local_time(time.tz, utc_seconds));
    if (!local) return;
    time.time = &*local;
    if (zone.has_offset() && standard_offset_seconds(*local) != zone.gmt_hours * 3600) {
        time.standard_offset_seconds = standard_offset_seconds(*local);
        time.all_year = keeps_all_year(time.tz, *local);
    }
}

void AnswerMaker::use_exchange_zones(ShellAnswer& answer, std::size_t listed, std::int64_t utc_seconds) {
    const ReadQuery& read = answer.read;
    const std::vector<std::string_view>* const zones = own_exchange_zones(read.area_code, read.exchange);
    if (zones == nullptr) return;
    const std::vector<std::string_view>& own = *zones;
    for (std::size_t i = 0; i < listed; ++i) {
        AnsweredEntry& answered = answer.entries[i];
        if (!answered.listed) continue;
        for (std::size_t z = 0; z < answered.entry->zone_count; ++z) {
            const ZoneReading& zone = answered.entry->zones()[z];
            // The exchange's first zone named as the listing names this one.
            const auto named = std::find_if(own.begin(), own.end(), [&](std::string_view tz) {
                const std::vector<std::string_view>& names = zone_names_in(answered.entry->region, tz);
                return std::any_of(names.begin(), names.end(),
                                   [&](std::string_view name) { return zone.name.spells(name); });
            });
            ZoneTime& time = answered.times[z];
            if (named == own.end() || *named == time.tz) continue;
            time.tz = *named;
            plan_time(time, zone, utc_seconds);
            answer.exchange_zones = true;
        }
    }
}

void AnswerMaker::add_plan_codes_of_region(std::vector<AnsweredEntry>& entries, std::size_t region, std::size_t& used,
                                           std::int64_t utc_seconds) {
    if (region_plan_codes_.empty()) region_plan_codes_.resize(kRegionCount);
    std::optional<std::vector<std::string>>& codes = region_plan_codes_[region];
    if (!codes) codes = plan_codes_listings_lack(region);
    for (const std::string& code : *codes) {
        const std::optional<PlanCode> plan = plan_code(code);
        add_plan_entry(entries, code, region, plan ? spelt_place(plan->place) : std::string_view{}, used, utc_seconds);
    }
}

void AnswerMaker::add_place_entries(std::vector<AnsweredEntry>& entries, const std::vector<PlaceCode>& places,
                                    std::size_t& used, std::int64_t utc_seconds) {
    for (const PlaceCode& place : places) {
        if (place.region == nullptr) {
            // Another country's: a line from the plan's data, in the country's name.
            const std::optional<PlanCode> plan = plan_code(place.area_code);
            if (!plan) continue;
            const std::string_view name = country_name(*plan);
            AnsweredEntry& added =
                add_plan_entry(entries, place.area_code, kRegionCount,
                               plan->place.empty() ? name : spelt_place(plan->place), used, utc_seconds);
            added.country = plan->country;
            added.country_name = name;
            continue;
        }
        bool any = false;
        const std::size_t region = region_index(place.region);
        for (const std::size_t i : entry_indices_of_region(region)) {
            if (area_code_entry(i).area_code != place.area_code) continue;
            any = true;
            AnsweredEntry& added = add_entry(entries, i, used, utc_seconds);
            if (!place.listed) added.plan_place = place.place;
        }
        if (!any) add_plan_entry(entries, place.area_code, region, place.place, used, utc_seconds);
    }
}

std::span<const std::uint16_t> AnswerMaker::entries_with_code(std::string_view area_code) {
    // A code's query and a phone number's have a code of three digits.
    std::optional<std::span<const std::uint16_t>>& entries = codes_[area_code];
    if (!entries) entries = entries_with_area_code(area_code);
    return *entries;
}

const std::vector<PlanZone>& AnswerMaker::zones_of_plan_line(std::string_view area_code, std::size_t region,
                                                             std::string_view exchange) {
    // A phone number's exchange with a row of its own: worked out for the line alone.
    if (!exchange.empty() && own_exchange_zones(area_code, exchange) != nullptr) {
        exchange_line_zones_ = plan_zones(area_code, region, exchange);
        return exchange_line_zones_;
    }
    std::vector<std::pair<std::size_t, std::vector<PlanZone>>>& kept = plan_line_zones_[area_code];
    for (const auto& [kept_region, zones] : kept)
        if (kept_region == region) return zones;
    return kept.emplace_back(region, region < kRegionCount ? plan_zones(area_code, region) : country_zones(area_code))
        .second;
}

const std::vector<std::string_view>* AnswerMaker::own_exchange_zones(std::string_view area_code,
                                                                     std::string_view exchange) {
    const std::optional<std::size_t> code = code_number(area_code);
    const std::optional<std::size_t> digits = code_number(exchange);
    if (!code || !digits || *digits < 200) return nullptr;
    // The table keeps a row only for an exchange whose zones are not its code's, in order:
    // a code's rows are found once, and most codes have none.
    std::optional<ExchangeZones>& kept = exchange_zones_.at(*code);
    if (!kept) {
        const std::uint32_t* const keys = plan_table::exchange_zone_keys;
        const std::uint32_t* const end = keys + plan_table::exchange_zone_count;
        const auto first = static_cast<std::uint32_t>(*code * 1000);
        kept.emplace();
        kept->rows = {std::lower_bound(keys, end, first), std::lower_bound(keys, end, first + 1000)};
    }
    if (kept->rows.empty() ||
        !std::binary_search(kept->rows.begin(), kept->rows.end(), static_cast<std::uint32_t>(*code * 1000 + *digits)))
        return nullptr;
    if (kept->by_exchange.empty()) kept->by_exchange.resize(800);
    std::optional<std::vector<std::string_view>>& zones = kept->by_exchange[*digits - 200];
    if (!zones) zones = plan_exchange_time_zones(area_code, exchange);
    return &*zones;
}

const PlanAnswer& AnswerMaker::plan_of_code(std::string_view area_code, std::size_t region) {
    // The region is that of the code's first row, so the code alone decides the answer.
    std::optional<PlanAnswer>& kept = plans_[area_code];
    if (!kept) kept = plan_answer(area_code, region);
    return *kept;
}

void ShellAnswer::reset(std::string_view asked, std::int64_t at) {
    query = asked;
    entries.clear();
    miss.clear();
    not_listed = nullptr;
    suggestions.clear();
    place_suggestions.clear();
    // Only a code's or a number's answer has the plan's: no answer keeps another's.
    plan = &kNoPlanAnswer;
    exchange_place = {};
    exchange_zones = false;
    place_entries.clear();
    validity = NumberValidity::Unknown;
    utc_seconds = at;
    user_day.reset();
}

void AnswerMaker::answer(std::string_view query, std::int64_t utc_seconds, ShellAnswer& answer) {
    answer.reset(query, utc_seconds);
    // Another instant: every answer's times are worked out for it, over the kept ones.
    if (utc_seconds != last_utc_seconds_ || instant_ == 0) {
        last_utc_seconds_ = utc_seconds;
        ++instant_;
    }
    read_query(query, answer.read);
    if (times_.user_utc_offset != nullptr)
        answer.user_day = local_day(utc_seconds, times_.user_utc_offset(utc_seconds));
    const ReadQuery& read = answer.read;
    ExchangeFacts facts;
    if (read.kind == QueryKind::PhoneNumber) {
        facts = exchange_facts(read.area_code, read.exchange);
        answer.validity = number_validity(read.exchange, read.line, facts.accepted);
    }
    plan_times_.clear();

    // The entries' storage stays: cleared, never shrunk.
    std::size_t used = 0, place_used = 0;
    if (read.region != nullptr) {
        const std::size_t region = region_index(read.region);
        for (const std::size_t i : entry_indices_of_region(region)) add_entry(answer.entries, i, used, utc_seconds);
        add_plan_codes_of_region(answer.entries, region, used, utc_seconds);
        add_place_entries(answer.place_entries, read.places, place_used, utc_seconds);
    } else if (read.kind == QueryKind::Place) {
        add_place_entries(answer.entries, read.places, used, utc_seconds);
    } else if (!read.area_code.empty()) {
        add_code_entries(answer, facts, used, utc_seconds);
    }
    answer.entries.resize(used);
    answer.place_entries.resize(place_used);

    if (answer.entries.empty()) return explain_miss(answer);
    // Without a database the answers are whole but for the times; the status stays.
    if (times_.database == nullptr && !times_.missing.empty() && !missing_told_) {
        err_ << "vorandexis: " << times_.missing << "; the answers give no local times\n";
        missing_told_ = true;
    }
}

AnswerMaker::ExchangeFacts AnswerMaker::find_exchange_facts(std::string_view area_code, std::string_view exchange) {
    return {.place = spelt_place(exchange_place(area_code, exchange)),
            .accepted = plan_accepts_exchange(area_code, exchange),
            .own_zones = own_exchange_zones(area_code, exchange) != nullptr};
}

AnswerMaker::ExchangeFacts AnswerMaker::exchange_facts(std::string_view area_code, std::string_view exchange) {
    const std::optional<std::size_t> digits = code_number(exchange);
    if (!digits || *digits < 200) return find_exchange_facts(area_code, exchange);
    // A word of 16 bits, so that a list's codes keep theirs near: accepted, own zones,
    // then 0 where not yet found, 1 for no place, or the place's index in fact_places_ + 2.
    constexpr std::uint16_t kAccepted = 1U << 15, kOwnZones = 1U << 14, kPlace = (1U << 14) - 1;
    std::vector<std::uint16_t>& words = exchange_facts_[area_code];
    if (words.empty()) words.resize(800);
    std::uint16_t& word = words[*digits - 200];
    if (word == 0) {
        const ExchangeFacts found = find_exchange_facts(area_code, exchange);
        std::size_t place = 1;
        if (!found.place.empty()) {
            // The plan's places are texts of its own, each where it stands: known by where.
            const auto [at, added] = fact_place_index_.try_emplace(found.place.data(), fact_places_.size() + 2);
            if (added) fact_places_.push_back(found.place);
            place = at->second;
        }
        if (place > kPlace) return found;  // more places than a word holds: found afresh each time
        word = static_cast<std::uint16_t>((found.accepted ? kAccepted : 0) | (found.own_zones ? kOwnZones : 0) | place);
    }
    const std::size_t place = word & kPlace;
    return {.place = place == 1 ? std::string_view{} : fact_places_[place - 2],
            .accepted = (word & kAccepted) != 0,
            .own_zones = (word & kOwnZones) != 0};
}

void AnswerMaker::add_code_entries(ShellAnswer& answer, const ExchangeFacts& facts, std::size_t& used,
                                   std::int64_t utc_seconds) {
    const ReadQuery& read = answer.read;
    answer.exchange_place = facts.place;
    // An exchange with zones of its own has lines of its own, made afresh.
    const bool own_zones = facts.own_zones;
    KeptCode& kept = kept_codes_[read.area_code];
    if (!own_zones && kept.instant == instant_) {
        answer.entries.assign(kept.entries.begin(), kept.entries.end());
        used = kept.entries.size();
        answer.plan = kept.plan;
        return;
    }
    const std::span<const std::uint16_t> rows = entries_with_code(read.area_code);
    for (const std::uint16_t i : rows) add_entry(answer.entries, i, used, utc_seconds);
    // The plan's overlays are found in the region of the code's first row.
    answer.plan = &plan_of_code(read.area_code, rows.empty() ? kRegionCount : answer.entries.front().entry->region);
    if (answer.plan->code) add_plan_regions(answer, used, utc_seconds);
    if (own_zones) return;
    kept.entries.assign(answer.entries.begin(), answer.entries.begin() + static_cast<std::ptrdiff_t>(used));
    kept.plan = answer.plan;
    kept.instant = instant_;
}

void AnswerMaker::add_plan_regions(ShellAnswer& answer, std::size_t& used, std::int64_t utc_seconds) {
    const ReadQuery& read = answer.read;
    const std::size_t listed = used;
    // The listings' rows: looked at afresh each time, as the lines added move the storage.
    const auto any_listed = [&](const auto& holds) {
        return std::any_of(answer.entries.begin(), answer.entries.begin() + static_cast<std::ptrdiff_t>(listed), holds);
    };
    const bool any_listing_only = any_listed([](const AnsweredEntry& row) { return row.listing_only; });
    for (const std::size_t region : answer.plan->code->regions) {
        const bool in_listing = any_listed([&](const AnsweredEntry& row) { return row.entry->region == region; });
        // Not a non-geographic code's, which names its kind instead.
        if (!in_listing && nanp_code(read.area_code) == nullptr)
            add_plan_entry(answer.entries, read.area_code, region, answer.plan->code->place, used, utc_seconds,
                           read.exchange);
    }
    answer.exchange_zones =
        used > listed && !read.exchange.empty() && own_exchange_zones(read.area_code, read.exchange) != nullptr;
    if (!read.exchange.empty()) use_exchange_zones(answer, listed, utc_seconds);
    // Rotated in place, the listings' rows alone after the rest: lists bring numbers by
    // the million, and this is rare.
    const auto rows = answer.entries.begin();
    for (std::size_t i = 0, kept = 0; any_listing_only && i < used; ++i) {
        if (rows[static_cast<std::ptrdiff_t>(i)].listing_only) continue;
        std::rotate(rows + static_cast<std::ptrdiff_t>(kept), rows + static_cast<std::ptrdiff_t>(i),
                    rows + static_cast<std::ptrdiff_t>(i) + 1);
        ++kept;
    }
}

void AnswerMaker::explain_miss(ShellAnswer& answer) {
    const ReadQuery& read = answer.read;
    if (!read.area_code.empty()) answer.not_listed = nanp_code(read.area_code);
    if (read.kind == QueryKind::Unknown) {
        Suggestions near = closest_names(read.text);
        answer.suggestions = std::move(near.regions);
        answer.place_suggestions = std::move(near.places);
    }
    why_missed(answer.query, answer, answer.miss);
    if (read.kind == QueryKind::PhoneNumber) {
        number_remarks(answer, remarks_);
        if (!remarks_.empty()) ((answer.miss += " (") += remarks_) += ')';
    }
}

void AnswerMaker::refuse(std::string_view query, std::string_view why, ShellAnswer& answer) {
    answer.reset(query, 0);
    answer.read = ReadQuery{};
    answer.miss.assign(why);
}

}  // namespace vorandexis
