// What both forms of the web client share: the request the game holds, how a transport's
// outcome becomes its response, and the rule that nothing leaves the device while online
// features are off. The transports are web_client.cpp (libcurl) and browser/web_client_fetch.cpp.
#include <algorithm>

#include "eng/core/log.h"
#include "eng/services/web_client.h"
#include "engine/services/web_transfer.h"

namespace eng {

namespace web_detail {

// Sets the Stale outcome at once, so waiters see the end without the transport's help; cancelled
// is atomic so that a transport's thread can read it.
void drop(Transfer& t) {
    t.cancelled = true;
    t.response.outcome = WebResponse::Outcome::Stale;
    t.stopTransport();
}

namespace {
bool orphaned(const Transfer& t) {
    return t.owner && !Tracked::resolve(t.owner);
}
} // namespace

void dropOrphans(const std::vector<std::shared_ptr<Transfer>>& live) {
    // Settled responses are left alone, so a result that arrived before its owner went stays
    // readable.
    for (const auto& t : live)
        if (orphaned(*t) && t->response.outcome == WebResponse::Outcome::Pending) drop(*t);
}

bool awaited(const Transfer& t) {
    return !t.finished && !t.cancelled && !orphaned(t) &&
           t.response.outcome == WebResponse::Outcome::Pending;
}

// The checks run by precedence: size limit, then network error, then status. A 204 is Ok, while a
// 304 or 404 is an HttpError, worded "HTTP 404" when no status line came.
void settle(Transfer& t) {
    WebResponse& r = t.response;
    r.status = t.status;
    if (t.tooLarge) {
        r.outcome = WebResponse::Outcome::NetworkError;
        r.error = "response body is larger than the limit of " +
                  std::to_string(t.options.maxBodyBytes) + " bytes";
        // Clearing makes the move below deliver an empty body instead of a cut-off one; an HTTP
        // error keeps its body for the caller.
        t.body.clear();
    } else if (!t.networkError.empty()) {
        r.outcome = WebResponse::Outcome::NetworkError;
        r.error = t.networkError;
    } else if (t.status < 200 || t.status > 299) {
        r.outcome = WebResponse::Outcome::HttpError;
        r.error = t.statusLine.empty() ? "HTTP " + std::to_string(t.status) : t.statusLine;
    } else {
        r.outcome = WebResponse::Outcome::Ok;
    }
    r.body = std::move(t.body);
}

} // namespace web_detail

using web_detail::Transfer;

namespace {
// The getters return references, so a request without a transfer needs a string that outlives the
// call.
const std::string kEmpty;
}

// ---- WebRequest ----

WebRequest& WebRequest::operator=(WebRequest&& o) noexcept {
    // Without this test, self-assignment would cancel the very request it should keep.
    if (this != &o) {
        cancel();
        t_ = std::move(o.t_);
    }
    return *this;
}

WebRequest::~WebRequest() {
    cancel();
}

void WebRequest::cancel() {
    if (!t_ || t_->response.outcome != WebResponse::Outcome::Pending) return;
    web_detail::drop(*t_);
}

// False for a dropped request too, so a loop that waits on done() must also check stale().
bool WebRequest::done() const {
    if (!t_) return false;
    auto o = t_->response.outcome;
    return o != WebResponse::Outcome::Pending && o != WebResponse::Outcome::Stale;
}
bool WebRequest::ok() const {
    return t_ && t_->response.outcome == WebResponse::Outcome::Ok;
}
bool WebRequest::stale() const {
    return t_ && t_->response.outcome == WebResponse::Outcome::Stale;
}
long WebRequest::status() const {
    return t_ ? t_->response.status : 0;
}
const std::string& WebRequest::text() const {
    return t_ ? t_->response.body : kEmpty;
}
std::span<const unsigned char> WebRequest::bytes() const {
    const std::string& b = text();
    return {reinterpret_cast<const unsigned char*>(b.data()), b.size()};
}
const std::string& WebRequest::error() const {
    return t_ ? t_->response.error : kEmpty;
}
const std::string& WebRequest::url() const {
    return t_ ? t_->url : kEmpty;
}

bool WebRequest::Awaiter::await_ready() const noexcept {
    return !t || t->response.outcome != WebResponse::Outcome::Pending;
}

void WebRequest::Awaiter::await_suspend(std::coroutine_handle<> h) {
    // The predicate holds a plain pointer, which doesn't own the transfer, so the transfer must
    // outlive the wait. A drop ends the wait as well, since Stale is not Pending.
    Transfer* transfer = t;
    waitUntil([transfer] {
        return transfer->response.outcome != WebResponse::Outcome::Pending;
    }).await_suspend(h);
}

// ---- WebClient ----

WebRequest WebClient::get(const std::string& url, const WebRequestOptions& options, Handle owner) {
    std::shared_ptr<Transfer> t = newTransfer();
    t->url = url;
    t->options = options;
    t->owner = owner;
    t->startFrame = frame_;
    live_.push_back(t);
    if (!allowed_) {
        // Nothing leaves the device: the request fails as a dead network would, next frame.
        t->networkError = "online features are off";
        // The failure is only recorded here and settle() turns it into a NetworkError later, so
        // callers meet it as they would a real one.
        t->finished = true;
        log::info("WEB: not fetched (online features are off): " + url);
    } else {
        ++sent_;
        begin(t);
    }
    return WebRequest(std::move(t));
}

} // namespace eng
