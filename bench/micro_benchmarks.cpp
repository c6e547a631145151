// Micro-benchmarks of the hot paths: one key through the line editor and the
// renderer, a whole listing page replacing another, the pages of a lookup session in
// turn, an unchanged screen presented, a lookup of every region code, and a zone's local
// time as the filter asks for it at every line: kept from the last change found, beside
// one localtime_r (what each line would cost without the kept rule) and a rule found
// afresh.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "console/line_editor.hpp"
#include "data/region_table.hpp"
#include "platform/posix/tz_database.hpp"
#include "support/program_run.hpp"
#include "support/session.hpp"
#include "terminal/renderer.hpp"

namespace vorandexis {
namespace {

// The screen the program shows after the keys, each typed on its own.
Screen screen_after(const std::vector<std::string>& keys) {
    testing::Session session;
    for (const std::string& k : keys) session.terminal.type(k);
    testing::run_session(session);
    return session.screen();
}

// A key typed at the prompt and a Backspace, each echoed and presented.
void BM_KeyThroughEditorAndRenderer(benchmark::State& state) {
    Screen screen = screen_after({" "});
    Renderer renderer;
    renderer.present(screen);
    LineEditor editor(screen);
    editor.begin();
    screen.set_cursor_shape(CursorShape::Underline);
    std::size_t bytes = 0;
    for (auto _ : state) {
        editor.handle(Key::character('c'));
        bytes += renderer.present(screen).size();
        editor.handle(Key::character(keycode::kBackspace));
        bytes += renderer.present(screen).size();
    }
    state.SetItemsProcessed(2 * state.iterations());
    state.counters["bytes/key"] =
        benchmark::Counter(static_cast<double>(bytes) / (2.0 * static_cast<double>(state.iterations())));
}
BENCHMARK(BM_KeyThroughEditorAndRenderer);

// California's first and second pages, one replacing the other.
void BM_FullPageChange(benchmark::State& state) {
    const Screen first = screen_after({" ", "c", "a", "\r"});
    const Screen second = screen_after({" ", "c", "a", "\r", "x"});
    Renderer renderer;
    renderer.present(first);
    std::size_t bytes = 0;
    bool flip = false;
    for (auto _ : state) {
        bytes += renderer.present(flip ? first : second).size();
        flip = !flip;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["bytes/page"] =
        benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FullPageChange);

// Every screen presented after the one before; apart, so a profile can pick it out.
[[gnu::noinline]] std::size_t present_each(Renderer& renderer, const std::vector<Screen>& screens, std::string& out) {
    std::size_t bytes = 0;
    for (const Screen& screen : screens) {
        out.clear();
        renderer.present(screen, out);
        bytes += out.size();
    }
    return bytes;
}

// A lookup session as the user sees it: the prompt, then each page of a few regions
// in turn, every screen presented after the one before.
void BM_SessionPages(benchmark::State& state) {
    std::vector<Screen> screens;
    std::vector<std::string> keys = {" "};
    for (const char* code : {"ca", "ak", "tx", "on", "ny", "fl", "zz"}) {
        for (const char* c = code; *c != '\0'; ++c) keys.emplace_back(1, *c);
        keys.emplace_back("\r");
        screens.push_back(screen_after(keys));
        // The further pages, while the last one still waits for a key.
        for (int page = 0; page < 8 && screens.back().cursor_shape() == CursorShape::Hidden; ++page) {
            keys.emplace_back("x");
            screens.push_back(screen_after(keys));
        }
    }
    Renderer renderer;
    renderer.present(screens.back());
    std::string out;
    std::size_t bytes = 0;
    for (auto _ : state) bytes += present_each(renderer, screens, out);
    const auto updates = static_cast<double>(state.iterations()) * static_cast<double>(screens.size());
    state.SetItemsProcessed(static_cast<std::int64_t>(updates));
    state.counters["bytes/update"] = benchmark::Counter(static_cast<double>(bytes) / updates);
}
BENCHMARK(BM_SessionPages);

// Nothing changed: the rows are compared whole and skipped.
void BM_UnchangedScreen(benchmark::State& state) {
    const Screen screen = screen_after({" ", "c", "a", "\r"});
    Renderer renderer;
    renderer.present(screen);
    for (auto _ : state) benchmark::DoNotOptimize(renderer.present(screen));
}
BENCHMARK(BM_UnchangedScreen);

// Every region code typed in lower case, and a miss.
void BM_Lookup(benchmark::State& state) {
    std::vector<std::string> replies;
    for (const RegionListing& region : region_table) {
        std::string lower(region.code);
        for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        replies.push_back(lower);
    }
    replies.push_back("zz");
    for (auto _ : state) {
        for (const std::string& reply : replies) benchmark::DoNotOptimize(find_region(to_upper(reply)));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(replies.size()));
}
BENCHMARK(BM_Lookup);

// 2026-07-01T12:00:00Z, a second later at each line.
constexpr std::int64_t kJulyFirst = 1782907200;

void BM_ZoneTimeKept(benchmark::State& state) {
    std::string missing;
    const std::unique_ptr<TimeZoneDatabase> database = open_tz_database(missing);
    if (!database) return state.SkipWithError(missing.c_str());
    std::int64_t t = kJulyFirst;
    for (auto _ : state) benchmark::DoNotOptimize(database->local_time("America/Toronto", t++));
}
BENCHMARK(BM_ZoneTimeKept);

// The floor: localtime_r alone, TZ set once.
void BM_ZoneTimeLocaltimeR(benchmark::State& state) {
    ::setenv("TZ", ":America/Toronto", 1);
    ::tzset();
    std::time_t t = kJulyFirst;
    for (auto _ : state) {
        std::tm local{};
        benchmark::DoNotOptimize(::localtime_r(&t, &local));
        ++t;
    }
    ::unsetenv("TZ");
    ::tzset();
}
BENCHMARK(BM_ZoneTimeLocaltimeR);

// Instants a year apart: each one finds its rule and the next change again.
void BM_ZoneTimeFoundAfresh(benchmark::State& state) {
    std::string missing;
    const std::unique_ptr<TimeZoneDatabase> database = open_tz_database(missing);
    if (!database) return state.SkipWithError(missing.c_str());
    std::int64_t t = kJulyFirst;
    for (auto _ : state) {
        benchmark::DoNotOptimize(database->local_time("America/Toronto", t));
        t += 366 * 86400;
        if (t > kJulyFirst + 50LL * 366 * 86400) t = kJulyFirst;
    }
}
BENCHMARK(BM_ZoneTimeFoundAfresh);

}  // namespace
}  // namespace vorandexis

BENCHMARK_MAIN();
