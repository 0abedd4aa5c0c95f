/*
 * Turns a live object into the path text that stands for it in saved references, and reads colours
 * from scene data. The path is built by walking up the parents. The colour reader takes hex text
 * or a list of numbers, and on another shape it throws through wrongType, leaving the target
 * colour as it was.
 */
#include "eng/core/field_codec.h"

#include "eng/core/lifecycle.h"
#include "eng/core/scene.h"

namespace eng {

std::string describeReference(const Object* o) {
    if (!o) return {};
    // Path from the scene root, with #k where a name is not unique among its siblings.
    std::string p;
    for (const Object* cur = o; cur; cur = cur->parent()) {
        std::string step = cur->name();
        // A root has no parent, so its siblings are the scene's roots; without a scene either, the
        // plain name is used.
        const auto* siblings = cur->parent() ? &cur->parent()->children()
                                             : (cur->scene() ? &cur->scene()->roots : nullptr);
        if (siblings) {
            int same = 0;
            for (auto& s : *siblings)
                same += s->name() == cur->name();
            // The index replaces the name: if Canvas holds two objects named coin, the one at
            // index 1 gives Canvas/#1.
            if (same > 1) step = '#' + std::to_string(cur->siblingIndex());
        }
        p = p.empty() ? step : step + "/" + p;
    }
    return p;
}

static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void FieldCodec<Color>::fromJson(const nlohmann::json& j, Color& c, const RefResolver&) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float v[4] = {1, 1, 1, 1};
            bool ok = true;
            // Seven characters give three pairs, so alpha keeps its 1; nine give four. "#ff8000"
            // reads as 1, 128 / 255 = 0.502, 0, 1.
            for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
                int hi = hexDigit(s[1 + 2 * i]), lo = hexDigit(s[2 + 2 * i]);
                if (hi < 0 || lo < 0)
                    ok = false;
                else
                    v[i] = (hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                c = {v[0], v[1], v[2], v[3]};
                return;
            }
        }
        internal::wrongType("a colour \"#rrggbb[aa]\" or [r, g, b, a]", j);
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        internal::wrongType("a colour \"#rrggbb[aa]\" or [r, g, b, a]", j);
    c = {internal::readFloat(j[0]), internal::readFloat(j[1]), internal::readFloat(j[2]),
         j.size() == 4 ? internal::readFloat(j[3]) : 1.0f};
}

} // namespace eng
