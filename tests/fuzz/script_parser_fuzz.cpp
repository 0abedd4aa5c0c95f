// Fuzz target: a driver script as the parser reads it, with the real component registry.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "driver/Script.h"
#include "driver/ScriptError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        // An include reads no file: what the fuzzer writes must not open the machine's files.
        driver::parseScript(text, "fuzz.lvs", [](const std::string&) -> eng::Result<std::string> {
            return eng::fail("no files while fuzzing");
        });
    } catch (const driver::MalformedLine&) {
    }
    return 0;
}
