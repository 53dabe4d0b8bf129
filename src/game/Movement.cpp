/*
 * Loads the warrior's movement numbers from JSON on first use and hands out the same object from
 * then on. A number that is missing or of another type keeps its default of 0 and adds a line to
 * the errors, so one bad entry does not stop the rest from being read.
 */
#include "game/Movement.h"

#include "game/ContentFiles.h"

namespace eb {

namespace {

constexpr const char* kFile = "movement.json";

// The number at `key` of `j`, or an error naming it.
template <class T>
void readNumber(const nlohmann::json& j, const char* entry, const char* key, T& out,
                std::vector<std::string>& errors) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number()) {
        errors.push_back(std::string(kFile) + ": " + entry + "\"" + key + "\" is not a number");
        return;
    }
    out = it->get<T>();
}

}  // namespace

const WarriorMovement& warriorMovement() {
    // The lambda runs once, on the first call; later changes to the file need a restart to show.
    static const WarriorMovement moves = [] {
        WarriorMovement m;
        std::string error;
        const std::optional<nlohmann::json> j = readContentJson(kFile, error);
        if (!j || !j->is_object()) {
            m.errors.push_back(j ? std::string(kFile) + ": is not a JSON object" : error);
            return m;
        }
        readNumber(*j, "", "gravity", m.gravity, m.errors);
        // Stands in for a missing section, so each of its numbers is reported by name; it must
        // outlive the references b and w.
        const nlohmann::json none = nlohmann::json::object();
        const auto body = j->find("WarriorBody");
        const auto moves = j->find("WarriorMoves");
        const nlohmann::json& b = body != j->end() && body->is_object() ? *body : none;
        const nlohmann::json& w = moves != j->end() && moves->is_object() ? *moves : none;
        readNumber(b, "WarriorBody.", "gravityScale", m.gravityScale, m.errors);
        readNumber(w, "WarriorMoves.", "jumpVelocity", m.jumpVelocity, m.errors);
        readNumber(w, "WarriorMoves.", "doubleJumpVelocity", m.doubleJumpVelocity, m.errors);
        readNumber(w, "WarriorMoves.", "runSpeed", m.runSpeed, m.errors);
        readNumber(w, "WarriorMoves.", "dashSpeed", m.dashSpeed, m.errors);
        readNumber(w, "WarriorMoves.", "dashSeconds", m.dashSeconds, m.errors);
        return m;
    }();
    return moves;
}

}  // namespace eb
