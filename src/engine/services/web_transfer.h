#pragma once
// A request as both forms of the web client keep it (the desktop's libcurl worker, the page's
// fetch): each form derives its transport's state from it and reports the outcome in these
// fields; web_request.cpp turns that into what the game reads, the same way for both.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "eng/core/handle.h"
#include "eng/services/web_client.h"

namespace eng::web_detail {

struct Transfer {
    std::string url;
    WebRequestOptions options;
    Handle owner;
    uint64_t startFrame = 0;
    std::atomic<bool> cancelled{false};

    // The transport's outcome: written until `finished` is set (on the desktop by the worker,
    // under the client's mutex), then read by the main thread once.
    bool finished = false;
    bool tooLarge = false; ///< the body passed options.maxBodyBytes
    long status = 0;       ///< 0: no response arrived
    std::string body;
    std::string statusLine;   ///< e.g. "HTTP/1.1 404 Not Found"; empty: "HTTP <status>" is said
    std::string networkError; ///< why no usable response came; empty when one did

    WebResponse response; ///< main thread only

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    virtual ~Transfer() = default;
    /// Ends the transport of a request that will never be delivered (the page closes its fetch).
    virtual void stopTransport() {}
};

/// Never delivered: cancelled, dropped, or its owner is gone.
void drop(Transfer& t);
/// Drops the requests whose owner was destroyed before delivery. Main thread.
void dropOrphans(const std::vector<std::shared_ptr<Transfer>>& live);
/// Whether a deterministic run still waits for `t` before the next frame: begun, not finished,
/// and neither cancelled nor left by its owner.
bool awaited(const Transfer& t);
/// Turns the transport's outcome into the response the game reads. Main thread, once.
void settle(Transfer& t);

} // namespace eng::web_detail
