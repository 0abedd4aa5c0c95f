/*
 * Sends mails over SMTP with libcurl, one at a time, on a worker thread. begin() builds the
 * complete payload on the caller's thread and queues the job; workerLoop() takes it, runs
 * transfer() and publishes the result; poll() then hands finished jobs to their callbacks on the
 * polling thread. mutex_ guards queued_ and stop_, and pairs with cv_ for both directions: new
 * work for the worker, finished work for a waiting poll(). The worker never touches live_, so that
 * list needs no lock. In deterministic mode poll() and sendsSettled() block, so the frame of an
 * answer does not hang on network speed.
 */
#include "eng/services/mail_sender.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <ctime>

#include "engine/services/mail_job.h"
#include "engine/services/net/curl_options.h"

namespace eng {

namespace {

// Holds copies, so the worker needs nothing of the caller's settings or message once begin() has
// returned.
struct SmtpJob : MailSender::Job {
    MailSettings settings;
    std::string payload;
    std::string from, to;
};

// Packs three bytes into 24 bits and reads them back as four 6-bit indices. Bytes missing from the
// last group count as zero and their places become '='. For "Ma", n is 2 and v is 0x4D6100, giving
// indices 19, 22 and 4, so "TWE=". Empty input gives an empty string.
std::string base64Lines(const std::string& in) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t column = 0;
    for (size_t i = 0; i < in.size(); i += 3) {
        const size_t n = std::min<size_t>(3, in.size() - i);
        uint32_t v = 0;
        for (size_t k = 0; k < 3; ++k)
            v = v << 8 | (k < n ? static_cast<unsigned char>(in[i + k]) : 0);
        for (size_t k = 0; k < 4; ++k)
            out += k <= n ? kAlphabet[(v >> (18 - 6 * k)) & 63] : '=';
        // MIME allows 76 characters to a base64 line: 19 groups, or 57 bytes of input.
        if ((column += 4) >= 76) {
            out += "\r\n";
            column = 0;
        }
    }
    // Nothing is added when the last line was just closed, so 57 bytes end in one line break, not
    // two.
    if (column) out += "\r\n";
    return out;
}

// Header values come from settings and the game: a line break there would add headers.
std::string oneLine(std::string s) {
    std::replace(s.begin(), s.end(), '\r', ' ');
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

std::string rfc5322Date() {
    const std::time_t now = std::time(nullptr);
    // This text stays as the answer when gmtime() cannot convert the time, so the header has a
    // valid form either way.
    char buf[64] = "Thu, 01 Jan 1970 00:00:00 +0000";
    if (const std::tm* t = std::gmtime(&now))
        std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S +0000", t);
    return buf;
}

// Refers to the job's payload without copying it; `at` counts the bytes curl has already taken.
struct Upload {
    const std::string& data;
    size_t at = 0;
};

// Called by curl until it returns 0, which ends the upload; that happens once `at` has reached the
// payload's size.
size_t readPayload(char* out, size_t size, size_t count, void* user) {
    auto* u = static_cast<Upload*>(user);
    const size_t n = std::min(size * count, u->data.size() - u->at);
    std::copy_n(u->data.data() + u->at, n, out);
    u->at += n;
    return n;
}

MailResult transfer(const SmtpJob& job, const std::atomic<bool>& stop);

// Ends a transfer at once when the sender is shutting down (the game quits).
int abortOnStop(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero answer makes curl_easy_perform() return with an error instead of waiting for the
    // server.
    return static_cast<const std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

} // namespace

// Date and ID come in through the stamp, so the same message and stamp give the same bytes. The
// headers pass through oneLine(); the body needs no such step because it is encoded.
std::string formatMail(const MailMessage& m, const MailStamp& stamp) {
    std::string out;
    out += "Date: " + oneLine(stamp.date) + "\r\n";
    out += "From: <" + oneLine(m.from) + ">\r\n";
    out += "To: <" + oneLine(m.to) + ">\r\n";
    out += "Subject: " + oneLine(m.subject) + "\r\n";
    out += "Message-ID: <" + oneLine(stamp.id) + ">\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: text/plain; charset=UTF-8\r\n";
    // Base64 keeps any text (long trace lines, a lone "." line, bytes that are not UTF-8) intact.
    out += "Content-Transfer-Encoding: base64\r\n\r\n";
    return out + base64Lines(m.body);
}

// curl's global set-up runs once per process, however many senders are made, and before this
// sender's worker can use curl.
MailSender::MailSender(bool deterministic) : deterministic_(deterministic) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    worker_ = std::thread([this] { workerLoop(); });
}

// Two flags, because the worker can be in two places: stop_ ends its wait for work, stopping_
// aborts a transfer under way, where mutex_ is not held. Jobs still queued are not sent, and
// callbacks not yet delivered are not called here.
MailSender::~MailSender() {
    {
        // Set under the lock, so the worker cannot test stop_, miss the change and then sleep
        // through the notification.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    stopping_ = true;
    cv_.notify_all();
    worker_.join();
}

MailRoute MailSender::route(const MailSettings& settings) {
    return settings.configured() ? MailRoute::Ready : MailRoute::NotConfigured;
}

// send() fills in `done` and `frame` after this returns, when the worker may already be busy with
// the job. That works because the worker reads neither of them.
std::shared_ptr<MailSender::Job> MailSender::begin(const MailSettings& settings,
                                                   const MailMessage& message) {
    static std::atomic<uint64_t> serial{0};
    auto job = std::make_shared<SmtpJob>();
    job->settings = settings;
    job->from = message.from;
    job->to = message.to;
    // Without an '@', find() gives npos and npos + 1 wraps to 0, so the whole sender string serves
    // as the domain. The serial keeps IDs apart for mails made within the same second.
    const std::string domain = message.from.substr(message.from.find('@') + 1);
    job->payload =
        formatMail(message, {rfc5322Date(), std::to_string(std::time(nullptr)) + "." +
                                                std::to_string(++serial) + "@" +
                                                (domain.empty() ? "lathervale" : domain)});
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(job);
    }
    cv_.notify_all();
    return job;
}

// Waits for the transfers but delivers nothing; the callbacks still need a poll(). Outside
// deterministic mode it answers true at once, even with mails on their way.
bool MailSender::sendsSettled() {
    if (!deterministic_) return true;
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [&] {
        return std::all_of(live_.begin(), live_.end(),
                           [](const auto& j) { return j->finished.load(); });
    });
    return true;
}

