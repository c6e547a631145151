// The numbering plan table of a build without libphonenumber: no data, every list empty
// (each array keeps one row, as C++ has no empty arrays).
#include "plan/plan_table.hpp"

namespace vorandexis::plan_table {

extern const char data_name[] = "";
extern const char text_pool[] = "";
extern const CodeRow code_rows[kCodeCount] = {};
extern const ExchangeRow exchange_rows[] = {{0, 0}};
extern const std::size_t exchange_row_count = 0;
extern const PooledText places[] = {{0, 0}};
extern const std::size_t place_count = 0;
extern const std::uint32_t first_code_of_place[] = {0};
extern const std::uint16_t codes_of_places[] = {0};

}  // namespace vorandexis::plan_table
