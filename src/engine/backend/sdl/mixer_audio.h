#pragma once
// SDL2_mixer behind the engine's AudioDevice.
#include <functional>
#include <memory>

#include "eng/core/audio_device.h"

namespace eng::sdl {

/// The mixer device. It opens on a worker thread and answers at once meanwhile: clips load
/// (their lengths known), voices asked for wait and start when it opens, unless they went
/// stale (see mixer_audio.cpp). Without a device it stays silent, keeping time like the
/// silent device.
class MixerAudio : public AudioDevice {
  public:
    /// Blocks until the device has opened or failed; true when it plays sound.
    virtual bool waitUntilOpen() = 0;
};

/// Starts opening the audio device through SDL2_mixer; while another mixer device exists, or
/// when SDL has no audio driver, the device is silent from the start (logged once).
/// `beforeOpen`, when set, runs on the opening thread first (tests hold the open with it).
std::unique_ptr<MixerAudio> makeMixerAudio(std::function<void()> beforeOpen = {});

} // namespace eng::sdl
