#pragma once
// System services the game reaches through the engine: links, toasts, sharing, quitting and
// the device description. Every call is also recorded, so checks can see what was asked for.
#include <string>
#include <vector>

namespace eng {

struct DeviceInfo {
    std::string model, name, kind, uniqueId, os, graphics;
    int memoryMB = 0, processors = 0;
};

class Services {
  public:
    virtual ~Services() = default;
    /// Opens a link in the system browser (or store app).
    virtual void openUrl(const std::string& url);
    virtual void toast(const std::string& text);
    virtual void share(const std::string& text, const std::string& imagePath);
    virtual DeviceInfo device() const;

    /// Opened links, shown toasts and shares, in order.
    std::vector<std::string> urls, toasts, shares;
    /// Whether openUrl reaches the real system opener (off headless).
    bool liveOpener = false;
};

} // namespace eng
