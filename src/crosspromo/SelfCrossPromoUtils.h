#pragma once
// Where the cross-promotion cache lives in the persistent data folder, and turning a cached icon
// into a sprite. Icon files are named by their index only: nothing a download says becomes a path.
#include <optional>
#include <string>
#include <string_view>

#include "eng/core/runtime_sprites.h"

class SelfCrossPromoUtils {
  public:
    static constexpr const char* kDescriptorFile = "Kelbrin_SelfCrossPromo.json";

    /// The persistent data folder joined with the descriptor file's name.
    static std::string GetSettingsFilePath();
    static bool ConfigFileExists();
    /// The persistent data folder joined with "SelfCrossPromo_" + index + ".png".
    static std::string GetImagePath(int index);
    /// The file's picture, or none when it is missing or not a PNG or JPEG picture (logged).
    static std::optional<eng::Picture> LoadPNG(const std::string& filePath);
    /// The picture as a sprite: 40 pixels per unit, pivot at its centre.
    static std::optional<std::string> SpriteFromTex2d(const std::optional<eng::Picture>& tex);
    /// SpriteFromTex2d(LoadPNG(GetImagePath(index))).
    static std::optional<std::string> GetSprite(int index);

    /// Writes `bytes` whole to `path` through a temporary file, so a failed write leaves the
    /// previous file as it was. False (logged) on failure.
    static bool WriteWhole(const std::string& path, std::string_view bytes);
};
