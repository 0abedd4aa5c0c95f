// The browser's form of the web client: the page has no libcurl and one thread, so transfers go
// through emscripten's fetch (the browser's own requests) and finish between frames. What the
// browser decides alone: the user agent, TLS, redirects (followed up to its own limit, http and
// https only), and whether another origin may be read at all (CORS); docs/web.md.
//
// Deterministic runs (the driver's) must deliver a request in the frame after it was made, and a
// frame cannot wait for the browser's event loop, so there the transfer is made at that poll
// with a synchronous request, which a page's main thread may still make.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "eng/core/log.h"
#include "eng/services/web_client.h"

namespace eng {

namespace web_detail {
struct Transfer {
    std::string url;
    WebRequestOptions options;
    Handle owner;
    uint64_t startFrame = 0;
    std::atomic<bool> cancelled{false};

    emscripten_fetch_t* fetch = nullptr; ///< live mode, while running
    bool started = false;
    bool finished = false;
    bool networkError = false;
    bool tooLarge = false;
    long status = 0;
    std::string body, statusText, error;

    WebResponse response;
};
} // namespace web_detail

using web_detail::Transfer;

// Synchronous GET for deterministic runs. Returns the status (0: no response), the body as
// bytes (the x-user-defined charset keeps each byte in one UTF-16 unit) and the status text.
// clang-format off
EM_JS(int, lv_sync_get, (const char* url, char** body, int* bodyLen, char** statusText), {
    var xhr = new XMLHttpRequest();
    try {
        xhr.open("GET", UTF8ToString(url), false);
        xhr.overrideMimeType("text/plain; charset=x-user-defined");
        xhr.send();
    } catch (e) {
        HEAP32[bodyLen >> 2] = 0;
        HEAP32[body >> 2] = 0;
        var m = String(e && e.message || e);
        var n = lengthBytesUTF8(m) + 1;
        var p = _malloc(n);
        stringToUTF8(m, p, n);
        HEAP32[statusText >> 2] = p;
        return 0;
    }
    var t = xhr.responseText || "";
    var b = _malloc(t.length + 1);
    for (var i = 0; i < t.length; ++i) HEAPU8[b + i] = t.charCodeAt(i) & 255;
    HEAP32[body >> 2] = b;
    HEAP32[bodyLen >> 2] = t.length;
    var s = xhr.statusText || "";
    var sn = lengthBytesUTF8(s) + 1;
    var sp = _malloc(sn);
    stringToUTF8(s, sp, sn);
    HEAP32[statusText >> 2] = sp;
    return xhr.status;
});
// clang-format on

namespace {
const std::string kEmpty;
// The browser says no more than that no response came, as curl would say of a refused
// connection; the game's log and its scripts read curl's words.
constexpr const char* kNoResponse =
    "Couldn't connect to server (the browser tells no more: no network, refused, timed out or "
    "not allowed by CORS)";

bool webLink(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

void settle(Transfer& t) {
    WebResponse& r = t.response;
    r.status = t.status;
    if (t.tooLarge) {
        r.outcome = WebResponse::Outcome::NetworkError;
        r.error = "response body is larger than the limit of " +
                  std::to_string(t.options.maxBodyBytes) + " bytes";
        t.body.clear();
    } else if (t.networkError || t.status == 0) {
        r.outcome = WebResponse::Outcome::NetworkError;
        r.error = t.error.empty() ? kNoResponse : t.error;
    } else if (t.status < 200 || t.status > 299) {
        r.outcome = WebResponse::Outcome::HttpError;
        r.error =
            "HTTP " + std::to_string(t.status) + (t.statusText.empty() ? "" : " " + t.statusText);
    } else {
        r.outcome = WebResponse::Outcome::Ok;
    }
    r.body = std::move(t.body);
}

void runSync(Transfer& t) {
    char* body = nullptr;
    char* statusText = nullptr;
    int len = 0;
    t.status = lv_sync_get(t.url.c_str(), &body, &len, &statusText);
    if (t.status == 0) {
        t.networkError = true;
        t.error = kNoResponse;
        if (statusText && *statusText) t.error += std::string(": ") + statusText;
    } else if (size_t(len) > t.options.maxBodyBytes) {
        t.tooLarge = true;
    } else {
        t.body.assign(body, size_t(len));
        if (statusText) t.statusText = statusText;
    }
    std::free(body);
    std::free(statusText);
    t.finished = true;
}

void closeFetch(Transfer& t) {
    if (!t.fetch) return;
    t.fetch->userData = nullptr;
    emscripten_fetch_close(t.fetch);
    t.fetch = nullptr;
}

void onFetchEnd(emscripten_fetch_t* f, bool ok) {
    auto* t = static_cast<Transfer*>(f->userData);
    if (!t) return;
    t->status = f->status;
    t->statusText = f->statusText;
    if (f->numBytes > t->options.maxBodyBytes)
        t->tooLarge = true;
    else if (f->data)
        t->body.assign(f->data, size_t(f->numBytes));
    // A reply with an error status still counts as a reply; no status at all is a failure.
    t->networkError = !ok && f->status == 0;
    if (t->networkError) t->error = kNoResponse;
    t->finished = true;
    closeFetch(*t);
}

void onProgress(emscripten_fetch_t* f) {
    auto* t = static_cast<Transfer*>(f->userData);
    if (!t || f->totalBytes <= t->options.maxBodyBytes) return;
    // The announced size is over the cap already: stop before the rest arrives.
    t->tooLarge = true;
    t->status = f->status;
    t->finished = true;
    closeFetch(*t);
}

void startFetch(Transfer& t) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(std::max(0L, t.options.totalTimeoutMs));
    attr.userData = &t;
    attr.onsuccess = [](emscripten_fetch_t* f) { onFetchEnd(f, true); };
    attr.onerror = [](emscripten_fetch_t* f) { onFetchEnd(f, false); };
    attr.onprogress = onProgress;
    t.started = true;
    t.fetch = emscripten_fetch(&attr, t.url.c_str());
    if (!t.fetch) {
        t.networkError = true;
        t.error = "the browser refused the request";
        t.finished = true;
    }
}
} // namespace

// ---- WebRequest ----

WebRequest& WebRequest::operator=(WebRequest&& o) noexcept {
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
    t_->cancelled = true;
    t_->response.outcome = WebResponse::Outcome::Stale;
    closeFetch(*t_);
}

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
    Transfer* transfer = t;
    waitUntil([transfer] {
        return transfer->response.outcome != WebResponse::Outcome::Pending;
    }).await_suspend(h);
}

