// The browser's form of the mail sender. A page cannot speak SMTP, so a message goes as a JSON
// POST ({"from","to","subject","body"}) to the HTTPS endpoint `report.webEndpoint`, which a
// school or a parent's server turns into mail; without one nothing can go (route() says so, and
// the parents' corner shows reports as unavailable) and a send fails at once. The SMTP account
// and password are never used, nor sent, here.
#include <emscripten/fetch.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>

#include "eng/core/config.h"
#include "eng/services/mail_sender.h"
#include "engine/services/mail_job.h"

namespace eng {

namespace {
const char* const kJsonHeaders[] = {"Content-Type", "application/json", nullptr};

struct EndpointJob : MailSender::Job {
    std::string payload;
    emscripten_fetch_t* fetch = nullptr;

    ~EndpointJob() override {
        if (!fetch) return;
        fetch->userData = nullptr;
        emscripten_fetch_close(fetch);
    }
};

void onEnd(emscripten_fetch_t* f) {
    auto* job = static_cast<EndpointJob*>(f->userData);
    if (!job) return;
    if (f->status < 200 || f->status > 299)
        job->result =
            fail(f->status ? "the report endpoint answered HTTP " + std::to_string(f->status)
                           : "the report endpoint could not be reached (network, "
                             "time-out or CORS)");
    job->finished = true;
    job->fetch = nullptr;
    emscripten_fetch_close(f);
}

/// The endpoint reports go to on the web, or empty when none (or no https one) is set.
std::string reportEndpoint() {
    std::string url = Config::instance().getString("report.webEndpoint", "");
    return url.rfind("https://", 0) == 0 ? url : std::string();
}
} // namespace

MailSender::MailSender(bool deterministic) : deterministic_(deterministic) {}

MailSender::~MailSender() = default;

MailRoute MailSender::route(const MailSettings&) {
    return reportEndpoint().empty() ? MailRoute::Unavailable : MailRoute::Ready;
}

std::shared_ptr<MailSender::Job> MailSender::begin(const MailSettings& settings,
                                                   const MailMessage& message) {
    auto job = std::make_shared<EndpointJob>();
    const std::string url = reportEndpoint();
    if (url.empty()) {
        job->result = fail("a page cannot send mail, and no HTTPS report endpoint "
                           "(report.webEndpoint) is set");
        job->finished = true;
        return job;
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
    attr.timeoutMSecs = static_cast<unsigned long>(std::max(0L, settings.totalTimeoutMs));
    attr.userData = job.get();
    attr.onsuccess = onEnd;
    attr.onerror = onEnd;
    job->fetch = emscripten_fetch(&attr, url.c_str());
    if (!job->fetch) {
        job->result = fail("the browser refused the report's request");
        job->finished = true;
    }
    return job;
}

bool MailSender::sendsSettled() {
    return !deterministic_ || std::all_of(live_.begin(), live_.end(),
                                          [](const auto& j) { return j->finished.load(); });
}

void MailSender::poll(uint64_t frame) {
    lastPoll_ = frame;
    runLater();
    deliverFinished();
}

void MailSender::workerLoop() {}

} // namespace eng