void MailSender::poll(uint64_t frame) {
    // Set before runLater(), so a mail sent from one of those calls carries the current frame and
    // the wait below does not block on it.
    lastPoll_ = frame;
    runLater();
    if (live_.empty()) return;
    if (deterministic_) {
        // A fixed-step run hears of a send in the frame after it began, however long it took.
        std::unique_lock lock(mutex_);
        // A mail sent after poll(10) has frame 10, so poll(11) waits for it; one sent during
        // poll(11) has frame 11 and is passed over.
        cv_.wait(lock, [&] {
            return std::all_of(live_.begin(), live_.end(),
                               [&](const auto& j) { return j->frame >= frame || j->finished; });
        });
    }
    deliverFinished();
}

void MailSender::workerLoop() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            cv_.wait(lock, [&] { return stop_ || !queued_.empty(); });
            if (stop_) return;
            job = std::move(queued_.front());
            queued_.pop_front();
        }
        // Runs without the lock, so begin() can queue further mails during a slow transfer. The
        // cast holds because begin() queues nothing but SmtpJob objects.
        MailResult r = transfer(static_cast<const SmtpJob&>(*job), stopping_);
        {
            // The result is written before `finished`, since deliverFinished() reads the flag
            // without the lock and then uses the result. Holding mutex_ keeps a waiter from
            // missing the change between its test and its sleep.
            std::lock_guard lock(mutex_);
            job->result = std::move(r);
            job->finished = true;
        }
        cv_.notify_all();
    }
}

namespace {

// Uses a fresh curl handle for each mail. curl copies the string options but keeps bare pointers
// to the recipient list, the upload state and the error buffer, so these must live until the
// transfer is over.
MailResult transfer(const SmtpJob& job, const std::atomic<bool>& stop) {
    CURL* curl = curl_easy_init();
    if (!curl) return fail("could not start a mail transfer");
    const MailSettings& s = job.settings;
    char errors[CURL_ERROR_SIZE] = {};
    const std::string url = "smtp://" + s.host + ":" + std::to_string(s.port);
    curl_slist* rcpt = curl_slist_append(nullptr, ("<" + job.to + ">").c_str());
    Upload upload{job.payload};
    const std::string from = "<" + job.from + ">";
    CurlOptions o(curl);
    // After a refused option the rest of the chain does nothing, and the mail is not attempted.
    // NOSIGNAL keeps curl's time-outs from using signals, which do not suit a worker thread;
    // NOPROGRESS must be 0 or curl would not call abortOnStop().
    o.set(CURLOPT_URL, "CURLOPT_URL", url.c_str())
        .set(CURLOPT_PROTOCOLS_STR, "CURLOPT_PROTOCOLS_STR", "smtp")
        .set(CURLOPT_USE_SSL, "CURLOPT_USE_SSL",
             static_cast<long>(CURLUSESSL_ALL)) // STARTTLS or nothing
        .set(CURLOPT_SSL_VERIFYPEER, "CURLOPT_SSL_VERIFYPEER", 1L)
        .set(CURLOPT_SSL_VERIFYHOST, "CURLOPT_SSL_VERIFYHOST", 2L)
        .set(CURLOPT_USERNAME, "CURLOPT_USERNAME", s.account.c_str())
        .set(CURLOPT_PASSWORD, "CURLOPT_PASSWORD", s.password.c_str())
        .set(CURLOPT_MAIL_FROM, "CURLOPT_MAIL_FROM", from.c_str())
        .set(CURLOPT_MAIL_RCPT, "CURLOPT_MAIL_RCPT", rcpt)
        .set(CURLOPT_READFUNCTION, "CURLOPT_READFUNCTION", readPayload)
        .set(CURLOPT_READDATA, "CURLOPT_READDATA", &upload)
        .set(CURLOPT_UPLOAD, "CURLOPT_UPLOAD", 1L)
        .timeouts(s.connectTimeoutMs, s.totalTimeoutMs)
        .set(CURLOPT_NOSIGNAL, "CURLOPT_NOSIGNAL", 1L)
        .set(CURLOPT_XFERINFOFUNCTION, "CURLOPT_XFERINFOFUNCTION", abortOnStop)
        .set(CURLOPT_XFERINFODATA, "CURLOPT_XFERINFODATA", &stop)
        .set(CURLOPT_NOPROGRESS, "CURLOPT_NOPROGRESS", 0L)
        .set(CURLOPT_ERRORBUFFER, "CURLOPT_ERRORBUFFER", errors);
    if (!s.caFile.empty()) o.set(CURLOPT_CAINFO, "CURLOPT_CAINFO", s.caFile.c_str());
    MailResult r;
    if (!o.error().empty()) {
        r = fail(o.error());
    } else if (const CURLcode rc = curl_easy_perform(curl); rc != CURLE_OK) {
        // curl does not fill the buffer for each kind of failure; the code's general text stands
        // in when it is empty.
        r = fail(errors[0] ? std::string(errors) : curl_easy_strerror(rc));
    }
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(curl);
    return r;
}

} // namespace

} // namespace eng
