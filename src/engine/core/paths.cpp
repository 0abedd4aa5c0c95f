#include "platform/paths.h"

#include "platform/platform.h"

namespace eng {

std::string defaultDataDir() {
    return platform().userFolder("Lathervale", "Lathervale");
}

} // namespace eng
