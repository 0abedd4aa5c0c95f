/*
 * Looks up a sound by index and reports a bad index with the list's name and size.
 */
#include "interaction/RuleSounds.h"

#include "platform/scene_error.h"

namespace rulesounds {

eng::AudioSource& SoundAt(const std::vector<eng::CompRef<eng::AudioSource>>& list, int k,
                          const std::string& field) {
    // The negative test must precede the cast, which would turn -1 into a huge index and a
    // misleading comparison.
    if (k < 0 || static_cast<size_t>(k) >= list.size())
        throw eng::SceneError(field + " has no entry " + std::to_string(k) + " (it holds " +
                              std::to_string(list.size()) + ")");
    return *list[k];
}

} // namespace rulesounds
