/*
 * Lists the objects of the loaded scenes and writes a path for an object that the OBJ parser reads
 * back to the same one. Paths are worked out from the current hierarchy on each call, so one kept
 * as text may stop fitting after objects are added, renamed or removed.
 */
#include "driver/ObjectPaths.h"

#include <cctype>

#include "eng/core/lifecycle.h"
#include "eng/services/engine.h"

namespace driver {

using eng::Object;

namespace {
// A parent comes before its children. A destroyed object hides its whole subtree.
void walk(Object& o, std::vector<Object*>& out) {
    if (eng::ObjectAccess::isDestroyed(o)) return;
    out.push_back(&o);
    for (auto& c : o.children())
        walk(*c, out);
}

// Must agree with how the parser takes an index off a name: "Coin@2" counts, "Coin@" and "a@b"
// don't.
bool endsWithIndex(const std::string& n) {
    size_t at = n.rfind('@');
    if (at == std::string::npos || at + 1 == n.size()) return false;
    for (size_t i = at + 1; i < n.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(n[i]))) return false;
    return true;
}

// For a path with further steps the name only has to be unique among roots, because the parser
// tries those first.
std::string rootStep(eng::Engine& e, const Object& r, bool alone) {
    auto roots = loadedRoots(e);
    size_t k = 0, same = 0;
    for (size_t i = 0; i < roots.size(); ++i) {
        if (roots[i] == &r) k = i;
        if (roots[i]->name() == r.name()) ++same;
    }
    if (alone) {
        // A single name is looked up everywhere, so it must be unique everywhere.
        same = 0;
        for (Object* o : loadedObjects(e))
            same += o->name() == r.name();
    }
    if (same == 1 && isPlainName(r.name())) return r.name();
    // A char, not a one-letter string, before a temporary: GCC 12 at -O3 takes `"#" + temporary`
    // for an unbounded copy (-Wstringop-overflow). The driver's messages keep to that form.
    return '#' + std::to_string(k);
}
} // namespace

// Destroyed roots are kept, so callers must test for them before use.
std::vector<Object*> loadedRoots(eng::Engine& engine) {
    std::vector<Object*> out;
    for (eng::Scene* s : engine.scenes().loadedScenes())
        for (auto& r : s->roots)
            out.push_back(r.get());
    return out;
}

std::vector<Object*> loadedObjects(eng::Engine& engine) {
    std::vector<Object*> out;
    for (eng::Scene* s : engine.scenes().loadedScenes())
        for (auto& r : s->roots)
            walk(*r, out);
    return out;
}

// Refuses names the parser would read as something else; "Coin@2" would mean the third Coin.
bool isPlainName(const std::string& n) {
    if (n.empty() || n[0] == '#' || n[0] == '@' || n.rfind("tag:", 0) == 0) return false;
    if (n.find('/') != std::string::npos || n.find('"') != std::string::npos) return false;
    return !endsWithIndex(n);
}

std::string objectPath(eng::Engine& engine, const Object& o) {
    std::vector<const Object*> chain;
    for (const Object* cur = &o; cur; cur = cur->parent())
        chain.insert(chain.begin(), cur);
    std::string path = rootStep(engine, *chain[0], chain.size() == 1);
    for (size_t i = 1; i < chain.size(); ++i) {
        const Object& c = *chain[i];
        // Destroyed siblings count as well, so a namesake of any kind switches this step to #k.
        size_t same = 0;
        for (auto& s : chain[i - 1]->children())
            same += s->name() == c.name();
        path += "/";
        path +=
            same == 1 && isPlainName(c.name()) ? c.name() : '#' + std::to_string(c.siblingIndex());
    }
    return path;
}

} // namespace driver
