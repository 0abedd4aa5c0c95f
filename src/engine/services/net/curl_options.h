#pragma once
// Sets the options of one curl transfer and keeps the first that curl refused, so a transfer
// never runs with a setting silently missing (a refused time-out would let it wait for ever).
#include <curl/curl.h>

#include <string>
#include <utility>

namespace eng {

class CurlOptions {
  public:
    explicit CurlOptions(CURL* easy) : easy_(easy) {}

    template <class T> CurlOptions& set(CURLoption option, const char* name, T value) {
        if (!error_.empty()) return *this;
        const CURLcode rc = curl_easy_setopt(easy_, option, value);
        if (rc != CURLE_OK) refused(name, curl_easy_strerror(rc));
        return *this;
    }
    /// Both time-outs, in ms. curl reads 0 as "none" and takes a negative value as a huge
    /// unsigned one, so either would let a stalled server hold the transfer: refused here.
    CurlOptions& timeouts(long connectMs, long totalMs) {
        for (auto [ms, name] : {std::pair{connectMs, "CURLOPT_CONNECTTIMEOUT_MS"},
                                std::pair{totalMs, "CURLOPT_TIMEOUT_MS"}})
            if (error_.empty() && ms <= 0) refused(name, std::to_string(ms) + " ms is no time-out");
        return set(CURLOPT_CONNECTTIMEOUT_MS, "CURLOPT_CONNECTTIMEOUT_MS", connectMs)
            .set(CURLOPT_TIMEOUT_MS, "CURLOPT_TIMEOUT_MS", totalMs);
    }
    /// Empty while every option was taken.
    const std::string& error() const { return error_; }

  private:
    // Appended piece by piece: GCC 12 misreads an operator+ chain that starts from a short
    // literal as writing past the small-string buffer (-Warray-bounds at -O2).
    void refused(const char* name, const std::string& why) {
        error_ = "the transfer option ";
        error_ += name;
        error_ += " was refused (";
        error_ += why;
        error_ += ')';
    }

    CURL* easy_;
    std::string error_;
};

} // namespace eng
