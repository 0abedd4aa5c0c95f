#include "engine/services/store_durability.h"

namespace eng {

// The desktop store writes its file directly: nothing to tell.
void noteStoreDurability(Services& /*services*/) {}

} // namespace eng
