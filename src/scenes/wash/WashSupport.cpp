/*
 * Reads the controller's numbered lists through ListEntry, passing along the controller's
 * description and the list's name to identify the entry.
 */
#include "scenes/wash/WashSupport.h"

#include "core/ListEntry.h"
#include "scenes/wash/washScr.h"

namespace washsupport {

bool DoneWashing(const washScr& w, int n) {
    return ListEntry(w.doneWashing, n, w.describe() + ": doneWashing");
}

eng::Object& Detergent(const washScr& w, int n) {
    return *ListEntry(w.detergents, n, w.describe() + ": detergents");
}

} // namespace washsupport