// ---- WebClient ----

WebClient::WebClient(bool deterministic) : deterministic_(deterministic) {}

WebClient::~WebClient() {
    for (auto& t : live_)
        closeFetch(*t);
}

void WebClient::wake() {}
void WebClient::workerLoop() {}

WebRequest WebClient::get(const std::string& url, const WebRequestOptions& options, Handle owner) {
    auto t = std::make_shared<Transfer>();
    t->url = url;
    t->options = options;
    t->owner = owner;
    t->startFrame = frame_;
    if (!webLink(url)) {
        t->networkError = true;
        t->error = "only http and https links can be fetched: " + url;
        t->finished = true;
    } else if (!deterministic_) {
        startFetch(*t);
    }
    live_.push_back(t);
    return WebRequest(std::move(t));
}

void WebClient::poll(uint64_t frame) {
    frame_ = frame;
    for (auto& t : live_)
        if (t->owner && !Tracked::resolve(t->owner) &&
            t->response.outcome == WebResponse::Outcome::Pending) {
            t->cancelled = true;
            t->response.outcome = WebResponse::Outcome::Stale;
            closeFetch(*t);
        }
    std::erase_if(live_, [&](const std::shared_ptr<Transfer>& t) {
        if (t->cancelled) return true;
        if (deterministic_) {
            if (t->startFrame >= frame) return false;
            if (!t->finished) runSync(*t);
        }
        if (!t->finished) return false;
        settle(*t);
        return true;
    });
}

} // namespace eng
