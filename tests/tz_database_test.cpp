// The local times from the system's tz database at fixed instants: every zone without
// daylight saving in summer and in winter, the hour before and after each change in
// March and November in the zones that make one, Guam already on the next calendar day;
// every zone of the time zone table known to the database; and the lookups' answers with
// those times, as text and as JSON.
#include "platform/posix/tz_database.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "cli/command_line.hpp"
#include "cli/shell_lookup.hpp"
#include "data/time_zone_table.hpp"
#include "support/json_reader.hpp"

namespace vorandexis {
namespace {

class TzDatabaseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string missing;
        database = open_tz_database(missing, VORANDEXIS_TEST_PROGRAM_FOLDER);
        if (database == nullptr) reason = missing;
    }
    static void TearDownTestSuite() { database.reset(); }
    void SetUp() override {
        if (database == nullptr) GTEST_SKIP() << reason;
    }
    static std::int64_t instant(const char* text) {
        const std::optional<std::int64_t> seconds = parse_instant(text);
        EXPECT_TRUE(seconds.has_value()) << text;
        return seconds.value_or(0);
    }
    static inline std::unique_ptr<TimeZoneDatabase> database;
    static inline std::string reason;
};

struct ZoneCase {
    const char* tz;
    const char* instant;
    const char* local_time;  // ISO 8601 with the offset
    const char* abbreviation;
    bool daylight_saving;
};

void PrintTo(const ZoneCase& c, std::ostream* out) { *out << c.tz << " at " << c.instant; }

class ZoneTimeTest : public TzDatabaseTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(ZoneTimeTest, ShowsTheClockOffsetAndAbbreviationThere) {
    const ZoneCase& c = GetParam();
    const std::optional<LocalTime> time = database->local_time(c.tz, instant(c.instant));
    ASSERT_TRUE(time.has_value());
    EXPECT_EQ(iso_local_time(*time), c.local_time);
    EXPECT_EQ(time->abbreviation, c.abbreviation);
    EXPECT_EQ(time->daylight_saving, c.daylight_saving);
}

