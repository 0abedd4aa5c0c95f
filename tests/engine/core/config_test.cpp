// Number settings have ranges: a value outside one (or of another type) is refused where the
// configuration is loaded, naming the key, and leaves the values as they were.
#include <gtest/gtest.h>

#include <functional>

#include "eng/core/assets.h"
#include "eng/core/config.h"

namespace {

// Tries number settings from two sides: overlays laid over a loaded configuration must be refused
// or accepted as a whole, and the numbers found in the loaded values must each have an entry in
// the range table. The fixture loads the configuration anew for each test and reports a failed
// load with its message. The first test uses one configuration for its whole table of bad texts,
// so it relies on a refused overlay changing nothing.
struct ConfigRanges : ::testing::Test {
    eng::Config config;
    ConfigRanges() {
        auto loaded = config.load("");
        EXPECT_TRUE(loaded) << loaded.error().message;
    }
};

TEST_F(ConfigRanges, OutOfRangeNumbersAreRefusedNamingTheKey) {
    // The error is searched for as a part of the message, so a case may give the full wording or
    // just the key and the start of the rule.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"crossPromo": {"timeoutSeconds": -1}})",
         "user.json: crossPromo.timeoutSeconds must be a number from 0.1 to 600, not -1"},
        {R"({"crossPromo": {"timeoutSeconds": 1e308}})", "crossPromo.timeoutSeconds must be"},
        {R"({"crossPromo": {"connectTimeoutSeconds": -1}})",
         "crossPromo.connectTimeoutSeconds must be"},
        {R"({"report": {"connectTimeoutMs": -1}})",
         "report.connectTimeoutMs must be a whole number from 1 to 600000, not -1"},
        {R"({"report": {"totalTimeoutMs": 1e308}})", "report.totalTimeoutMs must be"},
        {R"({"report": {"smtpPort": 70000}})", "report.smtpPort must be"},
        {R"({"report": {"smtpPort": 58.5}})", "report.smtpPort must be a whole number"},
        {R"({"report": {"smtpPort": "587"}})", "report.smtpPort must be a whole number from 1 "
                                               "to 65535, not \"587\""},
        {R"({"ads": {"sim": {"B": {"videoSeconds": -3}}}})", "ads.sim.B.videoSeconds must be"},
    };
    for (const Case& c : cases) {
        auto laid = config.overlay(c.text, "user.json");
        ASSERT_FALSE(laid) << c.text;
        const std::string& error = laid.error().message;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << "\n" << error;
        // Cases in the table try to set these two keys to 1e308 and -1, so a partly applied
        // overlay would show here.
        EXPECT_EQ(config.getNumber("report.totalTimeoutMs"), 30000) << "values kept: " << c.text;
        EXPECT_EQ(config.getNumber("crossPromo.timeoutSeconds"), 20) << c.text;
    }
    // 0.5 lies within 0.1 to 600, and null for a number setting is accepted, not refused as
    // another type.
    auto laid = config.overlay(R"({"crossPromo": {"timeoutSeconds": 0.5}, "report":
        {"smtpPort": 465, "totalTimeoutMs": null}, "net": {"scripted": {"pingMs": null}}})",
                               "user.json");
    EXPECT_TRUE(laid) << laid.error().message;
    EXPECT_EQ(config.getNumber("crossPromo.timeoutSeconds"), 0.5);
}

// A number setting added to the defaults without a range would let any value through again.
TEST_F(ConfigRanges, EveryNumberOfTheDefaultsHasARange) {
    const auto ranges = nlohmann::json::parse(eng::readAssetText("config/ranges.json").value());
    std::function<void(const nlohmann::json&, const std::string&)> walk =
        [&](const nlohmann::json& j, const std::string& path) {
            if (j.is_object()) {
                // Joins nested keys with dots, as in crossPromo.timeoutSeconds, because the range
                // table is looked up by the whole path as one flat key.
                for (const auto& [k, v] : j.items())
                    walk(v, path.empty() ? k : path + "." + k);
            } else if (j.is_number()) {
                EXPECT_TRUE(ranges.contains(path)) << path << " has no range in ranges.json";
            }
        };
    walk(config.all(), "");
}

} // namespace
