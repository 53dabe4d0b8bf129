#include "platform/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace eb {
namespace {

ClipBank gameClips() {
    ClipBank bank;
    bank.loadFolder(EB_CONTENT_DIR);
    return bank;
}

TEST(ClipBank, MakesEverySoundAndTuneOfTheContentAsStereo) {
    ClipBank bank = gameClips();
    for (const char* name : {"jump", "attack", "click", "hub"}) {
        const PcmClip* c = bank.find(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->channels, 2) << name;
        EXPECT_EQ(c->sampleRate, kSampleRate) << name;
        EXPECT_GT(c->frames(), 1000u) << name;
    }
    EXPECT_EQ(bank.find("no_such_clip"), nullptr);
}

TEST(SdlAudio, PlaysStopsAndLoopsOnItsOwnVoices) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlAudio audio(gameClips());
    ASSERT_TRUE(audio.open());

    int music = audio.play("hub", 0.5f, true);
    int shot = audio.play("jump", 1.0f, false);
    ASSERT_NE(music, 0);
    ASSERT_NE(shot, 0);
    EXPECT_NE(music, shot);
    EXPECT_TRUE(audio.isPlaying(music));
    audio.playOneShot("attack", 0.3f);  // does not take over either voice
    EXPECT_TRUE(audio.isPlaying(music));
    EXPECT_TRUE(audio.isPlaying(shot));

    audio.stop(music);
    EXPECT_FALSE(audio.isPlaying(music));
    EXPECT_TRUE(audio.isPlaying(shot));
    audio.stop(music);  // twice is harmless
    audio.setVolume(music, 1.0f);

    EXPECT_EQ(audio.play("no_such_clip", 1.0f, true), 0);
    EXPECT_FALSE(audio.isPlaying(0));
}

}  // namespace
}  // namespace eb
