/*
 * Opens the mixer device on an SDL thread and decodes clips requested in the meantime. The
 * constructor starts run, queue feeds it file names, and take waits for it, joins the thread and
 * moves the outcome out. The mutex guards the queue, the result and the finished flag that ends
 * queueing.
 */
#include "engine/backend/sdl/mixer_opener.h"

#include "eng/core/assets.h"

namespace eng::sdl {

Mix_Chunk* loadMixerChunk(const std::string& file, std::string& err) {
    SDL_RWops* rw = SDL_RWFromFile(assetPath(file).c_str(), "rb");
    if (!rw) {
        err = SDL_GetError();
        return nullptr;
    }
    // The 1 hands rw to SDL_mixer, which closes it even when decoding fails.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) err = Mix_GetError();
    return chunk;
}

MixerOpener::MixerOpener(const MixerFormat& want, std::function<void()> beforeOpen)
    : want_(want), beforeOpen_(std::move(beforeOpen)) {
    thread_ = SDL_CreateThread(
        [](void* self) {
            static_cast<MixerOpener*>(self)->run();
            return 0;
        },
        "lv-audio-open", this);
    if (!thread_) run(); // no thread to be had: open here, as the main thread once did
}

MixerOpener::~MixerOpener() {
    join();
    for (auto& [file, chunk] : result_.chunks)
        Mix_FreeChunk(chunk);
}

void MixerOpener::join() {
    if (thread_) SDL_WaitThread(thread_, nullptr);
    thread_ = nullptr;
}

void MixerOpener::run() {
    if (beforeOpen_) beforeOpen_();
    Mix_Init(MIX_INIT_OGG); // stays usable for WAV when no Ogg decoder is present
    bool opened = Mix_OpenAudio(want_.rate, want_.format, want_.channels, want_.chunkFrames) == 0;
    // Locked only after the open, so queue and finished answer at once while the device is still
    // opening.
    std::unique_lock lock(mutex_);
    result_.opened = opened;
    if (!opened) result_.error = Mix_GetError();
    // Clips asked for while the device opened are decoded here, not on the first frames.
    while (opened && !queue_.empty()) {
        std::string file = std::move(queue_.front());
        queue_.pop_front();
        // A file queued twice is decoded once; emplace would refuse the second chunk and it would
        // leak.
        if (result_.chunks.count(file) || result_.broken.count(file)) continue;
        lock.unlock();
        std::string err;
        Mix_Chunk* chunk = loadMixerChunk(file, err);
        lock.lock();
        if (chunk)
            result_.chunks.emplace(file, chunk);
        else
            result_.broken.emplace(file, err);
    }
    // Still under the lock that saw the queue empty, so no clip slips in between that check and
    // the flag. After a failed open the waiting names are dropped without an entry in broken.
    queue_.clear();
    finished_ = true;
    done_.notify_all();
}

bool MixerOpener::queue(const std::string& file) {
    std::lock_guard lock(mutex_);
    if (finished_) return false;
    queue_.push_back(file);
    return true;
}

bool MixerOpener::finished() {
    std::lock_guard lock(mutex_);
    return finished_;
}

void MixerOpener::wait() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return finished_; });
}

MixerOpener::Result MixerOpener::take() {
    wait();
    join();
    std::lock_guard lock(mutex_);
    return std::exchange(result_, Result{});
}

} // namespace eng::sdl
