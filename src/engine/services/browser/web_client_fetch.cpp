// The browser's form of the web client: the page has no libcurl and one thread, so transfers go
// through emscripten's fetch (the browser's own requests) and finish between frames, once the
// browser has control. What the browser decides alone: the user agent, TLS, redirects (followed
// up to its own limit, http and https only), and whether another origin may be read at all
// (CORS); docs/web.md. A deterministic run (the driver's) asks transfersSettled() before each
// frame and hands the browser control until it says true, so a request made in frame N is
// delivered in frame N+1 as on the desktop.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

#include "eng/services/web_client.h"
#include "engine/services/web_transfer.h"

namespace eng {

using web_detail::Transfer;

namespace {
// The browser says no more than that no response came, as curl would say of a refused
// connection; the game's log and its scripts read curl's words.
constexpr const char* kNoResponse =
    "Couldn't connect to server (the browser tells no more: no network, refused, timed out or "
    "not allowed by CORS)";

struct FetchTransfer : Transfer {
    emscripten_fetch_t* fetch = nullptr; ///< while running

    ~FetchTransfer() override { FetchTransfer::stopTransport(); }
    void stopTransport() override {
        if (!fetch) return;
        fetch->userData = nullptr;
        emscripten_fetch_close(fetch);
        fetch = nullptr;
    }
};

bool webLink(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

void onFetchEnd(emscripten_fetch_t* f) {
    auto* t = static_cast<FetchTransfer*>(f->userData);
    if (!t) return;
    t->status = f->status;
    if (f->statusText[0]) t->statusLine = "HTTP " + std::to_string(f->status) + " " + f->statusText;
    if (f->numBytes > t->options.maxBodyBytes)
        t->tooLarge = true;
    else if (f->data)
        t->body.assign(f->data, size_t(f->numBytes));
    // A reply with an error status still counts as a reply; no status at all is a failure.
    if (f->status == 0) t->networkError = kNoResponse;
    t->finished = true;
    t->stopTransport();
}

void onProgress(emscripten_fetch_t* f) {
    auto* t = static_cast<FetchTransfer*>(f->userData);
    if (!t || f->totalBytes <= t->options.maxBodyBytes) return;
    // The announced size is over the cap already: stop before the rest arrives.
    t->tooLarge = true;
    t->status = f->status;
    t->finished = true;
    t->stopTransport();
}
} // namespace

std::shared_ptr<Transfer> WebClient::newTransfer() {
    return std::make_shared<FetchTransfer>();
}

void WebClient::begin(const std::shared_ptr<Transfer>& shared) {
    auto& t = static_cast<FetchTransfer&>(*shared);
    if (!webLink(t.url)) {
        t.networkError = "only http and https links can be fetched: " + t.url;
        t.finished = true;
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(std::max(0L, t.options.totalTimeoutMs));
    attr.userData = &t;
    attr.onsuccess = onFetchEnd;
    attr.onerror = onFetchEnd;
    attr.onprogress = onProgress;
    t.fetch = emscripten_fetch(&attr, t.url.c_str());
    if (!t.fetch) {
        t.networkError = "the browser refused the request";
        t.finished = true;
    }
}

WebClient::WebClient(bool deterministic) : deterministic_(deterministic) {}

WebClient::~WebClient() {
    for (auto& t : live_)
        t->stopTransport();
}

void WebClient::wake() {}
void WebClient::workerLoop() {}

bool WebClient::transfersSettled() {
    return !deterministic_ || std::none_of(live_.begin(), live_.end(),
                                           [](const auto& t) { return web_detail::awaited(*t); });
}

void WebClient::poll(uint64_t frame) {
    frame_ = frame;
    web_detail::dropOrphans(live_);
    std::erase_if(live_, [&](const std::shared_ptr<Transfer>& t) {
        if (t->cancelled) return true;
        if (!t->finished || (deterministic_ && t->startFrame >= frame)) return false;
        web_detail::settle(*t);
        return true;
    });
}

} // namespace eng
