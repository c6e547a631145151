// The built program with TZDIR pointing at a copy of the tz database whose Toronto file is
// damaged: random bytes, cut short, an index out of range, a header claiming 2 GB, too
// large, empty, a FIFO or a folder in its place. Each run ends at once with the answer
// without its time, the status it would have, one exact line on standard error, and no
// more memory than a run on the whole file.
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

// The program with TZDIR=`tzdir`, its output in files, killed after 10 s.
ProgramRun run_program(const fs::path& tzdir, const fs::path& work) {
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
        ::execl(VORANDEXIS_PROGRAM, VORANDEXIS_PROGRAM, "--at", "2026-07-01T12:00:00Z", "416", "zz", nullptr);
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
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

std::string random_bytes(std::size_t size) {
    std::mt19937 random(2038);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// A damage done to the second (64-bit) block: `change` gets the bytes, where the block's
// data begins and its header's counts.
template <typename Change>
std::function<void(const fs::path&, const std::string&)> with_second_block(Change change) {
    return [change](const fs::path& path, const std::string& whole) {
        std::string bytes = whole;
        const Layout v1 = layout_of(bytes);
        change(bytes, v1.second_header + 44, layout_of(bytes, v1.second_header, 8));
        write_file(path, bytes);
    };
}

class DamagedZoneFile : public ::testing::TestWithParam<Damage> {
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

TEST_P(DamagedZoneFile, AnswersAtOnceWithoutTheTimeAndSaysWhichZoneCouldNotBeRead) {
    const fs::path zone = tzdir_ / "America/Toronto";
    write_file(zone, whole_);
    const ProgramRun good = run_program(tzdir_, work_);
    ASSERT_TRUE(WIFEXITED(good.status) && WEXITSTATUS(good.status) == 1) << good.err;
    ASSERT_EQ(good.out, "416  Ontario (ON)  Toronto only  Eastern (GMT -5)  at 08:00 EDT\n" + testing::plan_note_416());
    ASSERT_EQ(good.err, "vorandexis: no region or area code 'zz'\n");

    fs::remove(zone);
    GetParam().make(zone, whole_);
    const ProgramRun run = run_program(tzdir_, work_);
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

INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedZoneFile,
    ::testing::Values(
        Damage{"RandomBytes", [](const fs::path& p, const std::string&) { write_file(p, random_bytes(4000)); },
               kNotAZoneFile},
        Damage{"RandomBytesAfterTheMagic",
               [](const fs::path& p, const std::string&) { write_file(p, "TZif2" + random_bytes(4000)); },
               kNotAZoneFile},
        Damage{"CutShort",
               [](const fs::path& p, const std::string& whole) { write_file(p, whole.substr(0, whole.size() / 2)); },
               kNotAZoneFile},
        Damage{"FooterCutOff",
               [](const fs::path& p, const std::string& whole) { write_file(p, whole.substr(0, whole.size() - 1)); },
               kNotAZoneFile},
        Damage{"TransitionTypeOutOfRange",
               // The last transition's type, in the 64-bit block the C library reads.
               with_second_block([](std::string& bytes, std::size_t data, const Layout& v2) {
                   bytes[data + v2.timecnt * 8 + v2.timecnt - 1] = static_cast<char>(0xFF);
               }),
               kNotAZoneFile},
        Damage{"AbbreviationOutOfRange", with_second_block([](std::string& bytes, std::size_t data, const Layout& v2) {
                   bytes[data + v2.timecnt * 9 + 5] = static_cast<char>(v2.charcnt);
               }),
               kNotAZoneFile},
        Damage{"HeaderClaimingTwoGigabytes", with_second_block([](std::string& bytes, std::size_t data, const Layout&) {
                   set_u32_at(bytes, data - 44 + 32, 0x7FFFFFFF / 9);  // 2 GB of transitions
               }),
               kNotAZoneFile},
        Damage{"Empty", [](const fs::path& p, const std::string&) { write_file(p, ""); }, kNotAZoneFile},
        Damage{"LargerThanAZoneFile",
               [](const fs::path& p, const std::string& whole) {
                   write_file(p, whole + std::string((1 << 20) - whole.size() + 1, '\n'));
               },
               "too large for a zone file"},
        Damage{"Fifo", [](const fs::path& p, const std::string&) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
               "not a regular file"},
        Damage{"Folder", [](const fs::path& p, const std::string&) { fs::create_directory(p); }, "not a regular file"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorandexis
