/*
 * Builds a JSON tree of the loaded scenes and prints it as text. dumpScenes goes through the
 * scenes and hands their root objects to dumpObject, which calls itself for children; destroyed
 * objects are left out together with what hangs below them. formatDump is a separate step that
 * lays out such a tree through the recursive write.
 */
#include "driver/SceneDump.h"

#include "driver/ObjectPaths.h"
#include "driver/Values.h"
#include "eng/core/lifecycle.h"
#include "eng/core/type_registry.h"
#include "eng/services/engine.h"

namespace driver {

using nlohmann::json;
using ojson = nlohmann::ordered_json;

namespace {

// The trip through text rebuilds the value as the ordered type the dump is made of.
ojson ordered(const json& v) {
    return ojson::parse(tidy(v).dump());
}

ojson dumpObject(eng::Engine& e, const eng::Object& o) {
    eng::Vec3 p = o.position();
    ojson comps = ojson::array();
    for (auto& c : o.components()) {
        ojson fields = ojson::object();
        for (auto& f : c->type().fields)
            fields[f.name] = ordered(f.get(*c));
        ojson comp = ojson::object();
        comp["type"] = c->type().name;
        comp["enabled"] = c->enabled();
        comp["fields"] = fields;
        comps.push_back(comp);
    }
    ojson children = ojson::array();
    for (auto& c : o.children())
        if (!eng::ObjectAccess::isDestroyed(*c)) children.push_back(dumpObject(e, *c));
    // Keys are printed in the order they are inserted, so moving these lines changes the output.
    ojson out = ojson::object();
    out["path"] = objectPath(e, o);
    out["name"] = o.name();
    out["tag"] = o.tag();
    out["activeSelf"] = o.activeSelf();
    out["active"] = o.activeInHierarchy();
    out["pos"] = ordered(json::array({p.x, p.y, p.z}));
    out["components"] = comps;
    out["children"] = children;
    return out;
}

// True for an empty list too, since nothing in it is structured.
bool flat(const ojson& v) {
    for (auto& e : v)
        if (e.is_structured()) return false;
    return true;
}

// Writes `v` without indenting its first line, because the caller has already put out the padding
// or the key. Members sit one level deeper than the closing bracket: at depth 1 they get 4 spaces
// and the bracket 2.
void write(const ojson& v, int depth, std::string& out) {
    std::string pad(static_cast<size_t>(depth) * 2 + 2, ' '),
        closePad(static_cast<size_t>(depth) * 2, ' ');
    // [1,2,3] becomes "[1, 2, 3]" on one line; a list holding an object or another list takes the
    // branch below.
    if (v.is_array() && (v.empty() || flat(v))) {
        out += "[";
        for (size_t i = 0; i < v.size(); ++i)
            out += (i ? ", " : "") + v[i].dump();
        out += "]";
    } else if (v.is_array()) {
        out += "[\n";
        for (size_t i = 0; i < v.size(); ++i) {
            out += pad;
            write(v[i], depth + 1, out);
            out += i + 1 < v.size() ? ",\n" : "\n";
        }
        out += closePad + "]";
    } else if (v.is_object() && !v.empty()) {
        out += "{\n";
        size_t i = 0;
        for (auto it = v.begin(); it != v.end(); ++it, ++i) {
            // Dumping the key as a JSON string adds its quotes and escapes special characters.
            out += pad + ojson(it.key()).dump() + ": ";
            write(it.value(), depth + 1, out);
            out += i + 1 < v.size() ? ",\n" : "\n";
        }
        out += closePad + "}";
    } else {
        // Plain values end up here, and so do empty objects, printed as {}.
        out += v.dump();
    }
}

} // namespace

std::string formatDump(const ojson& dump) {
    std::string out;
    write(dump, 0, out);
    return out + "\n";
}

ojson dumpScenes(eng::Engine& e) {
    ojson scenes = ojson::array();
    for (eng::Scene* s : e.scenes().loadedScenes()) {
        // An ordinary scene without roots is still listed, with an empty "objects" list.
        if (s->persistent && s->roots.empty()) continue;
        ojson objects = ojson::array();
        for (auto& r : s->roots)
            if (!eng::ObjectAccess::isDestroyed(*r)) objects.push_back(dumpObject(e, *r));
        ojson scene = ojson::object();
        scene["index"] = s->buildIndex;
        scene["name"] = s->name;
        scene["objects"] = objects;
        scenes.push_back(scene);
    }
    ojson out = ojson::object();
    out["scenes"] = scenes;
    return out;
}

} // namespace driver
