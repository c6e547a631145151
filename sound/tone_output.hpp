// The seam to the loudspeaker. The tone generator works out when each part of its
// queue sounds and hands it over here; an output only has to make it heard at that
// moment (or not at all: the timing lives in the generator, not in the output).
#pragma once

#include <cstdint>

#include "clock/clock.hpp"

namespace vorandexis {

// The generator's input clock: its frequency divisor counts periods of this.
inline constexpr std::int64_t kGeneratorHz = 1'193'180;

struct TonePart {
    Clock::time_point start;
    Clock::time_point end;
    // 0 for a silence; else the square wave runs at kGeneratorHz / divisor.
    std::uint32_t divisor = 0;

    bool silent() const { return divisor == 0; }
    bool operator==(const TonePart&) const = default;
};

class ToneOutput {
public:
    virtual ~ToneOutput() = default;
    // Parts arrive in the order they sound; each starts no earlier than the last ended.
    virtual void play(const TonePart& part) = 0;
    // Silence from now on: every part handed over is dropped, the one sounding cut off.
    // The parts handed after it start afresh (the generator stood still and goes on
    // later, its schedule shifted).
    virtual void cancel() = 0;
};

// For machines without sound: every tune keeps its timing and makes no noise.
class SilentToneOutput final : public ToneOutput {
public:
    void play(const TonePart&) override {}
    void cancel() override {}
};

}  // namespace vorandexis
