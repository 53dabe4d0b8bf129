/*
 * Connects the game's JSON content to the engine. Component classes are registered first, since
 * the objects built later are made of them; then the layer table, gravity, the loaders and the
 * scenes are set up. Layer, movement and scene folder faults are collected in the returned list.
 * Templates, animations and scenes are read inside callbacks handed to the engine, so their faults
 * go to the log instead.
 */
#include "content/GameContent.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <filesystem>

#include "content/ObjectLoader.h"
#include "flow/Settings.h"
#include "game/Controls.h"
#include "game/Movement.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Registry.h"
#include "platform/Scene.h"
#include "platform/UI.h"

namespace eb {

void registerStateComponents(ComponentRegistry& r);
void registerFlowComponents(ComponentRegistry& r);
void registerRunComponents(ComponentRegistry& r);
void registerPlayerComponents(ComponentRegistry& r);
void registerEnemyComponents(ComponentRegistry& r);
void registerObjectComponents(ComponentRegistry& r);
void registerContentComponents(ComponentRegistry& r);
void registerJoystickComponents(ComponentRegistry& r);
void registerEconomyComponents(ComponentRegistry& r);
void registerBossComponents(ComponentRegistry& r);

void registerGameComponents() {
    // The flag is set before the register calls run, so a second call, even one made while the
    // first is still at work, returns without registering a class twice.
    static bool done = false;
    if (done) return;
    done = true;
    ComponentRegistry& r = registry();
    registerStateComponents(r);
    registerFlowComponents(r);
    registerRunComponents(r);
    registerPlayerComponents(r);
    registerEnemyComponents(r);
    registerObjectComponents(r);
    registerContentComponents(r);
    registerJoystickComponents(r);
    registerEconomyComponents(r);
    registerBossComponents(r);
}

namespace {

void loadLayers(std::vector<std::string>& errors) {
    PhysicsLayers& layers = PhysicsLayers::get();
    // The table is cleared before the file is read, so an unreadable layers.json leaves the reset
    // state and not the layers of an earlier setup.
    layers.reset();
    std::string e;
    auto j = readContentJson("layers.json", e);
    if (!j) {
        errors.push_back(e);
        return;
    }
    if (j->contains("layers") && (*j)["layers"].is_object()) {
        for (auto& [name, index] : (*j)["layers"].items()) {
            // The type is tested before the number is taken, because get<int> throws on a string
            // or an object. A value such as 3.0 is refused too, as it is not stored as an integer.
            if (!index.is_number_integer() || index.get<int>() < 0 || index.get<int>() > 31) {
                errors.push_back("layers.json: layer \"" + name + "\" needs a number 0-31");
                continue;
            }
            layers.setName(index.get<int>(), name);
        }
    }
    // The pairs are read after all the names are set, so a pair may name any layer from the block
    // above. A file without "ignore" gives an empty list and no pairs.
    for (auto& pair : j->value("ignore", nlohmann::json::array())) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            errors.push_back("layers.json: each \"ignore\" entry is a pair of layer names");
            continue;
        }
        int a = layers.nameToLayer(pair[0].get<std::string>());
        int b = layers.nameToLayer(pair[1].get<std::string>());
        if (a < 0 || b < 0) {
            errors.push_back("layers.json: unknown layer in " + pair.dump());
            continue;
        }
        // Pairs are only ever switched off here; a pair the file does not list keeps what reset
        // gave it.
        layers.setCollides(a, b, false);
    }
}

void registerScenes(Engine& engine, std::vector<std::string>& errors) {
    std::error_code ec;
    std::filesystem::path dir = contentRoot() / "scenes";
    // With an error code given, a folder that cannot be opened yields an empty walk rather than an
    // exception, and the fault is reported after the loop.
    for (auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".json") continue;
        std::string name = entry.path().stem().string();
        std::string rel = "scenes/" + entry.path().filename().string();
        // The path is captured by value because the callback outlives this turn of the loop. A
        // file title.json would be registered as "title" and read as "scenes/title.json" each time
        // the callback runs.
        engine.scenes().add(name, [rel](Scene& scene) {
            std::string e;
            auto j = readContentJson(rel, e);
            if (!j) {
                spdlog::error("{}", e);
                return;
            }
            ObjectLoader loader(rel);
            loader.buildScene(scene, *j);
            for (auto& m : loader.errors()) spdlog::error("{}", m);
        });
    }
    if (ec) errors.push_back("content/scenes: " + ec.message());
}

// Network reachability and the built-in advert service's timing come from settings.json.
void applyServiceSettings(Services& services) {
    services.networkReachable = settingFlag("networkReachable", true);
    // The cast gives null for another kind of advert service or for none, and the timings are then
    // left alone.
    if (auto* video = dynamic_cast<SimulatedRewardedVideo*>(services.rewardedVideo.get())) {
        video->available = services.networkReachable;
        // Negative times are raised to 0, so a setting of -2 means no wait.
        video->loadSeconds = std::max(0.0, settingNumber("advertLoadSeconds", 1.0));
        video->playSeconds = std::max(0.0, settingNumber("advertWatchSeconds", 5.0));
    }
}

}  // namespace

std::vector<std::string> setupGameContent(Engine& engine) {
    std::vector<std::string> errors;
    registerGameComponents();
    loadLayers(errors);
    const WarriorMovement& moves = warriorMovement();
    errors.insert(errors.end(), moves.errors.begin(), moves.errors.end());
    // A gravity of zero or less is not passed on, and the physics world keeps the one it has.
    if (moves.gravity > 0.0f) PhysicsWorld::setGravity(moves.gravity);
    // Only an unreadable file gives null. Faults met while building are logged, and the root is
    // still returned with whatever could be built.
    engine.templates().setLoader([](std::string_view name) -> std::shared_ptr<GameObject> {
        std::string rel = "templates/" + std::string(name) + ".json";
        std::string e;
        auto j = readContentJson(rel, e);
        if (!j) {
            spdlog::error("{}", e);
            return nullptr;
        }
        ObjectLoader loader(rel);
        auto root = loader.buildTemplate(*j);
        for (auto& m : loader.errors()) spdlog::error("{}", m);
        return root;
    });
    AnimatorControllers::setLoader(
        [](std::string_view name) -> std::shared_ptr<AnimatorController> {
            // This path serves the log message alone; the reading goes by the bare name through
            // readAnimationJson.
            std::string rel = "animations/" + std::string(name) + ".json";
            std::string e;
            auto j = readAnimationJson(std::string(name), e);
            if (!j) {
                spdlog::error("{}", e);
                return nullptr;
            }
            auto c = AnimatorController::fromJson(*j, std::string(name), e);
            if (!c) spdlog::error("{}: {}", rel, e);
            return c;
        });
    registerScenes(engine, errors);
    engine.ui().setBackControl(controls::kPause);
    engine.ui().focus().setControls({controls::kMenuConfirm, controls::kMenuBack, controls::kMenuUp,
                                     controls::kMenuDown, controls::kMenuLeft, controls::kMenuRight,
                                     controls::kMenuTabPrevious, controls::kMenuTabNext});
    applyServiceSettings(engine.services());
    return errors;
}

}  // namespace eb
