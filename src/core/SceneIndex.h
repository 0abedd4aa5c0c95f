#pragma once
// The build indices of the game's scenes, by name: assets/scenes/build.json lists the scenes in
// this order (tests/core/SceneIndex_test.cpp compares), and the game loads and tests scenes only
// through these names.
#include <array>
#include <string_view>

namespace SceneIndex {
inline constexpr int Start = 0;
inline constexpr int Home = 1; ///< the build's "Scene1": the main menu
inline constexpr int LoadingBar = 2;
inline constexpr int Wash = 3;
inline constexpr int Drying = 4;
inline constexpr int Ironing = 5;
inline constexpr int Final = 6;

struct Entry {
    int index;
    std::string_view name; ///< the scene's name in the build
};
/// Every scene with its name in the build, in build order.
inline constexpr std::array<Entry, 7> All{{{Start, "Start"},
                                           {Home, "Scene1"},
                                           {LoadingBar, "LoadingBar"},
                                           {Wash, "Wash"},
                                           {Drying, "Drying"},
                                           {Ironing, "Ironing"},
                                           {Final, "Final"}}};
} // namespace SceneIndex
