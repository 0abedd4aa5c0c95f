#include "engine/backend/sdl/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cmath>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "eng/core/assets.h"
#include "eng/core/log.h"
#include "engine/backend/sdl/clip_length.h"
#include "engine/backend/sdl/mixer_opener.h"
#include "engine/backend/sdl/soft_limiter.h"
#include "engine/backend/sdl/sound_path.h"

namespace eng::sdl {

namespace {

constexpr int kInitialChannels = 64;
constexpr int kMaxChannels = 512;
// Float mixing: SDL sums float channels without clamping, so the limiter sees the true peaks
// (16-bit mixing clips each sum before any post-mix step could help).
constexpr MixerFormat kWanted{MIX_DEFAULT_FREQUENCY, AUDIO_F32SYS, 2, 1024};

// More voices of one clip only stack the same sound louder (leaving the catch game starts all
// 18 drips in one frame). The newest start takes the place of the oldest voice, since it
// answers what the child just did and the oldest is furthest into its quiet tail; voices
// younger than kMinStealAge are never cut, so a burst in one frame keeps its first three and
// drops the rest, which would sound the same.
constexpr int kMaxVoicesPerClip = 3;
constexpr double kMinStealAge = 0.05;
constexpr int kStealFadeMs = 20; ///< a cut voice fades this long instead of clicking

// A one-shot asked for while the device was still opening starts when it opens, unless it
// was asked longer ago than this: a click or a praise that late no longer belongs to what is
// on screen. Loops (music, a running machine) always start.
constexpr double kStaleAfter = 0.3;

using Clock = std::chrono::steady_clock;

// SDL_mixer's channels are process-wide, so only one device may own them at a time.
bool g_mixerOpen = false;

void logSilent(const std::string& reason) {
    // Machines without sound (CI, servers) are normal; say so once and carry on.
    static bool logged = false;
    if (!logged) log::info("AUDIO: no audio device, running silent (" + reason + ")");
    logged = true;
}

void limitMix(void* limiter, Uint8* stream, int bytes) {
    auto* l = static_cast<SoftLimiter*>(limiter);
    l->process(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * 2));
}

class AsyncMixer final : public MixerAudio {
  public:
    /// With `owner` false the mixer belongs to another device (or SDL has no audio): silent.
    AsyncMixer(bool owner, std::function<void()> beforeOpen) : ownsMixer_(owner) {
        if (!ownsMixer_) return;
        g_mixerOpen = true;
        opener_ = std::make_unique<MixerOpener>(kWanted, std::move(beforeOpen));
        state_ = State::Opening;
    }

    ~AsyncMixer() override {
        if (!ownsMixer_) return;
        if (opener_) {
            // Still opening at exit: wait, then close what opened without starting anything.
            MixerOpener::Result r = opener_->take();
            opener_.reset();
            for (auto& [file, chunk] : r.chunks)
                Mix_FreeChunk(chunk);
            if (r.opened) Mix_CloseAudio();
        } else if (state_ == State::Open) {
            Mix_HaltChannel(-1);
            for (auto& c : clips_)
                if (c.chunk) Mix_FreeChunk(c.chunk);
            Mix_SetPostMix(nullptr, nullptr);
            Mix_CloseAudio();
        }
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_mixerOpen = false;
    }

    bool waitUntilOpen() override {
        if (state_ == State::Opening) {
            opener_->wait();
            adopt();
        }
        return state_ == State::Open;
    }

    ClipId load(const std::string& path) override {
        settle();
        if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
        std::string err;
        Clip clip;
        clip.path = path;
        bool ok = false;
        if (auto file = resolveSoundFile(path, err)) {
            clip.file = *file;
            ok = state_ == State::Open ? decode(clip, err) : measure(clip, err);
        }
        if (!ok) {
            // Remembered so a clip played every frame logs its absence once.
            log::error("AUDIO: cannot load clip '" + path + "': " + err);
            byPath_.emplace(path, -1);
            return -1;
        }
        if (state_ == State::Opening && !opener_->queue(clip.file)) {
            settle(); // the device opened just now: decode here
            if (!clip.chunk && state_ == State::Open) decode(clip, err);
        }
        clip.used = true;
        ClipId id = static_cast<ClipId>(clips_.size());
        clips_.push_back(std::move(clip));
        byPath_.emplace(path, id);
        return id;
    }

    float length(ClipId clip) const override {
        return validClip(clip) ? clips_[static_cast<size_t>(clip)].length : 0.0f;
    }

    VoiceId play(ClipId clip, float volume, bool loop) override {
        settle();
        if (!validClip(clip)) return -1;
        Voice v;
        v.clip = clip;
        v.volume = std::clamp(volume, 0.0f, 1.0f);
        v.loop = loop;
        v.start = clock_;
        v.asked = Clock::now();
        VoiceId id = nextVoice_++;
        if (state_ == State::Open && !start(id, v)) return -1;
        voices_.emplace(id, v);
        return id;
    }

    void stop(VoiceId voice) override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        if (owns(voice, it->second)) {
            Mix_HaltChannel(it->second.channel);
            channelVoice_[static_cast<size_t>(it->second.channel)] = -1;
        }
        voices_.erase(it);
    }

