// The system's tz database (Debian's tzdata), read through the C library, for the local
// times of the shell lookups.
#pragma once

#include <memory>
#include <string>

#include "cli/local_time.hpp"

namespace vorandexis {

// The database in the folder the C library reads (TZDIR, or /usr/share/zoneinfo), or
// nothing with the reason in one line when there is none to read. Its lookups set TZ for
// a moment and put the process's own back: it is for a single thread.
std::unique_ptr<TimeZoneDatabase> open_tz_database(std::string& missing);

}  // namespace vorandexis
