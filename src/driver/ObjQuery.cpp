/*
 * Reads the text form of an object reference and finds the object it names in the loaded scenes.
 * parseObjQuery() splits the text into a head and child steps and checks component types and
 * fields at once, so a script's mistakes show before it runs. resolveObject() then lets a Finder
 * choose one object for the head and walk down step by step, writing the reason into a shared
 * string when it fails. Nothing is remembered between calls, so the same query can give another
 * object once the scene has changed.
 */
#include "driver/ObjQuery.h"

#include <cctype>

#include "driver/ComponentTypes.h"
#include "driver/ObjectPaths.h"
#include "driver/ScriptError.h"
#include "driver/Suggest.h"
#include "eng/core/lifecycle.h"
#include "eng/core/type_registry.h"
#include "eng/services/engine.h"

namespace driver {

using eng::Object;

namespace {

bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    // The cast matters because isdigit is undefined for a negative char, which bytes outside ASCII
    // can be.
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Six digits at most keeps the value within 999999, so stoi cannot overflow.
int toIndex(std::string_view digits, std::string_view text) {
    if (!allDigits(digits) || digits.size() > 6)
        throw ScriptError("bad index '" + std::string(digits) + "' in " + std::string(text));
    return std::stoi(std::string(digits));
}

// Splits a trailing "@k" off `s` when it is there.
std::string_view takeIndex(std::string_view s, int& index, std::string_view text) {
    size_t at = s.rfind('@');
    // Text without a proper index is left whole and index is not touched: "Coin@2" gives "Coin"
    // and 2, but "Coin@" and "a@b" remain plain names. An @ in first place doesn't count, as no
    // name would be left. The returned view points into s, so callers copy it.
    if (at == std::string_view::npos || at == 0 || !allDigits(s.substr(at + 1))) return s;
    index = toIndex(s.substr(at + 1), text);
    return s.substr(0, at);
}

} // namespace

ObjQuery parseObjQuery(std::string_view text) {
    ObjQuery q;
    q.text = std::string(text);
    if (text.empty()) throw ScriptError("empty object name");
    std::string_view head = text;
    // @TYPE.FIELD may hold no '/', but the field name never does either, so split paths first.
    size_t slash = text.find('/');
    if (slash != std::string_view::npos) {
        head = text.substr(0, slash);
        std::string_view rest = text.substr(slash + 1);
        // "A/B/#2" leaves A as the head and gives the steps "B" and "#2". A slash at the end or
        // two in a row gives an empty step, which is refused.
        while (true) {
            size_t s = rest.find('/');
            std::string_view step = rest.substr(0, s);
            if (step.empty()) throw ScriptError("empty step in path '" + q.text + "'");
            // Called for its check alone: a bad index is reported now, and Finder::step can later
            // convert the digits without checking them again.
            if (step[0] == '#') toIndex(step.substr(1), text);
            q.steps.emplace_back(step);
            if (s == std::string_view::npos) break;
            rest = rest.substr(s + 1);
        }
    }
    if (head.empty()) throw ScriptError("empty first step in path '" + q.text + "'");
    if (head[0] == '#') {
        q.head = ObjQuery::Head::Root;
        q.index = toIndex(head.substr(1), text);
    } else if (head.rfind("tag:", 0) == 0) {
        q.head = ObjQuery::Head::Tag;
        q.name = std::string(takeIndex(head.substr(4), q.index, text));
        if (q.name.empty()) throw ScriptError("empty tag in '" + q.text + "'");
    } else if (head[0] == '@') {
        q.head = ObjQuery::Head::Type;
        std::string_view body = head.substr(1);
        size_t dot = body.find('.');
        std::string_view typePart = body.substr(0, dot);
        if (dot != std::string_view::npos) q.field = std::string(body.substr(dot + 1));
        q.name = std::string(takeIndex(typePart, q.index, text));
        if (q.name.empty()) throw ScriptError("empty component type in '" + q.text + "'");
        const eng::TypeInfo& t = requireType(q.name, q.text);
        if (dot != std::string_view::npos) {
            // Finder::head follows this field without a null check, so a missing field must be
            // refused here. A list is refused too, since the query has to end at one object.
            const eng::FieldInfo* f = t.field(q.field);
            if (!f) {
                std::vector<std::string> refs;
                for (auto& fi : t.fields)
                    if (fi.isReference && fi.typeName != "list") refs.push_back(fi.name);
                throw ScriptError(
                    q.name + " has no field '" + q.field + "'" +
                    (refs.empty() ? "" : "; its reference fields: " + quotedList(refs)));
            }
            if (!f->isReference || f->typeName == "list")
                throw ScriptError(q.name + "." + q.field + " is a " + f->typeName +
                                  " field, not a reference to one object");
        }
    } else {
        q.head = ObjQuery::Head::Name;
        q.name = std::string(takeIndex(head, q.index, text));
    }
    return q;
}

namespace {

// Does the lookup for one resolveObject() call. A method that returns null normally leaves the
// reason in why, which belongs to the caller.
struct Finder {
    eng::Engine& engine;
    std::string& why;

