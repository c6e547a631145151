// The area codes read off the listing pages: every code of all 69 listings against what
// its page shows (written out by reading the pages), the packed entries the program reads
// and the reverse index against that same table, and each reading rule on small listings
// made for it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/area_code_entries.hpp"
#include "data/area_code_index.hpp"
#include "data/packed_area_codes.hpp"
#include "data/region_table.hpp"

namespace vorandexis {
namespace {

// "Central (GMT -6), Mountain (GMT -7) and Pacific (GMT -8)", as a reader says it.
std::string zones_of(const AreaCodeEntry& entry) {
    std::string out;
    const auto zones = entry.zones();
    for (std::size_t i = 0; i < zones.size(); ++i) {
        if (i > 0) out += i + 1 == zones.size() ? " and " : ", ";
        out += zones[i].name.joined();
        if (zones[i].has_offset()) {
            out += ' ';
            out += zones[i].offset;
        }
    }
    return out;
}

// ---- Every code of every listing --------------------------------------------------

struct ShownCode {
    // The code from region_table, which is not always two letters: "NMI" is one of them. Both the
    // comparison and the index tests match on this text, so it must be spelled as the region table
    // has it.
    std::string region;
    std::size_t page;  // 1-based
    // Not a key, even together with the region: CA has two rows for 650, and FL has two for 448,
    // one for each zone. Code that looks rows up by area code must expect several.
    std::string area_code;
    // Spelled as the page has it, "All of Pierto Rico" and "Port Charlott" included. The reading
    // copies the page's text, so tidying a spelling here makes the comparison fail.
    std::string city;
    // Written in the form zones_of builds, with ", " between zones and " and " before the last. A
    // new row with two or three zones has to follow that form to compare equal.
    std::string zones;

