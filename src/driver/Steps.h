#pragma once
// The part of a script run that runs frames, as coroutines that hand control back to their
// runner after each frame: a page must give the browser its turn between two frames (its fetches
// finish only then), and a desktop run simply goes on at once. One `Steps` awaits another with
// `co_await`; `co_await NextTurn{}` ends the turn; a StepRunner resumes the chain turn by turn.
#include <coroutine>
#include <exception>
#include <utility>

namespace driver {

class [[nodiscard]] Steps {
  public:
    struct promise_type {
        std::coroutine_handle<> continuation;        ///< the Steps awaiting this one
        std::coroutine_handle<>* resumeAt = nullptr; ///< the runner's next turn, for the chain
        std::exception_ptr error;

        Steps get_return_object() {
            return Steps(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct Final {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        Final final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Steps(Steps&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Steps& operator=(Steps&&) = delete;
    Steps(const Steps&) = delete;
    ~Steps() {
        if (h_) h_.destroy();
    }

    bool await_ready() const noexcept { return h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        h_.promise().continuation = parent;
        h_.promise().resumeAt = parent.promise().resumeAt;
        return h_;
    }
    void await_resume() const {
        if (h_.promise().error) std::rethrow_exception(h_.promise().error);
    }

  private:
    friend class StepRunner;
    explicit Steps(Handle h) : h_(h) {}
    Handle h_;
};

/// Ends the turn: the runner's next turn goes on from here.
struct NextTurn {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Steps::Handle h) const noexcept { *h.promise().resumeAt = h; }
    void await_resume() const noexcept {}
};

/// Runs a top-level Steps turn by turn.
class StepRunner {
  public:
    explicit StepRunner(Steps top) : top_(std::move(top)) {
        top_.h_.promise().resumeAt = &next_;
        next_ = top_.h_;
    }
    StepRunner(const StepRunner&) = delete;
    StepRunner& operator=(const StepRunner&) = delete;

    /// Runs one turn; false once the whole chain is done. What it threw comes out here.
    bool turn() {
        next_.resume();
        if (!top_.h_.done()) return true;
        top_.await_resume();
        return false;
    }
    /// Every turn, one after another.
    void runAll() {
        while (turn()) {
        }
    }

  private:
    Steps top_;
    std::coroutine_handle<> next_;
};

} // namespace driver
