// The area-code listings of Washington, DC and the five US territories, one RegionListing
// each, in dispatch order: DC, AS, GU, NMI, PR, VI.
//
// Every text is drawn exactly as written here, the misspelled "All of Pierto Rico" and
// the blank-less "(GMT-5)" included; they are part of the listings and are not to be
// corrected. A row names only the texts it draws; a zone text without .zone_col starts at
// column 71.
#pragma once

#include "data/listing_model.hpp"

namespace vorandexis::records {

// DC "Washington, DC": header District, one page.
inline constexpr ListingRow kWashingtonDcRows[] = {
    {.row = 12, .area_code = "202", .city = "The entire district", .zone = "Eastern", .zone_col = 72},
    {.row = 13, .area_code = "771", .city = "The entire district", .zone = "(GMT-5)", .zone_col = 73},
};
inline constexpr ListingPage kWashingtonDcPages[] = {{.rows = kWashingtonDcRows}};
inline constexpr RegionListing kWashingtonDc{
    .code = "DC", .name = "Washington, DC", .header = HeaderKind::District, .pages = kWashingtonDcPages};

// AS "American Samoa": header UsTerritory, one page.
inline constexpr ListingRow kAmericanSamoaRows[] = {
    {.row = 12, .area_code = "684", .city = "All of American Samoa", .zone = "Samoa"},
    {.row = 13, .zone = "(GMT -11)"},
};
inline constexpr ListingPage kAmericanSamoaPages[] = {{.rows = kAmericanSamoaRows}};
inline constexpr RegionListing kAmericanSamoa{
    .code = "AS", .name = "American Samoa", .header = HeaderKind::UsTerritory, .pages = kAmericanSamoaPages};

// GU "Guam": header UsTerritory, one page.
inline constexpr ListingRow kGuamRows[] = {
    {.row = 12, .area_code = "671", .city = "All of Guam", .zone = "Papua New"},
    {.row = 13, .zone = "Guinea"},
    {.row = 14, .zone = "(GMT +10)"},
};
inline constexpr ListingPage kGuamPages[] = {{.rows = kGuamRows}};
inline constexpr RegionListing kGuam{
    .code = "GU", .name = "Guam", .header = HeaderKind::UsTerritory, .pages = kGuamPages};

// NMI "Northern Mariana Islands": header UsTerritory, one page.
inline constexpr ListingRow kNorthernMarianaIslandsRows[] = {
    {.row = 12, .area_code = "670", .city = "All of Northern Mariana Islands", .zone = "Papua New"},
    {.row = 13, .zone = "Guinea"},
    {.row = 14, .zone = "(GMT +10)"},
};
inline constexpr ListingPage kNorthernMarianaIslandsPages[] = {{.rows = kNorthernMarianaIslandsRows}};
inline constexpr RegionListing kNorthernMarianaIslands{.code = "NMI",
                                                       .name = "Northern Mariana Islands",
                                                       .header = HeaderKind::UsTerritory,
                                                       .pages = kNorthernMarianaIslandsPages};

// PR "Puerto Rico": header UsTerritory, one page.
inline constexpr ListingRow kPuertoRicoRows[] = {
    {.row = 12, .area_code = "787", .city = "All of Puerto Rico", .zone = "Atlantic"},
    {.row = 13, .area_code = "939", .city = "All of Pierto Rico", .zone = "(GMT -4)", .zone_col = 72},
};
inline constexpr ListingPage kPuertoRicoPages[] = {{.rows = kPuertoRicoRows}};
inline constexpr RegionListing kPuertoRico{
    .code = "PR", .name = "Puerto Rico", .header = HeaderKind::UsTerritory, .pages = kPuertoRicoPages};

// VI "Virgin Islands": header UsTerritory, one page.
inline constexpr ListingRow kVirginIslandsRows[] = {
    {.row = 12, .area_code = "340", .city = "All of US Virgin Islands", .zone = "Atlantic"},
    {.row = 13, .zone = "(GMT -4)", .zone_col = 72},
};
inline constexpr ListingPage kVirginIslandsPages[] = {{.rows = kVirginIslandsRows}};
inline constexpr RegionListing kVirginIslands{
    .code = "VI", .name = "Virgin Islands", .header = HeaderKind::UsTerritory, .pages = kVirginIslandsPages};

}  // namespace vorandexis::records
