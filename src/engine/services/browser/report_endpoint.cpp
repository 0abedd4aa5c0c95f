// The browser's form of the mail sender. A page cannot speak SMTP, so a message goes as a JSON
// POST ({"from","to","subject","body"}) to the HTTPS endpoint `report.webEndpoint`, which a
// school or a parent's server turns into mail; without one a send fails at once, and the game's
// reports stay off. The SMTP account and password are never used, nor sent, here.
#include <emscripten/fetch.h>

#include <nlohmann/json.hpp>

#include <cstring>

#include "eng/core/config.h"
#include "eng/services/mail_sender.h"

namespace eng {

struct MailSender::Job {
    std::string payload;
    std::function<void(const MailResult&)> done;
    MailResult result;
    std::atomic<bool> finished{false};
    emscripten_fetch_t* fetch = nullptr;
};

namespace {
const char* const kJsonHeaders[] = {"Content-Type", "application/json", nullptr};

void onEnd(emscripten_fetch_t* f) {
    auto* job = static_cast<MailSender::Job*>(f->userData);
    if (!job) return;
    job->result.ok = f->status >= 200 && f->status <= 299;
    if (!job->result.ok)
        job->result.error = f->status
                                ? "the report endpoint answered HTTP " + std::to_string(f->status)
                                : "the report endpoint could not be reached (network, "
                                  "time-out or CORS)";
    job->finished = true;
    job->fetch = nullptr;
    emscripten_fetch_close(f);
}
} // namespace

/// The endpoint reports go to on the web, or empty when none (or no https one) is set.
std::string reportEndpoint() {
    std::string url = Config::instance().getString("report.webEndpoint", "");
    return url.rfind("https://", 0) == 0 ? url : std::string();
}

MailSender::MailSender(bool deterministic) : deterministic_(deterministic) {}

MailSender::~MailSender() {
    for (auto& j : live_)
        if (j->fetch) {
            j->fetch->userData = nullptr;
            emscripten_fetch_close(j->fetch);
        }
}

void MailSender::send(const MailSettings& settings, const MailMessage& message,
                      std::function<void(const MailResult&)> done) {
    auto job = std::make_shared<Job>();
    job->done = std::move(done);
    live_.push_back(job);
    const std::string url = reportEndpoint();
    if (url.empty()) {
        job->result.error = "a page cannot send mail, and no HTTPS report endpoint "
                            "(report.webEndpoint) is set";
        job->finished = true;
        return;
    }
    job->payload = nlohmann::json{
        {"from", message.from},
        {"to", message.to},
        {"subject", message.subject},
        {"body",
         message.body}}.dump();
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "POST");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.requestHeaders = kJsonHeaders;
    attr.requestData = job->payload.data();
    attr.requestDataSize = job->payload.size();
    attr.timeoutMSecs = static_cast<unsigned long>(settings.totalTimeoutMs);
    attr.userData = job.get();
    attr.onsuccess = onEnd;
    attr.onerror = onEnd;
    job->fetch = emscripten_fetch(&attr, url.c_str());
    if (!job->fetch) {
        job->result.error = "the browser refused the report's request";
        job->finished = true;
    }
}

void MailSender::later(std::function<void()> fn) {
    later_.push_back(std::move(fn));
}

void MailSender::poll(uint64_t frame) {
    lastPoll_ = frame;
    std::vector<std::function<void()>> calls;
    calls.swap(later_);
    for (auto& fn : calls)
        fn();
    std::vector<std::shared_ptr<Job>> ready;
    std::erase_if(live_, [&](std::shared_ptr<Job>& j) {
        if (!j->finished) return false;
        ready.push_back(std::move(j));
        return true;
    });
    for (auto& j : ready)
        if (j->done) j->done(j->result);
}

size_t MailSender::pending() const {
    return live_.size();
}

void MailSender::workerLoop() {}

} // namespace eng
