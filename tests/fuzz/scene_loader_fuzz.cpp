// Fuzz target: a scene file and a template file as the loader reads them, with the real
// component registry and the real templates.
#include <cstddef>
#include <cstdint>
#include <string>

#include "eng/backend/backends.h"
#include "eng/core/log.h"
#include "eng/services/engine.h"
#include "engine/core/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    [[maybe_unused]] static const auto* engine = [] {
        eng::log::setStderrLevel(eng::LogType::Assert);
        return new eng::Engine(eng::makeNullBackend());
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const eng::TemplateLookup templates = [](const std::string& name) -> eng::Object& {
        return eng::Engine::current().scenes().templateNamed(name);
    };
    try {
        eng::buildSceneFromJson(text, "fuzz.json", templates);
    } catch (const eng::SceneLoadError&) {
    }
    try {
        eng::buildTemplateFromJson(text, "fuzz-template.json", templates);
    } catch (const eng::SceneLoadError&) {
    }
    return 0;
}
