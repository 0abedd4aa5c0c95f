// SDL2_mixer on SDL's dummy driver: no sound card needed, mixing runs in real time.
#include "engine/backend/sdl/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "engine/backend/sdl/test_support.h"

namespace eng::sdl {
namespace {

class MixerAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        assets.write("Sound/long.wav", testing::silentWav(8000 * 20, 8000)); // 20 s
        audio = makeMixerAudio();
        if (!audio->waitUntilOpen()) GTEST_SKIP() << "no dummy audio driver in this SDL build";
    }
    void TearDown() override { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
    testing::TempAssetRoot assets;
    std::unique_ptr<MixerAudio> audio;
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

TEST_F(MixerAudioTest, ManyClipsAtOnceGrowTheChannels) {
    // Loaded first: on a busy machine the loads may take longer than a clip lasts.
    std::vector<ClipId> clips;
    for (int i = 0; i < 50; ++i) {
        std::string path = "Sound/many" + std::to_string(i);
        assets.write(path + ".wav", testing::silentWav(8000 * 5, 8000)); // 5 s
        clips.push_back(audio->load(path));
    }
    std::vector<VoiceId> voices;
    for (ClipId clip : clips)
        for (int k = 0; k < 2; ++k) // 100 voices: more than the 64 channels opened with
            voices.push_back(audio->play(clip, 1, false));
    for (VoiceId v : voices)
        EXPECT_TRUE(audio->isPlaying(v));
}

TEST_F(MixerAudioTest, OneClipPlaysAtMostThreeVoices) {
    ClipId clip = audio->load("Sound/long");

    // A burst in one frame: the first three play, the rest are dropped.
    std::vector<VoiceId> burst;
    for (int i = 0; i < 18; ++i)
        burst.push_back(audio->play(clip, 1, false));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(audio->isPlaying(burst[i])) << i;
    for (int i = 3; i < 18; ++i)
        EXPECT_EQ(burst[i], -1) << i;
    EXPECT_EQ(Mix_Playing(-1), 3);

    // Later, a new start takes the oldest voice's place.
    audio->advance(0.1f);
    VoiceId late = audio->play(clip, 1, false);
    EXPECT_TRUE(audio->isPlaying(late));
    EXPECT_FALSE(audio->isPlaying(burst[0]));
    EXPECT_TRUE(audio->isPlaying(burst[1]));
    EXPECT_TRUE(audio->isPlaying(burst[2]));

    // A stopped voice frees its place at once; another clip is not limited by this one.
    audio->stop(burst[1]);
    EXPECT_TRUE(audio->isPlaying(audio->play(clip, 1, false)));
    assets.write("Sound/other.wav", testing::silentWav(8000, 8000));
    EXPECT_TRUE(audio->isPlaying(audio->play(audio->load("Sound/other"), 1, false)));
}

TEST_F(MixerAudioTest, LoopsAreNeverCutForANewVoice) {
    ClipId clip = audio->load("Sound/long");
    std::vector<VoiceId> loops;
    for (int i = 0; i < 3; ++i)
        loops.push_back(audio->play(clip, 1, true));
    audio->advance(1);
    EXPECT_EQ(audio->play(clip, 1, false), -1);
    for (VoiceId v : loops)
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

// Holds the device's open on its worker until opened (or destroyed).
class OpenGate {
  public:
    std::function<void()> hold() {
        return [f = future_] { f.wait(); };
    }
    void open() {
        if (!opened_) promise_.set_value();
        opened_ = true;
    }
    ~OpenGate() { open(); }

  private:
    std::promise<void> promise_;
    std::shared_future<void> future_ = promise_.get_future().share();
    bool opened_ = false;
};

TEST(MixerAudioOpening, SoundsAskedForMeanwhileStartWhenTheDeviceOpens) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    testing::TempAssetRoot assets;
    assets.write("Sound/long.wav", testing::silentWav(8000 * 3, 8000)); // 3 s
    std::unique_ptr<MixerAudio> audio;
    OpenGate gate; // destroyed first, so a failing check never leaves the worker waiting
    audio = makeMixerAudio(gate.hold());

    // Answers at once while opening: clips load with their lengths, voices keep time.
    ClipId clip = audio->load("Sound/long");
    ASSERT_GE(clip, 0);
    EXPECT_NEAR(audio->length(clip), 3.0f, 0.01f);
    VoiceId stale = audio->play(clip, 1, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    VoiceId music = audio->play(clip, 0.35f, true);
    VoiceId tap = audio->play(clip, 1, false);
    VoiceId stopped = audio->play(clip, 1, false);
    audio->stop(stopped);
    // A click shorter than the wait still starts: it is late, not over.
    assets.write("Sound/short.wav", testing::silentWav(8000 / 5, 8000)); // 0.2 s
    VoiceId click = audio->play(audio->load("Sound/short"), 1, false);
    audio->advance(0.25f);
    EXPECT_TRUE(audio->isPlaying(tap));
    EXPECT_TRUE(audio->isPlaying(click));
    EXPECT_FALSE(audio->isPlaying(stopped));

    gate.open();
    if (!audio->waitUntilOpen()) GTEST_SKIP() << "no dummy audio driver in this SDL build";
    EXPECT_EQ(Mix_Playing(-1), 3); // the loop and the fresh one-shots, nothing else
    EXPECT_TRUE(audio->isPlaying(music));
    EXPECT_TRUE(audio->isPlaying(tap));
    EXPECT_TRUE(audio->isPlaying(click));
    EXPECT_FALSE(audio->isPlaying(stale)); // asked 0.4 s before the open: dropped
    EXPECT_FALSE(audio->isPlaying(stopped));
    EXPECT_NEAR(audio->length(clip), 3.0f, 0.01f);
    audio.reset();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

TEST(MixerAudioOpening, ADeviceThatFailsToOpenRunsSilentAndKeepsTime) {
    // The file driver cannot write into a folder that does not exist, so the open fails.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "disk");
    setenv("SDL_DISKAUDIOFILE", "/nonexistent-folder/out.raw", 1);
    testing::TempAssetRoot assets;
    assets.write("Sound/one.wav", testing::silentWav(8000, 8000)); // 1 s
    std::unique_ptr<MixerAudio> audio;
    OpenGate gate;
    audio = makeMixerAudio(gate.hold());
    VoiceId before = audio->play(audio->load("Sound/one"), 1, false);
    gate.open();
    EXPECT_FALSE(audio->waitUntilOpen());
    VoiceId after = audio->play(audio->load("Sound/one"), 1, false);
    EXPECT_TRUE(audio->isPlaying(before));
    EXPECT_TRUE(audio->isPlaying(after));
    audio->advance(1.1f);
    EXPECT_FALSE(audio->isPlaying(before));
    EXPECT_FALSE(audio->isPlaying(after));
    audio.reset();
    unsetenv("SDL_DISKAUDIOFILE");
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

} // namespace
} // namespace eng::sdl
