/*
 * Turns a save and its settings files into one JSON text and back. Export tries the save as a game
 * in progress, then stores its raw bytes as base64 beside a CRC-32, with the settings files as
 * plain text. Import works in two phases: it decodes and checks each entry into a map in memory,
 * and only when all have passed does it write to the data folder. Both directions put the save
 * through the same check, so a save that cannot be exported cannot be imported either.
 */
#include "state/PlayerDataFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <span>

#include "platform/PlayerSettings.h"
#include "platform/SafeWrite.h"
#include "state/Crc32.h"
#include "state/Nrbf.h"
#include "state/SaveFile.h"

namespace eb {

namespace {

constexpr const char* kOptionsName = "options.json";
constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The files the player data carries besides the save, all JSON objects.
std::array<const char*, 2> settingsFiles() {
    return {PlayerSettings::kFileName, kOptionsName};
}

// CRC-32 (the zip and PNG one) of the save's bytes, written beside them: a file damaged on
// its way is refused before its save is read at all.
std::span<const std::uint8_t> bytesOf(std::string_view s);
// Eight digits with leading zeros: a CRC of 0x1a2b becomes 00001a2b. Import compares this text
// exactly, so the width and the lower case are part of the format.
std::string crc32Text(std::string_view bytes) {
    return fmt::format("{:08x}", crc32Of(bytesOf(bytes)));
}

std::span<const std::uint8_t> bytesOf(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The save's bytes read as a game in progress, or false with `why`.
bool readsAsASave(std::string_view bytes, std::string& why) {
    // No `repairs` list is passed, so a save whose name can be mended still passes; the callers go
    // on with the raw bytes, not with the mended record.
    std::optional<SaveRecord> record = decodeGameData(bytesOf(bytes), &why);
    if (!record) return false;
    if (record->GetIsGameStartedFirstTime()) {
        why = "the save is of a game still being set up";
        return false;
    }
    return true;
}

}  // namespace

std::string toBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    // Each step packs up to three bytes into 24 bits, missing ones as zero, and cuts them into
    // four digits. With n bytes, the first n + 1 digits carry data and the rest become '='. The
    // single byte 0x4D gives 0x4D0000, so digits 19 and 16: "TQ==".
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 3; ++k)
            v = (v << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kDigits[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

// On false, `bytes` may hold the groups decoded so far, so it counts only on true. Empty text is
// valid and gives no bytes.
bool fromBase64(std::string_view text, std::string& bytes) {
    if (text.size() % 4 != 0) return false;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    bytes.clear();
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            v <<= 6;
            // The shift above is done even for padding, so the digits present still end in the top
            // bits. An '=' anywhere else is looked up as a digit and refused.
            if (last && k >= 4 - padding) continue;
            const char c = text[i + k];
            // strchr also finds the zero that ends kDigits, so without the test of `c` a NUL in
            // the text would count as digit 64.
            const char* at = c ? std::strchr(kDigits, c) : nullptr;
            if (!at) return false;
            v |= std::uint32_t(at - kDigits);
        }
        for (std::size_t k = 0; k < (last ? 3 - padding : 3); ++k)
            bytes += char((v >> (16 - 8 * k)) & 0xFF);
    }
    return true;
}

std::string PlayerDataFile::exportFrom(const std::filesystem::path& dataDir, std::string& error) {
    std::optional<std::vector<std::uint8_t>> save = readWholeFile(dataDir / kSaveName, error);
    if (!save) return {};
    const std::string saveBytes(save->begin(), save->end());
    std::string why;
    if (!readsAsASave(saveBytes, why)) {
        error = std::string(kSaveName) + ": " + why;
        return {};
    }
    nlohmann::json files = nlohmann::json::object();
    files[kSaveName] = {{"base64", toBase64(saveBytes)}, {"crc32", crc32Text(saveBytes)}};
    // A settings file that cannot be read is left out; only the save is required for an export.
    for (const char* name : settingsFiles()) {
        std::string ignored;
        if (auto text = readWholeFile(dataDir / name, ignored))
            files[name] = {{"text", std::string(text->begin(), text->end())}};
    }
    const nlohmann::json file = {{"format", kFormat}, {"version", kVersion}, {"files", files}};
    return file.dump(1) + "\n";
}

PlayerDataFile::Import PlayerDataFile::importInto(const std::filesystem::path& dataDir,
                                                  std::string_view fileText, std::string& detail) {
    if (fileText.size() > kMostBytes) {
        detail = "the file is larger than any player data";
        return Import::notOurs;
    }
    // With false as the last argument, bad JSON gives a discarded value instead of an exception;
    // that is no object, so the format check below refuses it.
    const nlohmann::json file = nlohmann::json::parse(fileText, nullptr, false);
    const auto member = [&file](const char* key) {
        return file.is_object() && file.contains(key) ? file[key] : nlohmann::json();
    };
    if (member("format") != kFormat || !member("files").is_object()) {
        detail = "not a file of Emberblade player data";
        return Import::notOurs;
    }
    if (member("version") != kVersion) {
        detail = "player data of another version (" + member("version").dump() + ")";
        return Import::notOurs;
    }

    // Every file is read and checked before anything is written.
    std::map<std::string, std::string> contents;
    for (const auto& [name, entry] : file["files"].items()) {
        const bool isSave = name == kSaveName;
        const auto known = settingsFiles();
        // Only the save's name and the two settings names pass, so no other name from the file is
        // ever joined to dataDir below.
        if (!isSave && std::find(known.begin(), known.end(), name) == known.end()) {
            detail = "it holds a file \"" + name + "\" that player data never has";
            return Import::damaged;
        }
        std::string bytes;
        const char* key = isSave ? "base64" : "text";
        if (!entry.is_object() || !entry.contains(key) || !entry[key].is_string()) {
            detail = name + ": no " + key;
            return Import::damaged;
        }
        if (isSave) {
            std::string why;
            if (!fromBase64(entry[key].get<std::string>(), bytes)) {
                detail = name + ": not base64";
                return Import::damaged;
            }
            if (!entry.contains("crc32") || entry["crc32"] != crc32Text(bytes)) {
                detail = name + ": its bytes do not match their CRC-32";
                return Import::damaged;
            }
            if (!readsAsASave(bytes, why)) {
                detail = name + ": " + why;
                return Import::damaged;
            }
        } else {
            bytes = entry[key].get<std::string>();
            const nlohmann::json settings = nlohmann::json::parse(bytes, nullptr, false);
            if (settings.is_discarded() || !settings.is_object()) {
                detail = name + ": not a JSON object";
                return Import::damaged;
            }
        }
        contents[name] = std::move(bytes);
    }
    if (!contents.contains(kSaveName)) {
        detail = "it holds no save";
        return Import::damaged;
    }

    std::string error;
    if (auto old = readWholeFile(dataDir / kSaveName, error)) {
        if (!writeFileSafely(dataDir / kSaveCopyName, *old, error)) {
            detail = "the copy of the save it would replace: " + error;
            return Import::notWritten;
        }
    }
    // The save last, so that a refusal before it leaves the save as it was.
    for (auto order : {false, true}) {
        for (const auto& [name, bytes] : contents) {
            if ((name == kSaveName) != order) continue;
            if (!writeFileSafely(dataDir / name, bytesOf(bytes), error)) {
                detail = error;
                return Import::notWritten;
            }
        }
    }
    return Import::done;
}

}  // namespace eb
