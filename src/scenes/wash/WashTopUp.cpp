/*
 * Works out how many coins the current pile lacks and credits them when a video request fails.
 * Needed reads the scene and the stored total, and NoVideo uses its result both as the amount and
 * as the test for acting at all. The video callbacks share watched_: one clears it, one sets it,
 * and NoVideo gives nothing while it is set.
 */
#include "scenes/wash/WashTopUp.h"

#include <string>

#include "core/GameManager.h"
#include "economy/ShopManager.h"
#include "eng/core/colliders.h"
#include "eng/core/log.h"
#include "eng/core/world.h"
#include "eng/services/settings_store.h"
#include "scenes/wash/washScr.h"

namespace {
constexpr int kCoinsPerPile = 3;
constexpr int kCoinPrice = 5;
} // namespace

int WashTopUp::Needed() {
    eng::Object* wash = eng::tryFind("wash");
    eng::Object* slot = eng::tryFind("coinHolder");
    if (!wash || !wash->tryGet<washScr>() || !slot) return 0;
    // The slot takes coins from the closed detergent box until the pile's third coin.
    auto* box = slot->tryGet<eng::BoxCollider>();
    if (!box || !box->enabled()) return 0;
    // With one coin already paid and a stored total of 4, due is (3 - 1) * 5 = 10 and need is 6.
    const int due = (kCoinsPerPile - GameManager::Instance().coinsCtr) * kCoinPrice;
    const int need = due - eng::settings().getInt("TotalCoin");
    return need > 0 ? need : 0;
}

void WashTopUp::requestVideo() {
    // Clears the mark of an earlier video, so that a failure of this new request can give coins.
    watched_ = false;
}

void WashTopUp::VideoWatches() {
    watched_ = true;
}

void WashTopUp::NoVideo() {
    if (watched_) return; // the close that follows a watched video
    const int need = Needed();
    if (need == 0 || !ShopManager::Instance) return;
    eng::log::info("No video: the wash's missing " + std::to_string(need) + " coins are given");
    // The coins are added first because MakeCoinsPayable checks the stored total before it makes
    // the coins draggable.
    ShopManager::Instance->AddSimpleCoins(need);
    given += need;
    eng::find("wash").get<washScr>().MakeCoinsPayable();
    if (eng::Object* bar = eng::tryFind("CoinHandler")) bar->sendMessage("CloseShop2");
}

ENG_REGISTER(WashTopUp) {
    t.field("given", &WashTopUp::given)
        .method("requestVideo", &WashTopUp::requestVideo)
        .method("VideoWatches", &WashTopUp::VideoWatches)
        .method("NoVideo", &WashTopUp::NoVideo);
}
