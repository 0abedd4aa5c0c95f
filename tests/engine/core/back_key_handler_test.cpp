#include <gtest/gtest.h>

#include "eng/core/back_key_handler.h"
#include "eng/core/camera.h"
#include "eng/core/colliders.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/type_registry.h"
#include "eng/core/world.h"
#include "engine/core/test_support.h"

using namespace eng;

namespace {
// Receives the handlers' messages and looks at the key the way a menu polls it.
class BackListener : public Component {
    ENG_COMPONENT(BackListener)
  public:
    std::vector<std::string> got;
    int polled = 0;
    void Close() { got.push_back("Close"); }
    void CloseWith(int n) { got.push_back("CloseWith " + std::to_string(n)); }
    void Explode() { throw SceneError("the close control is gone"); }
    void update() override {
        if (Engine::current().input().backPressed()) ++polled;
    }
};
ENG_REGISTER(BackListener) {
    t.method("Close", &BackListener::Close)
        .method("CloseWith", &BackListener::CloseWith)
        .method("Explode", &BackListener::Explode);
}

struct BackKeyTest : ::testing::Test, eng::test::EngineFixture {
    BackListener* menu = nullptr;
    BackKeyTest() { menu = &createObject("menu").add<BackListener>(); }
    BackKeyHandler& popUp(const std::string& name, const std::string& message, int arg = 0) {
        auto& h = createObject(name).add<BackKeyHandler>();
        h.target = ObjRef(&menu->object());
        h.message = message;
        h.argument = arg;
        return h;
    }
    void pressBack() {
        engine->inject({InputEvent::Type::Back, {}});
        frames(1);
    }
};
} // namespace

TEST_F(BackKeyTest, AmongEqualsEachPressClosesTheNewestPopUpAndNothingBeneathSeesIt) {
    auto& older = popUp("older", "Close");
    Object& newer = popUp("newer", "CloseWith", 2).object();
    frames(1);
    pressBack();
    EXPECT_EQ(menu->got, (std::vector<std::string>{"CloseWith 2"}));
    EXPECT_EQ(menu->polled, 0);

    // Closing the newer pop-up (deactivating it) hands the key to the older one.
    newer.setActive(false);
    pressBack();
    EXPECT_EQ(menu->got.back(), "Close");
    EXPECT_EQ(menu->polled, 0);

    // Opened again, a pop-up is the newest even though it was created first.
    newer.setActive(true);
    older.setEnabled(false);
    older.setEnabled(true);
    pressBack();
    EXPECT_EQ(menu->got.back(), "Close");

    destroy(older.object());
    destroy(newer);
    frames(1);
    pressBack();
    EXPECT_EQ(menu->got.size(), 3u);
    EXPECT_EQ(menu->polled, 1); // no pop-up left: the press is the menu's
    frames(1);
    EXPECT_EQ(menu->polled, 1);
}

TEST_F(BackKeyTest, ThePopUpDrawnOnTopTakesThePressWhicheverOpenedLast) {
    auto& pause = popUp("pause", "Close");
    createObject("board", &pause.object()).add<SpriteRenderer>().sortingOrder = 500;
    auto& leave = popUp("leave", "CloseWith", 1); // opened later, drawn beneath
    createObject("board", &leave.object()).add<SpriteRenderer>().sortingOrder = 450;
    pressBack();
    EXPECT_EQ(menu->got, (std::vector<std::string>{"Close"}));
    // A shop opened over the pause menu is drawn above it.
    auto& shop = popUp("shop", "CloseWith", 2);
    createObject("board", &shop.object()).add<SpriteRenderer>().sortingOrder = 600;
    pressBack();
    EXPECT_EQ(menu->got.back(), "CloseWith 2");
    EXPECT_EQ(menu->polled, 0);
}

TEST_F(BackKeyTest, AHandlerWithoutMessageOnlyTakesThePress) {
    auto& modal = createObject("reward").add<BackKeyHandler>();
    popUp("under", "Close");
    modal.setEnabled(false);
    modal.setEnabled(true);
    pressBack();
    EXPECT_TRUE(menu->got.empty());
    EXPECT_EQ(menu->polled, 0);
}

