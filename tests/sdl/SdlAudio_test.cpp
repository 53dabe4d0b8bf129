/*
 * Checks the clip bank, which makes sounds and tunes from the content folder, and the player that
 * puts them on numbered voices. play() returns a voice number, or 0 when there is no such clip,
 * and the other calls take that number. Tunes can be made ahead by a worker, so a voice may wait
 * for its tune until update() finds it ready. Only one tune is held at a time, while sounds run
 * beside it.
 */
#include "platform/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace eb {
namespace {

// Each call builds a new bank, so clips made in one test are not there in the next.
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
    // SDL's dummy driver needs no sound hardware. It has to be chosen before open(), and a value
    // already set is kept.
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
    // A voice that has stopped must still be accepted here.
    audio.setVolume(music, 1.0f);

    EXPECT_EQ(audio.play("no_such_clip", 1.0f, true), 0);
    EXPECT_FALSE(audio.isPlaying(0));
}

TEST(SdlAudio, ANewTuneStopsTheOneBeforeAndEitherPlaysAgain) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlAudio audio(gameClips());
    ASSERT_TRUE(audio.open());
    // Looped so that it cannot run out by itself, which leaves a new tune as the only thing that
    // could stop it.
    int shot = audio.play("jump", 1.0f, true);
    int hub = audio.play("hub", 0.5f, true);
    ASSERT_TRUE(audio.isPlaying(hub));

    int boss = audio.play("boss", 0.5f, true);
    ASSERT_NE(boss, 0);
    EXPECT_TRUE(audio.isPlaying(boss));
    EXPECT_FALSE(audio.isPlaying(hub)) << "only one tune is held";
    EXPECT_TRUE(audio.isPlaying(shot)) << "sounds are not music";

    // Asking again for a tune that was pushed out must work and push out the current one in turn.
    int again = audio.play("hub", 0.5f, true);
    EXPECT_TRUE(audio.isPlaying(again));
    EXPECT_FALSE(audio.isPlaying(boss));
}

TEST(ClipBank, SequencesTunesAheadWithoutMakingTheCallerWait) {
    // One bank makes the tune in the calling thread and the other in the worker, to compare the
    // samples.
    ClipBank plain = gameClips();
    ClipBank ahead = gameClips();
    ahead.renderMusicAhead();
    const PcmClip* boss = nullptr;
    // ready() never waits: it answers nullptr until the worker has made the tune.
    for (int tries = 0; !boss && tries < 2000; ++tries) {
        boss = ahead.ready("boss");
        if (!boss) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->samples, plain.find("boss")->samples) << "the same tune, made elsewhere";
    // find() waits for a tune that is still queued; tunes made once are kept.
    const PcmClip* hub = ahead.find("hub");
    ASSERT_NE(hub, nullptr);
    // The same pointer, not just equal samples: the clip is not made twice, and boss below has not
    // moved either.
    EXPECT_EQ(ahead.ready("hub"), hub);
    EXPECT_EQ(ahead.ready("boss"), boss);
    EXPECT_EQ(ahead.ready("no_such_clip"), nullptr);
}

TEST(SdlAudio, ATuneAskedForBeforeItIsMadeStartsOnItsVoiceWhenReady) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlAudio audio(gameClips());
    ASSERT_TRUE(audio.open());
    int level = audio.play("level1", 0.5f, true);
    ASSERT_NE(level, 0);
    EXPECT_TRUE(audio.isPlaying(level)) << "a waiting tune counts as playing";
    int cancelled = audio.play("level2", 0.5f, true);
    EXPECT_FALSE(audio.isPlaying(level)) << "a new tune replaces the waiting one";
    audio.stop(cancelled);
    EXPECT_FALSE(audio.isPlaying(cancelled));

    int boss = audio.play("boss", 0.5f, true);
    // Waiting ends through update(), so it is called on each try.
    for (int tries = 0; audio.waiting(boss) && tries < 2000; ++tries) {
        audio.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(audio.waiting(boss));
    EXPECT_TRUE(audio.isPlaying(boss));
    // One more update gives the stopped tune a chance to start by mistake.
    audio.update();
    EXPECT_FALSE(audio.isPlaying(cancelled)) << "a stopped tune never starts later";
}

TEST(ClipBank, MakesClipsWhenAskedAndKeepsThem) {
    ClipBank bank = gameClips();
    EXPECT_TRUE(bank.isMusic("hub"));
    EXPECT_FALSE(bank.isMusic("jump"));
    EXPECT_FALSE(bank.isMusic("no_such_clip"));
    // Counts known names, including clips not made yet.
    const std::size_t known = bank.size();
    ASSERT_NE(bank.find("hub"), nullptr);
    const PcmClip* boss = bank.find("boss");
    ASSERT_NE(boss, nullptr);
    EXPECT_GT(boss->seconds(), 1.0);
    EXPECT_EQ(bank.size(), known) << "making clips does not change what is known";

    // A made-up clip under a tune's name replaces the tune.
    PcmClip mono;
    mono.samples = {1, 2, 3};
    // The clip is left at its default channel count, and each sample is doubled into left and
    // right: 1, 2, 3 becomes 1, 1, 2, 2, 3, 3.
    bank.add("hub", mono);
    EXPECT_FALSE(bank.isMusic("hub"));
    ASSERT_NE(bank.find("boss"), nullptr);
    ASSERT_NE(bank.find("hub"), nullptr);
    EXPECT_EQ(bank.find("hub")->samples, (std::vector<std::int16_t>{1, 1, 2, 2, 3, 3}));
}

}  // namespace
}  // namespace eb
