#pragma once
// A private temporary data folder for runs that were given none, so a script never touches
// the player's own saved settings. Removed with everything in it when it goes.
#include <string>

namespace driver {

class TempFolder {
  public:
    /// Creates a fresh folder under the system's temporary directory; throws on failure.
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

} // namespace driver
