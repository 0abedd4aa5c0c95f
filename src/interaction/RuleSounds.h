#pragma once
// The right and wrong sounds the rule walks play from a scene controller's lists.
#include <string>
#include <vector>

#include "platform/audio_source.h"
#include "platform/component.h"

namespace rulesounds {

/// Entry k of a controller's sound list; throws SceneError naming the list when it is too short.
eng::AudioSource& SoundAt(const std::vector<eng::CompRef<eng::AudioSource>>& list, int k,
                          const std::string& field);

} // namespace rulesounds
