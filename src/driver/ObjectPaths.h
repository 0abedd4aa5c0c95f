#pragma once
// The loaded objects in hierarchy order and the path that names each of them uniquely, as OBJ
// accepts it (used in messages and dumps).
#include <string>
#include <vector>

namespace eng {
class Engine;
class Object;
} // namespace eng

namespace driver {

/// Every live (not destroyed) object of the loaded scenes, active or not, depth first: the
/// active scene's roots, then the kept-across-loads ones.
std::vector<eng::Object*> loadedObjects(eng::Engine& engine);
/// The root objects of the loaded scenes in that order (what a leading #k counts).
std::vector<eng::Object*> loadedRoots(eng::Engine& engine);
/// A path naming `o` and nothing else: names where they are unique, #k where not.
std::string objectPath(eng::Engine& engine, const eng::Object& o);
/// Whether a name can stand as a path step as written (no '/', '@k', '#', "tag:" forms).
bool isPlainName(const std::string& name);

} // namespace driver
