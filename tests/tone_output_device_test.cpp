// The choice of sound device in every build: a build without ALSA, and any build where
// the device does not open, gets the silent output, which keeps the tunes' timing.
#include "platform/posix/tone_output_device.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace vorandexis {
namespace {

#if !defined(VORANDEXIS_HAVE_ALSA)
TEST(ToneOutputDevice, ABuildWithoutAlsaAlwaysGetsTheSilentOutput) {
    for (const char* device : {"default", "hw:0", ""}) {
        const std::unique_ptr<ToneOutput> out = open_tone_output(device);
        ASSERT_NE(out, nullptr) << device;
        EXPECT_NE(dynamic_cast<SilentToneOutput*>(out.get()), nullptr) << device;
    }
}
#endif

TEST(ToneOutputDevice, ADeviceThatIsNotThereGivesTheSilentOutput) {
    const std::unique_ptr<ToneOutput> out = open_tone_output("vorandexis_no_such_pcm");
    ASSERT_NE(out, nullptr);
    EXPECT_NE(dynamic_cast<SilentToneOutput*>(out.get()), nullptr);
}

}  // namespace
}  // namespace vorandexis
