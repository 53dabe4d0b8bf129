/*
 * Compares name lists kept in the code with the content directory on disk: sprite sheets with
 * their clips, still pictures, sounds, tunes and animation controllers. Animated sheets and the
 * tile themes are parsed through loadSpriteFile and controllers through readController, while the
 * other stills, the sounds and the tunes are only looked up by file name. The tests share nothing
 * but the constant tables and kContent, so their order does not matter. A name added to a list
 * needs its file in the same change, or the test for that list fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "game/ContentFiles.h"
#include "platform/Animator.h"
#include "platform/media/SpriteText.h"

namespace eb {
namespace {

namespace fs = std::filesystem;

// Fixed at compile time. The tests append the subfolders sprites, sounds, music and animations to
// it.
const fs::path kContent = EB_CONTENT_DIR;

// Every sheet the animation controllers and templates play, with the clips they name.
const std::vector<std::pair<const char*, std::vector<const char*>>> kSheets = {
    {"warrior",
     {"idle", "run", "jump", "djump", "wall", "dash", "attack1", "attack2", "attack3", "jattack",
      "skill1", "skill2", "skill3", "die1", "die2"}},
    {"slash", {"slash1", "slash2", "slash3", "slash_air"}},
    {"impact", {"impact"}},
    {"skill_fx", {"skill1", "skill2", "skill3"}},
    {"dash_trail", {"dash_trail"}},
    {"potion_hp", {"potion_hp"}},
    {"potion_atk", {"potion_atk"}},
    {"revive_halo", {"revive_halo"}},
    {"blood", {"blood"}},
    {"enemy_melee", {"idle", "walk", "attack", "hurt", "flash", "die"}},
    {"enemy_slash", {"enemy_slash"}},
    {"enemy_ranged", {"idle", "walk", "attack", "hurt", "flash", "die"}},
    {"missile", {"missile"}},
    {"missile_burst", {"burst"}},
    {"muzzle", {"muzzle"}},
    {"pet", {"fly", "breathe"}},
    {"pet_fire", {"pet_fire"}},
    {"key", {"spin"}},
    {"door_left", {"closed", "opening", "open"}},
    {"door_right", {"closed", "opening", "open"}},
    {"finish", {"glow"}},
    {"gold", {"package", "coin"}},
    {"gold_burst", {"gold_burst"}},
    {"key_burst", {"key_burst"}},
    {"spawn_die", {"spawn_die"}},
    {"burst_fx", {"burst_fx"}},
    {"fire_burst", {"fire_burst"}},
    {"boss1", {"idle", "follow", "attack_01", "attack_02", "attack_03", "attack_04"}},
    {"boss2", {"idle", "follow", "attack_01", "attack_02", "attack_03", "attack_04"}},
    {"boss3", {"idle", "follow", "attack_01", "attack_02", "attack_03", "attack_04"}},
    {"boss_skill_fx", {"boss_skill_fx"}},
    {"thrown_sword", {"spin"}},
    {"skull", {"fly"}},
    {"skull_burst", {"burst"}},
    {"boss_piece_1", {"spin"}},
    {"boss_piece_2", {"spin"}},
    {"boss_piece_3", {"spin"}},
    {"boss_piece_4", {"spin"}},
    {"trap_spike", {"up", "down"}},
    {"trap_blade", {"up", "down", "swing"}},
    {"fire_cannon", {"idle", "fireOpen", "fireClose"}},
    {"fireball", {"fly"}},
    {"flying_trap", {"fly"}},
    {"burst_object", {"idle", "burst"}},
    {"fade_warning", {"show", "fade", "hidden"}},
    {"stars", {"stars0", "stars1", "stars2", "stars3"}},
    {"cooldown", {"cooldown"}},
    {"potion_icons", {"hp", "atk"}},
};

// Sheets drawn as still pictures (tiles, backgrounds, interface): they only need to load.
const std::vector<const char*> kStills = {
    "tiles_forest",   "tiles_cave",    "tiles_castle",  "tiles_arena",    "bg_forest_far",
    "bg_forest_near", "bg_cave_far",   "bg_cave_near",  "bg_castle_far",  "bg_castle_near",
    "bg_arena_far",   "bg_arena_near", "lock",          "lock_cover",     "star",
    "skill_1",        "skill_2",       "skill_3",       "btn_jump",       "btn_fire",
    "btn_dash",       "btn_pause",     "btn_potion_hp", "btn_potion_atk", "notice_panel"};

// A missing sheet or clip ends the test at once, because the lines after each ASSERT load the file
// or dereference the clip. A clip without frames is only recorded and the loop goes on. One run
// therefore reports at most one missing item, and the sheets after it stay unchecked until it is
// there.
TEST(ArtCatalog, EveryAnimatedSheetHasItsClips) {
    for (const auto& [sheetName, clips] : kSheets) {
        // The name is a char pointer, so it becomes a std::string before the extension is added;
        // "warrior" gives sprites/warrior.txt.
        const fs::path file = kContent / "sprites" / (std::string(sheetName) + ".txt");
        ASSERT_TRUE(fs::exists(file)) << file;
        const SpriteSheet sheet = loadSpriteFile(file);
        for (const char* clip : clips) {
            const SpriteClip* c = sheet.clip(clip);
            ASSERT_NE(c, nullptr) << sheetName << "/" << clip;
            EXPECT_FALSE(c->frames.empty()) << sheetName << "/" << clip;
        }
    }
}

// Presence is tested with EXPECT, so one run lists all the missing stills instead of stopping at
// the first.
TEST(ArtCatalog, EveryStillSheetExists) {
    for (const char* name : kStills) {
        EXPECT_TRUE(fs::exists(kContent / "sprites" / (std::string(name) + ".txt"))) << name;
    }
    // Level tiles share one size so a map can mix themes.
    for (const char* theme : {"forest", "cave", "castle", "arena"}) {
        // The four tile sheets are also in kStills, but size and frame names are known only after
        // parsing, so they are loaded here.
        const SpriteSheet t =
            loadSpriteFile(kContent / "sprites" / (std::string("tiles_") + theme + ".txt"));
        EXPECT_EQ(t.width, 16) << theme;
        EXPECT_EQ(t.height, 16) << theme;
        // Each theme has to offer these same eight frame names, so that exchanging tiles_forest
        // for tiles_cave leaves none of them unresolved.
        for (const char* f : {"top", "fill", "wall", "platform_left", "platform_mid",
                              "platform_right", "top_left", "top_right"}) {
            EXPECT_NE(t.frame(f), nullptr) << theme << "/" << f;
        }
    }
}

// Only the presence of each json file is tested; what it contains is not read here.
TEST(ArtCatalog, EverySoundAndTuneExists) {
    for (const char* name :
         {"jump",     "djump",       "dash",        "footstep",    "attack",     "attack3",
          "skill1",   "skill2",      "skill3",      "potion_hp",   "potion_atk", "enemy_hit",
          "trap_hit", "player_die",  "player_die2", "enemy_blood", "enemy_die",  "coin",
          "key",      "door_stone",  "fireball",    "pet_fire",    "click",      "gift",
          "upgrade",  "boss_attack", "boss_skill",  "enemy_shot",  "trap_fire",  "hit"}) {
        EXPECT_TRUE(fs::exists(kContent / "sounds" / (std::string(name) + ".json"))) << name;
    }
    for (const char* name : {"hub", "level1", "level2", "level3", "boss", "finish"}) {
        EXPECT_TRUE(fs::exists(kContent / "music" / (std::string(name) + ".json"))) << name;
    }
}

// As the game reads it, with a shared list of transitions taken from the controller it names.
std::shared_ptr<AnimatorController> readController(const fs::path& file, std::string& error) {
    fs::path name = fs::relative(file, kContent / "animations");
    name.replace_extension();
    const auto j = readAnimationJson(name.generic_string(), error);
    // A failed read gives null and leaves error as the reader set it, for the caller to print.
    if (!j) return nullptr;
    // Only the stem is passed on, so traps/blade arrives here as "blade", without its folder.
    return AnimatorController::fromJson(*j, file.stem().string(), error);
}

// Every controller reads, and every state shows a clip (or a single frame) its sheet has.
TEST(ArtCatalog, EveryAnimationStatePlaysAClipThatExists) {
    int controllers = 0;
    // The search is recursive, so controllers in subfolders such as traps and fx are found without
    // a list. A folder that does not exist makes the iterator throw, which also fails the test.
    for (const auto& entry : fs::recursive_directory_iterator(kContent / "animations")) {
        if (entry.path().extension() != ".json") continue;
        ++controllers;
        // The messages below name only the state, so the trace adds the file it belongs to.
        SCOPED_TRACE(entry.path().string());
        std::string error;
        auto c = readController(entry.path(), error);
        ASSERT_TRUE(c) << error;
        for (const auto& [name, state] : c->states) {
            // A state's clip is written as sheet/clip and split at the first slash: "warrior/idle"
            // loads sprites/warrior.txt and looks for "idle" in it. The ASSERT must come before
            // the split, since npos + 1 wraps to 0 and the whole string would then be taken for
            // both the sheet and the clip.
            const auto slash = state.clip.find('/');
            ASSERT_NE(slash, std::string::npos) << name << ": clip \"" << state.clip << "\"";
            const fs::path sheetFile =
                kContent / "sprites" / (state.clip.substr(0, slash) + ".txt");
            ASSERT_TRUE(fs::exists(sheetFile)) << name << ": " << sheetFile;
            const SpriteSheet sheet = loadSpriteFile(sheetFile);
            const std::string clip = state.clip.substr(slash + 1);
            EXPECT_TRUE(sheet.clip(clip) || sheet.frame(clip)) << name << ": " << state.clip;
        }
    }
    // Without a single json file the loop would check nothing and the test would pass, so an empty
    // folder has to fail here.
    EXPECT_GT(controllers, 0);
}

// The states and parameters the game's code plays and sets, by controller.
TEST(ArtCatalog, EveryNamedStateAndParameterHasItsAnimation) {
    // The controller is a path below animations without its extension. An empty list means that
    // nothing is asked of that side, not that the controller has no parameters or states.
    struct Named {
        const char* controller;
        std::vector<const char*> params;
        std::vector<const char*> states;
    };
    const std::vector<Named> named = {
        {"Player",
         {"pRun", "pJump", "pDJump", "pWall", "pSpeed", "pAttack_01", "pAttack_02", "pAttack_03",
          "pIdle", "pJAttack", "pSkill_01", "pSkill_02", "pSkill_03", "pDie_01", "pDie_02"},
         {}},
        {"MeleeEnemy", {"S_Follow", "S_Attack"}, {}},
        {"RangedEnemy", {"S_Follow", "S_Attack"}, {}},
        {"Boss1", {"B_Follow", "B_Attack_01", "B_Attack_02", "B_Attack_03"}, {}},
        {"Boss2", {"B_Follow", "B_Attack_01", "B_Attack_02", "B_Attack_03", "B_Attack_04"}, {}},
        {"Boss3", {"B_Follow", "B_Attack_01", "B_Attack_02", "B_Attack_03", "B_Attack_04"}, {}},
        {"door_left", {"OpenTrue"}, {}},
        {"door_right", {"OpenTrue"}, {}},
        {"traps/spikes", {}, {"Obs_1_Up", "Obs_1_Down"}},
        {"traps/blade", {}, {"Obs_2_Up", "Obs_2_Down"}},
        {"traps/fire_cannon", {"fireOpen"}, {}},
        {"fx/fade_warning", {"FadeImg"}, {}},
    };
    for (const Named& n : named) {
        SCOPED_TRACE(n.controller);
        std::string error;
        auto c =
            readController(kContent / "animations" / (std::string(n.controller) + ".json"), error);
        ASSERT_TRUE(c) << error;
        // Parameters are gathered from the conditions of the transitions, so one that no
        // transition tests counts as missing, even if the file mentions it elsewhere. The set
        // folds the repeats, as several transitions may test the same parameter.
        std::set<std::string> params;
        for (const auto& t : c->transitions)
            for (const auto& cond : t.conditions) params.insert(cond.param);
        // The check goes one way: further parameters and states in the file are accepted, so a
        // controller can grow without a change here.
        for (const char* p : n.params) EXPECT_TRUE(params.contains(p)) << "parameter " << p;
        for (const char* s : n.states) EXPECT_TRUE(c->states.contains(s)) << "state " << s;
    }
}

}  // namespace
}  // namespace eb
