#include "effects/ChangeOrder.h"

#include "eng/core/sprite_renderer.h"
#include "support/test_world.h"

namespace {

struct ChangeOrderTest : lvtest::WorldTest {};

TEST_F(ChangeOrderTest, EnabledAndDisabledOrders) {
    show(lvtest::sceneJson("s", R"({"name": "o", "components": [
        {"type": "SpriteRenderer", "sortingOrder": 1},
        {"type": "ChangeOrder", "OrderOnDown": 20, "OrderOnUp": 5}]})"));
    auto& o = eng::find("o");
    // The scene sets order 1, so 20 shows that loading the scene already counts as an enable.
    EXPECT_EQ(o.get<eng::SpriteRenderer>().sortingOrder, 20);
    o.get<ChangeOrder>().setEnabled(false);
    EXPECT_EQ(o.get<eng::SpriteRenderer>().sortingOrder, 5);
    o.get<ChangeOrder>().setEnabled(true);
    EXPECT_EQ(o.get<eng::SpriteRenderer>().sortingOrder, 20);
}

TEST_F(ChangeOrderTest, EnablingWithoutASpriteIsSilent) {
    show(lvtest::sceneJson("s", R"({"name": "o", "components": [{"type": "ChangeOrder"}]})"));
    frames(1);
    EXPECT_EQ(logsContaining("SpriteRenderer", eng::LogType::Exception), 0);
}

} // namespace
