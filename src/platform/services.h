#pragma once
// System services the game reaches through the engine: links, toasts, sharing, quitting and
// the device description. Every call is also recorded, so checks can see what was asked for.
#include <string>
#include <vector>

namespace eng {

class Overlay;

struct DeviceInfo {
    std::string model, name, kind, uniqueId, os, graphics;
    int memoryMB = 0, processors = 0;
};

class Services {
  public:
    virtual ~Services() = default;
    /// Opens a link in the system browser (or store app).
    virtual void openUrl(const std::string& url);
    /// Shows a toast at the bottom of the screen for the long duration.
    virtual void toast(const std::string& text);
    /// The system share sheet with a text and an image file. A desktop has none: the file stays
    /// where it was saved and a toast tells the player where.
    virtual void share(const std::string& text, const std::string& imagePath,
                       const std::string& subject = "");
    virtual DeviceInfo device() const;

    /// Opened links, shown toasts and shares, in order.
    std::vector<std::string> urls, toasts, shares;
    /// Whether openUrl reaches the real system opener (off headless).
    bool liveOpener = false;
    /// Where toasts show (set by the engine).
    Overlay* overlay = nullptr;
};

} // namespace eng
