#pragma once
// A loaded scene: its build index, name and root objects.
#include <memory>
#include <string>
#include <vector>

#include "eng/core/object.h"

namespace eng {

class Scene {
  public:
    int buildIndex = -1;
    std::string name;
    std::string file;
    std::vector<std::unique_ptr<Object>> roots;
    bool live = false;       ///< its objects are awake and take part in the frame loop
    bool persistent = false; ///< the kept-across-loads scene

    /// Adds a root object it now owns.
    Object& adopt(std::unique_ptr<Object> o);
    /// Root by name (first match) or null.
    Object* tryRoot(std::string_view name) const;
};

} // namespace eng
