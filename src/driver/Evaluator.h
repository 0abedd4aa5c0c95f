#pragma once
// Reads and sets script values against the running game, and tests expressions.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver/ValueForm.h"
#include "eng/core/log.h"

namespace eng {
class Engine;
}

namespace driver {

class Evaluator {
  public:
    /// `logs` is what the run has logged so far (log("text") counts in it).
    Evaluator(eng::Engine& engine, const std::vector<eng::LogEntry>& logs)
        : engine_(engine), logs_(logs) {}

    /// The current value; throws RunFailure when what it reads is missing.
    nlohmann::json get(const ValueForm& v) const;
    /// Sets a settable form; throws RunFailure when that cannot be done.
    void set(const ValueForm& target, const nlohmann::json& value) const;
    /// Whether `e` holds now; `detail` gets the values it saw ("gm.ctr = 2").
    bool holds(const Expr& e, std::string& detail) const;

  private:
    eng::Engine& engine_;
    const std::vector<eng::LogEntry>& logs_;
};

} // namespace driver
