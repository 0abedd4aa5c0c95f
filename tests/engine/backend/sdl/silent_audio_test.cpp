/*
 * Checks how clip lengths are read from WAV and Ogg bytes, and how the silent audio device uses
 * them to keep time without playing anything. The helpers build tiny Ogg streams by hand, so a
 * length is set by the granule and rate passed in. The fixture writes clips into a temporary asset
 * root; tests load them by path without extension, play them, and move the clock with advance.
 * Since no real time is involved, a voice's end depends only on the seconds passed to advance.
 */
#include <gtest/gtest.h>

#include "eng/core/audio_device.h"
#include "engine/backend/sdl/clip_length.h"
#include "engine/backend/sdl/test_support.h"

namespace eng {
namespace {

// A minimal Ogg stream: a first page holding the identification header, and a last page
// whose granule position counts the samples. Page checksums are not looked at.
std::vector<std::uint8_t> oggStream(const std::string& idHeader, std::uint64_t lastGranule) {
    // One length byte describes the body, so it must stay under 255 bytes: in Ogg a value of 255
    // says the packet continues in another segment.
    std::vector<std::uint8_t> b;
    auto page = [&](std::uint64_t granule, const std::string& body) {
        // The literal also holds a terminating zero; copying magic to magic + 4 leaves it out.
        const char magic[] = "OggS";
        b.insert(b.end(), magic, magic + 4);
        b.push_back(0); // version
        b.push_back(0); // flags
        for (int i = 0; i < 8; ++i)
            b.push_back(static_cast<std::uint8_t>(granule >> (8 * i)));
        b.insert(b.end(), 12, 0); // serial, sequence, checksum
        b.push_back(1);           // one segment
        b.push_back(static_cast<std::uint8_t>(body.size()));
        b.insert(b.end(), body.begin(), body.end());
    };
    page(0, idHeader);
    page(~std::uint64_t{0}, std::string(20, 'x')); // a page where no packet ends
    // The length is on this page, not on the last one. The page after it carries the all-ones
    // granule again, so a reader has to skip back past it.
    page(lastGranule, std::string(30, 'y'));
    page(~std::uint64_t{0}, std::string(10, 'z'));
    return b;
}

std::string vorbisId(std::uint32_t rate) {
    std::string h = "\x01vorbis";
    // Added as a counted string because zeros inside a literal would end it early. After 7 + 4 + 1
    // bytes the rate starts at offset 12, low byte first.
    h += std::string(4, '\0'); // version
    h += '\x01';               // channels
    for (int i = 0; i < 4; ++i)
        h += static_cast<char>(rate >> (8 * i));
    h += std::string(13, '\0');
    return h;
}

std::string opusId(std::uint16_t preSkip) {
    std::string h = "OpusHead";
    h += '\x01'; // version
    h += '\x02'; // channels
    // Low byte first: 312 = 0x0138 is stored as 38 01.
    h += static_cast<char>(preSkip & 0xFF);
    h += static_cast<char>(preSkip >> 8);
    h += std::string(9, '\0');
    return h;
}

TEST(ClipLength, ReadsWavAndOggLengths) {
    std::string err;
    // Samples over rate: 4000 / 8000 and 11025 / 22050 both give 0.5 s. Opus granules count at
    // 48000 Hz whatever the input rate, and the pre-skip comes off first: (48312 - 312) / 48000 =
    // 1 s.
    EXPECT_FLOAT_EQ(*sdl::clipLengthSeconds(testing::silentWav(4000, 8000), err), 0.5f);
    EXPECT_FLOAT_EQ(*sdl::clipLengthSeconds(oggStream(vorbisId(22050), 11025), err), 0.5f);
    EXPECT_FLOAT_EQ(*sdl::clipLengthSeconds(oggStream(opusId(312), 48312), err), 1.0f);
}

TEST(ClipLength, RejectsOtherBytes) {
    std::string err;
    std::vector<std::uint8_t> junk(100, 7);
    EXPECT_FALSE(sdl::clipLengthSeconds(junk, err));
    EXPECT_FALSE(err.empty());
    // Cleared so that the next check proves the second failure wrote a message of its own.
    err.clear();
    EXPECT_FALSE(sdl::clipLengthSeconds(oggStream("\x03something", 100), err)); // not audio
    EXPECT_FALSE(err.empty());
}

class SilentAudioTest : public ::testing::Test {
  protected:
    // The device is built before these files exist, which works because clips are looked up on
    // load. The Ogg lasts 2000 / 8000 = 0.25 s.
    void SetUp() override {
        assets.write("Sound/half.wav", testing::silentWav(4000, 8000)); // 0.5 s
        assets.write("Sound/quarter.ogg", oggStream(vorbisId(8000), 2000));
        assets.write("Sound/broken.wav", std::string("RIFFnope"));
    }
    testing::TempAssetRoot assets;
    std::unique_ptr<AudioDevice> audio = makeSilentAudio();
};

TEST_F(SilentAudioTest, LoadsClipsByResourcePathOnce) {
    ClipId half = audio->load("Sound/half");
    ASSERT_GE(half, 0);
    EXPECT_EQ(audio->load("Sound/half"), half);
    EXPECT_FLOAT_EQ(audio->length(half), 0.5f);
    ClipId quarter = audio->load("Sound/quarter"); // no WAV: the Ogg is found
    ASSERT_GE(quarter, 0);
    EXPECT_NE(quarter, half);
    EXPECT_FLOAT_EQ(audio->length(quarter), 0.25f);
    // An invalid id has length 0, so the result of a failed load can be passed on.
    EXPECT_FLOAT_EQ(audio->length(-1), 0);
}

TEST_F(SilentAudioTest, MissingOrBrokenClipsAreLoggedByName) {
    for (const char* path : {"Sound/nope", "Sound/broken", "../Sound/half"}) {
        SCOPED_TRACE(path);
        // A new recorder per path starts the count at zero. Two failed loads must leave one line,
        // so a failure is reported once per path.
        testing::LogRecorder logs;
        EXPECT_EQ(audio->load(path), -1);
        EXPECT_EQ(audio->load(path), -1);
        EXPECT_EQ(logs.count(std::string("AUDIO: cannot load clip '") + path + "'"), 1);
        EXPECT_EQ(audio->play(-1, 1, false), -1);
    }
}

TEST_F(SilentAudioTest, VoicesEndOnceTheClockPassesTheirLength) {
    ClipId half = audio->load("Sound/half");
    VoiceId v = audio->play(half, 1, false);
    VoiceId loop = audio->play(half, 1, true);
    EXPECT_TRUE(audio->isPlaying(v));
    audio->advance(0.4f);
    EXPECT_TRUE(audio->isPlaying(v));
    // 0.4 + 0.2 = 0.6 s passes the clip's 0.5 s.
    audio->advance(0.2f);
    EXPECT_FALSE(audio->isPlaying(v));
    audio->advance(100);
    EXPECT_TRUE(audio->isPlaying(loop)); // looping voices never end by themselves
    audio->stop(loop);
    EXPECT_FALSE(audio->isPlaying(loop));
    // An id that was never handed out reads as not playing.
    EXPECT_FALSE(audio->isPlaying(12345));
}

TEST_F(SilentAudioTest, PausedClockHoldsVoices) {
    VoiceId v = audio->play(audio->load("Sound/half"), 1, false);
    audio->setPaused(true);
    // These 10 s must not count. After the resume, 0.6 s alone ends the 0.5 s clip.
    audio->advance(10);
    EXPECT_TRUE(audio->isPlaying(v));
    audio->setPaused(false);
    audio->advance(0.6f);
    EXPECT_FALSE(audio->isPlaying(v));
}

TEST_F(SilentAudioTest, VoiceIdsAreNeverReused) {
    ClipId half = audio->load("Sound/half");
    VoiceId a = audio->play(half, 1, false);
    // Ends the first voice before the second starts. If its id were handed out again, the old
    // handle would report the new voice as its own.
    audio->advance(1);
    VoiceId b = audio->play(half, 1, false);
    EXPECT_NE(a, b);
    EXPECT_FALSE(audio->isPlaying(a));
    EXPECT_TRUE(audio->isPlaying(b));
}

} // namespace
} // namespace eng
