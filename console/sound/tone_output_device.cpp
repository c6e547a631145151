/*
 * Picks the tone output: ALSA where it is compiled in and the device opens, silence otherwise.
 */
#include "console/sound/tone_output_device.hpp"

#if defined(VORANDEXIS_HAVE_ALSA)
#include "console/sound/alsa_tone_output.hpp"
#endif

namespace vorandexis {

std::unique_ptr<ToneOutput> open_tone_output(const std::string& device) {
#if defined(VORANDEXIS_HAVE_ALSA)
    auto alsa = std::make_unique<AlsaToneOutput>(device);
    if (alsa->is_open()) return alsa;
#else
    (void)device;
#endif
    // Failure to open is not reported; the result is never null.
    return std::make_unique<SilentToneOutput>();
}

}  // namespace vorandexis