    std::string path(const Object& o) const { return objectPath(engine, o); }

    std::vector<std::string> paths(const std::vector<Object*>& list) const {
        std::vector<std::string> out;
        for (Object* o : list)
            out.push_back(path(*o));
        return out;
    }

    std::string sceneLabel() const {
        eng::Scene* s = engine.scenes().activeScene();
        return s ? "scene " + std::to_string(s->buildIndex) + " '" + s->name + "'" : "no scene";
    }

    static std::string count(size_t n, const std::string& what) {
        return std::to_string(n) + (n == 1 ? " object " : " objects ") + what;
    }

    // One of `matches`: the k-th when an index was given, else the only one.
    Object* pick(const std::vector<Object*>& matches, int index, const std::string& what,
                 const std::string& form) const {
        // An index counts matches from 0 in hierarchy order. With three matches, 2 gives the last
        // one, while 3 fails with a list of the three paths.
        if (index >= 0) {
            if (index < static_cast<int>(matches.size())) return matches[index];
            why = form + "@" + std::to_string(index) + ": counting from 0, there " +
                  (matches.size() == 1 ? "is " : "are ") + count(matches.size(), what) +
                  (matches.empty() ? "" : ": " + quotedList(paths(matches)));
            return nullptr;
        }
        // Without an index the match must be the only one. When there is none, why is left alone
        // so that the caller can add similar names.
        if (matches.size() == 1) return matches[0];
        if (matches.size() > 1)
            why = "'" + form + "' is ambiguous: " + count(matches.size(), what) + ": " +
                  quotedList(paths(matches)) + " (use " + form + "@k or a path)";
        return nullptr;
    }

    // Searches the whole hierarchy, inactive objects included, and gathers the names it passes as
    // a pool for suggestions.
    Object* byName(const std::string& name, int index, const std::string& form) const {
        std::vector<Object*> matches;
        std::vector<std::string> pool;
        for (Object* o : loadedObjects(engine)) {
            if (o->name() == name) matches.push_back(o);
            pool.push_back(o->name());
        }
        if (Object* o = pick(matches, index, "named '" + name + "'", form)) return o;
        if (matches.empty() && index < 0) {
            auto close = similarNames(name, pool);
            why = "no object named '" + name + "' in the loaded scenes (" + sceneLabel() + ")" +
                  (close.empty() ? "" : "; similar names: " + quotedList(close));
        }
        return nullptr;
    }