TEST_F(BackKeyTest, SlideInPopUpsAnswerOnlyWhileShown) {
    auto& h = popUp("settings", "Close");
    BackKeyHandler::setShown(h.object(), false);
    pressBack();
    EXPECT_TRUE(menu->got.empty());
    EXPECT_EQ(menu->polled, 1);
    BackKeyHandler::setShown(h.object(), true);
    pressBack();
    EXPECT_EQ(menu->got.size(), 1u);
    BackKeyHandler::setShown(createObject("plain"), true); // nothing to switch: left alone
}

TEST_F(BackKeyTest, AFailingCloseIsLoggedOnceAndTheFrameGoesOn) {
    popUp("broken", "Explode");
    pressBack();
    EXPECT_EQ(logsContaining("the close control is gone", LogType::Exception), 1);
    EXPECT_EQ(logsContaining("BackKeyHandler.Explode from", LogType::Exception), 1);
    EXPECT_EQ(menu->polled, 0);
    frames(1);
    EXPECT_EQ(logsContaining("the close control is gone", LogType::Exception), 1);
}

TEST_F(BackKeyTest, TakeBackGivesAPressToOneCallerOnly) {
    auto& in = engine->input();
    in.beginFrame();
    EXPECT_FALSE(in.takeBack());
    in.feed({InputEvent::Type::Back, {}}, 0);
    EXPECT_TRUE(in.takeBack());
    EXPECT_FALSE(in.takeBack());
    EXPECT_FALSE(in.backPressed());
    in.beginFrame();
    in.feed({InputEvent::Type::Back, {}}, 0);
    EXPECT_TRUE(in.backPressed());
}

namespace {
// A control drawn above a modal pop-up's dim but outside the pop-up (a scene's back arrow over a
// reward), the pop-up with its button, and a bar outside it that the pop-up names as reachable.
struct ModalTest : BackKeyTest {
    Object& arrow = createObject("arrow");
    Object& reward = createObject("reward");
    Object& dim = createObject("dim");
    Object& ok = createObject("ok");
    Object& bar = createObject("bar");
    Object& coin = createObject("coin");
    BackKeyHandler* modal = nullptr;
    ModalTest() {
        createObject("cam").add<Camera>();
        auto box = [](Object& o, int order, Vec2 size) {
            o.add<SpriteRenderer>().sortingOrder = order;
            o.add<BoxCollider2D>().size = size;
        };
        box(arrow, 401, {13, 8});
        dim.setParent(&reward, false);
        box(dim, 300, {13, 8});
        ok.setParent(&reward, false);
        box(ok, 330, {1, 1});
        coin.setParent(&bar, false);
        box(coin, 350, {1, 1});
        coin.setLocalPosition({3, 0, 0});
        auto& h = reward.add<BackKeyHandler>();
        h.target = ObjRef(&menu->object());
        h.message = "Close";
        h.modal = true;
        h.alsoReachable = {"bar"};
        modal = &h;
        auto& key = arrow.add<BackKeyHandler>(); // ranks 401, above the pop-up
        key.target = ObjRef(&menu->object());
        key.message = "CloseWith";
        key.argument = 1;
        frames(1);
    }
    Object* at(Vec2 screen) { return engine->topmostAt(screen); }
};
} // namespace

TEST_F(ModalTest, OnlyThePopUpAndWhatItNamesTakeThePointerAndTheKeyWhileItIsUp) {
    EXPECT_EQ(engine->topModal(), modal);
    EXPECT_EQ(at({640, 360}), &ok);   // its own button
    EXPECT_EQ(at({100, 100}), &dim);  // the arrow drawn above the dim does not get it
    EXPECT_EQ(at({940, 360}), &coin); // the named bar's coin does
    pressBack();
    EXPECT_EQ(menu->got, (std::vector<std::string>{"Close"})); // not the arrow's, drawn higher

    modal->setEnabled(false); // hidden: everything reacts as drawn again
    frames(1);
    EXPECT_EQ(engine->topModal(), nullptr);
    EXPECT_EQ(at({640, 360}), &arrow);
    pressBack();
    EXPECT_EQ(menu->got.back(), "CloseWith 1");
}
