/*
 * Reads a list of booleans from JSON and writes it back, then feeds in a list with a string entry,
 * which must be refused without touching the field.
 */
#include <gtest/gtest.h>

#include "eng/core/field_codec.h"

using namespace eng;

namespace {
// Booleans name no objects, so a call to this resolver is itself an error and throws.
const RefResolver noRefs = [](const std::string& p) -> Object* {
    throw FieldError("no object " + p);
};
} // namespace

// Packed booleans cannot go through the generic list codec's element references.
TEST(FieldCodec, BoolListReadsEachEntryAndWritesItBack) {
    std::vector<bool> v;
    FieldCodec<std::vector<bool>>::fromJson(nlohmann::json::parse("[true, 0, 1, false]"), v,
                                            noRefs);
    EXPECT_EQ(v, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(FieldCodec<std::vector<bool>>::toJson(v),
              nlohmann::json::parse("[true, false, true, false]"));

    std::vector<bool> kept{true};
    try {
        FieldCodec<std::vector<bool>>::fromJson(nlohmann::json::parse(R"([true, "yes"])"), kept,
                                                noRefs);
        FAIL() << "a string entry was accepted";
    } catch (const FieldError& e) {
        // The index in the message counts from zero: [1] is the second entry, "yes".
        EXPECT_NE(std::string(e.what()).find("[1]: expected a boolean"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(kept, std::vector<bool>{true}); // a bad list leaves the field as it was
}
