#include "effects/SetParticleSortingLayer.h"

#include "eng/core/particle_system.h"
#include "support/test_world.h"

namespace {

struct ParticleLayerTest : lvtest::WorldTest {
    eng::ParticleSystem& particles(const std::string& layer) {
        show(lvtest::sceneJson("s", R"({"name": "p", "components": [{"type": "ParticleSystem"},
            {"type": "SetParticleSortingLayer", "sortingLayerName": ")" +
                                        layer + R"(", "sortOrder": 42}]})"));
        auto& p = eng::find("p").get<eng::ParticleSystem>();
        // Set after loading but before the first frame, so any other value later must come from
        // the component's start, and 9 means it wrote nothing.
        p.sortingLayer = 9;
        frames(1);
        return p;
    }
};

TEST_F(ParticleLayerTest, SetsLayerAndOrderWhenTheSceneStarts) {
    auto& p = particles("3");
    EXPECT_EQ(p.sortingLayer, 3);
    EXPECT_EQ(p.sortingOrder, 42);
    EXPECT_EQ(particles("Default").sortingLayer, 0);
}

TEST_F(ParticleLayerTest, AnUnknownLayerNameIsReportedAndChangesNothing) {
    auto& p = particles("Foreground");
    EXPECT_EQ(logsContaining("unknown sorting layer 'Foreground'", eng::LogType::Exception), 1);
    EXPECT_EQ(p.sortingLayer, 9);
}

} // namespace
