// The numbering plan table of a build without libphonenumber: no data, every list empty
// (each array keeps one row, as C++ has no empty arrays).
#include "plan/plan_table.hpp"

namespace vorandexis::plan_table {

extern const char data_name[] = "";
extern const char text_pool[] = "";
extern const CodeRow code_rows[kCodeCount] = {};
extern const ExchangeMap exchange_maps[] = {{}};
extern const std::uint8_t exchange_place_low[] = {0};
extern const std::uint8_t exchange_place_high[] = {0};
extern const std::size_t exchange_row_count = 0;
extern const std::uint8_t place_suffixes[] = {0};
extern const char region_suffixes[] = "";
extern const std::size_t place_count = 0;
extern const std::uint8_t place_code_counts[] = {0};
extern const std::uint16_t codes_of_places[] = {0};

}  // namespace vorandexis::plan_table
