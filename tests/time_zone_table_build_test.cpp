// Compiled by a test, not linked: a time zone table without the row of a zone that a
// listing names must stop the build. Without the switch the table is whole and the file
// compiles, so the failing build fails for its own reason.
#include <algorithm>
#include <array>

#include "data/time_zone_table.hpp"

namespace vorandexis {

#if defined(VORANDEXIS_DROP_A_ROW)
// The table without South Dakota's Central, the only zone of its listing.
constexpr auto kTable = [] {
    std::array<time_zones::TimeZoneRow, time_zone_table.size() - 1> table{};
    std::copy_if(time_zone_table.begin(), time_zone_table.end(), table.begin(),
                 [](const time_zones::TimeZoneRow& row) { return row.region != "SD"; });
    return table;
}();
#else
constexpr auto kTable = time_zone_table;
#endif

static_assert(time_zones::every_zone_has_a_row<time_zones::first_entry_without_row(kTable)>());

}  // namespace vorandexis
