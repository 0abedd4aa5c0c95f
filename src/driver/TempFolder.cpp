/*
 * Ties a uniquely named folder to an object's lifetime, so the object must outlive every use of
 * its path.
 */
#include "driver/TempFolder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <stdlib.h>
#include <vector>

namespace driver {

TempFolder::TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "lathervale-run-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    // mkdtemp replaces the X characters in place, so it needs a writable buffer with a terminating
    // zero.
    buf.push_back('\0');
    // mkdtemp creates the folder with owner-only access, unlike a guessed name.
    if (!mkdtemp(buf.data()))
        throw std::runtime_error("cannot create a temporary data folder: " +
                                 std::string(std::strerror(errno)));
    path_ = buf.data();
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // With the error code, a failed removal does not throw out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

} // namespace driver
