// The text of an answer: the columns measured over the answer's own entries, each line
// written piece by piece into the output buffer, and a zone list too long for the
// terminal carried on under its column.
#include "cli/answer_text.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>

#include "cli/fixed_text.hpp"
#include "cli/time_text.hpp"
#include "data/listing_texts.hpp"
#include "data/region_table.hpp"
#include "data/spelt_names.hpp"
#include "lookup/shown_text.hpp"
#include "plan/numbering_plan.hpp"
#include "screen/ansi_colour.hpp"

namespace vorandexis {

namespace {

constexpr std::size_t kGap = 2;
constexpr std::string_view kNoteIndent = "     ";
constexpr std::string_view kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// Narrower than this, a zone list is not worth breaking: the terminal wraps the line.
constexpr std::size_t kNarrowestColumn = 16;
// Between the pieces of an answer on one line.
constexpr std::string_view kPieceBetween = " | ";

// A column's text with the blanks where a line may break: between the zones of a
// list, between the times.
class Column {
public:
    void clear() {
        text_.clear();
        breaks_ = 0;
    }
    template <typename Text>
    Column& add(const Text& text) {
        text_.add(text);
        return *this;
    }
    // A blank where a line may break.
    void gap() {
        if (breaks_ < break_at_.size()) break_at_[breaks_++] = text_.size();
        add(" ");
    }
    std::string_view text() const { return text_.view(); }
    std::size_t size() const { return text_.size(); }
    // The pieces between the breaks.
    std::size_t pieces() const { return breaks_ + 1; }
    std::string_view piece(std::size_t i) const {
        const std::size_t from = i == 0 ? 0 : break_at_[i - 1] + 1;
        const std::size_t to = i == breaks_ ? size() : break_at_[i];
        return text().substr(from, to - from);
    }

private:
    FixedText<320> text_;
    std::array<std::size_t, 8> break_at_{};
    std::size_t breaks_ = 0;
};

// Between the items of a list: "a, b and c".
std::string_view separator_after(std::size_t item, std::size_t count) {
    if (item + 1 == count) return {};
    return item + 2 == count ? " and" : ",";
}

// A zone's offset as the instant has it where the listing's is out of date: "(GMT -7"
// and then "; now GMT -6 all year)".
struct OffsetLabel {
    std::string_view listed;  // the listing's without its closing parenthesis
    TimeText now;             // empty where the listing's holds
};

OffsetLabel offset_label(const ZoneReading& zone, const ZoneTime& time) {
    OffsetLabel label{.listed = zone.offset, .now = {}};
    if (!time.standard_offset_seconds || !zone.offset.ends_with(')')) return label;
    label.listed.remove_suffix(1);
    const int offset = *time.standard_offset_seconds;
    const int minutes = (offset < 0 ? -offset : offset) / 60;
    TimeText& now = label.now;
    now.add("; now GMT ");
    now.add(offset < 0 ? '-' : '+');
    if (minutes / 60 >= 10) now.add(static_cast<char>('0' + minutes / 600));
    now.add(static_cast<char>('0' + minutes / 60 % 10));
    if (minutes % 60 != 0)
        now.add(':').add(static_cast<char>('0' + minutes % 60 / 10)).add(static_cast<char>('0' + minutes % 10));
    if (time.all_year) now.add(" all year");
    now.add(')');
    return label;
}

// "Eastern (GMT -5)"; several zones as "Central (GMT -6), Mountain (GMT -7) and Pacific
// (GMT -8)"; "Mountain (GMT -7; now GMT -6 all year)" where the listing's offset is out
// of date at the instant.
void zones_column(Column& column, const AnsweredEntry& answered) {
    const AreaCodeEntry& entry = *answered.entry;
    column.clear();
    for (std::size_t z = 0; z < entry.zone_count; ++z) {
        if (z > 0) column.gap();
        const ZoneReading& zone = entry.zones()[z];
        column.add(zone.name);
        if (zone.has_offset()) {
            const OffsetLabel label = offset_label(zone, answered.times[z]);
            column.add(" ").add(label.listed).add(label.now.view());
        }
        column.add(separator_after(z, entry.zone_count));
    }
}

std::size_t zones_size(const AnsweredEntry& answered) {
    const AreaCodeEntry& entry = *answered.entry;
    std::size_t size = 0;
    for (std::size_t z = 0; z < entry.zone_count; ++z) {
        const ZoneReading& zone = entry.zones()[z];
        std::size_t offset = 0;
        if (zone.has_offset()) {
            const OffsetLabel label = offset_label(zone, answered.times[z]);
            offset = 1 + label.listed.size() + label.now.size();
        }
        size += (z > 0 ? 1 : 0) + zone.name.size() + offset + separator_after(z, entry.zone_count).size();
    }
    return size;
}

// "now 09:41 EST"; for several zones "now 08:41 CST, 07:41 MST and 07:41 MST". A time on
// another day than the user's says its day, "now Sat 21:04 EST", and the times after it
// say theirs only where it changes again: "now Sat 23:30 CST and Sun 00:30 EST".
void times_column(Column& column, const AnsweredEntry& answered, const ShellAnswer& answer, bool asked_for) {
    column.clear();
    std::size_t count = 0;
    for (std::size_t z = 0; z < answered.entry->zone_count; ++z) count += answered.times[z].time ? 1 : 0;
    std::size_t written = 0;
    std::optional<std::int64_t> day_said = answer.user_day;
    for (std::size_t z = 0; z < answered.entry->zone_count; ++z) {
        const LocalTime* time = answered.times[z].time;
        if (!time) continue;
        if (written == 0) {
            column.add(asked_for ? "at " : "now ");
        } else {
            column.gap();
        }
        const std::int64_t day = local_day(time->utc_seconds, time->utc_offset_seconds);
        if (day_said && day != *day_said) {
            // 1970-01-01 was a Thursday.
            column.add(kWeekdays[((day % 7) + 7 + 4) % 7]).add(" ");
            day_said = day;
        }
        column.add(clock_time_text(*time).view()).add(" ").add(time->abbreviation).add(separator_after(written, count));
        ++written;
    }
}

struct Widths {
    std::size_t region = 0, city = 0, zones = 0;
};

class Line {
public:
    Line(OutputBuffer& out, bool colour) : out_(out), colour_(colour) {}

