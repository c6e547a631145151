// The rows of today's numbering plan table, made from libphonenumber's data when the
// program is built: per area code its country, regions and place, per exchange its place
// where it has one of its own, and per place the codes that serve it. Pointer-free
// (PooledText places in one pool of text, UTF-8), so the loader fixes up nothing in it at
// start-up.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "data/pooled_text.hpp"

namespace vorandexis::plan_table {

// Area codes 200 to 999, one row each.
inline constexpr int kFirstCode = 200;
inline constexpr std::size_t kCodeCount = 800;
inline constexpr std::uint16_t kNoPlace = 0xFFFF;
inline constexpr std::uint8_t kNoRegion = 0xFF;
inline constexpr std::size_t kMaxRegions = 3;  // 867: the three territories

struct CodeRow {
    std::uint32_t first_exchange = 0;  // its rows in exchange_rows, by exchange
    std::uint16_t exchange_count = 0;
    std::uint16_t place = kNoPlace;  // the code's own place, as the library writes it
    // The library's region code for the code's numbers ("US", "CA", "JM"); blanks for a
    // code not in the data.
    std::array<char, 2> country{' ', ' '};
    // The listings' regions (indices into region_table), kNoRegion after the last.
    std::array<std::uint8_t, kMaxRegions> regions{kNoRegion, kNoRegion, kNoRegion};
};

// An exchange (the three digits after the area code) whose place is not its code's.
struct ExchangeRow {
    std::uint16_t exchange = 0;
    std::uint16_t place = 0;
};

// What the table was made from, "libphonenumber 8.12.57 (2022)"; empty when the build
// had no library, and then every list below is empty.
extern const char data_name[];
extern const char text_pool[];
extern const CodeRow code_rows[kCodeCount];
extern const ExchangeRow exchange_rows[];
extern const std::size_t exchange_row_count;
// The distinct places, each once.
extern const PooledText places[];
extern const std::size_t place_count;
// The codes that serve place p: codes_of_places[first_code_of_place[p]] up to
// first_code_of_place[p + 1], ascending.
extern const std::uint32_t first_code_of_place[];
extern const std::uint16_t codes_of_places[];

}  // namespace vorandexis::plan_table
