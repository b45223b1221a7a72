/*
 * Plays a voice through its OpenAL source, or by counting time when it has none. Each voice slot
 * keeps clip, gain, pitch, loop, state and position; with a source, OpenAL runs the last two, and
 * Sync copies them back before a decision depends on them. Open and Close move voices between the
 * two forms with Attach and Detach. Detached sources wait in a spare pool, and voices playing the
 * same clip share one buffer. OpenAL acts on the current context, so work on sources and buffers
 * needs Bind first.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/os/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

namespace hh {

// What exists just while a backend is open; a null al_ is how the rest of the code knows that
// there is no OpenAL to call.
struct AudioMixer::Al {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool directChannels = false;  // AL_SOFT_direct_channels: stereo buffers skip the panner
    // Set for the loopback backend alone, which is the one case where Render calls it.
    LPALCRENDERSAMPLESSOFT render = nullptr;
};

namespace {

// OpenAL Soft's own silent backend: a real mixer thread with nowhere to send its output.
constexpr const char* kSoftNullDeviceName = "No Output";

// Infinity and NaN count as bad input, not as very loud: gain falls back to silence, pitch to
// normal speed.
float ClampGain(float gain) { return std::isfinite(gain) ? std::clamp(gain, 0.0f, AudioMixer::kMaxGain) : 0.0f; }
float ClampPitch(float pitch) { return std::isfinite(pitch) ? std::clamp(pitch, 0.0f, AudioMixer::kMaxPitch) : 1.0f; }

// Length at normal pitch: 11025 frames at 22050 Hz give 0.5 s.
double ClipSeconds(const AudioClip::Samples& s) { return double(s.frames) / double(s.sampleRate); }

// Takes a half-finished setup too, as either pointer may be null. The order matters: a context
// must not be current when it is destroyed, and a device is closed after its context.
void CloseAl(ALCdevice* device, ALCcontext* context) {
    if (context) {
        if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
}

}  // namespace

// Defined here and not in the header because unique_ptr needs the complete Al to delete it.
AudioMixer::AudioMixer() = default;
AudioMixer::~AudioMixer() { Close(); }

AudioMixer::Backend AudioMixer::Open(Backend requested) {
    // Leaves kind_ at Null and all voices as clocks, so each early return below already reports a
    // working null backend.
    Close();
    if (requested == Backend::Null) return kind_;

    auto al = std::make_unique<Al>();
    std::vector<ALCint> attributes;
    if (requested == Backend::Loopback) {
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
            Log::Warn("Sound: this OpenAL has no loopback mixing (ALC_SOFT_loopback); sound is off");
            return kind_;
        }
        auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
            alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
        al->render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        // A missing entry point gives a null device, which the next check turns into the same
        // fallback as a failed open.
        al->device = openLoopback && al->render ? openLoopback(nullptr) : nullptr;
        if (!al->device || !formatSupported ||
            !formatSupported(al->device, kSampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
            Log::Warn("Sound: the loopback mixer cannot be opened for 44.1 kHz float stereo; sound is off");
            CloseAl(al->device, nullptr);
            return kind_;
        }
        // A loopback context has to be told its format, and it must match what Render hands over:
        // interleaved float pairs at kSampleRate.
        attributes = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                      ALC_FLOAT_SOFT,           ALC_FREQUENCY,   kSampleRate};
    } else {
        al->device = alcOpenDevice(nullptr);
        if (!al->device) {
            Log::Warn("Sound: no sound output could be opened; the game runs silent");
            return kind_;
        }
        const ALCchar* name = alcGetString(al->device, ALC_DEVICE_SPECIFIER);
        // Closing this device lets voices run as clocks on the null backend instead of playing
        // into nothing.
        if (name && std::string(name) == kSoftNullDeviceName) {
            Log::Info("Sound: OpenAL found no sound output; the game runs silent");
            CloseAl(al->device, nullptr);
            return kind_;
        }
    }
    // However many loud effects meet, the mix is limited rather than clipped: on a sound card by OpenAL's
    // limiter, on the loopback by the mixer's own ceiling, which adds no delay (tests count samples).
    attributes.push_back(ALC_OUTPUT_LIMITER_SOFT);
    attributes.push_back(requested == Backend::Output ? ALC_TRUE : ALC_FALSE);
    // Headphone virtualisation would colour a 2D game's plain stereo.
    if (alcIsExtensionPresent(al->device, "ALC_SOFT_HRTF")) {
        attributes.push_back(ALC_HRTF_SOFT);
        attributes.push_back(ALC_FALSE);
    }
    // OpenAL reads the list of name and value pairs up to this zero.
    attributes.push_back(0);
    al->context = alcCreateContext(al->device, attributes.data());
    if (!al->context || !alcMakeContextCurrent(al->context)) {
        Log::Warn("Sound: OpenAL could not set up its mixer; the game runs silent");
        CloseAl(al->device, al->context);
        return kind_;
    }
    al->directChannels = alIsExtensionPresent("AL_SOFT_direct_channels");
    // Sounds have no place in the world: no distance fading, every source at the listener.
    alDistanceModel(AL_NONE);
    // The gain belongs to the context, so the value set before this one existed is applied again.
    alListenerf(AL_GAIN, listenerGain_);

    const ALCchar* name = alcGetString(al->device, ALC_DEVICE_SPECIFIER);
    deviceName_ = requested == Backend::Loopback ? "loopback" : (name ? name : "default");
    // al_ has to be in place before the loop below, since Attach reaches OpenAL through Bind,
    // which looks at al_.
    al_ = std::move(al);
    kind_ = requested;
    ceiling_.Reset();
    for (Voice& v : voices_) {
        if (v.used) Attach(v);
    }
    return kind_;
}

void AudioMixer::Close() {
    if (!al_) return;
    Bind();
    // Detach reads each voice's place while the context still lives, and takes the buffers off the
    // sources. OpenAL refuses to delete a buffer that a source still uses, so sources go before
    // buffers and both before the context.
    for (Voice& v : voices_) {
        if (v.used) Detach(v);
    }
    if (!spareSources_.empty()) alDeleteSources(ALsizei(spareSources_.size()), spareSources_.data());
    spareSources_.clear();
    for (auto& [key, entry] : buffers_) alDeleteBuffers(1, &entry.buffer);
    buffers_.clear();
    CloseAl(al_->device, al_->context);
    al_.reset();
    kind_ = Backend::Null;
    deviceName_ = "none";
}

// Makes the mixer's context current again if another one was selected. False means the null
// backend, and callers then keep to the voice's own fields.
bool AudioMixer::Bind() {
    if (!al_) return false;
    if (alcGetCurrentContext() != al_->context) alcMakeContextCurrent(al_->context);
    return true;
}

void AudioMixer::SetListenerGain(float gain) {
    listenerGain_ = std::isfinite(gain) ? std::max(gain, 0.0f) : 0.0f;
    if (Bind()) alListenerf(AL_GAIN, listenerGain_);
}

void AudioMixer::Render(float* out, int frames) {
    if (frames <= 0) return;
    if (kind_ == Backend::Loopback && Bind()) {
        al_->render(al_->device, out, frames);
        ceiling_.Process(out, frames);
    } else {
        std::fill(out, out + size_t(frames) * kChannels, 0.0f);
    }
    // Runs on each backend, but AdvanceClocks passes over voices with a source, as OpenAL moves
    // those itself and they would otherwise count twice.
    AdvanceClocks(double(frames) / kSampleRate);
}

void AudioMixer::Advance(double seconds) { AdvanceClocks(seconds); }

void AudioMixer::AdvanceClocks(double seconds) {
    if (!(seconds > 0.0)) return;
    for (Voice& v : voices_) {
        if (!v.used || v.source != 0 || v.state != State::Playing || !v.clip) continue;
        double length = ClipSeconds(*v.clip);
        // Pitch scales the time used up. At 1.9 s into a 2 s clip, 0.1 s at pitch 1.5 leads to
        // 2.05: a looping voice goes on from 0.05, another one stops at 0.
        v.position += seconds * v.pitch;
        if (v.position < length) continue;
        if (v.loop) {
            v.position = std::fmod(v.position, length);
        } else {
            v.state = State::Stopped;
            v.position = 0.0;
        }
    }
}

// The pointer leads into voices_, which CreateVoice may move when it grows, so it must not be kept
// beyond the call that asked for it.
AudioMixer::Voice* AudioMixer::Find(int voice) {
    if (voice < 0 || size_t(voice) >= voices_.size() || !voices_[size_t(voice)].used) return nullptr;
    return &voices_[size_t(voice)];
}

int AudioMixer::CreateVoice() {
    // A handle is the slot's index, and the lowest free slot is taken first: with 0 and 2 in use
    // and 1 destroyed, the next voice is 1 again. Slots are not removed, so live handles keep
    // their meaning.
    auto slot = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.used; });
    if (slot == voices_.end()) slot = voices_.insert(voices_.end(), Voice{});
    *slot = Voice{};
    slot->used = true;
    if (al_) Attach(*slot);
    return int(slot - voices_.begin());
}

void AudioMixer::DestroyVoice(int voice) {
    Voice* v = Find(voice);
    if (!v) return;
    // The source has to reach the spare pool before the slot is wiped, or its id would be lost.
    if (v->source && Bind()) Detach(*v);
    *v = Voice{};
}

// Gives a voice an OpenAL source and carries its clip, settings and place in the clip over to it.
void AudioMixer::Attach(Voice& v) {
    if (!Bind() || v.source) return;
    // A spare source keeps the fixed settings made below at its creation, so just the per-voice
    // ones are set again.
    if (!spareSources_.empty()) {
        v.source = spareSources_.back();
        spareSources_.pop_back();
    } else {
        // Clears an older error, so that the check below speaks for alGenSources alone.
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            if (!warnedNoSources_) {
                Log::Warn("Sound: OpenAL has no more sources; further sounds are not heard");
                warnedNoSources_ = true;
            }
            // With source still 0 the voice goes on as a clock.
            return;
        }
        v.source = source;
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        // OpenAL's default cap is 1, which would hold back gains between 1 and kMaxGain.
        alSourcef(source, AL_MAX_GAIN, kMaxGain);
        if (al_->directChannels) alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    }
    Configure(v);
    if (v.state == State::Stopped || !v.clip) return;
    // The offset needs a buffer to refer to, so the buffer comes first. A paused voice is started
    // and paused at once, because OpenAL ignores a pause on a source that is not playing.
    alSourcei(v.source, AL_BUFFER, ALint(BufferFor(v.clip)));
    alSourcef(v.source, AL_SEC_OFFSET, float(v.position));
    alSourcePlay(v.source);
    if (v.state == State::Paused) alSourcePause(v.source);
}

// Takes a voice's OpenAL source back into the spare pool; the voice runs on as a clock.
void AudioMixer::Detach(Voice& v) {
    if (!v.source) return;
    // Must come before the stop, which throws away the source's position.
    Sync(v);
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    spareSources_.push_back(v.source);
    v.source = 0;
}

void AudioMixer::Configure(const Voice& v) {
    alSourcef(v.source, AL_GAIN, v.gain);
    alSourcef(v.source, AL_PITCH, v.pitch);
    alSourcei(v.source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
}

// Reads a sourced voice's state and place back from OpenAL; clock voices know theirs.
AudioMixer::State AudioMixer::Sync(Voice& v) {
    if (v.source && Bind()) {
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        // A source that has not been played yet reports AL_INITIAL, which counts as Stopped.
        v.state = state == AL_PLAYING ? State::Playing : state == AL_PAUSED ? State::Paused : State::Stopped;
        ALfloat offset = 0.0f;
        if (v.state != State::Stopped) alGetSourcef(v.source, AL_SEC_OFFSET, &offset);
        v.position = offset;
    }
    return v.state;
}

void AudioMixer::Start(int voice, const AudioClip& clip, float gain, float pitch, bool loop) {
    Voice* v = Find(voice);
    if (!v) return;
    // OpenAL does not let a playing source change its buffer. Taking the old one off also lets
    // DropUnusedBuffers delete it if its clip goes away with the assignment below.
    if (v->source && Bind()) {
        alSourceStop(v->source);
        alSourcei(v->source, AL_BUFFER, 0);
    }
    v->clip = clip.Data();
    v->gain = ClampGain(gain);
    v->pitch = ClampPitch(pitch);
    v->loop = loop;
    v->position = 0.0;
    v->state = v->clip ? State::Playing : State::Stopped;
    DropUnusedBuffers();
    // A voice without a source is complete at this point: its state and position are all that
    // AdvanceClocks needs.
    if (!v->clip || !v->source || !Bind()) return;
    Configure(*v);
    alSourcei(v->source, AL_BUFFER, ALint(BufferFor(v->clip)));
    alSourcePlay(v->source);
}

void AudioMixer::Stop(int voice) {
    Voice* v = Find(voice);
    if (!v) return;
    if (v->source && Bind()) alSourceStop(v->source);
    v->state = State::Stopped;
    v->position = 0.0;
}

void AudioMixer::Pause(int voice) {
    Voice* v = Find(voice);
    // The stored state may be out of date; without Sync a sound that has already run out would be
    // marked as paused.
    if (!v || Sync(*v) != State::Playing) return;
    if (v->source && Bind()) alSourcePause(v->source);
    v->state = State::Paused;
}

void AudioMixer::Resume(int voice) {
    Voice* v = Find(voice);
    // The check also protects a playing voice, since alSourcePlay would start it again from the
    // beginning.
    if (!v || Sync(*v) != State::Paused) return;
    if (v->source && Bind()) alSourcePlay(v->source);
    v->state = State::Playing;
}

void AudioMixer::SetGain(int voice, float gain) {
    Voice* v = Find(voice);
    if (!v) return;
    v->gain = ClampGain(gain);
    if (v->source && Bind()) alSourcef(v->source, AL_GAIN, v->gain);
}

void AudioMixer::SetPitch(int voice, float pitch) {
    Voice* v = Find(voice);
    if (!v) return;
    v->pitch = ClampPitch(pitch);
    if (v->source && Bind()) alSourcef(v->source, AL_PITCH, v->pitch);
}

void AudioMixer::SetLoop(int voice, bool loop) {
    Voice* v = Find(voice);
    if (!v) return;
    v->loop = loop;
    if (v->source && Bind()) alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

bool AudioMixer::IsPlaying(int voice) {
    Voice* v = Find(voice);
    return v && Sync(*v) == State::Playing;
}

bool AudioMixer::IsPaused(int voice) {
    Voice* v = Find(voice);
    return v && Sync(*v) == State::Paused;
}

double AudioMixer::Time(int voice) {
    Voice* v = Find(voice);
    if (!v || Sync(*v) == State::Stopped) return 0.0;
    return v->position;
}

void AudioMixer::Seek(int voice, double seconds) {
    Voice* v = Find(voice);
    if (!v || !v->clip || Sync(*v) == State::Stopped) return;
    // The furthest place is the start of the last frame, because OpenAL rejects an offset beyond
    // the data. In a 2 s clip at 22050 Hz, a seek to 5 s lands at about 1.99995 s.
    double lastFrame = ClipSeconds(*v->clip) - 1.0 / v->clip->sampleRate;
    v->position = std::isfinite(seconds) ? std::clamp(seconds, 0.0, std::max(lastFrame, 0.0)) : 0.0;
    if (v->source && Bind()) alSourcef(v->source, AL_SEC_OFFSET, float(v->position));
}

int AudioMixer::SourcesInUse() const {
    return int(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.used && v.source; }));
}

// One OpenAL buffer per clip, made on its first play. With direct channels a mono clip is stored as
// stereo, so that it sounds at its full level in both speakers instead of being panned to the centre.
unsigned AudioMixer::BufferFor(const std::shared_ptr<const AudioClip::Samples>& clip) {
    auto found = buffers_.find(clip.get());
    if (found != buffers_.end()) {
        // An address alone does not identify a clip. If the old clip is gone, lock() gives null
        // and the entry does not match.
        if (found->second.clip.lock() == clip) return found->second.buffer;
        alDeleteBuffers(1, &found->second.buffer);  // a new clip at a freed clip's address
        buffers_.erase(found);
    }
    std::vector<int16_t> widened;
    const std::vector<int16_t>& samples = clip->Pcm();
    const std::vector<int16_t>* pcm = &samples;
    bool stereo = clip->channels == 2;
    if (!stereo && al_->directChannels) {
        widened.resize(samples.size() * 2);
        // Each sample goes to both sides: 5, -3 becomes 5, 5, -3, -3.
        for (size_t i = 0; i < samples.size(); ++i) widened[2 * i] = widened[2 * i + 1] = samples[i];
        pcm = &widened;
        stereo = true;
    }
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() == AL_NO_ERROR) {
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm->data(),
                     ALsizei(pcm->size() * sizeof(int16_t)), clip->sampleRate);
    }
    if (alGetError() != AL_NO_ERROR) {
        Log::Warn("Sound: OpenAL cannot hold the clip '" + clip->name + "'; it plays as silence");
        if (buffer) alDeleteBuffers(1, &buffer);
        return 0;
    }
    // The entry holds the clip weakly, so a buffer does not keep its samples in memory.
    buffers_[clip.get()] = BufferEntry{clip, buffer};
    return buffer;
}

// A buffer whose clip is gone is attached to no source: voices hold the clips they play.
void AudioMixer::DropUnusedBuffers() {
    if (!Bind()) return;
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        // Expired means that no voice and no other owner holds the clip any more.
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace hh
