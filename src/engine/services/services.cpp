/*
 * Carries out the game's requests for links, toasts and shares, recording each in a list and the
 * log, and describes the machine it runs on. device() starts from what the platform reports, adds
 * what Linux exposes in its system files, names the gaps, and takes screen details from the
 * running engine. It only reads the installation id, while installationId() also creates and
 * stores one, so that call has to come first for a new installation's id to appear.
 */
#include "eng/services/services.h"

#include <cstdint>
#include <fstream>
#include <iomanip>
#include <random>
#include <sstream>
#include <thread>

#ifdef __linux__
#include <sys/utsname.h>
#include <unistd.h>
#endif

#include "eng/core/backend.h"
#include "eng/core/log.h"
#include "eng/core/platform.h"
#include "eng/core/translations.h"
#include "eng/services/engine.h"
#include "eng/services/overlay.h"
#include "eng/services/settings_store.h"

namespace eng {

bool Services::openUrl(const std::string& url) {
    // Recorded before the check below, so urls also lists the links that are refused.
    urls.push_back(url);
    log::info("SERVICES: open link " + url);
    // Only links the game builds from its configuration reach here; refuse anything that is
    // not a web link so a bad setting cannot launch a local program.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0 &&
        url.rfind("market://", 0) != 0) {
        log::warning("SERVICES: not opening '" + url + "': not a web link");
        return false;
    }
    // Without liveOpener an accepted link counts as opened, though nothing is handed to the
    // platform.
    if (!liveOpener) return true;
    if (auto opened = platform().openLink(url); !opened) {
        log::warning("SERVICES: cannot open link: " + opened.error().message);
        return false;
    }
    return true;
}

void Services::toast(const std::string& text) {
    toasts.push_back(text);
    log::info("SERVICES: toast " + text);
    if (overlay) overlay->toast(text);
}

void Services::share(const std::string& text, const std::string& imagePath,
                     const std::string& subject) {
    // Text "Hi" with image "a.png" is recorded as "Hi [a.png]"; the subject goes to the log only.
    // An image also adds a toast, and so an entry in toasts.
    shares.push_back(text + (imagePath.empty() ? "" : " [" + imagePath + "]"));
    log::info("SERVICES: share " + (subject.empty() ? "" : subject + ": ") + text);
    if (!imagePath.empty()) toast(fill(tr("Saved to %s"), {imagePath}));
}

namespace {

// A file that is absent or unreadable gives an empty string, which device() takes as not known.
std::string firstLine(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
        line.pop_back();
    return line;
}

// The value of "key : value" lines such as /proc/cpuinfo's, or of KEY="value" in os-release.
std::string field(std::ifstream in, const std::string& key, char sep) {
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find(sep);
        if (at == std::string::npos) continue;
        std::string k = line.substr(0, at), v = line.substr(at + 1);
        // cpuinfo pads its keys with tabs before the colon, so the key is trimmed before it is
        // compared. The first match wins, which there means the first processor listed.
        while (!k.empty() && (k.back() == ' ' || k.back() == '\t'))
            k.pop_back();
        if (k != key) continue;
        const size_t b = v.find_first_not_of(" \t\"");
        const size_t e = v.find_last_not_of(" \t\"");
        // A value of nothing but blanks and quotes has no first character to keep, and substr()
        // would throw on npos.
        return b == std::string::npos ? std::string() : v.substr(b, e - b + 1);
    }
    return {};
}

std::string gpuVendor(const std::string& pciId) {
    if (pciId == "0x8086") return "Intel";
    if (pciId == "0x10de") return "NVIDIA";
    if (pciId == "0x1002") return "AMD";
    return pciId.empty() ? "unknown" : pciId;
}

// 128 random bits, as 32 hex digits: names this installation and nothing else.
std::string newInstallationId() {
    std::random_device rd;
    std::ostringstream out;
    out << std::hex << std::setfill('0');
    // Four 32-bit draws make the 128 bits. The width applies to one output only, so it is set each
    // time; the zero fill keeps 0x1f as "0000001f" and the length at 32.
    for (int i = 0; i < 4; ++i)
        out << std::setw(8) << static_cast<uint32_t>(rd());
    return out.str();
}

} // namespace

DeviceInfo Services::device() const {
    DeviceInfo d;
    d.kind = "Desktop";
    const Platform::Machine machine = platform().machine();
    d.memoryMB = machine.memoryMB;
    d.processors = machine.processors;
#ifdef __linux__
    d.model = firstLine("/sys/devices/virtual/dmi/id/product_name");
    // Zeroed and filled to one byte less than its size, so a name cut short still ends in NUL.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0) d.name = host;
    utsname u{};
    const std::string kernel = uname(&u) == 0 ? std::string(u.sysname) + " " + u.release : "";
    const std::string distro = field(std::ifstream("/etc/os-release"), "PRETTY_NAME", '=');
    d.os = distro.empty() ? kernel : distro + " (" + kernel + ")";
    d.processorType = field(std::ifstream("/proc/cpuinfo"), "model name", ':');
    d.graphicsVendor = gpuVendor(firstLine("/sys/class/drm/card0/device/vendor"));
    const std::string vram = firstLine("/sys/class/drm/card0/device/mem_info_vram_total");
    // The driver reports bytes; shifting by 20 gives whole megabytes, so 8589934592 becomes 8192.
    if (!vram.empty()) d.graphicsMemoryMB = static_cast<int>(std::stoll(vram) >> 20);
#endif
    // Fills only what is still empty, so it must follow the Linux readings; elsewhere it supplies
    // these fields.
    if (d.model.empty()) d.model = machine.system + " computer";
    if (d.name.empty()) d.name = "unknown";
    if (d.os.empty()) d.os = machine.system;
    if (d.processorType.empty()) d.processorType = "unknown";
    if (d.graphicsVendor.empty()) d.graphicsVendor = "unknown";
    // With no engine running, the screen fields and uniqueId keep their initial values.
    if (Engine* e = Engine::tryCurrent()) {
        const ScreenInfo screen = e->backend().screen();
        d.screenWidth = screen.width;
        d.screenHeight = screen.height;
        d.dpi = screen.dpi;
        d.fullscreen = screen.fullscreen;
        d.graphicsName = screen.renderer;
        d.maxTextureSize = screen.maxTextureSize;
        d.uniqueId = e->settings().getString(kDeviceIdKey);
    }
    return d;
}

std::string Services::installationId() {
    Engine* e = Engine::tryCurrent();
    if (!e) return {};
    // Not a hardware id: a children's game sends nothing that follows the device around.
    SettingsStore& store = e->settings();
    std::string id = store.getString(kDeviceIdKey);
    // Made once and stored, so later calls return the same id for as long as the settings store
    // keeps it.
    if (id.empty()) {
        id = newInstallationId();
        store.setString(kDeviceIdKey, id);
    }
    return id;
}

} // namespace eng
