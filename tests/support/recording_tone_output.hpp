// A tone output that keeps every part handed to it and, given a clock, the moment each
// was handed over and the moments it was told to fall silent.
#pragma once

#include <vector>

#include "clock/clock.hpp"
#include "sound/tone_output.hpp"

namespace vorandexis::testing {

class RecordingToneOutput final : public ToneOutput {
public:
    RecordingToneOutput() = default;
    explicit RecordingToneOutput(const Clock& clock) : clock_(&clock) {}

    void play(const TonePart& part) override {
        parts.push_back(part);
        if (clock_) handed_at.push_back(clock_->now());
    }

    void cancel() override {
        ++cancels;
        if (clock_) cancelled_at.push_back(clock_->now());
    }

    std::vector<TonePart> parts;
    std::vector<Clock::time_point> handed_at;  // empty without a clock
    int cancels = 0;
    std::vector<Clock::time_point> cancelled_at;  // empty without a clock

private:
    const Clock* clock_ = nullptr;
};

}  // namespace vorandexis::testing
