// The answers from the shell, written from the area-code entries read off the listing
// pages: the same cities, zones and notes, in the order the pages show them, with the
// time on the clock in each zone from the tz database.
#include "cli/shell_lookup.hpp"

#include <algorithm>
#include <optional>

#include "cli/answer_json.hpp"
#include "cli/answer_table.hpp"
#include "cli/answer_text.hpp"
#include "cli/json_writer.hpp"
#include "data/listing_texts.hpp"
#include "data/region_table.hpp"
#include "data/spelt_names.hpp"
#include "lookup/query.hpp"
#include "lookup/shown_text.hpp"
#include "screen/ansi_colour.hpp"

namespace vorandexis {

namespace {

// Region names stand in the listing's colours, the codes as the help panel shows them.
constexpr int kCodeColour = 15;

// The bytes handed on to a stream.
class StreamSink final : public OutputSink {
public:
    explicit StreamSink(std::ostream& out) : out_(out) {}
    bool write(std::string_view bytes) override {
        out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(out_);
    }

private:
    std::ostream& out_;
};

// The answers of one run in the format asked for: text, one JSON document or JSON
// Lines, or a table.
class AnswerWriter {
public:
    AnswerWriter(OutputBuffer& out, ShellStyle style, bool asked_for)
        : out_(out),
          format_(style.format),
          json_(out, format_ == Format::JsonLines ? JsonLayout::Lines : JsonLayout::Indented),
          json_answers_(json_),
          text_(out, {.colour = style.text.colour, .width = style.text.width, .asked_for = asked_for}),
          table_(out, format_ == Format::Csv ? Table::Csv : Table::Tsv),
          width_(style.text.width) {}

