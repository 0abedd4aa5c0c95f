#pragma once
// Opens SDL_mixer's device on a worker thread, so the first frame never waits for the sound
// device (an ALSA open, or its failure, can take a tenth of a second), and decodes there the
// clips asked for in the meantime. Nothing else touches the mixer until `finished()`: from then
// on every Mix_* call belongs to the thread that owns this opener.
#include <SDL_mixer.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace eng::sdl {

struct MixerFormat {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    int chunkFrames = 0;
};

class MixerOpener {
  public:
    /// Starts opening with `want`; SDL's audio subsystem must already be initialised.
    /// `beforeOpen`, when set, runs on the worker first (tests hold the open with it).
    explicit MixerOpener(const MixerFormat& want, std::function<void()> beforeOpen = {});
    /// Waits for the worker (an open in progress cannot be abandoned); frees chunks not taken.
    ~MixerOpener();
    MixerOpener(const MixerOpener&) = delete;
    MixerOpener& operator=(const MixerOpener&) = delete;

    /// Queues an asset-relative clip file to decode once the device is open; false when the
    /// worker has already finished, and the caller decodes it itself.
    bool queue(const std::string& file);
    /// True once the worker is done, the device open or failed; never blocks.
    bool finished();
    /// Blocks until `finished()`.
    void wait();

    struct Result {
        bool opened = false;
        std::string error;                         ///< why the device did not open
        std::map<std::string, Mix_Chunk*> chunks;  ///< decoded clips by file, owned by the taker
        std::map<std::string, std::string> broken; ///< clips that did not decode, with why
    };
    /// The outcome, once `finished()`; a second call returns an empty result.
    Result take();

  private:
    void run();
    void join();

    MixerFormat want_;
    std::function<void()> beforeOpen_;

    std::mutex mutex_;
    std::condition_variable done_;
    std::deque<std::string> queue_;
    Result result_;
    bool finished_ = false;
    SDL_Thread* thread_ = nullptr; ///< an SDL thread, so SDL frees its error text when it ends
};

/// Decodes an asset-relative clip file for the open mixer; null with `err` set.
Mix_Chunk* loadMixerChunk(const std::string& file, std::string& err);

} // namespace eng::sdl
