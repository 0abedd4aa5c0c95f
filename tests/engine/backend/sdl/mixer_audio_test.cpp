// SDL2_mixer on SDL's dummy driver: no sound card needed, mixing runs in real time.
#include "engine/backend/sdl/mixer_audio.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/backend/sdl/test_support.h"

namespace eng::sdl {
namespace {

class MixerAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        assets.write("Sound/long.wav", testing::silentWav(8000 * 20, 8000)); // 20 s
        testing::LogRecorder logs;
        audio = makeMixerAudio();
        if (logs.count("AUDIO: no audio device") > 0)
            GTEST_SKIP() << "no dummy audio driver in this SDL build";
    }
    testing::TempAssetRoot assets;
    std::unique_ptr<AudioDevice> audio;
};

TEST_F(MixerAudioTest, PlaysStopsAndTracksVoicesAcrossChannelReuse) {
    ClipId clip = audio->load("Sound/long");
    ASSERT_GE(clip, 0);
    EXPECT_EQ(audio->load("Sound/long"), clip);
    EXPECT_NEAR(audio->length(clip), 20.0f, 0.01f);

    VoiceId a = audio->play(clip, 0.5f, false);
    ASSERT_GE(a, 0);
    EXPECT_TRUE(audio->isPlaying(a));
    audio->stop(a);
    EXPECT_FALSE(audio->isPlaying(a));
    // The freed channel goes to the next voice; the old id must not inherit it.
    VoiceId b = audio->play(clip, 1, true);
    VoiceId c = audio->play(clip, 1, false);
    EXPECT_NE(b, a);
    EXPECT_TRUE(audio->isPlaying(b));
    EXPECT_TRUE(audio->isPlaying(c));
    EXPECT_FALSE(audio->isPlaying(a));
}

TEST_F(MixerAudioTest, ManyVoicesAtOnce) {
    ClipId clip = audio->load("Sound/long");
    std::vector<VoiceId> voices;
    for (int i = 0; i < 100; ++i)
        voices.push_back(audio->play(clip, 1, false));
    for (VoiceId v : voices)
        EXPECT_TRUE(audio->isPlaying(v));
}

TEST_F(MixerAudioTest, PauseAndMasterVolumeKeepVoicesAlive) {
    VoiceId v = audio->play(audio->load("Sound/long"), 1, false);
    audio->setMasterVolume(0);
    audio->setPaused(true);
    VoiceId w = audio->play(audio->load("Sound/long"), 1, false); // starts paused
    EXPECT_TRUE(audio->isPlaying(v));
    EXPECT_TRUE(audio->isPlaying(w));
    audio->setPaused(false);
    audio->setMasterVolume(1);
    EXPECT_TRUE(audio->isPlaying(v));
}

TEST_F(MixerAudioTest, ReleasedClipsReloadWhenPlayedAgain) {
    ClipId clip = audio->load("Sound/long");
    audio->releaseUnused(); // used since the last call: kept
    audio->releaseUnused(); // now unused and silent: freed
    VoiceId v = audio->play(clip, 1, false);
    EXPECT_TRUE(audio->isPlaying(v));
}

TEST_F(MixerAudioTest, MissingClipIsLoggedByName) {
    testing::LogRecorder logs;
    EXPECT_EQ(audio->load("Sound/click9"), -1);
    EXPECT_EQ(logs.count("AUDIO: cannot load clip 'Sound/click9'"), 1);
}

} // namespace
} // namespace eng::sdl
