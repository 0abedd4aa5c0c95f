// Fuzz target: a driver script as the parser reads it, with the real component registry.
#include <cstddef>
#include <cstdint>
#include <string>

#include "driver/Script.h"
#include "driver/ScriptError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        driver::parseScript(text);
    } catch (const driver::MalformedLine&) {
    }
    return 0;
}
