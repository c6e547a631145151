// The table rows: each field escaped as text from outside is everywhere (shown_text), so
// that the table is always valid UTF-8 with no control in it, then quoted for CSV.
#include "cli/answer_table.hpp"

#include <array>
#include <cstdint>

#include "cli/fixed_text.hpp"
#include "cli/time_text.hpp"
#include "data/region_table.hpp"
#include "lookup/shown_text.hpp"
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

// A cell's text: a listing's text pieces joined by blanks, the values of several entries.
using Joined = FixedText<1024>;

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

void TableAnswers::start_row(const ShellAnswer& answer, std::optional<long long> line) {
    if (line) {
        if (row_started_) out_.put(table_ == Table::Csv ? ',' : '\t');
        row_started_ = true;
        out_.number(*line);
    } else {
        field({});
    }
    field(answer.query);
    field(answer.found() ? "true" : "false");
}

void TableAnswers::end_with_plan(const ShellAnswer& answer, const std::optional<PlanCode>& code,
                                 std::string_view plan_only, std::string_view listing_only) {
    Joined regions;
    if (code)
        for (const std::size_t region : code->regions) regions.item(kValuesBetween).add(region_table[region].code);
    field(regions.view());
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
}

namespace {

// The cells of one code's row, each of several values the code's entries' values in
// their order.
struct CodeCells {
    Joined regions, names, cities, zones, tz, local, abbreviation, notes, places, plan_only, listing_only;
};

// The cells of the row of the code of entries[first], from it and the later entries of
// the same code.
void fill_code_cells(CodeCells& cells, const std::vector<AnsweredEntry>& entries, std::size_t first) {
    const std::string_view code = entries[first].entry->area_code;
    for (std::size_t i = first; i < entries.size(); ++i) {
        if (entries[i].entry->area_code != code) continue;
        const AnsweredEntry& answered = entries[i];
        const AreaCodeEntry& entry = *answered.entry;
        const RowRegion listing = row_region(answered);
        if (i > first) {
            for (Joined* cell : {&cells.regions, &cells.names, &cells.cities, &cells.zones, &cells.tz, &cells.local,
                                 &cells.abbreviation, &cells.plan_only, &cells.listing_only})
                cell->add(kValuesBetween);
        }
        cells.regions.add(listing.code);
        cells.names.add(listing.name);
        cells.cities.add(entry.city);
        cells.plan_only.add(answered.listed ? "false" : "true");
        cells.listing_only.add(answered.listing_only ? "true" : "false");
        for (std::size_t z = 0; z < entry.zone_count; ++z) {
            const ZoneReading& zone = entry.zones()[z];
            if (z > 0) cells.zones.add(", ");
            cells.zones.add(zone.name);
            if (zone.has_offset()) cells.zones.add(" ").add(zone.offset);
            const ZoneTime& time = answered.times[z];
            if (z > 0) cells.tz.add(" ");
            cells.tz.add(time.tz);
            if (time.time) {
                if (z > 0) cells.local.add(" ");
                cells.local.add(iso_local_time_text(*time.time).view());
                if (z > 0) cells.abbreviation.add(" ");
                cells.abbreviation.add(time.time->abbreviation);
            }
        }
        for (const TextPieces& note : entry.notes()) cells.notes.item(" ").add(note);
        if (!answered.plan_place.empty() && cells.places.view().find(answered.plan_place) == std::string_view::npos)
            cells.places.item(kValuesBetween).add(answered.plan_place);
    }
}

}  // namespace

void TableAnswers::write(const ShellAnswer& answer, std::optional<long long> line) {
    if (!answer.found()) {
        start_row(answer, line);
        field(answer.read.area_code);
        for (int empty = 0; empty < 8; ++empty) field({});
        field(answer.miss);
        field(answer.plan->code ? answer.plan->code->place : std::string_view());
        field({});
        end_with_plan(answer, answer.plan->code, {}, {});
        return;
    }
    // A row per code, in the order the entries first have it.
    const std::vector<AnsweredEntry>& entries = answer.entries;
    for (std::size_t first = 0; first < entries.size(); ++first) {
        const std::string_view code = entries[first].entry->area_code;
        bool seen = false;
        for (std::size_t before = 0; before < first && !seen; ++before) seen = entries[before].entry->area_code == code;
        if (seen) continue;
        CodeCells cells;
        fill_code_cells(cells, entries, first);
        start_row(answer, line);
        field(code);
        for (const Joined* cell : {&cells.regions, &cells.names, &cells.cities, &cells.zones, &cells.tz, &cells.local,
                                   &cells.abbreviation, &cells.notes})
            field(cell->view());
        field({});
        // Today's plan: a code's or a number's answer has its code's; a region's or a
        // place's rows look theirs up.
        const std::optional<PlanCode> plan = answer.about_code() ? answer.plan->code : plan_code(code);
        field(!cells.places.view().empty() ? cells.places.view() : plan ? plan->place : std::string_view());
        field(answer.exchange_place);
        end_with_plan(answer, plan, cells.plan_only.view(), cells.listing_only.view());
    }
}

}  // namespace vorandexis
