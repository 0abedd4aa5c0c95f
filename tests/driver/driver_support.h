#pragma once
// Runs driver scripts in-process against the fixture assets in tests/data/driver.
#include <sstream>
#include <string>

#include "core/Boot.h"
#include "driver/ScriptRunner.h"

namespace drivertest {

struct Run {
    int code = -1;
    std::string out;
    /// The tally line the run ends with.
    std::string last() const {
        std::string s = out;
        while (!s.empty() && s.back() == '\n')
            s.pop_back();
        size_t nl = s.rfind('\n');
        return nl == std::string::npos ? s : s.substr(nl + 1);
    }
    bool has(const std::string& text) const { return out.find(text) != std::string::npos; }
};

inline BootOptions fixtureOptions() {
    BootOptions o;
    o.headless = true;
    o.assetDir = LV_TEST_DATA "/driver";
    return o;
}

inline Run run(const std::string& script, const BootOptions& o = fixtureOptions()) {
    std::ostringstream out;
    Run r;
    r.code = driver::runScriptText(script, "t.lvs", o, out);
    r.out = out.str();
    return r;
}

} // namespace drivertest
