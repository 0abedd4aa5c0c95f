#pragma once
// What every run (script or dump) sets up around the engine: its data folder and the asset
// root it may change.
#include <optional>
#include <string>

#include "driver/TempFolder.h"
#include "eng/core/assets.h"

namespace driver {

/// Puts the asset root back when a run that changed it ends (runs may share a process).
struct AssetRootGuard {
    std::string saved = eng::assetRoot();
    ~AssetRootGuard() { eng::setAssetRoot(saved); }
};

/// The data folder of a run: the one given, else a private temporary one.
struct DataFolder {
    std::optional<TempFolder> temp;
    std::string path;
    explicit DataFolder(const std::string& given) {
        if (given.empty())
            path = temp.emplace().path();
        else
            path = given;
    }
};

} // namespace driver
