// One query from the shell answered: what was asked, the listing entries that answer it
// with the time in each of their zones, and what else is known of it (why nothing was
// found, what it may have meant). Made one at a time, its storage used again for the
// next, so that answering holds no more than the answer at hand.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/area_code_entries.hpp"
#include "data/nanp_codes.hpp"
#include "data/per_code.hpp"
#include "data/region_table.hpp"
#include "data/spelt_names.hpp"
#include "lookup/local_time.hpp"
#include "lookup/phone_number.hpp"
#include "lookup/plan_answer.hpp"
#include "lookup/query.hpp"

namespace vorandexis {

// Where the local times come from, and for when.
struct LocalTimes {
    TimeZoneDatabase* database = nullptr;  // nothing: the answers give no times
    std::string missing;                   // why there is no database, for one line on err
    std::int64_t utc_seconds = 0;          // the instant, in seconds since 1970
    bool asked_for = false;                // the instant came from --at, not the clock
    // The offset from UTC of the user's own clock at an instant, so that a time on
    // another day than the user's says its day; nothing: no time says its day.
    int (*user_utc_offset)(std::int64_t utc_seconds) = nullptr;
    // The clock, read for each line of standard input when no instant was asked for;
    // nothing: every answer is for utc_seconds.
    std::int64_t (*now)() = nullptr;
};

// The time in one zone of an entry, as far as the database knows the zone.
struct ZoneTime {
    std::string_view tz;              // "America/Toronto"
    const LocalTime* time = nullptr;  // kept by the AnswerMaker until its next answer; nothing: none known
    // Where the zone's standard offset at the instant is not the one the listing gives it
    // (daylight saving aside): that offset, and whether the zone keeps it all year (no
    // daylight saving at the instant nor half a year on). Nothing where they agree.
    std::optional<int> standard_offset_seconds;
    bool all_year = false;
};

// A listing entry of an answer, with the time in each of its zones.
struct AnsweredEntry {
    const AreaCodeEntry* entry = nullptr;  // unpacked once in a run, kept by the AnswerMaker
    std::array<ZoneTime, AreaCodeEntry::kMaxZones> times{};
    // False for a code the listings never had (in the region): the line is made from the
    // numbering plan's data, its place for the city and its region's zones for the zones.
    bool listed = true;
    // A listing's row that the plan's data does not have: the listing puts the code in a
    // region where the plan's data has it not (939 under Prince Edward Island).
    bool listing_only = false;
    // For a place's answer, the plan's place of that name where the listing's city has
    // another ("Toronto, OH" for Ohio's 740); empty otherwise.
    std::string_view plan_place;
    // A code of another country of the plan, whose entry's region is kRegionCount: the
    // plan's region code for the country ("BS") and its name ("Bahamas"); empty otherwise.
    std::string_view country;
    std::string_view country_name;
};

// The region a line names: the listing's code and name (spelt right), or another
// country's.
struct RowRegion {
    std::string_view code;
    std::string_view name;
};
inline RowRegion row_region(const AnsweredEntry& answered) {
    if (!answered.country.empty()) return {answered.country, answered.country_name};
    const RegionListing& region = region_table[answered.entry->region];
    return {region.code, spelt_name(region)};
}

struct ShellAnswer {
    std::string_view query;  // as asked, not yet made safe to show
    ReadQuery read;
    // A region's entries in its pages' order, or every row of every region that lists
    // the area code.
    std::vector<AnsweredEntry> entries;
    // Why nothing was found, as a sentence without the program's name; empty when found.
    std::string miss;
    const NanpCode* not_listed = nullptr;  // what a code the listings do not hold is instead
    std::vector<const RegionListing*> suggestions;
    std::vector<std::string> place_suggestions;  // after the regions: "Toronto, ON"
    // What today's numbering plan says of the code of a code's or a phone number's
    // answer, kept by the maker for the run, and the place the plan gives a phone
    // number's exchange of its own.
    const PlanAnswer* plan = &kNoPlanAnswer;
    std::string_view exchange_place;
    // Whether a phone number's lines have zones of its exchange's own, which other
    // numbers of the code do not share.
    bool exchange_zones = false;
    // A region's name followed by the places of the same name: their codes' lines.
    std::vector<AnsweredEntry> place_entries;
    // For a phone number: whether the plan's rules can give it, or it is fictional.
    NumberValidity validity = NumberValidity::Unknown;
    // The instant the times are for, in seconds since 1970.
    std::int64_t utc_seconds = 0;
    // The user's own date at the answer's instant, in days since 1970; nothing when not known.
    std::optional<std::int64_t> user_day;

