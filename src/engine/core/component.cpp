/*
 * Connects a component to what acts for it: the lifecycle through ObjectAccess, and the routine
 * scheduler and delayed calls through the current Runtime. Routines and methods are found by name
 * in the component's registered type. Starting or scheduling needs a Runtime, while stopping,
 * cancelling and asking do nothing or answer false without one.
 */
#include "eng/core/component.h"
#include "engine/core/routine_scheduler.h"

#include "eng/core/lifecycle.h"
#include "eng/core/log.h"
#include "eng/core/runtime.h"
#include "eng/core/type_registry.h"
#include "engine/core/delayed_calls.h"

namespace eng {

void Component::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // The flag is already stored, so on an object that is not live or not active the change is
    // only remembered and no lifecycle step runs.
    if (!ObjectAccess::isLive(*object_) || !object_->activeInHierarchy()) return;
    if (e) {
        ObjectAccess::wakeComponent(*this);
        ObjectAccess::enableComponent(*this);
    } else {
        ObjectAccess::disableComponent(*this);
    }
}

RoutineId Component::startRoutine(Routine routine, std::string_view name) {
    if (!object_->activeInHierarchy()) {
        log::warning("routine '" + std::string(name) + "' not started: '" + object_->path() +
                     "' is inactive");
        return 0;
    }
    return Runtime::current().routines().start(*this, std::move(routine), name);
}

RoutineId Component::startRoutine(std::string_view name, const MessageArg& arg) {
    const RoutineFn* fn = type().routine(name);
    // An unknown name throws even on an inactive object, as this check comes first; inactivity
    // only logs and returns 0, which means that no routine started.
    if (!fn) throw SceneError(describe() + " has no routine '" + std::string(name) + "'");
    if (!object_->activeInHierarchy()) {
        log::warning("routine '" + std::string(name) + "' not started: '" + object_->path() +
                     "' is inactive");
        return 0;
    }
    return Runtime::current().routines().start(*this, (*fn)(*this, arg), name);
}

void Component::stopRoutine(std::string_view name) {
    if (auto* e = Runtime::tryCurrent()) e->routines().stopByName(*this, name);
}
void Component::stopRoutine(RoutineId id) {
    if (auto* e = Runtime::tryCurrent()) e->routines().stop(id);
}
void Component::stopAllRoutines() {
    if (auto* e = Runtime::tryCurrent()) e->routines().stopAll(*this);
}
bool Component::isRoutineRunning(std::string_view name) const {
    auto* e = Runtime::tryCurrent();
    return e && e->routines().isRunning(*this, name);
}

void Component::invoke(std::string_view method, float delay) {
    // The negative interval marks a one-shot call: DelayedCalls::run drops it once it is due,
    // where an interval of 0 or more is rescheduled.
    Runtime::current().delayed().add(*this, method, delay, -1);
}
void Component::invokeRepeating(std::string_view method, float delay, float interval) {
    Runtime::current().delayed().add(*this, method, delay, interval);
}
void Component::cancelInvoke(std::string_view method) {
    if (auto* e = Runtime::tryCurrent()) e->delayed().cancel(*this, method);
}
bool Component::isInvoking(std::string_view method) const {
    auto* e = Runtime::tryCurrent();
    return e && e->delayed().pending(*this, method);
}

bool Component::call(std::string_view method, const MessageArg& arg) {
    const MethodFn* fn = type().method(method);
    // False tells the caller that the type has no such method; an exception from the method itself
    // passes through.
    if (!fn) return false;
    (*fn)(*this, arg);
    return true;
}

std::string Component::describe() const {
    return type().name + " on '" + (object_ ? object_->path() : std::string("?")) + "'";
}

} // namespace eng
