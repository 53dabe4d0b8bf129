#pragma once

#include <string>
#include <vector>

#include "game/Scenes.h"

namespace eb {

class Engine;

// Registers every component class of the game with the registry (once).
void registerGameComponents();

// Makes the engine ready to run the game's content: component classes, layers and their
// collision matrix, the template and animation loaders and one scene per file under
// content/scenes. Returns the faults found (each names its file); the game runs on without
// the faulty parts.
std::vector<std::string> setupGameContent(Engine& engine);

// The scene the game opens with.
inline constexpr const char* kFirstScene = scenes::kTitle;
// The scene a level is played in.
inline constexpr const char* kLevelScene = scenes::kLevel;
// The scene a boss fight is fought in.
inline constexpr const char* kBossScene = scenes::kBossFight;

}  // namespace eb
