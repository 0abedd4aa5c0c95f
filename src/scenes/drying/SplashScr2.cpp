#include "scenes/drying/SplashScr2.h"

#include "core/GeneralScript.h"
#include "economy/CoinHandler.h"
#include "eng/core/guard.h"
#include "eng/core/ui_image.h"
#include "eng/core/world.h"
#include "scenes/drying/DryingSupport.h"
#include "scenes/drying/HaningMiniGame.h"

using namespace dryingsupport;

namespace {
constexpr float kStep = 0.005f;
// 200 float steps of 0.005 fall a hair short of 1; without this the bar would need a 201st.
constexpr float kFullEnough = 1.0f - 1e-4f;
} // namespace

void SplashScr2::onEnable() {
    SetCoinButton(false);
    CoinHandler::HideShopPages();
    loading->setActive(true);
    fg = true;
}

void SplashScr2::update() {
    // The bar counts frames, not time: it stands still while the game is paused.
    if (!fg || eng::timeScale() <= 0) return;
    auto step = [this] {
        auto& image = bar->get<eng::UIImage>();
        if (image.fill() < 1) {
            float next = image.fill() + kStep;
            image.setFill(next >= kFullEnough ? 1.0f : next);
            return;
        }
        fg = false;
        loading->setActive(false);
        eng::find("stageCamera").setLocalPosition(miniGamePos);
        eng::find("MiniGame").get<HaningMiniGame>().setEnabled(true);
    };
    // Reported once; the log keeps it once per place too, and the bar tries again next frame.
    auto failure = eng::guardQuiet(step, [&] { return describe() + " update"; });
    if (failure && !reported_) {
        reported_ = true;
        GeneralScript::Report(*failure, "EndAnimation");
    }
}

ENG_REGISTER(SplashScr2) {
    t.field("bar", &SplashScr2::bar)
        .field("loading", &SplashScr2::loading)
        .field("miniGamePos", &SplashScr2::miniGamePos);
}
