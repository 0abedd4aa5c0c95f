// The countdown label on its own: whole seconds down from startVal, then endVal and one stop.
#include <gtest/gtest.h>

#include "eng/core/text_mesh.h"
#include "scenes/wash/TextEnable.h"
#include "scenes/wash/wash_fixture.h"

namespace washtest {
namespace {

using TextEnableCount = WashFixture;

TEST_F(TextEnableCount, CountsDownInWholeSecondsAndStopsTheMachineOnce) {
    show(R"({"name": "wash", "components": [{"type": "washScr"}]},
            {"name": "label", "active": false, "components": [
              {"type": "TextMesh", "text": "?"},
              {"type": "TextEnable", "startVal": 3, "endVal": 7}]})");
    auto& label = at("label");
    auto& text = label.get<eng::TextMesh>().text;
    label.setActive(true);
    EXPECT_EQ(text, "3");
    frames(1);
    EXPECT_EQ(text, "2");
    seconds(1.0f);
    EXPECT_EQ(text, "1");
    seconds(1.0f);
    EXPECT_EQ(text, "0");
    EXPECT_FALSE(label.get<TextEnable>().b_start);
    ASSERT_TRUE(until([&] { return label.get<TextEnable>().b_start; }, 1.1f));
    EXPECT_EQ(text, "7");
    // The stop was asked for once; this small scene lacks the machine, so it is logged once.
    seconds(1);
    int stops = 0;
    for (auto& e : logs)
        if (e.type == eng::LogType::Exception && e.trace.find("StopMachine") != std::string::npos)
            ++stops;
    EXPECT_EQ(stops, 1);

    text = "x";
    label.get<TextEnable>().showText();
    EXPECT_EQ(text, "7");
    label.get<TextEnable>().setEnabled(false);
    label.get<TextEnable>().setEnabled(true); // enabling again restarts the count
    EXPECT_EQ(text, "3");
    EXPECT_FALSE(label.get<TextEnable>().b_start);
}

} // namespace
} // namespace washtest
