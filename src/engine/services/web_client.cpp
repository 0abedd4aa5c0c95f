#include "eng/services/web_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "eng/core/log.h"
#include "engine/services/net/curl_options.h"
#include "engine/services/net/redirect_guard.h"

namespace eng {

namespace web_detail {
struct Transfer {
    std::string url;
    WebRequestOptions options;
    Handle owner;
    uint64_t startFrame = 0;
    std::atomic<bool> cancelled{false};

    // Written by the worker until `finished` is set (under the client's mutex), then read by the
    // main thread once.
    bool finished = false;
    CURLcode code = CURLE_OK;
    long status = 0;
    bool tooLarge = false;
    std::string body, statusLine;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::string setupError; ///< an option curl refused: the transfer never started
    CURL* easy = nullptr;
    RedirectGuard hops; ///< checked before every request, the first and each redirect's

    WebResponse response; ///< main thread only
};
} // namespace web_detail

using web_detail::Transfer;

namespace {
const std::string kEmpty;

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->cancelled.load(std::memory_order_relaxed)) return 0;
    if (t->body.size() + n > t->options.maxBodyBytes) {
        t->tooLarge = true;
        return 0; // aborts the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.remove_suffix(1);
        t->statusLine = std::string(line);
        t->body.clear(); // a redirect's or a 100 Continue's body is not the answer
    }
    return n;
}

// Called before each request goes out, the first and every redirect's.
int onRequest(void* user, char*, char*, int, int) {
    auto* t = static_cast<Transfer*>(user);
    char* url = nullptr;
    if (curl_easy_getinfo(t->easy, CURLINFO_EFFECTIVE_URL, &url) != CURLE_OK || !url)
        return CURL_PREREQFUNC_ABORT;
    return t->hops.allows(url) ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
}

