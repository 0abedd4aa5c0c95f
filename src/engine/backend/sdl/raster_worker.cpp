/*
 * Turns SVG bytes into ARGB surfaces on one background thread. Submit queues a job under a new
 * ticket, run takes jobs in order, and collect hands over whatever has finished. The mutex guards
 * the queue, the results and the flags, and is released while rasterising, so callers are not held
 * up by a long job.
 */
#include "engine/backend/sdl/raster_worker.h"

#include <SDL_image.h>

#include <algorithm>

namespace eng::sdl {

SDL_Surface* rasteriseSvg(const std::vector<std::uint8_t>& bytes, int width, int height,
                          std::string& error) {
    // Reads the bytes in place without a copy, so they must stay alive until the close below.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    // One dimension of zero or less is enough to get the natural size: 200×0 ignores the 200.
    SDL_Surface* surface =
        width > 0 && height > 0 ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    if (!surface) {
        error = IMG_GetError();
        return nullptr;
    }
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!converted) error = SDL_GetError();
    return converted;
}

RasterWorker::RasterWorker() : thread_([this] { run(); }) {}

RasterWorker::~RasterWorker() {
    {
        // Setting the flag under the lock keeps the worker from missing the wake between its test
        // and its sleep.
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    thread_.join();
    for (Done& d : done_)
        SDL_FreeSurface(d.surface);
}

std::uint64_t RasterWorker::submit(std::shared_ptr<const std::vector<std::uint8_t>> svg, int width,
                                   int height) {
    std::uint64_t ticket;
    {
        std::lock_guard lock(mutex_);
        ticket = nextTicket_++;
        queue_.push_back({ticket, std::move(svg), width, height});
    }
    wake_.notify_one();
    return ticket;
}

std::vector<RasterWorker::Done> RasterWorker::collect() {
    std::lock_guard lock(mutex_);
    std::vector<Done> out;
    out.swap(done_);
    return out;
}

void RasterWorker::waitIdle() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough, since the worker's last job has already left it.
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void RasterWorker::hurry(std::uint64_t ticket) {
    std::unique_lock lock(mutex_);
    auto queued = std::find_if(queue_.begin(), queue_.end(),
                               [&](const Job& j) { return j.ticket == ticket; });
    if (queued == queue_.end()) {
        // A ticket that finished earlier matches nothing in hand, so this returns at once.
        idle_.wait(lock, [&] { return inHand_ != ticket; });
        return;
    }
    // Taken out under the lock, so the worker cannot run the same job too.
    Job job = std::move(*queued);
    queue_.erase(queued);
    lock.unlock();
    Done d;
    d.ticket = job.ticket;
    d.surface = rasteriseSvg(*job.svg, job.width, job.height, d.error);
    lock.lock();
    done_.push_back(std::move(d));
    // Taking the last queued job here can make waitIdle's condition true with the worker asleep,
    // so this thread must do the waking.
    if (queue_.empty() && !busy_) idle_.notify_all();
}

void RasterWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        inHand_ = job.ticket;
        lock.unlock();
        Done d;
        d.ticket = job.ticket;
        d.surface = rasteriseSvg(*job.svg, job.width, job.height, d.error);
        lock.lock();
        busy_ = false;
        inHand_ = 0;
        done_.push_back(std::move(d));
        // Every finished job wakes the waiters: hurry waits for one job, waitIdle for all.
        idle_.notify_all();
    }
}

} // namespace eng::sdl
