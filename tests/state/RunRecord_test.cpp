// The run record's file: frames and events packed small and read back exactly, damaged or
// foreign files refused, and the rule by which a finished run becomes a level's best.
#include <gtest/gtest.h>

#include "state/RunRecord.h"

namespace eb {
namespace {

TapeEvent event(TapeEvent::Kind kind, std::string name = {}, float value = 0.0f) {
    TapeEvent e;
    e.kind = kind;
    e.name = std::move(name);
    e.value = value;
    return e;
}

// A minute of play: mostly quiet frames of the headless length, a window's uneven frames, and
// one of every kind of input.
std::vector<TapeFrame> aMinuteOfPlay() {
    // 100 ticks make 1/60 s, so 3600 such frames last 60 s.
    std::vector<TapeFrame> frames(3600, TapeFrame{100, {}});
    using K = TapeEvent::Kind;
    // Eighty rounds, 45 frames apart: the axis alternates between -0.25 at frames 0, 90, 180 and
    // 1.0 at 45, 135, 225. The last round starts at 3555, so i + 9 is at most 3564 and stays
    // inside the vector.
    for (std::size_t i = 0; i < frames.size(); i += 45) {
        frames[i].events.push_back(event(K::Axis, "Horizontal", i % 90 ? 1.0f : -0.25f));
        frames[i + 3].events.push_back(event(K::ControlDown, "Jump"));
        frames[i + 9].events.push_back(event(K::ControlUp, "Jump"));
    }
    // Lengths run from 95 to 105 ticks and differ from one frame to the next, so this stretch
    // cannot be packed as a run of equal frames.
    for (std::size_t i = 2000; i < 2100; ++i) frames[i].ticks = std::uint32_t(95 + i % 11);
    // The loop above puts no event on frame 700, so it holds just the ones below, and their order
    // must survive too. The reference stays valid because frames is not resized after this.
    TapeFrame& busy = frames[700];
    busy.events.push_back(event(K::Press, "PauseButton"));
    busy.events.push_back(event(K::Release, "FireButton"));
    busy.events.push_back(event(K::Slider, "SoundSlider", 0.3f));
    TapeEvent text = event(K::Text, "NameEntry");
    text.text = "Ada ✓";
    busy.events.push_back(text);
    TapeEvent finger = event(K::Pointer);
    // A negative id and coordinate check that signs survive the packing.
    finger.id = -3;
    finger.phase = 2;
    finger.x = 101.5f;
    finger.y = -7.25f;
    finger.mouse = true;
    busy.events.push_back(finger);
    TapeEvent device = event(K::Device);
    device.id = 1;
    busy.events.push_back(device);
    TapeEvent screen = event(K::Screen);
    // A Screen event carries its two numbers in id and phase, the fields a Pointer event also
    // uses.
    screen.id = 844;
    screen.phase = 390;
    busy.events.push_back(screen);
    busy.events.push_back(event(K::TimeScale, {}, 0.0f));
    busy.events.push_back(event(K::Away));
    return frames;
}

TEST(InputTape, AMinuteOfPlayReadsBackExactlyInAFewKilobytes) {
    const auto frames = aMinuteOfPlay();
    const auto bytes = encodeTape(frames);
    // Under 3000 bytes for 3600 frames is less than a byte a frame, so quiet frames have to share
    // storage. A format that spends even one byte on each frame fails here.
    EXPECT_LT(bytes.size(), 3000u);
    std::string error;
    auto back = decodeTape(bytes, error);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(*back == frames);
    // A frame of exactly 1/60 s is exactly 100 ticks both ways, as the headless game runs it.
    EXPECT_EQ(tapeTicksOf(1.0 / 60.0), 100u);
    // Compared for exact equality, since a replay that steps by a slightly different double could
    // drift from the recorded run.
    EXPECT_EQ(tapeSecondsOf(100), 1.0 / 60.0);
}

TEST(InputTape, CutOrChangedBytesNeverReadAsFramesTheyAreNot) {
    const auto bytes = encodeTape(aMinuteOfPlay());
    std::string error;
    // Starts with the empty input and stays below the full size, so every input is a real cut.
    // Each must be refused rather than give the frames read so far.
    for (std::size_t n = 0; n < bytes.size(); n += 7) {
        std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(n));
        EXPECT_FALSE(decodeTape(cut, error)) << "cut at " << n;
    }
    auto longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(decodeTape(longer, error));
    EXPECT_NE(error.find("after the last frame"), std::string::npos) << error;
}

RunRecord sampleRecord() {
    RunRecord r;
    // Platform, version and checksum come from the running program, which is what lets the round
    // trip expect no reason against replaying.
    r.platform = runPlatform();
    r.gameVersion = runGameVersion();
    r.contentChecksum = runContentChecksum();
    r.kind = RunKind::Boss;
    r.number = 2;
    r.assisted = true;
    r.scene = "BGAME";
    r.clock = {12.345678901, 12.34, 741, 1.0f};
    // The seed needs 48 bits, so storing it in 32 would change it.
    r.random = {0xdeadbeefcafeULL, 77};
    r.localClockTicks = 17'000'000'000'000'000LL;
    r.held = {{"Fire", true}, {"Jump", false}};
    r.axes = {{"Horizontal", -1.0f}};
    r.save = std::vector<std::uint8_t>{0, 1, 2, 250, 251};
    r.controls = R"({"leftHanded": true})";
    r.frames = aMinuteOfPlay();
    r.finished = true;
    r.seconds = 41.016666666666673;
    // Agrees with the time above: 2461 frames / 60 = 41.01667 s.
    r.finishFrame = 2461;
    r.endDigest = 0x89abcdef;
    r.checkpoints = {1, 2, 0xffffffff};
    r.path = {{1.5f, -2.25f, false, "Idle"}, {1.75f, -2.25f, true, "Run"}, {2.0f, 0, true, "Idle"}};
    r.keySeconds = {3.5, 12.25};
    return r;
}

TEST(RunRecord, WrittenAndReadBackWhole) {
    const RunRecord r = sampleRecord();
    std::string error;
    auto back = RunRecord::decode(r.encode(), error);
    ASSERT_TRUE(back) << error;
    // Comparing the encoded bytes covers every field the format writes, but a field that encode
    // left out would pass unnoticed. The checks by name below guard the ones that matter most.
    EXPECT_EQ(back->encode(), r.encode());
    EXPECT_EQ(back->clock.time, r.clock.time);
    EXPECT_EQ(back->seconds, r.seconds);
    EXPECT_EQ(back->random.seed, r.random.seed);
    EXPECT_TRUE(back->path == r.path);
    EXPECT_TRUE(back->frames == r.frames);
    EXPECT_EQ(back->save, r.save);
    EXPECT_TRUE(back->assisted);
    EXPECT_FALSE(back->whyNotReplayable());

    RunRecord fresh = r;
    fresh.save.reset();  // a run that began a new game
    back = RunRecord::decode(fresh.encode(), error);
    ASSERT_TRUE(back) << error;
    // An absent save must read back as absent, not as an empty list of bytes.
    EXPECT_FALSE(back->save);
}

TEST(RunRecord, DamagedOrForeignFilesAreRefusedWithAReason) {
    const auto bytes = sampleRecord().encode();
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* says;
    };
    auto flipped = bytes;
    flipped[bytes.size() / 2] ^= 1;
    std::vector<std::uint8_t> save{'N', 'R', 'B', 'F'};
    // The expected words separate two refusals: data that starts like a run record but has changed
    // or lost bytes fails its checksum, while a foreign or empty file is named as such.
    const Case cases[] = {
        {"one bit changed", flipped, "checksum"},
        {"cut short", {bytes.begin(), bytes.begin() + 40}, "checksum"},
        {"another kind of file", save, "not an Emberblade run record"},
        {"empty", {}, "not an Emberblade run record"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(RunRecord::decode(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    }
}

// Assistance is weighed before time, and time decides only between runs of the same sort. With no
// best yet the run wins whatever the flags say.
TEST(RunRecord, AnAssistedRunNeverTakesTheBestFromAnUnassistedOne) {
    struct Case {
        bool assisted;
        double seconds;
        bool bestAssisted;
        std::optional<double> best;
        bool replaces;
    } cases[] = {
        {false, 50, false, std::nullopt, true},  // the first finish
        {true, 50, false, std::nullopt, true},   // an assisted first finish is still the best
        {false, 49, false, 50.0, true},          // faster
        {false, 50, false, 50.0, false},         // as fast: the older stays
        {false, 51, false, 50.0, false},         // slower
        {true, 10, false, 50.0, false},          // assisted, however fast
        {false, 90, true, 50.0, true},           // unassisted, however slow, beats assisted
        {true, 40, true, 50.0, true},            // assisted against assisted: by time
        {true, 60, true, 50.0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(replacesBest(c.assisted, c.seconds, c.bestAssisted, c.best), c.replaces)
            << c.assisted << " " << c.seconds << " vs " << c.bestAssisted << " "
            << c.best.value_or(-1);
}

}  // namespace
}  // namespace eb
