/*
 * Loads the sounds, tunes and sprites in the content folder through the real loaders and checks
 * what comes out: length and loudness of rendered sound, whole bars for music, palette colours for
 * sprites. The tests take their files from a folder listing, so a new asset is covered as soon as
 * it is added. Since an empty folder would pass those loops, a separate test names assets that
 * must be present.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/media/MediaError.h"
#include "platform/media/Sequencer.h"
#include "platform/media/SpriteText.h"
#include "platform/media/Synth.h"

namespace eb {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = EB_CONTENT_DIR;

// Looks in one folder only, not its subfolders, and the extension must include the dot. The list
// is sorted because directory iteration has no fixed order, and failures should come in the same
// order on each run.
std::vector<fs::path> filesIn(const char* folder, const char* extension) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(kContent / folder)) {
        if (entry.path().extension() == extension) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::set<std::string> stems(const std::vector<fs::path>& files) {
    std::set<std::string> names;
    for (const auto& f : files) names.insert(f.stem().string());
    return names;
}

TEST(MediaContent, EverySoundRendersAndIsAudible) {
    for (const fs::path& file : filesIn("sounds", ".json")) {
        SCOPED_TRACE(file.string());
        PcmClip clip;
        ASSERT_NO_THROW(clip = synthesize(loadSound(file)));
        EXPECT_GT(clip.seconds(), 0.02);
        EXPECT_LT(clip.seconds(), 3.0);
        // One sample beyond 3000 is enough, about 9% of the 16-bit peak of 32767, so a silent or
        // nearly silent sound fails.
        EXPECT_TRUE(std::any_of(clip.samples.begin(), clip.samples.end(),
                                [](std::int16_t s) { return std::abs(s) > 3000; }));
    }
}

TEST(MediaContent, EveryTuneRendersToWholeBars) {
    for (const fs::path& file : filesIn("music", ".json")) {
        SCOPED_TRACE(file.string());
        MusicDef music;
        ASSERT_NO_THROW(music = loadMusic(file));
        const PcmClip clip = renderMusic(music);
        EXPECT_EQ(clip.frames(), loopFrameCount(music));
        EXPECT_GE(clip.seconds(), 8.0);
    }
}

TEST(MediaContent, EverySpriteParsesAndUsesOnlyTheGamePalette) {
    const Palette ember = loadPalette(kContent / "sprites" / "ember.palette");
    std::set<std::uint32_t> allowed;
    // Packs a colour into one number with red in the top byte and alpha in the lowest: 255, 128,
    // 0, 255 becomes 0xFF8000FF. The pixel test below must pack in the same order or no colour
    // would match.
    for (const auto& [c, p] : ember) allowed.insert(p.r << 24 | p.g << 16 | p.b << 8 | p.a);
    for (const fs::path& file : filesIn("sprites", ".txt")) {
        SCOPED_TRACE(file.string());
        SpriteSheet sheet;
        ASSERT_NO_THROW(sheet = loadSpriteFile(file));
        for (const SpriteFrame& f : sheet.frames) {
            for (std::size_t i = 0; i < f.image.rgba.size(); i += 4) {
                const auto* p = &f.image.rgba[i];
                // Fully transparent pixels show no colour, so theirs need not be in the palette.
                if (p[3] == 0) continue;
                ASSERT_TRUE(
                    allowed.contains(std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]))
                    << "frame " << f.name << " pixel " << i / 4 << " is off the palette";
            }
        }
    }
}

TEST(MediaContent, TheFirstSetOfAssetsIsPresent) {
    const std::set<std::string> sounds = stems(filesIn("sounds", ".json"));
    for (const char* name : {"jump", "djump", "dash", "footstep", "attack", "attack3", "click",
                             "coin", "key", "hit", "enemy_die", "gift"}) {
        EXPECT_TRUE(sounds.contains(name)) << "content/sounds/" << name << ".json";
    }
    EXPECT_TRUE(stems(filesIn("music", ".json")).contains("hub"));
    const std::set<std::string> sprites = stems(filesIn("sprites", ".txt"));
    for (const char* name :
         {"button", "panel", "joystick_base", "joystick_knob", "icon_gold", "icon_redstone",
          "icon_egg", "icon_key", "icon_stamina", "ground", "warrior"}) {
        EXPECT_TRUE(sprites.contains(name)) << "content/sprites/" << name << ".txt";
    }
    const SpriteSheet warrior = loadSpriteFile(kContent / "sprites" / "warrior.txt");
    for (const char* clip : {"idle", "run"}) EXPECT_NE(warrior.clip(clip), nullptr) << clip;
}

TEST(MediaContent, WarriorStandsOnItsPivot) {
    // The feet touch the bottom row and the pivot sits between them.
    const SpriteSheet w = loadSpriteFile(kContent / "sprites" / "warrior.txt");
    const PixelImage& idle = w.frame("idle_0")->image;
    EXPECT_FLOAT_EQ(w.pivotY, float(w.height));
    int opaqueBottom = 0;
    // Adds one for each pixel in the last row that is not fully transparent; more than four are
    // needed to count as standing.
    for (int x = 0; x < idle.width; ++x) opaqueBottom += idle.at(x, idle.height - 1).a > 0;
    EXPECT_GT(opaqueBottom, 4);
    EXPECT_EQ(idle.at(0, 0).a, 0);
}

}  // namespace
}  // namespace eb
