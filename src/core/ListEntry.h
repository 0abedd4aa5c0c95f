#pragma once
// The checked read of an entry of a list a scene file fills: a scene whose list is too short
// fails with the list's name instead of reading past its end.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "eng/core/scene_error.h"

/// Entry `k` of `list`; throws SceneError naming `field` when the list has no such entry.
template <class T, class Index>
decltype(auto) ListEntry(const std::vector<T>& list, Index k, std::string_view field) {
    if (std::cmp_less(k, 0) || std::cmp_greater_equal(k, list.size()))
        throw eng::SceneError(std::string(field) + " has no entry " + std::to_string(k) +
                              " (it holds " + std::to_string(list.size()) + ")");
    return list[static_cast<size_t>(k)];
}
