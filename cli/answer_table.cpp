// The table rows: each field escaped as text from outside is everywhere (shown_text), so
// that the table is always valid UTF-8 with no control in it, then quoted for CSV.
#include "cli/answer_table.hpp"

#include <array>
#include <cstdint>

#include "cli/shown_text.hpp"
#include "data/region_table.hpp"
#include "plan/numbering_plan.hpp"

namespace vorandexis {

namespace {

// The plan's columns come last, so that the listings' keep their places; then the
// number's own.
constexpr std::string_view kColumns[] = {"line",         "query",     "found",      "area_code",   "region",
                                         "region_name",  "city",      "time_zones", "tz",          "local_time",
                                         "abbreviation", "notes",     "why",        "plan_place",  "exchange_place",
                                         "plan_regions", "country",   "in_plan",    "e164",        "validity",
                                         "number_kind",  "extension", "plan_only",  "listing_only"};
// Between the values of a cell of several, one for each entry of the row's code.
constexpr std::string_view kValuesBetween = "; ";

// The listing's text pieces joined by blanks, into `room`.
class Joined {
public:
    Joined& add(std::string_view text) {
        size_ += text.copy(room_.data() + size_, room_.size() - size_);
        return *this;
    }
    Joined& add(const TextPieces& text, std::string_view between = " ") {
        for (std::size_t i = 0; i < text.count; ++i) {
            if (i > 0) add(between);
            add(text.pieces[i]);
        }
        return *this;
    }
    // `between` before all but the first item.
    Joined& item(std::string_view between) {
        if (size_ > 0) add(between);
        return *this;
    }
    std::string_view text() const { return {room_.data(), size_}; }

private:
    std::array<char, 1024> room_;
    std::size_t size_ = 0;
};

}  // namespace

void TableAnswers::field(std::string_view text) {
    if (row_started_) out_.put(table_ == Table::Csv ? ',' : '\t');
    row_started_ = true;
    // The escape leaves no tab, CR or LF, which would end a field or a row: only a CSV
    // field with a comma or a quote is quoted, its quotes doubled.
    if (table_ != Table::Csv || text.find_first_of(",\"") == std::string_view::npos) {
        put_shown_text(out_, text);
        return;
    }
    out_.put('"');
    for (std::size_t quote = text.find('"'); quote != std::string_view::npos; quote = text.find('"')) {
        put_shown_text(out_, text.substr(0, quote));
        out_.put("\"\"");
        text.remove_prefix(quote + 1);
    }
    put_shown_text(out_, text);
    out_.put('"');
}

void TableAnswers::end_row() {
    out_.put(table_ == Table::Csv ? "\r\n" : "\n");
    row_started_ = false;
}

void TableAnswers::write_header() {
    for (std::string_view column : kColumns) field(column);
    end_row();
}

void TableAnswers::write(const ShellAnswer& answer, std::optional<long long> line) {
    const auto start = [&] {
        if (line) {
            if (row_started_) out_.put(table_ == Table::Csv ? ',' : '\t');
            row_started_ = true;
            out_.number(*line);
        } else {
            field({});
        }
        field(answer.query);
        field(answer.found() ? "true" : "false");
    };
    // The plan's columns of a code, and a phone number's own.
    // Last, the marks of the rows: the plan's alone, the listings' alone.
    const auto plan_and_number = [&](const std::optional<PlanCode>& code, std::string_view plan_only,
                                     std::string_view listing_only) {
        Joined regions;
        if (code)
            for (const std::size_t region : code->regions) regions.item(kValuesBetween).add(region_table[region].code);
        field(regions.text());
        field(code ? code->country : std::string_view());
        // Whether the plan has the code: for an answer with a code.
        field(answer.read.area_code.empty() && !answer.found() ? "" : code ? "true" : "false");
        const bool number = answer.phone_number();
        const std::array<char, 12> e164 = e164_of(answer.read);
        field(number ? std::string_view(e164.data(), e164.size()) : std::string_view());
        field(number ? validity_name(answer.validity) : std::string_view());
        field(number ? number_kind(answer.read.area_code) : std::string_view());
        field(answer.read.extension);
        field(plan_only);
        field(listing_only);
        end_row();
    };
    if (!answer.found()) {
        start();
        field(answer.read.area_code);
        for (int empty = 0; empty < 8; ++empty) field({});
        field(answer.miss);
        field(answer.plan->code ? answer.plan->code->place : std::string_view());
        field({});
        plan_and_number(answer.plan->code, {}, {});
        return;
    }
    // A row per code, in the order the entries first have it, each multi-valued cell
    // the code's entries' values in their order.
    const std::vector<AnsweredEntry>& entries = answer.entries;
    const bool about_code = answer.read.kind == QueryKind::AreaCode || answer.phone_number();
    for (std::size_t first = 0; first < entries.size(); ++first) {
        const std::string_view code = entries[first].entry->area_code;
        const auto of_code = [&](std::size_t i) { return entries[i].entry->area_code == code; };
        bool seen = false;
        for (std::size_t before = 0; before < first && !seen; ++before) seen = of_code(before);
        if (seen) continue;
        Joined regions, names, cities, zones, tz, local, abbreviation, notes, places, plan_only, listing_only;
        for (std::size_t i = first; i < entries.size(); ++i) {
            if (!of_code(i)) continue;
            const AnsweredEntry& answered = entries[i];
            const AreaCodeEntry& entry = *answered.entry;
            const RowRegion listing = row_region(answered);
            const bool later = i > first;
            if (later) {
                for (Joined* cell :
                     {&regions, &names, &cities, &zones, &tz, &local, &abbreviation, &plan_only, &listing_only})
                    cell->add(kValuesBetween);
            }
            regions.add(listing.code);
            names.add(listing.name);
            cities.add(entry.city);
            plan_only.add(answered.listed ? "false" : "true");
            listing_only.add(answered.listing_only ? "true" : "false");
            for (std::size_t z = 0; z < entry.zone_count; ++z) {
                const ZoneReading& zone = entry.zones()[z];
                if (z > 0) zones.add(", ");
                zones.add(zone.name);
                if (zone.has_offset()) zones.add(" ").add(zone.offset);
                const ZoneTime& time = answered.times[z];
                if (z > 0) tz.add(" ");
                tz.add(time.tz);
                if (time.time) {
                    if (z > 0) local.add(" ");
                    local.add(iso_local_time_text(*time.time).view());
                    if (z > 0) abbreviation.add(" ");
                    abbreviation.add(time.time->abbreviation);
                }
            }
            for (const TextPieces& note : entry.notes()) notes.item(" ").add(note);
            if (!answered.plan_place.empty() && places.text().find(answered.plan_place) == std::string_view::npos)
                places.item(kValuesBetween).add(answered.plan_place);
        }
        start();
        field(code);
        field(regions.text());
        field(names.text());
        field(cities.text());
        field(zones.text());
        field(tz.text());
        field(local.text());
        field(abbreviation.text());
        field(notes.text());
        field({});
        // Today's plan: a code's or a number's answer has its code's; a region's or a
        // place's rows look theirs up.
        const std::optional<PlanCode> plan = about_code ? answer.plan->code : plan_code(code);
        field(!places.text().empty() ? places.text() : plan ? plan->place : std::string_view());
        field(answer.exchange_place);
        plan_and_number(plan, plan_only.text(), listing_only.text());
    }
}

}  // namespace vorandexis
