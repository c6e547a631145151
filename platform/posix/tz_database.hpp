// The system's tz database (Debian's tzdata), read through the C library, for the local
// times of the shell lookups.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lookup/local_time.hpp"

namespace vorandexis {

// The database in the folder the C library reads (TZDIR, or /usr/share/zoneinfo), or
// nothing with the reason in one line when there is none to read. Its lookups set TZ to
// the zone they read and leave it so: it is for a single thread, which has read the
// user's TZ first (open_user_clock).
std::unique_ptr<TimeZoneDatabase> open_tz_database(std::string& missing);

// The offset of the user's own clock at an instant, for LocalTimes::user_utc_offset.
using UserUtcOffset = int (*)(std::int64_t utc_seconds);

// The user's zone as the C library takes TZ (the file it names after an optional ':',
// under the database's folder when not absolute, else a POSIX TZ string; /etc/localtime
// when TZ is not set), read once and checked as the listings' zones are: a FIFO or a
// damaged file in its place would hold up or fool the C library as theirs would.
// Nothing, with the reason for one line, when it cannot be read so; the answers then
// say no day against the user's.
UserUtcOffset open_user_clock(std::string& problem);

}  // namespace vorandexis
