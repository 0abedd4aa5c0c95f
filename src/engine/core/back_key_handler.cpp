/*
 * Answers the back key by sending message to target. The handler is registered with the input
 * while the component is enabled, so setShown, by switching a pop-up's component on or off, also
 * adds or removes its answer to the key.
 */
#include "eng/core/back_key_handler.h"

#include "eng/core/runtime.h"

namespace eng {

void BackKeyHandler::onEnable() {
    // The lambda holds a handle instead of this, so a call after the component is gone resolves to
    // null and does nothing.
    Runtime::current().input().pushBackHandler(handle(), [h = handle()] {
        if (auto* self = static_cast<BackKeyHandler*>(Tracked::resolve(h))) self->onBack();
    });
}

void BackKeyHandler::onDisable() {
    Runtime::current().input().removeBackHandler(handle());
}

void BackKeyHandler::onBack() {
    if (message.empty()) return;
    Object* t = target.get();
    if (!t) return;
    guard(
        [&] {
            if (argument != 0)
                t->sendMessage(message, argument);
            else
                t->sendMessage(message);
        },
        [&] { return "BackKeyHandler." + message + " from '" + object().path() + "'"; });
}

void BackKeyHandler::setShown(Object& popUp, bool shown) {
    if (auto* h = popUp.tryGet<BackKeyHandler>()) h->setEnabled(shown);
}

// The walk goes up from o to the root, so descendants of this object, or of one named in
// alsoReachable, pass too.
bool BackKeyHandler::lets(const Object& o) const {
    for (const Object* p = &o; p; p = p->parent()) {
        if (p == &object()) return true;
        for (auto& name : alsoReachable)
            if (p->name() == name) return true;
    }
    return false;
}

ENG_REGISTER(BackKeyHandler) {
    t.field("target", &BackKeyHandler::target)
        .field("message", &BackKeyHandler::message)
        .field("argument", &BackKeyHandler::argument)
        .field("modal", &BackKeyHandler::modal)
        .field("alsoReachable", &BackKeyHandler::alsoReachable);
}

} // namespace eng
