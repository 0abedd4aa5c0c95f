/*
 * Builds a scene or a template object from JSON text in two passes. The first walks the tree,
 * creates objects and components, and queues the component fields instead of setting them. The
 * second, applyFields, sets them once the whole tree stands, so a reference may point at an object
 * further down the file. Between the passes the caller sets roots or templateRoot, where paths
 * without a relative prefix start. The parsed document must outlive the second pass, because
 * queued fields point into it.
 */
#include "engine/core/scene_loader.h"

#include "eng/core/component.h"
#include "eng/core/field_codec.h"
#include "eng/core/lifecycle.h"
#include "eng/core/type_registry.h"

namespace eng {

using nlohmann::json;

namespace {

// The real scenes nest a handful of levels; a file nested thousands deep (hand-made, or a
// botched generator) would overflow the stack of every walk over the tree.
constexpr int kMaxObjectDepth = 64;

// The pointers are borrowed: the component belongs to the object tree being built, and the value
// sits inside the parsed document. The JSON path is kept so a fault found in the second pass can
// still be located.
struct PendingField {
    Component* component;
    const FieldInfo* field;
    const json* value;
    std::string where;
};

// Serves one file. The template lookup is held by reference and must outlive the builder.
// applyFields needs either roots or templateRoot to be set.
struct Builder {
    std::string file;
    const TemplateLookup& templates;
    std::vector<PendingField> fields;
    const std::vector<std::unique_ptr<Object>>* roots = nullptr;
    Object* templateRoot = nullptr;

    // An empty path stands for the document itself: fail("", "expected a scene object") reads
    // "file: /: expected a scene object".
    [[noreturn]] void fail(const std::string& where, const std::string& why) const {
        throw SceneLoadError(file + ": " + (where.empty() ? "/" : where) + ": " + why);
    }

    // Positions, rotations and scales are read at once, not queued. A FieldError knows nothing of
    // the file, so it is turned into an error that carries the path.
    static Vec3 vec(const Builder& b, const json& j, const std::string& where) {
        Vec3 v;
        try {
            FieldCodec<Vec3>::fromJson(j, v, {});
        } catch (const FieldError& e) {
            b.fail(where, e.what());
        }
        return v;
    }

    void components(Object& o, const json& list, const std::string& where) {
        if (!list.is_array()) fail(where, "expected a list of components");
        for (size_t i = 0; i < list.size(); ++i) {
            const json& c = list[i];
            std::string cw = where + "/" + std::to_string(i);
            if (!c.is_object()) fail(cw, "expected a component object");
            auto t = c.find("type");
            if (t == c.end() || !t->is_string()) fail(cw, "component without a \"type\"");
            const TypeInfo* type = TypeRegistry::instance().find(t->get<std::string>());
            if (!type) fail(cw + "/type", "unknown component type '" + t->get<std::string>() + "'");
            // Over a template, an entry of a type the copy already has changes that component.
            Component* comp = o.tryGet(*type);
            // The lookup also runs without a template, so a second entry of the same type in one
            // list edits the component the first one added.
            if (!comp) comp = &o.addComponent(*type);
            for (auto it = c.begin(); it != c.end(); ++it) {
                if (it.key() == "type") continue;
                std::string fw = cw + "/" + it.key();
                if (it.key() == "enabled") {
                    if (!it->is_boolean()) fail(fw, "expected a boolean");
                    comp->setEnabled(it->get<bool>());
                    continue;
                }
                const FieldInfo* f = type->field(it.key());
                if (!f) fail(fw, "unknown field '" + it.key() + "' of " + type->name);
                // The address of the JSON value is stored, so the document must not be changed or
                // moved before applyFields has run.
                fields.push_back({comp, f, &*it, fw});
            }
        }
    }

