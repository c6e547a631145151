// The lookups from the shell: a region's listing, or every region that lists an area
// code, as text (coloured as the listings are, when asked) or as one JSON document.
// Pure: the answers go to the streams given; the platform decides on colour and does the I/O.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace vorandexis {

struct ShellStyle {
    bool json = false;
    // SGR colours as the listings show them; never with json.
    bool colour = false;
};

// Answers each query in turn: a region code in any case ("ca", "NMI") or an area code of
// three digits ("416"). A query that finds nothing gets "vorandexis: no region or area
// code '...'" on err, and the others are still answered. Returns the exit status: 0 when
// every query found something, 1 otherwise.
int answer_queries(std::span<const std::string> queries, ShellStyle style, std::ostream& out, std::ostream& err);

// Every region code with its region's name, in the order of the dispatch table.
void list_regions(ShellStyle style, std::ostream& out);

}  // namespace vorandexis
