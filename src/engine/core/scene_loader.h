#pragma once
// Builds a scene from its JSON file. Nothing is half-loaded: any error throws before the
// scene is handed over, with the file and the JSON path of the fault.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "eng/core/scene.h"

namespace eng {

class SceneLoadError : public std::runtime_error {
  public:
    explicit SceneLoadError(const std::string& w) : std::runtime_error(w) {}
};

using TemplateLookup = std::function<Object&(const std::string& name)>;

/// Parses and builds a scene (objects not yet awake). `file` names it in errors.
std::unique_ptr<Scene> buildSceneFromJson(const std::string& text, const std::string& file,
                                          const TemplateLookup& templates);
/// Builds one template object from a template file's JSON.
std::unique_ptr<Object> buildTemplateFromJson(const std::string& text, const std::string& file,
                                              const TemplateLookup& templates);

} // namespace eng
