#pragma once

// The controls the game binds handlers to and the axis it reads. Every input (touch buttons,
// keys, gamepad, scripts) fills these names.
namespace eb::controls {

inline constexpr const char* kJump = "Jump";
inline constexpr const char* kFire = "Fire";  // the sword: held for a combo
inline constexpr const char* kDash = "Dash";
inline constexpr const char* kSkill1 = "Skill1";
inline constexpr const char* kSkill2 = "Skill2";
inline constexpr const char* kSkill3 = "Skill3";
inline constexpr const char* kHealthPotion = "PotHp";
inline constexpr const char* kAttackPotion = "PotAtk";
inline constexpr const char* kPause = "Pause";
inline constexpr const char* kHorizontal = "Horizontal";  // axis, -1 left to 1 right

// The menus' own controls (content/controls.json's "menu" block): they move and press the
// interface's focus on every screen.
inline constexpr const char* kMenuConfirm = "MenuConfirm";
inline constexpr const char* kMenuBack = "MenuBack";
inline constexpr const char* kMenuUp = "MenuUp";
inline constexpr const char* kMenuDown = "MenuDown";
inline constexpr const char* kMenuLeft = "MenuLeft";
inline constexpr const char* kMenuRight = "MenuRight";
inline constexpr const char* kMenuTabPrevious = "MenuTabPrevious";
inline constexpr const char* kMenuTabNext = "MenuTabNext";

}  // namespace eb::controls
