// The choice of sound device in every build: a build without ALSA gets the silent output,
// which keeps the tunes' timing; an ALSA build the ALSA output, silent where the device
// does not open.
#include "platform/posix/tone_output_device.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#if defined(VORANDEXIS_HAVE_ALSA)
#include "platform/posix/alsa_tone_output.hpp"
#endif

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

#if defined(VORANDEXIS_HAVE_ALSA)
TEST(ToneOutputDevice, ADeviceThatIsNotThereGivesAnOutputThatStaysSilent) {
    const std::unique_ptr<ToneOutput> out = open_tone_output("vorandexis_no_such_pcm");
    auto* alsa = dynamic_cast<AlsaToneOutput*>(out.get());
    ASSERT_NE(alsa, nullptr);
    EXPECT_FALSE(alsa->wait_for_open(std::chrono::seconds{20}));
    EXPECT_FALSE(alsa->opening());
}
#endif

}  // namespace
}  // namespace vorandexis
