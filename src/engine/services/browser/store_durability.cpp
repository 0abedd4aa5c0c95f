// The page's store is SQLite on emscripten's in-memory file system, copied to IndexedDB after
// every write and when the page is hidden or left (store_sync.js). When the browser refuses
// IndexedDB (a private window, storage off, a full quota), the game plays on from memory, and
// the player is told once that progress will not be kept.
#include <emscripten.h>

#include "eng/core/log.h"
#include "eng/services/engine.h"
#include "eng/services/services.h"
#include "engine/services/store_durability.h"

namespace eng {

namespace {
constexpr const char* kNotKept =
    "Progress will not be kept: this browser does not let the game save.";
bool told = false;

void tell(Services& services) {
    if (told) return;
    told = true;
    log::warning(
        "SETTINGS: the browser keeps no storage for this page: progress lives in memory only");
    services.toast(kNotKept);
}
} // namespace

void noteStoreDurability(Services& services) {
    if (EM_ASM_INT({ return Module.lvStoreVolatile ? 1 : 0; })) tell(services);
}

} // namespace eng

// Called by store_sync.js when a copy to IndexedDB fails while the game plays (a full quota).
extern "C" EMSCRIPTEN_KEEPALIVE void lv_store_became_volatile() {
    if (eng::Engine* e = eng::Engine::tryCurrent()) eng::tell(e->services());
}
