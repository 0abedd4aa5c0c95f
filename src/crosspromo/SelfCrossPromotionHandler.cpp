/*
 * Drives the panel from a cached list of apps and refreshes that cache over the network. When
 * start finds a usable cached descriptor, updateUI fetches missing icons, shows one app and then
 * looks for an update; without one, start goes straight to the download if online.
 * DownloadJsonDescriptor hands its text to updateMoreAppsPage, which stores a newer descriptor and
 * runs updateUI again. The routines share _currentDesc, and the number in an icon's file name is
 * its app's position in Items, so a new list makes the old icon files stale.
 */
#include "crosspromo/SelfCrossPromotionHandler.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "ads/AssignAdIds_CB.h"
#include "core/AppLinks.h"
#include "crosspromo/SelfCrossPromoUtils.h"
#include "eng/core/config.h"
#include "eng/core/log.h"
#include "eng/core/random.h"
#include "eng/core/run_state.h"
#include "eng/core/ui_image.h"
#include "eng/core/world.h"
#include "eng/services/engine.h"
#include "eng/services/net/network.h"
#include "eng/services/remote_config.h"
#include "eng/services/web_client.h"
#include "menus/MenuControls.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

// Static, so it is shared by every handler and outlives them: a later panel with a cached
// descriptor does not ask again. Without a cache, start downloads whatever this says.
bool SelfCrossPromotionHandler::_updatesChecked = false;

namespace {
constexpr const char* kListKey = "AppsList";
constexpr const char* kPlatformSuffix = "-Android";

bool online() {
    return eng::Engine::current().network().reachable();
}
bool showAds() {
    return eng::Engine::current().remoteConfig().getBool("showAds", false);
}

// A string key of an app entry: absent when missing, a type error when not a string.
std::optional<std::string> optionalString(const json& node, const char* key) {
    auto it = node.find(key);
    // A JSON null counts as missing. A value of another type throws instead, and parseResponse
    // then rejects the whole descriptor, not just this entry.
    if (it == node.end() || it->is_null()) return std::nullopt;
    if (!it->is_string())
        throw std::invalid_argument(std::string("\"") + key + "\" is not a string");
    return it->get<std::string>();
}

// Time-outs from the configuration, so a stalled server ends a download instead of holding it.
eng::WebRequestOptions requestOptions(size_t maxBytes) {
    eng::WebRequestOptions o;
    auto& config = eng::Config::instance();
    // The configuration gives seconds and the request takes milliseconds: the default 10 becomes
    // 10000.
    o.connectTimeoutMs =
        static_cast<long>(config.getNumber("crossPromo.connectTimeoutSeconds", 10) * 1000);
    o.totalTimeoutMs = static_cast<long>(config.getNumber("crossPromo.timeoutSeconds", 20) * 1000);
    o.maxBodyBytes = maxBytes;
    return o;
}

std::optional<std::string> readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Icon files of this cache whose index is `from` or above (a cache whose descriptor is lost).
// The icon files of the cache other than `index`'s, in bytes.
std::uintmax_t iconBytesOnDiskBut(int index) {
    std::uintmax_t total = 0;
    for (int i = 0; i < SelfCrossPromotionHandler::kMaxApps; ++i) {
        std::error_code ec;
        // An index without a file sets ec and adds nothing. The icon about to be replaced is left
        // out, as its old size no longer counts once the new one is written.
        const std::uintmax_t size = fs::file_size(SelfCrossPromoUtils::GetImagePath(i), ec);
        if (i != index && !ec) total += size;
    }
    return total;
}

void removeIconsFrom(int from) {
    // At most nine digits, so std::stoi cannot overflow an int (999999999 fits). The whole name
    // has to match, which leaves the descriptor and ".part" files alone.
    static const std::regex name(R"(SelfCrossPromo_(\d{1,9})\.png)");
    fs::path folder = fs::path(SelfCrossPromoUtils::GetImagePath(0)).parent_path();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::smatch m;
        std::string file = entry.path().filename().string();
        if (std::regex_match(file, m, name) && std::stoi(m[1]) >= from)
            fs::remove(entry.path(), ec);
    }
}
} // namespace

