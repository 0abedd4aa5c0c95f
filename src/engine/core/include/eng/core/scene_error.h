#pragma once
// Thrown by every lookup that must succeed ("the scene must provide it").
#include <stdexcept>
#include <string>

namespace eng {

class SceneError : public std::runtime_error {
  public:
    explicit SceneError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace eng
