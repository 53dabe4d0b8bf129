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

}  // namespace eb
