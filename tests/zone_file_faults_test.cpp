// The built program with TZDIR pointing at a copy of the tz database whose Toronto file is
// damaged: random bytes, cut short, an index out of range, a header claiming 2 GB, too
// large, empty, a FIFO or a folder in its place, offsets no clock has, abbreviations that
// would act on a terminal or are no UTF-8, a closing rule the C library cannot read or
// would read "posixrules" for (a FIFO there). Each run ends at once with the answer
// without its time, the status it would have, one exact line on standard error, and no
// more memory than a run on the whole file. And the user's own zone (TZ) damaged the same
// ways: the answers without the user's day, and one line.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include "plan_note.hpp"

namespace vorandexis {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path kSystemZone = "/usr/share/zoneinfo/America/Toronto";

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

struct ProgramRun {
    int status = -1;  // the wait status
    std::chrono::steady_clock::duration took{};
    long max_rss_kb = 0;
    std::string out, err;
};

// The program with TZDIR=`tzdir` and TZ=`tz` (not set when nothing), its output in
// files, killed after 10 s.
ProgramRun run_program(const fs::path& tzdir, const fs::path& work, const char* at = "2026-07-01T12:00:00Z",
                       const char* tz = nullptr) {
    ProgramRun run;
    const fs::path out = work / "out", err = work / "err";
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int in = ::open("/dev/null", O_RDONLY);
        if (o < 0 || e < 0 || in < 0 || ::dup2(in, 0) < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0) ::_exit(125);
        ::setenv("TZDIR", tzdir.c_str(), 1);
        if (tz != nullptr) {
            ::setenv("TZ", tz, 1);
        } else {
            ::unsetenv("TZ");
        }
        ::execl(VORANDEXIS_PROGRAM, VORANDEXIS_PROGRAM, "--at", at, "416", "zz", nullptr);
        ::_exit(126);
    }
    rusage usage{};
    for (const auto until = start + 10s;;) {
        const pid_t done = ::wait4(pid, &run.status, WNOHANG, &usage);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > until) {
            ::kill(pid, SIGKILL);
            ::wait4(pid, &run.status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(2ms);
    }
    run.took = std::chrono::steady_clock::now() - start;
    run.max_rss_kb = usage.ru_maxrss;
    run.out = read_file(out);
    run.err = read_file(err);
    return run;
}

// The counts of a zone file's headers and where its second data block begins.
struct Layout {
    std::uint32_t isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt;
    std::size_t second_header;
};

std::uint32_t u32_at(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

void set_u32_at(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

Layout layout_of(const std::string& bytes, std::size_t header = 0, std::size_t time_size = 4) {
    Layout l{u32_at(bytes, header + 20),
             u32_at(bytes, header + 24),
             u32_at(bytes, header + 28),
             u32_at(bytes, header + 32),
             u32_at(bytes, header + 36),
             u32_at(bytes, header + 40),
             0};
    l.second_header = header + 44 + l.timecnt * time_size + l.timecnt + l.typecnt * 6 + l.charcnt +
                      l.leapcnt * (time_size + 4) + l.isstdcnt + l.isutcnt;
    return l;
}

struct Damage {
    const char* name;
    // Makes the damaged America/Toronto at `path` from the system's bytes.
    std::function<void(const fs::path& path, const std::string& whole)> make;
    const char* problem;  // what the line on standard error says of it
    // The instant asked for: for a damaged closing rule, one after the file's last
    // transition, where the C library reads it.
    const char* at = "2026-07-01T12:00:00Z";
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

std::string random_bytes(std::size_t size) {
    std::mt19937 random(2038);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// A damage done to the second (64-bit) block: `change` gets the bytes, where the block's
// data begins and its header's counts. (Its types are at data + timecnt * 9, six bytes
// each: the offset, the daylight flag, the abbreviation's index; then the abbreviations.)
template <typename Change>
std::function<void(const fs::path&, const std::string&)> with_second_block(Change change) {
    return [change](const fs::path& path, const std::string& whole) {
        std::string bytes = whole;
        const Layout v1 = layout_of(bytes);
        change(bytes, v1.second_header + 44, layout_of(bytes, v1.second_header, 8));
        write_file(path, bytes);
    };
}

// A copy of the database in a scratch folder, Toronto's file to be written there.
class ZoneFolder : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::is_regular_file(kSystemZone)) GTEST_SKIP() << "no " << kSystemZone;
        char folder[] = "/tmp/vorandexis-zones-XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        work_ = folder;
        tzdir_ = work_ / "zoneinfo";
        fs::create_directories(tzdir_ / "America");
        whole_ = read_file(kSystemZone);
        ASSERT_EQ(whole_.rfind("TZif2", 0), 0u) << "not a version 2 zone file";
    }
    void TearDown() override {
        std::error_code ignored;
        if (!work_.empty()) fs::remove_all(work_, ignored);
    }
    fs::path work_, tzdir_;
    std::string whole_;
};

class DamagedZoneFile : public ZoneFolder, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedZoneFile, AnswersAtOnceWithoutTheTimeAndSaysWhichZoneCouldNotBeRead) {
    const fs::path zone = tzdir_ / "America/Toronto";
    write_file(zone, whole_);
    const ProgramRun good = run_program(tzdir_, work_);
    ASSERT_TRUE(WIFEXITED(good.status) && WEXITSTATUS(good.status) == 1) << good.err;
    ASSERT_EQ(good.out, "416  Ontario (ON)  Toronto only  Eastern (GMT -5)  at 08:00 EDT\n" + testing::plan_note_416());
    ASSERT_EQ(good.err, "vorandexis: no region or area code 'zz'\n");