    bool found() const { return miss.empty(); }
    // Whether a listing has any of the entries, not the plan's data alone.
    bool listed() const {
        return std::any_of(entries.begin(), entries.end(),
                           [](const AnsweredEntry& answered) { return answered.listed; });
    }
    bool region_answer() const { return read.region != nullptr; }
    bool phone_number() const { return read.kind == QueryKind::PhoneNumber; }
    // Whether the answer is about one code: a code's or a phone number's, which have a
    // code of three digits and the plan's word on it.
    bool about_code() const { return read.kind == QueryKind::AreaCode || phone_number(); }

    // Made ready for the answer to `asked` at `at`: no entries, nothing found or known of
    // it yet, the lists' storage kept for the next. `read` is read_query's to set.
    void reset(std::string_view asked, std::int64_t at);
};

// A phone number's E.164 form, "+14165550123".
std::array<char, 12> e164_of(const ReadQuery& read);

// What a phone number's answer says of the number beside its code's lines, into `into`
// (cleared first): the digits its letters stand for, "fictional" or "invalid", and
// "first of 2 numbers" where the query held more: "800-356-9377, first of 2 numbers".
// Empty for every other answer.
void number_remarks(const ShellAnswer& answer, std::string& into);

// Makes the answers of one run: the zones the database lacks are reported on err once.
class AnswerMaker {
public:
    AnswerMaker(const LocalTimes& times, std::ostream& err) : times_(times), err_(err) {}

    // Answers `query` at the instant `utc_seconds` into `answer`, whose storage is reused.
    void answer(std::string_view query, std::int64_t utc_seconds, ShellAnswer& answer);
    // The same for a line that is no query: `why` says what it is.
    void refuse(std::string_view query, std::string_view why, ShellAnswer& answer);

    const LocalTimes& times() const { return times_; }

private:
    // An entry as the packed tables give it, with its zones' names in the tz database:
    // each worked out the first time an answer has the entry, then kept for the run.
    // The time last asked for each zone, and for when.
    struct Unpacked {
        AreaCodeEntry entry;
        std::array<std::string_view, AreaCodeEntry::kMaxZones> tz{};
        bool ready = false;
        std::array<std::optional<LocalTime>, AreaCodeEntry::kMaxZones> time{};
        std::array<std::optional<int>, AreaCodeEntry::kMaxZones> standard{};
        std::array<bool, AreaCodeEntry::kMaxZones> all_year{};
        // When the zone's label was last worked out, and the offset it had then: the label
        // holds while the offset does, for a day (a zone changes its rules far less often).
        std::array<std::optional<LocalTime>, AreaCodeEntry::kMaxZones> labelled{};
        std::array<std::int64_t, AreaCodeEntry::kMaxZones> asked_at{};
        std::array<bool, AreaCodeEntry::kMaxZones> asked{};
        bool listing_only = false;
    };
    // Whether the zone keeps the offset it has at `time` all year: no daylight saving
    // then, nor half a year on, and the same offset.
    bool keeps_all_year(std::string_view tz, const LocalTime& time);
    // Adds entry `index` to `entries` at `used`, with the time in each of its zones.
    AnsweredEntry& add_entry(std::vector<AnsweredEntry>& entries, std::size_t index, std::size_t& used,
                             std::int64_t utc_seconds);
    // Adds the line of a code the listings never had, made from the plan's data; for
    // region kRegionCount, a code of another country.
    // A phone number's exchange gives the zones where the plan's map has a row for it.
    AnsweredEntry& add_plan_entry(std::vector<AnsweredEntry>& entries, std::string_view area_code, std::size_t region,
                                  std::string_view place, std::size_t& used, std::int64_t utc_seconds,
                                  std::string_view exchange = {});
    // A phone number's listing lines where the plan's map has a row for its exchange: each
    // zone of a line keeps its name, and takes its time from the exchange's zone of that
    // name (928's Navajo exchanges keep Denver's rules, not Phoenix's).
    void use_exchange_zones(ShellAnswer& answer, std::size_t listed, std::int64_t utc_seconds);
    // The time in a zone at an instant, kept with the answer at hand's plan lines.
    void plan_time(ZoneTime& time, const ZoneReading& zone, std::int64_t utc_seconds);
    // The lines of the plan's codes of the region that its listing lacks.
    void add_plan_codes_of_region(std::vector<AnsweredEntry>& entries, std::size_t region, std::size_t& used,
                                  std::int64_t utc_seconds);
    // The lines of the codes a place's name found.
    void add_place_entries(std::vector<AnsweredEntry>& entries, const std::vector<PlaceCode>& places, std::size_t& used,
                           std::int64_t utc_seconds);
    // What the plan's data says of a phone number's exchange: its place, whether the
    // code's rules accept it, whether it has zones of its own. Each exchange's found at
    // its first number and kept for the run, in a word: the numbers of a list come in
    // no order, and looking each up afresh costs a line more than its answer.
    struct ExchangeFacts {
        std::string_view place;
        bool accepted = false;
        bool own_zones = false;
    };
    ExchangeFacts exchange_facts(std::string_view area_code, std::string_view exchange);
    ExchangeFacts find_exchange_facts(std::string_view area_code, std::string_view exchange);
    PerCode<std::vector<std::uint16_t>> exchange_facts_;  // from exchange 200
    std::vector<std::string_view> fact_places_;           // the places the words name
    std::unordered_map<const char*, std::size_t> fact_place_index_;
    // A code's or a phone number's lines: the listings' rows of the code, and where the
    // plan's data has the code, its regions' (add_plan_regions).
    void add_code_entries(ShellAnswer& answer, const ExchangeFacts& facts, std::size_t& used, std::int64_t utc_seconds);
    // The plan's regions lead: the listings' rows there, a line from the plan's data for
    // each the listings lack, then the listings' rows where the plan's data has the code
    // not.
    void add_plan_regions(ShellAnswer& answer, std::size_t& used, std::int64_t utc_seconds);
    // For an answer that found nothing: what the code is instead, what the query may have
    // meant, and the sentence that says why.
    void explain_miss(ShellAnswer& answer);
    // entries_with_area_code of a code of three digits, each code's kept for the run.
    std::span<const std::uint16_t> entries_with_code(std::string_view area_code);
    // plan_answer for the whole code (of three digits), worked out the first time a line has the code,
    // then kept for the run.
    const PlanAnswer& plan_of_code(std::string_view area_code, std::size_t region);

