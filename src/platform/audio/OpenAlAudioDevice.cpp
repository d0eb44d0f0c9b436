/*
 * Plays the game's sources on OpenAL, with one AL source for the clip of a voice and a small pool
 * of further ones for its one-shots. Settings come from the base class and are pushed to OpenAL by
 * the On... methods, while the playing state is read back from OpenAL and not kept here. Clips
 * become AL buffers on first use and are shared by clip id. Update, called regularly, frees
 * finished one-shots and then the buffers whose clips are gone. The AL calls go to the master
 * bus's mixer context, which Open makes current first.
 */
#include "platform/audio/OpenAlAudioDevice.h"

#include <algorithm>
#include <atomic>

#include "platform/audio/MasterOutput.h"
#include "platform/audio/SoundLibraryMessages.h"
#include "platform/engine/Log.h"

namespace stuntway {

namespace {

// Formats of the AL_EXT_FLOAT32 extension, which OpenAL Soft always offers; the names are
// spelled here so that the code does not depend on alext.h.
constexpr ALenum kMonoFloat32 = 0x10010;
constexpr ALenum kStereoFloat32 = 0x10011;
// Held from Open to the end of the destructor. The current context belongs to the whole process,
// so a second device would take it away from the first.
std::atomic<bool> deviceOpen{false};

}  // namespace

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open(const std::string& deviceName,
                                                           std::string* whyNot) {
    auto fail = [whyNot](std::string reason) {
        if (whyNot) *whyNot = std::move(reason);
        return nullptr;
    };
    // Tests and claims in one atomic step, so of two threads that open at once only one goes on.
    if (deviceOpen.exchange(true)) {
        Log().warn("audio: OpenAlAudioDevice::Open while another OpenAL device is open");
        return fail("another OpenAL device is open");
    }
    RouteSoundLibraryMessages();
    std::string reason;
    auto master = MasterOutput::Open(deviceName, &reason);
    if (master && !alcMakeContextCurrent(master->MixerContext())) {
        master.reset();
        reason = "the OpenAL mixer could not be made current";
    }
    if (!master) {
        // The claim is given back on failure, or no later Open could succeed.
        deviceOpen = false;
        return fail(reason);
    }
    // The clips are mastered to leave headroom for one another; the master bus's limiter lets
    // the mix as a whole use it.
    alListenerf(AL_GAIN, kMasterGain);
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(master)));
}

// The extension query needs a current context, so this may run only after Open has made the
// mixer's context current.
OpenAlAudioDevice::OpenAlAudioDevice(std::unique_ptr<MasterOutput> master)
    : master_(std::move(master)), floatFormats_(alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE) {}

// Sources go before buffers, because a buffer in use cannot be deleted, and both need the context
// that is still current. The context is then detached before the master bus destroys it, and the
// claim is released last, when another device may really open.
OpenAlAudioDevice::~OpenAlAudioDevice() {
    for (Voice& voice : voices_) {
        for (OneShotVoice& shot : voice.oneShots) alDeleteSources(1, &shot.source);
        // A source of 0 marks a slot that holds no voice, such as one already destroyed.
        if (voice.source) alDeleteSources(1, &voice.source);
    }
    for (auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer.buffer);
    alcMakeContextCurrent(nullptr);
    master_.reset();
    deviceOpen = false;
}

std::string OpenAlAudioDevice::Name() const {
    return "OpenAL Soft: " + master_->OutputName();
}

bool OpenAlAudioDevice::OnCreate(std::uint32_t index) {
    // Drops any older error, so the check below tells only whether this source could be made. On
    // failure no slot is touched.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return false;
    // Game sounds are not placed in space: every source sits on the listener.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    if (index >= voices_.size()) voices_.resize(index + 1);
    voices_[index] = Voice{source, {}};
    return true;
}

void OpenAlAudioDevice::OnDestroy(std::uint32_t index) {
    Voice& voice = voices_[index];
    for (OneShotVoice& shot : voice.oneShots) alDeleteSources(1, &shot.source);
    alDeleteSources(1, &voice.source);
    voice = Voice{};
}

