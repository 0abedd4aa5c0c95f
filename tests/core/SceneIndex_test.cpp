/*
 * Checks that the scene constants and the shipped build list agree entry by entry, in both index
 * and name.
 */
#include "core/SceneIndex.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

TEST(SceneIndexTest, NamesEveryScene_OfTheBuildAtItsIndex) {
    std::ifstream in(std::string(LV_ASSET_DIR) + "/scenes/build.json");
    ASSERT_TRUE(in) << "no build list under " << LV_ASSET_DIR;
    auto build = nlohmann::json::parse(in);
    // Asserted rather than expected, since the loop reads both lists with one index.
    ASSERT_EQ(build.size(), SceneIndex::All.size());
    for (size_t i = 0; i < build.size(); ++i) {
        EXPECT_EQ(SceneIndex::All[i].index, static_cast<int>(i));
        EXPECT_EQ(build[i].at("name").get<std::string>(), SceneIndex::All[i].name) << "index " << i;
    }
}

} // namespace