// In 2026 the changes fall on 8 March and 1 November, at 2:00 on the local clock.
INSTANTIATE_TEST_SUITE_P(
    Changes, ZoneTimeTest,
    ::testing::Values(
        ZoneCase{"America/Toronto", "2026-03-08T06:00:00Z", "2026-03-08T01:00:00-05:00", "EST", false},
        ZoneCase{"America/Toronto", "2026-03-08T08:00:00Z", "2026-03-08T04:00:00-04:00", "EDT", true},
        ZoneCase{"America/New_York", "2026-11-01T05:00:00Z", "2026-11-01T01:00:00-04:00", "EDT", true},
        ZoneCase{"America/New_York", "2026-11-01T07:00:00Z", "2026-11-01T02:00:00-05:00", "EST", false},
        ZoneCase{"America/Chicago", "2026-03-08T07:00:00Z", "2026-03-08T01:00:00-06:00", "CST", false},
        ZoneCase{"America/Chicago", "2026-03-08T09:00:00Z", "2026-03-08T04:00:00-05:00", "CDT", true},
        ZoneCase{"America/Chicago", "2026-11-01T06:00:00Z", "2026-11-01T01:00:00-05:00", "CDT", true},
        ZoneCase{"America/Chicago", "2026-11-01T08:00:00Z", "2026-11-01T02:00:00-06:00", "CST", false},
        ZoneCase{"America/Denver", "2026-03-08T08:00:00Z", "2026-03-08T01:00:00-07:00", "MST", false},
        ZoneCase{"America/Denver", "2026-03-08T10:00:00Z", "2026-03-08T04:00:00-06:00", "MDT", true},
        ZoneCase{"America/Denver", "2026-11-01T07:00:00Z", "2026-11-01T01:00:00-06:00", "MDT", true},
        ZoneCase{"America/Denver", "2026-11-01T09:00:00Z", "2026-11-01T02:00:00-07:00", "MST", false},
        ZoneCase{"America/Los_Angeles", "2026-03-08T09:00:00Z", "2026-03-08T01:00:00-08:00", "PST", false},
        ZoneCase{"America/Los_Angeles", "2026-03-08T11:00:00Z", "2026-03-08T04:00:00-07:00", "PDT", true},
        ZoneCase{"America/Los_Angeles", "2026-11-01T08:00:00Z", "2026-11-01T01:00:00-07:00", "PDT", true},
        ZoneCase{"America/Los_Angeles", "2026-11-01T10:00:00Z", "2026-11-01T02:00:00-08:00", "PST", false},
        ZoneCase{"America/Halifax", "2026-03-08T05:00:00Z", "2026-03-08T01:00:00-04:00", "AST", false},
        ZoneCase{"America/Halifax", "2026-03-08T07:00:00Z", "2026-03-08T04:00:00-03:00", "ADT", true},
        ZoneCase{"America/Halifax", "2026-11-01T04:00:00Z", "2026-11-01T01:00:00-03:00", "ADT", true},
        ZoneCase{"America/Halifax", "2026-11-01T06:00:00Z", "2026-11-01T02:00:00-04:00", "AST", false},
        // Newfoundland is half an hour off the others.
        ZoneCase{"America/St_Johns", "2026-03-08T04:30:00Z", "2026-03-08T01:00:00-03:30", "NST", false},
        ZoneCase{"America/St_Johns", "2026-03-08T06:30:00Z", "2026-03-08T04:00:00-02:30", "NDT", true},
        ZoneCase{"America/St_Johns", "2026-11-01T03:30:00Z", "2026-11-01T01:00:00-02:30", "NDT", true},
        ZoneCase{"America/St_Johns", "2026-11-01T05:30:00Z", "2026-11-01T02:00:00-03:30", "NST", false},
        ZoneCase{"America/Anchorage", "2026-03-08T10:00:00Z", "2026-03-08T01:00:00-09:00", "AKST", false},
        ZoneCase{"America/Anchorage", "2026-03-08T12:00:00Z", "2026-03-08T04:00:00-08:00", "AKDT", true},
        ZoneCase{"America/Anchorage", "2026-11-01T09:00:00Z", "2026-11-01T01:00:00-08:00", "AKDT", true},
        ZoneCase{"America/Anchorage", "2026-11-01T11:00:00Z", "2026-11-01T02:00:00-09:00", "AKST", false}));

