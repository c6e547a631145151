// The area-code listings of the ten Canadian provinces and the three territories, one
// RegionListing each, in dispatch order: AB, BC, MB, NB, NL, NS, ON, PE, QC, SK, then NT,
// NU, YT.
//
// Every text is drawn exactly as written here, oddities included ("939" with "San Juan" in
// Prince Edward Island, "236" in Quebec, Ontario's codes out of numeric order); they are
// part of the listings and are not to be corrected. A row names only the texts it draws; a
// zone text without .zone_col starts at column 71.
#pragma once

#include "data/listing_model.hpp"

namespace vorandexis::records {

// AB "Alberta": header Province, one page.
inline constexpr ListingRow kAlbertaRows[] = {
    {.row = 12, .area_code = "403", .city = "Calgary", .zone = "Mountain"},
    {.row = 13, .area_code = "587", .city = "Calgary", .zone = "(GMT -7)", .zone_col = 72},
    {.row = 14, .area_code = "780", .city = "Edmonton"},
    {.row = 15, .area_code = "825", .city = "Calgary"},
};
inline constexpr ListingPage kAlbertaPages[] = {{.rows = kAlbertaRows}};
inline constexpr RegionListing kAlberta{
    .code = "AB", .name = "Alberta", .header = HeaderKind::Province, .pages = kAlbertaPages};

// BC "British Columbia": header Province, one page.
inline constexpr ListingRow kBritishColumbiaRows[] = {
    {.row = 12, .area_code = "236", .city = "Vancouver", .zone = "Pacific"},
    {.row = 13, .area_code = "250", .city = "Kelowna", .zone = "(GMT -8)", .zone_col = 72},
    {.row = 14, .area_code = "604", .city = "Vancouver"},
    {.row = 15, .area_code = "778", .city = "Vancouver"},
};
inline constexpr ListingPage kBritishColumbiaPages[] = {{.rows = kBritishColumbiaRows}};
inline constexpr RegionListing kBritishColumbia{
    .code = "BC", .name = "British Columbia", .header = HeaderKind::Province, .pages = kBritishColumbiaPages};

// MB "Manitoba": header Province, one page.
inline constexpr ListingRow kManitobaRows[] = {
    {.row = 12, .area_code = "204", .city = "Winnipeg", .zone = "Central"},
    {.row = 13, .area_code = "431", .city = "Winnipeg", .zone = "(GMT -6)", .zone_col = 72},
};
inline constexpr ListingPage kManitobaPages[] = {{.rows = kManitobaRows}};
inline constexpr RegionListing kManitoba{
    .code = "MB", .name = "Manitoba", .header = HeaderKind::Province, .pages = kManitobaPages};

// NB "New Brunswick": header Province, one page.
inline constexpr ListingRow kNewBrunswickRows[] = {
    {.row = 12, .area_code = "506", .city = "The entire province", .zone = "Atlantic"},
    {.row = 13, .zone = "(GMT -4)", .zone_col = 72},
};
inline constexpr ListingPage kNewBrunswickPages[] = {{.rows = kNewBrunswickRows}};
inline constexpr RegionListing kNewBrunswick{
    .code = "NB", .name = "New Brunswick", .header = HeaderKind::Province, .pages = kNewBrunswickPages};

// NL "Newfoundland and Labrador": header Province, one page.
inline constexpr ListingRow kNewfoundlandAndLabradorRows[] = {
    {.row = 12, .area_code = "709", .city = "The entire province", .zone = "Atlantic"},
    {.row = 13, .zone = "(GMT -4)", .zone_col = 72},
};
inline constexpr ListingPage kNewfoundlandAndLabradorPages[] = {{.rows = kNewfoundlandAndLabradorRows}};
inline constexpr RegionListing kNewfoundlandAndLabrador{.code = "NL",
                                                        .name = "Newfoundland and Labrador",
                                                        .header = HeaderKind::Province,
                                                        .pages = kNewfoundlandAndLabradorPages};

// NS "Nova Scotia": header Province, one page.
inline constexpr ListingRow kNovaScotiaRows[] = {
    {.row = 12, .area_code = "782", .city = "The entire province", .zone = "Atlantic"},
    {.row = 13, .area_code = "902", .zone = "(GMT -4)", .zone_col = 72},
};
inline constexpr ListingPage kNovaScotiaPages[] = {{.rows = kNovaScotiaRows}};
inline constexpr RegionListing kNovaScotia{
    .code = "NS", .name = "Nova Scotia", .header = HeaderKind::Province, .pages = kNovaScotiaPages};

// ON "Ontario": header Province, 2 pages.
// Page 1 of 2:
inline constexpr ListingRow kOntarioPage1Rows[] = {
    {.row = 12, .area_code = "226", .city = "London", .zone = "Eastern"},
    {.row = 13, .area_code = "249", .city = "Sudbury", .zone = "(GMT -5)", .zone_col = 72},
    {.row = 14, .area_code = "289", .city = "Hamilton"},
    {.row = 15, .area_code = "343", .city = "Ottawa"},
    {.row = 16, .area_code = "365", .city = "Hamilton"},
    {.row = 17, .area_code = "519", .city = "London"},
    {.row = 18, .area_code = "416", .city = "Toronto only"},
    {.row = 19, .area_code = "437", .city = "Toronto only"},
    {.row = 20, .area_code = "548", .city = "London"},
    {.row = 21, .area_code = "613", .city = "Ottawa"},
    {.row = 22, .area_code = "647", .city = "Toronto only"},
    {.row = 23, .area_code = "705", .city = "Sudbury"},
};
// Page 2 of 2:
inline constexpr ListingRow kOntarioPage2Rows[] = {
    {.row = 12, .area_code = "807", .city = "Kenora", .zone = "Eastern"},
    {.row = 13, .zone = "(GMT -5)", .zone_col = 72},
    {.row = 14, .zone = "and"},
    {.row = 15, .zone = "Central"},
    {.row = 16, .zone = "(GMT -6)", .zone_col = 72},
    {.row = 17, .area_code = "905", .city = "Hamilton", .zone = "Eastern"},
};
inline constexpr ListingPage kOntarioPages[] = {
    {.rows = kOntarioPage1Rows},
    {.rows = kOntarioPage2Rows},
};
inline constexpr RegionListing kOntario{
    .code = "ON", .name = "Ontario", .header = HeaderKind::Province, .pages = kOntarioPages};

// PE "Prince Edward Island": header Province, one page.
inline constexpr ListingRow kPrinceEdwardIslandRows[] = {
    {.row = 12, .area_code = "782", .city = "Halifax", .zone = "Atlantic"},
    {.row = 13, .area_code = "902", .city = "Halifax", .zone = "(GMT -4)", .zone_col = 72},
    {.row = 14, .area_code = "939", .city = "San Juan"},
};
inline constexpr ListingPage kPrinceEdwardIslandPages[] = {{.rows = kPrinceEdwardIslandRows}};
inline constexpr RegionListing kPrinceEdwardIsland{
    .code = "PE", .name = "Prince Edward Island", .header = HeaderKind::Province, .pages = kPrinceEdwardIslandPages};

// QC "Quebec": header Province, one page.
inline constexpr ListingRow kQuebecRows[] = {
    {.row = 12, .area_code = "367", .city = "Quebec", .zone = "Eastern"},
    {.row = 13, .area_code = "236", .city = "Montreal only", .zone = "(GMT -5)", .zone_col = 72},
    {.row = 14, .area_code = "418", .city = "Quebec"},
    {.row = 15, .area_code = "438", .city = "Montreal only"},
    {.row = 16, .area_code = "450", .city = "Granby"},
    {.row = 17, .area_code = "514", .city = "Montreal only"},
    {.row = 18, .area_code = "579", .city = "Granby"},
    {.row = 19, .area_code = "581", .city = "Quebec"},
    {.row = 20, .area_code = "819", .city = "Sherbrooke"},
    {.row = 21, .area_code = "873", .city = "Sherbrooke"},
};
inline constexpr ListingPage kQuebecPages[] = {{.rows = kQuebecRows}};
inline constexpr RegionListing kQuebec{
    .code = "QC", .name = "Quebec", .header = HeaderKind::Province, .pages = kQuebecPages};

// SK "Saskatchewan": header Province, one page.
inline constexpr ListingRow kSaskatchewanRows[] = {
    {.row = 12, .area_code = "306", .city = "The entire province", .zone = "Central"},
    {.row = 13, .area_code = "639", .zone = "(GMT -6)", .zone_col = 72},
};
inline constexpr ListingPage kSaskatchewanPages[] = {{.rows = kSaskatchewanRows}};
inline constexpr RegionListing kSaskatchewan{
    .code = "SK", .name = "Saskatchewan", .header = HeaderKind::Province, .pages = kSaskatchewanPages};

// NT "Northwest Territories": header CanadianTerritory, one page.
inline constexpr ListingRow kNorthwestTerritoriesRows[] = {
    {.row = 12, .area_code = "867", .city = "The entire territory", .zone = "Central,"},
    {.row = 13, .zone = "(GMT -6)", .zone_col = 72},
    {.row = 14, .zone = "Mountain,"},
    {.row = 15, .zone = "(GMT -7)", .zone_col = 72},
    {.row = 16, .zone = "and"},
    {.row = 17, .zone = "Pacific"},
    {.row = 18, .zone = "(GMT -8)", .zone_col = 72},
};
inline constexpr ListingPage kNorthwestTerritoriesPages[] = {{.rows = kNorthwestTerritoriesRows}};
inline constexpr RegionListing kNorthwestTerritories{.code = "NT",
                                                     .name = "Northwest Territories",
                                                     .header = HeaderKind::CanadianTerritory,
                                                     .pages = kNorthwestTerritoriesPages};

// NU "Nunavut": header CanadianTerritory, one page.
inline constexpr ListingRow kNunavutRows[] = {
    {.row = 12, .area_code = "867", .city = "The entire territory", .zone = "Central,"},
    {.row = 13, .zone = "(GMT -6)", .zone_col = 72},
    {.row = 14, .zone = "Mountain,"},
    {.row = 15, .zone = "(GMT -7)", .zone_col = 72},
    {.row = 16, .zone = "and"},
    {.row = 17, .zone = "Pacific"},
    {.row = 18, .zone = "(GMT -8)", .zone_col = 72},
};
inline constexpr ListingPage kNunavutPages[] = {{.rows = kNunavutRows}};
inline constexpr RegionListing kNunavut{
    .code = "NU", .name = "Nunavut", .header = HeaderKind::CanadianTerritory, .pages = kNunavutPages};

// YT "Yukon": header CanadianTerritory, one page.
inline constexpr ListingRow kYukonRows[] = {
    {.row = 12, .area_code = "867", .city = "The entire territory", .zone = "Central,"},
    {.row = 13, .zone = "(GMT -6)", .zone_col = 72},
    {.row = 14, .zone = "Mountain,"},
    {.row = 15, .zone = "(GMT -7)", .zone_col = 72},
    {.row = 16, .zone = "and"},
    {.row = 17, .zone = "Pacific"},
    {.row = 18, .zone = "(GMT -8)", .zone_col = 72},
};
inline constexpr ListingPage kYukonPages[] = {{.rows = kYukonRows}};
inline constexpr RegionListing kYukon{
    .code = "YT", .name = "Yukon", .header = HeaderKind::CanadianTerritory, .pages = kYukonPages};

}  // namespace vorandexis::records
