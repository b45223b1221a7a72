#pragma once
#include "platform/audio/AudioMixer.h"
#include "platform/audio/WavWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hh {

// The process's sound output. It starts as the null device, on which every call works, sources keep
// time and nothing is heard; Open() switches to the sound card or to the loopback mix, in which the
// caller renders the final stereo mix itself (tests, and recording a run with --audio-out).
// Sources made before a switch carry over to the new device.
//
// The main loop's part:
//   AudioDevice::Instance().OpenForRun(mute, audioOutPath);   // at start
//   AudioDevice::Instance().RenderFrame(realSeconds);         // once a frame
//   AudioDevice::Instance().Close();                          // at exit (finishes a recording)
class AudioDevice {
public:
    enum class Mode { Null, Output, Loopback };
    static constexpr int kSampleRate = AudioMixer::kSampleRate;  // frames per second of the loopback mix

    static AudioDevice& Instance();

    // The mode a run asks for: recording needs the loopback mix; --mute, SDL_AUDIODRIVER=dummy or
    // ALSOFT_DRIVERS=null mean no sound card; otherwise the default sound card.
    static Mode ModeFor(bool mute, bool recording);

    // Switches to `mode`; a sound card or loopback mix that cannot be opened gives the null device,
    // with one log line. Returns the mode now in use.
    Mode Open(Mode mode);
    // Open(ModeFor(mute, recording)) and, given a path, StartRecording(path).
    Mode OpenForRun(bool mute, const std::string& audioOutPath = "");
    // Back to the null device (stops a recording).
    void Close();
    Mode GetMode() const;
    const std::string& DeviceName() const { return mixer_.DeviceName(); }

    // Master volume, 0..1 (values outside are clamped), and a mute switch on top of it.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume_; }
    void SetMuted(bool muted);
    bool IsMuted() const { return muted_; }

    // Renders the next `frames` stereo frames of the final mix (interleaved left, right) and adds them to
    // the recording. Silence except on the loopback mix; sources keep time on every device.
    void Render(float* stereo, int frames);
    // The same as 16-bit samples (clipped to full scale).
    void Render(int16_t* stereo, int frames);
    // Called once a frame by the main loop with the real seconds the frame took (a fixed frame time in
    // headless runs): the loopback mix renders that much sound, so a recording matches the run's time;
    // elsewhere sources without a sound card keep time.
    void RenderFrame(double realSeconds);

    // Records every rendered frame to a 16-bit stereo WAV until StopRecording() (or Close()). On a
    // device other than the loopback mix the recording is silence of the right length.
    bool StartRecording(const std::string& wavPath);
    // Finishes the file; false when it could not be written completely.
    bool StopRecording();
    bool IsRecording() const { return recorder_.IsOpen(); }

    // For AudioSource.
    AudioMixer& Mixer() { return mixer_; }

private:
    AudioDevice() = default;
    void ApplyGain();

    AudioMixer mixer_;
    WavWriter recorder_;
    float masterVolume_ = 1.0f;
    bool muted_ = false;
    double pendingFrames_ = 0.0;  // fraction of a frame carried between RenderFrame calls
    std::vector<float> mix_;
    std::vector<int16_t> mix16_;
};

}  // namespace hh
