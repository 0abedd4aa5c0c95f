#pragma once
// The GameManager fields a script reads and sets as gm.FIELD. GameManager is no component, so
// its fields are listed here; a field added there belongs in this table too.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace driver {

struct GmField {
    std::string name;
    std::function<nlohmann::json()> get;
    /// Throws eng::FieldError when the value has the wrong type.
    std::function<void(const nlohmann::json&)> set;
};

/// Every GameManager field, in declaration order.
const std::vector<GmField>& gmFields();
/// The field named `name`, or null.
const GmField* findGmField(std::string_view name);

} // namespace driver
