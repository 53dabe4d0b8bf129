#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/ContentRoot.h"

namespace eb {

// Reads a JSON file under the content root; nullopt (and a message in `error`) on a fault.
std::optional<nlohmann::json> readContentJson(const std::filesystem::path& relative,
                                              std::string& error);

// Reads content/animations/NAME.json. Controllers whose states move alike share one list of
// transitions: "transitionsFrom": "Boss2" takes Boss2's.
std::optional<nlohmann::json> readAnimationJson(const std::string& name, std::string& error);

}  // namespace eb