    Line& put(std::string_view text, int colour) {
        if (!colour_) {
            out_.put(text);
            return *this;
        }
        out_.put("\x1b[").number(ansi_foreground(colour)).put('m').put(text).put("\x1b[m");
        return *this;
    }
    Line& put(const TextPieces& pieces, int colour) {
        if (colour_) out_.put("\x1b[").number(ansi_foreground(colour)).put('m');
        pieces.join([&](std::string_view piece) { out_.put(piece); });
        if (colour_) out_.put("\x1b[m");
        return *this;
    }
    Line& plain(std::string_view text) {
        out_.put(text);
        return *this;
    }
    // Blanks up to the width, after a text of `used` characters.
    Line& pad(std::size_t used, std::size_t width) {
        if (used < width) out_.blanks(width - used);
        return *this;
    }
    Line& gap() {
        out_.blanks(kGap);
        return *this;
    }

private:
    OutputBuffer& out_;
    bool colour_;
};

void write_notes(Line& line, const AreaCodeEntry& entry) {
    for (const TextPieces& note : entry.notes()) line.plain(kNoteIndent).put(note, listing_colour::kZone).plain("\n");
}

// The times of an instant asked for ("at 08:00") are laid out as wide as the clock's
// ("now 08:00"), so that an answer breaks its lines in the same places either way.
constexpr std::size_t kAtSlack = std::string_view("now").size() - std::string_view("at").size();

// The zones and the times from column `at` on, broken between their pieces onto lines
// that start under the zones' column, none wider than `width` where a piece allows;
// `slack` more columns taken by the times' first piece.
void write_fitted(Line& line, OutputBuffer& out, const Column& zones, const Column& times, std::size_t at,
                  std::size_t width, std::size_t slack) {
    const std::size_t room = width - at;
    std::size_t used = 0;
    const auto place = [&](std::string_view piece, int colour, std::size_t gap) {
        const std::size_t extra = colour < 0 && piece.data() == times.text().data() ? slack : 0;
        if (used > 0 && used + gap + piece.size() + extra > room) {
            out.put('\n').blanks(at);
            used = 0;
        } else if (used > 0) {
            out.blanks(gap);
            used += gap;
        }
        if (colour < 0) {
            line.plain(piece);
        } else {
            line.put(piece, colour);
        }
        used += piece.size() + extra;
    };
    const auto flow = [&](const Column& column, int colour, std::size_t first_gap) {
        for (std::size_t i = 0; i < column.pieces(); ++i) {
            std::string_view piece = column.piece(i);
            const std::size_t gap = i == 0 ? first_gap : 1;
            if (piece.size() <= room) {
                place(piece, colour, gap);
                continue;
            }
            // A piece wider than the room breaks between its words, but for an
            // offset's: "(GMT -5)" stays whole.
            for (bool first_word = true; !piece.empty(); first_word = false) {
                std::size_t blank = piece.find(' ');
                while (blank != std::string_view::npos && blank + 1 < piece.size() &&
                       (piece[blank + 1] == '-' || piece[blank + 1] == '+'))
                    blank = piece.find(' ', blank + 1);
                place(piece.substr(0, blank), colour, first_word ? gap : 1);
                piece.remove_prefix(blank == std::string_view::npos ? piece.size() : blank + 1);
            }
        }
    };
    flow(zones, listing_colour::kZone, 0);
    if (times.size() > 0) flow(times, -1, kGap);
}

// `text` from column `at` on, where the line at hand already stands: broken between its
// words onto lines that start there, none wider than `width` where a word allows. Each
// line's part in `colour`, or plain where it is negative.
void write_words(Line& line, OutputBuffer& out, std::string_view text, std::size_t at, std::size_t width, int colour) {
    const auto put = [&](std::string_view part) { colour < 0 ? line.plain(part) : line.put(part, colour); };
    // The line at hand holds text from `start` to `end`, its last word's end.
    std::size_t start = 0, end = 0;
    for (std::size_t from = 0; from <= text.size();) {
        const std::size_t blank = std::min(text.find(' ', from), text.size());
        if (end > start && at + (blank - start) > width) {
            put(text.substr(start, end - start));
            out.put('\n').blanks(at);
            start = from;
        }
        end = blank;
        from = blank + 1;
    }
    put(text.substr(start, end - start));
}

// A note of the plan's under a line, indented as the listing's notes are; on a terminal
// broken between words so that no line is wider than it.
void write_plan_note(OutputBuffer& out, std::string_view note, std::size_t width) {
    if (!note.empty()) {
        out.put(kNoteIndent);
        if (width == 0) {
            // Into a pipe or a file: the note as it is.
            out.put(note);
        } else {
            Line plain(out, false);
            write_words(plain, out, note, kNoteIndent.size(), width, -1);
        }
    }
    out.put('\n');
}

// "The listings put 939 under Prince Edward Island: San Juan; the plan's data of 2022
// puts it under Puerto Rico", under a listing's row whose region the plan's data does
// not give the code.
std::string listing_only_note(const AreaCodeEntry& entry) {
    std::string note;
    const auto add = [&](std::initializer_list<std::string_view> parts) {
        for (const std::string_view part : parts) note += part;
    };
    add({"The listings put ", entry.area_code, " under ", spelt_name(region_table[entry.region]), ": ",
         entry.city.joined()});
    const std::optional<PlanCode> plan = plan_code(entry.area_code);
    if (!plan) {
        add({"; not in ", plan_data_as_of()});
        return note;
    }
    add({"; ", plan_data_as_of(), " puts it under "});
    for (std::size_t i = 0; i < plan->regions.size(); ++i)
        add({i == 0 ? "" : i + 1 == plan->regions.size() ? " and " : ", ", spelt_name(region_table[plan->regions[i]])});
    if (plan->regions.empty()) note += plan->country;
    return note;
}

// The columns' widths over the entries of one answer.
Widths widths_of(const std::vector<AnsweredEntry>& entries, bool with_region) {
    Widths widths;
    for (const AnsweredEntry& answered : entries) {
        if (with_region) {
            const RowRegion region = row_region(answered);
            widths.region = std::max(widths.region, region.name.size() + 2 + region.code.size() + 1);
        }
        widths.city = std::max(widths.city, answered.entry->city.size());
        widths.zones = std::max(widths.zones, zones_size(answered));
    }
    return widths;
}

// The column the city starts at, past the code and the region.
std::size_t city_column(const AreaCodeEntry& entry, const Widths& widths, bool with_region) {
    return entry.area_code.size() + kGap + (with_region ? widths.region + kGap : 0);
}

// Whether the terminal has room for a column indented as the notes are.
bool room_below(const TextLayout& layout) { return layout.width >= kNoteIndent.size() + kNarrowestColumn; }

// The code and the region (where the answer has several), padded to their columns. On a
// terminal where a line does not reach even the city's end, the city goes on a line of
// its own, indented as the notes are, and the zones below it: true then.
bool write_code_and_region(Line& line, OutputBuffer& out, const TextLayout& layout, const AnsweredEntry& answered,
                           const Widths& widths, bool with_region) {
    const AreaCodeEntry& entry = *answered.entry;
    const bool city_below = layout.width > 0 && room_below(layout) &&
                            city_column(entry, widths, with_region) + entry.city.size() > layout.width;
    line.put(entry.area_code, listing_colour::kAreaCode);
    if (with_region) {
        const RowRegion listing = row_region(answered);
        line.gap().put(listing.name, listing_colour::kName).plain(" (").plain(listing.code).plain(")");
        if (!city_below) line.pad(listing.name.size() + 2 + listing.code.size() + 1, widths.region);
    }
    if (city_below) {
        out.put('\n').put(kNoteIndent);
    } else {
        line.gap();
    }
    return city_below;
}

// The city, then the zones and their times: in their columns, or where the zones' column
// is narrower than a zone of the line, on a line of their own indented as the notes are,
// and fitted to the terminal's width where there is one.
void write_city_and_zones(Line& line, OutputBuffer& out, const TextLayout& layout, const AreaCodeEntry& entry,
                          const Widths& widths, bool with_region, bool city_below, const Column& zones,
                          const Column& times) {
    std::size_t at = city_column(entry, widths, with_region) + widths.city + kGap;
    const std::size_t slack = layout.asked_for ? kAtSlack : 0;
    std::size_t end = at + (times.size() > 0 ? widths.zones + kGap + times.size() + slack : zones.size());
    std::size_t widest = 0;
    for (std::size_t i = 0; i < zones.pieces(); ++i) widest = std::max(widest, zones.piece(i).size());
    const bool below = city_below || (end > layout.width && room_below(layout) &&
                                      at + std::max(widest, kNarrowestColumn) > layout.width);
    if (city_below && kNoteIndent.size() + entry.city.size() > layout.width) {
        // Wider than the terminal even on a line of its own: broken between its words.
        write_words(line, out, entry.city.joined(), kNoteIndent.size(), layout.width, listing_colour::kCity);
    } else {
        line.put(entry.city, listing_colour::kCity);
    }
    std::size_t zones_width = widths.zones;
    if (below) {
        out.put('\n').put(kNoteIndent);
        at = kNoteIndent.size();
        zones_width = zones.size();
        end = at + (times.size() > 0 ? zones_width + kGap + times.size() + slack : zones.size());
    } else if (zones.size() > 0 || times.size() > 0) {
        line.pad(entry.city.size(), widths.city).gap();
    }
    // Into a pipe or a file (no width), the line as it is, whatever its length.
    if (end > layout.width && layout.width >= at + kNarrowestColumn) {
        write_fitted(line, out, zones, times, at, layout.width, slack);
    } else {
        line.put(zones.text(), listing_colour::kZone);
        if (times.size() > 0) line.pad(zones.size(), zones_width).gap().plain(times.text());
    }
}

// What the plan's data says of a row, under it: a listing's row whose region the plan
// does not give the code, another country's line, a line of the plan's data alone (where
// `marks`), and for a place's lines (`place_lines`) the plan's place of the name.
void write_row_notes(OutputBuffer& out, std::size_t width, const AnsweredEntry& answered, bool marks,
                     bool place_lines) {
    if (answered.listing_only) write_plan_note(out, listing_only_note(*answered.entry), width);
    if (!answered.country.empty()) {
        write_plan_note(out,
                        "Another country of the North American numbering plan, not in the listings; in " +
                            std::string(plan_data_as_of()),
                        width);
    } else if (!answered.listed && marks) {
        write_plan_note(out, "Not in the listings; in " + std::string(plan_data_as_of()), width);
    }
    if (!place_lines) return;
    if (!answered.plan_place.empty())
        write_plan_note(out, ((("In " + std::string(plan_data_as_of())) += ": ") += answered.plan_place), width);
}

// A place's lines (`place_lines`) say what the plan has where the listing does not.
// `first_row_end`, where given, is set to the bytes written up to the end of the first
// entry's row, its zones and times however many lines they take, before its newline.
void write_entries(OutputBuffer& out, const TextLayout& layout, const ShellAnswer& answer,
                   const std::vector<AnsweredEntry>& entries, bool with_region, bool place_lines,
                   std::size_t* first_row_end = nullptr) {
    const std::size_t start = out.written();
    Line line(out, layout.colour);
    const Widths widths = widths_of(entries, with_region);
    // A region's and a code's lines say which rows are the plan's alone (a code's note
    // says so where all are) and which the listings' alone.
    const bool marks = place_lines || answer.region_answer() || answer.listed();
    Column zones, times;
    for (const AnsweredEntry& answered : entries) {
        const bool city_below = write_code_and_region(line, out, layout, answered, widths, with_region);
        zones_column(zones, answered);
        times_column(times, answered, answer, layout.asked_for);
        write_city_and_zones(line, out, layout, *answered.entry, widths, with_region, city_below, zones, times);
        if (first_row_end != nullptr && &answered == &entries.front()) *first_row_end = out.written() - start;
        line.plain("\n");
        write_notes(line, *answered.entry);
        write_row_notes(out, layout.width, answered, marks, place_lines);
    }
}

// "In the plan's data of 2022: Ontario (ON) "Ontario"; exchange 203 "Toronto, ON"; shares
// a place with 437 and 647", under a code's or a phone number's lines. All but the
// exchange's part depends on the code alone: made into `head` (before the exchange) and
// `tail`, whose storage is reused.
void plan_note_of_code(const ShellAnswer& answer, std::string& head, std::string& tail) {
    const PlanAnswer& plan = *answer.plan;
    tail.clear();
    if (!plan.code) {
        (head = "Not in ") += plan_data_as_of();
        return;
    }
    head = answer.listed() ? "In " : "Not in the listings; in ";
    (head += plan_data_as_of()) += ": ";
    for (std::size_t i = 0; i < plan.code->regions.size(); ++i) {
        const RegionListing& region = region_table[plan.code->regions[i]];
        head += i == 0 ? "" : i + 1 == plan.code->regions.size() ? " and " : ", ";
        (((head += spelt_name(region)) += " (") += region.code) += ')';
    }
    if (plan.code->regions.empty()) head += plan.code->country;
    if (!plan.code->place.empty()) ((head += " \"") += plan.code->place) += '"';
    if (!plan.shared.empty()) {
        tail += "; shares a place with ";
        for (std::size_t i = 0; i < plan.shared.size(); ++i)
            (tail += i == 0 ? "" : i + 1 == plan.shared.size() ? " and " : ", ") += plan.shared[i];
    }
}

// The columns a text takes on a terminal: its SGR sequences none, a character one.
std::size_t shown_width(std::string_view text) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\x1b') {
            i = std::min(text.find('m', i), text.size());
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++width;
        }
    }
    return width;
}

