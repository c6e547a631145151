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

#include "cli/answer_table.hpp"
#include "cli/line_reader.hpp"
#include "cli/output_buffer.hpp"
#include "lookup/shell_answer.hpp"

namespace vorandexis {

struct ShellStyle {
    bool json = false;
    // SGR colours as the listings show them; never with json.
    bool colour = false;
    // The terminal's columns, for text that fits them; 0: one line per entry.
    std::size_t width = 0;
    // A table in place of text; never with json.
    Table table = Table::None;
};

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
// on out, and JSON is JSON Lines, one object per answer. Into a pipe or a file (no
// width) each line's text answer is one line, the input line first. The lines' answers
// depend on nothing before them. A first line that finds nothing and holds no digit is
// taken for a table's header and answered so.
// Returns the exit status: 0 when every argument found something (each line of input
// has its answer, a miss too), 1 otherwise, 2 when the input could not be read or the
// sink took not all that was written (the rest is not written).
int answer_queries(std::span<const std::string> queries, ShellStyle style, const LocalTimes& times, OutputSink& out,
                   std::ostream& err, StandardInput input = {});

// Every region code with its region's name, in the order of the dispatch table.
void list_regions(ShellStyle style, std::ostream& out);

}  // namespace vorandexis