// Returns the clip's AL buffer, uploading it the first time, or 0 when OpenAL refuses it. A
// refusal is not remembered, so the next use tries again. The clip must not be null.
ALuint OpenAlAudioDevice::BufferFor(const ClipPtr& clip) {
    if (auto found = buffers_.find(clip->Id()); found != buffers_.end()) return found->second.buffer;
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const bool stereo = clip->Channels() == 2;
    // Float clips go up as they are where the mixer takes them, and are otherwise converted to 16
    // bits. Clips that are already 16-bit take the second branch unchanged.
    if (clip->IsFloat() && floatFormats_) {
        const auto samples = clip->FloatSamples();
        alBufferData(buffer, stereo ? kStereoFloat32 : kMonoFloat32, samples.data(),
                     static_cast<ALsizei>(samples.size_bytes()), clip->SampleRate());
    } else {
        // Must live until the upload below, because the span may point into it.
        const auto converted = clip->IsFloat() ? ToInt16(clip->FloatSamples()) : std::vector<std::int16_t>{};
        const auto samples =
            clip->IsFloat() ? std::span<const std::int16_t>(converted) : clip->Int16Samples();
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                     static_cast<ALsizei>(samples.size_bytes()), clip->SampleRate());
    }
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        Log().error("audio: OpenAL refused the buffer of clip '{}' (error 0x{:x})", clip->Name(), error);
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    // The entry does not keep the clip alive; it only lets DeleteUnusedBuffers see when the clip
    // has gone.
    buffers_.emplace(clip->Id(), Buffer{clip, buffer});
    return buffer;
}

void OpenAlAudioDevice::OnClipChanged(std::uint32_t index) {
    const ClipPtr& clip = SettingsAt(index).clip;
    // Buffer 0 detaches, which is what a missing or refused clip comes to. OpenAL takes a new
    // buffer only on a source that is neither playing nor paused.
    alSourcei(voices_[index].source, AL_BUFFER, clip ? static_cast<ALint>(BufferFor(clip)) : 0);
}

void OpenAlAudioDevice::OnGainOrPitchChanged(std::uint32_t index) {
    const SourceSettings& settings = SettingsAt(index);
    Voice& voice = voices_[index];
    alSourcef(voice.source, AL_GAIN, settings.volume);
    alSourcef(voice.source, AL_PITCH, settings.pitch);
    // Running one-shots follow the source as well: volume 0.5 with a scale of 0.8 gives a gain of
    // 0.4.
    for (OneShotVoice& shot : voice.oneShots) {
        alSourcef(shot.source, AL_GAIN, settings.volume * shot.volumeScale);
        alSourcef(shot.source, AL_PITCH, settings.pitch);
    }
}

void OpenAlAudioDevice::OnLoopChanged(std::uint32_t index) {
    alSourcei(voices_[index].source, AL_LOOPING, SettingsAt(index).loop ? AL_TRUE : AL_FALSE);
}

void OpenAlAudioDevice::OnPlay(std::uint32_t index) {
    Voice& voice = voices_[index];
    // Has to be asked before the main source starts, since afterwards it no longer reads as
    // paused. Only one-shots that are paused resume; playing a finished one would sound it again.
    if (PlaybackOf(index) == Playback::Paused) {
        for (OneShotVoice& shot : voice.oneShots) {
            ALint state = 0;
            alGetSourcei(shot.source, AL_SOURCE_STATE, &state);
            if (shot.clip && state == AL_PAUSED) alSourcePlay(shot.source);
        }
    }
    // Playing a playing source restarts it, a paused one resumes: both as this interface says.
    alSourcePlay(voice.source);
}

void OpenAlAudioDevice::OnStop(std::uint32_t index) {
    Voice& voice = voices_[index];
    alSourceStop(voice.source);
    // The one-shots' AL sources stay in the pool, stopped and without a clip, ready for the next
    // one.
    for (OneShotVoice& shot : voice.oneShots) Release(shot);
}

void OpenAlAudioDevice::OnPause(std::uint32_t index) {
    // Nothing happens unless the main clip is playing, so one-shots sounding over a stopped source
    // are not paused.
    if (PlaybackOf(index) != Playback::Playing) return;
    Voice& voice = voices_[index];
    alSourcePause(voice.source);
    for (OneShotVoice& shot : voice.oneShots) {
        if (shot.clip) alSourcePause(shot.source);
    }
}

