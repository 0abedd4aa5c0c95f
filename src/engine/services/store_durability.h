#pragma once
// Whether what the settings store commits outlives the process. On the desktop it always does
// (the store's own faults are reported where they happen); a page keeps the store in memory
// and copies it to the browser's storage, which a private window or a full quota refuses.
namespace eng {

class Services;

/// Tells the player once, when the store's commits will not outlive the page.
void noteStoreDurability(Services& services);

} // namespace eng
