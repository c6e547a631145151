// The table rows: each field escaped as text from outside is everywhere (shown_text), so
// that the table is always valid UTF-8 with no control in it, then quoted for CSV.
#include "cli/answer_table.hpp"

#include <array>
#include <cstdint>

#include "cli/shown_text.hpp"
#include "data/region_table.hpp"

namespace vorandexis {

namespace {

// The plan's columns come last, so that the listings' keep their places.
constexpr std::string_view kColumns[] = {"line",         "query",       "found",      "area_code",  "region",
                                         "region_name",  "city",        "time_zones", "tz",         "local_time",
                                         "abbreviation", "notes",       "why",        "plan_place", "exchange_place",
                                         "plan_only",    "listing_only"};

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
    std::array<char, 512> room_;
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
    if (!answer.found()) {
        start();
        field(answer.read.area_code);
        for (int empty = 0; empty < 8; ++empty) field({});
        field(answer.miss);
        for (int empty = 0; empty < 4; ++empty) field({});
        end_row();
        return;
    }
    // Today's plan: the place of a code's or a number's code, or of a place's entry where
    // the plan's differs from the listing's city; and a number's exchange's own.
    const std::string_view code_place = answer.plan->code ? answer.plan->code->place : std::string_view();
    for (const AnsweredEntry& answered : answer.entries) {
        const AreaCodeEntry& entry = *answered.entry;
        const RowRegion listing = row_region(answered);
        start();
        field(entry.area_code);
        field(listing.code);
        field(listing.name);
        field(Joined().add(entry.city).text());
        Joined zones, tz, local, abbreviation;
        for (std::size_t z = 0; z < entry.zone_count; ++z) {
            const ZoneReading& zone = entry.zones()[z];
            zones.item(", ").add(zone.name);
            if (zone.has_offset()) zones.add(" ").add(zone.offset);
            const ZoneTime& time = answered.times[z];
            tz.item(" ").add(time.tz);
            if (time.time) {
                local.item(" ").add(iso_local_time_text(*time.time).view());
                abbreviation.item(" ").add(time.time->abbreviation);
            }
        }
        field(zones.text());
        field(tz.text());
        field(local.text());
        field(abbreviation.text());
        Joined notes;
        for (const TextPieces& note : entry.notes()) notes.item(" ").add(note);
        field(notes.text());
        field({});
        field(answered.plan_place.empty() ? code_place : answered.plan_place);
        field(answer.exchange_place);
        field(answered.listed ? "false" : "true");
        field(answered.listing_only ? "true" : "false");
        end_row();
    }
}

}  // namespace vorandexis
