// The lookups from the shell: a region's listing, or every region that lists an area
// code, as text (coloured as the listings are, when asked) or as JSON, with the local
// time in each zone. Each answer is written as it is made and none is held.
// Pure: the answers go to the sink given; the platform decides on colour and the width,
// reads the tz database and does the I/O.
#pragma once

#include <cstddef>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "cli/answer_text.hpp"
#include "cli/format.hpp"
#include "cli/line_reader.hpp"
#include "cli/output_buffer.hpp"
#include "lookup/shell_answer.hpp"

namespace vorandexis {

// How the answers are written, decided once by the platform: the format, and for text
// its colours and width (TextLayout's asked_for comes from the times of the run).
struct ShellStyle {
    Format format = Format::Text;
    TextLayout text = {};
};

// The format that `asked` is for these queries: JSON with "-" among them is JSON Lines,
// one object per answer, as the lines are answered.
Format format_for(Format asked, std::span<const std::string> queries);

// Told how far the lines of standard input are read, after each read and at the end;
// the platform decides whether to show it.
class FilterProgress {
public:
    virtual ~FilterProgress() = default;
    virtual void read_so_far(std::uint64_t bytes, std::uint64_t lines) = 0;
    virtual void done() = 0;
};

// What "-" among the queries reads.
struct StandardInput {
    LineSource* lines = nullptr;  // nothing: "-" is a query like any other
    FilterProgress* progress = nullptr;
};

// Answers each query in turn (the forms read_query takes), in the order asked. A query
// that finds nothing gets one line on err ("vorandexis: no region or area code '...'",
// or what the code is instead, or the region codes it may have meant), written after
// the answers before it are out, and the others are still answered.
// "-" stands for the lines of standard input, each one query answered as it is read,
// in its place: a line that finds nothing, or is no query, gets an answer that says why
// on out (JSON Lines, when the format says so: see format_for). Into a pipe or a file (no
// width) each line's text answer is one line, the input line first. The lines' answers
// depend on nothing before them. A first line that finds nothing and holds no digit is
// taken for a table's header and answered so.
// Returns the exit status: 0 when every argument found something (each line of input
// has its answer, a miss too), 1 otherwise, 2 when the input could not be read or the
// sink took not all that was written (the rest is not written).
int answer_queries(std::span<const std::string> queries, ShellStyle style, const LocalTimes& times, OutputSink& out,
                   std::ostream& err, StandardInput input = {});
// The same as text alone, for a caller that needs no other format and no standard input
// (the page's field): it then links none of the other formats' writers.
int answer_queries_as_text(std::span<const std::string> queries, TextLayout layout, const LocalTimes& times,
                           OutputSink& out, std::ostream& err);

// Every region code with its region's name, in the order of the dispatch table.
void list_regions(ShellStyle style, std::ostream& out);

}  // namespace vorandexis
