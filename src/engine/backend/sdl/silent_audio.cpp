// A device that plays nothing but keeps each voice alive for exactly its clip's length of
// device time, so headless runs see the same "is playing" answers on every run.
#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "eng/core/assets.h"
#include "eng/core/audio_device.h"
#include "eng/core/log.h"
#include "engine/backend/sdl/clip_length.h"
#include "engine/backend/sdl/sound_path.h"

namespace eng {

namespace {

class SilentAudio final : public AudioDevice {
  public:
    SilentAudio() { sdlReady_ = SDL_InitSubSystem(0) == 0; }
    ~SilentAudio() override {
        if (sdlReady_) SDL_QuitSubSystem(0);
    }

    ClipId load(const std::string& path) override {
        if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
        std::string err;
        auto file = sdl::resolveSoundFile(path, err);
        std::optional<float> len;
        if (file) {
            if (auto bytes = readAssetBytes(*file))
                len = sdl::clipLengthSeconds(*bytes, err);
            else
                err = bytes.error().message;
        }
        if (!len) {
            // Remembered so a clip played every frame logs its absence once.
            log::error("AUDIO: cannot load clip '" + path + "': " + err);
            byPath_.emplace(path, -1);
            return -1;
        }
        ClipId id = static_cast<ClipId>(lengths_.size());
        lengths_.push_back(*len);
        byPath_.emplace(path, id);
        return id;
    }

    float length(ClipId clip) const override {
        return validClip(clip) ? lengths_[static_cast<size_t>(clip)] : 0.0f;
    }

    VoiceId play(ClipId clip, float /*volume*/, bool loop) override {
        if (!validClip(clip)) return -1;
        VoiceId id = nextVoice_++;
        voices_.emplace(id, Voice{length(clip), clock_, loop});
        return id;
    }

    void stop(VoiceId voice) override { voices_.erase(voice); }

    bool isPlaying(VoiceId voice) const override {
        auto it = voices_.find(voice);
        return it != voices_.end() && alive(it->second);
    }

    void setMasterVolume(float) override {}
    void setPaused(bool paused) override { paused_ = paused; }

    void advance(float realSeconds) override {
        if (paused_ || realSeconds <= 0) return;
        clock_ += realSeconds;
        std::erase_if(voices_, [this](const auto& kv) { return !alive(kv.second); });
    }

  private:
    struct Voice {
        float length;
        double start;
        bool loop;
    };

    bool validClip(ClipId c) const { return c >= 0 && static_cast<size_t>(c) < lengths_.size(); }
    // A voice is over once the clock has moved past its end, so a zero-length clip ends on the
    // first advance rather than at once.
    bool alive(const Voice& v) const { return v.loop || clock_ - v.start <= v.length; }

    bool sdlReady_ = false;
    std::map<std::string, ClipId> byPath_;
    std::vector<float> lengths_;
    std::map<VoiceId, Voice> voices_;
    VoiceId nextVoice_ = 1;
    double clock_ = 0;
    bool paused_ = false;
};

} // namespace

std::unique_ptr<AudioDevice> makeSilentAudio() {
    return std::make_unique<SilentAudio>();
}

} // namespace eng
