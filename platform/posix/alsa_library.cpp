// The ALSA functions the sound output calls, each loading the library on first use:
// the program starts without it, so its first screen is not held up by loading a
// sound library, and a machine without ALSA installed runs silent instead of failing
// to start. Each function forwards to the library's own; without it each fails as a
// device that cannot be opened.
//
// The forwarders bear the library's own names, and that is sound only because the
// program exports none of them: an executable's dynamic symbols come first in every
// lookup, so an exported snd_pcm_open would also take the calls the library makes to
// its own functions, and the forwarders would stand in for code of the library they
// never meant to. The program is linked without -rdynamic and against no library that
// names these functions, so they stay local; tests/program_symbols_test.sh fails if the
// built program ever exports a snd_ symbol.
#include <alsa/asoundlib.h>
#include <dlfcn.h>

#include <cerrno>

#include "platform/posix/loading_library.hpp"

namespace {

void* library() {
    static void* const handle = [] {
        const vorandexis::LoadingLibrary loading(
            "vorandexis: the sound library libasound.so.2 is damaged: loading it ended the program\n");
        return ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    }();
    return handle;
}

template <typename Function>
Function* real(const char* name) {
    void* const handle = library();
    return handle ? reinterpret_cast<Function*>(::dlsym(handle, name)) : nullptr;
}

}  // namespace

// Each forwarder has the declaration of the header, so the compiler checks that it
// matches the library's function.
#define VORANDEXIS_ALSA_FORWARD(result, failure, name, parameters, arguments) \
    extern "C" result name parameters {                                       \
        static auto* const function = real<decltype(name)>(#name);            \
        return function ? function arguments : failure;                       \
    }

VORANDEXIS_ALSA_FORWARD(int, -ENOSYS, snd_lib_error_set_handler, (snd_lib_error_handler_t handler), (handler))
VORANDEXIS_ALSA_FORWARD(int, -ENOSYS, snd_pcm_open,
                        (snd_pcm_t * *pcm, const char* name, snd_pcm_stream_t stream, int mode),
                        (pcm, name, stream, mode))
VORANDEXIS_ALSA_FORWARD(int, -ENOSYS, snd_pcm_close, (snd_pcm_t * pcm), (pcm))
VORANDEXIS_ALSA_FORWARD(int, -ENOSYS, snd_pcm_drop, (snd_pcm_t * pcm), (pcm))
VORANDEXIS_ALSA_FORWARD(int, -ENOSYS, snd_pcm_prepare, (snd_pcm_t * pcm), (pcm))
VORANDEXIS_ALSA_FORWARD(snd_pcm_state_t, SND_PCM_STATE_DISCONNECTED, snd_pcm_state, (snd_pcm_t * pcm), (pcm))
VORANDEXIS_ALSA_FORWARD(snd_pcm_sframes_t, -ENOSYS, snd_pcm_writei,
                        (snd_pcm_t * pcm, const void* buffer, snd_pcm_uframes_t size), (pcm, buffer, size))
VORANDEXIS_ALSA_FORWARD(int, -ENOSYS, snd_pcm_hw_params, (snd_pcm_t * pcm, snd_pcm_hw_params_t* params), (pcm, params))
VORANDEXIS_ALSA_FORWARD(int, -ENOSYS, snd_pcm_hw_params_any, (snd_pcm_t * pcm, snd_pcm_hw_params_t* params),
                        (pcm, params))
VORANDEXIS_ALSA_FORWARD(int, -ENOMEM, snd_pcm_hw_params_malloc, (snd_pcm_hw_params_t * *params), (params))
VORANDEXIS_ALSA_FORWARD(int, -ENOSYS, snd_pcm_hw_params_get_buffer_size,
                        (const snd_pcm_hw_params_t* params, snd_pcm_uframes_t* val), (params, val))
VORANDEXIS_ALSA_FORWARD(int, -ENOSYS, snd_pcm_hw_params_get_period_size,
                        (const snd_pcm_hw_params_t* params, snd_pcm_uframes_t* frames, int* dir), (params, frames, dir))
VORANDEXIS_ALSA_FORWARD(int, -ENOSYS, snd_pcm_hw_params_set_access,
                        (snd_pcm_t * pcm, snd_pcm_hw_params_t* params, snd_pcm_access_t access), (pcm, params, access))
VORANDEXIS_ALSA_FORWARD(int, -ENOSYS, snd_pcm_hw_params_set_buffer_size_near,
                        (snd_pcm_t * pcm, snd_pcm_hw_params_t* params, snd_pcm_uframes_t* val), (pcm, params, val))
VORANDEXIS_ALSA_FORWARD(int, -ENOSYS, snd_pcm_hw_params_set_channels,
                        (snd_pcm_t * pcm, snd_pcm_hw_params_t* params, unsigned int val), (pcm, params, val))
VORANDEXIS_ALSA_FORWARD(int, -ENOSYS, snd_pcm_hw_params_set_format,
                        (snd_pcm_t * pcm, snd_pcm_hw_params_t* params, snd_pcm_format_t val), (pcm, params, val))
VORANDEXIS_ALSA_FORWARD(int, -ENOSYS, snd_pcm_hw_params_set_period_size_near,
                        (snd_pcm_t * pcm, snd_pcm_hw_params_t* params, snd_pcm_uframes_t* val, int* dir),
                        (pcm, params, val, dir))
VORANDEXIS_ALSA_FORWARD(int, -ENOSYS, snd_pcm_hw_params_set_rate_near,
                        (snd_pcm_t * pcm, snd_pcm_hw_params_t* params, unsigned int* val, int* dir),
                        (pcm, params, val, dir))
VORANDEXIS_ALSA_FORWARD(int, -ENOSYS, snd_pcm_sw_params, (snd_pcm_t * pcm, snd_pcm_sw_params_t* params), (pcm, params))
VORANDEXIS_ALSA_FORWARD(int, -ENOSYS, snd_pcm_sw_params_current, (snd_pcm_t * pcm, snd_pcm_sw_params_t* params),
                        (pcm, params))
VORANDEXIS_ALSA_FORWARD(int, -ENOMEM, snd_pcm_sw_params_malloc, (snd_pcm_sw_params_t * *params), (params))
VORANDEXIS_ALSA_FORWARD(int, -ENOSYS, snd_pcm_sw_params_set_avail_min,
                        (snd_pcm_t * pcm, snd_pcm_sw_params_t* params, snd_pcm_uframes_t val), (pcm, params, val))
VORANDEXIS_ALSA_FORWARD(int, -ENOSYS, snd_pcm_sw_params_set_start_threshold,
                        (snd_pcm_t * pcm, snd_pcm_sw_params_t* params, snd_pcm_uframes_t val), (pcm, params, val))

extern "C" void snd_pcm_hw_params_free(snd_pcm_hw_params_t* params) {
    static auto* const function = real<decltype(snd_pcm_hw_params_free)>("snd_pcm_hw_params_free");
    if (function) function(params);
}

extern "C" void snd_pcm_sw_params_free(snd_pcm_sw_params_t* params) {
    static auto* const function = real<decltype(snd_pcm_sw_params_free)>("snd_pcm_sw_params_free");
    if (function) function(params);
}