    // Defaulted, so it compares member by member and takes in a new field by itself. One EXPECT_EQ
    // on two rows therefore covers region, page, code, city and zones together.
    bool operator==(const ShownCode&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShownCode. Without it a failed comparison would print the bytes of the struct instead of a row
// one can look up on the page.
void PrintTo(const ShownCode& c, std::ostream* out) {
    *out << c.region << " page " << c.page << " " << c.area_code << " \"" << c.city << "\" " << c.zones;
}

// What the pages show for each area code, in table order. A city continued on the row
// below is one city; a code with no city of its own has the one above it; zones as the
// zone column gives them down the page.
const std::vector<ShownCode> kShownCodes = {
    {"AK", 1, "907", "The entire state", "Alaska (GMT -10)"},
    {"AL", 1, "205", "Birmingham, Alabaster, and Bessemer", "Central (GMT -6)"},
    {"AL", 1, "251", "Mobile, Prichard, Huntsville, Anniston, and Decatur", "Central (GMT -6)"},
    {"AL", 1, "334", "Montgomery, Auburn, Dothan", "Central (GMT -6)"},
    {"AL", 1, "938", "Huntsville", "Central (GMT -6)"},
    {"AR", 1, "479", "Fort Smith, Fayetteville, Rogers", "Central (GMT -6)"},
    {"AR", 1, "501", "Little Rock, Benton, Conway", "Central (GMT -6)"},
    {"AR", 1, "870", "Jonesboro, El Dorado, Paragould", "Central (GMT -6)"},
    {"AZ", 1, "480", "Mesa, Apache Junction, Chandler", "Mountain (GMT -7)"},
    {"AZ", 1, "520", "Tucson, Casa Adobes, Casa Grande", "Mountain (GMT -7)"},
    {"AZ", 1, "602", "Phoenix", "Mountain (GMT -7)"},
    {"AZ", 1, "623", "Phoenix, Avondale, Glendale", "Mountain (GMT -7)"},
    {"AZ", 1, "928", "Yuma, Bullhead City, Flagstaff", "Mountain (GMT -7)"},
    {"CA", 1, "209", "Stockton, Atwater, Ceres", "Pacific (GMT -8)"},
    {"CA", 1, "213", "Los Angeles", "Pacific (GMT -8)"},
    {"CA", 1, "279", "Sacramento", "Pacific (GMT -8)"},
    {"CA", 1, "310", "Los Angeles, Beverly Hills, Carson", "Pacific (GMT -8)"},
    {"CA", 1, "323", "Los Angeles, Bell, Bell Gardens", "Pacific (GMT -8)"},
    {"CA", 1, "408", "San Jose, Campbell, Gilroy", "Pacific (GMT -8)"},
    {"CA", 1, "415", "San Francisco, Novato, San Anselmo", "Pacific (GMT -8)"},
    {"CA", 1, "424", "Los Angeles, Beverly Hills, Carson", "Pacific (GMT -8)"},
    {"CA", 1, "442", "Oceanside", "Pacific (GMT -8)"},
    {"CA", 1, "510", "Oakland, Alameda, Berkeley", "Pacific (GMT -8)"},
    {"CA", 1, "530", "Redding, Chico, Davis", "Pacific (GMT -8)"},
    {"CA", 1, "559", "Fresno, Clovis, Hanford", "Pacific (GMT -8)"},
    {"CA", 2, "562", "Long Beach, Bellflower, Cerritos", "Pacific (GMT -8)"},
    {"CA", 2, "619", "San Diego, Chula Vista, Coronado", "Pacific (GMT -8)"},
    {"CA", 2, "626", "Pasadena, Alhambra, Altadena", "Pacific (GMT -8)"},
    {"CA", 2, "628", "San Francisco", "Pacific (GMT -8)"},
    {"CA", 2, "650", "San Mateo, Belmont", "Pacific (GMT -8)"},
    {"CA", 2, "650", "Burlingame", "Pacific (GMT -8)"},
    {"CA", 2, "657", "Anaheim, Brea, Buena Park", "Pacific (GMT -8)"},
    {"CA", 2, "661", "Bakersfield, Delano, Lancaster", "Pacific (GMT -8)"},
    {"CA", 2, "669", "San Jose, Campbell, Gilroy", "Pacific (GMT -8)"},
    {"CA", 2, "707", "Santa Rosa, Benicia, Eureka", "Pacific (GMT -8)"},
    {"CA", 2, "714", "Anaheim, Brea, Buena Park", "Pacific (GMT -8)"},
    {"CA", 2, "747", "Los Angeles", "Pacific (GMT -8)"},
    {"CA", 3, "760", "Oceanside, Apple Valley, Barstow", "Pacific (GMT -8)"},
    {"CA", 3, "805", "Oxnard, Atascadero, Camarillo", "Pacific (GMT -8)"},
    {"CA", 3, "818", "Los Angeles, Agoura Hills, Burbank", "Pacific (GMT -8)"},
    {"CA", 3, "820", "Oxnard", "Pacific (GMT -8)"},
    {"CA", 3, "831", "Salinas, Hollister, Marina", "Pacific (GMT -8)"},
    {"CA", 3, "858", "San Diego, Poway", "Pacific (GMT -8)"},
    {"CA", 3, "909", "San Bernardino, Chino, Chino Hills", "Pacific (GMT -8)"},
    {"CA", 3, "916", "Sacramento, Arden-Arcade, Carmichael", "Pacific (GMT -8)"},
    {"CA", 3, "925", "Concord, Antioch, Bay Point", "Pacific (GMT -8)"},
    {"CA", 3, "949", "Irvine, Aliso Viejo, Costa Mesa", "Pacific (GMT -8)"},
    {"CA", 3, "951", "Riverside, Banning, Corona", "Pacific (GMT -8)"},
    {"CO", 1, "303", "Denver, Arvada, Aurora", "Mountain (GMT -7)"},
    {"CO", 1, "719", "Colorado Springs, Pueblo, and Security-Widefield", "Mountain (GMT -7)"},
    {"CO", 1, "720", "Denver, Arvada, Aurora", "Mountain (GMT -7)"},
    {"CO", 1, "970", "Fort Collins, Grand Junction, Greeley", "Mountain (GMT -7)"},
    {"CT", 1, "203", "Bridgeport, Danbury, East Haven", "Eastern (GMT -5)"},
    {"CT", 1, "475", "Bridgeport", "Eastern (GMT -5)"},
    {"CT", 1, "860", "Hartford, Bristol, Central Manchester", "Eastern (GMT -5)"},
    {"CT", 1, "959", "Hartford", "Eastern (GMT -5)"},
    {"DE", 1, "302", "The entire state", "Eastern (GMT -5)"},
    {"FL", 1, "239", "Cape Coral, Bonita Springs, Fort Myers", "Eastern (GMT -5)"},
    {"FL", 1, "305", "Miami, Aventura, Carol City", "Eastern (GMT -5)"},
    {"FL", 1, "321", "Orlando, Altamonte Springs, Apopka", "Eastern (GMT -5)"},
    {"FL", 1, "352", "Gainesville, Oakland Park, Ocala", "Eastern (GMT -5)"},
    {"FL", 1, "386", "Palm Coast, Daytona Beach, De Land", "Eastern (GMT -5)"},
    {"FL", 1, "407", "Orlando, Altamonte Springs, Apopka", "Eastern (GMT -5)"},
    {"FL", 1, "561", "West Palm Beach, Boca Del Mar, Boca Raton", "Eastern (GMT -5)"},
    {"FL", 1, "727", "St. Petersburg, Bayonet Point, Clearwater", "Eastern (GMT -5)"},
    {"FL", 1, "754", "Fort Lauderdale, Coconut Creek, Cooper City", "Eastern (GMT -5)"},
    {"FL", 1, "772", "Port St. Lucie, Fort Pierce, Palm City", "Eastern (GMT -5)"},
    {"FL", 1, "786", "Miami, Aventura, Carol City", "Eastern (GMT -5)"},
    {"FL", 1, "813", "Tampa, Brandon, Citrus Park", "Eastern (GMT -5)"},
    {"FL", 2, "448", "Bellview, Tallahassee", "Eastern (GMT -5)"},
    {"FL", 2, "448", "Brent, Marianna, Panama City, Pensacola", "Central (GMT -6)"},
    {"FL", 2, "850", "Bellview, Tallahassee", "Eastern (GMT -5)"},
    {"FL", 2, "850", "Brent, Marianna, Panama City, Pensacola", "Central (GMT -6)"},
    {"FL", 2, "863", "Lakeland, Winter Haven", "Eastern (GMT -5)"},
    {"FL", 2, "904", "Jacksonville, Jacksonville Beach, Lakeside", "Eastern (GMT -5)"},
    {"FL", 2, "941", "North Port, Bradenton, Port Charlott", "Eastern (GMT -5)"},
    {"FL", 2, "954", "Fort Lauderdale, Coconut Creek, Cooper City", "Eastern (GMT -5)"},
    {"GA", 1, "229", "Albany, Valdosta", "Eastern (GMT -5)"},
    {"GA", 1, "404", "Atlanta, Candler-mcafee, College Park", "Eastern (GMT -5)"},
    {"GA", 1, "470", "Atlanta", "Eastern (GMT -5)"},
    {"GA", 1, "478", "Macon, Warner Robins", "Eastern (GMT -5)"},
    {"GA", 1, "678", "Atlanta, Alpharetta, Candler-McAfee", "Eastern (GMT -5)"},
    {"GA", 1, "706", "Augusta, Athens, Columbus", "Eastern (GMT -5)"},
    {"GA", 1, "762", "Augusta, Athens, Columbus", "Eastern (GMT -5)"},
    {"GA", 1, "770", "Roswell, Alpharetta, Atlanta", "Eastern (GMT -5)"},
    {"GA", 1, "912", "Savannah, Hinesville, Statesboro", "Eastern (GMT -5)"},
    {"HI", 1, "808", "The entire state", "Hawai'i (GMT -10)"},
    {"IA", 1, "319", "Cedar Rapids, Burlington, Cedar Falls", "Central (GMT -6)"},
    {"IA", 1, "515", "Des Moines, Ames, Ankeny", "Central (GMT -6)"},
    {"IA", 1, "563", "Davenport, Bettendorf, Clinton", "Central (GMT -6)"},
    {"IA", 1, "641", "Mason City, Marshalltown, Ottumwa", "Central (GMT -6)"},
    {"IA", 1, "712", "Sioux City, Council Bluffs", "Central (GMT -6)"},
    {"ID", 1, "208", "The entire state", "Mountain (GMT -7) and Pacific (GMT -8)"},
    {"ID", 1, "986", "The entire state", "Mountain (GMT -7) and Pacific (GMT -8)"},
    {"IL", 1, "217", "Springfield, Champaign, Charleston", "Central (GMT -6)"},
    {"IL", 1, "224", "Elgin, Algonquin, Arlington Heights", "Central (GMT -6)"},
    {"IL", 1, "309", "Peoria, Bloomington, East Moline", "Central (GMT -6)"},
    {"IL", 1, "312", "Chicago", "Central (GMT -6)"},
    {"IL", 1, "331", "Aurora, Addison, Bartlett", "Central (GMT -6)"},
    {"IL", 1, "618", "Belleville, Alton, Carbondale", "Central (GMT -6)"},
    {"IL", 1, "630", "Aurora, Addison, Bartlett", "Central (GMT -6)"},
    {"IL", 1, "708", "Cicero, Bellwood, Berwyn", "Central (GMT -6)"},
    {"IL", 1, "773", "Chicago", "Central (GMT -6)"},
    {"IL", 1, "779", "Rockford, Belvidere, Crystal Lake", "Central (GMT -6)"},
    {"IL", 1, "847", "Elgin, Algonquin, Arlington Heights", "Central (GMT -6)"},
    {"IL", 1, "872", "Chicago", "Central (GMT -6)"},
    {"IN", 1, "219", "Hammond, Gary", "Eastern (GMT -5)"},
    {"IN", 1, "219", "East Chicago", "Central (GMT -6)"},
    {"IN", 1, "260", "Fort Wayne", "Eastern (GMT -5)"},
    {"IN", 1, "317", "Indianapolis, Carmel, Fishers", "Eastern (GMT -5)"},
    {"IN", 1, "463", "Indianapolis", "Eastern (GMT -5)"},
    {"IN", 1, "574", "South Bend, Elkhart, Goshen", "Eastern (GMT -5)"},
    {"IN", 1, "765", "Muncie, Anderson, Kokomo", "Eastern (GMT -5)"},
    {"IN", 1, "812", "Bloomington, Clarksville", "Eastern (GMT -5)"},
    {"IN", 1, "812", "Evansville", "Central (GMT -6)"},
    {"IN", 1, "930", "Evansville", "Central (GMT -6)"},
    {"IN", 1, "930", "Michigan City", "Eastern (GMT -5)"},
    {"KS", 1, "316", "Wichita", "Central (GMT -6)"},
    {"KS", 1, "620", "Hutchinson, Dodge City, Emporia", "Central (GMT -6)"},
    {"KS", 1, "620", "Syracuse", "Mountain (GMT -7)"},
    {"KS", 1, "785", "Topeka, Hays, Lawrence", "Central (GMT -6)"},
    {"KS", 1, "785", "Goodland", "Mountain (GMT -7)"},
    {"KS", 1, "913", "Overland Park, Kansas City, Leavenworth", "Central (GMT -6)"},
    {"KY", 1, "270", "Elizabethtown", "Eastern (GMT-5)"},
    {"KY", 1, "270", "Bowling Green, Henderson", "Central (GMT-6)"},
    {"KY", 1, "364", "Elizabethtown", "Eastern (GMT-5)"},
    {"KY", 1, "364", "Bowling Green, Henderson", "Central (GMT-6)"},
    {"KY", 1, "502", "Louisville, Frankfort", "Eastern (GMT-5)"},
    {"KY", 1, "606", "Ashland", "Eastern (GMT-5)"},
    {"KY", 1, "606", "Clinton County", "Central (GMT-6)"},
    {"KY", 1, "859", "Lexington-Fayette, Covington, Florence", "Eastern (GMT-5)"},
    {"LA", 1, "225", "Baton Rouge", "Central (GMT -6)"},
    {"LA", 1, "318", "Shreveport, Alexandria, Bossier City", "Central (GMT -6)"},
    {"LA", 1, "337", "Lafayette, Lake Charles, New Iberia", "Central (GMT -6)"},
    {"LA", 1, "504", "New Orleans, Chalmette, Harvey", "Central (GMT -6)"},
    {"LA", 1, "985", "Houma, Laplace, Slidell", "Central (GMT -6)"},
    {"MA", 1, "339", "Boston, Arlington, Braintree", "Eastern (GMT -5)"},
    {"MA", 1, "351", "Lowell, Beverly, Chelmsford", "Eastern (GMT -5)"},
    {"MA", 1, "413", "Springfield, Agawam, Chicopee", "Eastern (GMT -5)"},
    {"MA", 1, "508", "Worcester, Attleboro, Barnstable Town", "Eastern (GMT -5)"},
    {"MA", 1, "617", "Boston, Belmont, Brookline", "Eastern (GMT -5)"},
    {"MA", 1, "774", "Worcester, Attleboro, Barnstable Town", "Eastern (GMT -5)"},
    {"MA", 1, "781", "Boston, Arlington, Braintree", "Eastern (GMT -5)"},
    {"MA", 1, "857", "Boston, Belmont, Brookline", "Eastern (GMT -5)"},
    {"MA", 1, "978", "Lowell, Beverly, Chelmsford", "Eastern (GMT -5)"},
    {"MD", 1, "240", "Germantown, Aspen Hill, Bethesda", "Eastern (GMT -5)"},
    {"MD", 1, "301", "Germantown, Aspen Hill, Bethesda", "Eastern (GMT -5)"},
    {"MD", 1, "410", "Baltimore, Annapolis, Arbutus", "Eastern (GMT -5)"},
    {"MD", 1, "443", "Baltimore, Annapolis, Arbutus", "Eastern (GMT -5)"},
    {"MD", 1, "667", "Baltimore, Annapolis, Arbutus", "Eastern (GMT -5)"},
    {"ME", 1, "207", "The entire state", "Eastern (GMT -5)"},
    {"MI", 1, "231", "Muskegon, Norton Shores, Shelby", "Eastern (GMT -5)"},
    {"MI", 1, "248", "Troy, Bloomfield, Farmington Hills", "Eastern (GMT -5)"},
    {"MI", 1, "269", "Kalamazoo, Battle Creek, Portage", "Eastern (GMT -5)"},
    {"MI", 1, "313", "Detroit, Allen Park, Dearborn", "Eastern (GMT -5)"},
    {"MI", 1, "517", "Lansing, Adrian, Clinton", "Eastern (GMT -5)"},
    {"MI", 1, "586", "Warren, Clinton, Eastpointe", "Eastern (GMT -5)"},
    {"MI", 1, "616", "Grand Rapids, Forest Hills, Holland", "Eastern (GMT -5)"},
    {"MI", 1, "734", "Ann Arbor, Canton, Garden City", "Eastern (GMT -5)"},
    {"MI", 1, "810", "Flint, Burton, Port Huron", "Eastern (GMT -5)"},
    {"MI", 1, "906", "Marquette. Sault Sait Marie", "Eastern (GMT -5)"},
    {"MI", 1, "906", "Iron Mountain", "Central (GMT -6)"},
    {"MI", 2, "947", "Troy, Bloomfield, Farmington Hills", "Eastern (GMT -5)"},
    {"MI", 2, "989", "Saginaw, Bay City, Harrison", "Eastern (GMT -5)"},
    {"MN", 1, "218", "Duluth, Andover, Moorhead", "Central (GMT -6)"},
    {"MN", 1, "320", "St. Cloud", "Central (GMT -6)"},
    {"MN", 1, "507", "Rochester, Austin, Faribault", "Central (GMT -6)"},
    {"MN", 1, "612", "Minneapolis, Crystal, Golden Valley", "Central (GMT -6)"},
    {"MN", 1, "651", "St. Paul, Apple Valley, Cottage Grove", "Central (GMT -6)"},
    {"MN", 1, "763", "Brooklyn Park, Blaine, Brooklyn Center", "Central (GMT -6)"},
    {"MN", 1, "952", "Bloomington, Burnsville, Chanhassen", "Central (GMT -6)"},
    {"MO", 1, "314", "St. Louis, Affton, Ferguson", "Central (GMT -6)"},
    {"MO", 1, "417", "Springfield, Joplin", "Central (GMT -6)"},
    {"MO", 1, "573", "Columbia, Cape Girardeau, Jefferson City", "Central (GMT -6)"},
    {"MO", 1, "636", "O'Fallon, Ballwin, Chesterfield", "Central (GMT -6)"},
    {"MO", 1, "660", "Sedalia", "Central (GMT -6)"},
    {"MO", 1, "816", "Kansas City, Belton, Blue Springs", "Central (GMT -6)"},
    {"MS", 1, "228", "Gulfport, Biloxi, Pascagoula", "Central (GMT -6)"},
    {"MS", 1, "601", "Jackson, Clinton, Hattiesburg", "Central (GMT -6)"},
    {"MS", 1, "662", "Southaven, Clarksdale, Columbus", "Central (GMT -6)"},
    {"MS", 1, "769", "Jackson, Clinton, Hattiesburg", "Central (GMT -6)"},
    {"MT", 1, "406", "The entire state", "Mountain (GMT -7)"},
    {"NC", 1, "252", "Greenville, Havelock, Kinston", "Eastern (GMT -5)"},
    {"NC", 1, "336", "Greensboro, Asheboro, Burlington", "Eastern (GMT -5)"},
    {"NC", 1, "704", "Charlotte, Concord, Gastonia", "Eastern (GMT -5)"},
    {"NC", 1, "743", "Greensboro", "Eastern (GMT -5)"},
    {"NC", 1, "828", "Asheville, Hickory", "Eastern (GMT -5)"},
    {"NC", 1, "910", "Fayetteville, Fort Bragg, Jacksonville", "Eastern (GMT -5)"},
    {"NC", 1, "919", "Raleigh, Apex, Cary", "Eastern (GMT -5)"},
    {"NC", 1, "980", "Charlotte, Concord, Gastonia", "Eastern (GMT -5)"},
    {"NC", 1, "984", "Raleigh, Apex, Cary", "Eastern (GMT -5)"},
    {"ND", 1, "701", "The entire state", "Central (GMT -6) and Mountain (GMT -7)"},
    {"NE", 1, "308", "Grand Island, Kearney, North Platte", "Central (GMT -6)"},
    {"NE", 1, "308", "Crawford, Gering, Sidney", "Mountain (GMT -7)"},
    {"NE", 1, "402", "Omaha, Bellevue, Columbus", "Central (GMT -6)"},
    {"NE", 1, "531", "Omaha", "Central (GMT -6)"},
    {"NH", 1, "603", "The entire state", "Eastern (GMT -5)"},
    {"NJ", 1, "201", "Jersey City, Bayonne, Bergenfield", "Eastern (GMT -5)"},
    {"NJ", 1, "551", "Jersey City, Bayonne, Bergenfield", "Eastern (GMT -5)"},
    {"NJ", 1, "609", "Trenton, Atlantic City, Ewing", "Eastern (GMT -5)"},
    {"NJ", 1, "640", "Trenton", "Eastern (GMT -5)"},
    {"NJ", 1, "732", "Toms River, Brick, Carteret", "Eastern (GMT -5)"},
    {"NJ", 1, "848", "Toms River, Brick, Carteret", "Eastern (GMT -5)"},
    {"NJ", 1, "856", "Camden, Bridgeton, Cherry Hill", "Eastern (GMT -5)"},
    {"NJ", 1, "862", "Newark, Belleville, Bloomfield", "Eastern (GMT -5)"},
    {"NJ", 1, "908", "Elizabeth, Cranford, Hillside", "Eastern (GMT -5)"},
    {"NJ", 1, "973", "Newark, Belleville, Bloomfield", "Eastern (GMT -5)"},
    {"NM", 1, "505", "Albuquerque, Farmington, Gallup", "Mountain (GMT -7)"},
    {"NM", 1, "575", "Las Cruces, Alamogordo, Carlsbad", "Mountain (GMT -7)"},
    {"NV", 1, "702", "Las Vegas, Henderson, North Las Vegas", "Mountain (GMT -7)"},
    {"NV", 1, "725", "Las Vegas, Henderson, North Las Vegas", "Mountain (GMT -7)"},
    {"NV", 1, "775", "Reno, Carson City, Pahrump", "Mountain (GMT -7)"},
    {"NY", 1, "212", "New York, Manhattan, New York City", "Eastern (GMT -5)"},
    {"NY", 1, "315", "Syracuse, Auburn, Rome", "Eastern (GMT -5)"},
    {"NY", 1, "332", "New York", "Eastern (GMT -5)"},
    {"NY", 1, "347", "New York, Bronx, Brooklyn", "Eastern (GMT -5)"},
    {"NY", 1, "516", "Hempstead, Baldwin, East Meadow", "Eastern (GMT -5)"},
    {"NY", 1, "518", "Albany, Rotterdam, Saratoga Springs", "Eastern (GMT -5)"},
    {"NY", 1, "585", "Rochester, Brighton, Irondequoit", "Eastern (GMT -5)"},
    {"NY", 1, "607", "Binghamton, Elmira, Ithaca", "Eastern (GMT -5)"},
    {"NY", 1, "631", "Brentwood, Bay Shore, Centereach", "Eastern (GMT -5)"},
    {"NY", 1, "646", "New York, Manhattan, New York City", "Eastern (GMT -5)"},
    {"NY", 1, "680", "Syracuse", "Eastern (GMT -5)"},
    {"NY", 1, "716", "Buffalo, Cheektowaga, Jamestown", "Eastern (GMT -5)"},
    {"NY", 2, "718", "New York, Bronx, Brooklyn", "Eastern (GMT -5)"},
    {"NY", 2, "838", "Albany", "Eastern (GMT -5)"},
    {"NY", 2, "845", "New City, Kingston, Middletown", "Eastern (GMT -5)"},
    {"NY", 2, "914", "Yonkers, Harrison, Mount Vernon", "Eastern (GMT -5)"},
    {"NY", 2, "917", "New York, Bronx, Brooklyn", "Eastern (GMT -5)"},
    {"NY", 2, "929", "New York, Bronx, Brooklyn", "Eastern (GMT -5)"},
    {"NY", 2, "934", "Brentwood", "Eastern (GMT -5)"},
    {"OH", 1, "216", "Cleveland, Brook Park, Cleveland Heights", "Eastern (GMT -5)"},
    {"OH", 1, "220", "Newark", "Eastern (GMT -5)"},
    {"OH", 1, "234", "Akron, Alliance, Austintown", "Eastern (GMT -5)"},
    {"OH", 1, "330", "Akron, Alliance, Austintown", "Eastern (GMT -5)"},
    {"OH", 1, "380", "Columbus", "Eastern (GMT -5)"},
    {"OH", 1, "419", "Toledo, Ashland, Bowling Green", "Eastern (GMT -5)"},
    {"OH", 1, "440", "Parma, Ashtabula, Eastlake", "Eastern (GMT -5)"},
    {"OH", 1, "513", "Cincinnati, Fairfield, Hamilton", "Eastern (GMT -5)"},
    {"OH", 1, "567", "Toledo, Ashland, Bowling Green", "Eastern (GMT -5)"},
    {"OH", 1, "614", "Columbus, Dublin, Gahanna", "Eastern (GMT -5)"},
    {"OH", 1, "740", "Newark, Athens, Chillicothe", "Eastern (GMT -5)"},
    {"OH", 1, "937", "Dayton, Beavercreek, Centerville", "Eastern (GMT -5)"},
    {"OK", 1, "405", "Oklahoma City, Bethany, Del City", "Central (GMT -6)"},
    {"OK", 1, "539", "Tulsa, Bartlesville, Broken Arrow", "Central (GMT -6)"},
    {"OK", 1, "580", "Lawton, Altus, Ardmore", "Central (GMT -6)"},
    {"OK", 1, "918", "Tulsa, Bartlesville, Broken Arrow", "Central (GMT -6)"},
    {"OR", 1, "458", "Eugene", "Pacific (GMT -8)"},
    {"OR", 1, "503", "Portland, Aloha, Beaverton", "Pacific (GMT -8)"},
    {"OR", 1, "541", "Jordan Valley", "Mountain (GMT -7)"},
    {"OR", 1, "541", "Eugene, Albany, Bend", "Pacific (GMT -8)"},
    {"OR", 1, "971", "Portland, Aloha, Beaverton", "Pacific (GMT -8)"},
    {"PA", 1, "215", "Philadelphia, Levittown", "Eastern (GMT -5)"},
    {"PA", 1, "223", "Lancaster", "Eastern (GMT -5)"},
    {"PA", 1, "267", "Philadelphia, Levittown", "Eastern (GMT -5)"},
    {"PA", 1, "272", "Scranton, Back Mountain, Hazleton", "Eastern (GMT -5)"},
    {"PA", 1, "412", "Pittsburgh, Bethel Park, McCandless", "Eastern (GMT -5)"},
    {"PA", 1, "445", "Philadelphia", "Eastern (GMT -5)"},
    {"PA", 1, "484", "Allentown, Bethlehem, Chester", "Eastern (GMT -5)"},
    {"PA", 1, "570", "Scranton, Back Mountain, Hazleton", "Eastern (GMT -5)"},
    {"PA", 1, "610", "Allentown, Bethlehem, Chester", "Eastern (GMT -5)"},
    {"PA", 1, "717", "Lancaster, Harrisburg, Lebanon", "Eastern (GMT -5)"},
    {"PA", 1, "724", "New Castle, McCandless, Monroeville", "Eastern (GMT -5)"},
    {"PA", 1, "814", "Erie, Altoona, Johnstown", "Eastern (GMT -5)"},
    {"PA", 1, "878", "Pittsburgh, Bethel Park, McCandless", "Eastern (GMT -5)"},
    {"RI", 1, "401", "The entire state", "Eastern (GMT -5)"},
    {"SC", 1, "803", "Columbia, Aiken, Rock Hill", "Eastern (GMT -5)"},
    {"SC", 1, "843", "Charleston, Florence, Goose Creek", "Eastern (GMT -5)"},
    {"SC", 1, "854", "Charleston", "Eastern (GMT -5)"},
    {"SC", 1, "864", "Greenville, Anderson, Greenwood", "Eastern (GMT -5)"},
    {"SD", 1, "605", "The entire state", "Central (GMT -6)"},
    {"TN", 1, "423", "Chattanooga, Bristol, Cleveland", "Eastern"},
    {"TN", 1, "615", "Nashville, Brentwood, Franklin", "Central"},
    {"TN", 1, "629", "Nashville", "Central"},
    {"TN", 1, "731", "Jackson", "Central"},
    {"TN", 1, "865", "Knoxville, Maryville, Oak Ridge", "Eastern"},
    {"TN", 1, "901", "Memphis, Bartlett, Collierville", "Central"},
    {"TN", 1, "931", "Clarksville, Columbia, Cookeville", "Central"},
    {"TX", 1, "210", "San Antonio", "Central (GMT -6)"},
    {"TX", 1, "214", "Dallas, Allen, Arlington", "Central (GMT -6)"},
    {"TX", 1, "254", "Killeen, Copperas Cove, Fort Hood", "Central (GMT -6)"},
    {"TX", 1, "281", "Houston, Alvin, Atascocita", "Central (GMT -6)"},
    {"TX", 1, "325", "Abilene, San Angelo", "Central (GMT -6)"},
    {"TX", 1, "346", "Houston, Alvin, Atascocita", "Central (GMT -6)"},
    {"TX", 1, "361", "Corpus Christi, Kingsville, Victoria", "Central (GMT -6)"},
    {"TX", 1, "409", "Beaumont, Galveston, Port Arthur", "Central (GMT -6)"},
    {"TX", 1, "430", "Tyler", "Central (GMT -6)"},
    {"TX", 1, "432", "Midland, Big Spring, Odessa", "Central (GMT -6)"},
    {"TX", 1, "469", "Dallas, Allen, Carrollton", "Central (GMT -6)"},
    {"TX", 1, "512", "Austin, Cedar Park, Georgetown", "Central (GMT -6)"},
    {"TX", 2, "682", "Fort Worth, Arlington, Bedford", "Central (GMT -6)"},
    {"TX", 2, "713", "Houston, Alvin, Atascocita", "Central (GMT -6)"},
    {"TX", 2, "726", "San Antonio", "Central (GMT -6)"},
    {"TX", 2, "737", "Austin, Cedar Park, Georgetown", "Central (GMT -6)"},
    {"TX", 2, "806", "Lubbock, Amarillo, Plainview", "Central (GMT -6)"},
    {"TX", 2, "817", "Fort Worth, Arlington, Bedford", "Central (GMT -6)"},
    {"TX", 2, "830", "New Braunfels, Del Rio, Eagle Pass", "Central (GMT -6)"},
    {"TX", 2, "832", "Houston, Alvin, Atascocita", "Central (GMT -6)"},
    {"TX", 2, "903", "Tyler, Corsicana, Denison", "Central (GMT -6)"},
    {"TX", 3, "915", "El Paso, Socorro", "Mountain (GMT -7)"},
    {"TX", 3, "936", "Conroe, Huntsville, Lufkin", "Central (GMT -6)"},
    {"TX", 3, "940", "Denton, Lewisville, Wichita Falls", "Central (GMT -6)"},
    {"TX", 3, "956", "Laredo, Brownsville, Edinburg", "Central (GMT -6)"},
    {"TX", 3, "972", "Dallas, Allen, Carrollton", "Central (GMT -6)"},
    {"TX", 3, "979", "College Station, Bryan, Lake Jackson", "Central (GMT -6)"},
    {"UT", 1, "385", "Salt Lake City", "Mountain (GMT -7)"},
    {"UT", 1, "435", "St. George, Cedar City, Logan", "Mountain (GMT -7)"},
    {"UT", 1, "801", "Salt Lake City, American Fork, Bountiful", "Mountain (GMT -7)"},
    {"VT", 1, "802", "The entire state", "Eastern (GMT -5)"},
    {"VA", 1, "276", "Richmond and Bristol", "Eastern (GMT -5)"},
    {"VA", 1, "434", "Lynchburg, Charlottesville, Danville", "Eastern (GMT -5)"},
    {"VA", 1, "540", "Roanoke, Blacksburg, Cave Spring", "Eastern (GMT -5)"},
    {"VA", 1, "571", "Arlington, Alexandria, Annandale", "Eastern (GMT -5)"},
    {"VA", 1, "703", "Arlington, Alexandria, Annandale", "Eastern (GMT -5)"},
    {"VA", 1, "757", "Virginia Beach, Chesapeake, Hampton", "Eastern (GMT -5)"},
    {"VA", 1, "804", "Richmond, Hopewell, Mechanicsville", "Eastern (GMT -5)"},
    {"WA", 1, "206", "Seattle, Bainbridge Island, Burien", "Pacific (GMT -8)"},
    {"WA", 1, "253", "Tacoma, Auburn, East Hill-Meridian", "Pacific (GMT -8)"},
    {"WA", 1, "360", "Vancouver, Bellingham, Bremerton", "Pacific (GMT -8)"},
    {"WA", 1, "425", "Bellevue, Bothell, Cascade-Fairwood", "Pacific (GMT -8)"},
    {"WA", 1, "509", "Spokane, Kennewick, Opportunity", "Pacific (GMT -8)"},
    {"WA", 1, "564", "Vancouver", "Pacific (GMT -8)"},
    {"WI", 1, "262", "Kenosha, Brookfield, Caledonia", "Central (GMT -6)"},
    {"WI", 1, "414", "Milwaukee, Franklin, Greenfield", "Central (GMT -6)"},
    {"WI", 1, "534", "Eau Claire", "Central (GMT -6)"},
    {"WI", 1, "608", "Madison, Beloit, Fitchburg", "Central (GMT -6)"},
    {"WI", 1, "715", "Eau Claire, Stevens Point, Superior", "Central (GMT -6)"},
    {"WI", 1, "920", "Green Bay, Appleton, De Pere", "Central (GMT -6)"},
    {"WV", 1, "304", "Charleston, Huntington, Morgantown", "Eastern (GMT -5)"},
    {"WV", 1, "681", "Charleston", "Eastern (GMT -5)"},
    {"WY", 1, "307", "The entire state", "Mountain (GMT -7)"},
    {"DC", 1, "202", "The entire district", "Eastern (GMT-5)"},
    {"DC", 1, "771", "The entire district", "Eastern (GMT-5)"},
    {"AS", 1, "684", "All of American Samoa", "Samoa (GMT -11)"},
    {"GU", 1, "671", "All of Guam", "Papua New Guinea (GMT +10)"},
    {"NMI", 1, "670", "All of Northern Mariana Islands", "Papua New Guinea (GMT +10)"},
    {"PR", 1, "787", "All of Puerto Rico", "Atlantic (GMT -4)"},
    {"PR", 1, "939", "All of Pierto Rico", "Atlantic (GMT -4)"},
    {"VI", 1, "340", "All of US Virgin Islands", "Atlantic (GMT -4)"},
    {"AB", 1, "403", "Calgary", "Mountain (GMT -7)"},
    {"AB", 1, "587", "Calgary", "Mountain (GMT -7)"},
    {"AB", 1, "780", "Edmonton", "Mountain (GMT -7)"},
    {"AB", 1, "825", "Calgary", "Mountain (GMT -7)"},
    {"BC", 1, "236", "Vancouver", "Pacific (GMT -8)"},
    {"BC", 1, "250", "Kelowna", "Pacific (GMT -8)"},
    {"BC", 1, "604", "Vancouver", "Pacific (GMT -8)"},
    {"BC", 1, "778", "Vancouver", "Pacific (GMT -8)"},
    {"MB", 1, "204", "Winnipeg", "Central (GMT -6)"},
    {"MB", 1, "431", "Winnipeg", "Central (GMT -6)"},
    {"NB", 1, "506", "The entire province", "Atlantic (GMT -4)"},
    {"NL", 1, "709", "The entire province", "Atlantic (GMT -4)"},
    {"NS", 1, "782", "The entire province", "Atlantic (GMT -4)"},
    {"NS", 1, "902", "The entire province", "Atlantic (GMT -4)"},
    {"ON", 1, "226", "London", "Eastern (GMT -5)"},
    {"ON", 1, "249", "Sudbury", "Eastern (GMT -5)"},
    {"ON", 1, "289", "Hamilton", "Eastern (GMT -5)"},
    {"ON", 1, "343", "Ottawa", "Eastern (GMT -5)"},
    {"ON", 1, "365", "Hamilton", "Eastern (GMT -5)"},
    {"ON", 1, "519", "London", "Eastern (GMT -5)"},
    {"ON", 1, "416", "Toronto only", "Eastern (GMT -5)"},
    {"ON", 1, "437", "Toronto only", "Eastern (GMT -5)"},
    {"ON", 1, "548", "London", "Eastern (GMT -5)"},
    {"ON", 1, "613", "Ottawa", "Eastern (GMT -5)"},
    {"ON", 1, "647", "Toronto only", "Eastern (GMT -5)"},
    {"ON", 1, "705", "Sudbury", "Eastern (GMT -5)"},
    {"ON", 2, "807", "Kenora", "Eastern (GMT -5) and Central (GMT -6)"},
    {"ON", 2, "905", "Hamilton", "Eastern (GMT -5)"},
    {"PE", 1, "782", "Halifax", "Atlantic (GMT -4)"},
    {"PE", 1, "902", "Halifax", "Atlantic (GMT -4)"},
    {"PE", 1, "939", "San Juan", "Atlantic (GMT -4)"},
    {"QC", 1, "367", "Quebec", "Eastern (GMT -5)"},
    {"QC", 1, "236", "Montreal only", "Eastern (GMT -5)"},
    {"QC", 1, "418", "Quebec", "Eastern (GMT -5)"},
    {"QC", 1, "438", "Montreal only", "Eastern (GMT -5)"},
    {"QC", 1, "450", "Granby", "Eastern (GMT -5)"},
    {"QC", 1, "514", "Montreal only", "Eastern (GMT -5)"},
    {"QC", 1, "579", "Granby", "Eastern (GMT -5)"},
    {"QC", 1, "581", "Quebec", "Eastern (GMT -5)"},
    {"QC", 1, "819", "Sherbrooke", "Eastern (GMT -5)"},
    {"QC", 1, "873", "Sherbrooke", "Eastern (GMT -5)"},
    {"SK", 1, "306", "The entire province", "Central (GMT -6)"},
    {"SK", 1, "639", "The entire province", "Central (GMT -6)"},
    {"NT", 1, "867", "The entire territory", "Central (GMT -6), Mountain (GMT -7) and Pacific (GMT -8)"},
    {"NU", 1, "867", "The entire territory", "Central (GMT -6), Mountain (GMT -7) and Pacific (GMT -8)"},
    {"YT", 1, "867", "The entire territory", "Central (GMT -6), Mountain (GMT -7) and Pacific (GMT -8)"},
};

TEST(AreaCodeReading, EveryCodeOfEveryListingReadsAsItsPageShowsIt) {
    std::vector<ShownCode> read;
    for (const AreaCodeEntry& entry : area_code_entries) {
        read.push_back({std::string(region_table[entry.region].code), entry.page + 1, std::string(entry.area_code),
                        entry.city.joined(), zones_of(entry)});
    }
    ASSERT_EQ(read.size(), kShownCodes.size());
    for (std::size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i], kShownCodes[i]) << "entry " << i;
}

TEST(AreaCodeReading, NotesBelongToTheCodeAboveThem) {
    std::map<std::string, std::vector<std::string>> notes;
    for (const AreaCodeEntry& entry : area_code_entries) {
        for (const TextPieces& note : entry.notes()) {
            notes[std::string(region_table[entry.region].code) + " " + std::string(entry.area_code)].push_back(
                note.joined());
        }
    }
    const std::map<std::string, std::vector<std::string>> expected{
        {"TN 423", {"Some of southwestern 423 is Central."}},
        {"TN 931", {"The eastern part of Cumberland County is Eastern."}},
        {"TX 915", {"The eastern most part of 915 is Central."}},
    };
    EXPECT_EQ(notes, expected);
}

// Gathers each spelling of an offset with the number read from it. Comparing whole maps checks two
// things: that the sign and digits are turned into the right hours, and that the listings use no
// spelling beyond those expected.
TEST(AreaCodeReading, OffsetsInHours) {
    std::map<std::string, int> hours;
    for (const AreaCodeEntry& entry : area_code_entries) {
        for (const ZoneReading& zone : entry.zones()) {
            // The hours are taken only where an offset was read. Zones with a name alone, such as
            // Tennessee's, must not add a key to the map.
            if (zone.has_offset()) hours[std::string(zone.offset)] = zone.gmt_hours;
        }
    }
    // Ten spellings stand for eight values, because "(GMT-5)" and "(GMT-6)", without the space,
    // give the same hours as "(GMT -5)" and "(GMT -6)". The two-digit offsets make sure that more
    // than one digit is read, and +10 beside -10 that the sign counts.
    const std::map<std::string, int> expected{
        {"(GMT +10)", 10}, {"(GMT -10)", -10}, {"(GMT -11)", -11}, {"(GMT -4)", -4}, {"(GMT -5)", -5},
        {"(GMT -6)", -6},  {"(GMT -7)", -7},   {"(GMT -8)", -8},   {"(GMT-5)", -5},  {"(GMT-6)", -6},
    };
    EXPECT_EQ(hours, expected);
}

// ---- The packed entries the program reads ------------------------------------------

std::vector<std::string> notes_of(const AreaCodeEntry& entry) {
    std::vector<std::string> notes;
    for (const TextPieces& note : entry.notes()) notes.push_back(note.joined());
    return notes;
}

// Every text of the entry, the unused slots too.
std::vector<std::string_view> texts_of(const AreaCodeEntry& entry) {
    std::vector<std::string_view> texts{entry.area_code};
    // Takes the whole pieces array, where joined goes through parts(). That is what brings in the
    // slots a text leaves unused, so the caller can check where those point as well.
    const auto add = [&](const TextPieces& text) { texts.insert(texts.end(), text.pieces.begin(), text.pieces.end()); };
    add(entry.city);
    // Walks zone_list, not zones(), and takes the offset without asking has_offset(), again to
    // reach the unused slots. note_list below is walked for the same reason. The result can
    // therefore hold many empty views, which callers have to allow for.
    for (const ZoneReading& zone : entry.zone_list) {
        add(zone.name);
        texts.push_back(zone.offset);
    }
    for (const TextPieces& note : entry.note_list) add(note);
    // The vector owns its views but not the characters behind them. They stay valid as long as the
    // storage they point to, which for an unpacked entry is the text pool and not the entry
    // itself.
    return texts;
}

// The unpacking as the program runs it: every entry as read, and what it gives points
// into the pool, never into the reading.
TEST(PackedAreaCodes, EveryEntryUnpacksAtRunTimeAsItWasReadWithItsTextsInThePool) {
    const std::less<const char*> before;
    const char* const pool_begin = area_code_text_pool.data();
    const char* const pool_end = pool_begin + area_code_text_pool.size();
    for (std::size_t i = 0; i < kAreaCodeEntryCount; ++i) {
        const AreaCodeEntry& read = area_code_entries[i];
        const AreaCodeEntry unpacked = area_code_entry(i);
        EXPECT_EQ(unpacked.region, read.region) << "entry " << i;
        EXPECT_EQ(unpacked.page, read.page) << "entry " << i;
        EXPECT_EQ(unpacked.row, read.row) << "entry " << i;
        EXPECT_EQ(unpacked.area_code, read.area_code) << "entry " << i;
        EXPECT_EQ(unpacked.city.joined(), read.city.joined()) << "entry " << i;
        EXPECT_EQ(zones_of(unpacked), zones_of(read)) << "entry " << i;
        for (std::size_t z = 0; z < read.zone_count; ++z)
            EXPECT_EQ(unpacked.zone_list[z].gmt_hours, read.zone_list[z].gmt_hours) << "entry " << i;
        EXPECT_EQ(notes_of(unpacked), notes_of(read)) << "entry " << i;
        for (const std::string_view text : texts_of(unpacked)) {
            EXPECT_TRUE(!before(text.data(), pool_begin) && !before(pool_end, text.data() + text.size()))
                << "entry " << i << " \"" << text << "\" lies outside the pool";
        }
    }
}

// Adds up the lengths of the distinct texts and expects exactly the size of the pool. A text
// stored twice, or characters no entry uses, would make the pool larger than the sum; texts
// sharing characters would make it smaller. "Central" counts 7 however many entries use it.
TEST(PackedAreaCodes, ThePoolHoldsEachTextOnce) {
    std::set<std::string_view> texts;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < kAreaCodeEntryCount; ++i) {
        // The unpacked entry is a temporary, and the set keeps its views long after it is gone.
        // That works because the views point into the pool, as the test before this one checks.
        // Views into the entry itself would dangle here.
        for (const std::string_view text : texts_of(area_code_entry(i))) {
            // The set compares views by content, not address. A second copy of a text elsewhere in
            // the pool is thus not counted again, and the sum falls short of the pool's size.
            // Repeats fail the insert and add nothing.
            if (!text.empty() && texts.insert(text).second) characters += text.size();
        }
    }
    EXPECT_EQ(area_code_text_pool.size(), characters);
}

// ---- The reverse index -------------------------------------------------------------

TEST(AreaCodeIndex, FindsEveryRegionThatListsACodeInTableOrder) {
    std::map<std::string, std::vector<std::string>> listed_by;  // from the table above
    // One region is added for each row, not for each region, so a region that has a code twice
    // appears twice, as the index is expected to give it. The lists come out in table order
    // because the rows are walked in that order.
    for (const ShownCode& shown : kShownCodes) listed_by[shown.area_code].push_back(shown.region);
    for (const auto& [code, regions] : listed_by) {
        std::vector<std::string> found;
        // The index gives positions of entries, not entries. Each has to be unpacked with
        // area_code_entry, which is the way from a dialled code to its region, city and zones.
        for (const std::uint16_t i : entries_with_area_code(code)) {
            const AreaCodeEntry entry = area_code_entry(i);
            // Checked before the regions are compared: a wrong position could still land on an
            // entry of the right region, and then the list of regions alone would look correct.
            EXPECT_EQ(entry.area_code, code);
            found.push_back(std::string(region_table[entry.region].code));
        }
        // Comparing the lists in order catches a region that is missing, one too many, or in the
        // wrong place.
        EXPECT_EQ(found, regions) << code;
    }
    // These look at the expected side, so the loop above is known to have met the interesting
    // cases: three regions for one code, two regions, and one region twice. A code absent from the
    // table would give an empty list through operator[] and fail here.
    EXPECT_EQ(listed_by["867"], (std::vector<std::string>{"NT", "NU", "YT"}));
    EXPECT_EQ(listed_by["902"], (std::vector<std::string>{"NS", "PE"}));
    EXPECT_EQ(listed_by["650"], (std::vector<std::string>{"CA", "CA"}));
}

TEST(AreaCodeIndex, FindsNothingForACodeNoListingHas) {
    // Only a whole code may match. "41" and "21" are beginnings of listed codes such as 410 and
    // 212, and "4166" is 416 with a digit more. "000" and "999" lie below the lowest listed code,
    // 201, and above the highest, 989, so a search is tried past both ends.
    for (std::string_view code : {"000", "999", "41", "4166", "", "abc", "21"}) {
        EXPECT_TRUE(entries_with_area_code(code).empty()) << code;
    }
}

// Compares what entries_of_region gives with the rows of kShownCodes picked out by region code.
// Both lists keep their order and their repeats, so Florida must give 448 twice and 850 twice,
// after the codes of its first page.
TEST(AreaCodeIndex, ARegionsEntriesAreItsRowsInPageOrder) {
    for (std::size_t region = 0; region < kRegionCount; ++region) {
        std::vector<std::string> codes;
        for (const AreaCodeEntry& entry : entries_of_region(region)) codes.push_back(std::string(entry.area_code));
        std::vector<std::string> shown;
        for (const ShownCode& code : kShownCodes) {
            // Picks rows by the region's code and not by position, so the check does not itself
            // assume that a region's rows stand together or that the regions come in the order of
            // region_table.
            if (code.region == region_table[region].code) shown.push_back(code.area_code);
        }
        EXPECT_EQ(codes, shown) << region_table[region].code;
    }
    // kRegionCount is the first index that is not a region. Asking for it must give an empty
    // range, not a read past the end of the table.
    EXPECT_TRUE(entries_of_region(kRegionCount).empty());
}

// ---- Each rule on a listing made for it ---------------------------------------------

template <std::size_t N>
std::vector<std::string> read_lines(const RegionListing& listing) {
    const auto entries = area_code_reading::read_area_codes<N>(std::span(&listing, 1));
    std::vector<std::string> lines;
    for (const AreaCodeEntry& entry : entries) {
        std::string line = std::string(entry.area_code) + " " + entry.city.joined() + " | " + zones_of(entry);
        for (const TextPieces& note : entry.notes()) line += " | " + note.joined();
        lines.push_back(line);
    }
    return lines;
}

// Fills in what every listing needs and the rules under test do not vary, leaving the pages to the
// caller. The listing only refers to the pages, so they must outlive it; the ones used here are
// constants at namespace scope.
constexpr RegionListing listing_of(std::span<const ListingPage> pages) {
    return RegionListing{.code = "ZZ", .name = "Testland", .header = HeaderKind::State, .pages = pages};
}

// Makes a one-page listing's page array from an array of rows. The rows are a template argument by
// reference, which needs an object with static storage, so they have to be declared at namespace
// scope. Each row array gets a page array of its own that a span can safely refer to.
template <const auto& Rows>
constexpr ListingPage kPageOf[] = {{.rows = Rows}};

// The offset of the zone that starts beside 555 stands a row lower, beside 556, and the row of 557
// has nothing in the zone column. A reading that took each row by itself would get all three
// wrong.
constexpr ListingRow kOffsetOnTheNextCodesRow[] = {
    {.row = 12, .area_code = "555", .city = "Springfield", .zone = "Central"},
    {.row = 13, .area_code = "556", .city = "Shelbyville", .zone = "(GMT -6)", .zone_col = 72},
    {.row = 14, .area_code = "557", .city = "Ogdenville"},
};

// "Central" opens a zone at 555. Row 13 brings an offset but no name, so it completes that zone
// and does not begin another, and the completed zone counts for 555 as well as 556. 557 brings
// neither and stays under it.
TEST(AreaCodeReadingRules, AZoneHoldsDownToTheNextZoneNameOnACodesRow) {
    EXPECT_EQ(read_lines<3>(listing_of(kPageOf<kOffsetOnTheNextCodesRow>)),
              (std::vector<std::string>{"555 Springfield | Central (GMT -6)", "556 Shelbyville | Central (GMT -6)",
                                        "557 Ogdenville | Central (GMT -6)"}));
}

// Rows 12 to 16 make up one group of zones for two codes. The name on row 17 stands beside a code
// and so begins a new group, even though it is the same name the first group started with.
constexpr ListingRow kAndBelow[] = {
    {.row = 12, .area_code = "555", .city = "Springfield", .zone = "Mountain"},
    {.row = 13, .area_code = "556", .city = "Springfield", .zone = "(GMT -7)", .zone_col = 72},
    {.row = 14, .zone = "and"},
    {.row = 15, .zone = "Pacific"},
    {.row = 16, .zone = "(GMT -8)", .zone_col = 72},
    {.row = 17, .area_code = "557", .city = "Ogdenville", .zone = "Mountain"},
};

// "Pacific" is added to the zone above, and the pair holds for both codes, although it is spelled
// out only below the second. 557 shows that the group ends there: it has Mountain alone, and its
// -7 comes from the offset the listing gives that name on row 13.
TEST(AreaCodeReadingRules, AndAddsTheNameBelowAsOneMoreZone) {
    EXPECT_EQ(read_lines<3>(listing_of(kPageOf<kAndBelow>)),
              (std::vector<std::string>{"555 Springfield | Mountain (GMT -7) and Pacific (GMT -8)",
                                        "556 Springfield | Mountain (GMT -7) and Pacific (GMT -8)",
                                        "557 Ogdenville | Mountain (GMT -7)"}));
}

// A comma after a name says that another follows, and here offsets stand between the names. The
// last name has no offset anywhere in the listing.
constexpr ListingRow kCommas[] = {
    {.row = 12, .area_code = "555", .city = "Springfield", .zone = "Central,"},
    {.row = 13, .zone = "(GMT -6)", .zone_col = 72},
    {.row = 14, .zone = "Mountain,"},
    {.row = 15, .zone = "(GMT -7)", .zone_col = 72},
    {.row = 16, .zone = "and"},
    {.row = 17, .zone = "Pacific"},
};

// The commas in the expected text are put in by zones_of, not kept from the page. Had the reading
// left its comma on the name, the line would begin "Central, (GMT -6), Mountain,". Pacific stays
// without an offset because the listing never gives it one.
TEST(AreaCodeReadingRules, ANameEndingInACommaAddsTheNextNameAndLosesTheComma) {
    EXPECT_EQ(read_lines<1>(listing_of(kPageOf<kCommas>)),
              (std::vector<std::string>{"555 Springfield | Central (GMT -6), Mountain (GMT -7) and Pacific"}));
}

// Row 13 has no code, and neither a comma, an "and" nor an offset comes between the two words.
// Those are the signs that would make "Guinea" something other than the rest of the name. The
// offset has no zone_col here and is still to be read as one.
constexpr ListingRow kNameOverTwoRows[] = {
    {.row = 12, .area_code = "555", .city = "Springfield", .zone = "Papua New"},
    {.row = 13, .zone = "Guinea"},
    {.row = 14, .zone = "(GMT +10)"},
};

// The name is kept in two pieces that joined puts together with a space. Guam and the Northern
// Mariana Islands need this zone name in full, as the big table shows.
TEST(AreaCodeReadingRules, ANameUnderANameWithoutOffsetGoesOnWithIt) {
    EXPECT_EQ(read_lines<1>(listing_of(kPageOf<kNameOverTwoRows>)),
              (std::vector<std::string>{"555 Springfield | Papua New Guinea (GMT +10)"}));
}

// Gives Central its offset but leaves Mountain without one, which the second page makes up for.
constexpr ListingRow kFirstPage[] = {
    {.row = 12, .area_code = "555", .city = "Springfield", .zone = "Central"},
    {.row = 13, .zone = "(GMT -6)", .zone_col = 72},
    {.row = 14, .area_code = "556", .city = "Shelbyville", .zone = "Mountain"},
};
// The other way round: Mountain has its offset here and Central does not. Eastern has none on
// either page.
constexpr ListingRow kSecondPage[] = {
    {.row = 12, .area_code = "557", .city = "Ogdenville", .zone = "Mountain"},
    {.row = 13, .zone = "(GMT -7)", .zone_col = 72},
    {.row = 14, .area_code = "558", .city = "North Haverbrook", .zone = "Central"},
    {.row = 15, .area_code = "559", .city = "Brockway", .zone = "Eastern"},
};
constexpr ListingPage kTwoPages[] = {{.rows = kFirstPage}, {.rows = kSecondPage}};

// The lookup goes both ways across pages. 556 on the first page takes -7 from the second, so
// offsets can be settled only after the last page is read, and 558 takes -6 from the first. 559
// stays plain "Eastern": an offset is never supplied from outside the listing.
TEST(AreaCodeReadingRules, ANameWithoutOffsetTakesTheOffsetTheListingGivesItElsewhere) {
    EXPECT_EQ(read_lines<5>(listing_of(kTwoPages)),
              (std::vector<std::string>{"555 Springfield | Central (GMT -6)", "556 Shelbyville | Mountain (GMT -7)",
                                        "557 Ogdenville | Mountain (GMT -7)", "558 North Haverbrook | Central (GMT -6)",
                                        "559 Brockway | Eastern"}));
}

constexpr ListingNote kNoteFirstLine[] = {{.col = 59, .colour = 12, .text = "The far east"}};
// Starts in another column than the line above it. The two still make one note, since what joins
// them is standing on rows that follow each other.
constexpr ListingNote kNoteSecondLine[] = {{.col = 62, .colour = 12, .text = "of 555 is Central."}};
constexpr ListingNote kLaterNote[] = {{.col = 50, .colour = 12, .text = "Some of 557 is Eastern."}};
// Row 16 gives the offset of row 13 once more, after the notes. The same offset again is accepted;
// kDifferentOffsetAgain below has the case where the second one disagrees. The note on row 19
// comes after two codes that share a zone, to show which of them it goes to.
constexpr ListingRow kNotesAndRepeat[] = {
    {.row = 12, .area_code = "555", .city = "Springfield", .zone = "Mountain"},
    {.row = 13, .zone = "(GMT -7)", .zone_col = 72},
    {.row = 14, .notes = kNoteFirstLine},
    {.row = 15, .notes = kNoteSecondLine},
    {.row = 16, .zone = "(GMT -7)", .zone_col = 72},
    {.row = 17, .area_code = "556", .city = "Shelbyville", .zone = "Central"},
    {.row = 18, .area_code = "557", .city = "Ogdenville"},
    {.row = 19, .notes = kLaterNote},
};

// The two lines under 555 become one text, joined with a space. The last note goes to 557 alone
// and not to 556, although both are under the same "Central": notes follow the nearest code above,
// not the zone.
TEST(AreaCodeReadingRules, NotesBelongToTheCodeAboveAndLinesInARowAreOneNote) {
    EXPECT_EQ(
        read_lines<3>(listing_of(kPageOf<kNotesAndRepeat>)),
        (std::vector<std::string>{"555 Springfield | Mountain (GMT -7) | The far east of 555 is Central.",
                                  "556 Shelbyville | Central", "557 Ogdenville | Central | Some of 557 is Eastern."}));
}

// Row 13 carries two things at once, the rest of a city and the offset of a zone, and has no code
// of its own. Row 14 has a code and nothing else.
constexpr ListingRow kCities[] = {
    {.row = 12, .area_code = "555", .city = "Springfield, Shelbyville,", .zone = "Atlantic"},
    {.row = 13, .city = "and Ogdenville", .zone = "(GMT -4)", .zone_col = 72},
    {.row = 14, .area_code = "556"},
    {.row = 15, .area_code = "557", .city = "Brockway"},
};

// 556 gets the full city, with the part from row 13, so the text has to be complete before it is
// shared. Unlike the comma after a zone name, the one after "Shelbyville" is kept. 557 has a city
// beside its code, which starts a new one.
TEST(AreaCodeReadingRules, ACityGoesOnBelowAndACodeWithoutCitySharesTheOneAbove) {
    EXPECT_EQ(read_lines<3>(listing_of(kPageOf<kCities>)),
              (std::vector<std::string>{"555 Springfield, Shelbyville, and Ogdenville | Atlantic (GMT -4)",
                                        "556 Springfield, Shelbyville, and Ogdenville | Atlantic (GMT -4)",
                                        "557 Brockway | Atlantic (GMT -4)"}));
}

// Layouts the rules cannot read stop the build when a record has them; here they throw.
constexpr ListingRow kDifferentOffsetAgain[] = {
    {.row = 12, .area_code = "555", .city = "Springfield", .zone = "Mountain"},
    {.row = 13, .zone = "(GMT -7)", .zone_col = 72},
    {.row = 14, .zone = "(GMT -6)", .zone_col = 72},
};
// The "and" calls for one more name, but the next name stands beside a new code. It could be the
// second zone of 555 or the first of 556, so the reading refuses to choose.
constexpr ListingRow kAndBeforeACode[] = {
    {.row = 12, .area_code = "555", .city = "Springfield", .zone = "Mountain"},
    {.row = 13, .zone = "and"},
    {.row = 14, .area_code = "556", .city = "Shelbyville", .zone = "Pacific"},
};
// With no zone name on this row or above it, there is nothing for the code to be under.
constexpr ListingRow kCodeWithoutZone[] = {{.row = 12, .area_code = "555", .city = "Springfield"}};
// A code may share the city above it, but this one is the first of the listing and has none above.
constexpr ListingRow kCodeWithoutCityFirst[] = {{.row = 12, .area_code = "555", .zone = "Central"}};
// Opens like an offset but has no sign and digits to turn into hours.
constexpr ListingRow kBadOffset[] = {{.row = 12, .area_code = "555", .city = "Springfield", .zone = "Central"},
                                     {.row = 13, .zone = "(GMT five)"}};

// The first five listings are read with N equal to their number of codes, two for kAndBeforeACode
// and one for the others. That way a wrong count cannot be what throws, and the layout has to be.
// Keep N in step when changing those rows.
TEST(AreaCodeReadingRules, LayoutsTheRulesCannotReadAreRefused) {
    EXPECT_THROW(read_lines<1>(listing_of(kPageOf<kDifferentOffsetAgain>)), std::logic_error);
    EXPECT_THROW(read_lines<2>(listing_of(kPageOf<kAndBeforeACode>)), std::logic_error);
    EXPECT_THROW(read_lines<1>(listing_of(kPageOf<kCodeWithoutZone>)), std::logic_error);
    EXPECT_THROW(read_lines<1>(listing_of(kPageOf<kCodeWithoutCityFirst>)), std::logic_error);
    EXPECT_THROW(read_lines<1>(listing_of(kPageOf<kBadOffset>)), std::logic_error);
    // Counted wrong: more rows than the table has room for, or fewer.
    EXPECT_THROW(read_lines<2>(listing_of(kPageOf<kOffsetOnTheNextCodesRow>)), std::logic_error);
    // The listing has three codes and reads well with N = 3 in the first rule's test, so here the
    // count alone is at fault. With 4, one place in the table would stay unfilled.
    EXPECT_THROW(read_lines<4>(listing_of(kPageOf<kOffsetOnTheNextCodesRow>)), std::logic_error);
}

}  // namespace
}  // namespace vorandexis
