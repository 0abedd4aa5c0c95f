// Reachability in a page: the browser's own online state (a page cannot see the interfaces).
#include <emscripten.h>

#include "eng/services/net/network.h"

namespace eng {

bool anyInterfaceUp() {
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
}

} // namespace eng
