// The tz database on the page: the offset at an instant from the browser's own time
// zones (Intl.DateTimeFormat), the abbreviation from the table made at build time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lookup/local_time.hpp"

namespace vorandexis {

class WebTimeZoneDatabase final : public TimeZoneDatabase {
public:
    // Nothing for a zone the browser does not know. An offset the zone never had in the
    // builder's tz database (the browser's may know rules it does not) is named by the
    // offset ("-04:00").
    std::optional<LocalTime> local_time(std::string_view tz, std::int64_t utc_seconds) override;

private:
    // A lookup asks for the same zone at the same instant once for each line it writes,
    // a zone's lines one after another: the last answer is kept.
    std::string last_tz_;
    std::int64_t last_seconds_ = 0;
    std::optional<LocalTime> last_;
};

}  // namespace vorandexis
