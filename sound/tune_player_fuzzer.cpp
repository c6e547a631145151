// Fuzzes the tune notation and the generator's schedule: whatever the texts and the
// pauses between calls, the parts reach the output in order, each as the notation says,
// none overlapping, the queue never holds more than it can, and every call returns
// exactly when its rule first holds.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/checks.hpp"
#include "sound/tune_player.hpp"
#include "support/fake_clock.hpp"
#include "support/recording_tone_output.hpp"

namespace vorandexis {
namespace {

using fuzz::check;

struct Part {
    Ticks start, end;
    bool starts_note;
};

// A call may go on at tick `now` once at most one note or rest has yet to begin and the
// part sounding has at most one tick left.
bool may_return(const std::vector<Part>& parts, Ticks now) {
    int waiting = 0;
    for (const Part& p : parts) {
        if (p.starts_note && p.start > now) ++waiting;
        if (p.start <= now && now < p.end && now < p.end - Ticks{1}) return false;
    }
    return waiting <= 1;
}

}  // namespace
}  // namespace vorandexis

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorandexis;
    FuzzedDataProvider input(data, size);
    testing::FakeClock clock;
    testing::RecordingToneOutput output(clock);
    TunePlayer player(clock, output);

    // The generator's tick 0 is the moment of the first call.
    Clock::time_point epoch{};
    const auto tick_of = [&](Clock::time_point t) { return ticks_in(t - epoch); };
    TuneState state;  // the notation's state as the player must keep it
    std::vector<Part> parts;

    for (int call = 0; call < 64 && input.remaining_bytes() > 0; ++call) {
        // Any pause between calls, from none to several seconds.
        clock.advance(std::chrono::microseconds(input.ConsumeIntegralInRange<std::int64_t>(0, 4'000'000)));
        const std::string text = input.ConsumeRandomLengthString(48);
        const std::vector<TunePart> expected = parse_tune(text, state);

        const Clock::time_point called = clock.now();
        if (call == 0) epoch = called;
        const std::size_t before = output.parts.size();
        player.play_tune(text);
        const Clock::time_point returned = clock.now();
        check(output.parts.size() - before == expected.size(), "the parts handed over are not the notation's");

        for (std::size_t i = 0; i < expected.size(); ++i) {
            const TonePart& got = output.parts[before + i];
            const Ticks handed = tick_of(output.handed_at[before + i]);
            const Ticks start = tick_of(got.start);
            const Ticks end = tick_of(got.end);
            check(got.start == epoch + to_clock(start) && got.end == epoch + to_clock(end),
                  "a part that does not start and end on a tick");
            check(end - start == expected[i].length && got.divisor == expected[i].divisor,
                  "a part of another length or pitch than the notation's");
            // Each part follows the one before it; an idle generator starts at its next tick.
            const Ticks earliest = parts.empty() ? handed + Ticks{1} : std::max(parts.back().end, handed + Ticks{1});
            check(start == earliest, "a part that overlaps, leaves a gap or starts late");
            parts.push_back({start, end, expected[i].starts_note});
            std::size_t waiting = 0;
            for (const Part& p : parts) waiting += p.start > handed ? 1 : 0;
            check(waiting <= TunePlayer::kQueueCapacity, "the queue held more parts than it can");
        }

        // The call returns when the rule first holds, and not before.
        const Ticks now = tick_of(returned);
        check(returned >= called, "time ran backwards");
        check(may_return(parts, now), "a call returned too early");
        if (returned > called) {
            check(returned == epoch + to_clock(now), "a call that slept did not wake on a tick");
            check(now > tick_of(called) && !may_return(parts, now - Ticks{1}), "a call returned later than it may");
        }
    }
    return 0;
}