    void setVolume(VoiceId voice, float volume) override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        it->second.volume = std::clamp(volume, 0.0f, 1.0f);
        if (owns(voice, it->second)) {
            const int ch = it->second.channel;
            level_[static_cast<size_t>(ch)] = it->second.volume;
            Mix_Volume(ch, channelLevel(ch));
        }
    }

    bool isPlaying(VoiceId voice) const override {
        auto it = voices_.find(voice);
        return it != voices_.end() && alive(voice, it->second);
    }

    void setMasterVolume(float v) override {
        master_ = std::clamp(v, 0.0f, 1.0f);
        if (state_ == State::Open) applyMaster();
    }

    void setPaused(bool paused) override {
        paused_ = paused;
        if (state_ != State::Open) return;
        if (paused)
            Mix_Pause(-1);
        else
            Mix_Resume(-1);
    }

    void advance(float realSeconds) override {
        if (!paused_ && realSeconds > 0) clock_ += realSeconds;
        settle();
        std::erase_if(voices_, [this](const auto& kv) { return !alive(kv.first, kv.second); });
    }

    void releaseUnused() override {
        if (state_ != State::Open) return;
        for (auto& c : clips_) {
            if (c.chunk && !c.used && !chunkPlaying(c.chunk)) {
                Mix_FreeChunk(c.chunk);
                c.chunk = nullptr;
            }
            c.used = false;
        }
    }

  private:
    enum class State { Opening, Open, Silent };

    struct Clip {
        std::string path, file;
        Mix_Chunk* chunk = nullptr;
        float length = 0;
        bool used = false;   ///< played or loaded since the last releaseUnused
        bool broken = false; ///< did not decode; logged once
    };

    struct Voice {
        ClipId clip = -1;
        int channel = -1; ///< -1 until it plays on the device (or, silent, for good)
        float volume = 1;
        bool loop = false;
        double start = 0; ///< device clock when asked for (or started on the device)
        Clock::time_point asked;
    };

    // Takes over the opened device on this thread, the first call after the worker finished.
    void settle() {
        if (state_ == State::Opening && opener_->finished()) adopt();
    }

    void adopt() {
        MixerOpener::Result r = opener_->take();
        opener_.reset();
        if (!r.opened) {
            state_ = State::Silent;
            logSilent(r.error);
            return;
        }
        state_ = State::Open;
        channels_ = Mix_AllocateChannels(kInitialChannels);
        channelVoice_.assign(static_cast<size_t>(channels_), -1);
        level_.assign(static_cast<size_t>(channels_), 1.0f);
        int freq = 0, chans = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&freq, &format, &chans);
        bytesPerSecond_ = double(freq) * chans * (SDL_AUDIO_BITSIZE(format) / 8);
        if (format == AUDIO_F32SYS && chans == 2) {
            limiter_ = std::make_unique<SoftLimiter>(freq, chans);
            Mix_SetPostMix(limitMix, limiter_.get());
        } else {
            log::warning("AUDIO: the mixer did not open in stereo float; its output is not "
                         "limited");
        }
        applyMaster();
        for (auto& c : clips_) {
            if (auto it = r.chunks.find(c.file); it != r.chunks.end()) {
                c.chunk = it->second;
                r.chunks.erase(it);
            } else if (auto bad = r.broken.find(c.file); bad != r.broken.end()) {
                log::error("AUDIO: cannot load clip '" + c.path + "': " + bad->second);
                c.broken = true;
            }
        }
        for (auto& [file, chunk] : r.chunks) // a file two paths named: the first one holds it
            Mix_FreeChunk(chunk);
        for (auto it = voices_.begin(); it != voices_.end();) {
            Voice& v = it->second;
            v.start = clock_;
            if (stale(v) || !start(it->first, v))
                it = voices_.erase(it);
            else
                ++it;
        }
    }

    // Starts `v` on a free channel; false when it cannot play (logged unless it was dropped
    // for the per-clip limit).
    bool start(VoiceId id, Voice& v) {
        Clip& clip = clips_[static_cast<size_t>(v.clip)];
        clip.used = true;
        if (clip.broken) return false;
        if (!clip.chunk) { // released earlier, or asked for while the device opened
            std::string err;
            if (!decode(clip, err)) {
                log::error("AUDIO: cannot load clip '" + clip.path + "': " + err);
                clip.broken = true;
                return false;
            }
        }
        if (!makeRoom(v.clip)) return false;
        int ch = freeChannel();
        if (ch < 0) {
            log::warning("AUDIO: all " + std::to_string(channels_) + " channels busy, '" +
                         clip.path + "' not played");
            return false;
        }
        level_[static_cast<size_t>(ch)] = v.volume;
        Mix_Volume(ch, channelLevel(ch));
        if (Mix_PlayChannel(ch, clip.chunk, v.loop ? -1 : 0) < 0) {
            log::error("AUDIO: cannot play '" + clip.path + "': " + Mix_GetError());
            return false;
        }
        if (paused_) Mix_Pause(ch);
        channelVoice_[static_cast<size_t>(ch)] = id;
        v.channel = ch;
        return true;
    }

    // Keeps a clip within kMaxVoicesPerClip: cuts its oldest one-shot old enough to cut, or
    // says no (the new voice is dropped) when there is none.
    bool makeRoom(ClipId clip) {
        int count = 0;
        auto victim = voices_.end();
        for (auto it = voices_.begin(); it != voices_.end(); ++it) {
            const Voice& v = it->second;
            if (v.clip != clip || !alive(it->first, v)) continue;
            ++count;
            if (victim == voices_.end() && !v.loop && clock_ - v.start >= kMinStealAge) victim = it;
        }
        if (count < kMaxVoicesPerClip) return true;
        if (victim == voices_.end()) return false;
        int ch = victim->second.channel;
        Mix_FadeOutChannel(ch, kStealFadeMs);
        channelVoice_[static_cast<size_t>(ch)] = -1;
        voices_.erase(victim);
        return true;
    }

    bool decode(Clip& clip, std::string& err) {
        clip.chunk = loadMixerChunk(clip.file, err);
        if (!clip.chunk) return false;
        if (bytesPerSecond_ > 0) clip.length = float(clip.chunk->alen / bytesPerSecond_);
        return true;
    }

    // The length from the file alone, for a clip loaded before the device is open.
    static bool measure(Clip& clip, std::string& err) {
        std::optional<float> len;
        if (auto bytes = readAssetBytes(clip.file))
            len = clipLengthSeconds(*bytes, err);
        else
            err = bytes.error().message;
        if (len) clip.length = *len;
        return len.has_value();
    }

    // On the device: while its channel is its own and plays. Waiting for the device: until it
    // goes stale, since it will still start. Silent: for its clip's length of device time, like
    // the silent device.
    bool alive(VoiceId id, const Voice& v) const {
        if (v.channel >= 0) return owns(id, v) && Mix_Playing(v.channel);
        if (v.loop || clock_ - v.start <= length(v.clip)) return true;
        return state_ == State::Opening && !stale(v);
    }

    static bool stale(const Voice& v) {
        return !v.loop &&
               std::chrono::duration<double>(Clock::now() - v.asked).count() > kStaleAfter;
    }

    // A channel that finished and was reused by a later voice no longer belongs to this one.
    bool owns(VoiceId id, const Voice& v) const {
        return v.channel >= 0 && channelVoice_[static_cast<size_t>(v.channel)] == id;
    }

    static int toLevel(float v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }
    // Mixers before 2.6 have no master level, so the master scales each channel instead.
    int channelLevel(int ch) const {
#if SDL_MIXER_VERSION_ATLEAST(2, 6, 0)
        return toLevel(level_[static_cast<size_t>(ch)]);
#else
        return toLevel(level_[static_cast<size_t>(ch)] * master_);
#endif
    }
    void applyMaster() {
#if SDL_MIXER_VERSION_ATLEAST(2, 6, 0)
        Mix_MasterVolume(toLevel(master_));
#else
        for (int ch = 0; ch < channels_; ++ch)
            Mix_Volume(ch, channelLevel(ch));
#endif
    }

    bool validClip(ClipId c) const {
        return c >= 0 && static_cast<size_t>(c) < clips_.size();
    }

    bool chunkPlaying(Mix_Chunk* chunk) const {
        for (int ch = 0; ch < channels_; ++ch)
            if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) return true;
        return false;
    }

    int freeChannel() {
        int ch = Mix_GroupAvailable(-1);
        if (ch >= 0 || channels_ >= kMaxChannels) return ch;
        channels_ = Mix_AllocateChannels(std::min(channels_ * 2, kMaxChannels));
        channelVoice_.resize(static_cast<size_t>(channels_), -1);
        level_.resize(static_cast<size_t>(channels_), 1.0f);
        return Mix_GroupAvailable(-1);
    }

    const bool ownsMixer_;
    State state_ = State::Silent;
    std::unique_ptr<MixerOpener> opener_;
    std::unique_ptr<SoftLimiter> limiter_;
    std::vector<Clip> clips_;
    std::map<std::string, ClipId> byPath_;
    std::map<VoiceId, Voice> voices_;   ///< ordered by id, so oldest first
    std::vector<VoiceId> channelVoice_; ///< per channel, the voice that last started on it
    std::vector<float> level_;          ///< per channel, its voice's own volume
    float master_ = 1;
    int channels_ = 0;
    double bytesPerSecond_ = 0;
    double clock_ = 0; ///< device time: real seconds advanced while not paused
    VoiceId nextVoice_ = 1;
    bool paused_ = false;
};

} // namespace

std::unique_ptr<MixerAudio> makeMixerAudio(std::function<void()> beforeOpen) {
    std::string reason;
    if (g_mixerOpen) {
        reason = "the mixer is already in use";
    } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        // Choosing the driver stays here, on the main thread, as SDL wants; it is quick.
        reason = SDL_GetError();
    } else {
        return std::make_unique<AsyncMixer>(true, std::move(beforeOpen));
    }
    logSilent(reason);
    return std::make_unique<AsyncMixer>(false, nullptr);
}

} // namespace eng::sdl
