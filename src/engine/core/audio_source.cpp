/*
 * Plays one clip at a time through the current Runtime's audio. awake loads the clip, play starts
 * it and keeps its voice in voice_, where -1 means none, and the other calls act on that voice
 * until stop or disabling clears it.
 */
#include "eng/core/audio_source.h"

#include "eng/core/runtime.h"

namespace eng {

AudioClip loadClip(const std::string& path) {
    AudioClip c;
    c.path = path;
    c.id = Runtime::current().audio().load(path);
    return c;
}

void AudioSource::awake() {
    if (!clipPath.empty()) clip_ = loadClip(clipPath);
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::play() {
    ++playCount_;
    auto& audio = Runtime::current().audio();
    // voice_ holds a single voice, so the old one stops first; once overwritten, it could no
    // longer be reached from here.
    if (voice_ >= 0) audio.stop(voice_);
    voice_ = clip_ ? audio.play(clip_.id, volume * groupVolume(), loop) : -1;
}

float AudioSource::groupVolume() const {
    const Runtime& r = Runtime::current();
    return music ? r.musicVolume() : r.effectsVolume();
}

// Recomputes the product for a voice that has already started: volume 0.5 in a group at 0.8 gives
// 0.4.
void AudioSource::refreshVolume() {
    if (voice_ >= 0) Runtime::current().audio().setVolume(voice_, volume * groupVolume());
}

void AudioSource::stop() {
    if (voice_ >= 0)
        if (auto* e = Runtime::tryCurrent()) e->audio().stop(voice_);
    voice_ = -1;
}

bool AudioSource::isPlaying() const {
    auto* e = Runtime::tryCurrent();
    return voice_ >= 0 && e && e->audio().isPlaying(voice_);
}

ENG_REGISTER(AudioSource) {
    t.field("clip", &AudioSource::clipPath)
        .field("volume", &AudioSource::volume)
        .field("music", &AudioSource::music)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake);
    t.method("Play", &AudioSource::play);
}

} // namespace eng