AppItem SelfCrossPromotionHandler::parseItem(const json& node) {
    if (!node.is_object()) throw std::invalid_argument("an app entry is not an object");
    // The order must follow AppItem's fields: all three have the same type, so a swap would still
    // compile.
    return {optionalString(node, "AppTitle"), optionalString(node, "IconUrl"),
            optionalString(node, "Id")};
}

void SelfCrossPromotionHandler::start() {
    if (!SplashLoadCrossPromotion) setImageShown(false);
    AssignAdIds_CB* ads = AssignAdIds_CB::instance.get();
    bool testing = ads && ads->TestingInEditor;
    if (!showAds() && !testing) return;
    if (!ads) {
        eng::log::warning("SelfCrossPromo: no ad configuration, so no descriptor link");
        return;
    }
    // Set before any routine starts, because DownloadJsonDescriptor reads the link from here.
    configFileUrl = ads->loadingScreenLink;
    if (SelfCrossPromoUtils::ConfigFileExists()) loadConfig();
    // A cached file that cannot be parsed counts as no cache: the next download replaces it.
    if (_currentDesc)
        startRoutine(updateUI(false), Routines::updateUI);
    else if (online())
        checkForUpdates();
    if (logOn)
        eng::log::info("SelfCrossPromo: data path: " + SelfCrossPromoUtils::GetSettingsFilePath());
}

std::optional<CrossPromoDescriptor>
SelfCrossPromotionHandler::parseResponse(const std::string& text) {
    try {
        json root = json::parse(text);
        if (!root.is_object()) throw std::invalid_argument("the descriptor is not a JSON object");
        CrossPromoDescriptor d;
        // A descriptor without a version counts as version 0, so it never replaces a parsed cached
        // one of version 0 or above.
        if (auto v = root.find("Version"); v != root.end()) {
            if (!v->is_number_integer())
                throw std::invalid_argument("\"Version\" is not an integer");
            d.Version = v->get<int>();
        }
        auto list = root.find(std::string(kListKey) + kPlatformSuffix);
        if (list != root.end() && !list->is_null()) {
            if (!list->is_array())
                throw std::invalid_argument(std::string("\"") + kListKey + kPlatformSuffix +
                                            "\" is not an array");
            if (list->size() > size_t(kMaxApps))
                eng::log::warning("SelfCrossPromo: the descriptor lists " +
                                  std::to_string(list->size()) + " apps; only the first " +
                                  std::to_string(kMaxApps) + " are used");
            // Bounds the loop below as well as the count. With 40 entries listed, 32 are read;
            // with 3 listed, one of them this app, AppsCount is 3 and Items holds 2.
            d.AppsCount = static_cast<int>(std::min(list->size(), size_t(kMaxApps)));
            const std::string own = core::appPackageId();
            for (int i = 0; i < d.AppsCount; ++i) {
                AppItem item = parseItem((*list)[size_t(i)]);
                // An entry without an Id compares unequal to the package id, so it is kept.
                if (item.Id != own) d.Items.push_back(std::move(item));
            }
        }
        return d;
    } catch (const std::exception& e) {
        eng::log::error(std::string("SelfCrossPromo: Json parse error") + e.what());
        return std::nullopt;
    }
}

void SelfCrossPromotionHandler::loadConfig() {
    std::optional<std::string> text = readWhole(SelfCrossPromoUtils::GetSettingsFilePath());
    _currentDesc = text ? parseResponse(*text) : std::nullopt;
}

void SelfCrossPromotionHandler::checkForUpdates() {
    // Set before the routine starts: after a first download, updateUI runs with forceReplace false
    // and would otherwise start a second one at its end.
    _updatesChecked = true;
    startRoutine(DownloadJsonDescriptor(), Routines::DownloadJsonDescriptor);
}

std::function<void()> SelfCrossPromotionHandler::getBtnAction(const std::string& id) {
    // The id is captured by copy, so a button keeps opening the app it was set up for even if the
    // handler's id changes.
    return [id] { menus::openLink(core::storePageFor(id), "store page of " + id); };
}

