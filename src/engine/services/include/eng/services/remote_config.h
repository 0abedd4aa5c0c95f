#pragma once
// Remote configuration: flags, integers and texts by key from a JSON object fetched from a
// configured link ("remoteConfig.url"). The last good copy is cached in the data folder and read
// at start, so a run offline keeps the last settings; a missing or broken document leaves the
// callers' defaults in force. The fetch goes through a `RemoteFetcher`, so the engine's web
// client (or a test's) stands behind it.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "eng/core/result.h"

namespace eng {

/// What one fetch brought back.
struct FetchResult {
    bool ok = false;
    std::string body, error;
};

/// One GET: `done` runs on the main thread, from `poll`.
class RemoteFetcher {
  public:
    virtual ~RemoteFetcher() = default;
    virtual void get(const std::string& url, std::function<void(const FetchResult&)> done) = 0;
    /// Delivers finished requests; called once a frame.
    virtual void poll() {}
};

class RemoteConfig {
  public:
    /// Reads the cached copy from `cacheFile` (empty: no cache).
    explicit RemoteConfig(std::string cacheFile);

    bool getBool(const std::string& key, bool def) const;
    /// An integer from a number, a flag or a text of digits. A value past int's range
    /// saturates to INT_MIN or INT_MAX; a fraction is cut toward zero; any other text gives
    /// `def`.
    int getInt(const std::string& key, int def) const;
    std::string
    getString(const std::string& key,
              const std::string& def) const; // NOLINT(bugprone-easily-swappable-parameters)
    /// Sets one value, as if the document had it (the driver's `remote`, tests).
    void set(const std::string& key, nlohmann::json value);

    /// Takes a fetched document: a JSON object replaces the values and the cache; anything else
    /// is reported and changes nothing; the error says why it was refused.
    Result<> accept(const std::string& body);

    void setFetcher(std::unique_ptr<RemoteFetcher> fetcher) { fetcher_ = std::move(fetcher); }
    /// Fetches `url` now (nothing without a link or a fetcher).
    void refresh(const std::string& url);
    void poll();
    /// Completed fetches that were accepted.
    int updates() const { return updates_; }

  private:
    std::string cacheFile_;
    nlohmann::json values_ = nlohmann::json::object();
    std::unique_ptr<RemoteFetcher> fetcher_;
    int updates_ = 0;
};

} // namespace eng
