#pragma once
// Timed routines as C++20 coroutines. A routine suspends on the awaitables below and is
// resumed by the scheduler in a later frame; `co_await` on another Routine runs it as a step.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

using RoutineId = uint32_t; ///< 0 = none

class Routine {
  public:
    struct promise_type {
        std::exception_ptr error;
        std::coroutine_handle<> continuation; ///< the routine awaiting this one
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

    // Awaiting a routine runs it as a nested step of the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
    void await_resume();

  private:
    Handle h_;
};

struct WaitSeconds {
    float seconds;
    bool realtime;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) noexcept;
    void await_resume() const noexcept {}
};
struct WaitFrame {
    bool endOfFrame;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) noexcept;
    void await_resume() const noexcept {}
};
/// Owns its predicate through a plain pointer so the awaiter stays trivially destructible:
/// g++ 12 may destroy the temporaries of a co_await expression twice.
struct WaitUntil {
    std::function<bool()>* done;
    bool await_ready() const;
    void await_suspend(std::coroutine_handle<>) noexcept; ///< hands the predicate to the routine
    void await_resume() const noexcept {}
};

/// Waits that many seconds of game time (the time scale applies).
inline WaitSeconds wait(float seconds) {
    return {seconds, false};
}
/// Waits that many seconds of real time.
inline WaitSeconds waitRealtime(float seconds) {
    return {seconds, true};
}
/// Resumes in the next frame.
inline WaitFrame nextFrame() {
    return {false};
}
/// Resumes at the end of this frame, after rendering.
inline WaitFrame endOfFrame() {
    return {true};
}
/// Resumes on the first frame on which `done` holds (checked once per frame).
inline WaitUntil waitUntil(std::function<bool()> done) {
    return {new std::function<bool()>(std::move(done))};
}

} // namespace eng
