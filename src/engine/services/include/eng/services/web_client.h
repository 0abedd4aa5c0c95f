#pragma once
// Asynchronous HTTP GET: over libcurl on one worker thread on the desktop, over the browser's
// fetch in a page. Results are handed to the main thread by poll(), which the frame loop calls
// before the frame's updates and routines. A routine waits for a request with `co_await request;`.
//
// Deterministic mode (fixed-step runs): a request made in frame N is always delivered in frame
// N+1, however long the transfer took on the wall clock (transfersSettled() before each frame;
// the desktop's poll() also waits by itself). Free-running mode delivers whatever has finished.
#include <atomic>
#include <condition_variable>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "eng/core/handle.h"
#include "eng/core/routine.h"

namespace eng {

struct WebRequestOptions {
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 30'000; ///< the whole transfer, so a stalled server cannot hang a wait
    size_t maxBodyBytes = 8u << 20;
};

/// What a finished request brought back. Set once, on the main thread.
struct WebResponse {
    enum class Outcome { Pending, Ok, NetworkError, HttpError, Stale };
    Outcome outcome = Outcome::Pending;
    long status = 0;   ///< HTTP status of the last response, 0 when none arrived
    std::string body;  ///< the whole body (also on an error status)
    std::string error; ///< curl's message, or the status line for an error status
};

namespace web_detail {
struct Transfer; // shared between the main thread and the transport
}

/// A pending or finished GET. Move-only; dropping it cancels a transfer still running.
class WebRequest {
  public:
    WebRequest() = default;
    explicit WebRequest(std::shared_ptr<web_detail::Transfer> t) : t_(std::move(t)) {}
    WebRequest(WebRequest&&) noexcept = default;
    WebRequest& operator=(WebRequest&& o) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

    /// Delivered: ok, network error or error status.
    bool done() const;
    /// Delivered with a 2xx status.
    bool ok() const;
    /// Cancelled, or its owner was destroyed before delivery: it will never be delivered.
    bool stale() const;
    /// True for a delivered network error or error status.
    bool failed() const { return done() && !ok(); }
    long status() const;
    const std::string& text() const;
    std::span<const unsigned char> bytes() const;
    const std::string& error() const;
    const std::string& url() const;
    void cancel();

    struct Awaiter {
        web_detail::Transfer* t; ///< a raw pointer keeps the awaiter trivially destructible
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<> h);
        void await_resume() const noexcept {}
    };
    /// `co_await request;` resumes the routine in the frame the request is delivered. Await a
    /// named request only: a temporary would be destroyed before the caller could read it.
    Awaiter operator co_await() & { return {t_.get()}; }
    Awaiter operator co_await() && = delete;

  private:
    std::shared_ptr<web_detail::Transfer> t_;
};

class WebClient {
  public:
    explicit WebClient(bool deterministic);
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    /// Starts a GET of an http or https link. `owner` (an object or component) makes the request
    /// stale when it is destroyed. A link of another scheme fails at once, delivered next frame.
    WebRequest get(const std::string& url, const WebRequestOptions& options = {},
                   Handle owner = {});
    /// Delivers finished transfers and drops those whose owner is gone. Main thread, per frame.
    void poll(uint64_t frame);
    /// Transfers not yet delivered.
    size_t pending() const { return live_.size(); }
    bool deterministic() const { return deterministic_; }
    /// Off: every request fails at once with "online features are off" and nothing is sent.
    void setAllowed(bool on) { allowed_ = on; }
    bool allowed() const { return allowed_; }
    /// Requests handed to the network since start.
    int sentCount() const { return sent_; }
    /// Deterministic mode, before a frame: whether every transfer begun so far has finished, so
    /// that the next poll() delivers them all. The desktop waits here for its worker and says
    /// true; a page cannot wait (the browser finishes a fetch only once control is back with
    /// it), so there it says false while one is out, and the frame loop yields and asks again.
    bool transfersSettled();

  private:
    /// The form's own transfer (its transport's state beside the shared fields).
    static std::shared_ptr<web_detail::Transfer> newTransfer();
    /// Hands an allowed request to the transport.
    void begin(const std::shared_ptr<web_detail::Transfer>& t);
    void workerLoop();
    void wake();

    bool allowed_ = true;
    int sent_ = 0;
    bool deterministic_;
    uint64_t frame_ = 0;
    std::vector<std::shared_ptr<web_detail::Transfer>> live_; ///< main thread only

    std::mutex mutex_;
    std::condition_variable finishedCv_;
    std::deque<std::shared_ptr<web_detail::Transfer>> queued_; ///< to the worker
    std::atomic<bool> stop_{false};
    void* multi_ = nullptr; ///< CURLM*, worker side
    std::thread worker_;
};

/// The running engine's web client.
WebClient& web();

} // namespace eng
