#include <gtest/gtest.h>
#include <sqlite3.h>

#include "support/failing_vfs.h"

#include "economy/ShopManager.h"
#include "economy/economy_support.h"
#include "eng/core/tap_button.h"
#include "eng/core/text_mesh.h"
#include "eng/core/ui_image.h"

namespace {

struct ShopTest : econ::test::EconomyTest {
    void open(const std::string& extra = "") {
        show(econ::test::economyScene(extra));
        frames(1);
    }
    ShopManager& shop() { return *ShopManager::Instance; }
    std::string bar() { return at("CoinText").get<eng::TextMesh>().text; }
    eng::UIText& label(const std::string& row) {
        return at("UnlockPanel/" + row + "/Button/Label").get<eng::UIText>();
    }
    eng::UIButton& button(const std::string& row) {
        return at("UnlockPanel/" + row + "/Button").get<eng::UIButton>();
    }
    bool lockShown(const std::string& name) { return at(name).get<eng::UIImage>().enabled(); }
};

} // namespace

TEST_F(ShopTest, ItemCostsFiveCoinsAndTooFewOnlyLogs) {
    settings().setInt("TotalCoin", 5);
    open();
    shop().OnClickBuyWithCoinBtn();
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(bar(), "0");
    EXPECT_EQ(logged("total coin on Btn Click is: 5"), 1);
    EXPECT_EQ(logged("Item Unlock buy Coin"), 1);
    shop().OnClickBuyWithCoinBtn();
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(logged("You don't have enough coins"), 1);

    settings().setInt("TotalCoin", 4);
    shop().OnClickBuyWithCoinBtn();
    EXPECT_EQ(coins(), 4);
    EXPECT_EQ(logged("You don't have enough coins"), 2);
}

TEST_F(ShopTest, FreshSettingsShowEveryScenesUnlocked) {
    open();
    shop().OpenShop();
    EXPECT_TRUE(at("CoinHandler/UnlockPanel").activeSelf());
    for (const char* row : {"InjectionRow", "FoodRow", "DressUpRow"}) {
        EXPECT_EQ(label(row).text, "Unlocked") << row;
        EXPECT_FALSE(button(row).interactable) << row;
    }
    EXPECT_FALSE(settings().hasKey("_LockFoodScene")) << "reading the panel writes no lock";
}

TEST_F(ShopTest, EachSceneUnlocksAtItsPriceAndIsChargedOnlyByTheClick) {
    struct Row {
        const char* row;
        const char* key;
        int locked, bought, price;
        void (ShopManager::*click)();
        const char* lockImage;
    } rows[] = {
        {"InjectionRow", "_LockInjectionScene", 3, 33, 2000, &ShopManager::OnClickInjectionShopBtn,
         "InjectionLock"},
        {"FoodRow", "_LockFoodScene", 4, 44, 4000, &ShopManager::OnClickFoodShopBtn, "FoodLock"},
        {"DressUpRow", "_LockDressUpScene", 5, 55, 6000, &ShopManager::OnClickDressUpShopBtn,
         "DressUpInjectionLock"},
    };
    for (auto& r : rows) {
        SCOPED_TRACE(r.row);
        settings().deleteAll();
        settings().setInt(r.key, r.locked);
        settings().setInt("TotalCoin", r.price - 1);
        open();
        const std::string before = label(r.row).text;
        shop().OpenShop();
        EXPECT_EQ(label(r.row).text, before) << "too dear: unchanged";
        EXPECT_TRUE(button(r.row).interactable);
        (shop().*r.click)();
        EXPECT_EQ(coins(), r.price - 1) << "a click on a too dear entry does nothing";
        EXPECT_EQ(settings().getInt(r.key), r.locked);

        settings().setInt("TotalCoin", r.price);
        open();
        shop().OpenShop();
        EXPECT_EQ(label(r.row).text, "Unlock");
        EXPECT_EQ(settings().getInt(r.key), r.bought)
            << "stored as soon as the panel shows it affordable";
        EXPECT_EQ(coins(), r.price) << "charged only by the click";
        EXPECT_TRUE(lockShown(r.lockImage));
        (shop().*r.click)();
        EXPECT_EQ(coins(), 0);
        EXPECT_EQ(bar(), "0");
        EXPECT_EQ(label(r.row).text, "Unlocked");
        EXPECT_FALSE(button(r.row).interactable);
        EXPECT_FALSE(lockShown(r.lockImage));
        (shop().*r.click)();
        EXPECT_EQ(coins(), 0) << "the flag was set once, the total cannot go below 0";
    }
}

