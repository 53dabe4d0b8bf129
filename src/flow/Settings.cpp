/*
 * Reads typed values from settings.json. The public functions share setting(), which finds the
 * key, and then check the type themselves, so a bad value ends in a log line and a default rather
 * than an exception. Nothing is cached: each call reads and parses the file again, which makes
 * these functions unsuited to per-frame use.
 */
#include "flow/Settings.h"

#include <spdlog/spdlog.h>
#include <limits>

#include "game/ContentFiles.h"

namespace eb {

namespace {

// The value of `key` in settings.json, or none (logged) when the file or the key is missing.
std::optional<nlohmann::json> setting(std::string_view key) {
    std::string error;
    auto j = readContentJson("settings.json", error);
    if (!j) {
        spdlog::error("{}", error);
        return std::nullopt;
    }
    auto it = j->find(key);
    if (it == j->end()) {
        spdlog::error("settings.json: \"{}\" is missing", key);
        return std::nullopt;
    }
    // Returns a copy, because the parsed document is local and ends with this call.
    return *it;
}

}  // namespace

std::string settingText(std::string_view key) {
    auto value = setting(key);
    if (!value) return {};
    if (!value->is_string()) {
        spdlog::error("settings.json: \"{}\" needs a text value", key);
        return {};
    }
    return value->get<std::string>();
}

bool settingFlag(std::string_view key, bool fallback) {
    auto value = setting(key);
    if (!value) return fallback;
    if (!value->is_boolean()) {
        spdlog::error("settings.json: \"{}\" needs true or false", key);
        return fallback;
    }
    return value->get<bool>();
}

double settingNumber(std::string_view key, double fallback) {
    auto value = setting(key);
    if (!value) return fallback;
    // Accepts integers as well as fractions, so 5 reads as 5.0.
    if (!value->is_number()) {
        spdlog::error("settings.json: \"{}\" needs a number", key);
        return fallback;
    }
    return value->get<double>();
}

// The list [4, "x", 7] gives 4, none, 7, so positions still match the file. A missing list and an
// empty one look the same to the caller.
std::vector<std::optional<std::int32_t>> settingWholeNumbers(std::string_view key) {
    auto value = setting(key);
    if (!value) return {};
    if (!value->is_array()) {
        spdlog::error("settings.json: \"{}\" needs a list of whole numbers", key);
        return {};
    }
    std::vector<std::optional<std::int32_t>> numbers;
    for (const auto& entry : *value) {
        // The integer test must come first, since get() throws on text. It also turns down 3.0,
        // which JSON parsing stores as a float; 3000000000 passes it but fails the upper bound.
        if (entry.is_number_integer() &&
            entry.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
            entry.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max()) {
            numbers.push_back(std::int32_t(entry.get<std::int64_t>()));
        } else {
            // Each earlier entry added exactly one element, so the current size is this entry's
            // index.
            spdlog::error("settings.json: entry {} of \"{}\" is not a whole number: {}",
                          numbers.size(), key, entry.dump());
            numbers.push_back(std::nullopt);
        }
    }
    return numbers;
}

}  // namespace eb