    void begin() {
        if (format_ == Format::Json) json_.begin_object().key("answers").begin_array();
        if (format_ == Format::Tsv || format_ == Format::Csv) table_.write_header();
    }
    void end() {
        if (format_ == Format::Json) json_.end_array().end_object();
    }
    // An answer to an argument, or to line `line` of standard input.
    void write(const ShellAnswer& answer, std::optional<long long> line = std::nullopt) {
        if (format_ == Format::Json || format_ == Format::JsonLines) {
            json_answers_.write(answer, line);
        } else if (format_ != Format::Text) {
            table_.write(answer, line);
        } else if (!line) {
            text_.write(answer);
        } else if (width_ == 0) {
            // Into a pipe or a file: a line for a line.
            text_.write_line(answer);
        } else if (answer.found()) {
            text_.write_alone(answer);
        } else {
            out_.put(answer.miss).put('\n');
        }
    }

private:
    OutputBuffer& out_;
    Format format_;
    JsonWriter json_;
    JsonAnswers json_answers_;
    TextAnswers text_;
    TableAnswers table_;
    std::size_t width_;
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The lines of standard input, each answered as it is read. Returns false when the input
// could not be read, after a line on err.
template <class Writer>
bool answer_lines(StandardInput input, AnswerMaker& maker, Writer& writer, OutputBuffer& out, ShellAnswer& answer,
                  std::ostream& err) {
    LineReader reader(*input.lines);
    const LocalTimes& times = maker.times();
    std::uint64_t reported = 0;
    std::int64_t now = times.utc_seconds;
    bool first = true;
    for (;;) {
        // What is answered so far goes out before the program waits for more.
        const LineReader::Next next = reader.next([&] { out.flush(); });
        if (reader.bytes_read() != reported) {
            // The clock is read as lines come: at each read, which a line that waited
            // for its writer has to itself.
            reported = reader.bytes_read();
            if (!times.asked_for && times.now != nullptr) now = times.now();
            if (input.progress != nullptr) input.progress->read_so_far(reported, reader.number());
        }
        if (next == LineReader::Next::End) break;
        if (next == LineReader::Next::Error) {
            if (input.progress != nullptr) input.progress->done();
            out.flush();
            err << "vorandexis: cannot read standard input: " << input.lines->error() << "\n";
            return false;
        }
        const LineFault fault = reader.fault();
        const std::string_view line = reader.line();
        // A line that finds nothing, or is no query, has its answer too: the run's status
        // stays 0 for it.
        if (fault != LineFault::None) {
            maker.refuse(line, (std::string("a line that ") += line_fault_text(fault)) += " is no query", answer);
        } else {
            maker.answer(line, now, answer);
            if (!answer.found() && first && std::none_of(line.begin(), line.end(), is_digit))
                maker.refuse(line, ((std::string("'") += shown_text(line)) += "' is a header, not a query"), answer);
        }
        first = false;
        writer.write(answer, static_cast<long long>(reader.number()));
        if (out.failed()) break;
    }
    if (input.progress != nullptr) input.progress->done();
    return true;
}

// The answers as text alone, for a caller that asks for no other format (the page's
// field): the JSON and the tables' writers are then left out of what it links.
class TextWriter {
public:
    TextWriter(OutputBuffer& out, TextLayout layout, bool asked_for)
        : text_(out, {.colour = layout.colour, .width = layout.width, .asked_for = asked_for}) {}
    void begin() {}
    void end() {}
    void write(const ShellAnswer& answer) { text_.write(answer); }
    // No lines of standard input reach it.
    void write(const ShellAnswer& answer, long long) { text_.write(answer); }

private:
    TextAnswers text_;
};

// The queries answered in turn through `writer`, the text one or the one of every format.
template <class Writer>
int answer_each(std::span<const std::string> queries, const LocalTimes& times, OutputBuffer& out, Writer& writer,
                std::ostream& err, StandardInput input) {
    const bool lines = input.lines != nullptr && std::find(queries.begin(), queries.end(), "-") != queries.end();
    AnswerMaker maker(times, err);
    ShellAnswer answer;
    int status = 0;
    writer.begin();
    for (const std::string& query : queries) {
        if (lines && query == "-") {
            if (!answer_lines(input, maker, writer, out, answer, err)) return 2;
        } else {
            maker.answer(query, times.utc_seconds, answer);
            writer.write(answer);
            if (!answer.found()) {
                // After the answers before it, in the order asked: they go out first.
                out.flush();
                err << "vorandexis: " << answer.miss << "\n";
                err.flush();
                status = 1;
            }
        }
        if (out.failed()) return 2;
    }
    writer.end();
    return out.flush() ? status : 2;
}

}  // namespace

Format format_for(Format asked, std::span<const std::string> queries) {
    if (asked == Format::Json && std::find(queries.begin(), queries.end(), "-") != queries.end())
        return Format::JsonLines;
    return asked;
}

int answer_queries(std::span<const std::string> queries, ShellStyle style, const LocalTimes& times, OutputSink& sink,
                   std::ostream& err, StandardInput input) {
    OutputBuffer out(sink);
    AnswerWriter writer(out, style, times.asked_for);
    return answer_each(queries, times, out, writer, err, input);
}

int answer_queries_as_text(std::span<const std::string> queries, TextLayout layout, const LocalTimes& times,
                           OutputSink& sink, std::ostream& err) {
    OutputBuffer out(sink);
    TextWriter writer(out, layout, times.asked_for);
    return answer_each(queries, times, out, writer, err, {});
}

void list_regions(ShellStyle style, std::ostream& stream) {
    StreamSink sink(stream);
    OutputBuffer out(sink);
    if (style.format == Format::Json) {
        JsonWriter json(out);
        json.begin_object().key("regions").begin_array();
        for (const RegionListing& listing : region_table) {
            json.begin_object().key("code").string(listing.code).key("name").string(spelt_name(listing));
            json.key("kind").string(region_kind(listing));
            // The short forms the queries take for the region, for the completions too.
            json.key("short_forms").begin_array();
            for (const ShortForm& form : region_short_forms())
                if (form.region_code == listing.code) json.string(form.form);
            json.end_array().end_object();
        }
        json.end_array().end_object();
        return;
    }
    const auto put = [&](std::string_view text, int colour) {
        if (style.text.colour) out.put("\x1b[").number(ansi_foreground(colour)).put('m');
        out.put(text);
        if (style.text.colour) out.put("\x1b[m");
    };
    for (const RegionListing& listing : region_table) {
        put(listing.code, kCodeColour);
        out.blanks(3 - std::min<std::size_t>(3, listing.code.size()) + 2);
        put(spelt_name(listing), listing_colour::kName);
        out.put('\n');
    }
}

}  // namespace vorandexis
