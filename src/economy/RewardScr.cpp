/*
 * Runs the reward sequence as a chain of timed routines. After a second's wait the scene's
 * CoinHandler is given the coin rain to run; ActiveNext later reveals the collect button, and that
 * button's message starts showReward, which swaps the panels and hands over to AddRewardedText for
 * the count. BackKey works out how far the sequence has got from which panels and buttons are
 * active, as no separate flag is kept.
 */
#include "economy/RewardScr.h"

#include <string>

#include "core/GameManager.h"
#include "core/Guard.h"
#include "economy/CoinHandler.h"
#include "eng/core/audio_source.h"
#include "eng/core/run_state.h"
#include "eng/core/text_mesh.h"
#include "eng/core/tween/tween_engine.h"
#include "eng/core/world.h"
#include "scenes/home/MainScr.h"

eng::CompRef<RewardScr> RewardScr::Instance;

namespace {
constexpr const char* kDoubleBtn = "DoubleBtn";
constexpr const char* kAskForCoins = "Ribbon"; // "Tap the coins!"
// The next arrow's greyed stand-in, shown in its place while the count-up runs.
constexpr const char* kNextSoon = "NextSoon";

void showNextSoon(eng::Object& rewardGo, bool shown) {
    if (eng::Object* soon = rewardGo.tryFind(kNextSoon)) soon->setActive(shown);
}
} // namespace

void RewardScr::start() {
    Guard(*this, "start", [&] {
        Instance = this;
        startRoutine(MoveCoins(), Routines::MoveCoins);
    });
}

eng::Routine RewardScr::MoveCoins() {
    co_await eng::wait(1);
    Guard(*this, "MoveCoins", [&] {
        CoinHandler& coins = *CoinHandler::Instance;
        // The rain runs as a routine of the handler, whose slots and coin template it uses.
        coins.startRoutine(coins.ShowLevelCompleteCoin(),
                           CoinHandler::Routines::ShowLevelCompleteCoin);
    });
}

void RewardScr::ActiveNext() {
    Guard(*this, "ActiveNext", [&] {
        CollectGo->child(0).setActive(true);
        // Every coin is taken: the ribbon asking for them goes as the collect button comes.
        if (eng::Object* ask = CollectGo->tryFind(kAskForCoins)) ask->setActive(false);
    });
}

eng::Routine RewardScr::showReward() {
    MainScr::ClickSounds();
    CollectGo->setActive(false);
    RewardGo->setActive(true);
    showNextSoon(*RewardGo, true);
    co_await eng::wait(0.1f);
    startRoutine(Routines::AddRewardedText);
}

// With 3 coins earned the label shows 1, 2 and 3, each with a tick and 0.1 s apart. With none the
// loop is skipped and the label keeps the text it had, but the pulse and the next button still
// follow.
eng::Routine RewardScr::AddRewardedText() {
    // The bound is read every pass, as coins still landing add to it.
    for (int i = 1; i <= GameManager::Instance()._TotalEarnCoin; ++i) {
        text->get<eng::TextMesh>().text = std::to_string(i);
        text->get<eng::AudioSource>().play();
        co_await eng::wait(0.1f);
    }
    co_await eng::wait(0.1f);
    Guard(*this, "AddRewardedText (grow)", [&] {
        eng::tweens().scaleTo(*text, eng::TweenArgs::toXY(1.2f, 1.2f)
                                         .withLoop(eng::LoopType::none)
                                         .withTime(0.5f)
                                         .withEase("linear"));
    });
    // Matches the grow's 0.5 s, so the shrink starts from the full 1.2 scale.
    co_await eng::wait(0.5f);
    Guard(*this, "AddRewardedText (shrink)", [&] {
        eng::tweens().scaleTo(*text, eng::TweenArgs::toXY(1, 1)
                                         .withLoop(eng::LoopType::none)
                                         .withTime(0.5f)
                                         .withEase("linear"));
    });
    // Shorter than the 0.5 s shrink, so the way on appears while the label is still settling.
    co_await eng::wait(0.2f);
    Guard(*this, "AddRewardedText (next button)", [&] {
        showNextSoon(*RewardGo, false);
        RewardGo->child(2).setActive(true);
    });
    // Beside the way on, the offer to double the scene's coins with a video (once: the button
    // hides when the coins are granted). Nothing to double, nothing offered.
    if (eng::Object* twice = RewardGo->tryFind(kDoubleBtn);
        twice && GameManager::Instance()._TotalEarnCoin > 0)
        twice->setActive(true);
}

void RewardScr::startShowReward() {
    startRoutine(showReward(), Routines::showReward);
}

void RewardScr::BackKey() {
    // showReward turns CollectGo off, so after collecting this test fails; until child 2 of
    // RewardGo is on, the key then does nothing.
    if (CollectGo->activeSelf() && CollectGo->child(0).activeSelf()) {
        startShowReward();
    } else if (RewardGo->activeSelf() && RewardGo->child(2).activeSelf()) {
        // RewardScr registers no GoNext, so another component on this object has to answer the
        // message.
        object().sendMessage("GoNext");
    }
}

ENG_REGISTER(RewardScr) {
    t.field("CollectGo", &RewardScr::CollectGo)
        .field("RewardGo", &RewardScr::RewardGo)
        .field("text", &RewardScr::text)
        .staticField("Instance", &RewardScr::Instance)
        .method("ActiveNext", &RewardScr::ActiveNext)
        .method("BackKey", &RewardScr::BackKey)
        .method(RewardScr::Routines::showReward, &RewardScr::startShowReward)
        .routine(RewardScr::Routines::MoveCoins, &RewardScr::MoveCoins)
        .routine(RewardScr::Routines::showReward, &RewardScr::showReward)
        .routine(RewardScr::Routines::AddRewardedText, &RewardScr::AddRewardedText);
    eng::addRunReset([] { RewardScr::Instance = {}; });
}
