#include "flow/Settings.h"

#include <spdlog/spdlog.h>

#include "content/ObjectLoader.h"

namespace eb {

std::string settingText(std::string_view key) {
    std::string error;
    auto j = readContentJson("settings.json", error);
    if (!j) {
        spdlog::error("{}", error);
        return {};
    }
    auto it = j->find(key);
    if (it == j->end() || !it->is_string()) {
        spdlog::error("settings.json: \"{}\" needs a text value", key);
        return {};
    }
    return it->get<std::string>();
}

}  // namespace eb