// Pieces one after the other, through one call: a put is inlined where it is written,
// and the page's program is smaller for a loop.
[[gnu::noinline]] void put_pieces(OutputBuffer& out, std::initializer_list<std::string_view> pieces) {
    for (const std::string_view piece : pieces) out.put(piece);
}

// Lines made one: each line's indent taken off, the lines joined by " | " (and one put
// before the first unless it is `first`).
void put_joined(OutputBuffer& out, std::string_view lines, bool& first) {
    while (!lines.empty()) {
        const std::size_t end = std::min(lines.find('\n'), lines.size());
        std::string_view line = lines.substr(0, end);
        lines.remove_prefix(std::min(end + 1, lines.size()));
        line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
        if (line.empty()) continue;
        if (!first) out.put(kPieceBetween);
        first = false;
        out.put(line);
    }
}

}  // namespace

std::size_t titled_size(const RegionListing& region) { return spelt_name(region).size() + 2 + region.code.size() + 1; }

void TextAnswers::write(const ShellAnswer& answer) {
    if (!answer.found()) return;
    const bool region_answer = answer.region_answer();
    if (!first_ && !after_blank_ && (after_region_ || region_answer)) out_.put('\n');
    first_ = false;
    after_region_ = region_answer;
    after_blank_ = false;
    write_lines(answer);
}

