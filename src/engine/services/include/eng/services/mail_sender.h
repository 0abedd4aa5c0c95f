#pragma once
// Sends e-mail through an SMTP submission server with libcurl, off the main thread: STARTTLS is
// required (a server that does not offer it gets nothing), the server's certificate is verified,
// the account logs in, and connect and total time-outs bound every send. Results are handed to
// the main thread by poll(), which the frame loop calls once a frame. A page cannot speak SMTP:
// there a message goes as a JSON POST to an https report endpoint, when one is configured
// (browser/report_endpoint.cpp).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "eng/core/result.h"

namespace eng {

struct MailSettings {
    std::string host;     ///< the submission server's name (checked against its certificate)
    int port = 587;       ///< submission with STARTTLS
    std::string account;  ///< user name and sender address
    std::string password; ///< never logged, never part of an error
    std::string caFile;   ///< certificates to trust instead of the system's; empty: the system's
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 30'000;

    /// Whether a host and an account are set.
    bool configured() const { return !host.empty() && !account.empty(); }
};

struct MailMessage {
    std::string from, to, subject;
    std::string body; ///< lines end in "\n"; sent as UTF-8 text
};

/// Whether the server took a message; failed, why not (curl's words, no credentials).
using MailResult = Result<>;

struct MailStamp {
    std::string date; ///< RFC 5322 date
    std::string id;   ///< Message-ID without its angle brackets
};

/// Whether a message can go anywhere from this edition.
enum class MailRoute {
    Ready,         ///< it can be sent
    NotConfigured, ///< the desktop: no mail host or account is set
    Unavailable,   ///< a page: it cannot mail, and no https report endpoint is set
};

/// The message as it goes on the wire: headers, a blank line and the base64 body, CRLF lines.
std::string formatMail(const MailMessage& m, const MailStamp& stamp);

class MailSender {
  public:
    /// `deterministic`: poll() waits for sends begun in an earlier frame (fixed-step runs).
    explicit MailSender(bool deterministic);
    ~MailSender();
    MailSender(const MailSender&) = delete;
    MailSender& operator=(const MailSender&) = delete;

    /// Queues a message; `done` runs on the main thread, from poll(), once the server answered.
    void send(const MailSettings& settings, const MailMessage& message,
              std::function<void(const MailResult&)> done);
    /// Runs `fn` on the main thread at the next poll: for what must not run inside a log callback,
    /// where the log takes no further entries.
    void later(std::function<void()> fn);
    /// Hands finished sends to their callbacks. Main thread, once a frame.
    void poll(uint64_t frame);
    /// Sends queued or in flight.
    size_t pending() const;
    /// Off: a send fails at the next poll with "online features are off"; nothing is sent.
    void setAllowed(bool on) { allowed_ = on; }
    bool allowed() const { return allowed_; }
    /// Whether a message sent with `settings` can go anywhere from this edition.
    static MailRoute route(const MailSettings& settings);
    /// Deterministic mode, before a frame: whether every send begun so far has its answer, so
    /// that the next poll() hands them all over. The desktop waits here for its worker and says
    /// true; a page cannot wait, so there it says false while one is out (as the web client's
    /// transfersSettled()).
    bool sendsSettled();

    struct Job; ///< one queued message, shared with the transport

  private:
    /// The form's own job for a message, already on its way (or failed).
    std::shared_ptr<Job> begin(const MailSettings& settings, const MailMessage& message);
    /// Runs what later() queued.
    void runLater();
    /// Hands every finished send to its callback.
    void deliverFinished();
    void workerLoop();

    bool deterministic_;
    bool allowed_ = true;
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::shared_ptr<Job>> queued_;
    std::vector<std::shared_ptr<Job>> live_; ///< main thread only
    uint64_t lastPoll_ = 0;
    std::vector<std::function<void()>> later_; ///< main thread only
    bool stop_ = false;
    std::atomic<bool> stopping_{false}; ///< read by a transfer in flight
    std::thread worker_;
};

/// The running engine's mail sender (SMTP off the main thread).
MailSender& mail();

} // namespace eng
