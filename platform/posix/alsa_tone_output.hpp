// Square waves through an ALSA playback device, on the steady clock's time line.
#pragma once

#include <memory>
#include <string>

#include "sound/tone_output.hpp"

namespace vorandexis {

// Renders the parts handed to it on a thread of its own, each sample for the steady
// clock moment it is heard at, so the sound keeps pace with the generator's schedule
// (part times are read as steady clock times). A device that does not open, or fails
// later, only costs the sound: nothing is written to the terminal, ALSA's own error
// messages included, and the parts are dropped.
class AlsaToneOutput final : public ToneOutput {
public:
    explicit AlsaToneOutput(const std::string& device = "default");
    // Stops the sound at once, however much of the queue is left.
    ~AlsaToneOutput() override;
    AlsaToneOutput(const AlsaToneOutput&) = delete;
    AlsaToneOutput& operator=(const AlsaToneOutput&) = delete;

    // False when the device did not open or has failed since.
    bool is_open() const;
    // Frames per second of the open device.
    unsigned sample_rate() const;
    // How often the sound fell behind the clock (the thread ran too late, the device
    // ran dry) and went on from the clock's now, losing what was due meanwhile.
    unsigned dropouts() const;

    void play(const TonePart& part) override;
    // What the device already holds (a few milliseconds) still sounds.
    void cancel() override;

private:
    struct Stream;
    std::unique_ptr<Stream> stream_;
};

}  // namespace vorandexis