void TextAnswers::write_alone(const ShellAnswer& answer) {
    if (!answer.found()) return;
    // After an argument's listing, the blank line that sets it apart.
    if (after_region_ && !after_blank_) out_.put('\n');
    write_lines(answer);
    first_ = false;
    after_region_ = false;
    after_blank_ = answer.region_answer();
    if (after_blank_) out_.put('\n');
}

void TextAnswers::write_lines(const ShellAnswer& answer) {
    if (!answer.region_answer() && answer.read.kind != QueryKind::Place) {
        write_code_lines(answer);
        return;
    }
    if (answer.region_answer()) {
        const RegionListing& listing = *answer.read.region;
        Line(out_, layout_.colour)
            .put(spelt_name(listing), listing_colour::kName)
            .plain(" (")
            .plain(listing.code)
            .plain(")\n");
    }
    write_entries(out_, layout_, answer, answer.entries, !answer.region_answer(), answer.read.kind == QueryKind::Place);
    // The places of a region's name, after the region's own listing.
    if (!answer.place_entries.empty()) {
        out_.put('\n');
        write_entries(out_, layout_, answer, answer.place_entries, true, true);
    }
}

TextAnswers::CodeText& TextAnswers::kept_for(const ShellAnswer& answer) { return codes_[answer.read.area_code]; }