eng::Routine SelfCrossPromotionHandler::DownloadJsonDescriptor() {
    if (!online()) co_return;
    eng::WebRequest request =
        eng::web().get(configFileUrl, requestOptions(kMaxDescriptorBytes), handle());
    co_await request;
    if (!request.ok()) {
        eng::log::info(request.error());
        co_return;
    }
    // A summary, not the text: a descriptor is up to a megabyte and says nothing the cache lacks.
    eng::log::info("SelfCrossPromo: descriptor downloaded, " +
                   std::to_string(request.text().size()) + " bytes");
    co_await updateMoreAppsPage(request.text());
}

// Takes the text by value, so the routine's own frame holds it across its suspensions.
eng::Routine SelfCrossPromotionHandler::updateMoreAppsPage(std::string responseJson) {
    std::optional<CrossPromoDescriptor> fresh = parseResponse(responseJson);
    if (!fresh) {
        eng::log::error("SelfCrossPromo: Error parsing downloaded descriptor file");
        co_return;
    }
    eng::log::info("SelfCrossPromo: descriptor version " + std::to_string(fresh->Version) + ", " +
                   std::to_string(fresh->AppsCount) + " apps");
    bool forceReplace = false;
    if (SelfCrossPromoUtils::ConfigFileExists()) {
        // An equal version stops here too: cached 4 against downloaded 4 changes nothing,
        // downloaded 5 goes on. With a cached file that could not be parsed there is no version to
        // compare, so any descriptor that parses replaces it.
        if (_currentDesc && _currentDesc->Version >= fresh->Version) {
            if (logOn) eng::log::info("SelfCrossPromo: Downloaded version is not new.");
            co_return;
        }
        // Every icon past the new list, also those of a cache written before the list was
        // capped, or of an unreadable descriptor whose icons are unknown.
        removeIconsFrom(fresh->AppsCount);
        // Icons are named by position only, so an existing file may show an app from the old list;
        // updateUI must fetch them all again.
        forceReplace = true;
    } else if (logOn) {
        eng::log::info("SelfCrossPromo: First time file load");
    }
    // The file is written before _currentDesc changes, so a failed write leaves both the file and
    // the descriptor in memory at the old version.
    if (!SelfCrossPromoUtils::WriteWhole(SelfCrossPromoUtils::GetSettingsFilePath(), responseJson))
        co_return;
    _currentDesc = std::move(fresh);
    co_await updateUI(forceReplace);
}

eng::Routine SelfCrossPromotionHandler::updateUI(bool forceReplace) {
    if (!_currentDesc) {
        eng::log::error("SelfCrossPromo: desciptor is NULL");
        co_return;
    }
    // A copy, since _currentDesc can be replaced while this routine is suspended in a download.
    const CrossPromoDescriptor desc = *_currentDesc;
    // Items is the shorter list when this app's own entry was dropped: 3 listed and 2 kept gives
    // icons 0 and 1.
    const int count = std::min(desc.AppsCount, static_cast<int>(desc.Items.size()));
    for (int i = 0; i < count; ++i) {
        std::error_code ec;
        if (!forceReplace && fs::exists(SelfCrossPromoUtils::GetImagePath(i), ec)) continue;
        CoroutineWithData download(
            *this, [this, i](CoroutineWithData::Yield y) { return downloadImage(i, std::move(y)); },
            Routines::downloadImage);
        // One download at a time: downloadImage adds up the icon files on disk, so earlier icons
        // must be saved before the next one is measured against the cache limit.
        co_await download.waitForEnd();
        // downloadImage yields only after a successful save. Each of its early returns leaves the
        // result empty, and any_cast then gives null.
        const bool* saved = std::any_cast<bool>(&download.result());
        if (!saved || !*saved) eng::log::error("SelfCrossPromo: Failded to load image");
    }
    // In splash mode the routine ends here, before an app is picked and before the update check
    // below.
    if (SplashLoadCrossPromotion) co_return;
    if (!desc.Items.empty()) {
        // The same index picks the entry and its icon file, which keeps the picture and the store
        // link on one app.
        randomNumberofApps = eng::random().range(0, static_cast<int>(desc.Items.size()) - 1);
        id = desc.Items[size_t(randomNumberofApps)].Id.value_or("");
        std::optional<std::string> sprite;
        if (id != core::appPackageId()) sprite = SelfCrossPromoUtils::GetSprite(randomNumberofApps);
        // An icon that is missing or no picture leaves the panel without one, not with a blank.
        if (sprite) PromoImage->get<eng::UIImage>().sprite = *sprite;
        setImageShown(sprite.has_value());
        for (eng::ObjRef* button : {&PlayBtn, &OkBtn}) {
            auto& b = (*button)->get<eng::UIButton>();
            // This can run twice on one panel, first for the cache and again for a newer
            // descriptor. Without clearing, one tap would open both apps' pages.
            b.removeAllListeners();
            b.addListener(getBtnAction(id));
        }
    }
    // The cached app is shown first and the network asked afterwards, so the panel does not wait
    // for the descriptor.
    if (!forceReplace && !_updatesChecked) checkForUpdates();
}