AudioDevice::Playback OpenAlAudioDevice::PlaybackOf(std::uint32_t index) const {
    ALint state = AL_STOPPED;
    alGetSourcei(voices_[index].source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return Playback::Playing;
    // A source that has never been played is in AL_INITIAL, which counts as stopped here.
    return state == AL_PAUSED ? Playback::Paused : Playback::Stopped;
}

double OpenAlAudioDevice::PositionOf(std::uint32_t index) const {
    if (PlaybackOf(index) == Playback::Stopped) return 0.0;
    ALfloat seconds = 0.0f;
    alGetSourcef(voices_[index].source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

// Finds a source for a new one-shot: a free one first, then a new one while the pool is below its
// limit, and last the one that started longest ago, which is cut off. The pointer holds only until
// the pool next grows or is cleared.
OpenAlAudioDevice::OneShotVoice* OpenAlAudioDevice::TakeOneShotVoice(Voice& voice) {
    // Frees what has ended since the last Update, so that a finished one-shot is reused before a
    // sounding one is cut off.
    ReleaseFinishedOneShots();
    for (OneShotVoice& shot : voice.oneShots) {
        if (!shot.clip) return &shot;
    }
    if (voice.oneShots.size() < kMaxOneShotsPerSource) {
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() == AL_NO_ERROR) {
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
            voice.oneShots.push_back(OneShotVoice{source});
            return &voice.oneShots.back();
        }
        // OpenAL has no source left to give. With one-shots of its own the voice takes over its
        // oldest; without any there is nothing to take.
        if (voice.oneShots.empty()) return nullptr;
    }
    auto oldest = std::min_element(voice.oneShots.begin(), voice.oneShots.end(),
                                   [](const auto& a, const auto& b) { return a.startOrder < b.startOrder; });
    Release(*oldest);
    return &*oldest;
}

void OpenAlAudioDevice::OnOneShot(std::uint32_t index, ClipPtr clip, float volumeScale) {
    // Fetched before a voice is taken, so a refused clip does not cut off a one-shot that is
    // sounding.
    const ALuint buffer = BufferFor(clip);
    if (!buffer) return;
    Voice& voice = voices_[index];
    OneShotVoice* shot = TakeOneShotVoice(voice);
    if (!shot) {
        Log().warn("audio: no voice left for the one-shot '{}'", clip->Name());
        return;
    }
    const SourceSettings& settings = SettingsAt(index);
    // Holding the clip marks the voice as taken and keeps the clip's buffer from being deleted
    // while it sounds.
    shot->clip = std::move(clip);
    shot->volumeScale = volumeScale;
    // The counter only rises, so the smallest value in a pool belongs to the one-shot that started
    // first.
    shot->startOrder = ++oneShotsStarted_;
    alSourcei(shot->source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(shot->source, AL_GAIN, settings.volume * volumeScale);
    alSourcef(shot->source, AL_PITCH, settings.pitch);
    alSourcePlay(shot->source);
    // A paused source holds its one-shots too; this one waits with them for Play.
    if (PlaybackOf(index) == Playback::Paused) alSourcePause(shot->source);
}

int OpenAlAudioDevice::OneShotsOf(std::uint32_t index) const {
    int sounding = 0;
    for (const OneShotVoice& shot : voices_[index].oneShots) {
        ALint state = AL_STOPPED;
        alGetSourcei(shot.source, AL_SOURCE_STATE, &state);
        // Paused one-shots count too, as they will go on with the next Play.
        if (shot.clip && (state == AL_PLAYING || state == AL_PAUSED)) ++sounding;
    }
    return sounding;
}

// The order matters: the source stops, then lets go of the buffer, and only then is the clip
// dropped, after which the buffer may be deleted.
void OpenAlAudioDevice::Release(OneShotVoice& shot) {
    alSourceStop(shot.source);
    alSourcei(shot.source, AL_BUFFER, 0);
    shot.clip.reset();
}

void OpenAlAudioDevice::ReleaseFinishedOneShots() {
    for (Voice& voice : voices_) {
        for (OneShotVoice& shot : voice.oneShots) {
            ALint state = AL_STOPPED;
            alGetSourcei(shot.source, AL_SOURCE_STATE, &state);
            // Paused one-shots are left alone, so they keep their clip and place until they
            // resume.
            if (shot.clip && state == AL_STOPPED) Release(shot);
        }
    }
}

void OpenAlAudioDevice::DeleteUnusedBuffers() {
    std::erase_if(buffers_, [](auto& entry) {
        // Expired means that no source, one-shot or other owner holds the clip any more.
        if (!entry.second.clip.expired()) return false;
        alDeleteBuffers(1, &entry.second.buffer);
        return true;
    });
}

// One-shots are released first: when one held the last reference to its clip, the buffer goes in
// the same call. The time passed in is not needed, as the mixer advances playback itself.
void OpenAlAudioDevice::Update(double) {
    ReleaseFinishedOneShots();
    DeleteUnusedBuffers();
}

}  // namespace stuntway