TextAnswers::NotePieces TextAnswers::plan_note_pieces(const ShellAnswer& answer, CodeText& kept) {
    if (!kept.note_ready) {
        plan_note_of_code(answer, kept.head, kept.tail);
        kept.note_ready = true;
    }
    // The note in its pieces: the code's, a phone number's exchange, the code's again.
    const std::string_view place = answer.plan->code ? answer.exchange_place : std::string_view{};
    if (place.empty()) return {{kept.head, kept.tail}, 2};
    return {{kept.head, "; exchange ", answer.read.exchange, " \"", place, "\"", kept.tail}, 7};
}

void TextAnswers::put_plan_note(const ShellAnswer& answer, CodeText& kept) {
    const NotePieces note = plan_note_pieces(answer, kept);
    for (std::size_t i = 0; i < note.count; ++i) out_.put(note.pieces[i]);
}

void TextAnswers::write_code_lines(const ShellAnswer& answer) {
    CodeText& kept = kept_for(answer);
    // The lines hang on the code and on the instant alone: the entries are the code's
    // rows, their times the zones' at that instant, the user's day its date there.
    std::string_view lines;
    std::size_t row_end = 0;
    const auto make = [&](std::string& into) {
        scratch_.make(into, [&](OutputBuffer& out) {
            write_entries(out, layout_, answer, answer.entries, true, false, &row_end);
        });
    };
    if (answer.exchange_zones) {
        // A number whose exchange has zones of its own: its lines are its alone.
        make(own_lines_);
        lines = own_lines_;
    } else {
        if (!kept.lines_ready || kept.lines_at != answer.utc_seconds) {
            make(kept.lines);
            kept.row_end = row_end;
            kept.lines_at = answer.utc_seconds;
            kept.lines_ready = true;
        }
        lines = kept.lines;
        row_end = kept.row_end;
    }
    number_remarks(answer, remarks_);
    if (remarks_.empty()) {
        out_.put(lines);
    } else {
        // The remarks at the end of the first row, after its times however many lines it
        // takes; on a terminal on a line of their own where they would pass its end.
        const std::string_view row = lines.substr(0, row_end);
        const std::size_t last_line = row.rfind('\n') + 1;  // 0 where the row is one line
        out_.put(row);
        if (layout_.width > 0 && shown_width(row.substr(last_line)) + 4 + remarks_.size() > layout_.width) {
            out_.put('\n').put(kNoteIndent).put('(');
        } else {
            out_.put("  (");
        }
        out_.put(remarks_).put(')').put(lines.substr(row.size()));
    }
    if (layout_.width == 0) {
        // Into a pipe or a file: straight out, with no line to fit.
        out_.put(kNoteIndent);
        put_plan_note(answer, kept);
        out_.put('\n');
        return;
    }
    note_.clear();
    const NotePieces note = plan_note_pieces(answer, kept);
    for (std::size_t i = 0; i < note.count; ++i) note_ += note.pieces[i];
    write_plan_note(out_, note_, layout_.width);
}

