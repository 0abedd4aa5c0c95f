/*
 * Runs HTTP requests with libcurl on one background thread and hands the results back on the
 * thread that calls poll. begin starts the worker on first use and queues a transfer; workerLoop
 * takes the queue, drives the transfers through one multi handle and marks them finished under the
 * mutex. poll then words the error, settles finished transfers and drops cancelled ones. In
 * deterministic mode poll also blocks, so a result arrives on a frame that does not depend on
 * network speed. The worker must be joined before the multi handle is freed.
 */
#include "eng/services/web_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "eng/core/log.h"
#include "engine/services/net/curl_options.h"
#include "engine/services/net/redirect_guard.h"
#include "engine/services/web_transfer.h"

namespace eng {

namespace {
struct CurlTransfer : web_detail::Transfer {
    // Written by the worker until `finished` is set (under the client's mutex).
    CURLcode code = CURLE_OK;
    // curl keeps a pointer to this buffer, so the transfer has to outlive its easy handle.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::string setupError; ///< an option curl refused: the transfer never started
    CURL* easy = nullptr;
    RedirectGuard hops; ///< checked before every request, the first and each redirect's
};

// The downcast holds because newTransfer creates every transfer as a CurlTransfer.
CurlTransfer& asCurl(web_detail::Transfer& t) {
    return static_cast<CurlTransfer&>(t);
}
} // namespace

using web_detail::Transfer;

namespace {
void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Returning less than n makes curl abort the transfer, which is how both a cancel and an oversized
// body stop it midway.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<CurlTransfer*>(user);
    size_t n = size * count;
    if (t->cancelled.load(std::memory_order_relaxed)) return 0;
    // Checked before appending, so the body never exceeds the limit: with a limit of 1000 and 900
    // bytes held, a chunk of 100 is taken and one of 200 is refused.
    if (t->body.size() + n > t->options.maxBodyBytes) {
        t->tooLarge = true;
        return 0; // aborts the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<CurlTransfer*>(user);
    size_t n = size * count;
    // curl does not end header data with a NUL, so the length has to come from n.
    std::string_view line(data, n);
    // Each response in a redirect chain opens with its own status line, so the last one seen is
    // the one that stays.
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
    auto* t = static_cast<CurlTransfer*>(user);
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

// Returns a configured handle, or null with setupError set when curl refused an option; null with
// an empty setupError means no handle could be made. workerLoop tells the two apart by that.
CURL* makeEasy(CurlTransfer& t) {
    CURL* e = curl_easy_init();
    if (!e) return nullptr;
    // Set before the transfer runs because onRequest asks this handle for the URL about to be
    // requested.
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

// Says in the shared fields what curl's outcome means; web_detail::settle does the rest.
void describe(CurlTransfer& t) {
    // curl reports this when the announced size is already over the limit; onBody catches bodies
    // that grow past it. Both end in the same flag.
    if (t.code == CURLE_FILESIZE_EXCEEDED) t.tooLarge = true;
    // Most specific cause first: a refused option or hop also leaves a failing code, whose text
    // would say less.
    if (!t.setupError.empty())
        t.networkError = t.setupError;
    else if (!t.hops.refusal().empty())
        t.networkError = t.hops.refusal();
    else if (t.code != CURLE_OK)
        t.networkError = t.errorBuffer[0] ? std::string(t.errorBuffer) : curl_easy_strerror(t.code);
}
} // namespace

// ---- WebClient ----

WebClient::WebClient(bool deterministic) : deterministic_(deterministic) {}

WebClient::~WebClient() {
    // No worker means begin never got as far as keeping a multi handle, so there is nothing to
    // free.
    if (!worker_.joinable()) return;
    stop_ = true;
    wake();
    // The worker uses the multi handle until it returns, so the join comes before the cleanup.
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// Cuts short the worker's curl_multi_poll. A wakeup sent while the worker is busy is remembered
// and ends its next poll at once.
void WebClient::wake() {
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<Transfer> WebClient::newTransfer() {
    return std::make_shared<CurlTransfer>();
}

void WebClient::begin(const std::shared_ptr<Transfer>& t) {
    if (!worker_.joinable()) {
        globalInit();
        multi_ = curl_multi_init();
        if (!multi_) {
            // No lock is needed here: the worker does not exist yet. The next begin tries again.
            t->finished = true;
            asCurl(*t).code = CURLE_OUT_OF_MEMORY;
            return;
        }
        worker_ = std::thread([this] { workerLoop(); });
    }
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(t);
    }
    wake();
}

bool WebClient::transfersSettled() {
    if (!deterministic_) return true;
    // Requests whose owner is gone are left out, as poll drops them before it waits.
    std::unique_lock lock(mutex_);
    finishedCv_.wait(lock, [&] {
        return std::none_of(live_.begin(), live_.end(),
                            [](const auto& t) { return web_detail::awaited(*t); });
    });
    return true;
}

void WebClient::poll(uint64_t frame) {
    frame_ = frame;
    // Requests whose owner is gone are dropped first, so a deterministic wait never waits for
    // them.
    web_detail::dropOrphans(live_);
    bool anyCancelled = false;
    std::unique_lock lock(mutex_);
    if (deterministic_) {
        // Waiting releases the mutex, which the worker needs to mark transfers finished.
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
        // In deterministic mode a transfer started on frame 10 is held back at poll(10) even if it
        // is done, and settled at poll(11).
        if (!t->finished || (deterministic_ && t->startFrame >= frame)) return false;
        describe(asCurl(*t));
        web_detail::settle(*t);
        return true;
    });
    lock.unlock();
    // Lets the worker abort the cancelled transfers now instead of when its poll times out.
    if (anyCancelled) wake();
}

void WebClient::workerLoop() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::map<CURL*, std::shared_ptr<Transfer>> active;
    // Takes a handle out of the multi and publishes its result. The handle must be in active, as
    // the lookup is not checked.
    auto finish = [&](CURL* e, CURLcode code) {
        auto it = active.find(e);
        // Keeps the transfer alive past the erase, since its owner may have let go and curl still
        // points into it until the cleanup.
        std::shared_ptr<Transfer> t = it->second;
        active.erase(it);
        long status = 0;
        // Must be read before the cleanup frees the handle.
        curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
        curl_multi_remove_handle(multi, e);
        curl_easy_cleanup(e);
        std::lock_guard lock(mutex_);
        asCurl(*t).code = code;
        t->status = status;
        t->finished = true;
        finishedCv_.notify_all();
    };
    while (!stop_) {
        std::deque<std::shared_ptr<Transfer>> incoming;
        {
            std::lock_guard lock(mutex_);
            // Swapping keeps the lock short, so begin is not held up while handles are set up.
            incoming.swap(queued_);
        }
        for (auto& t : incoming) {
            CurlTransfer& c = asCurl(*t);
            CURL* e = t->cancelled ? nullptr : makeEasy(c);
            if (!e) {
                std::lock_guard lock(mutex_);
                c.code = t->cancelled           ? CURLE_ABORTED_BY_CALLBACK
                         : c.setupError.empty() ? CURLE_OUT_OF_MEMORY
                                                : CURLE_BAD_FUNCTION_ARGUMENT;
                t->finished = true;
                finishedCv_.notify_all();
                continue;
            }
            active[e] = t;
            curl_multi_add_handle(multi, e);
        }
        // Collected first because finish erases from active, which would break the loop over it.
        std::vector<CURL*> dropped;
        for (auto& [e, t] : active)
            if (t->cancelled) dropped.push_back(e);
        for (CURL* e : dropped)
            finish(e, CURLE_ABORTED_BY_CALLBACK);

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        // The result is passed by value, as removing the handle inside finish invalidates the
        // message.
        while (CURLMsg* m = curl_multi_info_read(multi, &left))
            if (m->msg == CURLMSG_DONE) finish(m->easy_handle, m->data.result);
        // Sleeps until there is network activity, a wake or 200 ms have passed.
        curl_multi_poll(multi, nullptr, 0, 200, nullptr);
    }
    // Transfers cut off by shutdown are not marked finished; their handles are released before the
    // destructor frees the multi handle.
    for (auto& [e, t] : active) {
        curl_multi_remove_handle(multi, e);
        curl_easy_cleanup(e);
    }
}

} // namespace eng
