/*
 * Reads JSON objects field by field and throws a MediaError naming the source and the dotted path
 * when a check fails. Each read records its key before looking it up, and finish() compares that
 * record with the keys present, so it has to come after the last read. The object is held by
 * reference and must outlive its reader.
 */
#include "platform/media/JsonFields.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/media/MediaError.h"

namespace eb {

nlohmann::json parseJsonText(std::string_view text, const std::string& source) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        throw MediaError(fmt::format("{}: not valid JSON: {}", source, e.what()));
    }
}

JsonFields::JsonFields(const nlohmann::json& object, std::string source, std::string path)
    : object_(object), source_(std::move(source)), path_(std::move(path)) {
    if (!object_.is_object()) {
        throw MediaError(fmt::format("{}: {}: expected an object", source_,
                                     path_.empty() ? std::string("top level") : path_));
    }
}

std::string JsonFields::pathOf(const std::string& key) const {
    // Inside "envelope" the key "decay" becomes "envelope.decay"; at the top level the key stands
    // alone.
    return path_.empty() ? key : path_ + "." + key;
}

void JsonFields::fail(const std::string& key, const std::string& message) const {
    throw MediaError(fmt::format("{}: {}: {}", source_, pathOf(key), message));
}

float JsonFields::number(const char* key, float fallback, float min, float max) {
    read_.insert(key);
    auto it = object_.find(key);
    if (it == object_.end()) return fallback;
    if (!it->is_number()) fail(key, "expected a number");
    // Compared as a double, so a value too large for a float is refused before the narrowing.
    const double v = it->get<double>();
    if (!std::isfinite(v) || v < min || v > max) {
        fail(key, fmt::format("{} is outside {} to {}", v, min, max));
    }
    return float(v);
}

int JsonFields::integer(const char* key, int fallback, int min, int max) {
    read_.insert(key);
    auto it = object_.find(key);
    if (it == object_.end()) return fallback;
    // A number written with a fraction, such as 4.0, is stored as floating point and refused here.
    if (!it->is_number_integer()) fail(key, "expected a whole number");
    const auto v = it->get<long long>();
    if (v < min || v > max) fail(key, fmt::format("{} is outside {} to {}", v, min, max));
    return int(v);
}

bool JsonFields::flag(const char* key, bool fallback) {
    read_.insert(key);
    auto it = object_.find(key);
    if (it == object_.end()) return fallback;
    if (!it->is_boolean()) fail(key, "expected true or false");
    return it->get<bool>();
}

std::string JsonFields::text(const char* key, const std::string& fallback) {
    read_.insert(key);
    auto it = object_.find(key);
    if (it == object_.end()) return fallback;
    if (!it->is_string()) fail(key, "expected a string");
    return it->get<std::string>();
}

const nlohmann::json& JsonFields::raw(const char* key) {
    read_.insert(key);
    auto it = object_.find(key);
    if (it == object_.end()) fail(key, "is missing");
    return *it;
}

JsonFields JsonFields::child(const char* key) {
    // raw() marks the key as read in this reader and throws when it is absent. The child keeps its
    // own record of reads, so it needs its own finish().
    return JsonFields(raw(key), source_, pathOf(key));
}

void JsonFields::finish() const {
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        if (!read_.contains(it.key())) fail(it.key(), "unknown field");
    }
}

}  // namespace eb