TEST_F(ShopTest, AffordableSceneReadsUnlockedNextTimeEvenUnbought) {
    settings().setInt("_LockInjectionScene", 3);
    settings().setInt("TotalCoin", 2500);
    open();
    shop().OpenShop();
    shop().OnClickShopCloseBtn();
    open();
    shop().OpenShop();
    EXPECT_EQ(label("InjectionRow").text, "Unlocked");
    EXPECT_EQ(coins(), 2500);
}

TEST_F(ShopTest, EntryClickedThroughTheInterfaceButton) {
    settings().setInt("_LockFoodScene", 4);
    settings().setInt("TotalCoin", 4100);
    open();
    tap(at("CoinHandler").child(1)); // coin button: the shop pop-up
    tap(at("shop2/ScenesBtn"));
    ASSERT_TRUE(at("CoinHandler/UnlockPanel").activeSelf());
    tap(at("UnlockPanel/FoodRow/Button"));
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(label("FoodRow").text, "Unlocked");
    tap(at("UnlockPanel/CloseBtn"));
    EXPECT_FALSE(at("CoinHandler/UnlockPanel").activeSelf());
}

TEST_F(ShopTest, PurchaseAllMarksEveryScene) {
    settings().setInt("_LockInjectionScene", 3);
    settings().setInt("_LockFoodScene", 4);
    settings().setInt("_LockDressUpScene", 5);
    open();
    shop().OpenShop();
    shop().PurchaseAll();
    EXPECT_EQ(settings().getInt("_LockInjectionScene"), 33);
    EXPECT_EQ(settings().getInt("_LockFoodScene"), 44);
    EXPECT_EQ(settings().getInt("_LockDressUpScene"), 55);
    EXPECT_EQ(at("UnlockAllRow/Button/Label").get<eng::UIText>().text, "Un locked");
    for (const char* row : {"InjectionRow", "FoodRow", "DressUpRow"}) {
        EXPECT_EQ(label(row).text, "Unlocked");
        EXPECT_FALSE(button(row).interactable);
    }
    for (const char* lock : {"InjectionLock", "FoodLock", "DressUpInjectionLock"})
        EXPECT_FALSE(lockShown(lock));
    EXPECT_EQ(coins(), 0) << "marking is not charging";
}

TEST_F(ShopTest, UnlockPanelRestoresOnlyTheItemButtonsItBlocked) {
    open(R"({"name": "Items", "children": [
        {"name": "a", "components": [{"type": "TapButton"}]},
        {"name": "b", "components": [{"type": "TapButton", "enabled": false}]},
        {"name": "c", "components": [{"type": "TapButton"}]}]})");
    shop()._Puppy = {&at("Items/a"), &at("Items/b"), &at("Items/c")};
    auto tapOf = [this](const char* n) -> eng::TapButton& {
        return at(std::string("Items/") + n).get<eng::TapButton>();
    };
    shop().OpenShop();
    // A marker is 1 where the panel switched a button off, and 0 for `b`, which was off already
    // and must stay off on closing.
    EXPECT_EQ(shop()._puppy_Button, (std::vector<int>{1, 0, 1}));
    EXPECT_FALSE(tapOf("a").enabled());
    EXPECT_FALSE(tapOf("c").enabled());
    tapOf("c").setEnabled(true); // something else switched it on meanwhile
    shop().OnClickShopCloseBtn();
    EXPECT_TRUE(tapOf("a").enabled());
    EXPECT_FALSE(tapOf("b").enabled());
    EXPECT_TRUE(tapOf("c").enabled());
    // Closing rewrites the markers: `a` keeps 1 because it was switched back on, while `c` drops
    // to 0 because it was already on.
    EXPECT_EQ(shop()._puppy_Button, (std::vector<int>{1, 0, 0})) << "a was restored by the close";
}

TEST_F(ShopTest, MoreItemButtonsThanMarkersGetMarkersToo) {
    open(R"({"name": "Items", "children": [
        {"name": "a", "components": [{"type": "TapButton"}]}, {"name": "b", "components": [{"type": "TapButton"}]},
        {"name": "c", "components": [{"type": "TapButton"}]}, {"name": "d", "components": [{"type": "TapButton"}]}]})");
    for (const char* n : {"a", "b", "c", "d"})
        shop()._Puppy.push_back(&at(std::string("Items/") + n));
    shop().OpenShop();
    shop().OnClickShopCloseBtn();
    // The fourth button has no place in a list of three markers; without one of its own it would
    // stay off after closing.
    EXPECT_TRUE(at("Items/d").get<eng::TapButton>().enabled());
}

