#include "engine/backend/sdl/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cmath>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/backend/sdl/sound_path.h"
#include "platform/assets.h"
#include "platform/log.h"

namespace eng::sdl {

namespace {

constexpr int kInitialChannels = 64;
constexpr int kMaxChannels = 512;

// SDL_mixer's channels are process-wide, so only one device may own them at a time.
bool g_mixerOpen = false;

class MixerAudio final : public AudioDevice {
  public:
    MixerAudio() {
        g_mixerOpen = true;
        Mix_Init(MIX_INIT_OGG); // stays usable for WAV when no Ogg decoder is present
        channels_ = Mix_AllocateChannels(kInitialChannels);
        owner_.assign(static_cast<size_t>(channels_), -1);
        volume_.assign(static_cast<size_t>(channels_), 1.0f);
        int freq = 0, chans = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&freq, &format, &chans);
        bytesPerSecond_ = double(freq) * chans * (SDL_AUDIO_BITSIZE(format) / 8);
    }

    ~MixerAudio() override {
        Mix_HaltChannel(-1);
        for (auto& c : clips_)
            if (c.chunk) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_mixerOpen = false;
    }

    ClipId load(const std::string& path) override {
        if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
        std::string err;
        Clip clip;
        clip.path = path;
        if (auto file = resolveSoundFile(path, err)) {
            clip.file = *file;
            clip.chunk = loadChunk(clip.file, err);
        }
        if (!clip.chunk) {
            // Remembered so a clip played every frame logs its absence once.
            log::error("AUDIO: cannot load clip '" + path + "': " + err);
            byPath_.emplace(path, -1);
            return -1;
        }
        clip.length = bytesPerSecond_ > 0 ? float(clip.chunk->alen / bytesPerSecond_) : 0.0f;
        clip.used = true;
        ClipId id = static_cast<ClipId>(clips_.size());
        clips_.push_back(std::move(clip));
        byPath_.emplace(path, id);
        return id;
    }

    float length(ClipId clip) const override {
        return validClip(clip) ? clips_[static_cast<size_t>(clip)].length : 0.0f;
    }

    VoiceId play(ClipId id, float volume, bool loop) override {
        if (!validClip(id)) return -1;
        Clip& clip = clips_[static_cast<size_t>(id)];
        clip.used = true;
        if (!clip.chunk) { // released earlier; bring it back
            std::string err;
            clip.chunk = loadChunk(clip.file, err);
            if (!clip.chunk) {
                log::error("AUDIO: cannot reload clip '" + clip.path + "': " + err);
                return -1;
            }
        }
        int ch = freeChannel();
        if (ch < 0) {
            log::warning("AUDIO: all " + std::to_string(channels_) + " channels busy, '" +
                         clip.path + "' not played");
            return -1;
        }
        volume_[static_cast<size_t>(ch)] = std::clamp(volume, 0.0f, 1.0f);
        Mix_Volume(ch, channelLevel(ch));
        if (Mix_PlayChannel(ch, clip.chunk, loop ? -1 : 0) < 0) {
            log::error("AUDIO: cannot play '" + clip.path + "': " + Mix_GetError());
            return -1;
        }
        if (paused_) Mix_Pause(ch);
        VoiceId voice = nextVoice_++;
        owner_[static_cast<size_t>(ch)] = voice;
        voices_[voice] = ch;
        return voice;
    }

    void stop(VoiceId voice) override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        if (owns(voice, it->second)) {
            Mix_HaltChannel(it->second);
            owner_[static_cast<size_t>(it->second)] = -1;
        }
        voices_.erase(it);
    }

    bool isPlaying(VoiceId voice) const override {
        auto it = voices_.find(voice);
        return it != voices_.end() && owns(voice, it->second) && Mix_Playing(it->second);
    }

    void setMasterVolume(float v) override {
        master_ = std::clamp(v, 0.0f, 1.0f);
#if SDL_MIXER_VERSION_ATLEAST(2, 6, 0)
        Mix_MasterVolume(toLevel(master_));
#else
        for (int ch = 0; ch < channels_; ++ch)
            Mix_Volume(ch, channelLevel(ch));
#endif
    }

    void setPaused(bool paused) override {
        paused_ = paused;
        if (paused)
            Mix_Pause(-1);
        else
            Mix_Resume(-1);
    }

    void advance(float) override {
        std::erase_if(voices_, [this](const auto& kv) { return !isPlaying(kv.first); });
    }

    void releaseUnused() override {
        for (auto& c : clips_) {
            if (c.chunk && !c.used && !chunkPlaying(c.chunk)) {
                Mix_FreeChunk(c.chunk);
                c.chunk = nullptr;
            }
            c.used = false;
        }
    }

  private:
    struct Clip {
        std::string path, file;
        Mix_Chunk* chunk = nullptr;
        float length = 0;
        bool used = false; ///< played or loaded since the last releaseUnused
    };

    static Mix_Chunk* loadChunk(const std::string& file, std::string& err) {
        SDL_RWops* rw = SDL_RWFromFile(assetPath(file).c_str(), "rb");
        if (!rw) {
            err = SDL_GetError();
            return nullptr;
        }
        Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
        if (!chunk) err = Mix_GetError();
        return chunk;
    }

    static int toLevel(float v) {
        return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
    }
    // Mixers before 2.6 have no master level, so the master scales each channel instead.
    int channelLevel(int ch) const {
#if SDL_MIXER_VERSION_ATLEAST(2, 6, 0)
        return toLevel(volume_[static_cast<size_t>(ch)]);
#else
        return toLevel(volume_[static_cast<size_t>(ch)] * master_);
#endif
    }

    bool validClip(ClipId c) const {
        return c >= 0 && static_cast<size_t>(c) < clips_.size();
    }
    // A channel that finished and was reused by a later voice no longer belongs to this one.
    bool owns(VoiceId v, int ch) const {
        return owner_[static_cast<size_t>(ch)] == v;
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
        owner_.resize(static_cast<size_t>(channels_), -1);
        volume_.resize(static_cast<size_t>(channels_), 1.0f);
        return Mix_GroupAvailable(-1);
    }

    std::vector<Clip> clips_;
    std::map<std::string, ClipId> byPath_;
    std::map<VoiceId, int> voices_;
    std::vector<VoiceId> owner_; ///< per channel, the voice that last started on it
    std::vector<float> volume_;  ///< per channel, its voice's own volume
    float master_ = 1;
    int channels_ = 0;
    double bytesPerSecond_ = 0;
    VoiceId nextVoice_ = 1;
    bool paused_ = false;
};

} // namespace

std::unique_ptr<AudioDevice> makeMixerAudio() {
    std::string reason;
    if (g_mixerOpen) {
        reason = "the mixer is already in use";
    } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
    } else if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        return std::make_unique<MixerAudio>();
    }
    // Machines without sound (CI, servers) are normal; say so once and carry on.
    static bool logged = false;
    if (!logged) log::info("AUDIO: no audio device, running silent (" + reason + ")");
    logged = true;
    return makeSilentAudio();
}

} // namespace eng::sdl
