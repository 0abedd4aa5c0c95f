/*
 * Checks that a way out of the game, be it a link or the share sheet, is held behind a sum until
 * the right answer is typed, and that it runs at once when the gate is turned off. A request opens
 * one gate, which keeps the pending action; the right answer runs it, while a wrong answer or the
 * close button drops it. The tests read the gate through a shared handle that is empty when none
 * is open, and let a frame pass after each request or answer before looking again.
 */
#include <gtest/gtest.h>

#include "eng/backend/backends.h"
#include "eng/core/config.h"
#include "eng/services/services.h"
#include "menus/MenuControls.h"
#include "menus/ParentalGate.h"
#include "menus/ShareScreenScript_CB.h"
#include "support/test_world.h"

namespace {

struct ParentalGateTest : lvtest::WorldTest {
    ParentalGateTest() {
        // The flag lives in a process-wide configuration, so the destructor has to turn it off
        // again, or later tests would meet a gate they do not expect.
        eng::Config::instance().set("parental_gate", true);
        show(lvtest::sceneJson("Gate", ""));
    }
    ~ParentalGateTest() override { eng::Config::instance().set("parental_gate", false); }

    const std::vector<std::string>& urls() { return engine->services().urls; }
    ParentalGate* gate() { return ParentalGate::open.get(); }
    // Taps one key per digit, so 47 becomes Key4 and then Key7. There is no confirm key: the gate
    // judges the answer once the digits are in.
    void type(int number) {
        for (char d : std::to_string(number))
            tap(gate()->object().find(std::string("Keypad/Key") + d));
    }
};

} // namespace

TEST_F(ParentalGateTest, OnlyTheRightAnswerLetsTheLinkOpen) {
    menus::openLink("https://example.test/more", "more games");
    frames(1);
    ASSERT_TRUE(gate());
    EXPECT_TRUE(urls().empty());
    EXPECT_EQ(gate()->answer(), gate()->firstNumber + gate()->secondNumber);
    EXPECT_GE(gate()->answer(), 10); // always two digits to type

    // Taps around the board and a second request change nothing.
    tap(gate()->object().find("Dim"));
    tap(gate()->object().find("Board"));
    // While a gate is open a second request is dropped, and neither link has been opened at this
    // point.
    menus::openLink("https://example.test/other", "other");
    frames(1);
    ASSERT_TRUE(gate());
    EXPECT_TRUE(urls().empty());

    int right = gate()->answer();
    // The wrong answer differs by 1 but keeps the same number of digits: 12 becomes 13 and 19
    // becomes 18. Adding 1 to 99 would give 100, a digit too many.
    type(right % 10 == 9 ? right - 1 : right + 1);
    frames(1);
    // One wrong answer closes the gate for good, so the player has to ask for the link again and
    // gets a new gate.
    EXPECT_FALSE(gate());
    EXPECT_EQ(eng::tryFind("ParentalGate"), nullptr);
    EXPECT_TRUE(urls().empty());

    menus::openLink("https://example.test/more", "more games");
    frames(1);
    ASSERT_TRUE(gate());
    tap(gate()->object().find("CloseBtn"));
    frames(1);
    EXPECT_FALSE(gate());
    EXPECT_TRUE(urls().empty());

    bool shared = false;
    // The gate takes any action, not just a link. The flag is captured by reference and stays
    // false until the right answer runs the callback.
    menus::leaveGame("share", [&] { shared = true; });
    frames(1);
    type(gate()->answer());
    frames(1);
    EXPECT_FALSE(gate());
    EXPECT_TRUE(shared);
    EXPECT_TRUE(urls().empty());
}

TEST_F(ParentalGateTest, OffEveryWayOutLeavesAtOnce) {
    eng::Config::instance().set("parental_gate", false);
    // No frame passes before the check: with the gate off the link opens inside the call itself.
    menus::openLink("https://example.test/privacy", "privacy policy");
    EXPECT_EQ(urls(), (std::vector<std::string>{"https://example.test/privacy"}));
    EXPECT_FALSE(gate());
}

TEST_F(ParentalGateTest, TheShareSheetWaitsForTheGate) {
    // A backend that can capture the screen, as sharing needs.
    eng::BackendOptions backend;
    backend.headless = true;
    // The restart comes before the scene is shown, as the scene has to live in the engine that can
    // capture. The gate flag set in the constructor is kept outside the engine and still holds.
    restart(eng::makeSdlBackend(backend));
    show(lvtest::sceneJson("Share", R"({"name": "AdConfig", "components": [{"type":
        "AssignAdIds_CB", "textToShare": "Look!"}]}, {"name": "Sharer", "components": [{"type":
        "ShareScreenScript_CB"}]})"));
    eng::find("Sharer").get<ShareScreenScript_CB>().ShareScreenShot();
    // Sharing takes two frames to reach the gate here, where a link needs one.
    frames(2);
    ASSERT_TRUE(gate());
    EXPECT_TRUE(engine->services().shares.empty());
    type(gate()->answer());
    frames(1);
    ASSERT_EQ(engine->services().shares.size(), 1u);
    // Searching backwards from position 0 can match just at the start, so this means the shared
    // text begins with the configured words.
    EXPECT_EQ(engine->services().shares[0].rfind("Look!", 0), 0u);
}

// The four numbers cover the different forms: a single digit, a teen, a round ten and a hyphenated
// pair.
TEST(NumberInWords, ReadsAsWritten) {
    EXPECT_EQ(numberInWords(4), "four");
    EXPECT_EQ(numberInWords(13), "thirteen");
    EXPECT_EQ(numberInWords(30), "thirty");
    EXPECT_EQ(numberInWords(47), "forty-seven");
}