TEST_F(ShopTest, ShopPanelBlocksTheTwoGivenButtons) {
    open(
        R"({"name": "Pause", "components": [{"type": "UIButton"}]}, {"name": "Back", "components": [{"type": "UIButton"}]})");
    shop()._Buttons = {&at("Pause"), &at("Back")};
    shop().ShowShopPanel();
    EXPECT_TRUE(shop()._ShopPanel->activeSelf());
    EXPECT_FALSE(at("Pause").get<eng::UIButton>().enabled());
    EXPECT_FALSE(at("Back").get<eng::UIButton>().enabled());
    shop().CloseShopPanel();
    EXPECT_FALSE(shop()._ShopPanel->activeSelf());
    EXPECT_TRUE(at("Back").get<eng::UIButton>().enabled());

    // The panel needs two entries, and a shorter list must be reported as an error rather than
    // read past its end.
    shop()._Buttons = {&at("Pause")};
    EXPECT_THROW(shop().ShowShopPanel(), eng::SceneError)
        << "entry 1 missing: a scene error, not a crash";
}

TEST_F(ShopTest, CrossSlidesTheCoinPopUpOutAndDropsTheBlocker) {
    open();
    eng::Object& popup = at("shop");
    // The start fixes the halfway value: from -0.4 to 11 in one second, linear motion is at (-0.4
    // + 11) / 2 = 5.3 after half a second.
    popup.setPosition({0, -0.4f, 0});
    at("Canvas").child(1).setActive(true);
    shop().CloseOnCross();
    seconds(0.5f);
    EXPECT_NEAR(popup.position().y, 5.3f, 0.15f) << "linear, 1 s";
    // The blocker stays up while the pop-up is moving and goes only when the slide has ended.
    EXPECT_TRUE(at("Canvas").child(1).activeSelf());
    seconds(0.55f);
    EXPECT_NEAR(popup.position().y, 11, 1e-3);
    EXPECT_FALSE(at("Canvas").child(1).activeSelf());
    shop().ShowCoinPopUp();
    EXPECT_TRUE(shop()._CoinPopUp->activeSelf());
}

// A store read that fails mid-run (a flaky card) must never cost coins: each read of the step
// in turn fails once, while another connection's write keeps the store off its page cache.
TEST(ShopStoreTest, AReadFailingMidRunNeverLowersTheStoredTotal) {
    lvtest::TempDir dir;
    lvtest::FailingVfs vfs;
    lvtest::TestWorld game(lvtest::WorldSetup::inFolder(dir.path.string()));
    game.settings().setInt("TotalCoin", 63);
    game.show(econ::test::economyScene());
    game.frames(1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path / "settings.db").c_str(), &other), SQLITE_OK);
    const auto stored = [&] {
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(other, "SELECT int_value FROM settings WHERE key = 'TotalCoin'", -1, &q,
                           nullptr);
        const int v = sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int(q, 0) : -1;
        sqlite3_finalize(q);
        return v;
    };
    const auto touch = [&](int n) {
        const std::string sql = "INSERT OR REPLACE INTO settings VALUES ('other', 'int', " +
                                std::to_string(n) + ", NULL)";
        ASSERT_EQ(sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    };
    int failedReads = 0;
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE("read " + std::to_string(n) + " of the step fails");
        touch(n);
        int before = stored();
        vfs.failReads(n);
        ShopManager::Instance->AddSimpleCoins(5);
        failedReads += vfs.failed();
        vfs.failReads(0);
        game.seconds(1.5f);
        EXPECT_GE(stored(), before) << "earning coins lowered the total";
        EXPECT_EQ(game.coins(), stored());

        touch(n);
        before = stored();
        vfs.failReads(n);
        ShopManager::Instance->OnClickBuyWithCoinBtn();
        failedReads += vfs.failed();
        vfs.failReads(0);
        EXPECT_TRUE(stored() == before || stored() == before - 5)
            << "a purchase took " << before - stored() << " coins";
        EXPECT_EQ(game.coins(), stored());
    }
    EXPECT_GT(failedReads, 2) << "the steps met too few failed reads";
    EXPECT_GE(stored(), 63);
    sqlite3_close(other);
}
