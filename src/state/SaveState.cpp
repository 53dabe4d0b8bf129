/*
 * Moves the lasting progress between the live fields, a SaveRecord and the save file. At start a
 * load fills the record and the fields are copied from it, or a new game is set up and written; a
 * save runs the other way, from fields through record to encoded bytes. An entry in inMemorySaves
 * under the save path stands in front of the file: loads read it first, and saves stay in it
 * unless it is marked retrying. The new-game setup, both copies and the JSON expand
 * EB_SAVE_FIELDS, so they cover the same fields in the same order.
 */
#include "state/SaveState.h"

#include <spdlog/spdlog.h>
#include <charconv>
#include <cmath>
#include <type_traits>

#include "platform/Engine.h"
#include "platform/Portable.h"
#include "state/Nrbf.h"
#include "state/SaveFile.h"

namespace eb {

std::filesystem::path SaveState::savePath() {
    return Engine::current().services().persistentDataPath.string() + "/GameData.dat";
}

void SaveState::awake() {
    if (!instance) instance = gameObject().getComponentRef<SaveState>();
    InitializeGameVariables();
}

void SaveState::InitializeGameVariables() {
    LoadResult result = load();
    // Bytes held in memory can fail to decode too; the file on disk is then not the one at fault
    // and stays where it is.
    if (result == LoadResult::Damaged && !inMemorySaves.contains(savePath().string())) {
        // Keep the damaged file for the player (or us) to look at; never write over it.
        std::string error;
        if (auto aside = moveAside(savePath(), error))
            spdlog::warn("save file could not be read; kept it as {} and started a new game",
                         aside->string());
        else
            spdlog::error("save file could not be read and could not be moved aside: {}", error);
    }
    // A record whose first-time flag is still set counts as no game, and a new one is set up over
    // it.
    if (data && !data->GetIsGameStartedFirstTime()) {
        copyFrom(*data);
        return;
    }
    setUpNewGame();
}

namespace {

// What a new game puts in one field (see the last column of state/SaveFields.h).
template <class T>
void startNewGame(T& field, const std::type_identity_t<T>& value, const DateTime&) {
    // T is deduced from the field alone, so the value converts to the field's type; the tag types
    // select the overloads below instead.
    field = value;
}
template <class T>
void startNewGame(T&, KeptOnNewGame, const DateTime&) {}
template <class T>
void startNewGame(T& field, ClearedOnNewGame, const DateTime&) {
    field = T{};
}
void startNewGame(DateTime& field, ClockOnNewGame, const DateTime& now) {
    field = now;
}

}  // namespace

void SaveState::setUpNewGame() {
    // Read once, so that giftTime and rewardTime start at the same instant.
    const DateTime now = DateTime::localFromSystem(Engine::current().services().clock.now());
#define EB_START(name, Accessor, Type, newGame) startNewGame(name, newGame, now);
    EB_SAVE_FIELDS(EB_START)
#undef EB_START
    data = SaveRecord();
    // The record has to exist before Save, which refuses to write while data is empty.
    copyInto(*data);
    Save();
}

void SaveState::Save() {
    if (!data) {
        // Nothing has been loaded or set up yet: writing now could only lose the file.
        spdlog::error("save skipped: the save state has not been initialised");
        return;
    }
    copyInto(*data);
    // Counts saves that stay in memory or fail to reach the disk as well.
    ++saveWrites_;
    const std::filesystem::path path = savePath();
    std::vector<std::uint8_t> bytes = encodeGameData(*data);
    auto memory = inMemorySaves.find(path.string());
    // An entry that is not retrying is a held copy or stands for a file that could not be used; in
    // both cases the disk is left alone.
    if (memory != inMemorySaves.end() && !memory->second.retrying) {
        memory->second.bytes = std::move(bytes);
        return;
    }
    std::string error;
    if (writeFileSafely(path, bytes, error)) {
        if (memory != inMemorySaves.end()) {
            spdlog::info("save file {} written again; everything is saved", path.string());
            // With the entry gone, loads read the file again, and a later failure is logged and
            // announced afresh.
            inMemorySaves.erase(memory);
        }
        return;
    }
    if (memory == inMemorySaves.end()) {
        // Told once for each run of failures; the retries that follow fail quietly.
        spdlog::error(
            "save failed: {}; the game plays on from memory and tries again at every save", error);
        memory = inMemorySaves.emplace(path.string(), InMemorySave{}).first;
        // Without this mark the next save would stop at the memory branch above and never try the
        // disk again.
        memory->second.retrying = true;
    }
    memory->second.problem = error;
    // Keeps the newest progress, so a load before the next successful write does not fall back to
    // the older file.
    memory->second.bytes = std::move(bytes);
}

// Refreshes data only; the live fields keep their values until copyFrom runs.
void SaveState::Load() {
    load();
}

std::optional<std::string> SaveState::saveProblem() {
    const auto memory = inMemorySaves.find(savePath().string());
    if (memory == inMemorySaves.end() || memory->second.copy) return std::nullopt;
    return memory->second.problem;
}

bool SaveState::takeSaveProblemNotice() {
    const auto memory = inMemorySaves.find(savePath().string());
    if (memory == inMemorySaves.end() || memory->second.told || memory->second.copy) return false;
    // The mark lives in the entry, so one run of failures gives one notice however many saves fail
    // in it.
    memory->second.told = true;
    return true;
}

std::optional<std::vector<std::uint8_t>> SaveState::currentBytes() {
    const std::filesystem::path path = savePath();
    if (auto memory = inMemorySaves.find(path.string()); memory != inMemorySaves.end())
        return memory->second.bytes;
    std::string error;
    return readWholeFile(path, error);
}

// Having no bytes here makes the next load report NoFile, as if no save existed. Nothing is
// reloaded by this call, and any earlier entry for the path is replaced.
void SaveState::holdInMemory(std::optional<std::vector<std::uint8_t>> bytes) {
    InMemorySave copy;
    copy.bytes = std::move(bytes);
    copy.copy = true;
    inMemorySaves[savePath().string()] = std::move(copy);
}

// None means either that no copy is held or that the held copy has no bytes.
std::optional<std::vector<std::uint8_t>> SaveState::heldBytes() {
    const auto memory = inMemorySaves.find(savePath().string());
    if (memory == inMemorySaves.end() || !memory->second.copy) return std::nullopt;
    return memory->second.bytes;
}

// Entries left by a failed read or write stay, since they may hold the only current progress. The
// record and the fields are not reloaded.
void SaveState::releaseFromMemory() {
    const auto memory = inMemorySaves.find(savePath().string());
    if (memory != inMemorySaves.end() && memory->second.copy) inMemorySaves.erase(memory);
}

SaveState::LoadResult SaveState::load() {
    const std::filesystem::path path = savePath();
    std::string error;
    std::optional<std::vector<std::uint8_t>> bytes;
    if (auto memory = inMemorySaves.find(path.string()); memory != inMemorySaves.end()) {
        // An entry without bytes that is not a copy was made by the unusable-file branch below, so
        // that file is neither read nor logged again.
        if (!memory->second.bytes)
            return memory->second.copy ? LoadResult::NoFile : LoadResult::Unusable;
        bytes = memory->second.bytes;
    } else {
        ReadFailure why{};
        bytes = readWholeFile(path, error, &why);
        if (!bytes && why == ReadFailure::Missing) return LoadResult::NoFile;
        if (!bytes && why == ReadFailure::Unusable) {
            spdlog::error(
                "save file {}: {}; it is left as it is, and progress is kept only "
                "until the game closes",
                path.string(), error);
            // Creates an entry with no bytes and no retrying mark, which sends later saves to
            // memory instead of over the file.
            inMemorySaves[path.string()].problem = error;
            return LoadResult::Unusable;
        }
        if (!bytes) {
            spdlog::warn("save file {}: {}", path.string(), error);
            return LoadResult::Damaged;
        }
    }
    std::vector<std::string> repairs;
    auto record = decodeGameData(*bytes, &error, &repairs);
    if (!record) {
        spdlog::warn("save file {}: {}", path.string(), error);
        return LoadResult::Damaged;
    }
    for (const std::string& repair : repairs)
        spdlog::warn("save file {}: {}", path.string(), repair);
    // The only place where a load changes data; after any other result the previous record is
    // still there.
    data = std::move(*record);
    return LoadResult::Loaded;
}

void SaveState::copyFrom(const SaveRecord& d) {
// The currentLevelNumber line, for example, becomes currentLevelNumber = d.GetCurrentLevel().
#define EB_COPY_FROM(name, Accessor, Type, newGame) name = d.Get##Accessor();
    EB_SAVE_FIELDS(EB_COPY_FROM)
#undef EB_COPY_FROM
}

void SaveState::copyInto(SaveRecord& d) const {
#define EB_COPY_INTO(name, Accessor, Type, newGame) d.Set##Accessor(name);
    EB_SAVE_FIELDS(EB_COPY_INTO)
#undef EB_COPY_INTO
}

namespace {

// Each field as JSON: a float as the shortest decimal that reads back as the same float (0.1,
// not 0.100000001), and null when it is NaN or infinite (a save file can hold those, JSON has no
// such numbers); a missing name as null; a time as its local 100-ns ticks; an array as a list.
nlohmann::ordered_json jsonOf(float v) {
    if (!std::isfinite(v)) return nullptr;
    // Storing the float directly would widen it to double, and 0.1f would show its extra digits;
    // parsing the short text gives the double nearest to 0.1.
    return nlohmann::ordered_json::parse(shortestDecimal(v));
}
nlohmann::ordered_json jsonOf(bool v) {
    return v;
}
nlohmann::ordered_json jsonOf(std::int32_t v) {
    return v;
}
nlohmann::ordered_json jsonOf(const std::optional<std::string>& v) {
    return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json();
}
nlohmann::ordered_json jsonOf(const DateTime& v) {
    return v.ticks();
}
template <class T, std::size_t N>
nlohmann::ordered_json jsonOf(const std::array<T, N>& a) {
    return nlohmann::ordered_json(std::vector<T>(a.begin(), a.end()));
}

}  // namespace

nlohmann::ordered_json SaveState::toJson() const {
    nlohmann::ordered_json j;
#define EB_JSON(name, Accessor, Type, newGame) j[#name] = jsonOf(name);
    EB_SAVE_FIELDS(EB_JSON)
#undef EB_JSON
    return j;
}

}  // namespace eb
