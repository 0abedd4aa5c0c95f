/*
 * Binds the driver's stream-taking functions to the standard streams; DumpScene also passes
 * stderr, apart from the JSON on stdout.
 */
#include "driver/Driver.h"

#include <iostream>

#include "driver/ScriptRunner.h"

int RunScript(const std::string& file, const BootOptions& options) {
    return driver::runScriptFile(file, options, std::cout);
}

int ListScript(const std::string& file) {
    return driver::listScriptFile(file, std::cout);
}

int DumpScene(int index, const BootOptions& options) {
    return driver::dumpSceneTo(index, options, std::cout, std::cerr);
}