    Object* head(const ObjQuery& q) const {
        switch (q.head) {
        case ObjQuery::Head::Root: {
            auto roots = loadedRoots(engine);
            // parseObjQuery() sets the index for each Root query, so it isn't negative here. The
            // root list can still hold destroyed objects, hence the second test.
            if (q.index < static_cast<int>(roots.size()) &&
                !eng::ObjectAccess::isDestroyed(*roots[q.index]))
                return roots[q.index];
            why = '#' + std::to_string(q.index) + ": the loaded scenes have " +
                  std::to_string(roots.size()) + " root objects";
            return nullptr;
        }
        case ObjQuery::Head::Name: {
            // Only a path without an index prefers roots. In "Table/Cup" a single root Table wins
            // even if a deeper object is also called Table, but "Table" alone must be unique among
            // all loaded objects, and "Table@1/Cup" counts through all of them.
            if (!q.steps.empty() && q.index < 0) {
                // A path starts at a root; a name no root has may still be unique deeper down.
                std::vector<Object*> roots;
                for (Object* r : loadedRoots(engine))
                    if (r->name() == q.name && !eng::ObjectAccess::isDestroyed(*r))
                        roots.push_back(r);
                if (roots.size() == 1) return roots[0];
                if (roots.size() > 1) {
                    why = "'" + q.name + "' is ambiguous: " + std::to_string(roots.size()) +
                          " root objects have that name: " + quotedList(paths(roots));
                    return nullptr;
                }
            }
            return byName(q.name, q.index, q.name);
        }
        case ObjQuery::Head::Tag: {
            std::vector<Object*> matches;
            std::vector<std::string> tags;
            for (Object* o : loadedObjects(engine)) {
                if (o->tag() == q.name) matches.push_back(o);
                tags.push_back(o->tag());
            }
            std::string form = "tag:" + q.name;
            if (Object* o = pick(matches, q.index, "tagged '" + q.name + "'", form)) return o;
            if (matches.empty() && q.index < 0) {
                auto close = similarNames(q.name, tags);
                why = "no object tagged '" + q.name + "' in the loaded scenes" +
                      (close.empty() ? "" : "; similar tags: " + quotedList(close));
            }
            return nullptr;
        }
        case ObjQuery::Head::Type: {
            std::vector<Object*> matches;
            for (Object* o : loadedObjects(engine))
                if (o->tryGet(q.name)) matches.push_back(o);
            std::string form = "@" + q.name;
            Object* o = pick(matches, q.index, "carrying " + q.name, form);
            if (!o) {
                if (matches.empty() && q.index < 0)
                    why = "no object in the loaded scenes carries a " + q.name;
                return nullptr;
            }
            if (q.field.empty()) return o;
            // The component is there because the object was matched by carrying it, and the field
            // was checked at parse time. Only the reference itself can still be unset.
            const eng::Component* c = o->tryGet(q.name);
            const eng::FieldInfo* f = c->type().field(q.field);
            Object* target = f->target(*c);
            if (!target) why = q.name + "." + q.field + " on '" + path(*o) + "' is not set";
            return target;
        }
        }
        return nullptr;
    }

    Object* step(Object& from, const std::string& s) const {
        if (s[0] == '#') {
            // Counts places in the child list, destroyed children included, so a destroyed child
            // still holds its number but can't be chosen.
            size_t k = std::stoul(s.substr(1));
            if (k < from.children().size() && !eng::ObjectAccess::isDestroyed(*from.children()[k]))
                return from.children()[k].get();
            why = '\'' + path(from) + "' has no child " + s + " (it has " +
                  std::to_string(from.childCount()) + ")";
            return nullptr;
        }
        std::vector<Object*> matches;
        std::vector<std::string> names;
        for (auto& c : from.children()) {
            // Destroyed children neither match nor cause ambiguity. A step has no @k form: "Cup@1"
            // here is looked for as a literal name, and #k is the way to tell namesakes apart.
            if (eng::ObjectAccess::isDestroyed(*c)) continue;
            if (c->name() == s) matches.push_back(c.get());
            names.push_back(c->name());
        }
        if (matches.size() == 1) return matches[0];
        if (matches.empty()) {
            why =
                '\'' + path(from) + "' has no child '" + s + "'" +
                (names.empty() ? " (it has no children)" : "; its children: " + quotedList(names));
        } else {
            std::vector<std::string> alts;
            for (Object* m : matches)
                alts.push_back(path(*m));
            why = '\'' + path(from) + "' has " + std::to_string(matches.size()) +
                  " children named '" + s + "': " + quotedList(alts);
        }
        return nullptr;
    }
};

} // namespace

// Stops at the first part that fails, so why describes that part and not a later one. The general
// message at the end is used only when no reason was written.
Object* resolveObject(eng::Engine& engine, const ObjQuery& q, std::string& why) {
    why.clear();
    Finder f{engine, why};
    Object* cur = f.head(q);
    for (size_t i = 0; cur && i < q.steps.size(); ++i)
        cur = f.step(*cur, q.steps[i]);
    if (!cur && why.empty()) why = "no object '" + q.text + "'";
    return cur;
}

// For callers that cannot go on without the object: the reason becomes the text of the RunFailure.
Object& requireObject(eng::Engine& engine, const ObjQuery& q) {
    std::string why;
    if (Object* o = resolveObject(engine, q, why)) return *o;
    throw RunFailure(why);
}

} // namespace driver
