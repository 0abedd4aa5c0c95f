// The game's loudest moments, with its own clips at the volumes its scenes give them, mixed in
// real time by the real device into SDL's file audio driver: the output never reaches full
// scale, and the coin count-up after a video stays near the music.
#include <SDL.h>
#include <SDL_mixer.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend/sdl/mixer_audio.h"

namespace eng::sdl {
namespace {

namespace fs = std::filesystem;

struct Source {
    std::string clip;
    float volume = 1;
    bool loop = false;
};

// Every audio source in a scene or template file, by object name (the last one of a name).
std::map<std::string, std::vector<Source>> sourcesIn(const std::string& relPath) {
    std::ifstream in(fs::path(LV_ASSET_DIR) / relPath);
    nlohmann::json doc = nlohmann::json::parse(in);
    std::map<std::string, std::vector<Source>> out;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& o) {
        for (const auto& c : o.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "AudioSource")
                out[o.value("name", "")].push_back(
                    {c.value("clip", ""), c.value("volume", 1.0f), c.value("loop", false)});
        for (const auto& ch : o.value("children", nlohmann::json::array()))
            walk(ch);
    };
    if (doc.contains("objects"))
        for (const auto& o : doc["objects"])
            walk(o);
    else
        walk(doc);
    return out;
}

Source only(const std::map<std::string, std::vector<Source>>& in, const std::string& name) {
    auto it = in.find(name);
    if (it == in.end() || it->second.size() != 1) {
        ADD_FAILURE() << "no single audio source on '" << name << "'";
        return {};
    }
    return it->second.front();
}

struct Mix {
    std::vector<float> samples; ///< interleaved stereo
    int rate = 0;
    float at(size_t i) const { return samples[i]; }
};

// Plays `moment` on a fresh device writing to a file, then reads the file back. The moment
// gets the device and a `wait(seconds)` that lets real time pass frame by frame.
using Moment = std::function<void(AudioDevice&, const std::function<void(double)>&)>;

std::optional<Mix> render(const Moment& moment) {
    fs::path file =
        fs::temp_directory_path() / ("lv-mix-" + std::to_string(std::random_device{}()) + ".raw");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "disk");
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    Mix mix;
    bool ok = false;
    {
        auto audio = makeMixerAudio();
        if (audio->waitUntilOpen()) {
            Uint16 format = 0;
            int channels = 0;
            Mix_QuerySpec(&mix.rate, &format, &channels);
            EXPECT_EQ(format, AUDIO_F32SYS);
            EXPECT_EQ(channels, 2);
            ok = format == AUDIO_F32SYS && channels == 2;
            auto wait = [&](double seconds) {
                constexpr double kFrame = 1.0 / 60;
                for (double t = 0; t < seconds; t += kFrame) {
                    std::this_thread::sleep_for(std::chrono::duration<double>(kFrame));
                    audio->advance(static_cast<float>(kFrame));
                }
            };
            if (ok) moment(*audio, wait);
        }
    }
    unsetenv("SDL_DISKAUDIOFILE");
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (ok) {
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        mix.samples.resize(bytes.size() / sizeof(float));
        std::memcpy(mix.samples.data(), bytes.data(), mix.samples.size() * sizeof(float));
    }
    std::error_code ec;
    fs::remove(file, ec);
    if (!ok) return std::nullopt;
    return mix;
}

float peakOf(const Mix& m) {
    float p = 0;
    for (float v : m.samples)
        p = std::max(p, std::fabs(v));
    return p;
}

// Mean-square level in dB over [from, to) seconds of the file.
double levelDb(const Mix& m, double from, double to) {
    size_t a = static_cast<size_t>(from * m.rate) * 2, b = static_cast<size_t>(to * m.rate) * 2;
    b = std::min(b, m.samples.size());
    double sum = 0;
    for (size_t i = a; i < b; ++i)
        sum += double(m.samples[i]) * m.samples[i];
    return 10 * std::log10(std::max(sum / double(std::max<size_t>(b - a, 1)), 1e-12));
}