bool startsSecure(const std::string& url) {
    return url.size() > 6 && std::equal(url.begin(), url.begin() + 6, "https:", [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

CURL* makeEasy(Transfer& t) {
    CURL* e = curl_easy_init();
    if (!e) return nullptr;
    t.easy = e;
    CurlOptions o(e);
    o.set(CURLOPT_URL, "CURLOPT_URL", t.url.c_str())
        .set(CURLOPT_PRIVATE, "CURLOPT_PRIVATE", &t)
        .set(CURLOPT_WRITEFUNCTION, "CURLOPT_WRITEFUNCTION", onBody)
        .set(CURLOPT_WRITEDATA, "CURLOPT_WRITEDATA", &t)
        .set(CURLOPT_HEADERFUNCTION, "CURLOPT_HEADERFUNCTION", onHeader)
        .set(CURLOPT_HEADERDATA, "CURLOPT_HEADERDATA", &t)
        .set(CURLOPT_ERRORBUFFER, "CURLOPT_ERRORBUFFER", t.errorBuffer)
        .set(CURLOPT_NOSIGNAL, "CURLOPT_NOSIGNAL", 1L)
        .timeouts(t.options.connectTimeoutMs, t.options.totalTimeoutMs)
        .set(CURLOPT_MAXFILESIZE_LARGE, "CURLOPT_MAXFILESIZE_LARGE",
             curl_off_t(t.options.maxBodyBytes))
        .set(CURLOPT_SSL_VERIFYPEER, "CURLOPT_SSL_VERIFYPEER", 1L)
        .set(CURLOPT_SSL_VERIFYHOST, "CURLOPT_SSL_VERIFYHOST", 2L)
        .set(CURLOPT_PROTOCOLS_STR, "CURLOPT_PROTOCOLS_STR", "http,https")
        .set(CURLOPT_REDIR_PROTOCOLS_STR, "CURLOPT_REDIR_PROTOCOLS_STR",
             startsSecure(t.url) ? "https" : "http,https")
        .set(CURLOPT_PREREQFUNCTION, "CURLOPT_PREREQFUNCTION", onRequest)
        .set(CURLOPT_PREREQDATA, "CURLOPT_PREREQDATA", &t)
        .set(CURLOPT_FOLLOWLOCATION, "CURLOPT_FOLLOWLOCATION", 1L)
        .set(CURLOPT_MAXREDIRS, "CURLOPT_MAXREDIRS", 5L)
        .set(CURLOPT_ACCEPT_ENCODING, "CURLOPT_ACCEPT_ENCODING", "") // whatever curl can decode
        .set(CURLOPT_USERAGENT, "CURLOPT_USERAGENT", "Lathervale");
    if (o.error().empty()) return e;
    t.setupError = o.error();
    curl_easy_cleanup(e);
    return nullptr;
}

// Turns the worker's raw outcome into the response the game reads.
void settle(Transfer& t) {
    WebResponse& r = t.response;
    r.status = t.status;
    if (t.tooLarge || t.code == CURLE_FILESIZE_EXCEEDED) {
        r.outcome = WebResponse::Outcome::NetworkError;
        r.error = "response body is larger than the limit of " +
                  std::to_string(t.options.maxBodyBytes) + " bytes";
        t.body.clear();
    } else if (!t.setupError.empty()) {
        r.outcome = WebResponse::Outcome::NetworkError;
        r.error = t.setupError;
    } else if (!t.hops.refusal().empty()) {
        r.outcome = WebResponse::Outcome::NetworkError;
        r.error = t.hops.refusal();
    } else if (t.code != CURLE_OK) {
        r.outcome = WebResponse::Outcome::NetworkError;
        r.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : curl_easy_strerror(t.code);
    } else if (t.status < 200 || t.status > 299) {
        r.outcome = WebResponse::Outcome::HttpError;
        r.error = t.statusLine.empty() ? "HTTP " + std::to_string(t.status) : t.statusLine;
    } else {
        r.outcome = WebResponse::Outcome::Ok;
    }
    r.body = std::move(t.body);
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
    if (!worker_.joinable()) return;
    stop_ = true;
    wake();
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void WebClient::wake() {
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

WebRequest WebClient::get(const std::string& url, const WebRequestOptions& options, Handle owner) {
    auto t = std::make_shared<Transfer>();
    t->url = url;
    t->options = options;
    t->owner = owner;
    t->startFrame = frame_;
    if (!allowed_) {
        // Nothing leaves the device: the request fails as a dead network would, next frame.
        t->setupError = "online features are off";
        t->code = CURLE_COULDNT_CONNECT;
        t->finished = true;
        live_.push_back(t);
        log::info("WEB: not fetched (online features are off): " + url);
        return WebRequest(std::move(t));
    }
    ++sent_;
    if (!worker_.joinable()) {
        globalInit();
        multi_ = curl_multi_init();
        if (!multi_) {
            t->finished = true;
            t->code = CURLE_OUT_OF_MEMORY;
            live_.push_back(t);
            return WebRequest(std::move(t));
        }
        worker_ = std::thread([this] { workerLoop(); });
    }
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(t);
    }
    wake();
    live_.push_back(t);
    return WebRequest(std::move(t));
}

void WebClient::poll(uint64_t frame) {
    frame_ = frame;
    // Requests whose owner is gone are dropped first, so a deterministic wait never waits for
    // them.
    for (auto& t : live_)
        if (t->owner && !Tracked::resolve(t->owner) &&
            t->response.outcome == WebResponse::Outcome::Pending) {
            t->cancelled = true;
            t->response.outcome = WebResponse::Outcome::Stale;
        }
    bool anyCancelled = false;
    std::unique_lock lock(mutex_);
    if (deterministic_) {
        finishedCv_.wait(lock, [&] {
            return std::all_of(live_.begin(), live_.end(), [&](const auto& t) {
                return t->finished || t->cancelled || t->startFrame >= frame;
            });
        });
    }
    std::erase_if(live_, [&](const std::shared_ptr<Transfer>& t) {
        if (t->cancelled) {
            anyCancelled = true;
            return true;
        }
        if (!t->finished || (deterministic_ && t->startFrame >= frame)) return false;
        settle(*t);
        return true;
    });
    lock.unlock();
    if (anyCancelled) wake();
}

void WebClient::workerLoop() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::map<CURL*, std::shared_ptr<Transfer>> active;
    auto finish = [&](CURL* e, CURLcode code) {
        auto it = active.find(e);
        std::shared_ptr<Transfer> t = it->second;
        active.erase(it);
        long status = 0;
        curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
        curl_multi_remove_handle(multi, e);
        curl_easy_cleanup(e);
        std::lock_guard lock(mutex_);
        t->code = code;
        t->status = status;
        t->finished = true;
        finishedCv_.notify_all();
    };
    while (!stop_) {
        std::deque<std::shared_ptr<Transfer>> incoming;
        {
            std::lock_guard lock(mutex_);
            incoming.swap(queued_);
        }
        for (auto& t : incoming) {
            CURL* e = t->cancelled ? nullptr : makeEasy(*t);
            if (!e) {
                std::lock_guard lock(mutex_);
                t->code = t->cancelled            ? CURLE_ABORTED_BY_CALLBACK
                          : t->setupError.empty() ? CURLE_OUT_OF_MEMORY
                                                  : CURLE_BAD_FUNCTION_ARGUMENT;
                t->finished = true;
                finishedCv_.notify_all();
                continue;
            }
            active[e] = t;
            curl_multi_add_handle(multi, e);
        }
        std::vector<CURL*> dropped;
        for (auto& [e, t] : active)
            if (t->cancelled) dropped.push_back(e);
        for (CURL* e : dropped)
            finish(e, CURLE_ABORTED_BY_CALLBACK);

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi, &left))
            if (m->msg == CURLMSG_DONE) finish(m->easy_handle, m->data.result);
        curl_multi_poll(multi, nullptr, 0, 200, nullptr);
    }
    for (auto& [e, t] : active) {
        curl_multi_remove_handle(multi, e);
        curl_easy_cleanup(e);
    }
}

} // namespace eng
