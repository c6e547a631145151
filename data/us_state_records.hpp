// The area-code listings of the 50 US states, one RegionListing each, in dispatch order:
// Alaska to Montana, then North Carolina to Wyoming ("VT" before "VA").
//
// Every text is drawn exactly as written here, misspellings included ("Deleware",
// "Massachusettes", "Port Charlott", "Marquette. Sault Sait Marie"); they are part of the
// listings and are not to be corrected. A row names only the texts it draws; a zone text
// without .zone_col starts at column 71.
#pragma once

#include "data/listing_model.hpp"

namespace vorandexis::records {

// ---- Alaska to Montana ------------------------------------------------------

// AK "Alaska": header None, one page.
inline constexpr ListingRow kAlaskaRows[] = {
    {.row = 12, .area_code = "907", .city = "The entire state", .zone = "Alaska"},
    {.row = 13, .zone = "(GMT -10)"},
};
// The row array must be defined before this line because the initializer names it, and the listing
// below names this array in turn, so a new state needs its three definitions in that order. In row
// 13 "(GMT -10)" is nine characters long and sets no zone_col, so it starts at column 71 and ends
// at 71 + 9 - 1 = 79.
inline constexpr ListingPage kAlaskaPages[] = {{.rows = kAlaskaRows}};
// Alaska is the one listing here that uses HeaderKind::None; the other 49 pass State. Check this
// field when copying the block as a starting point for another state. The inline keyword lets
// several source files include this header and still share a single definition of the object.
inline constexpr RegionListing kAlaska{
    .code = "AK", .name = "Alaska", .header = HeaderKind::None, .pages = kAlaskaPages};

// AL "Alabama": header State, one page.
inline constexpr ListingRow kAlabamaRows[] = {
    {.row = 12, .area_code = "205", .city = "Birmingham, Alabaster, and Bessemer", .zone = "Central"},
    {.row = 13,
     .area_code = "251",
     .city = "Mobile, Prichard, Huntsville, Anniston,",
     .zone = "(GMT -6)",
     .zone_col = 72},
    {.row = 14, .city = "and Decatur"},
    {.row = 15, .area_code = "334", .city = "Montgomery, Auburn, Dothan"},
    {.row = 16, .area_code = "938", .city = "Huntsville"},
};
// The offset "(GMT -6)" has eight characters, one fewer than Alaska's, so zone_col 72 keeps its
// last character in column 79 (72 + 8 - 1). Row 14 has a city but no area code: it continues the
// 251 text of row 13, whose trailing comma leads into "and Decatur". The two rows must stay
// adjacent, and a row inserted between them would break the sentence.
inline constexpr ListingPage kAlabamaPages[] = {{.rows = kAlabamaRows}};
// The listings follow the two-letter code rather than the name, which is why Alaska (AK) stands
// before Alabama (AL) although the names sort the other way round.
inline constexpr RegionListing kAlabama{
    .code = "AL", .name = "Alabama", .header = HeaderKind::State, .pages = kAlabamaPages};

// AR "Arkansas": header State, one page.
inline constexpr ListingRow kArkansasRows[] = {
    {.row = 12, .area_code = "479", .city = "Fort Smith, Fayetteville, Rogers", .zone = "Central"},
    {.row = 13, .area_code = "501", .city = "Little Rock, Benton, Conway", .zone = "(GMT -6)", .zone_col = 72},
    {.row = 14, .area_code = "870", .city = "Jonesboro, El Dorado, Paragould"},
};
// The offset in row 13 belongs to the zone named in row 12, not to area code 501, whose line it
// merely shares. Row 14 sets no zone, so that part of its line stays empty and 870 reads as
// continuing the Central zone above it.
inline constexpr ListingPage kArkansasPages[] = {{.rows = kArkansasRows}};
// Designated initializers have to follow the order in which the members are declared, here code,
// name, header, pages. Reordering them in one listing for looks would break the build.
inline constexpr RegionListing kArkansas{
    .code = "AR", .name = "Arkansas", .header = HeaderKind::State, .pages = kArkansasPages};

// AZ "Arizona": header State, one page.
inline constexpr ListingRow kArizonaRows[] = {
    {.row = 12, .area_code = "480", .city = "Mesa, Apache Junction, Chandler", .zone = "Mountain"},
    {.row = 13, .area_code = "520", .city = "Tucson, Casa Adobes, Casa Grande", .zone = "(GMT -7)", .zone_col = 72},
    {.row = 14, .area_code = "602", .city = "Phoenix"},
    {.row = 15, .area_code = "623", .city = "Phoenix, Avondale, Glendale"},
    {.row = 16, .area_code = "928", .city = "Yuma, Bullhead City, Flagstaff"},
};
// Row numbers are written by hand, so inserting a line means renumbering those beneath it. A code
// placed between 520 and 602 would take row 14, and the present rows 14 to 16 would become 15 to
// 17. Phoenix appears under both 602 and 623, so a city name does not identify a single row.
inline constexpr ListingPage kArizonaPages[] = {{.rows = kArizonaRows}};
inline constexpr RegionListing kArizona{
    .code = "AZ", .name = "Arizona", .header = HeaderKind::State, .pages = kArizonaPages};

// CA "California": header State, 3 pages.
// Page 1 of 3:
inline constexpr ListingRow kCaliforniaPage1Rows[] = {
    {.row = 12, .area_code = "209", .city = "Stockton, Atwater, Ceres", .zone = "Pacific"},
    {.row = 13, .area_code = "213", .city = "Los Angeles", .zone = "(GMT -8)", .zone_col = 72},
    {.row = 14, .area_code = "279", .city = "Sacramento"},
    {.row = 15, .area_code = "310", .city = "Los Angeles, Beverly Hills, Carson"},
    {.row = 16, .area_code = "323", .city = "Los Angeles, Bell, Bell Gardens"},
    {.row = 17, .area_code = "408", .city = "San Jose, Campbell, Gilroy"},
    {.row = 18, .area_code = "415", .city = "San Francisco, Novato, San Anselmo"},
    {.row = 19, .area_code = "424", .city = "Los Angeles, Beverly Hills, Carson"},
    {.row = 20, .area_code = "442", .city = "Oceanside"},
    {.row = 21, .area_code = "510", .city = "Oakland, Alameda, Berkeley"},
    {.row = 22, .area_code = "530", .city = "Redding, Chico, Davis"},
    {.row = 23, .area_code = "559", .city = "Fresno, Clovis, Hanford"},
};
// Page 2 of 3:
inline constexpr ListingRow kCaliforniaPage2Rows[] = {
    {.row = 12, .area_code = "562", .city = "Long Beach, Bellflower, Cerritos", .zone = "Pacific"},
    {.row = 13, .area_code = "619", .city = "San Diego, Chula Vista, Coronado", .zone = "(GMT -8)", .zone_col = 72},
    {.row = 14, .area_code = "626", .city = "Pasadena, Alhambra, Altadena"},
    {.row = 15, .area_code = "628", .city = "San Francisco"},
    {.row = 16, .area_code = "650", .city = "San Mateo, Belmont"},
    {.row = 17, .area_code = "650", .city = "Burlingame"},
    {.row = 18, .area_code = "657", .city = "Anaheim, Brea, Buena Park"},
    {.row = 19, .area_code = "661", .city = "Bakersfield, Delano, Lancaster"},
    {.row = 20, .area_code = "669", .city = "San Jose, Campbell, Gilroy"},
    {.row = 21, .area_code = "707", .city = "Santa Rosa, Benicia, Eureka"},
    {.row = 22, .area_code = "714", .city = "Anaheim, Brea, Buena Park"},
    {.row = 23, .area_code = "747", .city = "Los Angeles"},
};
// Page 3 of 3:
inline constexpr ListingRow kCaliforniaPage3Rows[] = {
    {.row = 12, .area_code = "760", .city = "Oceanside, Apple Valley, Barstow", .zone = "Pacific"},
    {.row = 13, .area_code = "805", .city = "Oxnard, Atascadero, Camarillo", .zone = "(GMT -8)", .zone_col = 72},
    {.row = 14, .area_code = "818", .city = "Los Angeles, Agoura Hills, Burbank"},
    {.row = 15, .area_code = "820", .city = "Oxnard"},
    {.row = 16, .area_code = "831", .city = "Salinas, Hollister, Marina"},
    {.row = 17, .area_code = "858", .city = "San Diego, Poway"},
    {.row = 18, .area_code = "909", .city = "San Bernardino, Chino, Chino Hills"},
    {.row = 19, .area_code = "916", .city = "Sacramento, Arden-Arcade, Carmichael"},
    {.row = 20, .area_code = "925", .city = "Concord, Antioch, Bay Point"},
    {.row = 21, .area_code = "949", .city = "Irvine, Aliso Viejo, Costa Mesa"},
    {.row = 22, .area_code = "951", .city = "Riverside, Banning, Corona"},
};
// Page order is the order of this array. Row numbers restart at 12 on each page, so a row number
// identifies a line only together with its page; the pages hold 12, 12 and 11 rows, 35 in total.
// Each page also restates "Pacific" and its offset in rows 12 and 13, because the later pages
// would otherwise show no zone. Area code 650 fills two rows of page 2 and repeats its code,
// unlike Alabama's continuation row, so counting rows does not count area codes.
inline constexpr ListingPage kCaliforniaPages[] = {
    {.rows = kCaliforniaPage1Rows},
    {.rows = kCaliforniaPage2Rows},
    {.rows = kCaliforniaPage3Rows},
};
// The listing reaches its rows through the page array alone. A further row array would compile
// without being part of California until an entry for it is added to kCaliforniaPages. Some city
// texts recur across pages, such as the San Jose text under 408 on page 1 and 669 on page 2, so a
// change of wording has to be made in both places.
inline constexpr RegionListing kCalifornia{
    .code = "CA", .name = "California", .header = HeaderKind::State, .pages = kCaliforniaPages};

// CO "Colorado": header State, one page.
inline constexpr ListingRow kColoradoRows[] = {
    {.row = 12, .area_code = "303", .city = "Denver, Arvada, Aurora", .zone = "Mountain"},
    {.row = 13, .area_code = "719", .city = "Colorado Springs, Pueblo,", .zone = "(GMT -7)", .zone_col = 72},
    {.row = 14, .city = "and Security-Widefield"},
    {.row = 15, .area_code = "720", .city = "Denver, Arvada, Aurora"},
    {.row = 16, .area_code = "970", .city = "Fort Collins, Grand Junction, Greeley"},
};
// The 719 text runs over two rows: 25 characters in row 13, ending in a comma, and 22 more in row
// 14, which leaves out the area code to show that it belongs to the line above. Code that looks
// for a row by area code finds the first half only.
inline constexpr ListingPage kColoradoPages[] = {{.rows = kColoradoRows}};
inline constexpr RegionListing kColorado{
    .code = "CO", .name = "Colorado", .header = HeaderKind::State, .pages = kColoradoPages};

// CT "Connecticut": header State, one page.
inline constexpr ListingRow kConnecticutRows[] = {
    {.row = 12, .area_code = "203", .city = "Bridgeport, Danbury, East Haven", .zone = "Eastern"},
    {.row = 13, .area_code = "475", .city = "Bridgeport", .zone = "(GMT -5)", .zone_col = 72},
    {.row = 14, .area_code = "860", .city = "Hartford, Bristol, Central Manchester"},
    {.row = 15, .area_code = "959", .city = "Hartford"},
};
// The short entries for 475 and 959 name just the first city of the fuller entries for 203 and
// 860. They are separate texts, so changing "Bridgeport" or "Hartford" in one row leaves the other
// as it was.
inline constexpr ListingPage kConnecticutPages[] = {{.rows = kConnecticutRows}};
inline constexpr RegionListing kConnecticut{
    .code = "CT", .name = "Connecticut", .header = HeaderKind::State, .pages = kConnecticutPages};

// DE "Deleware": header State, one page.
inline constexpr ListingRow kDelawareRows[] = {
    {.row = 12, .area_code = "302", .city = "The entire state", .zone = "Eastern"},
    {.row = 13, .zone = "(GMT -5)", .zone_col = 72},
};
// One area code covers the state, yet two rows are needed because the offset goes on the line
// below the zone name. Row 13 therefore has neither area code nor city, and code walking the rows
// must accept both being absent.
inline constexpr ListingPage kDelawarePages[] = {{.rows = kDelawareRows}};
// The variable name and the drawn name differ in spelling here. The name field is the text that
// appears, so searching the data for the usual spelling finds the identifier but not the string.
inline constexpr RegionListing kDelaware{
    .code = "DE", .name = "Deleware", .header = HeaderKind::State, .pages = kDelawarePages};

// FL "Florida": header State, 2 pages.
// Page 1 of 2:
inline constexpr ListingRow kFloridaPage1Rows[] = {
    {.row = 12, .area_code = "239", .city = "Cape Coral, Bonita Springs, Fort Myers", .zone = "Eastern"},
    {.row = 13, .area_code = "305", .city = "Miami, Aventura, Carol City", .zone = "(GMT -5)", .zone_col = 72},
    {.row = 14, .area_code = "321", .city = "Orlando, Altamonte Springs, Apopka"},
    {.row = 15, .area_code = "352", .city = "Gainesville, Oakland Park, Ocala"},
    {.row = 16, .area_code = "386", .city = "Palm Coast, Daytona Beach, De Land"},
    {.row = 17, .area_code = "407", .city = "Orlando, Altamonte Springs, Apopka"},
    {.row = 18, .area_code = "561", .city = "West Palm Beach, Boca Del Mar, Boca Raton"},
    {.row = 19, .area_code = "727", .city = "St. Petersburg, Bayonet Point, Clearwater"},
    {.row = 20, .area_code = "754", .city = "Fort Lauderdale, Coconut Creek, Cooper City"},
    {.row = 21, .area_code = "772", .city = "Port St. Lucie, Fort Pierce, Palm City"},
    {.row = 22, .area_code = "786", .city = "Miami, Aventura, Carol City"},
    {.row = 23, .area_code = "813", .city = "Tampa, Brandon, Citrus Park"},
};
// Page 2 of 2:
inline constexpr ListingRow kFloridaPage2Rows[] = {
    {.row = 12, .area_code = "448", .city = "Bellview, Tallahassee", .zone = "Eastern"},
    {.row = 13, .zone = "(GMT -5)", .zone_col = 72},
    {.row = 14, .area_code = "448", .city = "Brent, Marianna, Panama City, Pensacola", .zone = "Central"},
    {.row = 15, .zone = "(GMT -6)", .zone_col = 72},
    {.row = 16, .area_code = "850", .city = "Bellview, Tallahassee", .zone = "Eastern"},
    {.row = 17, .area_code = "850", .city = "Brent, Marianna, Panama City, Pensacola", .zone = "Central"},
    {.row = 18, .area_code = "863", .city = "Lakeland, Winter Haven", .zone = "Eastern"},
    {.row = 19, .area_code = "904", .city = "Jacksonville, Jacksonville Beach, Lakeside"},
    {.row = 20, .area_code = "941", .city = "North Port, Bradenton, Port Charlott"},
    {.row = 21, .area_code = "954", .city = "Fort Lauderdale, Coconut Creek, Cooper City"},
};
// Page 2 shows how mixed zones are laid out. An offset is given when its zone first appears on the
// page, Eastern in rows 12 and 13 and Central in rows 14 and 15; later changes in rows 16 to 18
// repeat the zone name alone. Rows 19 to 21 have no zone and so read as Eastern from row 18.
// Deleting row 18's zone would make 863 and the codes below it read as Central.
inline constexpr ListingPage kFloridaPages[] = {
    {.rows = kFloridaPage1Rows},
    {.rows = kFloridaPage2Rows},
};
// Area codes are not in numerical order across this listing: 448 opens page 2, after 813 at the
// end of page 1. A lookup must therefore scan the rows instead of relying on a sorted sequence.
// Both 448 and 850 also occur twice, once for their Eastern cities and once for their Central
// ones, so a scan that stops at the first match misses the second zone.
inline constexpr RegionListing kFlorida{
    .code = "FL", .name = "Florida", .header = HeaderKind::State, .pages = kFloridaPages};

// GA "Georgia": header State, one page.
inline constexpr ListingRow kGeorgiaRows[] = {
    {.row = 12, .area_code = "229", .city = "Albany, Valdosta", .zone = "Eastern"},
    {.row = 13,
     .area_code = "404",
     .city = "Atlanta, Candler-mcafee, College Park",
     .zone = "(GMT -5)",
     .zone_col = 72},
    {.row = 14, .area_code = "470", .city = "Atlanta"},
    {.row = 15, .area_code = "478", .city = "Macon, Warner Robins"},
    {.row = 16, .area_code = "678", .city = "Atlanta, Alpharetta, Candler-McAfee"},
    {.row = 17, .area_code = "706", .city = "Augusta, Athens, Columbus"},
    {.row = 18, .area_code = "762", .city = "Augusta, Athens, Columbus"},
    {.row = 19, .area_code = "770", .city = "Roswell, Alpharetta, Atlanta"},
    {.row = 20, .area_code = "912", .city = "Savannah, Hinesville, Statesboro"},
};
// The texts for 706 and 762 are identical but stored separately, so an edit to one has to be
// repeated in the other. One place name is written "Candler-mcafee" for 404 and "Candler-McAfee"
// for 678, and a case-sensitive search finds just one of the two rows.
inline constexpr ListingPage kGeorgiaPages[] = {{.rows = kGeorgiaRows}};
inline constexpr RegionListing kGeorgia{
    .code = "GA", .name = "Georgia", .header = HeaderKind::State, .pages = kGeorgiaPages};

// HI "Hawai'i": header State, one page.
inline constexpr ListingRow kHawaiiRows[] = {
    {.row = 12, .area_code = "808", .city = "The entire state", .zone = "Hawai'i"},
    {.row = 13, .zone = "(GMT -10)"},
};
// As with Alaska, the two-digit offset is nine characters long and relies on the default column 71
// to end in column 79. Adding the zone_col of 72 that the one-digit offsets use would push its
// closing bracket to column 80.
inline constexpr ListingPage kHawaiiPages[] = {{.rows = kHawaiiRows}};
// The apostrophe is part of the drawn name and of the zone text in row 12, while the identifier
// has to do without it. Inside a double-quoted literal it needs no escape.
inline constexpr RegionListing kHawaii{
    .code = "HI", .name = "Hawai'i", .header = HeaderKind::State, .pages = kHawaiiPages};

// IA "Iowa": header State, one page.
inline constexpr ListingRow kIowaRows[] = {
    {.row = 12, .area_code = "319", .city = "Cedar Rapids, Burlington, Cedar Falls", .zone = "Central"},
    {.row = 13, .area_code = "515", .city = "Des Moines, Ames, Ankeny", .zone = "(GMT -6)", .zone_col = 72},
    {.row = 14, .area_code = "563", .city = "Davenport, Bettendorf, Clinton"},
    {.row = 15, .area_code = "641", .city = "Mason City, Marshalltown, Ottumwa"},
    {.row = 16, .area_code = "712", .city = "Sioux City, Council Bluffs"},
};
// "Central" in row 12 holds for the five codes down to 712, since no later row names another zone.
// A code from a different zone would have to name its own, and the row after it would then have to
// name Central again.
inline constexpr ListingPage kIowaPages[] = {{.rows = kIowaRows}};
// Iowa stands before Idaho because the order goes by code, IA before ID, and not by name.
inline constexpr RegionListing kIowa{.code = "IA", .name = "Iowa", .header = HeaderKind::State, .pages = kIowaPages};

// ID "Idaho": header State, one page.
inline constexpr ListingRow kIdahoRows[] = {
    {.row = 12, .area_code = "208", .city = "The entire state", .zone = "Mountain"},
    {.row = 13, .area_code = "986", .city = "The entire state", .zone = "(GMT -7)", .zone_col = 72},
    {.row = 14, .zone = "and"},
    {.row = 15, .zone = "Pacific"},
    {.row = 16, .zone = "(GMT -8)", .zone_col = 72},
};
// Both zones apply to "The entire state", so they are stacked in the zone column instead of being
// split by city. Rows 12 to 16 read downwards as Mountain, its offset, "and", Pacific, its offset,
// and the last three rows carry nothing but zone text. The stack is longer than the list of codes,
// so the page's height comes from the zones: two codes but five rows.
inline constexpr ListingPage kIdahoPages[] = {{.rows = kIdahoRows}};
// Because neither 208 nor 986 has a row of its own for each zone, a program cannot tell from this
// listing which part of the state keeps which time. It can only show the stacked text.
inline constexpr RegionListing kIdaho{.code = "ID", .name = "Idaho", .header = HeaderKind::State, .pages = kIdahoPages};

// IL "Illinois": header State, one page.
inline constexpr ListingRow kIllinoisRows[] = {
    {.row = 12, .area_code = "217", .city = "Springfield, Champaign, Charleston", .zone = "Central"},
    {.row = 13, .area_code = "224", .city = "Elgin, Algonquin, Arlington Heights", .zone = "(GMT -6)", .zone_col = 72},
    {.row = 14, .area_code = "309", .city = "Peoria, Bloomington, East Moline"},
    {.row = 15, .area_code = "312", .city = "Chicago"},
    {.row = 16, .area_code = "331", .city = "Aurora, Addison, Bartlett"},
    {.row = 17, .area_code = "618", .city = "Belleville, Alton, Carbondale"},
    {.row = 18, .area_code = "630", .city = "Aurora, Addison, Bartlett"},
    {.row = 19, .area_code = "708", .city = "Cicero, Bellwood, Berwyn"},
    {.row = 20, .area_code = "773", .city = "Chicago"},
    {.row = 21, .area_code = "779", .city = "Rockford, Belvidere, Crystal Lake"},
    {.row = 22, .area_code = "847", .city = "Elgin, Algonquin, Arlington Heights"},
    {.row = 23, .area_code = "872", .city = "Chicago"},
};
inline constexpr ListingPage kIllinoisPages[] = {{.rows = kIllinoisRows}};
inline constexpr RegionListing kIllinois{
    .code = "IL", .name = "Illinois", .header = HeaderKind::State, .pages = kIllinoisPages};

// IN "Indiana": header State, one page.
inline constexpr ListingRow kIndianaRows[] = {
    {.row = 12, .area_code = "219", .city = "Hammond, Gary", .zone = "Eastern"},
    {.row = 13, .zone = "(GMT -5)", .zone_col = 72},
    {.row = 14, .area_code = "219", .city = "East Chicago", .zone = "Central"},
    {.row = 15, .zone = "(GMT -6)", .zone_col = 72},
    {.row = 16, .area_code = "260", .city = "Fort Wayne", .zone = "Eastern"},
    {.row = 17, .area_code = "317", .city = "Indianapolis, Carmel, Fishers"},
    {.row = 18, .area_code = "463", .city = "Indianapolis"},
    {.row = 19, .area_code = "574", .city = "South Bend, Elkhart, Goshen"},
    {.row = 20, .area_code = "765", .city = "Muncie, Anderson, Kokomo"},
    {.row = 21, .area_code = "812", .city = "Bloomington, Clarksville"},
    {.row = 22, .area_code = "812", .city = "Evansville", .zone = "Central"},
    {.row = 23, .area_code = "930", .city = "Evansville"},
    {.row = 24, .area_code = "930", .city = "Michigan City", .zone = "Eastern"},
};
// Codes 219, 812 and 930 each take two rows because their cities are listed under different zones.
// The zone carries downwards until another is named: 317 to 765 and the first 812 row read as
// Eastern from row 16, and the 930 row for Evansville reads as Central from row 22. Sorting or
// moving rows would therefore change the zone a code appears to have, even with its own text
// untouched.
inline constexpr ListingPage kIndianaPages[] = {{.rows = kIndianaRows}};
// This listing runs to row 24, one line below the last row of the full pages in the multi-page
// listings. Pennsylvania is the other state that goes that far, and code that clears or frames the
// page area has to cover that line as well.
inline constexpr RegionListing kIndiana{
    .code = "IN", .name = "Indiana", .header = HeaderKind::State, .pages = kIndianaPages};

// KS "Kansas": header State, one page.
inline constexpr ListingRow kKansasRows[] = {
    {.row = 12, .area_code = "316", .city = "Wichita", .zone = "Central"},
    {.row = 13, .zone = "(GMT -6)", .zone_col = 72},
    {.row = 14, .area_code = "620", .city = "Hutchinson, Dodge City, Emporia", .zone = "Central"},
    {.row = 15, .area_code = "620", .city = "Syracuse", .zone = "Mountain"},
    {.row = 16, .zone = "(GMT -7)", .zone_col = 72},
    {.row = 17, .area_code = "785", .city = "Topeka, Hays, Lawrence", .zone = "Central"},
    {.row = 18, .area_code = "785", .city = "Goodland", .zone = "Mountain"},
    {.row = 19, .area_code = "913", .city = "Overland Park, Kansas City, Leavenworth", .zone = "Central"},
};
// Area codes 620 and 785 are split between Central and Mountain, one row for each. From row 14 on,
// every row with an area code names its zone, so those rows can be read without looking upwards;
// row 16 has only the offset for Mountain in row 15. Row 17 returns to Central without an offset
// because row 13 has already given it.
inline constexpr ListingPage kKansasPages[] = {{.rows = kKansasRows}};
inline constexpr RegionListing kKansas{
    .code = "KS", .name = "Kansas", .header = HeaderKind::State, .pages = kKansasPages};

// KY "Kentucky": header State, one page.
inline constexpr ListingRow kKentuckyRows[] = {
    {.row = 12, .area_code = "270", .city = "Elizabethtown", .zone = "Eastern"},
    {.row = 13, .zone = "(GMT-5)", .zone_col = 73},
    {.row = 14, .area_code = "270", .city = "Bowling Green, Henderson", .zone = "Central"},
    {.row = 15, .zone = "(GMT-6)", .zone_col = 73},
    {.row = 16, .area_code = "364", .city = "Elizabethtown", .zone = "Eastern"},
    {.row = 17, .area_code = "364", .city = "Bowling Green, Henderson", .zone = "Central"},
    {.row = 18, .area_code = "502", .city = "Louisville, Frankfort", .zone = "Eastern"},
    {.row = 19, .area_code = "606", .city = "Ashland"},
    {.row = 20, .area_code = "606", .city = "Clinton County", .zone = "Central"},
    {.row = 21, .area_code = "859", .city = "Lexington-Fayette, Covington, Florence", .zone = "Eastern"},
};
// The offsets here are written without a space, "(GMT-5)", which makes them seven characters long.
// Their zone_col is therefore 73, and 73 + 7 - 1 again gives column 79. Putting the space back
// would mean lowering the column to 72 in the same edit. Code that searches for "(GMT -" will not
// match these two rows.
inline constexpr ListingPage kKentuckyPages[] = {{.rows = kKentuckyRows}};
// Codes 270, 364 and 606 each appear under both zones. The first 606 row, for Ashland, names no
// zone and takes Eastern from 502 above it, while Clinton County in the next row names Central
// explicitly; row 21 then has to name Eastern again for 859.
inline constexpr RegionListing kKentucky{
    .code = "KY", .name = "Kentucky", .header = HeaderKind::State, .pages = kKentuckyPages};

// LA "Louisiana": header State, one page.
inline constexpr ListingRow kLouisianaRows[] = {
    {.row = 12, .area_code = "225", .city = "Baton Rouge", .zone = "Central"},
    {.row = 13, .area_code = "318", .city = "Shreveport, Alexandria, Bossier City", .zone = "(GMT -6)", .zone_col = 72},
    {.row = 14, .area_code = "337", .city = "Lafayette, Lake Charles, New Iberia"},
    {.row = 15, .area_code = "504", .city = "New Orleans, Chalmette, Harvey"},
    {.row = 16, .area_code = "985", .city = "Houma, Laplace, Slidell"},
};
// Five codes share one zone, so the zone column is used in the first two rows alone. Row 12 must
// remain the first line: if 225 were removed, "Central" would have to move to the code that takes
// its place, or the offset would stand without a zone name.
inline constexpr ListingPage kLouisianaPages[] = {{.rows = kLouisianaRows}};
inline constexpr RegionListing kLouisiana{
    .code = "LA", .name = "Louisiana", .header = HeaderKind::State, .pages = kLouisianaPages};

// MA "Massachusettes": header State, one page.
inline constexpr ListingRow kMassachusettsRows[] = {
    {.row = 12, .area_code = "339", .city = "Boston, Arlington, Braintree", .zone = "Eastern"},
    {.row = 13, .area_code = "351", .city = "Lowell, Beverly, Chelmsford", .zone = "(GMT -5)", .zone_col = 72},
    {.row = 14, .area_code = "413", .city = "Springfield, Agawam, Chicopee"},
    {.row = 15, .area_code = "508", .city = "Worcester, Attleboro, Barnstable Town"},
    {.row = 16, .area_code = "617", .city = "Boston, Belmont, Brookline"},
    {.row = 17, .area_code = "774", .city = "Worcester, Attleboro, Barnstable Town"},
    {.row = 18, .area_code = "781", .city = "Boston, Arlington, Braintree"},
    {.row = 19, .area_code = "857", .city = "Boston, Belmont, Brookline"},
    {.row = 20, .area_code = "978", .city = "Lowell, Beverly, Chelmsford"},
};
// Eight of the nine codes form pairs with the same city text: 339 with 781, 351 with 978, 508 with
// 774, and 617 with 857. The paired rows are not adjacent because the codes are in numerical
// order, so after editing one text look further down for its twin.
inline constexpr ListingPage kMassachusettsPages[] = {{.rows = kMassachusettsRows}};
// The identifier and the drawn name are spelled differently, as for Delaware. Matching user input
// against the name field would need the spelling stored here, whereas the code "MA" is unaffected.
inline constexpr RegionListing kMassachusetts{
    .code = "MA", .name = "Massachusettes", .header = HeaderKind::State, .pages = kMassachusettsPages};

// MD "Maryland": header State, one page.
inline constexpr ListingRow kMarylandRows[] = {
    {.row = 12, .area_code = "240", .city = "Germantown, Aspen Hill, Bethesda", .zone = "Eastern"},
    {.row = 13, .area_code = "301", .city = "Germantown, Aspen Hill, Bethesda", .zone = "(GMT -5)", .zone_col = 72},
    {.row = 14, .area_code = "410", .city = "Baltimore, Annapolis, Arbutus"},
    {.row = 15, .area_code = "443", .city = "Baltimore, Annapolis, Arbutus"},
    {.row = 16, .area_code = "667", .city = "Baltimore, Annapolis, Arbutus"},
};
// Two texts serve five codes: the Germantown one for 240 and 301, the Baltimore one for 410, 443
// and 667. City text alone therefore cannot serve as a key for a row.
inline constexpr ListingPage kMarylandPages[] = {{.rows = kMarylandRows}};
inline constexpr RegionListing kMaryland{
    .code = "MD", .name = "Maryland", .header = HeaderKind::State, .pages = kMarylandPages};

// ME "Maine": header State, one page.
inline constexpr ListingRow kMaineRows[] = {
    {.row = 12, .area_code = "207", .city = "The entire state", .zone = "Eastern"},
    {.row = 13, .zone = "(GMT -5)", .zone_col = 72},
};
// Row 13 holds only the offset and depends on row 12 for its meaning. In a state with more codes
// the same offset shares its line with the second code.
inline constexpr ListingPage kMainePages[] = {{.rows = kMaineRows}};
inline constexpr RegionListing kMaine{.code = "ME", .name = "Maine", .header = HeaderKind::State, .pages = kMainePages};

// MI "Michigan": header State, 2 pages.
// Page 1 of 2:
inline constexpr ListingRow kMichiganPage1Rows[] = {
    {.row = 12, .area_code = "231", .city = "Muskegon, Norton Shores, Shelby", .zone = "Eastern"},
    {.row = 13, .area_code = "248", .city = "Troy, Bloomfield, Farmington Hills", .zone = "(GMT -5)", .zone_col = 72},
    {.row = 14, .area_code = "269", .city = "Kalamazoo, Battle Creek, Portage"},
    {.row = 15, .area_code = "313", .city = "Detroit, Allen Park, Dearborn"},
    {.row = 16, .area_code = "517", .city = "Lansing, Adrian, Clinton"},
    {.row = 17, .area_code = "586", .city = "Warren, Clinton, Eastpointe"},
    {.row = 18, .area_code = "616", .city = "Grand Rapids, Forest Hills, Holland"},
    {.row = 19, .area_code = "734", .city = "Ann Arbor, Canton, Garden City"},
    {.row = 20, .area_code = "810", .city = "Flint, Burton, Port Huron"},
    {.row = 21, .area_code = "906", .city = "Marquette. Sault Sait Marie"},
    {.row = 22, .area_code = "906", .city = "Iron Mountain", .zone = "Central"},
    {.row = 23, .zone = "(GMT -6)", .zone_col = 72},
};
// Page 2 of 2:
inline constexpr ListingRow kMichiganPage2Rows[] = {
    {.row = 12, .area_code = "947", .city = "Troy, Bloomfield, Farmington Hills", .zone = "Eastern"},
    {.row = 13, .area_code = "989", .city = "Saginaw, Bay City, Harrison", .zone = "(GMT -5)", .zone_col = 72},
};
// Page 1 ends with a change of zone: Iron Mountain in row 22 is Central, and row 23 gives that
// zone's offset. Page 2 therefore has to name Eastern again for 947, or the code would seem to
// continue in Central. The pages hold 12 and 2 rows; set as a single page they would run from row
// 12 to row 25, beyond the lowest row used in this header.
inline constexpr ListingPage kMichiganPages[] = {
    {.rows = kMichiganPage1Rows},
    {.rows = kMichiganPage2Rows},
};
// Area code 906 has one row for its Eastern cities and one for its Central city. The Eastern row
// names no zone and takes it from row 12, nine lines above, so a zone inserted anywhere between
// them would change how 906 reads.
inline constexpr RegionListing kMichigan{
    .code = "MI", .name = "Michigan", .header = HeaderKind::State, .pages = kMichiganPages};

// MN "Minnesota": header State, one page.
inline constexpr ListingRow kMinnesotaRows[] = {
    {.row = 12, .area_code = "218", .city = "Duluth, Andover, Moorhead", .zone = "Central"},
    {.row = 13, .area_code = "320", .city = "St. Cloud", .zone = "(GMT -6)", .zone_col = 72},
    {.row = 14, .area_code = "507", .city = "Rochester, Austin, Faribault"},
    {.row = 15, .area_code = "612", .city = "Minneapolis, Crystal, Golden Valley"},
    {.row = 16, .area_code = "651", .city = "St. Paul, Apple Valley, Cottage Grove"},
    {.row = 17, .area_code = "763", .city = "Brooklyn Park, Blaine, Brooklyn Center"},
    {.row = 18, .area_code = "952", .city = "Bloomington, Burnsville, Chanhassen"},
};
// With seven codes in a single zone, rows 14 to 18 leave the zone out. An absent zone means "as
// above" to the reader and not that the zone is unknown, so code that exports these rows one by
// one has to carry the last named zone forward.
inline constexpr ListingPage kMinnesotaPages[] = {{.rows = kMinnesotaRows}};
inline constexpr RegionListing kMinnesota{
    .code = "MN", .name = "Minnesota", .header = HeaderKind::State, .pages = kMinnesotaPages};

// MO "Missouri": header State, one page.
inline constexpr ListingRow kMissouriRows[] = {
    {.row = 12, .area_code = "314", .city = "St. Louis, Affton, Ferguson", .zone = "Central"},
    {.row = 13, .area_code = "417", .city = "Springfield, Joplin", .zone = "(GMT -6)", .zone_col = 72},
    {.row = 14, .area_code = "573", .city = "Columbia, Cape Girardeau, Jefferson City"},
    {.row = 15, .area_code = "636", .city = "O'Fallon, Ballwin, Chesterfield"},
    {.row = 16, .area_code = "660", .city = "Sedalia"},
    {.row = 17, .area_code = "816", .city = "Kansas City, Belton, Blue Springs"},
};
// The texts vary in length, up to 40 characters for 573, and share their line with the zone in
// rows 12 and 13. A longer city text there has to end before column 71, or be split over two rows
// as in Alabama.
inline constexpr ListingPage kMissouriPages[] = {{.rows = kMissouriRows}};
// Missouri precedes Mississippi because MO sorts before MS, so its position should not be
// corrected to follow the names.
inline constexpr RegionListing kMissouri{
    .code = "MO", .name = "Missouri", .header = HeaderKind::State, .pages = kMissouriPages};

// MS "Mississippi": header State, one page.
inline constexpr ListingRow kMississippiRows[] = {
    {.row = 12, .area_code = "228", .city = "Gulfport, Biloxi, Pascagoula", .zone = "Central"},
    {.row = 13, .area_code = "601", .city = "Jackson, Clinton, Hattiesburg", .zone = "(GMT -6)", .zone_col = 72},
    {.row = 14, .area_code = "662", .city = "Southaven, Clarksdale, Columbus"},
    {.row = 15, .area_code = "769", .city = "Jackson, Clinton, Hattiesburg"},
};
// The texts for 601 and 769 are the same and have to be edited together. Since 601 sits in row 13,
// its line also carries the offset; swapping the two rows' codes is harmless to the layout, but
// moving the whole row would take the offset with it.
inline constexpr ListingPage kMississippiPages[] = {{.rows = kMississippiRows}};
inline constexpr RegionListing kMississippi{
    .code = "MS", .name = "Mississippi", .header = HeaderKind::State, .pages = kMississippiPages};

// MT "Montana": header State, one page.
inline constexpr ListingRow kMontanaRows[] = {
    {.row = 12, .area_code = "406", .city = "The entire state", .zone = "Mountain"},
    {.row = 13, .zone = "(GMT -7)", .zone_col = 72},
};
// A single-code state needs two lines, the second one for the offset. Dropping row 13 would leave
// the zone named without its distance from GMT.
inline constexpr ListingPage kMontanaPages[] = {{.rows = kMontanaRows}};
inline constexpr RegionListing kMontana{
    .code = "MT", .name = "Montana", .header = HeaderKind::State, .pages = kMontanaPages};

// ---- North Carolina to Wyoming ----------------------------------------------

// NC "North Carolina": header State, one page.
inline constexpr ListingRow kNorthCarolinaRows[] = {
    {.row = 12, .area_code = "252", .city = "Greenville, Havelock, Kinston", .zone = "Eastern"},
    {.row = 13, .area_code = "336", .city = "Greensboro, Asheboro, Burlington", .zone = "(GMT -5)", .zone_col = 72},
    {.row = 14, .area_code = "704", .city = "Charlotte, Concord, Gastonia"},
    {.row = 15, .area_code = "743", .city = "Greensboro"},
    {.row = 16, .area_code = "828", .city = "Asheville, Hickory"},
    {.row = 17, .area_code = "910", .city = "Fayetteville, Fort Bragg, Jacksonville"},
    {.row = 18, .area_code = "919", .city = "Raleigh, Apex, Cary"},
    {.row = 19, .area_code = "980", .city = "Charlotte, Concord, Gastonia"},
    {.row = 20, .area_code = "984", .city = "Raleigh, Apex, Cary"},
};
// The Charlotte text appears under 704 and 980, the Raleigh text under 919 and 984. "Greensboro"
// under 743 is just the first city of the 336 text, so shared wording is not a reliable sign that
// two codes cover the same list.
inline constexpr ListingPage kNorthCarolinaPages[] = {{.rows = kNorthCarolinaRows}};
inline constexpr RegionListing kNorthCarolina{
    .code = "NC", .name = "North Carolina", .header = HeaderKind::State, .pages = kNorthCarolinaPages};

// ND "North Dakota": header State, one page.
inline constexpr ListingRow kNorthDakotaRows[] = {
    {.row = 12, .area_code = "701", .city = "The entire state", .zone = "Central"},
    {.row = 13, .zone = "(GMT -6)", .zone_col = 72},
    {.row = 14, .zone = "and"},
    {.row = 15, .zone = "Mountain"},
    {.row = 16, .zone = "(GMT -7)", .zone_col = 72},
};
// The zone stack has the same five-line form as Idaho's, but with one area code just row 12 has
// anything on the left. The word "and" sets no zone_col and so starts in column 71 under the zone
// names, while the eight-character offsets are moved one column to the right.
inline constexpr ListingPage kNorthDakotaPages[] = {{.rows = kNorthDakotaRows}};
inline constexpr RegionListing kNorthDakota{
    .code = "ND", .name = "North Dakota", .header = HeaderKind::State, .pages = kNorthDakotaPages};

// NE "Nebraska": header State, one page.
inline constexpr ListingRow kNebraskaRows[] = {
    {.row = 12, .area_code = "308", .city = "Grand Island, Kearney, North Platte", .zone = "Central"},
    {.row = 13, .zone = "(GMT -6)", .zone_col = 72},
    {.row = 14, .area_code = "308", .city = "Crawford, Gering, Sidney", .zone = "Mountain"},
    {.row = 15, .zone = "(GMT -7)", .zone_col = 72},
    {.row = 16, .area_code = "402", .city = "Omaha, Bellevue, Columbus", .zone = "Central"},
    {.row = 17, .area_code = "531", .city = "Omaha"},
};
// Area code 308 is split by zone, and each half is followed by its own offset row. Row 16 must
// name Central again, because 402 and 531 would otherwise read as Mountain from row 14. It needs
// no new offset, since row 13 has already given the one for Central.
inline constexpr ListingPage kNebraskaPages[] = {{.rows = kNebraskaRows}};
inline constexpr RegionListing kNebraska{
    .code = "NE", .name = "Nebraska", .header = HeaderKind::State, .pages = kNebraskaPages};

// NH "New Hampshire": header State, one page.
inline constexpr ListingRow kNewHampshireRows[] = {
    {.row = 12, .area_code = "603", .city = "The entire state", .zone = "Eastern"},
    {.row = 13, .zone = "(GMT -5)", .zone_col = 72},
};
// The text "The entire state" takes the place of a city list. It is ordinary text in the city
// field, so code that splits cities at commas would treat it as a single city unless it checks for
// this wording.
inline constexpr ListingPage kNewHampshirePages[] = {{.rows = kNewHampshireRows}};
inline constexpr RegionListing kNewHampshire{
    .code = "NH", .name = "New Hampshire", .header = HeaderKind::State, .pages = kNewHampshirePages};

// NJ "New Jersey": header State, one page.
inline constexpr ListingRow kNewJerseyRows[] = {
    {.row = 12, .area_code = "201", .city = "Jersey City, Bayonne, Bergenfield", .zone = "Eastern"},
    {.row = 13, .area_code = "551", .city = "Jersey City, Bayonne, Bergenfield", .zone = "(GMT -5)", .zone_col = 72},
    {.row = 14, .area_code = "609", .city = "Trenton, Atlantic City, Ewing"},
    {.row = 15, .area_code = "640", .city = "Trenton"},
    {.row = 16, .area_code = "732", .city = "Toms River, Brick, Carteret"},
    {.row = 17, .area_code = "848", .city = "Toms River, Brick, Carteret"},
    {.row = 18, .area_code = "856", .city = "Camden, Bridgeton, Cherry Hill"},
    {.row = 19, .area_code = "862", .city = "Newark, Belleville, Bloomfield"},
    {.row = 20, .area_code = "908", .city = "Elizabeth, Cranford, Hillside"},
    {.row = 21, .area_code = "973", .city = "Newark, Belleville, Bloomfield"},
};
// Three pairs of codes share their text: 201 with 551, 732 with 848, and 862 with 973. The first
// pair occupies rows 12 and 13, which also hold the zone and its offset, so those two rows differ
// in more than their area codes.
inline constexpr ListingPage kNewJerseyPages[] = {{.rows = kNewJerseyRows}};
inline constexpr RegionListing kNewJersey{
    .code = "NJ", .name = "New Jersey", .header = HeaderKind::State, .pages = kNewJerseyPages};

// NM "New Mexico": header State, one page.
inline constexpr ListingRow kNewMexicoRows[] = {
    {.row = 12, .area_code = "505", .city = "Albuquerque, Farmington, Gallup", .zone = "Mountain"},
    {.row = 13, .area_code = "575", .city = "Las Cruces, Alamogordo, Carlsbad", .zone = "(GMT -7)", .zone_col = 72},
};
// Two codes fill exactly the two lines that the zone and its offset need. If one code were
// removed, row 13 would still have to stay as an offset-only row, as in the single-code states.
inline constexpr ListingPage kNewMexicoPages[] = {{.rows = kNewMexicoRows}};
inline constexpr RegionListing kNewMexico{
    .code = "NM", .name = "New Mexico", .header = HeaderKind::State, .pages = kNewMexicoPages};

// NV "Nevada": header State, one page.
inline constexpr ListingRow kNevadaRows[] = {
    {.row = 12, .area_code = "702", .city = "Las Vegas, Henderson, North Las Vegas", .zone = "Mountain"},
    {.row = 13,
     .area_code = "725",
     .city = "Las Vegas, Henderson, North Las Vegas",
     .zone = "(GMT -7)",
     .zone_col = 72},
    {.row = 14, .area_code = "775", .city = "Reno, Carson City, Pahrump"},
};
// Rows 12 and 13 have the same city text but different zone text, so removing one as a duplicate
// would lose a code and either the zone name or its offset.
inline constexpr ListingPage kNevadaPages[] = {{.rows = kNevadaRows}};
inline constexpr RegionListing kNevada{
    .code = "NV", .name = "Nevada", .header = HeaderKind::State, .pages = kNevadaPages};

// NY "New York": header State, 2 pages.
// Page 1 of 2:
inline constexpr ListingRow kNewYorkPage1Rows[] = {
    {.row = 12, .area_code = "212", .city = "New York, Manhattan, New York City", .zone = "Eastern"},
    {.row = 13, .area_code = "315", .city = "Syracuse, Auburn, Rome", .zone = "(GMT -5)", .zone_col = 72},
    {.row = 14, .area_code = "332", .city = "New York"},
    {.row = 15, .area_code = "347", .city = "New York, Bronx, Brooklyn"},
    {.row = 16, .area_code = "516", .city = "Hempstead, Baldwin, East Meadow"},
    {.row = 17, .area_code = "518", .city = "Albany, Rotterdam, Saratoga Springs"},
    {.row = 18, .area_code = "585", .city = "Rochester, Brighton, Irondequoit"},
    {.row = 19, .area_code = "607", .city = "Binghamton, Elmira, Ithaca"},
    {.row = 20, .area_code = "631", .city = "Brentwood, Bay Shore, Centereach"},
    {.row = 21, .area_code = "646", .city = "New York, Manhattan, New York City"},
    {.row = 22, .area_code = "680", .city = "Syracuse"},
    {.row = 23, .area_code = "716", .city = "Buffalo, Cheektowaga, Jamestown"},
};
// Page 2 of 2:
inline constexpr ListingRow kNewYorkPage2Rows[] = {
    {.row = 12, .area_code = "718", .city = "New York, Bronx, Brooklyn", .zone = "Eastern"},
    {.row = 13, .area_code = "838", .city = "Albany", .zone = "(GMT -5)", .zone_col = 72},
    {.row = 14, .area_code = "845", .city = "New City, Kingston, Middletown"},
    {.row = 15, .area_code = "914", .city = "Yonkers, Harrison, Mount Vernon"},
    {.row = 16, .area_code = "917", .city = "New York, Bronx, Brooklyn"},
    {.row = 17, .area_code = "929", .city = "New York, Bronx, Brooklyn"},
    {.row = 18, .area_code = "934", .city = "Brentwood"},
};
// The listing has 19 rows, 12 on page 1 and 7 on page 2. Codes run in numerical order across the
// break, from 716 to 718, so a new code that belongs on page 1 would push its last row over to the
// top of page 2. The zone and offset texts must then stay with rows 12 and 13 instead of moving
// along with the codes.
inline constexpr ListingPage kNewYorkPages[] = {
    {.rows = kNewYorkPage1Rows},
    {.rows = kNewYorkPage2Rows},
};
// The text naming the Bronx and Brooklyn occurs four times, once on page 1 under 347 and three
// times on page 2 under 718, 917 and 929. An edit made on one page alone would leave the two pages
// in disagreement.
inline constexpr RegionListing kNewYork{
    .code = "NY", .name = "New York", .header = HeaderKind::State, .pages = kNewYorkPages};

// OH "Ohio": header State, one page.
inline constexpr ListingRow kOhioRows[] = {
    {.row = 12, .area_code = "216", .city = "Cleveland, Brook Park, Cleveland Heights", .zone = "Eastern"},
    {.row = 13, .area_code = "220", .city = "Newark", .zone = "(GMT -5)", .zone_col = 72},
    {.row = 14, .area_code = "234", .city = "Akron, Alliance, Austintown"},
    {.row = 15, .area_code = "330", .city = "Akron, Alliance, Austintown"},
    {.row = 16, .area_code = "380", .city = "Columbus"},
    {.row = 17, .area_code = "419", .city = "Toledo, Ashland, Bowling Green"},
    {.row = 18, .area_code = "440", .city = "Parma, Ashtabula, Eastlake"},
    {.row = 19, .area_code = "513", .city = "Cincinnati, Fairfield, Hamilton"},
    {.row = 20, .area_code = "567", .city = "Toledo, Ashland, Bowling Green"},
    {.row = 21, .area_code = "614", .city = "Columbus, Dublin, Gahanna"},
    {.row = 22, .area_code = "740", .city = "Newark, Athens, Chillicothe"},
    {.row = 23, .area_code = "937", .city = "Dayton, Beavercreek, Centerville"},
};
// Twelve codes take the page down to row 23. Codes 234 and 330 share a text, as do 419 and 567,
// while 220 and 380 name just the first city of the longer entries for 740 and 614.
inline constexpr ListingPage kOhioPages[] = {{.rows = kOhioRows}};
inline constexpr RegionListing kOhio{.code = "OH", .name = "Ohio", .header = HeaderKind::State, .pages = kOhioPages};

// OK "Oklahoma": header State, one page.
inline constexpr ListingRow kOklahomaRows[] = {
    {.row = 12, .area_code = "405", .city = "Oklahoma City, Bethany, Del City", .zone = "Central"},
    {.row = 13, .area_code = "539", .city = "Tulsa, Bartlesville, Broken Arrow", .zone = "(GMT -6)", .zone_col = 72},
    {.row = 14, .area_code = "580", .city = "Lawton, Altus, Ardmore"},
    {.row = 15, .area_code = "918", .city = "Tulsa, Bartlesville, Broken Arrow"},
};
// The Tulsa text is stored for both 539 and 918. Row 13 also carries the offset for Central, so
// replacing that row with a copy of row 15 would remove the offset from the page.
inline constexpr ListingPage kOklahomaPages[] = {{.rows = kOklahomaRows}};
inline constexpr RegionListing kOklahoma{
    .code = "OK", .name = "Oklahoma", .header = HeaderKind::State, .pages = kOklahomaPages};

// OR "Oregon": header State, one page.
inline constexpr ListingRow kOregonRows[] = {
    {.row = 12, .area_code = "458", .city = "Eugene", .zone = "Pacific"},
    {.row = 13, .area_code = "503", .city = "Portland, Aloha, Beaverton", .zone = "(GMT -8)", .zone_col = 72},
    {.row = 14, .area_code = "541", .city = "Jordan Valley", .zone = "Mountain"},
    {.row = 15, .zone = "(GMT -7)", .zone_col = 72},
    {.row = 16, .area_code = "541", .city = "Eugene, Albany, Bend", .zone = "Pacific"},
    {.row = 17, .area_code = "971", .city = "Portland, Aloha, Beaverton"},
};
// Area code 541 comes first for Jordan Valley in Mountain and then for its Pacific cities. Row
// 13's offset belongs to Pacific in row 12, and row 15's to Mountain in row 14. Row 16 returns to
// Pacific by name, which 971 in row 17 then relies on.
inline constexpr ListingPage kOregonPages[] = {{.rows = kOregonRows}};
inline constexpr RegionListing kOregon{
    .code = "OR", .name = "Oregon", .header = HeaderKind::State, .pages = kOregonPages};

// PA "Pennsylvania": header State, one page.
inline constexpr ListingRow kPennsylvaniaRows[] = {
    {.row = 12, .area_code = "215", .city = "Philadelphia, Levittown", .zone = "Eastern"},
    {.row = 13, .area_code = "223", .city = "Lancaster", .zone = "(GMT -5)"},
    {.row = 14, .area_code = "267", .city = "Philadelphia, Levittown"},
    {.row = 15, .area_code = "272", .city = "Scranton, Back Mountain, Hazleton"},
    {.row = 16, .area_code = "412", .city = "Pittsburgh, Bethel Park, McCandless"},
    {.row = 17, .area_code = "445", .city = "Philadelphia"},
    {.row = 18, .area_code = "484", .city = "Allentown, Bethlehem, Chester"},
    {.row = 19, .area_code = "570", .city = "Scranton, Back Mountain, Hazleton"},
    {.row = 20, .area_code = "610", .city = "Allentown, Bethlehem, Chester"},
    {.row = 21, .area_code = "717", .city = "Lancaster, Harrisburg, Lebanon"},
    {.row = 22, .area_code = "724", .city = "New Castle, McCandless, Monroeville"},
    {.row = 23, .area_code = "814", .city = "Erie, Altoona, Johnstown"},
    {.row = 24, .area_code = "878", .city = "Pittsburgh, Bethel Park, McCandless"},
};
// Thirteen codes fit on one page by running from row 12 to row 24. Another code would need row 25,
// which no listing here uses, so the rows would have to be split over two pages, with numbering
// restarting at 12 and the zone repeated.
inline constexpr ListingPage kPennsylvaniaPages[] = {{.rows = kPennsylvaniaRows}};
// Four texts are shared by pairs of codes: 215 with 267, 272 with 570, 412 with 878, and 484 with
// 610. McCandless also appears in the 724 text, so changing that one name means editing three
// rows.
inline constexpr RegionListing kPennsylvania{
    .code = "PA", .name = "Pennsylvania", .header = HeaderKind::State, .pages = kPennsylvaniaPages};

// RI "Rhode Island": header State, one page.
inline constexpr ListingRow kRhodeIslandRows[] = {
    {.row = 12, .area_code = "401", .city = "The entire state", .zone = "Eastern"},
    {.row = 13, .zone = "(GMT -5)", .zone_col = 72},
};
// The offset row has no area code, so a count of area codes has to skip such rows: this page has
// two rows but one code.
inline constexpr ListingPage kRhodeIslandPages[] = {{.rows = kRhodeIslandRows}};
inline constexpr RegionListing kRhodeIsland{
    .code = "RI", .name = "Rhode Island", .header = HeaderKind::State, .pages = kRhodeIslandPages};

// SC "South Carolina": header State, one page.
inline constexpr ListingRow kSouthCarolinaRows[] = {
    {.row = 12, .area_code = "803", .city = "Columbia, Aiken, Rock Hill", .zone = "Eastern"},
    {.row = 13, .area_code = "843", .city = "Charleston, Florence, Goose Creek", .zone = "(GMT -5)", .zone_col = 72},
    {.row = 14, .area_code = "854", .city = "Charleston"},
    {.row = 15, .area_code = "864", .city = "Greenville, Anderson, Greenwood"},
};
// "Charleston" under 854 is the first city of the 843 text. Other states use the same city name,
// West Virginia among them, so a search by city has to report the state along with the area code.
inline constexpr ListingPage kSouthCarolinaPages[] = {{.rows = kSouthCarolinaRows}};
inline constexpr RegionListing kSouthCarolina{
    .code = "SC", .name = "South Carolina", .header = HeaderKind::State, .pages = kSouthCarolinaPages};

// SD "South Dakota": header State, one page.
inline constexpr ListingRow kSouthDakotaRows[] = {
    {.row = 12, .area_code = "605", .city = "The entire state", .zone = "Central"},
    {.row = 13, .zone = "(GMT -6)", .zone_col = 72},
};
inline constexpr ListingPage kSouthDakotaPages[] = {{.rows = kSouthDakotaRows}};
inline constexpr RegionListing kSouthDakota{
    .code = "SD", .name = "South Dakota", .header = HeaderKind::State, .pages = kSouthDakotaPages};

// TN "Tennessee": header State, one page.
inline constexpr ListingNote kTennesseeRow13Notes[] = {
    {.col = 44, .colour = 12, .text = "Some of southwestern 423 is Central."},
};
// A note's column is chosen so that its text ends in column 79. This text has 49 characters, so it
// starts at 80 - 49 = 31; the 36-character note for row 13 starts at 80 - 36 = 44. Rewording a
// note means working out its column again, since a longer text in the same place would run past
// that edge.
inline constexpr ListingNote kTennesseeRow20Notes[] = {
    {.col = 31, .colour = 12, .text = "The eastern part of Cumberland County is Eastern."},
};
// The note arrays stand above because rows 13 and 20 refer to them by name. Those two rows consist
// of notes alone, with no area code, city or zone, and each sits directly under the code it
// qualifies, 423 in row 12 and 931 in row 19. If either code moves, its note row has to move with
// it.
inline constexpr ListingRow kTennesseeRows[] = {
    {.row = 12, .area_code = "423", .city = "Chattanooga, Bristol, Cleveland", .zone = "Eastern"},
    {.row = 13, .notes = kTennesseeRow13Notes},
    {.row = 14, .area_code = "615", .city = "Nashville, Brentwood, Franklin", .zone = "Central"},
    {.row = 15, .area_code = "629", .city = "Nashville", .zone = "Central"},
    {.row = 16, .area_code = "731", .city = "Jackson", .zone = "Central"},
    {.row = 17, .area_code = "865", .city = "Knoxville, Maryville, Oak Ridge", .zone = "Eastern"},
    {.row = 18, .area_code = "901", .city = "Memphis, Bartlett, Collierville", .zone = "Central"},
    {.row = 19, .area_code = "931", .city = "Clarksville, Columbia, Cookeville", .zone = "Central"},
    {.row = 20, .notes = kTennesseeRow20Notes},
};
// Every row with an area code names its zone here, since the zones alternate down the page, and no
// row gives a GMT offset. Rows can therefore be reordered without changing a code's zone, provided
// the notes stay below their codes.
inline constexpr ListingPage kTennesseePages[] = {{.rows = kTennesseeRows}};
// The exceptions for parts of the state exist only as note text. Code that reads the zone field
// alone gets Eastern for the whole of 423 and Central for the whole of 931, and would have to show
// the notes to convey the rest.
inline constexpr RegionListing kTennessee{
    .code = "TN", .name = "Tennessee", .header = HeaderKind::State, .pages = kTennesseePages};

// TX "Texas": header State, 3 pages.
// Page 1 of 3:
inline constexpr ListingRow kTexasPage1Rows[] = {
    {.row = 12, .area_code = "210", .city = "San Antonio", .zone = "Central"},
    {.row = 13, .area_code = "214", .city = "Dallas, Allen, Arlington", .zone = "(GMT -6)", .zone_col = 72},
    {.row = 14, .area_code = "254", .city = "Killeen, Copperas Cove, Fort Hood"},
    {.row = 15, .area_code = "281", .city = "Houston, Alvin, Atascocita"},
    {.row = 16, .area_code = "325", .city = "Abilene, San Angelo"},
    {.row = 17, .area_code = "346", .city = "Houston, Alvin, Atascocita"},
    {.row = 18, .area_code = "361", .city = "Corpus Christi, Kingsville, Victoria"},
    {.row = 19, .area_code = "409", .city = "Beaumont, Galveston, Port Arthur"},
    {.row = 20, .area_code = "430", .city = "Tyler"},
    {.row = 21, .area_code = "432", .city = "Midland, Big Spring, Odessa"},
    {.row = 22, .area_code = "469", .city = "Dallas, Allen, Carrollton"},
    {.row = 23, .area_code = "512", .city = "Austin, Cedar Park, Georgetown"},
};
// Page 2 of 3:
inline constexpr ListingRow kTexasPage2Rows[] = {
    {.row = 12, .area_code = "682", .city = "Fort Worth, Arlington, Bedford", .zone = "Central"},
    {.row = 13, .area_code = "713", .city = "Houston, Alvin, Atascocita", .zone = "(GMT -6)", .zone_col = 72},
    {.row = 14, .area_code = "726", .city = "San Antonio"},
    {.row = 15, .area_code = "737", .city = "Austin, Cedar Park, Georgetown"},
    {.row = 16, .area_code = "806", .city = "Lubbock, Amarillo, Plainview"},
    {.row = 17, .area_code = "817", .city = "Fort Worth, Arlington, Bedford"},
    {.row = 18, .area_code = "830", .city = "New Braunfels, Del Rio, Eagle Pass"},
    {.row = 19, .area_code = "832", .city = "Houston, Alvin, Atascocita"},
    {.row = 20, .area_code = "903", .city = "Tyler, Corsicana, Denison"},
};
// Page 3 of 3:
inline constexpr ListingNote kTexasPage3Row14Notes[] = {
    {.col = 59, .colour = 12, .text = "The eastern most part"},
};
// The sentence about 915 is cut into two notes on successive lines, and each half has its own
// column so that both end in column 79: 59 + 21 - 1 for the first half and 62 + 18 - 1 for this
// one. Moving a word from one half to the other changes both columns.
inline constexpr ListingNote kTexasPage3Row15Notes[] = {
    {.col = 62, .colour = 12, .text = "of 915 is Central."},
};
// The two note arrays are attached to rows 14 and 15 in reading order; exchanging them would turn
// the sentence round. The notes refer to 915 in row 12, so they have to stay above row 17, where
// "Central" begins a new zone. That zone then holds for 936 and the four codes below it.
inline constexpr ListingRow kTexasPage3Rows[] = {
    {.row = 12, .area_code = "915", .city = "El Paso, Socorro", .zone = "Mountain"},
    {.row = 13, .zone = "(GMT -7)", .zone_col = 72},
    {.row = 14, .notes = kTexasPage3Row14Notes},
    {.row = 15, .notes = kTexasPage3Row15Notes},
    {.row = 16, .zone = "(GMT -7)", .zone_col = 72},
    {.row = 17, .area_code = "936", .city = "Conroe, Huntsville, Lufkin", .zone = "Central"},
    {.row = 18, .area_code = "940", .city = "Denton, Lewisville, Wichita Falls"},
    {.row = 19, .area_code = "956", .city = "Laredo, Brownsville, Edinburg"},
    {.row = 20, .area_code = "972", .city = "Dallas, Allen, Carrollton"},
    {.row = 21, .area_code = "979", .city = "College Station, Bryan, Lake Jackson"},
};
// The pages hold 12, 9 and 10 rows, 31 in total, so a page need not be full before the next
// begins. The first two open with Central and the third with Mountain for 915, which makes the
// zone in row 12 specific to its page; it cannot be copied from the page before.
inline constexpr ListingPage kTexasPages[] = {
    {.rows = kTexasPage1Rows},
    {.rows = kTexasPage2Rows},
    {.rows = kTexasPage3Rows},
};
// Texts are shared across pages as well as within them: the Houston text stands under 281 and 346
// on page 1 and under 713 and 832 on page 2, and the Dallas text of 469 on page 1 returns under
// 972 on page 3. The text for 214 differs from these in its last city, so it must not be merged
// with them.
inline constexpr RegionListing kTexas{.code = "TX", .name = "Texas", .header = HeaderKind::State, .pages = kTexasPages};

// UT "Utah": header State, one page.
inline constexpr ListingRow kUtahRows[] = {
    {.row = 12, .area_code = "385", .city = "Salt Lake City", .zone = "Mountain"},
    {.row = 13, .area_code = "435", .city = "St. George, Cedar City, Logan", .zone = "(GMT -7)", .zone_col = 72},
    {.row = 14, .area_code = "801", .city = "Salt Lake City, American Fork, Bountiful"},
};
// "Salt Lake City" under 385 is also the first city under 801. The two rows are not continuations
// of each other: each has its own area code, whereas a continuation row leaves that field out.
inline constexpr ListingPage kUtahPages[] = {{.rows = kUtahRows}};
inline constexpr RegionListing kUtah{.code = "UT", .name = "Utah", .header = HeaderKind::State, .pages = kUtahPages};

// VT "Vermont": header State, one page.
inline constexpr ListingRow kVermontRows[] = {
    {.row = 12, .area_code = "802", .city = "The entire state", .zone = "Eastern"},
    {.row = 13, .zone = "(GMT -5)", .zone_col = 72},
};
// The offset row is still needed although nothing else is on its line. Without it the zone would
// be the only time information on the page.
inline constexpr ListingPage kVermontPages[] = {{.rows = kVermontRows}};
// VT comes before VA, the one place where the sequence departs from the alphabetical order of the
// codes. Code that searches the listings must not assume that they are sorted by code; a binary
// search could miss one of these two.
inline constexpr RegionListing kVermont{
    .code = "VT", .name = "Vermont", .header = HeaderKind::State, .pages = kVermontPages};

// VA "Virginia": header State, one page.
inline constexpr ListingRow kVirginiaRows[] = {
    {.row = 12, .area_code = "276", .city = "Richmond and Bristol", .zone = "Eastern"},
    {.row = 13, .area_code = "434", .city = "Lynchburg, Charlottesville, Danville", .zone = "(GMT -5)", .zone_col = 72},
    {.row = 14, .area_code = "540", .city = "Roanoke, Blacksburg, Cave Spring"},
    {.row = 15, .area_code = "571", .city = "Arlington, Alexandria, Annandale"},
    {.row = 16, .area_code = "703", .city = "Arlington, Alexandria, Annandale"},
    {.row = 17, .area_code = "757", .city = "Virginia Beach, Chesapeake, Hampton"},
    {.row = 18, .area_code = "804", .city = "Richmond, Hopewell, Mechanicsville"},
};
// Codes 571 and 703 sit in adjacent rows with the same text, and both rows are needed because a
// row holds a single area code. The zone from row 12 carries down to 804 in row 18.
inline constexpr ListingPage kVirginiaPages[] = {{.rows = kVirginiaRows}};
inline constexpr RegionListing kVirginia{
    .code = "VA", .name = "Virginia", .header = HeaderKind::State, .pages = kVirginiaPages};

// WA "Washington": header State, one page.
inline constexpr ListingRow kWashingtonRows[] = {
    {.row = 12, .area_code = "206", .city = "Seattle, Bainbridge Island, Burien", .zone = "Pacific"},
    {.row = 13, .area_code = "253", .city = "Tacoma, Auburn, East Hill-Meridian", .zone = "(GMT -8)", .zone_col = 72},
    {.row = 14, .area_code = "360", .city = "Vancouver, Bellingham, Bremerton"},
    {.row = 15, .area_code = "425", .city = "Bellevue, Bothell, Cascade-Fairwood"},
    {.row = 16, .area_code = "509", .city = "Spokane, Kennewick, Opportunity"},
    {.row = 17, .area_code = "564", .city = "Vancouver"},
};
// Six codes share the Pacific zone. "Vancouver" under 564 repeats the first city of the 360 text,
// and a search for that name matches both rows.
inline constexpr ListingPage kWashingtonPages[] = {{.rows = kWashingtonRows}};
inline constexpr RegionListing kWashington{
    .code = "WA", .name = "Washington", .header = HeaderKind::State, .pages = kWashingtonPages};

// WI "Wisconsin": header State, one page.
inline constexpr ListingRow kWisconsinRows[] = {
    {.row = 12, .area_code = "262", .city = "Kenosha, Brookfield, Caledonia", .zone = "Central"},
    {.row = 13, .area_code = "414", .city = "Milwaukee, Franklin, Greenfield", .zone = "(GMT -6)", .zone_col = 72},
    {.row = 14, .area_code = "534", .city = "Eau Claire"},
    {.row = 15, .area_code = "608", .city = "Madison, Beloit, Fitchburg"},
    {.row = 16, .area_code = "715", .city = "Eau Claire, Stevens Point, Superior"},
    {.row = 17, .area_code = "920", .city = "Green Bay, Appleton, De Pere"},
};
// The city "Eau Claire" appears alone under 534 and at the head of the longer 715 text. Row 13's
// offset completes the zone named in row 12, so these two lines must stay next to each other even
// if the codes beside them change.
inline constexpr ListingPage kWisconsinPages[] = {{.rows = kWisconsinRows}};
inline constexpr RegionListing kWisconsin{
    .code = "WI", .name = "Wisconsin", .header = HeaderKind::State, .pages = kWisconsinPages};

// WV "West Virginia": header State, one page.
inline constexpr ListingRow kWestVirginiaRows[] = {
    {.row = 12, .area_code = "304", .city = "Charleston, Huntington, Morgantown", .zone = "Eastern"},
    {.row = 13, .area_code = "681", .city = "Charleston", .zone = "(GMT -5)", .zone_col = 72},
};
// Both codes share their lines with the zone text, so the page has no offset-only row. Removing
// 681 means clearing its area code and city but keeping row 13 for the offset.
inline constexpr ListingPage kWestVirginiaPages[] = {{.rows = kWestVirginiaRows}};
inline constexpr RegionListing kWestVirginia{
    .code = "WV", .name = "West Virginia", .header = HeaderKind::State, .pages = kWestVirginiaPages};

// WY "Wyoming": header State, one page.
inline constexpr ListingRow kWyomingRows[] = {
    {.row = 12, .area_code = "307", .city = "The entire state", .zone = "Mountain"},
    {.row = 13, .zone = "(GMT -7)", .zone_col = 72},
};
// The smallest form of a page is one code with its zone, followed by one row for the offset. It is
// a suitable pattern for another single-code state, with zone_col 72 for a one-digit offset and
// the default column for a two-digit one.
inline constexpr ListingPage kWyomingPages[] = {{.rows = kWyomingRows}};
// Adding a listing to this header only defines it. Nothing here collects the listings into a
// table, so the code that selects a state has to name the new object itself.
inline constexpr RegionListing kWyoming{
    .code = "WY", .name = "Wyoming", .header = HeaderKind::State, .pages = kWyomingPages};

}  // namespace vorandexis::records
