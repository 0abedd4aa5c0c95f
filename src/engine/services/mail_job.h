#pragma once
// A message on its way, as both forms of the mail sender keep it (the desktop's SMTP worker, the
// page's report endpoint); each form derives its transport's state from it.
#include <atomic>
#include <cstdint>
#include <functional>

#include "eng/services/mail_sender.h"

namespace eng {

struct MailSender::Job {
    std::function<void(const MailResult&)> done;
    uint64_t frame = 0; ///< the last poll before the send began
    MailResult result;  ///< written by the transport before `finished` is set
    std::atomic<bool> finished{false};

    Job() = default;
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
    virtual ~Job() = default;
};

} // namespace eng
