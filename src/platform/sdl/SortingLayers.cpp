/*
 * Turns layer names into draw ranks, where a name's position in the list is its rank. The built-in
 * order holds until readFrom() accepts a replacement as a whole.
 */
#include "platform/sdl/SortingLayers.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace eb {

SortingLayers::SortingLayers()
    : names_{"Background", "Default", "Ground", "Item", "Enemy", "Player", "Effect", "Foreground"} {
}

void SortingLayers::readFrom(const nlohmann::json& layersFile) {
    if (!layersFile.is_object() || !layersFile.contains("sortingLayers")) return;
    const auto& list = layersFile["sortingLayers"];
    std::vector<std::string> names;
    if (list.is_array())
        for (const auto& n : list)
            if (n.is_string()) names.push_back(n.get<std::string>());
    // One entry that is not a string rejects the whole list: two names out of three entries differ
    // in size, and the old order stays.
    if (names.empty() || (list.is_array() && names.size() != list.size())) {
        spdlog::error("layers.json: \"sortingLayers\" must be a list of names");
        return;
    }
    // rank() falls back on "Default", so the list must contain it; when added here it takes rank
    // 0.
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    names_ = std::move(names);
}

int SortingLayers::rank(std::string_view name) const {
    auto it = std::find(names_.begin(), names_.end(), name);
    if (it == names_.end()) it = std::find(names_.begin(), names_.end(), "Default");
    return int(it - names_.begin());
}

}  // namespace eb
