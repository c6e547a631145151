// The answers from the shell, written from the area-code entries read off the listing
// pages: the same cities, zones and notes, in the order the pages show them, with the
// time on the clock in each zone from the tz database.
#include "cli/shell_lookup.hpp"

#include "cli/answer_json.hpp"
#include "cli/answer_text.hpp"
#include "cli/json_writer.hpp"
#include "data/listing_texts.hpp"
#include "data/region_table.hpp"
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

}  // namespace

int answer_queries(std::span<const std::string> queries, ShellStyle style, const LocalTimes& times, OutputSink& sink,
                   std::ostream& err) {
    OutputBuffer out(sink);
    AnswerMaker maker(times, err);
    ShellAnswer answer;
    JsonWriter json(out);
    TextAnswers text(out, {.colour = style.colour && !style.json, .width = style.width, .asked_for = times.asked_for});
    int status = 0;
    if (style.json) json.begin_object().key("answers").begin_array();
    for (const std::string& query : queries) {
        maker.answer(query, times.utc_seconds, answer);
        if (!answer.found()) {
            err << "vorandexis: " << answer.miss << "\n";
            status = 1;
        }
        if (style.json) {
            write_answer_json(json, answer);
        } else {
            text.write(answer);
        }
        if (out.failed()) return 2;
    }
    if (style.json) json.end_array().end_object();
    return out.flush() ? status : 2;
}

int answer_queries(std::span<const std::string> queries, ShellStyle style, const LocalTimes& times, std::ostream& out,
                   std::ostream& err) {
    StreamSink sink(out);
    return answer_queries(queries, style, times, sink, err);
}

void list_regions(ShellStyle style, std::ostream& stream) {
    StreamSink sink(stream);
    OutputBuffer out(sink);
    if (style.json) {
        JsonWriter json(out);
        json.begin_object().key("regions").begin_array();
        for (const RegionListing& listing : region_table) {
            json.begin_object().key("code").string(listing.code).key("name").string(listing.name);
            json.key("kind").string(region_kind(listing)).end_object();
        }
        json.end_array().end_object();
        return;
    }
    const auto put = [&](std::string_view text, int colour) {
        if (style.colour) out.put("\x1b[").number(ansi_foreground(colour)).put('m');
        out.put(text);
        if (style.colour) out.put("\x1b[m");
    };
    for (const RegionListing& listing : region_table) {
        put(listing.code, kCodeColour);
        out.blanks(3 - std::min<std::size_t>(3, listing.code.size()) + 2);
        put(listing.name, listing_colour::kName);
        out.put('\n');
    }
}

}  // namespace vorandexis
