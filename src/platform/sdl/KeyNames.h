#pragma once

#include <string>

namespace eb {

// Whether SDL knows `name` as a key ("Space", "Left", "J"): the names controls.json may bind.
bool isKeyName(const std::string& name);

}  // namespace eb
