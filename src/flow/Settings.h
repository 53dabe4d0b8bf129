#pragma once

#include <string>
#include <string_view>

namespace eb {

// A text setting of content/settings.json (store links and the like). A missing file or key
// is logged and reads as an empty string.
std::string settingText(std::string_view key);

}  // namespace eb
