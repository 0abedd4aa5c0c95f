#pragma once
// Plays clips by resource path ("Sound/click1") through the engine's audio device.
#include <string>

#include "eng/core/audio_device.h"
#include "eng/core/component.h"
#include "eng/core/type_registry.h"

namespace eng {

/// A loaded clip; `id` is -1 when the resource is missing (playing it does nothing).
struct AudioClip {
    std::string path;
    ClipId id = -1;
    explicit operator bool() const { return id >= 0; }
};

/// Loads a clip from the packaged resources; a missing one is logged by name.
AudioClip loadClip(const std::string& path);

class AudioSource : public Component {
    ENG_COMPONENT(AudioSource)
  public:
    std::string clipPath; ///< scene data: the clip to load at awake
    float volume = 1;
    bool music = false; ///< scene data: plays at the music volume, else at the effects volume
    bool loop = false;
    bool playOnAwake = false;
    void awake() override;
    void onDisable() override;
    void setClip(const AudioClip& c) { clip_ = c; }
    const AudioClip& clip() const { return clip_; }
    void play();
    void stop();
    bool isPlaying() const;
    /// Applies a changed music or effects volume to the voice that plays now.
    void refreshVolume();
    /// How many times play() started a clip (for checks).
    int playCount() const { return playCount_; }

  private:
    float groupVolume() const;
    AudioClip clip_;
    VoiceId voice_ = -1;
    int playCount_ = 0;
};

} // namespace eng