    // The root of a file counts as level 1, so 64 levels pass and the 65th throws. A "template"
    // key is handled before the others, wherever it stands, so that the remaining keys change the
    // copy. nlohmann::json walks keys in sorted order, not file order, so "children" are built
    // before the object's own "components".
    std::unique_ptr<Object> object(const json& j, const std::string& where, int depth = 1) {
        if (depth > kMaxObjectDepth)
            fail(where, "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        if (!j.is_object()) fail(where, "expected an object");
        std::unique_ptr<Object> o;
        if (auto t = j.find("template"); t != j.end()) {
            if (!t->is_string()) fail(where + "/template", "expected a template name");
            try {
                o = ObjectAccess::clone(templates(t->get<std::string>()));
            } catch (const std::exception& e) {
                fail(where + "/template", e.what());
            }
            // The copy starts active whatever the template's root says; an "active" key in the
            // loop below can still turn it off.
            o->setActive(true);
        } else {
            o = std::make_unique<Object>();
            // Over a template the name may be left out, as the object then starts as a copy.
            if (!j.contains("name")) fail(where, "object without a \"name\"");
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            std::string kw = where + "/" + k;
            if (k == "name" || k == "tag") {
                if (!it->is_string()) fail(kw, "expected a string");
                if (k == "name")
                    o->setName(it->get<std::string>());
                else
                    o->setTag(it->get<std::string>());
            } else if (k == "active") {
                if (!it->is_boolean()) fail(kw, "expected a boolean");
                o->setActive(it->get<bool>());
            } else if (k == "pos") {
                o->setLocalPosition(vec(*this, *it, kw));
            } else if (k == "rot") {
                o->setLocalEuler(vec(*this, *it, kw));
            } else if (k == "scale") {
                Vec3 s = vec(*this, *it, kw);
                // A scale of two numbers gets a z of 1, so [2, 3] becomes (2, 3, 1).
                if (it->size() == 2) s.z = 1;
                o->setLocalScale(s);
            } else if (k == "components") {
                components(*o, *it, kw);
            } else if (k == "children") {
                if (!it->is_array()) fail(kw, "expected a list of objects");
                for (size_t i = 0; i < it->size(); ++i)
                    ObjectAccess::adoptChild(
                        *o, object((*it)[i], kw + "/" + std::to_string(i), depth + 1));
            } else if (k != "template") {
                fail(kw, "unknown key '" + k + "'");
            }
        }
        return o;
    }

    // Picks one object among siblings. "#2" takes the third by position, and an index past the end
    // is reported like a missing name. A name must match exactly one sibling, which is why the
    // loop goes on after the first hit.
    Object* step(const std::vector<Object*>& among, std::string_view s, const std::string& full) {
        if (!s.empty() && s[0] == '#') {
            // stoul throws on text that is no number; applyFields catches that and adds the path.
            size_t k = std::stoul(std::string(s.substr(1)));
            if (k < among.size()) return among[k];
            throw FieldError("no object '" + full + "'");
        }
        Object* found = nullptr;
        for (Object* o : among)
            if (o->name() == s) {
                if (found)
                    throw FieldError("reference '" + full + "' is ambiguous at '" + std::string(s) +
                                     "' (use #index)");
                found = o;
            }
        if (!found) throw FieldError("no object '" + full + "'");
        return found;
    }

    // Turns a reference into an object. "template:" asks the lookup, "./" and "../" start from the
    // object that holds the field, and other paths start among the roots or at the template's
    // root. For example "../door/#1" goes to the parent, then to its child "door", then to the
    // second child of that.
    Object* resolve(const std::string& path, Object& from) {
        if (path.rfind("template:", 0) == 0) {
            try {
                // The result is the object the lookup returns, not a copy of it.
                return &templates(path.substr(9));
            } catch (const std::exception& e) {
                throw FieldError(e.what());
            }
        }
        std::string_view rest = path;
        Object* cur = nullptr;
        std::vector<Object*> among;
        if (rest.rfind("./", 0) == 0 || rest == ".") {
            cur = &from;
            rest = rest.size() > 2 ? rest.substr(2) : std::string_view{};
        } else if (rest.rfind("../", 0) == 0 || rest == "..") {
            cur = from.parent();
            rest = rest.size() > 3 ? rest.substr(3) : std::string_view{};
            if (!cur) throw FieldError("reference '" + path + "' goes above the root");
        } else if (templateRoot) {
            among.push_back(templateRoot);
        } else {
            for (auto& r : *roots)
                among.push_back(r.get());
        }
        while (!rest.empty()) {
            size_t slash = rest.find('/');
            std::string_view s = rest.substr(0, slash);
            rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
            if (s == "..") {
                // There is no step from a root up to the list of roots, so "a/.." fails when "a"
                // is a root.
                if (!cur || !cur->parent())
                    throw FieldError("reference '" + path + "' goes above the root");
                cur = cur->parent();
                continue;
            }
            // Until a first object is found, among still holds the starting candidates set above;
            // from then on it is refilled with the children of the current object.
            if (cur) {
                among.clear();
                for (auto& c : cur->children())
                    among.push_back(c.get());
            }
            cur = step(among, s, path);
        }
        // Reached for an empty path, which starts nowhere and names nothing.
        if (!cur) throw FieldError("empty reference");
        return cur;
    }

    // Runs after the tree is complete. Relative references start from the object that owns the
    // component, and any standard exception from a setter is rethrown with the field's file and
    // path.
    void applyFields() {
        for (auto& p : fields) {
            try {
                Object& self = p.component->object();
                p.field->set(*p.component, *p.value,
                             [&](const std::string& path) { return resolve(path, self); });
            } catch (const FieldError& e) {
                fail(p.where, e.what());
            } catch (const std::exception& e) {
                fail(p.where, e.what());
            }
        }
    }
};

json parse(const std::string& text, const std::string& file) {
    try {
        return json::parse(text);
    } catch (const json::exception& e) { // a syntax error, or a number no double can hold
        throw SceneLoadError(file + ": bad JSON: " + e.what());
    }
}

} // namespace

std::unique_ptr<Scene> buildSceneFromJson(const std::string& text, const std::string& file,
                                          const TemplateLookup& templates) {
    json doc = parse(text, file);
    Builder b{file, templates, {}, nullptr, nullptr};
    if (!doc.is_object()) b.fail("", "expected a scene object");
    auto scene = std::make_unique<Scene>();
    scene->file = file;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() == "name") {
            if (!it->is_string()) b.fail("/name", "expected a string");
            scene->name = it->get<std::string>();
        } else if (it.key() != "objects") {
            b.fail("/" + it.key(), "unknown key '" + it.key() + "'");
        }
    }
    // The loop above lets "objects" through unread. Here it must exist and be a list, though an
    // empty one will do.
    auto objs = doc.find("objects");
    if (objs == doc.end() || !objs->is_array()) b.fail("/objects", "expected a list of objects");
    for (size_t i = 0; i < objs->size(); ++i)
        scene->adopt(b.object((*objs)[i], "/objects/" + std::to_string(i)));
    // The fields wait until every root is adopted, since a reference in the first root may name
    // the last.
    b.roots = &scene->roots;
    b.applyFields();
    return scene;
}

std::unique_ptr<Object> buildTemplateFromJson(const std::string& text, const std::string& file,
                                              const TemplateLookup& templates) {
    json doc = parse(text, file);
    Builder b{file, templates, {}, nullptr, nullptr};
    auto root = b.object(doc, "");
    // The template's root is the sole starting candidate, so a path without a relative prefix
    // begins with the root's own name or with "#0".
    b.templateRoot = root.get();
    b.applyFields();
    return root;
}

} // namespace eng
