#pragma once
// SDL2_mixer behind the engine's AudioDevice.
#include <memory>

#include "platform/audio_device.h"

namespace eng::sdl {

/// Opens the audio device through SDL2_mixer; without a device (or while another mixer device
/// is open) logs once and returns the silent device instead.
std::unique_ptr<AudioDevice> makeMixerAudio();

} // namespace eng::sdl
