// What both forms of the mail sender share: nothing goes while online features are off, and
// answers (and later() calls) reach the main thread at a frame boundary, in order. The transports
// are mail_sender.cpp (SMTP) and browser/report_endpoint.cpp.
#include <utility>
#include <vector>

#include "eng/services/mail_sender.h"
#include "engine/services/mail_job.h"

namespace eng {

void MailSender::send(const MailSettings& settings, const MailMessage& message,
                      std::function<void(const MailResult&)> done) {
    if (!allowed_) {
        later([done = std::move(done)] {
            if (done) done(fail("online features are off"));
        });
        return;
    }
    std::shared_ptr<Job> job = begin(settings, message);
    job->done = std::move(done);
    job->frame = lastPoll_;
    live_.push_back(std::move(job));
}

void MailSender::later(std::function<void()> fn) {
    later_.push_back(std::move(fn));
}

size_t MailSender::pending() const {
    return live_.size();
}

void MailSender::runLater() {
    std::vector<std::function<void()>> calls;
    calls.swap(later_);
    for (auto& fn : calls)
        fn();
}

void MailSender::deliverFinished() {
    std::vector<std::shared_ptr<Job>> ready;
    for (auto it = live_.begin(); it != live_.end();) {
        if ((*it)->finished) {
            ready.push_back(std::move(*it));
            it = live_.erase(it);
        } else {
            ++it;
        }
    }
    // After the list is settled: a callback may send again.
    for (auto& j : ready)
        if (j->done) j->done(j->result);
}

} // namespace eng
