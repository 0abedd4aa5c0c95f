/*
 * Runs coroutines cooperatively on the calling thread, each advancing until its next wait. start()
 * registers an entry and resumes it at once; run() then tests the recorded wake conditions once
 * per phase and resumes the entries that are due. Awaiters are not handed their entry, so resume()
 * publishes it in g_current and they write their condition there. Stopping an entry that is
 * executing only marks it, and resume() destroys its frame once control returns. Ended entries
 * stay listed until the walk in run() is over, so references held during it remain valid.
 */
#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "eng/core/component.h"
#include "eng/core/log.h"

namespace eng {

namespace {
// The routine being resumed; awaiters record their wake condition on it.
thread_local RoutineScheduler::Entry* g_current = nullptr;
// Copies of the clock last passed to setClock(), kept here because the awaiters have no scheduler
// to ask.
thread_local double g_gameTime = 0, g_realTime = 0;
thread_local uint64_t g_frame = 0;
// Set while run() walks the end-of-frame phase, so that WaitFrame can tell which frame's end is
// meant.
thread_local bool g_endPhase = false;

// Generation 2 with index 5 gives 0x200000005, so a handle that reuses an index under a new
// generation gets a key of its own.
uint64_t ownerKey(Handle h) {
    return (uint64_t{h.generation} << 32) | h.index;
}

// A stopped entry that is still executing has not ended: its frame is in use until resume() gets
// control back.
bool ended(const RoutineScheduler::Entry& e) {
    return e.stopped && !e.running;
}
} // namespace

std::coroutine_handle<>
Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    // When a nested routine ends, control goes straight to the routine awaiting it, and current
    // moves back with it so that the next wake resumes the right step.
    if (auto c = h.promise().continuation) {
        if (g_current) g_current->current = c;
        return c;
    }
    // A root has no continuation; this hands control back to resume().
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> parent) noexcept {
    // The nested routine runs at once in its parent's place. It becomes the current step, since a
    // later wake must resume it and not the parent waiting on it.
    h_.promise().continuation = parent;
    if (g_current) g_current->current = h_;
    return h_;
}

void Routine::await_resume() {
    // An error stored by the nested routine is thrown again at the parent's co_await, where the
    // parent can catch it.
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
}

void WaitSeconds::await_suspend(std::coroutine_handle<>) noexcept {
    if (!g_current) return;
    g_current->wake = realtime ? RoutineScheduler::Entry::Wake::RealTime
                               : RoutineScheduler::Entry::Wake::GameTime;
    g_current->wakeAt = (realtime ? g_realTime : g_gameTime) + seconds;
    // run() asks for a later frame than this one, so a wait whose time is already up is still not
    // resumed in the frame it began.
    g_current->frameStarted = g_frame;
}

void WaitFrame::await_suspend(std::coroutine_handle<>) noexcept {
    if (!g_current) return;
    // The end-of-frame check needs frame > frameStarted. A wait begun during the updates of frame
    // 5 stores 4 and wakes at the end of frame 5; one begun in the end phase stores 5 and wakes at
    // the end of frame 6.
    g_current->wake = endOfFrame ? RoutineScheduler::Entry::Wake::EndOfFrame
                                 : RoutineScheduler::Entry::Wake::NextFrame;
    // An end-of-frame wait begun during the end-of-frame phase means the next frame's end; one
    // begun before the first frame, the first frame's end (frame 0 has no frame before it).
    g_current->frameStarted = (endOfFrame && !g_endPhase && g_frame > 0) ? g_frame - 1 : g_frame;
}

// done is an owning raw pointer. It is deleted here if the condition already holds or throws,
// because await_suspend(), which otherwise takes it over, does not run then.
bool WaitUntil::await_ready() const {
    bool ready;
    try {
        ready = (*done)();
    } catch (...) {
        delete done;
        throw;
    }
    if (ready) delete done;
    return ready;
}

void WaitUntil::await_suspend(std::coroutine_handle<>) noexcept {
    std::unique_ptr<std::function<bool()>> owned(done);
    if (!g_current) return;
    g_current->wake = RoutineScheduler::Entry::Wake::Until;
    g_current->until = std::move(owned);
    g_current->frameStarted = g_frame;
}

RoutineId RoutineScheduler::start(Component& owner, Routine routine, std::string_view name) {
    auto h = routine.release();
    if (!h) return 0;
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->owner = owner.handle();
    e->name = std::string(name);
    e->root = h;
    e->current = h;
    e->frameStarted = g_frame;
    Entry* raw = e.get();
    RoutineId id = e->id;
    // Registered in all three indexes before the first resume, so that the routine's own code can
    // already find or stop it.
    entries_.push_back(std::move(e));
    byOwner_[ownerKey(raw->owner)].push_back(raw);
    byId_.emplace(id, raw);
    resume(*raw);
    return id;
}

void RoutineScheduler::resume(Entry& e) {
    // Restored afterwards because a running routine may start another, which is resumed inside
    // this call.
    Entry* saved = g_current;
    g_current = &e;
    e.running = true;
    // The old condition is cleared so that only the next wait decides when the routine wakes.
    e.wake = Entry::Wake::Now;
    e.until = nullptr;
    e.current.resume();
    e.running = false;
    g_current = saved;
    if (e.root.done()) {
        if (auto err = e.root.promise().error) {
            std::string trace = "routine " + (e.name.empty() ? std::string("(unnamed)") : e.name);
            // The owner may be gone by now, so the trace names it only if its handle still
            // resolves.
            if (auto* c = static_cast<Component*>(Tracked::resolve(e.owner)))
                trace += " of " + c->describe();
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& ex) {
                log::write(LogType::Exception, ex.what(), trace);
            } catch (...) {
                log::write(LogType::Exception, "unknown exception", trace);
            }
        }
        e.stopped = true;
    }
    // Covers a routine that completed as well as one stopped while it was running, whose frame
    // could not be destroyed until now.
    if (e.stopped) finish(e);
}

