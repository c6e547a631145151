// The choice of sound device: ALSA where the build has it, silence otherwise, opened
// with the first tone.
#include "platform/posix/tone_output_device.hpp"

#if defined(VORANDEXIS_HAVE_ALSA)
#include "platform/posix/alsa_tone_output.hpp"
#endif

namespace vorandexis {

namespace {

// Opens the device with the first tone rather than at start: finding and opening a
// sound device takes longer than drawing the whole first screen, which comes first.
class DeviceOnFirstTone final : public ToneOutput {
public:
    explicit DeviceOnFirstTone(std::string device) : device_(std::move(device)) {}

    void play(const TonePart& part) override {
        if (!output_) output_ = open_tone_output(device_);
        output_->play(part);
    }
    // Nothing was handed over before the first tone: nothing to drop.
    void cancel() override {
        if (output_) output_->cancel();
    }

private:
    std::string device_;
    std::unique_ptr<ToneOutput> output_;
};

}  // namespace

std::unique_ptr<ToneOutput> open_tone_output_on_first_tone(const std::string& device) {
    return std::make_unique<DeviceOnFirstTone>(device);
}

std::unique_ptr<ToneOutput> open_tone_output(const std::string& device) {
#if defined(VORANDEXIS_HAVE_ALSA)
    // It opens the device on a thread of its own, and plays in silence when the device
    // does not open: nothing here waits for the device.
    return std::make_unique<AlsaToneOutput>(device);
#else
    (void)device;
    return std::make_unique<SilentToneOutput>();
#endif
}

}  // namespace vorandexis
