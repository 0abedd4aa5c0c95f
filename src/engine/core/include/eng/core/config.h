#pragma once
// The game's configuration: assets/config/default.json, overlaid by a profile
// (assets/config/NAME.json) and a user file (--config), and by LATHERVALE_* environment
// variables for secrets. Read-only once the game runs.
#include "eng/core/result.h"

#include <nlohmann/json.hpp>
#include <string>

namespace eng {

class Config {
  public:
    static Config& instance();
    /// Loads the defaults, overlays the profile `config/<profile>.json` of the assets and then
    /// `userFile` when given; an error on a bad or missing file.
    Result<> load(const std::string& userFile, const std::string& profile = "");
    /// Lays a user configuration's text over the values loaded; an error when it is not a JSON
    /// object (`name` says where it came from).
    Result<> overlay(const std::string& text, const std::string& name);
    /// A value by dotted path ("ads.networkA.fill"), or `def`.
    nlohmann::json get(const std::string& path, const nlohmann::json& def = nullptr) const;
    std::string getString(const std::string& path, const std::string& def = "") const;
    double getNumber(const std::string& path, double def = 0) const;
    bool getBool(const std::string& path, bool def = false) const;
    /// Why the value at a dotted path cannot be read as `expected` (a step on the way is not an
    /// object, or the value has another type); empty when it can, or when it is absent.
    std::string typeProblem(const std::string& path, nlohmann::json::value_t expected) const;
    /// The first number setting outside its declared range (config/ranges.json: dotted keys,
    /// "*" for any one key, each with "min", "max" and "whole"), or of another type; empty when
    /// every one is in range. Load and overlay refuse a document with such a setting, so a
    /// reader can convert a number without checking it again.
    std::string rangeProblem() const;
    /// Overrides a value (tests, the driver).
    void set(const std::string& path, nlohmann::json value);
    const nlohmann::json& all() const { return doc_; }

  private:
    nlohmann::json doc_ = nlohmann::json::object();
    nlohmann::json ranges_ = nlohmann::json::object();
};

} // namespace eng
