#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "state/DateTime.h"
#include "state/SaveRecord.h"

namespace eb {

// Values of `SaveState::goGameStatus`: what the loading scene opens next (anything else: the hub).
inline constexpr int kGoLevel = 1;  // a level
inline constexpr int kGoBoss = 2;   // a boss fight

// The save state: every value that outlives a run. Each scene holds one; on creation it
// registers itself in `instance` and reloads the whole state from GameData.dat, so the file is
// the only carrier of state between scenes. Other components change the fields directly and
// call Save() after every lasting change.
class SaveState : public Component {
public:
    static inline Ref<SaveState> instance;

    // The lasting values, each named as in the save file (see state/SaveFields.h).
#define EB_STATE_FIELD(name, Accessor, Type, newGame) Type name{};
    EB_SAVE_FIELDS(EB_STATE_FIELD)
#undef EB_STATE_FIELD

    void awake() override;

    // Loads the file, then takes its values or sets up a new game and saves it.
    void InitializeGameVariables();
    // Copies every value into the record and rewrites the file. A failure goes to the log.
    void Save();
    // Reads the file into the record; on any failure the record stays as it was.
    void Load();

    // "<persistent data folder>/GameData.dat"
    static std::filesystem::path savePath();
    // Why progress is not being saved, or empty when saving works: the save file could not be
    // opened or is not a regular file (it is left untouched for the session), or the last save
    // could not be written (a full or failing disk; every later save tries again).
    static std::optional<std::string> saveProblem();
    // True once for each save problem the player has not been told about: once a session for
    // a save file that cannot be used, and again after saving worked and then failed anew.
    static bool takeSaveProblemNotice();
    // The whole state as JSON keyed by field name; dates as local 100-ns ticks.
    nlohmann::ordered_json toJson() const;
    const std::optional<SaveRecord>& record() const {
        return data;
    }
    // How many saves this process has written (to the file or to the in-memory stand-in), so
    // that a screen can be shown to write only when something changed.
    static std::uint64_t saveWrites() {
        return saveWrites_;
    }

    // The save's bytes as the next scene reads them: the file, or what stands in for it in
    // memory; none when there is no save yet or it cannot be read.
    static std::optional<std::vector<std::uint8_t>> currentBytes();
    // From now on the save is read from and written to memory only, starting from `bytes`
    // (none: as if there were no save yet): a replay runs on such a copy and never touches the
    // file. Nothing about it is told to the player as a save problem.
    static void holdInMemory(std::optional<std::vector<std::uint8_t>> bytes);
    // The copy's bytes (none before its first save), and back to the file.
    static std::optional<std::vector<std::uint8_t>> heldBytes();
    static void releaseFromMemory();

private:
    enum class LoadResult {
        Loaded,    // the record was read
        NoFile,    // there is no save file yet
        Damaged,   // a file was read but holds no readable record
        Unusable,  // the file cannot be opened or is no regular file: it is left alone
    };
    // A save path whose file is not being written: its state is kept in memory instead, so that
    // it still carries from one scene to the next and nothing the player did is undone while
    // the game runs. A file that cannot be used is never written; after a failed write every
    // save tries the file again, and the first one that gets through ends the stand-in.
    struct InMemorySave {
        std::string problem;
        std::optional<std::vector<std::uint8_t>> bytes;
        bool told = false;      // the player has seen the notice
        bool retrying = false;  // the file is fine, writing it failed: try again each save
        bool copy = false;      // a replay's copy (holdInMemory): the file is never read or written
    };
    static inline std::map<std::string, InMemorySave, std::less<>> inMemorySaves;
    static inline std::uint64_t saveWrites_ = 0;
    LoadResult load();
    void setUpNewGame();
    void copyFrom(const SaveRecord& d);
    void copyInto(SaveRecord& d) const;

    std::optional<SaveRecord> data;
};

}  // namespace eb
