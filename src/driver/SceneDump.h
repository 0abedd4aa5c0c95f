#pragma once
// The loaded scenes as JSON: for every object its path (as OBJ accepts it), name, tag, active
// flags, world position and components with their registered field values.
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

namespace driver {

/// Keys keep a reading order. {"scenes": [{"index", "name", "objects": [{..., "children":
/// [...]}]}]}; the kept-across- loads scene is listed only when it holds objects.
nlohmann::ordered_json dumpScenes(eng::Engine& engine);
/// Indented JSON text with lists of plain values kept on one line, so positions, sizes and
/// colours read at a glance.
std::string formatDump(const nlohmann::ordered_json& dump);

} // namespace driver
