/*
 * Gives a scene ownership of its root objects and finds a root by name, the first match winning.
 */
#include "eng/core/scene.h"

#include "eng/core/lifecycle.h"

namespace eng {

Object& Scene::adopt(std::unique_ptr<Object> o) {
    ObjectAccess::setScene(*o, this);
    roots.push_back(std::move(o));
    return *roots.back();
}

Object* Scene::tryRoot(std::string_view n) const {
    for (auto& r : roots)
        if (r->name() == n) return r.get();
    return nullptr;
}

} // namespace eng
