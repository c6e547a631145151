// Answering a query: the entries of the region or area code it names, the time in each of
// their zones, and for a query that finds nothing the sentence that says why.
#include "cli/shell_answer.hpp"

#include <algorithm>

#include "cli/shown_text.hpp"
#include "data/area_code_index.hpp"
#include "data/region_table.hpp"
#include "data/time_zone_table.hpp"

namespace vorandexis {

namespace {

std::size_t region_index(const RegionListing* region) { return static_cast<std::size_t>(region - region_table.data()); }

std::string why_missed(std::string_view query, const ReadQuery& read, const NanpCode* code,
                       const std::vector<const RegionListing*>& suggestions) {
    const std::string quoted = (std::string("'") += shown_text(query)) += '\'';
    if (code != nullptr) {
        const std::string what(code->what);
        switch (code->kind) {
            case CodeKind::TollFree: return read.area_code + " is a toll-free code, not the area code of a place";
            case CodeKind::NonGeographic:
                return read.area_code + " is a non-geographic code, for " + what + ", not the area code of a place";
            case CodeKind::Service: return read.area_code + " is a service code (" + what + "), not an area code";
            case CodeKind::OtherCountry:
                return read.area_code + " is the area code of " + what +
                       ", another country of the North American numbering plan, not in the listings";
        }
    }
    if (!read.area_code.empty()) {
        if (read.area_code[0] == '0' || read.area_code[0] == '1')
            return "no region or area code " + quoted + ": area codes do not begin with 0 or 1";
        return read.area_code + " is not in the listings: an area code newer than they are, or one not in use";
    }
    std::string line = "no region or area code " + quoted;
    if (!suggestions.empty()) {
        line += "; did you mean ";
        for (std::size_t i = 0; i < suggestions.size(); ++i) {
            if (i > 0) line += i + 1 == suggestions.size() ? " or " : ", ";
            ((((line += suggestions[i]->name) += " (") += suggestions[i]->code) += ')');
        }
        line += '?';
    }
    return line;
}

}  // namespace

void AnswerMaker::add_entry(ShellAnswer& answer, std::size_t index, std::size_t& used, std::int64_t utc_seconds) {
    if (unpacked_.empty()) unpacked_.resize(kAreaCodeEntryCount);
    Unpacked& unpacked = unpacked_[index];
    if (!unpacked.ready) {
        unpacked.entry = area_code_entry(index);
        for (std::size_t z = 0; z < unpacked.entry.zone_count; ++z)
            unpacked.tz[z] = tz_database_zone(region_table[unpacked.entry.region].code, unpacked.entry.zones()[z].name);
        unpacked.ready = true;
    }
    if (used == answer.entries.size()) answer.entries.emplace_back();
    AnsweredEntry& answered = answer.entries[used++];
    answered.entry = &unpacked.entry;
    for (std::size_t z = 0; z < unpacked.entry.zone_count; ++z) {
        ZoneTime& time = answered.times[z];
        time.tz = unpacked.tz[z];
        time.time.reset();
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
        }
        time.time = unpacked.time[z];
    }
}

std::span<const std::uint16_t> AnswerMaker::entries_with_code(std::string_view area_code) {
    if (area_code.size() != 3 ||
        !std::all_of(area_code.begin(), area_code.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return entries_with_area_code(area_code);
    if (codes_.empty()) codes_.resize(1000);
    const std::size_t number =
        static_cast<std::size_t>((area_code[0] - '0') * 100 + (area_code[1] - '0') * 10 + (area_code[2] - '0'));
    std::optional<std::span<const std::uint16_t>>& entries = codes_[number];
    if (!entries) entries = entries_with_area_code(area_code);
    return *entries;
}

void AnswerMaker::answer(std::string_view query, std::int64_t utc_seconds, ShellAnswer& answer) {
    answer.query = query;
    answer.read = read_query(query);
    answer.miss.clear();
    answer.not_listed = nullptr;
    answer.suggestions.clear();
    answer.user_day.reset();
    if (times_.user_utc_offset != nullptr)
        answer.user_day = local_day(utc_seconds, times_.user_utc_offset(utc_seconds));

    // The entries' storage stays: resized to what this answer has, never shrunk below.
    std::size_t used = 0;
    const ReadQuery& read = answer.read;
    if (read.region != nullptr) {
        const std::size_t region = region_index(read.region);
        for (std::size_t i = area_code_reading::kFirstEntryOfRegion[region];
             i < area_code_reading::kFirstEntryOfRegion[region + 1]; ++i)
            add_entry(answer, i, used, utc_seconds);
    } else if (!read.area_code.empty()) {
        for (const std::uint16_t i : entries_with_code(read.area_code)) add_entry(answer, i, used, utc_seconds);
    }
    answer.entries.resize(used);

    if (answer.entries.empty()) {
        if (!read.area_code.empty()) answer.not_listed = nanp_code(read.area_code);
        if (read.kind == QueryKind::Unknown) answer.suggestions = closest_regions(read.text);
        answer.miss = why_missed(query, read, answer.not_listed, answer.suggestions);
        return;
    }
    // Without a database the answers are whole but for the times; the status stays.
    if (times_.database == nullptr && !times_.missing.empty() && !missing_told_) {
        err_ << "vorandexis: " << times_.missing << "; the answers give no local times\n";
        missing_told_ = true;
    }
}

void AnswerMaker::refuse(std::string_view query, std::string_view why, ShellAnswer& answer) {
    answer.query = query;
    answer.read = ReadQuery{};
    answer.entries.clear();
    answer.miss.assign(why);
    answer.not_listed = nullptr;
    answer.suggestions.clear();
    answer.user_day.reset();
}

}  // namespace vorandexis
