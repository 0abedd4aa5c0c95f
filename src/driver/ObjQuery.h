#pragma once
// OBJ, the way a script names an object of the loaded scenes (active or not): a unique name,
// a path of child names or #k indices, NAME@k, tag:TAG@k, @TYPE@k, or @TYPE.FIELD for the
// object a reference field points at.
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Engine;
class Object;
} // namespace eng

namespace driver {

struct ObjQuery {
    enum class Head { Name, Root, Tag, Type };
    std::string text; ///< as written, for messages
    Head head = Head::Name;
    std::string name;               ///< object name, root index text, tag or type
    int index = -1;                 ///< NAME@k, tag:T@k, @TYPE@k, #k; -1 when not given
    std::string field;              ///< @TYPE.FIELD
    std::vector<std::string> steps; ///< child steps after the head: names or #k
};

/// Parses OBJ; throws ScriptError for malformed forms, unknown component types and fields
/// that are not single references.
ObjQuery parseObjQuery(std::string_view text);

/// The object OBJ names now, or null with `why` saying what went wrong (listing candidates).
eng::Object* resolveObject(eng::Engine& engine, const ObjQuery& q, std::string& why);
/// The object OBJ names now; throws RunFailure listing candidates when there is none or more
/// than one.
eng::Object& requireObject(eng::Engine& engine, const ObjQuery& q);

} // namespace driver