VoiceId play(AudioDevice& audio, const Source& s) {
    return audio.play(audio.load(s.clip), s.volume, s.loop);
}

class MixHeadroom : public ::testing::Test {
  protected:
    void SetUp() override {
        auto start = sourcesIn("scenes/0.json");
        music = only(start, "BgSound");
        ASSERT_TRUE(music.loop);
    }
    void check(const std::optional<Mix>& mix, const char* what) {
        if (!mix) GTEST_SKIP() << "no file audio driver in this SDL build";
        ASSERT_GT(mix->samples.size(), 0u) << what;
        // Under full scale with a margin for the device's own resampling.
        EXPECT_LT(peakOf(*mix), 0.95f) << what;
        EXPECT_GT(peakOf(*mix), 0.1f) << what << ": the moment was not heard at all";
    }
    Source music;
};

TEST_F(MixHeadroom, LeavingTheCatchGameWithEighteenDrips) {
    auto drying = sourcesIn("scenes/4.json");
    const std::vector<Source>& drips = drying["drip"];
    ASSERT_EQ(drips.size(), 18u);
    auto mix = render([&](AudioDevice& audio, const auto& wait) {
        play(audio, music);
        wait(0.2);
        for (const Source& d : drips)
            play(audio, d);
        wait(0.5);
    });
    check(mix, "eighteen drips");
}

TEST_F(MixHeadroom, FinishingAClothWhileIroning) {
    auto ironing = sourcesIn("scenes/5.json");
    auto players = sourcesIn("scenes/templates/SoundPlayers.json");
    // Both tools hissing, the three soap bubbles popped at once, the cloth's praise, effect
    // and fanfare, and a tap's click, move and effect sounds: all in the same frame.
    std::vector<Source> all = {
        only(ironing, "Iron"), only(ironing, "spray"), only(ironing, "gOb1"),
        only(ironing, "gOb2"), only(ironing, "gOb3"),  only(ironing, "party"),
        only(ironing, "vv"),   only(ironing, "cp"),    only(players, "taskCompPar")};
    for (auto [player, clip] : {std::pair{"Sndclick", "Sound/click2"},
                                {"moveclick", "Sound/move3"},
                                {"effclick", "Sound/effect1"}}) {
        Source s = only(players, player);
        s.clip = clip;
        all.push_back(s);
    }
    auto mix = render([&](AudioDevice& audio, const auto& wait) {
        play(audio, music);
        wait(0.2);
        for (const Source& s : all)
            play(audio, s);
        wait(1.2);
    });
    check(mix, "ironing");
}

TEST_F(MixHeadroom, TheCoinCountUpStaysNearTheMusic) {
    Source coin = only(sourcesIn("scenes/templates/CoinBar.json"), "COINSOUND");
    // After a video the shop counts 50 coins up, restarting the coin sound on its source
    // every other frame.
    auto countUp = [&](bool withCoins) {
        return render([&, withCoins](AudioDevice& audio, const auto& wait) {
            play(audio, music);
            wait(1.0);
            VoiceId v = -1;
            for (int k = 0; k < 50; ++k) {
                if (withCoins) {
                    audio.stop(v);
                    v = play(audio, coin);
                }
                wait(2.0 / 60);
            }
        });
    };
    auto musicOnly = countUp(false);
    auto withCoins = countUp(true);
    check(withCoins, "count-up");
    if (!musicOnly) return;
    // The count-up's middle, well inside it whatever the device's start-up delay.
    double rise = levelDb(*withCoins, 1.3, 2.4) - levelDb(*musicOnly, 1.3, 2.4);
    EXPECT_LT(rise, 10.0) << "the count-up is " << rise << " dB over the music";
    EXPECT_GT(rise, 1.0) << "the count-up is not heard over the music";
    RecordProperty("count_up_rise_db", std::to_string(rise));
}

} // namespace
} // namespace eng::sdl