void RoutineScheduler::finish(Entry& e) {
    if (e.root) {
        auto r = e.root;
        // Cleared before destroy(), since destructors in the frame may call back into the
        // scheduler and a second finish() must find nothing to destroy.
        e.root = {};
        r.destroy(); // destroys nested steps with it
    }
    e.stopped = true;
}

void RoutineScheduler::stop(RoutineId id) {
    auto it = byId_.find(id);
    if (it == byId_.end()) return;
    Entry& e = *it->second;
    if (e.stopped) return;
    e.stopped = true;
    if (!e.running) finish(e);
}

template <class Match> void RoutineScheduler::stopWhere(const Component& owner, Match match) {
    auto it = byOwner_.find(ownerKey(owner.handle()));
    if (it == byOwner_.end()) return;
    // By index: a frame destroyed here may start routines of the same owner. The list itself
    // stays put (the map keeps its values in place), and only forget() removes from it.
    auto& list = it->second;
    for (size_t i = 0; i < list.size(); ++i) {
        Entry& e = *list[i];
        if (!e.stopped && match(e)) {
            e.stopped = true;
            if (!e.running) finish(e);
        }
    }
}

void RoutineScheduler::stopByName(const Component& owner, std::string_view name) {
    stopWhere(owner, [&](const Entry& e) { return e.name == name; });
}

void RoutineScheduler::stopAll(const Component& owner) {
    stopWhere(owner, [](const Entry&) { return true; });
}

bool RoutineScheduler::isRunning(const Component& owner, std::string_view name) const {
    auto it = byOwner_.find(ownerKey(owner.handle()));
    if (it == byOwner_.end()) return false;
    for (const Entry* e : it->second)
        if (!e->stopped && e->name == name) return true;
    return false;
}

bool RoutineScheduler::isRunning(RoutineId id) const {
    auto it = byId_.find(id);
    return it != byId_.end() && !it->second->stopped;
}

void RoutineScheduler::setClock(double gameTime, double realTime, uint64_t frame) {
    g_gameTime = gameTime;
    g_realTime = realTime;
    g_frame = frame;
}

void RoutineScheduler::run(Phase phase, double gameTime, double realTime, uint64_t frame) {
    setClock(gameTime, realTime, frame);
    g_endPhase = phase == Phase::EndOfFrame;
    // Routines started during this walk already ran to their first wait; skip them.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        // A resumed routine may start others and make the vector reallocate, but the Entry behind
        // the unique_ptr does not move.
        Entry& e = *entries_[i];
        if (e.stopped || e.running) continue;
        if (!Tracked::resolve(e.owner)) {
            finish(e);
            continue;
        }
        bool due = false;
        if (phase == Phase::Update) {
            switch (e.wake) {
            case Entry::Wake::NextFrame:
                due = frame > e.frameStarted;
                break;
            case Entry::Wake::GameTime:
                due = frame > e.frameStarted && gameTime >= e.wakeAt;
                break;
            case Entry::Wake::RealTime:
                due = frame > e.frameStarted && realTime >= e.wakeAt;
                break;
            case Entry::Wake::Until:
                try {
                    // The frame test comes first, so the condition is not called again in the
                    // frame where await_ready() has just tried it.
                    due = frame > e.frameStarted && e.until && (*e.until)();
                } catch (const std::exception& ex) {
                    log::write(LogType::Exception, ex.what(),
                               "wait condition of routine " + e.name);
                    // due is still false here, so the destroyed routine is not resumed below.
                    finish(e);
                }
                break;
            default:
                break;
            }
        } else {
            due = e.wake == Entry::Wake::EndOfFrame && frame > e.frameStarted;
        }
        if (due) resume(e);
    }
    g_endPhase = false;
    forget();
}

// byOwner_ and byId_ hold raw pointers to entries, so both drop the ended ones before entries_
// frees them.
void RoutineScheduler::forget() {
    endedOwners_.clear();
    for (auto& e : entries_)
        if (ended(*e)) {
            byId_.erase(e->id);
            endedOwners_.push_back(ownerKey(e->owner));
        }
    if (endedOwners_.empty()) return;
    // An owner with three ended routines is listed three times. Duplicates have to go: the first
    // pass may erase its map entry, and the next find() would then return end().
    std::sort(endedOwners_.begin(), endedOwners_.end());
    endedOwners_.erase(std::unique(endedOwners_.begin(), endedOwners_.end()), endedOwners_.end());
    for (uint64_t key : endedOwners_) {
        auto it = byOwner_.find(key);
        std::erase_if(it->second, [](const Entry* e) { return ended(*e); });
        if (it->second.empty()) byOwner_.erase(it);
    }
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return ended(*e); });
}

size_t RoutineScheduler::count() const {
    size_t c = 0;
    for (auto& e : entries_)
        c += e->stopped ? 0 : 1;
    return c;
}

void RoutineScheduler::clear() {
    // Dropping an entry would only discard its coroutine handle, so finish() destroys each
    // coroutine first.
    for (auto& e : entries_)
        finish(*e);
    entries_.clear();
    byOwner_.clear();
    byId_.clear();
}

} // namespace eng
