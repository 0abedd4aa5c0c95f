#pragma once
// Sound output as the engine needs it. The SDL backend plays through SDL2_mixer; headless runs
// use a silent device that still loads clips and keeps time, so "is playing" stays meaningful.
#include <memory>
#include <string>

namespace eng {

using ClipId = int;  ///< -1 = no clip
using VoiceId = int; ///< -1 = nothing playing

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    /// Loads a clip by resource path ("Sound/click1", no extension); -1 and a logged error naming
    /// the path when it is missing or broken. Loading the same path twice returns the same id.
    virtual ClipId load(const std::string& path) = 0;
    /// Clip length in seconds (0 for -1).
    virtual float length(ClipId clip) const = 0;
    virtual VoiceId play(ClipId clip, float volume, bool loop) = 0;
    virtual void stop(VoiceId voice) = 0;
    /// Changes a playing voice's own volume (0..1).
    virtual void setVolume(VoiceId /*voice*/, float /*volume*/) {}
    virtual bool isPlaying(VoiceId voice) const = 0;
    /// Listener volume 0..1; 0 silences everything.
    virtual void setMasterVolume(float v) = 0;
    virtual void setPaused(bool paused) = 0;
    /// Advances the device's clock (the silent device ends voices by it).
    virtual void advance(float realSeconds) = 0;
    /// Frees clips not used since the last call that no voice plays.
    virtual void releaseUnused() {}
};

/// A device that plays nothing but loads clips (WAV) to know their lengths.
std::unique_ptr<AudioDevice> makeSilentAudio();

} // namespace eng
