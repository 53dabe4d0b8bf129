#pragma once

#include <string>

namespace eb {

// Whether SDL knows `name` as a key ("Space", "Left", "J"): the names controls.json may bind.
bool isKeyName(const std::string& name);
// Whether SDL calls a gamepad button by this name ("a", "leftshoulder", "dpleft").
bool isPadButtonName(const std::string& name);

}  // namespace eb
