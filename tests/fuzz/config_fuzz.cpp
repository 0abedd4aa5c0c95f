// Fuzz target: a user configuration file laid over the defaults, then read the way the boot
// and the services read it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "eng/core/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using T = nlohmann::json::value_t;
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::Config config;
    if (!config.load("")) return 0;
    if (!config.overlay(text, "fuzz.json")) return 0;
    for (const char* path : {"render.renderer", "render", "a.b.c", "", "."}) {
        for (T type : {T::string, T::number_float, T::boolean, T::object})
            config.typeProblem(path, type);
        config.getString(path);
        config.getNumber(path);
        config.getBool(path);
    }
    for (const auto& [key, value] : config.all().items()) {
        config.typeProblem(key, T::string);
        config.get(key);
    }
    return 0;
}
