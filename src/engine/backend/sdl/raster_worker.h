#pragma once
// SVG rasterisation on a background thread, so a big sprite (a zoomed background takes a
// tenth of a second or more) never stalls a frame. Jobs go in from the drawing thread; the
// finished surfaces come back to it, since textures must be made there.
#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng::sdl {

/// The SVG `bytes` rasterised at `width`×`height` (0×0: its natural size) as ARGB8888; null
/// with `error` set.
SDL_Surface* rasteriseSvg(const std::vector<std::uint8_t>& bytes, int width, int height,
                          std::string& error);

class RasterWorker {
  public:
    struct Done {
        std::uint64_t ticket = 0;
        SDL_Surface* surface = nullptr; ///< owned by the receiver; null on failure
        std::string error;
    };

    RasterWorker();
    /// Waits for the job in hand, drops the rest, frees what was not collected.
    ~RasterWorker();
    RasterWorker(const RasterWorker&) = delete;
    RasterWorker& operator=(const RasterWorker&) = delete;

    /// Queues a rasterisation; its result comes back under the returned ticket.
    std::uint64_t submit(std::shared_ptr<const std::vector<std::uint8_t>> svg, int width,
                         int height);
    /// The results finished so far (never waits).
    std::vector<Done> collect();
    /// Blocks until every queued job is finished (tests, shutdown).
    void waitIdle();
    /// Makes sure the job of `ticket` is finished, for a frame that needs it now: a job still
    /// queued runs here on the caller's thread (jobs queued before it do not delay it), one in
    /// hand is waited for. Its result is then among those `collect` returns.
    void hurry(std::uint64_t ticket);

  private:
    struct Job {
        std::uint64_t ticket;
        std::shared_ptr<const std::vector<std::uint8_t>> svg;
        int width, height;
    };
    void run();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> queue_;
    std::vector<Done> done_;
    bool busy_ = false, stop_ = false;
    std::uint64_t inHand_ = 0; ///< the ticket being rasterised, 0: none
    std::uint64_t nextTicket_ = 1;
    std::thread thread_; ///< last: starts once the rest is ready
};

} // namespace eng::sdl
