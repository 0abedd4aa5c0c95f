#include "eng/core/paths.h"

#include "eng/core/log.h"
#include "eng/core/platform.h"

#include <filesystem>
#include <system_error>

#include <sys/stat.h>

#if defined(__linux__) && !defined(__ANDROID__)
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>
#endif

namespace eng {

namespace {

constexpr const char* kApp = "Lathervale";

bool absolute(const char* path) {
    return path && path[0] == '/';
}

} // namespace

std::string xdgDataHome(const char* xdgDataHomeVar, const char* homeVar,
                        const std::string& passwdHome) {
    if (absolute(xdgDataHomeVar)) return xdgDataHomeVar;
    if (absolute(homeVar)) return std::string(homeVar) + "/.local/share";
    if (absolute(passwdHome.c_str())) return passwdHome + "/.local/share";
    return {};
}

#if defined(__linux__) && !defined(__ANDROID__)

namespace {

std::string passwdHome() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buf(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buf.data(), buf.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return {};
    return found->pw_dir;
}

} // namespace

void moveNestedDataUp(const std::filesystem::path& dir) {
    const std::filesystem::path old = dir / kApp;
    std::error_code ec;
    if (!std::filesystem::is_directory(old, ec)) return;
    bool left = false;
    for (const auto& entry : std::filesystem::directory_iterator(old, ec)) {
        const std::filesystem::path to = dir / entry.path().filename();
        std::error_code moveEc;
        if (std::filesystem::exists(to, moveEc)) {
            left = true; // the new folder has its own: the old one stays where it was
            continue;
        }
        std::filesystem::rename(entry.path(), to, moveEc);
        if (moveEc) left = true;
    }
    if (!left) std::filesystem::remove(old, ec);
    if (left)
        log::warning("PATHS: some of the old data folder " + old.string() +
                     " could not be moved into " + dir.string() + "; it is kept as it was");
    else
        log::info("PATHS: moved the data folder " + old.string() + " to " + dir.string());
}

// SDL_GetPrefPath (the platform's user folder) takes an empty XDG_DATA_HOME or HOME as a folder and
// would put the data at the file system's root; the folder is found here instead, in the same
// layout.
std::string defaultDataDir() {
    const std::string base =
        xdgDataHome(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), passwdHome());
    if (base.empty()) {
        log::error("PATHS: no usable XDG_DATA_HOME, HOME or home folder: nothing will be saved");
        return {};
    }
    // One folder named after the game (earlier versions nested it in a second one of the same
    // name, as the organisation and the app).
    const std::filesystem::path dir = std::filesystem::path(base) / kApp;
    std::error_code ec;
    const bool made = std::filesystem::create_directories(dir, ec);
    if (!ec) moveNestedDataUp(dir);
    if (ec) {
        log::error("PATHS: cannot make the data folder " + dir.string() + ": " + ec.message());
        return {};
    }
    // Private to the player, as SDL makes it.
    if (made) std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    return dir.string() + "/";
}

#else

std::string defaultDataDir() {
    constexpr const char* kOrg = "Lathervale"; // the user folder's layout is SDL's there
    auto dir = platform().userFolder(kOrg, kApp);
    if (!dir || dir->empty()) {
        log::error("PATHS: no data folder: " + (dir ? std::string() : dir.error().message));
        return {};
    }
    return *dir;
}

#endif

void keepFilesPrivate() {
    ::umask(077);
}

} // namespace eng
