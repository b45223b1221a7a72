/*
 * Puts a master volume, a recorder and a frame clock on top of the mixer. The mode is read back
 * from the mixer's backend, so a failed open shows up as Null. RenderFrame turns elapsed time into
 * whole frames and passes them in chunks to the float Render, the one place where samples reach
 * the recorder. Open ends a running recording, so a new one has to be started after it.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/os/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace hh {
namespace {

constexpr int kChunkFrames = 4096;
// A stalled frame renders at most this much sound, so one long hitch cannot stall the game again.
constexpr double kMaxFrameSeconds = 10.0;

AudioMixer::Backend BackendFor(AudioDevice::Mode mode) {
    switch (mode) {
        case AudioDevice::Mode::Output: return AudioMixer::Backend::Output;
        case AudioDevice::Mode::Loopback: return AudioMixer::Backend::Loopback;
        case AudioDevice::Mode::Null: break;
    }
    return AudioMixer::Backend::Null;
}

bool EnvIs(const char* name, const char* value) {
    const char* set = std::getenv(name);
    return set && std::strcmp(set, value) == 0;
}

// Scales by 32767 on both sides, so 1.0 gives 32767 and -1.0 gives -32767.
int16_t ToInt16(float v) {
    if (!(v == v)) return 0;  // NaN
    return int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

AudioDevice& AudioDevice::Instance() {
    // Never destroyed: sources held by static objects may still call it while the process exits.
    static AudioDevice* device = new AudioDevice();
    return *device;
}

AudioDevice::Mode AudioDevice::ModeFor(bool mute, bool recording) {
    if (recording) return Mode::Loopback;
    if (mute || EnvIs("SDL_AUDIODRIVER", "dummy") || EnvIs("ALSOFT_DRIVERS", "null")) return Mode::Null;
    return Mode::Output;
}

AudioDevice::Mode AudioDevice::Open(Mode mode) {
    StopRecording();
    pendingFrames_ = 0.0;
    mixer_.Open(BackendFor(mode));
    ApplyGain();
    Mode now = GetMode();
    if (now != Mode::Null) Log::Info("Sound: playing through '" + DeviceName() + "'");
    return now;
}

AudioDevice::Mode AudioDevice::OpenForRun(bool mute, const std::string& audioOutPath) {
    Mode mode = Open(ModeFor(mute, !audioOutPath.empty()));
    if (!audioOutPath.empty()) StartRecording(audioOutPath);
    return mode;
}

void AudioDevice::Close() {
    StopRecording();
    mixer_.Close();
}

AudioDevice::Mode AudioDevice::GetMode() const {
    switch (mixer_.Kind()) {
        case AudioMixer::Backend::Output: return Mode::Output;
        case AudioMixer::Backend::Loopback: return Mode::Loopback;
        case AudioMixer::Backend::Null: break;
    }
    return Mode::Null;
}

void AudioDevice::SetMasterVolume(float volume) {
    // NaN would pass through the clamp, so a value that is not finite becomes silence first.
    masterVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    ApplyGain();
}

void AudioDevice::SetMuted(bool muted) {
    muted_ = muted;
    ApplyGain();
}

void AudioDevice::ApplyGain() { mixer_.SetListenerGain(muted_ ? 0.0f : masterVolume_); }

void AudioDevice::Render(float* stereo, int frames) {
    if (frames <= 0) return;
    mixer_.Render(stereo, frames);
    if (!recorder_.IsOpen()) return;
    // The callers below pass mix_ itself as `stereo`, so the 16-bit copy needs a buffer of its
    // own.
    mix16_.resize(size_t(frames) * 2);
    for (size_t i = 0; i < mix16_.size(); ++i) mix16_[i] = ToInt16(stereo[i]);
    recorder_.Append(mix16_.data(), size_t(frames));
}

void AudioDevice::Render(int16_t* stereo, int frames) {
    // Goes through the float version in pieces: 10000 frames become 4096, 4096 and 1808, and mix_
    // stays small.
    for (int done = 0; done < frames;) {
        int n = std::min(kChunkFrames, frames - done);
        mix_.resize(size_t(n) * 2);
        Render(mix_.data(), n);
        for (size_t i = 0; i < mix_.size(); ++i) stereo[size_t(done) * 2 + i] = ToInt16(mix_[i]);
        done += n;
    }
}

void AudioDevice::RenderFrame(double realSeconds) {
    // Written this way round so that NaN is refused along with zero and negative times.
    if (!(realSeconds > 0.0)) return;
    realSeconds = std::min(realSeconds, kMaxFrameSeconds);
    // Nothing takes the samples here, so it is enough to move the voices that run as clocks.
    if (GetMode() != Mode::Loopback && !recorder_.IsOpen()) {
        mixer_.Advance(realSeconds);
        return;
    }
    // A frame of 0.007 s is worth 308.7 at 44100 Hz: 308 are rendered and 0.7 waits, so the next
    // one makes 309.4 and renders 309.
    pendingFrames_ += realSeconds * kSampleRate;
    // The small allowance keeps sums of frame times such as 100 x 0.007 s from losing a frame.
    auto frames = int64_t(std::floor(pendingFrames_ + 1e-6));
    pendingFrames_ -= double(frames);
    while (frames > 0) {
        int n = int(std::min<int64_t>(frames, kChunkFrames));
        mix_.resize(size_t(n) * 2);
        Render(mix_.data(), n);
        frames -= n;
    }
}

bool AudioDevice::StartRecording(const std::string& wavPath) {
    StopRecording();
    // A path that cannot be opened still ends the recording that was running before.
    if (!recorder_.Open(wavPath, kSampleRate, 2)) return false;
    // A fraction left from earlier frames would otherwise count towards the new file's length.
    pendingFrames_ = 0.0;
    if (GetMode() != Mode::Loopback) {
        Log::Warn("Sound: recording to '" + wavPath + "' without the loopback mix; the recording is silence");
    }
    return true;
}

bool AudioDevice::StopRecording() {
    // Nothing to finish counts as success, so callers need not check first.
    if (!recorder_.IsOpen()) return true;
    uint64_t frames = recorder_.FramesWritten();
    bool ok = recorder_.Close();
    if (ok) {
        Log::Info("Sound: recorded " + std::to_string(double(frames) / kSampleRate) + " s to '" + recorder_.Path() +
                  "'");
    }
    return ok;
}

}  // namespace hh
