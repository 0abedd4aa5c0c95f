// The remote configuration: a good document replaces the values and the cache, a broken or
// missing one keeps the last good copy, and the cache is what a start offline reads.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "eng/services/remote_config.h"
#include "eng/services/web_client.h"
#include "engine/services/web_remote_fetcher.h"
#include "support/local_http_server.h"

using lvtest::HttpAnswer;
using lvtest::LocalHttpServer;

namespace {

// The cache name holds the process id, so test processes running side by side do not share a file.
// Tests within one process do share the name, so the destructor removes the file and the next test
// starts without a cache.
struct RemoteConfigTest : ::testing::Test {
    LocalHttpServer server;
    eng::WebClient web{true};
    std::filesystem::path cache = std::filesystem::temp_directory_path() /
                                  ("lv-remote-" + std::to_string(::getpid()) + ".json");
    uint64_t frame = 0;
    ~RemoteConfigTest() override { std::filesystem::remove(cache); }

    std::unique_ptr<eng::RemoteConfig> make() {
        auto r = std::make_unique<eng::RemoteConfig>(cache.string());
        r->setFetcher(std::make_unique<eng::WebRemoteFetcher>(web));
        return r;
    }
    // Polls the client before the configuration in each round, so an answer the client delivers
    // can be taken up in the same round. The frame number keeps rising across calls.
    void fetch(eng::RemoteConfig& r, const std::string& path) {
        r.refresh(server.url(path));
        for (int i = 0; i < 3; ++i) {
            web.poll(++frame);
            r.poll();
        }
    }
};

TEST_F(RemoteConfigTest, AGoodDocumentIsUsedAndCachedABadOneKeepsTheLastGoodCopy) {
    server.route("/good", {200, R"({"showAds": true, "updateCounter": 3, "PellowID": "k2"})",
                           "application/json"});
    // Three ways to be unusable: text cut off inside a value, valid JSON that is not an object,
    // and an error status.
    server.route("/broken", {200, R"({"showAds": fal)", "application/json"});
    server.route("/list", {200, "[1, 2]", "application/json"});
    server.route("/gone", {404, "not here", "text/plain"});
    auto r = make();
    EXPECT_FALSE(r->getBool("showAds", false)) << "defaults before any document";
    EXPECT_EQ(r->getInt("updateCounter", 0), 0);
    fetch(*r, "/good");
    EXPECT_EQ(r->updates(), 1);
    EXPECT_TRUE(r->getBool("showAds", false));
    EXPECT_EQ(r->getInt("updateCounter", 0), 3);
    EXPECT_EQ(r->getString("PellowID", "k1"), "k2");
    for (const char* bad : {"/broken", "/list", "/gone"}) {
        SCOPED_TRACE(bad);
        fetch(*r, bad);
        EXPECT_EQ(r->updates(), 1);
        EXPECT_EQ(r->getInt("updateCounter", 0), 3) << "the last good copy stays";
    }
    // A later start reads the cached copy before (or without) any fetch.
    auto again = make();
    // This object has fetched nothing, so the 3 comes from the file, which the three bad answers
    // therefore left intact.
    EXPECT_EQ(again->getInt("updateCounter", 0), 3);
    EXPECT_TRUE(again->getBool("showAds", false));
}

TEST_F(RemoteConfigTest, ABrokenCacheFallsBackToTheDefaults) {
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // make() runs.
    std::ofstream(cache) << "{not json";
    auto r = make();
    EXPECT_EQ(r->getInt("updateCounter", 7), 7);
    EXPECT_EQ(r->getString("orvaneBanner", "scene value"), "scene value");
}

} // namespace

TEST_F(RemoteConfigTest, IntegersPastIntsRangeSaturateAndFractionsAreCut) {
    auto r = make();
    // Numbers are cut toward zero, so -2.9 gives -2. The largest unsigned 64-bit value must give
    // INT_MAX, not the -1 a signed reading would make of it. Strings holding a whole number follow
    // the same limits, while "12x" and "" give the caller's default, 7.
    struct Case {
        nlohmann::json value;
        int expected;
    } cases[] = {
        {1e300, INT_MAX},
        {-1e300, INT_MIN},
        {99999999999LL, INT_MAX},
        {-99999999999LL, INT_MIN},
        {18446744073709551615ULL, INT_MAX},
        {2.9, 2},
        {-2.9, -2},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"42", 42},
        {"12x", 7},
        {"", 7},
    };
    for (const Case& c : cases) {
        r->set("n", c.value);
        EXPECT_EQ(r->getInt("n", 7), c.expected) << c.value.dump();
    }
}
