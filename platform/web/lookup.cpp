// The lookups on the page: the shell's answer to one query, in its words, what it writes
// on standard output and on standard error in the order it writes them. The page calls
// it on a module instance of its own, which never runs the program; nothing here waits.
#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "cli/shell_lookup.hpp"
#include "platform/web/web_time_zones.hpp"

extern "C" {
// The offset from UTC, in seconds east, of the browser's own zone at the instant.
int vorandexis_user_utc_offset(double utc_seconds);
}

namespace {
std::string answer;

// A time on another day than the reader's says its day, as the shell's do.
int reader_utc_offset(std::int64_t utc_seconds) { return vorandexis_user_utc_offset(static_cast<double>(utc_seconds)); }
}  // namespace

// The answer to `query` (`size` bytes, any bytes) with the local times at `utc_seconds`,
// fitted to `columns` as a terminal that wide has it (0: one line per entry, as into a
// pipe); valid until the next call. vorandexis_lookup_size() is its length.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vorandexis_lookup(const char* query, std::size_t size, double utc_seconds,
                                                              std::size_t columns) {
    using namespace vorandexis;
    static WebTimeZoneDatabase database;
    const std::string queries[] = {std::string(query, size)};
    const LocalTimes times{.database = &database,
                           .utc_seconds = static_cast<std::int64_t>(utc_seconds),
                           .user_utc_offset = reader_utc_offset};
    // What standard error would say comes first, as it does in a terminal: the answers
    // wait in their buffer until the end.
    StringSink text;
    std::ostringstream err;
    answer_queries_as_text(queries, TextLayout{.width = columns}, times, text, err);
    answer = std::move(err).str() + text.text;
    return answer.data();
}

extern "C" EMSCRIPTEN_KEEPALIVE std::size_t vorandexis_lookup_size() { return answer.size(); }
