#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

namespace eb {

// Parses JSON text, turning a syntax error into a MediaError that names `source`.
nlohmann::json parseJsonText(std::string_view text, const std::string& source);

// Reads the fields of one JSON object strictly, for the content formats: every read checks the
// type and the range and names the file and the field path on failure, and finish() rejects
// fields nobody asked for, so a typo ("atack") is an error rather than a silent default.
class JsonFields {
public:
    // `path` is the dotted field path of this object inside the file ("" for the top level).
    JsonFields(const nlohmann::json& object, std::string source, std::string path);

    bool has(const char* key) const { return object_.contains(key); }
    float number(const char* key, float fallback, float min, float max);
    int integer(const char* key, int fallback, int min, int max);
    bool flag(const char* key, bool fallback);
    std::string text(const char* key, const std::string& fallback);
    // A nested object; `key` must be present.
    JsonFields child(const char* key);
    // The raw value (marked as read); `key` must be present.
    const nlohmann::json& raw(const char* key);
    // Throws for any field that was not read.
    void finish() const;

    const std::string& source() const { return source_; }
    std::string pathOf(const std::string& key) const;
    [[noreturn]] void fail(const std::string& key, const std::string& message) const;

private:
    const nlohmann::json& object_;
    std::string source_;
    std::string path_;
    std::set<std::string> read_;
};

}  // namespace eb
