/*
 * Formats ALSA's error callbacks into the game's log, and quiets OpenAL through its environment
 * variable.
 */
#include "platform/audio/SoundLibraryMessages.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "platform/engine/Log.h"

namespace stuntway {

namespace {

void AlsaMessage(const char* file, int line, const char* function, int error, const char* format, ...) {
    // vsnprintf cuts longer messages to 511 characters and still terminates them.
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    Log().debug("audio: ALSA {}:{} ({}): {}{}{}", file ? file : "?", line, function ? function : "?", text,
                error ? ": " : "", error ? snd_strerror(error) : "");
}

}  // namespace

void RouteSoundLibraryMessages() {
    snd_lib_error_set_handler(AlsaMessage);
    // The log level is read only here, so set it before this call; the final 0 stops setenv
    // overwriting.
    if (!Log().should_log(spdlog::level::debug)) setenv("ALSOFT_LOGLEVEL", "0", 0);
}

}  // namespace stuntway
