// The system's tz database (Debian's tzdata), for the local times of the shell lookups.
#pragma once

#include <memory>
#include <string>

#include "cli/local_time.hpp"

namespace vorandexis {

// The database, or nothing with the reason in one line ("no time zone database in
// /usr/share/zoneinfo") when there is none to read or the program was built without a
// library to read it. Where the database's reader is a module, it is looked for from the
// folder of the running program, or from `program_folder` when given (for the tests).
std::unique_ptr<TimeZoneDatabase> open_tz_database(std::string& missing, const std::string& program_folder = {});

}  // namespace vorandexis
