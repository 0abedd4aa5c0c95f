/*
 * Pairs each started request with its callback in pending_ and reports it once from poll(), so
 * get() itself runs no callback.
 */
#include "engine/services/web_remote_fetcher.h"

namespace eng {

namespace {
constexpr size_t kMaxDocument = size_t{256} * 1024; // a settings document is a few hundred bytes
} // namespace

void WebRemoteFetcher::get(const std::string& url, std::function<void(const FetchResult&)> done) {
    WebRequestOptions o;
    o.connectTimeoutMs = 5'000;
    o.totalTimeoutMs = 10'000;
    o.maxBodyBytes = kMaxDocument;
    pending_.push_back({web_.get(url, o), std::move(done)});
}

void WebRemoteFetcher::poll() {
    // Finished entries leave pending_ before callbacks run, because a callback may call get(),
    // whose push_back would invalidate the iterators.
    std::vector<Pending> finished;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->request.done() || it->request.stale()) {
            finished.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : finished) {
        const WebRequest& r = p.request;
        FetchResult out;
        if (r.stale()) {
            // Dropping a request sets its outcome but no error text, so the reason is supplied
            // here.
            out.error = "the request was cancelled";
        } else {
            out.ok = r.ok();
            if (out.ok) out.body = r.text();
            out.error = r.error();
        }
        p.done(out);
    }
}

} // namespace eng