// Zones without daylight saving keep their time in July and in January.
INSTANTIATE_TEST_SUITE_P(
    NoDaylightSaving, ZoneTimeTest,
    ::testing::Values(
        ZoneCase{"America/Phoenix", "2026-07-01T12:00:00Z", "2026-07-01T05:00:00-07:00", "MST", false},
        ZoneCase{"America/Phoenix", "2026-01-15T12:00:00Z", "2026-01-15T05:00:00-07:00", "MST", false},
        ZoneCase{"America/Regina", "2026-07-01T12:00:00Z", "2026-07-01T06:00:00-06:00", "CST", false},
        ZoneCase{"America/Regina", "2026-01-15T12:00:00Z", "2026-01-15T06:00:00-06:00", "CST", false},
        ZoneCase{"Pacific/Honolulu", "2026-07-01T12:00:00Z", "2026-07-01T02:00:00-10:00", "HST", false},
        ZoneCase{"Pacific/Honolulu", "2026-01-15T12:00:00Z", "2026-01-15T02:00:00-10:00", "HST", false},
        ZoneCase{"America/Puerto_Rico", "2026-07-01T12:00:00Z", "2026-07-01T08:00:00-04:00", "AST", false},
        ZoneCase{"America/Puerto_Rico", "2026-01-15T12:00:00Z", "2026-01-15T08:00:00-04:00", "AST", false},
        ZoneCase{"America/St_Thomas", "2026-07-01T12:00:00Z", "2026-07-01T08:00:00-04:00", "AST", false},
        ZoneCase{"America/St_Thomas", "2026-01-15T12:00:00Z", "2026-01-15T08:00:00-04:00", "AST", false},
        ZoneCase{"Pacific/Guam", "2026-07-01T12:00:00Z", "2026-07-01T22:00:00+10:00", "ChST", false},
        ZoneCase{"Pacific/Guam", "2026-01-15T12:00:00Z", "2026-01-15T22:00:00+10:00", "ChST", false},
        ZoneCase{"Pacific/Saipan", "2026-07-01T12:00:00Z", "2026-07-01T22:00:00+10:00", "ChST", false},
        ZoneCase{"Pacific/Saipan", "2026-01-15T12:00:00Z", "2026-01-15T22:00:00+10:00", "ChST", false},
        ZoneCase{"Pacific/Pago_Pago", "2026-07-01T12:00:00Z", "2026-07-01T01:00:00-11:00", "SST", false},
        ZoneCase{"Pacific/Pago_Pago", "2026-01-15T12:00:00Z", "2026-01-15T01:00:00-11:00", "SST", false},
        // Yukon has kept UTC-7 all year since 2020.
        ZoneCase{"America/Whitehorse", "2026-07-01T12:00:00Z", "2026-07-01T05:00:00-07:00", "MST", false},
        ZoneCase{"America/Whitehorse", "2026-01-15T12:00:00Z", "2026-01-15T05:00:00-07:00", "MST", false},
        // Guam is already on the next calendar day while New York's evening goes on.
        ZoneCase{"Pacific/Guam", "2026-07-01T20:00:00Z", "2026-07-02T06:00:00+10:00", "ChST", false},
        ZoneCase{"America/New_York", "2026-07-01T20:00:00Z", "2026-07-01T16:00:00-04:00", "EDT", true}));

TEST_F(TzDatabaseTest, KnowsEveryZoneOfTheTableAndNoneThatIsMadeUp) {
    for (const auto& row : time_zone_table) EXPECT_TRUE(database->local_time(row.tz, 0).has_value()) << row.tz;
    EXPECT_FALSE(database->local_time("America/Atlantis", 0).has_value());
}

TEST_F(TzDatabaseTest, AnswersGiveTheTimeThereAsTextAndJson) {
    const std::vector<std::string> queries{"416", "gu"};
    LocalTimes times{
        .database = database.get(), .missing = {}, .utc_seconds = instant("2026-07-01T20:00:00Z"), .asked_for = true};
    std::ostringstream text, err;
    EXPECT_EQ(answer_queries(queries, {}, times, text, err), 0);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(text.str(),
              "416  Ontario (ON)  Toronto only  Eastern (GMT -5)  at 16:00 EDT\n"
              "\n"
              "Guam (GU)\n"
              "671  All of Guam  Papua New Guinea (GMT +10)  at 06:00 ChST\n");

    std::ostringstream json;
    times.asked_for = false;
    EXPECT_EQ(answer_queries(std::vector<std::string>{"(867) 555-0100"}, {.json = true}, times, json, err), 0);
    const testing::JsonValue doc = testing::JsonReader::parse(json.str());
    const testing::JsonValue& yukon = doc["answers"][0]["listings"][2];
    EXPECT_EQ(yukon["region"].string(), "YT");
    const testing::JsonValue& pacific = yukon["time_zones"][2];
    EXPECT_EQ(pacific["name"].string(), "Pacific");
    EXPECT_EQ(pacific["tz"].string(), "America/Whitehorse");
    EXPECT_EQ(pacific["local_time"].string(), "2026-07-01T13:00:00-07:00");
    EXPECT_EQ(pacific["utc_offset"].string(), "-07:00");
    EXPECT_EQ(pacific["abbreviation"].string(), "MST");
    EXPECT_FALSE(pacific["daylight_saving"].boolean());
}

}  // namespace
}  // namespace vorandexis
