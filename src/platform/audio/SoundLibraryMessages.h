#pragma once
// The sound libraries write to standard error on their own: on a machine without a sound device
// an ordinary start printed eight ALSA configuration errors and OpenAL's failed backends. Those
// lines belong below the default log level, with the game's own.

namespace stuntway {

/// Routes ALSA's messages to the log at debug level and, unless the log shows debug lines,
/// turns OpenAL's own logging off. Call before the first OpenAL call (OpenAL reads its setting
/// once); a later call changes nothing. A player's own ALSOFT_LOGLEVEL is kept.
void RouteSoundLibraryMessages();

}  // namespace stuntway
