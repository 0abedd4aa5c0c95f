/*
 * Holds the remote settings as one JSON object, starting from the cached copy on disk, and answers
 * typed lookups with the caller's default when a key is missing or unusable. A download started by
 * refresh() ends in accept(), which replaces the whole object and then rewrites the cache. A
 * failed download or a body that does not parse changes neither, so the getters go on answering
 * from the values already held.
 */
#include "eng/services/remote_config.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "eng/core/log.h"

namespace eng {

namespace {
// Turns parse exceptions into a failed Result, and refuses arrays and bare values because the
// getters look settings up by key.
Result<nlohmann::json> parseObject(const std::string& text) {
    try {
        nlohmann::json j = nlohmann::json::parse(text);
        if (!j.is_object()) return fail("the document is not a JSON object");
        return j;
    } catch (const nlohmann::json::exception& e) {
        return fail(e.what());
    }
}
} // namespace

RemoteConfig::RemoteConfig(std::string cacheFile) : cacheFile_(std::move(cacheFile)) {
    if (cacheFile_.empty()) return;
    std::ifstream in(cacheFile_, std::ios::binary);
    if (!in) return;
    std::stringstream s;
    s << in.rdbuf();
    if (auto cached = parseObject(s.str()))
        values_ = *std::move(cached);
    else
        log::warning("CONFIG: ignoring the cached remote configuration " + cacheFile_ + ": " +
                     cached.error().message);
}

// Among strings only exactly "true" and "1" count as true: "yes" gives false, not def. Null,
// arrays and objects give def.
bool RemoteConfig::getBool(const std::string& key, bool def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number()) return it->get<double>() != 0;
    if (it->is_string()) return *it == "true" || *it == "1";
    return def;
}

int RemoteConfig::getInt(const std::string& key, int def) const {
    constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    // Tested first because is_number_integer() also holds for unsigned values: 2^63 read as a
    // signed number would turn negative and clamp to kMin instead of kMax.
    if (it->is_number_unsigned())
        return static_cast<int>(std::min<std::uint64_t>(it->get<std::uint64_t>(), kMax));
    if (it->is_number_integer())
        return static_cast<int>(std::clamp<std::int64_t>(it->get<std::int64_t>(), kMin, kMax));
    if (it->is_number()) {
        // Checked before the conversion, which is undefined for a value int cannot hold.
        const double d = it->get<double>();
        if (std::isnan(d)) return def;
        if (d <= kMin) return kMin;
        if (d >= kMax) return kMax;
        return static_cast<int>(d);
    }
    if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
    if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        std::int64_t v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // The whole text must be a number, so "12px" gives def. An overflowing number is still
        // consumed to its end and passes this test, which lets the next line saturate it by its
        // sign.
        if (end != text.data() + text.size() || text.empty()) return def;
        if (ec == std::errc::result_out_of_range) return text[0] == '-' ? kMin : kMax;
        if (ec != std::errc()) return def;
        return static_cast<int>(std::clamp<std::int64_t>(v, kMin, kMax));
    }
    return def;
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): as Config::getString
std::string RemoteConfig::getString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->is_null()) return def;
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// Lasts until the next accepted download, which replaces the whole object; the cache file is not
// written here.
void RemoteConfig::set(const std::string& key, nlohmann::json value) {
    values_[key] = std::move(value);
}

// The body is parsed before values_ is touched, so a bad one leaves the settings and updates_ as
// they were. Failing to write the cache is only logged, since the new values are already in use.
Result<> RemoteConfig::accept(const std::string& body) {
    auto j = parseObject(body);
    if (!j) return fail(j.error().message);
    values_ = *std::move(j);
    ++updates_;
    if (cacheFile_.empty()) return {};
    // Written beside and renamed, so a crash mid-write leaves the previous good copy.
    std::string tmp = cacheFile_ + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << values_.dump(1);
        if (!out) {
            log::warning("CONFIG: cannot cache the remote configuration in " + tmp);
            return {};
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, cacheFile_, ec);
    if (ec) log::warning("CONFIG: cannot cache the remote configuration: " + ec.message());
    return {};
}

void RemoteConfig::refresh(const std::string& url) {
    if (url.empty() || !fetcher_) return;
    // The callback holds this, so the object must outlive a pending request.
    fetcher_->get(url, [this, url](const FetchResult& r) {
        std::string why = r.error;
        if (r.ok) {
            const auto accepted = accept(r.body);
            if (accepted) {
                log::info("CONFIG: remote configuration updated from " + url);
                return;
            }
            why = accepted.error().message;
        }
        log::warning("CONFIG: remote configuration not updated from " + url + ": " + why +
                     "; keeping the last good copy");
    });
}

void RemoteConfig::poll() {
    if (fetcher_) fetcher_->poll();
}

} // namespace eng
