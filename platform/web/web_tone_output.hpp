// The tone output on the web page: each part of the tone generator's schedule becomes a
// square wave that the page's audio clock starts and stops at the part's moments.
#pragma once

#include "sound/tone_output.hpp"

namespace vorandexis {

class WebToneOutput final : public ToneOutput {
public:
    void play(const TonePart& part) override;
    void cancel() override;
};

}  // namespace vorandexis
