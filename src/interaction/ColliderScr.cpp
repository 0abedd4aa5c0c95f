/*
 * Keeps one rule table for all instances and walks it for each 3D contact. Rules are awaited in
 * turn, so a slow rule delays those after it. Wrong pairings are tracked per instance in armed_,
 * where a live token means the warning is still being watched for.
 */
#include "interaction/ColliderScr.h"

#include <memory>
#include <utility>

#include "eng/core/world.h"
#include "interaction/RuleTable.h"

namespace {
// Built on first use, so registering from another file's static initializer finds the table ready.
RuleTable<ColliderScr::Rule>& rules() {
    static RuleTable<ColliderScr::Rule> table;
    return table;
}
} // namespace

bool ColliderScr::Register(int place, std::string_view name, Rule rule) {
    return rules().add(place, name, rule);
}

std::vector<std::string_view> ColliderScr::Walk() {
    return rules().names();
}

void ColliderScr::onTriggerEnter(eng::Collider& other) {
    startRoutine(RuleWalk(eng::ObjRef(other.object())), Routines::RuleWalk);
}

void ColliderScr::onTriggerEnter2D(eng::Collider2D& other) {
    if (object().name() == "boxColl1" && other.object().tag() == "BubbleCoins")
        eng::destroy(other.object());
}

eng::Routine ColliderScr::RuleWalk(eng::ObjRef other) {
    for (const auto& [place, rule] : rules().entries())
        co_await rule.step(*this, other);
}

void ColliderScr::ArmWrongDrop(eng::Object& cloth, eng::Object& basket, wrongdrop::Sound sound) {
    eng::Object& other = &cloth == &object() ? basket : cloth;
    // Pairings whose watch has ended or whose object is gone are cleared first, so they can be
    // armed again.
    std::erase_if(armed_, [](const Armed& a) { return a.watching.expired() || !a.other.get(); });
    for (auto& a : armed_)
        if (a.other.get() == &other) return;
    auto token = std::make_shared<int>(0);
    armed_.push_back({eng::ObjRef(other), token});
    // The token lives in the watch's frame: it goes when the watch ends or is stopped.
    startRoutine(
        [](eng::ObjRef c, eng::ObjRef b, wrongdrop::Sound s,
           std::shared_ptr<int> /*token*/) -> eng::Routine {
            // Everything comes in as parameters, which are copied into the coroutine's frame;
            // captures would die with the temporary lambda.
            co_await wrongdrop::WarnIfLetGoOver(c, b, std::move(s));
        }(eng::ObjRef(cloth), eng::ObjRef(basket), std::move(sound), std::move(token)),
        Routines::WrongDrop);
}

ENG_REGISTER(ColliderScr) {}
