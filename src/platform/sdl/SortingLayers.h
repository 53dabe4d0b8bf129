#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eb {

// The drawing order of sorting layers, back to front. Content may list them in layers.json
// ("sortingLayers": [...]); a name not in the list draws with "Default".
class SortingLayers {
public:
    SortingLayers();
    // Takes the list from a layers.json document, keeping the built-in one when it has none.
    void readFrom(const nlohmann::json& layersFile);
    int rank(std::string_view name) const;
    const std::vector<std::string>& names() const { return names_; }

private:
    std::vector<std::string> names_;
};

}  // namespace eb
