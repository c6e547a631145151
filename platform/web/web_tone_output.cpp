// The tone output over the page's audio functions (library.js): the moments go over on
// the page's clock, in milliseconds, and the page turns them into audio clock time.
#include "platform/web/web_tone_output.hpp"

#include <chrono>

extern "C" {
void vorandexis_tone_play(double start_ms, double end_ms, double hz);
void vorandexis_tone_cancel();
}

namespace vorandexis {

namespace {

double page_ms(Clock::time_point t) { return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count(); }

}  // namespace

void WebToneOutput::play(const TonePart& part) {
    // A silence is the absence of a wave: nothing to schedule.
    if (!part.silent())
        vorandexis_tone_play(page_ms(part.start), page_ms(part.end), static_cast<double>(kGeneratorHz) / part.divisor);
}

void WebToneOutput::cancel() { vorandexis_tone_cancel(); }

}  // namespace vorandexis
