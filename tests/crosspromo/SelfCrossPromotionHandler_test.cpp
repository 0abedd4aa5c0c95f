/*
 * Runs the cross-promotion panel against a local HTTP server: a fixture test serves a descriptor
 * with icons, starts the home scene, and then checks cache files, log entries, server hits and the
 * visible icon. The server and the data folder outlive a relaunch, so a later run meets the cache
 * an earlier one left, while the log starts empty. Flags and served answers take effect at a
 * start, so they have to be set before startPanel or relaunch. A separate test covers the
 * component that shows and hides the promo object.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "ads/AssignAdIds_CB.h"
#include "crosspromo/SelfCrossPromoUtils.h"
#include "crosspromo/SelfCrossPromotionHandler.h"
#include "crosspromo/ShowCrossPromotion_CB.h"
#include "eng/backend/backends.h"
#include "eng/core/config.h"
#include "eng/core/ui_image.h"
#include "eng/services/net/network.h"
#include "eng/services/remote_config.h"
#include "eng/services/services.h"
#include "support/local_http_server.h"
#include "support/png_bytes.h"
#include "support/test_world.h"

namespace fs = std::filesystem;
using lvtest::HttpAnswer;

namespace {

// The game's own id: a descriptor entry that carries it is dropped from the list, so the game does
// not advertise itself.
const char* kOwnId = "org.lathervale.game";

struct App {
    std::string id, icon; ///< icon: a path on the test server
};

// The flags below are turned into scene JSON and engine settings by startPanel. Changing one has
// no effect on a panel that is already running; it needs a relaunch.
struct CrossPromoTest : lvtest::WorldTest {
    lvtest::LocalHttpServer server;
    bool testing = true;
    bool splash = false;        ///< SplashLoadCrossPromotion: refresh the cache only
    bool remoteShowAds = false; ///< the remote configuration's "showAds"
    bool reachable = true;      ///< what the device reports

    // Loopback answers arrive the frame after they are asked for, however busy the machine; a
    // time-out that a slow (sanitizer) build can meet would make a download fail at random.
    // The stalled-server case shortens it for itself.
    CrossPromoTest() { eng::Config::instance().set("crossPromo.timeoutSeconds", 60); }
    // The configuration is one shared instance, so without this a 60 or 0.5 second time-out would
    // carry over into tests that run later in the same process.
    ~CrossPromoTest() override { eng::Config::instance().set("crossPromo.timeoutSeconds", 20); }

    // Joins the JSON by hand without escaping, so ids and icon paths must not contain quotes or
    // backslashes. The iOS list stays empty; the apps go into the Android list, the one these
    // tests expect to be read.
    std::string descriptor(int version, const std::vector<App>& apps) {
        std::string list;
        for (const App& a : apps)
            list += std::string(list.empty() ? "" : ",") + R"({"AppTitle": "T )" + a.id +
                    R"(", "IconUrl": ")" + server.url(a.icon) + R"(", "Id": ")" + a.id + "\"}";
        return R"({"Version": )" + std::to_string(version) + R"(, "AppsList-iOS": [], )" +
               R"("AppsList-Android": [)" + list + "]}";
    }
    /// Serves a descriptor and a distinct picture for every app's icon.
    std::string serve(int version, const std::vector<App>& apps) {
        // Returns the exact text it serves, so that a test can compare the cached descriptor with
        // it byte for byte. Calling it again replaces the answers on the same routes.
        std::string text = descriptor(version, apps);
        server.route("/promo.json", HttpAnswer{200, text, "application/json"});
        // Raised before each use: the first app's picture has colour 0x11203040, the second
        // 0x12203040. That lets a test tell from the bytes which icon landed in which cache file.
        uint32_t colour = 0x10203040;
        for (const App& a : apps)
            server.route(
                a.icon, HttpAnswer{200, lvtest::pngBytes(4, 4, colour += 0x01000000), "image/png"});
        return text;
    }
    // The tag goes into both id and path, so a second list made with another tag has its own
    // routes and its own hit counts: apps(2, "b") gives com.example.b0 and /icons/b0.png, then b1.
    std::vector<App> apps(int n, const std::string& tag = "a") {
        std::vector<App> out;
        for (int i = 0; i < n; ++i)
            out.push_back({"com.example." + tag + std::to_string(i),
                           "/icons/" + tag + std::to_string(i) + ".png"});
        return out;
    }

    /// The home scene's panel with an ad configuration pointing at the test server; runs the
    /// frames a start needs to settle.
    void startPanel(int settleFrames = 40) {
        std::string ads = R"({"name": "AdConfig", "components": [{"type": "AssignAdIds_CB",
            "TestingInEditor": )" +
                          std::string(testing ? "true" : "false") + R"(, "loadingScreenLink": ")" +
                          server.url("/promo.json") + R"("}]})";
        std::string panel = R"({"template": "CrossPromoPanel", "components": [{"type":
            "SelfCrossPromotionHandler", "SplashLoadCrossPromotion": )" +
                            std::string(splash ? "true" : "false") + "}]}";
        // Applied again at each start, because relaunch goes through restart first and a flag may
        // have changed since the last run.
        if (remoteShowAds) engine->remoteConfig().set("showAds", true);
        engine->network().setReachable(reachable);
        show(lvtest::sceneJson("Home", ads + ", " + panel), 1);
        frames(settleFrames);
    }
    /// A new run in the same data folder, as the next launch of the game.
    void relaunch(int settleFrames = 40) {
        restart();
        // Cleared between the restart and the new start, so that logged() counts entries of the
        // new run alone.
        logs.clear();
        startPanel(settleFrames);
    }

    SelfCrossPromotionHandler& handler() {
        return eng::find("CrossPromo").get<SelfCrossPromotionHandler>();
    }
    // Searches inactive objects as well, because a hidden icon is a state the tests ask about.
    eng::Object& icon() { return *eng::tryFindIncludingInactive("PromoIcon"); }
    bool iconShown() { return icon().activeSelf(); }
    // Binary mode keeps the bytes unchanged for comparison with what was served. A missing file
    // reads as an empty string, not as an error.
    std::string file(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string cachedDescriptor() { return file(SelfCrossPromoUtils::GetSettingsFilePath()); }
    bool iconFile(int i) { return fs::exists(SelfCrossPromoUtils::GetImagePath(i)); }
    /// Files in the data folder that belong to the cross-promotion cache.
    int cacheFiles() {
        // Counts the descriptor along with the icons, so a full cache for n listed apps is n + 1
        // files.
        int n = 0;
        for (auto& e : fs::directory_iterator(dataDir()))
            n += e.path().filename().string().find("SelfCrossPromo") != std::string::npos;
        return n;
    }
    // Counts entries of any log type, unlike logsContaining. An entry that holds the text twice
    // still counts once.
    int logged(const std::string& text) {
        int n = 0;
        for (auto& e : logs)
            n += e.message.find(text) != std::string::npos;
        return n;
    }
};

// A `side`x`side` RGBA PNG of zeros in a few kilobytes: its deflate stream is one literal and
// then back-references of 258 bytes (fixed Huffman codes), the way a decompression bomb is made.
std::string zeroPngBomb(uint32_t side) {
    // The two-byte zlib header. Read as one number it is 30721 = 31 x 991, and the format requires
    // a multiple of 31.
    std::string z = "\x78\x01";
    uint32_t bits = 0;
    int count = 0;
    auto put = [&](uint32_t value, int n) { // LSB first, as deflate packs its fields
        for (int i = 0; i < n; ++i) {
            bits |= ((value >> i) & 1u) << count;
            if (++count == 8) {
                z += static_cast<char>(bits);
                bits = 0;
                count = 0;
            }
        }
    };
    auto code = [&](uint32_t value, int n) { // Huffman codes go most significant bit first
        for (int i = n - 1; i >= 0; --i)
            put((value >> i) & 1u, 1);
    };
    // Each row is one filter byte plus four bytes a pixel: side 2048 gives 2048 x 8193 =
    // 16,779,264 bytes. The 64-bit type keeps the product from wrapping for large sides.
    const uint64_t raw = uint64_t(side) * (1 + 4 * uint64_t(side));
    put(1, 1);     // final block
    put(1, 2);     // fixed codes
    code(0x30, 8); // literal 0
    // The literal already written stands for one byte, and it gives the first back-reference
    // something to copy.
    uint64_t left = raw - 1;
    // Each round spends 13 bits on 258 bytes. For side 2048 that is 65,035 rounds with 233 bytes
    // left over for the literals below, about 106 kB in all.
    for (; left >= 258; left -= 258) {
        code(0xC5, 8); // length 258
        code(0, 5);    // distance 1
    }
    for (; left > 0; --left)
        code(0x30, 8);
    code(0, 7); // end of block
    // Pads the last partial byte with zero bits, because the checksum that follows has to start on
    // a byte boundary.
    if (count) z += static_cast<char>(bits);
    // The second sum grows by a = 1 for each zero byte, so it equals the byte count modulo 65521:
    // 16,779,264 gives 5,888 for side 2048.
    const uint32_t b = static_cast<uint32_t>(raw % 65521); // adler32 of zeros: a stays 1
    lvtest::putBigEndian(z, (b << 16) | 1);
    // The length field counts the body alone, while the CRC covers type and body. Mixing the two
    // up would make the reader reject the file before its size is looked at.
    auto chunk = [](std::string& out, const std::string& type, const std::string& body) {
        lvtest::putBigEndian(out, static_cast<uint32_t>(body.size()));
        out += type + body;
        lvtest::putBigEndian(out, lvtest::pngCrc(type + body));
    };
    std::string ihdr;
    lvtest::putBigEndian(ihdr, side);
    lvtest::putBigEndian(ihdr, side);
    // The explicit length matters: the literal contains zero bytes, and a plain C string would end
    // at the first one.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", "");
    return png;
}

} // namespace

TEST_F(CrossPromoTest, FirstRunCachesEverythingDropsItsOwnIdAndOpensTheStorePage) {
    // The first id holds an ampersand and a space to exercise the escaping in the store address,
    // and the own id sits in the middle so that dropping it shifts the entry after it.
    std::vector<App> list = {{"com.example.a&b c", "/icons/x.png"},
                             {kOwnId, "/icons/own.png"},
                             {"com.example.second", "/icons/y.png"}};
    std::string text = serve(3, list);
    startPanel();

    EXPECT_EQ(cachedDescriptor(), text);
    const auto& desc = handler().currentDescriptor();
    ASSERT_TRUE(desc);
    EXPECT_EQ(desc->Version, 3);
    // AppsCount still includes the game's own entry, while Items holds the list after it was
    // dropped. Code that indexes Items must go by the size of Items.
    EXPECT_EQ(desc->AppsCount, 3);
    ASSERT_EQ(desc->Items.size(), 2u);
    EXPECT_EQ(desc->Items[1].Id, "com.example.second");
    // Icons by position in the filtered list; the own app's icon is never fetched.
    EXPECT_TRUE(iconFile(0));
    EXPECT_TRUE(iconFile(1));
    EXPECT_FALSE(iconFile(2));
    EXPECT_EQ(server.hits("/icons/own.png"), 0);
    EXPECT_EQ(logged("SelfCrossPromo: First time file load"), 1);
    EXPECT_TRUE(SelfCrossPromotionHandler::_updatesChecked);

    ASSERT_TRUE(iconShown());
    // rfind with start position 0 can match only at the beginning, so this tests for the prefix
    // "runtime/".
    EXPECT_EQ(icon().get<eng::UIImage>().sprite.rfind("runtime/", 0), 0u);
    // Which app is shown depends on randomNumberofApps, so the expected address below is worked
    // out from the shown id instead of being fixed.
    std::string shown = handler().id;
    EXPECT_EQ(shown, desc->Items[size_t(handler().randomNumberofApps)].Id);

    auto& urls = engine->services().urls;
    // Both the icon and the OK button open the store page, hence the same address twice in the
    // list.
    icon().get<eng::UIButton>().click();
    eng::find("OkBtn").get<eng::UIButton>().click();
    std::string expected =
        "https://play.google.com/store/apps/details?id=" +
        std::string(shown == "com.example.second" ? "com.example.second" : "com.example.a%26b%20c");
    EXPECT_EQ(urls, (std::vector<std::string>{expected, expected}));
}

TEST_F(CrossPromoTest, SameVersionChangesNothingAndHigherVersionReplacesTheCache) {
    std::string v3 = serve(3, apps(5));
    startPanel();
    ASSERT_EQ(cacheFiles(), 6);
    // An unchanged write time shows that the file was left alone; equal content would also result
    // from writing the same picture again.
    auto before = fs::last_write_time(SelfCrossPromoUtils::GetImagePath(0));

    relaunch(); // shown from the cache, then the one check of this run finds the same version
    // Hit counts add up over launches: one descriptor request for each of the two runs, but still
    // a single request for the icon.
    EXPECT_EQ(server.hits("/promo.json"), 2);
    EXPECT_EQ(server.hits("/icons/a0.png"), 1);
    EXPECT_EQ(logged("SelfCrossPromo: Downloaded version is not new."), 1);
    EXPECT_EQ(cachedDescriptor(), v3);
    EXPECT_EQ(fs::last_write_time(SelfCrossPromoUtils::GetImagePath(0)), before);
    EXPECT_TRUE(iconShown());

    // Two apps replace five, so icon files 2 to 4 would be leftovers of the old list and have to
    // disappear.
    std::string v4 = serve(4, apps(2, "b"));
    relaunch();
    EXPECT_EQ(cachedDescriptor(), v4);
    EXPECT_EQ(handler().currentDescriptor()->Version, 4);
    EXPECT_TRUE(iconFile(0));
    EXPECT_TRUE(iconFile(1));
    for (int i = 2; i < 5; ++i)
        EXPECT_FALSE(iconFile(i)) << i;
    EXPECT_EQ(server.hits("/icons/b0.png"), 1);
    EXPECT_EQ(server.hits("/icons/b1.png"), 1);
    EXPECT_EQ(file(SelfCrossPromoUtils::GetImagePath(1)), lvtest::pngBytes(4, 4, 0x12203040));
    EXPECT_TRUE(iconShown());
}

TEST_F(CrossPromoTest, FirstRunOfflineWritesNothingAndLaterOfflineRunsShowTheCache) {
    std::string text = serve(1, apps(2));
    // Stopped after the routes are set. They are not served again later, so the restarted server
    // has to answer with the same text.
    server.stop();
    startPanel();
    EXPECT_EQ(cacheFiles(), 0);
    EXPECT_FALSE(iconShown());

    server.restart();
    relaunch();
    EXPECT_EQ(cacheFiles(), 3);
    EXPECT_TRUE(iconShown());

    server.stop();
    relaunch();
    EXPECT_TRUE(iconShown());
    EXPECT_EQ(icon().get<eng::UIImage>().sprite.rfind("runtime/", 0), 0u);
    EXPECT_EQ(logged("Couldn't connect"), 1);
    EXPECT_EQ(cachedDescriptor(), text);
    EXPECT_EQ(cacheFiles(), 3);
}

TEST_F(CrossPromoTest, ASplashLoaderRefreshesTheCacheButNeverTouchesThePanel) {
    splash = true;
    std::string text = serve(1, apps(2));
    startPanel();
    EXPECT_EQ(cachedDescriptor(), text);
    EXPECT_EQ(cacheFiles(), 3);
    // Here -1 means that no app was picked, and the click on the icon below therefore opens no
    // address.
    EXPECT_EQ(handler().randomNumberofApps, -1);
    EXPECT_TRUE(icon().get<eng::UIImage>().sprite.empty());
    icon().get<eng::UIButton>().click();
    EXPECT_TRUE(engine->services().urls.empty());
}

TEST_F(CrossPromoTest, OnlyTheRemoteFlagOrATestBuildTurnsItOn) {
    testing = false;
    serve(1, apps(1));
    startPanel();
    EXPECT_FALSE(iconShown());
    // With both switches off the descriptor is not even requested, so this checks more than a
    // hidden icon.
    EXPECT_EQ(server.totalHits(), 0);
    EXPECT_EQ(cacheFiles(), 0);

    remoteShowAds = true;
    relaunch();
    EXPECT_TRUE(iconShown());
    EXPECT_EQ(cacheFiles(), 2);
}

TEST_F(CrossPromoTest, WithoutReachabilityNothingIsAskedAndTheCacheShows) {
    serve(1, apps(2));
    reachable = false;
    startPanel();
    EXPECT_EQ(server.totalHits(), 0);
    EXPECT_EQ(cacheFiles(), 0);

    reachable = true;
    relaunch();
    ASSERT_EQ(cacheFiles(), 3);
    // Remembered because hits are not reset by a relaunch; the offline run must leave the total as
    // it is.
    int hits = server.totalHits();

    reachable = false;
    relaunch();
    EXPECT_EQ(server.totalHits(), hits);
    EXPECT_TRUE(iconShown());
}

TEST_F(CrossPromoTest, ABadDownloadKeepsTheCacheAndThePanel) {
    std::string good = serve(1, apps(2));
    startPanel();
    ASSERT_EQ(cacheFiles(), 3);
    // The padding alone is as long as the limit, so the JSON around it pushes the body over. The
    // text is otherwise well formed, which leaves size as the reason for refusal.
    std::string bigDescriptor = R"({"Version": 9, "AppsList-Android": [], "pad": ")" +
                                std::string(SelfCrossPromotionHandler::kMaxDescriptorBytes, 'x') +
                                "\"}";
    // The descriptor bodies claim version 9 against the cached 1, so a refusal comes from the
    // damage named and not from an old version. Each text in logged has to appear in exactly one
    // entry of that run.
    struct Case {
        std::string name;
        HttpAnswer answer;
        std::vector<std::string> logged;
    } cases[] = {
        {"malformed",
         {200, R"({"Version": 9, "AppsList-Android": [{"Id": "x"})"},
         {"SelfCrossPromo: Json parse error", "Error parsing downloaded descriptor file"}},
        {"not an object", {200, "[1, 2]"}, {"not a JSON object"}},
        {"version as text",
         {200, R"({"Version": "9", "AppsList-Android": []})"},
         {"\"Version\" is not an integer", "Error parsing downloaded descriptor file"}},
        {"list as object",
         {200, R"({"Version": 9, "AppsList-Android": {"Id": "x"}})"},
         {"\"AppsList-Android\" is not an array"}},
        {"id as number",
         {200, R"({"Version": 9, "AppsList-Android": [{"Id": 7}]})"},
         {"\"Id\" is not a string"}},
        {"entry as text",
         {200, R"({"Version": 9, "AppsList-Android": ["x"]})"},
         {"an app entry is not an object"}},
        {"truncated",
         {200, R"({"Version": 9, "Apps)", "application/json", false, 4000},
         {"transfer closed"}},
        {"too large", {200, bigDescriptor}, {"larger than the limit of 1048576 bytes"}},
        {"server error", {500, "oops"}, {"HTTP/1.1 500 Internal Server Error"}},
        {"stalled", {200, "", "application/json", true}, {"timed out"}},
    };
    for (auto& c : cases) {
        // Set anew for each case, so the short time-out of the stalled answer cannot reach another
        // one.
        eng::Config::instance().set("crossPromo.timeoutSeconds", c.name == "stalled" ? 0.5 : 60);
        server.route("/promo.json", c.answer);
        relaunch();
        for (const std::string& text : c.logged)
            EXPECT_EQ(logged(text), 1) << c.name << ": " << text;
        EXPECT_EQ(cachedDescriptor(), good) << c.name;
        EXPECT_EQ(cacheFiles(), 3) << c.name;
        EXPECT_TRUE(iconShown()) << c.name;
        EXPECT_EQ(handler().currentDescriptor()->Version, 1) << c.name;
    }
}

TEST_F(CrossPromoTest, IconsThatFailToArriveLeaveThePanelWithoutAnIcon) {
    std::vector<App> list = apps(3);
    serve(2, list);
    // Three different failures, one for each app: a successful answer that is no picture, an HTTP
    // error, and a body over the size limit.
    server.route(list[0].icon, HttpAnswer{200, "<html>sorry</html>", "text/html"});
    server.route(list[1].icon, HttpAnswer{404, "no"});
    std::string big = lvtest::pngBytes(1100, 1000); // over 4 MiB
    // At four bytes a pixel the picture holds 4,400,000 bytes against a limit of 4,194,304. The
    // assert catches a helper that starts to pack its pictures smaller, which would leave the
    // limit untested.
    ASSERT_GT(big.size(), SelfCrossPromotionHandler::kMaxIconBytes);
    server.route(list[2].icon, HttpAnswer{200, big, "image/png"});
    startPanel(60);
    // The over-large icon is cut off after 4 MiB over loopback; on a busy machine that may take
    // longer than the frames above.
    until(
        [&] {
            // Frames run faster than real time, so the short sleep gives the server thread time to
            // deliver. The outcome is judged by the expectations after the wait, not by its
            // result.
            bool done = logged("SelfCrossPromo: Failded to load image") >= 3;
            if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return done;
        },
        60);
    EXPECT_EQ(logged("SelfCrossPromo: Failded to load image"), 3);
    EXPECT_EQ(logged("not a PNG or JPEG image"), 1);
    EXPECT_EQ(logged("HTTP/1.1 404 Not Found"), 1);
    EXPECT_EQ(logged("larger than the limit"), 1);
    EXPECT_EQ(cacheFiles(), 1); // the descriptor only
    EXPECT_FALSE(iconShown());

    // The next start fetches the missing icons again.
    serve(2, list);
    relaunch();
    until(
        [&] {
            bool done = cacheFiles() >= 4;
            if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return done;
        },
        60);
    EXPECT_EQ(cacheFiles(), 4);
    EXPECT_TRUE(iconShown());
}

TEST_F(CrossPromoTest, AnUnreadableCacheCountsAsNoCache) {
    // Cut off inside a key, and with a version above the one served: if the 7 were still believed,
    // the download of version 1 would count as old and the cache would stay broken.
    std::ofstream(SelfCrossPromoUtils::GetSettingsFilePath()) << "{\"Version\": 7, \"AppsL";
    // Four old icons against two served apps, so files 2 and 3 show whether leftovers are removed.
    for (int i = 0; i < 4; ++i)
        std::ofstream(SelfCrossPromoUtils::GetImagePath(i)) << lvtest::pngBytes(2, 2, 0xFF0000FF);
    std::string text = serve(1, apps(2));
    startPanel();
    EXPECT_EQ(logged("SelfCrossPromo: Json parse error"), 1);
    EXPECT_EQ(cachedDescriptor(), text);
    EXPECT_EQ(server.hits("/icons/a0.png"), 1); // every icon again: the old ones are of unknown use
    EXPECT_EQ(server.hits("/icons/a1.png"), 1);
    EXPECT_FALSE(iconFile(2));
    EXPECT_FALSE(iconFile(3));
    EXPECT_TRUE(iconShown());
}

TEST_F(CrossPromoTest, AnIconFileThatIsNoPictureShowsNoIcon) {
    serve(1, apps(1));
    startPanel();
    ASSERT_TRUE(iconShown());
    std::ofstream(SelfCrossPromoUtils::GetImagePath(0), std::ios::trunc) << "garbage";
    // With the server gone no download can replace the damaged file, so the run depends on the
    // cache alone.
    server.stop();
    relaunch();
    EXPECT_FALSE(iconShown());
    EXPECT_EQ(logged("not a PNG or JPEG image"), 1);
}

TEST(ShowCrossPromotion, HidesOnWakeShowsAndHidesOnRequest) {
    lvtest::TestWorld world(lvtest::WorldSetup::inMemory());
    eng::Object& promo = eng::createObject("promo");
    eng::Object& holder = eng::createObject("holder");
    // Added while its holder is inactive, so that the component wakes only after promo has been
    // set; waking is what hides the object.
    holder.setActive(false);
    auto& c = holder.add<ShowCrossPromotion_CB>();
    c.promo = promo;
    holder.setActive(true);
    EXPECT_FALSE(promo.activeSelf());
    EXPECT_EQ(ShowCrossPromotion_CB::instance.get(), &c);
    c.ShowCrossPromo();
    EXPECT_TRUE(promo.activeSelf());
    c.HideCrossPromo();
    EXPECT_FALSE(promo.activeSelf());
}

TEST_F(CrossPromoTest, ADescriptorCannotFillTheDisk) {
    std::vector<App> list = apps(40);
    const std::string text = serve(5, list);
    // Six large icons (about 2 MB each, under the 4 MiB body limit): four fit in the cap.
    const std::string large = lvtest::pngBytes(700, 700);
    // At 700 x 700 x 4 bytes, four pictures hold 7,840,000 bytes of pixels and a fifth would bring
    // that to 9,800,000, past the cap on the whole icon cache.
    for (int i = 0; i < 6; ++i)
        server.route(list[size_t(i)].icon, HttpAnswer{200, large, "image/png"});
    // Small on the wire, 16 MB once decoded: refused from its header.
    const std::string bomb = zeroPngBomb(2048);
    // Keeps the file well below the body limit, so the refusal has to come from its pixel size and
    // not from its length.
    ASSERT_LT(bomb.size(), 200'000u);
    server.route(list[6].icon, HttpAnswer{200, bomb, "image/png"});
    startPanel(300);
    // 80 MB of icons over loopback: a busy machine (a sanitizer build) may need more wall time
    // than the frames above take, so frames go on until every answer has been handled.
    until(
        [&] {
            // Waits for both refusals over the cap, the refusal by pixel size and the file of the
            // last app used, number 31. Stopping at the first of these could end the wait with
            // icons still on their way.
            bool done = logged("the icons would take more than") >= 2 &&
                        logged("2048x2048 pixels is outside 1..1024") >= 1 && iconFile(31);
            if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return done;
        },
        120);

    const auto& desc = handler().currentDescriptor();
    ASSERT_TRUE(desc);
    EXPECT_EQ(desc->AppsCount, SelfCrossPromotionHandler::kMaxApps);
    EXPECT_EQ(desc->Items.size(), size_t(SelfCrossPromotionHandler::kMaxApps));
    EXPECT_EQ(logged("only the first 32 are used"), 1);
    EXPECT_EQ(server.hits(list[32].icon), 0);
    std::uintmax_t total = 0;
    for (int i = 0; i < 40; ++i)
        if (iconFile(i)) total += fs::file_size(SelfCrossPromoUtils::GetImagePath(i));
    EXPECT_LE(total, SelfCrossPromotionHandler::kMaxIconCacheBytes);
    // Icons 7 and 31 come after the refused ones: a refusal skips one icon and does not end the
    // loading, so small pictures still find room under the cap.
    for (int i : {0, 1, 2, 3, 7, 31})
        EXPECT_TRUE(iconFile(i)) << i;
    // Numbers 4 and 5 went over the cap, 6 was refused for its pixel size, and 32 lies beyond the
    // 32 apps that are used.
    for (int i : {4, 5, 6, 32})
        EXPECT_FALSE(iconFile(i)) << i;
    EXPECT_EQ(logged("the icons would take more than"), 2);
    EXPECT_EQ(logged("2048x2048 pixels is outside 1..1024"), 1);
    // The descriptor is logged as a summary, never whole.
    EXPECT_EQ(logged("SelfCrossPromo: descriptor version 5, 32 apps"), 1);
    EXPECT_EQ(logged(text), 0);
    EXPECT_EQ(logged("AppsList-Android"), 0);
}
