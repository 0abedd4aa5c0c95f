#pragma once
// Lists of booleans in scene data: std::vector<bool> packs its elements, so the generic list
// codec cannot hand out a bool& per element; this one reads and writes them one by one.
#include <vector>

#include "platform/field_codec.h"

namespace eng {
template <> struct FieldCodec<std::vector<bool>> : PlainCodec<std::vector<bool>> {
    static const char* typeName() { return "list"; }
    static nlohmann::json toJson(const std::vector<bool>& v) {
        auto a = nlohmann::json::array();
        for (bool b : v)
            a.push_back(b);
        return a;
    }
    static void fromJson(const nlohmann::json& j, std::vector<bool>& v, const RefResolver& r) {
        if (!j.is_array()) internal::wrongType("a list", j);
        std::vector<bool> out(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            bool b = false;
            try {
                FieldCodec<bool>::fromJson(j[i], b, r);
            } catch (const FieldError& e) {
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
            out[i] = b;
        }
        v = std::move(out);
    }
};
} // namespace eng