    const LocalTimes& times_;
    std::ostream& err_;
    // A code's lines for a phone number whose exchange has no zones of its own, and for the
    // code alone: the same for every number of the code at the same instant, so made once
    // and copied (lists bring a code's numbers by the thousand a second). Their times
    // point into what add_entry and add_plan_entry keep, which holds while the instant
    // does: a kept code's lines are of the instant `instant_` counts.
    struct KeptCode {
        std::vector<AnsweredEntry> entries;
        const PlanAnswer* plan = nullptr;
        std::uint64_t instant = 0;  // 0: none kept
    };
    PerCode<KeptCode> kept_codes_;
    std::int64_t last_utc_seconds_ = 0;
    std::uint64_t instant_ = 0;
    std::vector<Unpacked> unpacked_;
    PerCode<std::optional<std::span<const std::uint16_t>>> codes_;
    PerCode<std::optional<PlanAnswer>> plans_;
    // The zones the plan's map gives a phone number's exchange in a row of its own, where
    // they are not its code's; nothing otherwise. Each exchange's found at its first
    // number, and kept for the run.
    const std::vector<std::string_view>* own_exchange_zones(std::string_view area_code, std::string_view exchange);
    struct ExchangeZones {
        std::span<const std::uint32_t> rows;  // the code's in the table's exchange_zone_keys
        std::vector<std::optional<std::vector<std::string_view>>> by_exchange;  // from 200; empty: none
    };
    PerCode<std::optional<ExchangeZones>> exchange_zones_;
    // The zones of a line from the plan's data: per code and region, found the first time
    // a line has them; a phone number's exchange's own, for that line alone.
    const std::vector<PlanZone>& zones_of_plan_line(std::string_view area_code, std::size_t region,
                                                    std::string_view exchange);
    PerCode<std::vector<std::pair<std::size_t, std::vector<PlanZone>>>> plan_line_zones_;
    std::vector<PlanZone> exchange_line_zones_;
    // Per region, the plan's codes its listing lacks, found at the region's first answer.
    std::vector<std::optional<std::vector<std::string>>> region_plan_codes_;
    std::set<std::string, std::less<>> unknown_zones_;
    bool missing_told_ = false;
    std::string remarks_;  // a miss's number remarks, its storage used again
    // The lines of the codes the listings never had, made from the plan's data once in a
    // run for each code, region and place, with the time last asked in each zone; where
    // the answers' entries point to them, they stay put.
    struct PlanLine {
        AreaCodeEntry entry;  // its texts those below
        std::string code;
        std::string place;
        std::array<std::string_view, AreaCodeEntry::kMaxZones> tz{};
        std::array<std::optional<LocalTime>, AreaCodeEntry::kMaxZones> time{};
        std::int64_t asked_at = 0;
        bool asked = false;
    };
    std::vector<std::unique_ptr<PlanLine>> plan_kept_;
    // The times of a phone number's exchange's own zones in the answer at hand.
    std::deque<std::optional<LocalTime>> plan_times_;
};

// The zone's standard offset at the instant: its offset, less the hour of daylight saving.
inline int standard_offset_seconds(const LocalTime& time) {
    return time.utc_offset_seconds - (time.daylight_saving ? 3600 : 0);
}

// Days since 1970-01-01 of the local date `utc_offset_seconds` from UTC.
inline std::int64_t local_day(std::int64_t utc_seconds, int utc_offset_seconds) {
    const std::int64_t local = utc_seconds + utc_offset_seconds;
    return local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
}

}  // namespace vorandexis
