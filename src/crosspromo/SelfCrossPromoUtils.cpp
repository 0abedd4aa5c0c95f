/*
 * Builds the cache's file paths, reads an icon back as a sprite and replaces a cache file in one
 * step. GetSprite chains path, picture and sprite, and an empty optional from one step passes
 * through the next. Nothing is kept between calls: each path is rebuilt from the current engine's
 * options.
 */
#include "crosspromo/SelfCrossPromoUtils.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "crosspromo/SelfCrossPromotionHandler.h"
#include "eng/core/log.h"
#include "eng/services/engine.h"

namespace fs = std::filesystem;

namespace {
fs::path dataFolder() {
    return fs::path(eng::Engine::current().options().dataDir);
}
} // namespace

std::string SelfCrossPromoUtils::GetSettingsFilePath() {
    return (dataFolder() / kDescriptorFile).string();
}

bool SelfCrossPromoUtils::ConfigFileExists() {
    std::error_code ec;
    return fs::is_regular_file(GetSettingsFilePath(), ec);
}

std::string SelfCrossPromoUtils::GetImagePath(int index) {
    return (dataFolder() / ("SelfCrossPromo_" + std::to_string(index) + ".png")).string();
}

std::optional<eng::Picture> SelfCrossPromoUtils::LoadPNG(const std::string& filePath) {
    std::error_code ec;
    // A missing file returns none without a log line; only a file that is there but cannot be
    // loaded is logged below.
    if (!fs::exists(filePath, ec)) return std::nullopt;
    auto picture = eng::loadPictureFile(filePath, SelfCrossPromotionHandler::kMaxIconSide);
    if (!picture) {
        eng::log::warning("SelfCrossPromo: " + picture.error().message);
        return std::nullopt;
    }
    return *std::move(picture);
}

std::optional<std::string>
SelfCrossPromoUtils::SpriteFromTex2d(const std::optional<eng::Picture>& tex) {
    if (!tex) return std::nullopt;
    return eng::spriteFromPicture(*tex, 40);
}

std::optional<std::string> SelfCrossPromoUtils::GetSprite(int index) {
    return SpriteFromTex2d(LoadPNG(GetImagePath(index)));
}

bool SelfCrossPromoUtils::WriteWhole(const std::string& path, std::string_view bytes) {
    fs::path target(path);
    fs::path temp = target;
    // The temporary file sits beside the target, so the rename stays inside one folder and never
    // has to copy between drives.
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing before the check brings out write errors that buffered bytes would otherwise
        // hide until the stream closes. The block's end then closes the file before it is renamed.
        out.flush();
        if (!out) {
            eng::log::error("SelfCrossPromo: cannot write " + temp.string());
            std::error_code ignored;
            fs::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        eng::log::error("SelfCrossPromo: cannot replace " + path + ": " + ec.message());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}
