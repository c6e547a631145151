/*
 * Blocks the calling thread until a moment on the steady clock.
 */
#include "console/clock.hpp"

#include <thread>

namespace vorandexis {

void SteadyClock::sleep_until(time_point t) { std::this_thread::sleep_until(t); }

}  // namespace vorandexis
