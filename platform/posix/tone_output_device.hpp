// The program's sound: the ALSA device when there is one, silence otherwise.
#pragma once

#include <memory>
#include <string>

#include "sound/tone_output.hpp"

namespace vorandexis {

// Never fails, and never waits for the device: without sound hardware, with a device
// that does not open or stalls, or in a build without ALSA, the tunes keep their timing
// and make no noise.
std::unique_ptr<ToneOutput> open_tone_output(const std::string& device = "default");
// The same, opened when the first tone is played, so that nothing holds up the first
// screen.
std::unique_ptr<ToneOutput> open_tone_output_on_first_tone(const std::string& device = "default");

}  // namespace vorandexis
