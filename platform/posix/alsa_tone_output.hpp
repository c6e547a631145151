// Square waves through an ALSA playback device, on the steady clock's time line.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "sound/tone_output.hpp"

namespace vorandexis {

// Opens the device and renders the parts handed to it on a thread of its own, each
// sample for the steady clock moment it is heard at, so the sound keeps pace with the
// generator's schedule (part times are read as steady clock times). A device that does
// not open, opens slowly, stalls or fails later only costs the sound: nothing is written
// to the terminal, ALSA's own error messages included, no call here waits on the device
// for more than a moment, and the parts due meanwhile pass in silence.
class AlsaToneOutput final : public ToneOutput {
public:
    // Starts opening the device; returns at once.
    explicit AlsaToneOutput(const std::string& device = "default");
    // Stops the sound at once, however much of the queue is left. A device that does not
    // let go within a fraction of a second is left to the thread, which ends with it.
    ~AlsaToneOutput() override;
    AlsaToneOutput(const AlsaToneOutput&) = delete;
    AlsaToneOutput& operator=(const AlsaToneOutput&) = delete;

    // True once the device has opened, until it fails.
    bool is_open() const;
    // Waits up to `bound` for the open to be done; whether the device is open.
    bool wait_for_open(std::chrono::milliseconds bound) const;
    // The open has not returned yet.
    bool opening() const;
    // Frames per second of the open device; 0 while it opens.
    unsigned sample_rate() const;
    // How often the sound fell behind the clock (the thread ran too late, the device
    // ran dry) and went on from the clock's now, losing what was due meanwhile.
    unsigned dropouts() const;

    void play(const TonePart& part) override;
    // What the device already holds (a few milliseconds) still sounds.
    void cancel() override;

private:
    struct Stream;
    std::shared_ptr<Stream> stream_;
};

}  // namespace vorandexis
