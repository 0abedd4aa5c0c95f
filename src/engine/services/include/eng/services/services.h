#pragma once
// System services the game reaches through the engine: links, toasts, sharing, quitting and
// the device description. Every call is also recorded, so checks can see what was asked for.
#include <string>
#include <vector>

namespace eng {

class Overlay;

/// The device as an error report describes it. On Linux from the system (docs/android.md has
/// what each value is on a phone); the unique id is this installation's own random id.
struct DeviceInfo {
    std::string model, name, kind, uniqueId, os;
    int memoryMB = 0, processors = 0;
    std::string processorType;
    int screenWidth = 0, screenHeight = 0;
    float dpi = 0;
    bool fullscreen = false;
    std::string graphicsName, graphicsVendor;
    int graphicsMemoryMB = 0;
    int graphicsFillRate = -1; ///< unknown on every platform we run on
    int maxTextureSize = 0;
};

/// The stored-settings key of the installation's random id (made on first use).
inline constexpr const char* kDeviceIdKey = "DeviceUniqueId";

class Services {
  public:
    virtual ~Services() = default;
    /// Opens a link in the system browser (or store app); false when it was refused or the
    /// system could not open it.
    virtual bool openUrl(const std::string& url);
    /// Shows a toast at the bottom of the screen for the long duration.
    virtual void toast(const std::string& text);
    /// The system share sheet with a text and an image file. A desktop has none: the file stays
    /// where it was saved and a toast tells the player where.
    virtual void share(const std::string& text, const std::string& imagePath,
                       const std::string& subject = "");
    /// The device; `uniqueId` is the installation's id when one was made, else empty.
    virtual DeviceInfo device() const;
    /// The installation's random id, made and stored on the first call (an error report is the
    /// only thing that needs one, so no id exists until a report goes out).
    std::string installationId();

    /// Opened links, shown toasts and shares, in order.
    std::vector<std::string> urls, toasts, shares;
    /// Whether openUrl reaches the real system opener (off headless).
    bool liveOpener = false;
    /// Where toasts show (set by the engine).
    Overlay* overlay = nullptr;
};

} // namespace eng
