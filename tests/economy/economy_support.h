#pragma once
// The economy tests' world (settings in memory unless a test opens a folder) and the objects
// every economy scene needs.
#include <string>

#include "support/test_world.h"

namespace econ::test {

/// The objects every economy scene test needs: a camera, the coin bar with the shop, the
/// blocking Canvas and the (closed) reward pop-up.
inline std::string economyScene(const std::string& extraObjects = "") {
    return R"({"name": "EconomyTest", "objects": [
      {"name": "Main Camera", "tag": "MainCamera", "pos": [0, 0, -10],
       "components": [{"type": "Camera", "zoom": 100}]},
      {"template": "CoinBar"},
      {"template": "ShopCanvas"},
      {"template": "RewardPopup", "active": false})" +
           (extraObjects.empty() ? "" : ",\n" + extraObjects) + "]}";
}

/// A fresh game whose settings live in memory.
struct EconomyTest : lvtest::WorldTest {
    EconomyTest() : WorldTest(lvtest::WorldSetup::inMemory()) {}
};

} // namespace econ::test