eng::Routine SelfCrossPromotionHandler::downloadImage(int index, CoroutineWithData::Yield yield) {
    // Reads the current descriptor, not updateUI's copy, so the index is checked again in case the
    // list has become shorter.
    const std::optional<std::string> url =
        _currentDesc && index < static_cast<int>(_currentDesc->Items.size())
            ? _currentDesc->Items[size_t(index)].IconUrl
            : std::nullopt;
    if (!online() || !url) co_return;
    eng::log::info("Path is " + *url);
    eng::WebRequest request = eng::web().get(*url, requestOptions(kMaxIconBytes), handle());
    co_await request;
    if (!request.ok()) {
        eng::log::info(request.error());
        co_return;
    }
    const std::string path = SelfCrossPromoUtils::GetImagePath(index);
    const std::uintmax_t others = iconBytesOnDiskBut(index);
    // With 6 MiB in other icons, a 3 MiB download would make 9 MiB, over the limit of 8 MiB, and
    // is refused. Any earlier file at this index is removed too, as it may belong to another app.
    if (others + request.bytes().size() > kMaxIconCacheBytes) {
        eng::log::warning("SelfCrossPromo: icon " + std::to_string(index) + " (" +
                          std::to_string(request.bytes().size()) +
                          " bytes) is not kept: the icons would take more than " +
                          std::to_string(kMaxIconCacheBytes) + " bytes");
        std::error_code ec;
        fs::remove(path, ec);
        co_return;
    }
    // Decoding only tests that the body is a picture within the size limit; what gets saved is the
    // body as it was received.
    if (auto picture = eng::decodePicture(request.bytes(), kMaxIconSide); !picture) {
        // Not kept: a later start tries again, and an older app's icon does not stand in.
        eng::log::warning("SelfCrossPromo: icon " + std::to_string(index) + " from " + *url + ": " +
                          picture.error().message);
        std::error_code ec;
        fs::remove(path, ec);
        co_return;
    }
    if (!SelfCrossPromoUtils::WriteWhole(path, request.text())) co_return;
    yield(true);
}

// Called only outside splash mode, so PromoImage is not touched there.
void SelfCrossPromotionHandler::setImageShown(bool shown) {
    PromoImage->setActive(shown);
}

ENG_REGISTER(SelfCrossPromotionHandler) {
    t.field("SplashLoadCrossPromotion", &SelfCrossPromotionHandler::SplashLoadCrossPromotion)
        .field("logOn", &SelfCrossPromotionHandler::logOn)
        .field("PromoImage", &SelfCrossPromotionHandler::PromoImage)
        .field("PlayBtn", &SelfCrossPromotionHandler::PlayBtn)
        .field("OkBtn", &SelfCrossPromotionHandler::OkBtn)
        .field("PromoWindow", &SelfCrossPromotionHandler::PromoWindow)
        .field("randomNumberofApps", &SelfCrossPromotionHandler::randomNumberofApps)
        .field("id", &SelfCrossPromotionHandler::id)
        .staticField("_updatesChecked", &SelfCrossPromotionHandler::_updatesChecked);
    // The flag is static and would otherwise carry over into the next run, where a panel with a
    // cache would skip its update check.
    eng::addRunReset([] { SelfCrossPromotionHandler::_updatesChecked = false; });
}
