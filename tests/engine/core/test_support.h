/*
 * Gives a test an engine on the null backend and collects what is logged during its life. Tests
 * step the frames by hand, then search the entries by type and text.
 */
#pragma once
// A fresh headless engine per test, with log capture.
#include <memory>
#include <string>
#include <vector>

#include "eng/backend/backends.h"
#include "eng/core/log.h"
#include "eng/services/engine.h"

namespace eng::test {

struct EngineFixture {
    std::unique_ptr<Engine> engine;
    std::vector<LogEntry> logs;
    int listener = 0;
    EngineFixture() {
        log::setStderrLevel(LogType::Assert);
        listener = log::addListener([this](const LogEntry& e) { logs.push_back(e); });
        engine = std::make_unique<Engine>(makeNullBackend());
    }
    ~EngineFixture() {
        // The engine goes first, so anything it logs on the way down still has a listener. The
        // listener holds `this` and must be removed before `logs` is gone.
        engine.reset();
        log::removeListener(listener);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->frame();
    }
    int logsContaining(const std::string& text, LogType type) const {
        int n = 0;
        for (auto& e : logs)
            if (e.type == type && (e.message.find(text) != std::string::npos ||
                                   e.trace.find(text) != std::string::npos))
                ++n;
        return n;
    }
};

} // namespace eng::test
