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

#include "cli/output_buffer.hpp"
#include "cli/shell_answer.hpp"

namespace vorandexis {

struct ShellStyle {
    bool json = false;
    // SGR colours as the listings show them; never with json.
    bool colour = false;
    // The terminal's columns, for text that fits them; 0: one line per entry.
    std::size_t width = 0;
};

// Answers each query in turn (the forms read_query takes). A query that finds nothing
// gets one line on err ("vorandexis: no region or area code '...'", or what the code is
// instead, or the region codes it may have meant), and the others are still answered.
// Returns the exit status: 0 when every query found something, 1 otherwise, 2 when the
// sink took not all that was written (the rest is not written).
int answer_queries(std::span<const std::string> queries, ShellStyle style, const LocalTimes& times, OutputSink& out,
                   std::ostream& err);
// The same into a stream.
int answer_queries(std::span<const std::string> queries, ShellStyle style, const LocalTimes& times, std::ostream& out,
                   std::ostream& err);

// Every region code with its region's name, in the order of the dispatch table.
void list_regions(ShellStyle style, std::ostream& out);

}  // namespace vorandexis
