// The lookups from the shell: a region's listing, or every region that lists an area
// code, as text (coloured as the listings are, when asked) or as one JSON document, with
// the local time in each zone.
// Pure: the answers go to the streams given; the platform decides on colour, reads the
// tz database and does the I/O.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "cli/local_time.hpp"

namespace vorandexis {

struct ShellStyle {
    bool json = false;
    // SGR colours as the listings show them; never with json.
    bool colour = false;
};

// Where the local times come from, and for when.
struct LocalTimes {
    TimeZoneDatabase* database = nullptr;  // nothing: the answers give no times
    std::string missing;                   // why there is no database, for one line on err
    std::int64_t utc_seconds = 0;          // the instant, in seconds since 1970
    bool asked_for = false;                // the instant came from --at, not the clock
};

// Answers each query in turn (the forms read_query takes). A query that finds nothing
// gets one line on err ("vorandexis: no region or area code '...'", or what the code is
// instead, or the region codes it may have meant), and the others are still answered.
// Returns the exit status: 0 when every query found something, 1 otherwise.
int answer_queries(std::span<const std::string> queries, ShellStyle style, const LocalTimes& times, std::ostream& out,
                   std::ostream& err);

// Every region code with its region's name, in the order of the dispatch table.
void list_regions(ShellStyle style, std::ostream& out);

}  // namespace vorandexis
