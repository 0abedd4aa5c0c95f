/*
 * Reads the layer text as a number once at start and hands it, with the order, to the object's
 * particle system. Text that does not parse stops the start with a SceneError before the particles
 * are changed.
 */
#include "effects/SetParticleSortingLayer.h"

#include <charconv>

#include "eng/core/log.h"
#include "eng/core/particle_system.h"
#include "eng/core/scene_error.h"

namespace {
// Sorting layers are numbered; "Default" is layer 0.
bool layerNumber(const std::string& name, int& out) {
    if (name.empty() || name == "Default") {
        out = 0;
        return true;
    }
    auto [end, err] = std::from_chars(name.data(), name.data() + name.size(), out);
    // The whole text must be used up: "3" gives 3, while "3a" fails, as does a number too large
    // for an int.
    return err == std::errc() && end == name.data() + name.size();
}
} // namespace

void SetParticleSortingLayer::start() {
    auto& particles = object().get<eng::ParticleSystem>();
    int layer = 0;
    if (!layerNumber(sortingLayerName, layer))
        throw eng::SceneError("SetParticleSortingLayer on '" + object().path() +
                              "': unknown sorting layer '" + sortingLayerName +
                              "' (use a layer number or \"Default\")");
    particles.sortingLayer = layer;
    particles.sortingOrder = sortOrder;
}

ENG_REGISTER(SetParticleSortingLayer) {
    t.field("sortingLayerName", &SetParticleSortingLayer::sortingLayerName)
        .field("sortOrder", &SetParticleSortingLayer::sortOrder);
}
