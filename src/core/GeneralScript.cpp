/*
 * Keeps the latest report and a running count in static fields, shared by all instances, and
 * clears both when a run reset calls the registered lambda.
 */
#include "core/GeneralScript.h"

#include "eng/core/run_state.h"

std::string GeneralScript::lastReport;
int GeneralScript::reportCount = 0;

void GeneralScript::Report(const std::string& message, const std::string& tag) {
    lastReport = tag + ": " + message;
    ++reportCount;
}

ENG_REGISTER(GeneralScript) {
    t.staticField("lastReport", &GeneralScript::lastReport)
        .staticField("reportCount", &GeneralScript::reportCount);
    eng::addRunReset([] {
        GeneralScript::lastReport.clear();
        GeneralScript::reportCount = 0;
    });
}
