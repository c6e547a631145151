// The benchmark of today's numbering plan beside its floors, each pair measured in the
// same run, interleaved: a code's lookup with the plan against the listings' lookup
// alone, a place's lookup against a plain search of the plan's text for the name, and
// the full screen's start-up (exec to its first bytes on a pseudo-terminal) against a
// program that writes one byte. Prints each figure, its floor, the ratio and the ratio
// allowed; exits 1 when one is over. With --tsv, each row as tab-separated fields for
// bench/run_bench.py: the figure, its microseconds, the floor, its microseconds, the
// ratio allowed.
//   plan_bench <vorandexis> [--short] [--tsv]
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/area_code_index.hpp"
#include "data/region_table.hpp"
#include "lookup/plan_answer.hpp"
#include "lookup/query.hpp"
#include "plan/numbering_plan.hpp"
#include "plan/plan_table.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// The median time of one call, in microseconds, over `rounds` rounds of `calls` each;
// the two are measured in alternate rounds, so the machine's load falls on both alike.
std::pair<double, double> medians(const std::function<void()>& measured, const std::function<void()>& floor, int rounds,
                                  int calls) {
    std::vector<double> times[2];
    for (int round = 0; round < rounds; ++round) {
        for (int which = 0; which < 2; ++which) {
            const auto start = Clock::now();
            for (int i = 0; i < calls; ++i) (which == 0 ? measured : floor)();
            times[which].push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count() / calls);
        }
    }
    for (auto& list : times) std::nth_element(list.begin(), list.begin() + list.size() / 2, list.end());
    return {times[0][times[0].size() / 2], times[1][times[1].size() / 2]};
}

// Exec of the program on a new pseudo-terminal, to its first bytes there; then ended.
void first_bytes(const char* program, const char* const* arguments) {
    int terminal = -1;
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
        ::setenv("TERM", "xterm-256color", 1);
        ::execv(program, const_cast<char* const*>(arguments));
        ::_exit(127);
    }
    char byte;
    while (::read(terminal, &byte, 1) < 0 && errno == EINTR) {
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(terminal);
}

int failures = 0;
bool tsv = false;

void row(std::string_view what, std::pair<double, double> figures, std::string_view floor, double allowed) {
    const double ratio = figures.first / figures.second;
    if (ratio > allowed) ++failures;
    if (tsv) {
        std::printf("%s\t%.3f\t%s\t%.3f\t%.1f\n", std::string(what).c_str(), figures.first, std::string(floor).c_str(),
                    figures.second, allowed);
        return;
    }
    std::printf("%-44s %10.2f us  %-34s %10.2f us  %6.2fx  (at most %.1fx)%s\n", std::string(what).c_str(),
                figures.first, std::string(floor).c_str(), figures.second, ratio, allowed,
                ratio <= allowed ? "" : "  OVER");
}

volatile std::size_t sink;

}  // namespace

int main(int argc, char** argv) {
    using namespace vorandexis;
    if (argc < 2) {
        std::fprintf(stderr, "usage: plan_bench <vorandexis> [--short] [--tsv]\n");
        return 2;
    }
    bool quick = false;
    for (int i = 2; i < argc; ++i) {
        quick = quick || std::strcmp(argv[i], "--short") == 0;
        tsv = tsv || std::strcmp(argv[i], "--tsv") == 0;
    }
    const int rounds = quick ? 5 : 41;

    // A phone number's code: the listings' rows, and the plan's code, exchange and the
    // codes sharing a place with it, as an answer has them. Finding the codes that share
    // a place compares the region's listing cities and the code's plan places (about 2 us
    // here), beside rows that take a tenth of that to find and unpack.
    row("look up (416) 555-1234, listings and plan",
        medians(
            [] {
                const ReadQuery read = read_query("(416) 555-1234");
                const PlanAnswer plan = plan_answer(read.area_code, kRegionCount);
                sink = entries_with_area_code(read.area_code).size() + plan.shared.size() +
                       exchange_place(read.area_code, read.exchange).size();
            },
            [] {
                const ReadQuery read = read_query("(416) 555-1234");
                std::size_t size = 0;
                for (const std::uint16_t i : entries_with_area_code(read.area_code))
                    size += area_code_entry(i).city.count;
                sink = size;
            },
            rounds, 2000),
        "the listings' rows alone, unpacked", 15.0);

    // A place: every listing city and plan place compared, against finding the bytes of
    // the name in the plan's pool of text once.
    row("look up toronto, listings and plan",
        medians([] { sink = read_query("toronto").places.size(); },
                [] {
                    const std::string_view pool(plan_table::text_pool,
                                                plan_table::place_count ? std::strlen(plan_table::text_pool) : 0);
                    std::size_t found = 0;
                    for (std::size_t at = pool.find("Toronto"); at != std::string_view::npos;
                         at = pool.find("Toronto", at + 1))
                        ++found;
                    sink = found;
                },
                rounds, 20),
        "a search of the plan's text", 3.0);

    // The full screen's start-up: the plan's table is linked in, never read.
    const char* const program_arguments[] = {argv[1], nullptr};
    const char* const floor_arguments[] = {"/usr/bin/printf", "x", nullptr};
    row("full screen: exec to its first bytes",
        medians([&] { first_bytes(argv[1], program_arguments); },
                [&] { first_bytes(floor_arguments[0], floor_arguments); }, quick ? 5 : 41, 5),
        "printf x: exec to its byte", 2.0);
    return failures == 0 ? 0 : 1;
}
