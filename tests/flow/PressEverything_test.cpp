// Every button, slider and text entry of every scene, pressed the way a player would, must do
// something a player or the save file can see; a close button must close its panel; the back
// key must close every panel a player can open; and two buttons side by side (a row of skill
// buttons, of shop cards) must not do the same thing, which is how a copied widget whose
// handler was never changed shows itself.
//
// The test knows nothing of a scene's layout. It loads the scene, shows the hidden ancestors of
// each element as the game would when opening its panel, runs the same frames once without
// and once with the press, and compares everything it can observe: which objects are shown,
// every content field of every component, positions, the files in the data folder, the scene
// and its load, the time scale, the controls held, the sounds played (but the click every
// button makes), the links opened and a quit asked for. Runs are deterministic, so whatever
// differs is the press's doing.

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bosses/Boss.h"
#include "content/GameContent.h"
#include "game/Controls.h"
#include "game/RunHooks.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "state/SaveState.h"
#include "support/HeadlessRun.h"
#include "support/TempDir.h"

namespace eb {
namespace {

using State = std::map<std::string, std::string>;

// Frames run after the press (and after the opening, for the run without one): long enough for
// a jump to leave the ground and a scene change asked for to happen.
constexpr int kFramesAfter = 10;

// Every run starts at the same local time, so that saved times match.
const LocalClock::TimePoint kSameMoment{std::chrono::seconds(1780000000)};

enum class Kind { Button, Slider, Entry };

// One element to press, found by its path and the rank among objects of the same path.
struct Element {
    Kind kind;
    std::string path;
    int rank = 0;
    BackRole back = BackRole::None;
    bool held = false;  // a button that acts while held (fire, dash)
    std::string parent;
    std::string panel;  // the outermost hidden ancestor, shown to reach it (empty: in view)
};

std::string pathOf(const GameObject& o) {
    std::string path = o.name;
    for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

// The scene's objects with their paths, duplicates told apart by rank ("Row#1").
std::vector<std::pair<std::string, GameObject*>> namedObjects(Scene& scene) {
    std::vector<std::pair<std::string, GameObject*>> out;
    std::map<std::string, int> seen;
    for (const auto& o : scene.objects()) {
        if (o->removed()) continue;
        std::string path = pathOf(*o);
        int rank = seen[path]++;
        out.emplace_back(rank ? path + "#" + std::to_string(rank) : path, o.get());
    }
    return out;
}

std::string rounded(float v) {
    std::ostringstream s;
    s.precision(3);
    s << std::fixed << v;
    return s.str();
}

// What a scene's save, settings and interface are set up with: a warrior far enough along that
// every shop, skill and gift has something to do.
struct SceneCase {
    const char* scene;
    std::function<void(SaveState&)> save;
    // Buttons that deliberately do nothing a test can see, each with why.
    std::map<std::string, std::string> inert;
    // Elements the game hides or switches off in this state, each with why; they must be.
    std::map<std::string, std::string> notPressable;
    // Buttons side by side that deliberately do the same.
    std::vector<std::set<std::string>> alike;
    // Panels (the outermost hidden ancestor shown to reach a button) the back key leaves open.
    std::map<std::string, std::string> notClosedByBack;
    int shards = 1;
};

void richSave(SaveState& b) {
    b.voteBool = true;  // no rate prompt over the hub
    b.inGameGold = 900000;
    b.itemRedStone = 900;
    b.itemPetEgg = 900;
    b.itemKey = 90;
    b.itemStamina = 90;
    b.playerUpLevel = 12;  // every skill, and levels left to upgrade
    b.petUpLevel = 5;
    b.levels.fill(true);
    b.gStar.fill(3);
    b.achievementStatus.fill(true);  // reached, not yet claimed
    b.gameSound = 0.5f;
    b.gameEffect = 0.5f;
}

// One run of a scene: its own data folder and engine, so that nothing a press did carries over.
class SceneRun {
public:
    explicit SceneRun(const SceneCase& c) {
        RunHooks::clear();
        for (auto& slot : Boss::instance) slot.reset();
        engine_ = std::make_unique<Engine>();
        engine_->services().persistentDataPath = dir_.path();
        engine_->services().clock.freeze();
        engine_->services().clock.set(kSameMoment);
        engine_->services().urlOpener = [](const std::string&) {};
        setupGameContent(*engine_);
        engine_->scenes().add("SaveOnly",
                              [](Scene& s) { s.createObject("Base").addComponent<SaveState>(); });
        engine_->loadSceneNow("SaveOnly");
        richSave(*SaveState::instance);
        if (c.save) c.save(*SaveState::instance);
        SaveState::instance->Save();
        engine_->loadSceneNow(c.scene);
        frames(1);
    }
    ~SceneRun() {
        engine_.reset();
        RunHooks::clear();
    }

    Engine& engine() { return *engine_; }
    Scene& scene() { return *engine_->scene(); }
    void frames(int n) { test::runFrames(*engine_, n); }

    GameObject* object(const Element& e) {
        int rank = 0;
        for (const auto& o : scene().objects())
            if (!o->removed() && pathOf(*o) == e.path && rank++ == e.rank) return o.get();
        return nullptr;
    }

    // Shows every hidden ancestor of the element, outermost first, as opening its panel does.
    void reveal(const Element& e) {
        std::vector<GameObject*> hidden;
        for (GameObject* p = object(e); p; p = p->parent())
            if (!p->activeSelf()) hidden.push_back(p);
        for (auto it = hidden.rbegin(); it != hidden.rend(); ++it) (*it)->setActive(true);
        frames(1);
    }

    // Presses, moves or types into the element as a finger or a key would.
    void operate(const Element& e) {
        GameObject* o = object(e);
        UIModel& ui = engine_->ui();
        std::string name = o ? o->name : e.path;
        switch (e.kind) {
            case Kind::Button:
                ui.queuePress(name);
                if (e.held) {
                    frames(1);
                    ui.queueRelease(name);
                }
                break;
            case Kind::Slider: {
                float now = o && o->getComponent<Slider>() ? o->getComponent<Slider>()->value : 0;
                ui.queueSlider(name, now < 0.5f ? 0.9f : 0.1f);
                break;
            }
            case Kind::Entry:
                ui.queueText(name, "Ash");
                break;
        }
    }

    void backKey() {
        engine_->input().queueControl(controls::kPause, true);
        engine_->input().queueControl(controls::kPause, false);
    }

    bool pressable(const Element& e) {
        GameObject* o = object(e);
        if (!o || !o->activeInHierarchy()) return false;
        if (auto* b = o->getComponent<Button>()) return b->interactable;
        if (auto* sl = o->getComponent<Slider>()) return sl->interactable;
        return true;
    }
    bool shown(const Element& e) {
        GameObject* o = object(e);
        return o && o->activeInHierarchy();
    }

    // Everything a player, the save file or the rest of the game could notice.
    State observe() {
        State s;
        Engine& en = *engine_;
        s["scene"] = scene().name();
        s["scene.loadedAgo"] = rounded(float(en.timeSinceLevelLoad()));
        s["timeScale"] = rounded(en.timeScale());
        s["quit"] = en.services().quitRequested() ? "yes" : "no";
        std::string links;
        for (const auto& url : en.services().openedUrls()) links += url + " ";
        s["links"] = links;
        for (const char* control :
             {controls::kJump, controls::kFire, controls::kDash, controls::kSkill1,
              controls::kSkill2, controls::kSkill3, controls::kHealthPotion,
              controls::kAttackPotion, controls::kPause})
            s[std::string("held.") + control] = en.input().held(control) ? "yes" : "no";
        s["axis.Horizontal"] = rounded(en.input().axis(controls::kHorizontal));
        if (auto* audio = dynamic_cast<SilentAudio*>(&en.audio())) {
            std::string sounds;
            for (const auto& p : audio->played)
                if (p.clip != "click") sounds += p.clip + "@" + rounded(p.volume) + " ";
            s["sounds"] = sounds;
        }
        std::error_code ec;
        for (const auto& f : std::filesystem::recursive_directory_iterator(dir_.path(), ec)) {
            if (!f.is_regular_file()) continue;
            std::ifstream in(f.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            s["file." + f.path().filename().string()] =
                std::to_string(std::hash<std::string>()(bytes.str()));
        }
        for (const auto& [path, o] : namedObjects(scene())) {
            s["shown." + path] = o->activeInHierarchy() ? "yes" : "no";
            Vec2 at = o->transform().position();
            s["at." + path] = rounded(at.x) + "," + rounded(at.y);
            for (const auto& c : o->components()) {
                const ClassInfo* info = c->classInfo();
                if (!info) continue;
                for (const FieldInfo& f : info->fields)
                    s["field." + path + "." + info->name + "." + f.name] = f.get(*c).dump();
            }
        }
        return s;
    }

private:
    test::TempDir dir_;
    std::unique_ptr<Engine> engine_;
};

// What differs between two observations, one line per difference.
std::vector<std::string> differences(const State& before, const State& after) {
    std::vector<std::string> out;
    for (const auto& [key, value] : after) {
        auto it = before.find(key);
        if (it == before.end())
            out.push_back(key + " (new) = " + value);
        else if (it->second != value)
            out.push_back(key + ": " + it->second + " -> " + value);
    }
    for (const auto& [key, value] : before)
        if (!after.count(key)) out.push_back(key + " (gone)");
    return out;
}

std::string joined(const std::vector<std::string>& lines, std::size_t most = 8) {
    std::string out;
    for (std::size_t i = 0; i < lines.size() && i < most; ++i) out += "\n    " + lines[i];
    if (lines.size() > most) out += "\n    ...";
    return out;
}

std::vector<Element> elementsOf(Scene& scene) {
    std::vector<Element> out;
    for (const auto& [key, o] : namedObjects(scene)) {
        Element e;
        e.path = pathOf(*o);
        auto hash = key.rfind('#');
        e.rank = hash == std::string::npos || key.size() <= e.path.size()
                     ? 0
                     : std::stoi(key.substr(hash + 1));
        e.parent = o->parent() ? pathOf(*o->parent()) : "";
        for (GameObject* p = o; p; p = p->parent())
            if (!p->activeSelf()) e.panel = pathOf(*p);
        if (auto* b = o->getComponent<Button>()) {
            e.kind = Kind::Button;
            e.back = b->back;
            e.held = !b->onDown.empty() || !b->onUp.empty();
        } else if (o->getComponent<Slider>()) {
            e.kind = Kind::Slider;
        } else if (o->getComponent<TextEntry>()) {
            e.kind = Kind::Entry;
        } else {
            continue;
        }
        out.push_back(e);
    }
    return out;
}

// Elements side by side go to one shard, so that they can be compared; the largest groups
// first, each to the shard with the fewest elements so far.
std::map<std::string, int> shardsByParent(const std::vector<Element>& elements, int shards) {
    std::map<std::string, int> sizes;
    for (const Element& e : elements) ++sizes[e.parent];
    std::vector<std::pair<int, std::string>> groups;
    for (const auto& [parent, n] : sizes) groups.emplace_back(-n, parent);
    std::sort(groups.begin(), groups.end());
    std::vector<int> load(std::size_t(shards), 0);
    std::map<std::string, int> out;
    for (const auto& [negative, parent] : groups) {
        auto least = std::min_element(load.begin(), load.end());
        *least -= negative;
        out[parent] = int(least - load.begin());
    }
    return out;
}

struct Shard {
    const SceneCase* scene;
    int index;
};

const std::vector<SceneCase>& sceneCases() {
    const char* fullHealth = "the health potion waits until the warrior is hurt";
    const char* typedWaits = "what is typed waits for the OK button beside it";
    const char* advertClose = "the advert's close button waits for the advert to play";
    static const std::vector<SceneCase> cases = {
        {"START", nullptr, {}, {}, {}, {}, 1},
        {"PUBLIC",
         nullptr,
         {{"Canvas/CodeMenu/Window/CodeOk", "with no code typed it waits for one"},
          {"Canvas/CodeMenu/Window/CodeEntry", typedWaits},
          {"Canvas/NameMenu/Window/NameEntry", typedWaits}},
         {{"Canvas/FreeGold", "switched off until the next free gold is due"},
          {"Canvas/Advert/Screen/AdvertClose", advertClose}},
         {},
         {},
         10},
        {"LEVEL", nullptr, {}, {}, {}, {}, 3},
        {"LGAME",
         [](SaveState& b) {
             b.currentLevelNumber = 0;
             b.goGameStatus = kGoLevel;
         },
         {{"Canvas/CPanel/TouchPanel/PotHpButton", fullHealth}},
         {{"Canvas/GameButtonInfoMenu/Window/PagePrevious", "the help opens on its first page"},
          {"Canvas/GoldOffer/Window/WatchVideo", "switched off until an advert is ready"},
          {"Canvas/Advert/Screen/AdvertClose", advertClose}},
         {},
         {{"Canvas/CPanel", "the controls of play, not a panel"},
          {"Canvas/FinishMenu", "the run is over: the way on is a choice"},
          {"Canvas/t_Restart", "the run is over: the way on is a choice"}},
         3},
        {"BOSS",
         nullptr,
         {{"Canvas/NoticeLvl5Menu/Window/FightAnyway",
           "it fights the boss its notice was opened for"},
          {"Canvas/NoticeLvl10Menu/Window/FightAnyway",
           "it fights the boss its notice was opened for"},
          {"Canvas/NoticeLvl15Menu/Window/FightAnyway",
           "it fights the boss its notice was opened for"}},
         {},
         {},
         {},
         2},
        {"BGAME",
         [](SaveState& b) {
             b.currentBossNumber = 0;
             b.goGameStatus = kGoBoss;
         },
         {{"Canvas/CPanel/TouchPanel/PotHpButton", fullHealth}},
         {},
         {},
         {{"Canvas/CPanel", "the controls of play, not a panel"},
          {"Canvas/BossFinish", "the fight is over: the way on is a choice"},
          {"t_Restart", "the fight is over: the way on is a choice"}},
         2},
    };
    return cases;
}

std::vector<Shard> shards() {
    std::vector<Shard> out;
    for (const SceneCase& c : sceneCases())
        for (int i = 0; i < c.shards; ++i) out.push_back({&c, i});
    return out;
}

class PressEverything : public ::testing::TestWithParam<Shard> {};

TEST_P(PressEverything, EveryElementDoesWhatItShows) {
    const SceneCase& c = *GetParam().scene;
    std::vector<Element> elements;
    {
        SceneRun first(c);
        elements = elementsOf(first.scene());
    }
    ASSERT_FALSE(elements.empty() && c.shards > 1) << c.scene << " has nothing to press";

    // The runs without a press, one per panel opened, and what each element did.
    std::map<std::string, State> unpressed;
    std::map<std::string, std::vector<std::string>> effects;  // by element path#rank
    std::set<std::string> backChecked;
    auto keyOf = [](const Element& e) {
        return e.rank ? e.path + "#" + std::to_string(e.rank) : e.path;
    };

    const std::map<std::string, int> shardOf = shardsByParent(elements, c.shards);
    for (const Element& e : elements) {
        if (shardOf.at(e.parent) != GetParam().index) continue;
        const std::string key = keyOf(e);
        SCOPED_TRACE(std::string(c.scene) + " " + key);

        const std::string& panel = e.panel;
        if (!unpressed.count(panel)) {
            SceneRun still(c);
            still.reveal(e);
            still.frames(kFramesAfter);
            unpressed[panel] = still.observe();
        }
        SceneRun run(c);
        run.reveal(e);
        if (c.notPressable.count(key)) {
            EXPECT_FALSE(run.pressable(e)) << key << " is listed as hidden or switched off here ("
                                           << c.notPressable.at(key) << "), yet it is on";
            continue;
        }
        if (!run.pressable(e)) {
            ADD_FAILURE() << key << " is hidden or switched off once its panel is open";
            continue;
        }
        const bool inert = c.inert.count(key) > 0;
        run.operate(e);
        run.frames(kFramesAfter);
        State after = run.observe();
        // The value moved or typed is the test's doing, not the element's effect.
        for (const char* own : {".Slider.value", ".TextEntry.text"})
            after.erase("field." + key + own);
        State before = unpressed[panel];
        for (const char* own : {".Slider.value", ".TextEntry.text"})
            before.erase("field." + key + own);
        std::vector<std::string> did = differences(before, after);
        effects[key] = did;
        if (inert) {
            EXPECT_TRUE(did.empty())
                << key << " is listed as doing nothing, yet it did:" << joined(did);
        } else {
            EXPECT_FALSE(did.empty()) << key << " does nothing a player can see";
        }
        if (e.back == BackRole::Panel && run.engine().scene()->name() == c.scene) {
            EXPECT_FALSE(run.shown(e)) << key << " is a close button but its panel stays open";
        }

        // The back key closes the panel a player opened to reach this element.
        if (!panel.empty() && !c.notClosedByBack.count(panel) && backChecked.insert(panel).second) {
            SceneRun back(c);
            back.reveal(e);
            back.backKey();
            back.frames(kFramesAfter);
            GameObject* p = back.scene().find(panel, true);
            bool closed = back.scene().name() != c.scene || (p && !p->activeInHierarchy());
            EXPECT_TRUE(closed) << "the back key leaves " << panel << " open";
        }
    }

    // Side by side, two elements doing exactly the same is a copy that was never changed.
    std::map<std::string, std::vector<std::string>> byParent;
    for (const Element& e : elements)
        if (effects.count(keyOf(e)) && !effects[keyOf(e)].empty())
            byParent[e.parent].push_back(keyOf(e));
    for (const auto& [parent, keys] : byParent)
        for (std::size_t a = 0; a < keys.size(); ++a)
            for (std::size_t b = a + 1; b < keys.size(); ++b) {
                if (effects[keys[a]] != effects[keys[b]]) continue;
                bool listed = std::any_of(c.alike.begin(), c.alike.end(), [&](const auto& set) {
                    return set.count(keys[a]) && set.count(keys[b]);
                });
                EXPECT_TRUE(listed)
                    << keys[a] << " and " << keys[b] << " do the same:" << joined(effects[keys[a]]);
            }
}

std::string shardName(const ::testing::TestParamInfo<Shard>& info) {
    return std::string(info.param.scene->scene) + "_" + std::to_string(info.param.index);
}

INSTANTIATE_TEST_SUITE_P(Scenes, PressEverything, ::testing::ValuesIn(shards()), shardName);

}  // namespace
}  // namespace eb