void TextAnswers::write_line(const ShellAnswer& answer) {
    put_shown_text(out_, answer.query);
    out_.put('\t');
    bool first = true;
    if (answer.phone_number()) {
        const std::array<char, 12> e164 = e164_of(answer.read);
        const std::string_view extension = answer.read.extension;
        // A miss's sentence has the remarks in it.
        if (answer.found()) {
            number_remarks(answer, remarks_);
        } else {
            remarks_.clear();
        }
        out_.put({e164.data(), e164.size()});
        // Most numbers have neither.
        if (!extension.empty()) put_pieces(out_, {" ext. ", extension});
        if (!remarks_.empty()) put_pieces(out_, {" (", remarks_, ")"});
        first = false;
    }
    if (!answer.found()) {
        put_pieces(out_, {first ? "" : kPieceBetween, answer.miss, "\n"});
        return;
    }
    if (answer.region_answer()) {
        // A region's codes, each once, in its listing's order; then the plan's codes its
        // listing lacks, marked as the lines of the listing mark them.
        const RegionListing& listing = *answer.read.region;
        put_pieces(out_, {listing.name, " (", listing.code, "):"});
        for (const bool listed : {true, false}) {
            bool none = true;
            for (std::size_t i = 0; i < answer.entries.size(); ++i) {
                if (answer.entries[i].listed != listed) continue;
                const std::string_view code = answer.entries[i].entry->area_code;
                bool before = false;
                for (std::size_t j = 0; j < i && !before; ++j) before = answer.entries[j].entry->area_code == code;
                if (before) continue;
                put_pieces(out_, {!none ? ", " : listed ? " " : "; not in the listings: ", code});
                none = false;
            }
        }
        put_entries_joined(answer, answer.place_entries, true, false);
    } else if (answer.read.kind == QueryKind::Place) {
        put_entries_joined(answer, answer.entries, true, first);
    } else {
        // A code's lines hang on the code and the instant, as the lines of its other form
        // do; a number whose exchange has zones of its own has lines of its own.
        CodeText& kept = kept_for(answer);
        const auto make = [&](std::string& into) {
            scratch_.make(into, [&](OutputBuffer& out) {
                bool none = true;
                one_line_entries(out, answer, answer.entries, false, none);
            });
        };
        if (!first) out_.put(kPieceBetween);
        if (answer.exchange_zones) {
            make(own_lines_);
            out_.put(own_lines_).put(kPieceBetween);
            put_plan_note(answer, kept);
        } else {
            const NotePieces note = plan_note_pieces(answer, kept);
            if (!kept.one_line_ready || kept.one_line_at != answer.utc_seconds) {
                make(kept.one_line);
                // With the plan's note up to the exchange's place, and from there on: a
                // line's answer is then two texts kept and what the exchange adds.
                ((kept.one_line += kPieceBetween) += kept.head);
                (kept.line_end = kept.tail) += '\n';
                kept.one_line_at = answer.utc_seconds;
                kept.one_line_ready = true;
            }
            out_.put(kept.one_line);
            // Between the head and the tail, the pieces of the exchange's place, if any.
            for (std::size_t i = 1; i + 1 < note.count; ++i) out_.put(note.pieces[i]);
            out_.put(kept.line_end);
            return;
        }
    }
    out_.put('\n');
}

void TextAnswers::one_line_entries(OutputBuffer& out, const ShellAnswer& answer,
                                   const std::vector<AnsweredEntry>& entries, bool place_lines, bool& first) {
    // Each entry measured alone, so that no column pads it.
    one_entry_.resize(1);
    for (const AnsweredEntry& answered : entries) {
        one_entry_.front() = answered;
        scratch_lines_.make(entry_lines_, [&](OutputBuffer& lines) {
            write_entries(lines, layout_, answer, one_entry_, true, place_lines);
        });
        put_joined(out, entry_lines_, first);
    }
}

void TextAnswers::put_entries_joined(const ShellAnswer& answer, const std::vector<AnsweredEntry>& entries,
                                     bool place_lines, bool first) {
    one_line_entries(out_, answer, entries, place_lines, first);
}

}  // namespace vorandexis
