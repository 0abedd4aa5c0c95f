#include "platform/platform.h"

#include <stdexcept>

namespace eng {

namespace {
// Constant-initialised, so a backend may install itself from a static initialiser.
constinit Platform* installed = nullptr;
} // namespace

Platform& platform() {
    if (!installed) throw std::logic_error("no platform installed (link a backend)");
    return *installed;
}

void setPlatform(Platform* p) {
    installed = p;
}

} // namespace eng