    fs::remove(zone);
    GetParam().make(zone, whole_);
    const ProgramRun run = run_program(tzdir_, work_, GetParam().at);
    ASSERT_TRUE(WIFEXITED(run.status)) << "ended by signal " << WTERMSIG(run.status) << "\n" << run.err;
    // The status of the queries, as on the whole file: one was not found.
    EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.err;
    EXPECT_LT(run.took, 2s) << "it waited on the file";
    EXPECT_EQ(run.out, "416  Ontario (ON)  Toronto only  Eastern (GMT -5)\n" + testing::plan_note_416());
    EXPECT_EQ(run.err, "vorandexis: cannot read the time zone America/Toronto from " + zone.string() + ": " +
                           GetParam().problem + "\nvorandexis: no region or area code 'zz'\n");
    // No more than a run on the whole file, give or take the allocator's slack.
    EXPECT_LT(run.max_rss_kb, good.max_rss_kb + 2048) << "the whole file took " << good.max_rss_kb << " kB";
}

constexpr const char* kNotAZoneFile = "not a valid zone file";
constexpr const char* kFarOffset = "an offset from UTC of a day or more";
constexpr const char* kBadAbbreviation = "an abbreviation other than 3 to 6 of A-Z, a-z, 0-9, '+' and '-'";
constexpr const char* kBadRule = "a closing rule that is no TZ string";

// Past the last transition of any zone file of today's tz database (2037).
constexpr const char* kAfterTheLastTransition = "2040-07-01T12:00:00Z";

// Every type's offset of the 64-bit block set to `offset`.
std::function<void(const fs::path&, const std::string&)> with_offset(std::int32_t offset) {
    return with_second_block([offset](std::string& bytes, std::size_t data, const Layout& v2) {
        for (std::size_t type = 0; type < v2.typecnt; ++type)
            set_u32_at(bytes, data + v2.timecnt * 9 + type * 6, static_cast<std::uint32_t>(offset));
    });
}

// The 64-bit block's abbreviations, from their start, written over with `text` (its NUL
// bytes too).
std::function<void(const fs::path&, const std::string&)> with_abbreviations(std::string text) {
    return with_second_block([text](std::string& bytes, std::size_t data, const Layout& v2) {
        bytes.replace(data + v2.timecnt * 9 + v2.typecnt * 6, text.size(), text);
    });
}

// The closing rule in place of the file's own.
std::function<void(const fs::path&, const std::string&)> with_closing_rule(std::string rule) {
    return [rule](const fs::path& path, const std::string& whole) {
        const Layout v1 = layout_of(whole);
        const std::size_t footer = layout_of(whole, v1.second_header, 8).second_header;
        write_file(path, whole.substr(0, footer) + "\n" + rule + "\n");
    };
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedZoneFile,
    ::testing::Values(Damage{"RandomBytes",
                             [](const fs::path& p, const std::string&) { write_file(p, random_bytes(4000)); },
                             kNotAZoneFile},
                      Damage{"RandomBytesAfterTheMagic",
                             [](const fs::path& p, const std::string&) { write_file(p, "TZif2" + random_bytes(4000)); },
                             kNotAZoneFile},
                      Damage{"CutShort",
                             [](const fs::path& p, const std::string& whole) {
                                 write_file(p, whole.substr(0, whole.size() / 2));
                             },
                             kNotAZoneFile},
                      Damage{"FooterCutOff",
                             [](const fs::path& p, const std::string& whole) {
                                 write_file(p, whole.substr(0, whole.size() - 1));
                             },
                             kNotAZoneFile},
                      Damage{"TransitionTypeOutOfRange",
                             // The last transition's type, in the 64-bit block the C library reads.
                             with_second_block([](std::string& bytes, std::size_t data, const Layout& v2) {
                                 bytes[data + v2.timecnt * 8 + v2.timecnt - 1] = static_cast<char>(0xFF);
                             }),
                             kNotAZoneFile},
                      Damage{"AbbreviationOutOfRange",
                             with_second_block([](std::string& bytes, std::size_t data, const Layout& v2) {
                                 bytes[data + v2.timecnt * 9 + 5] = static_cast<char>(v2.charcnt);
                             }),
                             kNotAZoneFile},
                      Damage{"HeaderClaimingTwoGigabytes",
                             with_second_block([](std::string& bytes, std::size_t data, const Layout&) {
                                 set_u32_at(bytes, data - 44 + 32, 0x7FFFFFFF / 9);  // 2 GB of transitions
                             }),
                             kNotAZoneFile},
                      Damage{"Empty", [](const fs::path& p, const std::string&) { write_file(p, ""); }, kNotAZoneFile},
                      Damage{"LargerThanAZoneFile",
                             [](const fs::path& p, const std::string& whole) {
                                 write_file(p, whole + std::string((1 << 20) - whole.size() + 1, '\n'));
                             },
                             "too large for a zone file"},
                      Damage{"Fifo",
                             [](const fs::path& p, const std::string&) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
                             "not a regular file"},
                      Damage{"Folder", [](const fs::path& p, const std::string&) { fs::create_directory(p); },
                             "not a regular file"},
                      // The largest offset: its rounding overflowed an int; the smallest but one and a
                      // clock 100 hours ahead: times with no year of four digits, no offset RFC 3339 has.
                      Damage{"OffsetOfTwoBillionSeconds", with_offset(2147483647), kFarOffset},
                      Damage{"OffsetOfMinusTwoBillionSeconds", with_offset(-2147483647), kFarOffset},
                      Damage{"OffsetOfAHundredHours", with_offset(100 * 3600), kFarOffset},
                      Damage{"OffsetOfADay", with_offset(-86400), kFarOffset},
                      // Each abbreviation is written as it stands into the answers.
                      Damage{"AbbreviationSettingTheTitle", with_abbreviations(std::string("\x1b]0;pwn\a\0", 10)),
                             kBadAbbreviation},
                      Damage{"AbbreviationNotUtf8", with_abbreviations(std::string("\xff\xfeT\0", 4)),
                             kBadAbbreviation},
                      Damage{"AbbreviationOfTwoLetters", with_abbreviations(std::string("LM\0\0", 4)),
                             kBadAbbreviation},
                      Damage{"AbbreviationOfSevenLetters", with_abbreviations("LMTLMTL"), kBadAbbreviation},
                      Damage{"AbbreviationEmpty", with_abbreviations(std::string("\0", 1)), kBadAbbreviation},
                      // The closing rule, which the C library follows after the last transition, and
                      // takes for UTC when it cannot read it.
                      Damage{"ClosingRuleGarbage", with_closing_rule("GARBAGE"), kBadRule, kAfterTheLastTransition},
                      Damage{"ClosingRuleWithAnEmptyName", with_closing_rule("<>5"), kBadRule, kAfterTheLastTransition},
                      Damage{"ClosingRuleSettingTheTitle", with_closing_rule("<\x1b]0;x>5"), kBadRule,
                             kAfterTheLastTransition},
                      Damage{"ClosingRuleOffsetPastADay", with_closing_rule("EST25"), kBadRule,
                             kAfterTheLastTransition},
                      Damage{"ClosingRuleMonthThirteen", with_closing_rule("EST5EDT,M13.2.0,M11.1.0"), kBadRule,
                             kAfterTheLastTransition},
                      Damage{"ClosingRuleWithOneDate", with_closing_rule("EST5EDT,M3.2.0"), kBadRule,
                             kAfterTheLastTransition},
                      Damage{"ClosingRuleWithSomethingAfter", with_closing_rule("EST5EDT,M3.2.0,M11.1.0x"), kBadRule,
                             kAfterTheLastTransition},
                      // Daylight saving time without its dates: the C library would read them from
                      // "posixrules", a FIFO here, and wait on it for ever.
                      Damage{"ClosingRuleWithoutDatesAndAFifoForPosixrules",
                             [](const fs::path& p, const std::string& whole) {
                                 with_closing_rule("EST5EDT")(p, whole);
                                 ASSERT_EQ(::mkfifo((p.parent_path().parent_path() / "posixrules").c_str(), 0600), 0);
                             },
                             "a closing rule with daylight saving time but not when it starts",
                             kAfterTheLastTransition}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// The user's own zone, from TZ (or /etc/localtime): `tz` makes what it names in the
// scratch folder and gives TZ's value; `said` is the line on standard error, with
// "WORK" for the folder, or empty for a zone that is read.
struct UserZone {
    const char* name;
    std::function<std::string(const fs::path& work, const fs::path& tzdir)> tz;
    const char* said;
};

void PrintTo(const UserZone& z, std::ostream* os) { *os << z.name; }

class DamagedUserZone : public ZoneFolder, public ::testing::WithParamInterface<UserZone> {};

// At 02:00 UTC it is still the day before in Toronto: against the user's UTC the answer
// says the day; without the user's clock it says none.
TEST_P(DamagedUserZone, AnswersAtOnceWithoutTheUsersDayAndSaysWhy) {
    write_file(tzdir_ / "America/Toronto", whole_);
    const UserZone& c = GetParam();
    const std::string tz = c.tz(work_, tzdir_);
    const ProgramRun run = run_program(tzdir_, work_, "2026-07-01T02:00:00Z", tz.c_str());
    ASSERT_TRUE(WIFEXITED(run.status)) << "ended by signal " << WTERMSIG(run.status) << "\n" << run.err;
    EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.err;
    EXPECT_LT(run.took, 2s) << "it waited on the file";
    std::string said = c.said;
    if (const std::size_t at = said.find("WORK"); at != std::string::npos)
        said = said.substr(0, at) + work_.string() + said.substr(at + 4);
    const bool read = said.empty();
    EXPECT_EQ(run.out, std::string("416  Ontario (ON)  Toronto only  Eastern (GMT -5)  at ") + (read ? "Tue " : "") +
                           "22:00 EDT\n" + testing::plan_note_416());
    EXPECT_EQ(run.err, (read ? "" : "vorandexis: " + said + "\n") + "vorandexis: no region or area code 'zz'\n");
}

std::string fifo_at(const fs::path& path) {
    fs::create_directories(path.parent_path());
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
    return path.string();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedUserZone,
    ::testing::Values(
        UserZone{"Utc", [](const fs::path&, const fs::path&) { return "UTC0"; }, ""},
        UserZone{"ZoneFileByPath",
                 [](const fs::path& work, const fs::path&) {
                     write_file(work / "mine", read_file("/usr/share/zoneinfo/Etc/UTC"));
                     return std::string(":").append((work / "mine").string());
                 },
                 ""},
        UserZone{"FifoByPath",
                 [](const fs::path& work, const fs::path&) { return std::string(":").append(fifo_at(work / "fifo")); },
                 "cannot read the time zone TZ names from WORK/fifo: not a regular file"},
        UserZone{"FifoInTheDatabase",
                 [](const fs::path&, const fs::path& tzdir) {
                     fifo_at(tzdir / "Local/Mine");
                     return std::string("Local/Mine");
                 },
                 "cannot read the time zone TZ names from WORK/zoneinfo/Local/Mine: not a regular file"},
        UserZone{"DamagedFile",
                 [](const fs::path& work, const fs::path&) {
                     write_file(work / "mine", "TZif2" + random_bytes(1000));
                     return std::string(":").append((work / "mine").string());
                 },
                 "cannot read the time zone TZ names from WORK/mine: not a valid zone file"},
        UserZone{"RulesFromAFifoForPosixrules",
                 [](const fs::path&, const fs::path& tzdir) {
                     fifo_at(tzdir / "posixrules");
                     return std::string("AAA5BBB");
                 },
                 "cannot read the rules of the time zone TZ names from WORK/zoneinfo/posixrules: not a regular file"},
        UserZone{"NoSuchZone", [](const fs::path&, const fs::path&) { return "Nowhere/City"; },
                 "TZ names no time zone: 'Nowhere/City' is neither a zone of the database nor a TZ string"},
        UserZone{"Escapes", [](const fs::path&, const fs::path&) { return "\x1b]0;pwn\a"; },
                 "TZ names no time zone: '\\e]0;pwn\\x07' is neither a zone of the database nor a TZ string"}),
    [](const ::testing::TestParamInfo<UserZone>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorandexis
