/*
 * Reads JSON content and turns each checked fault into nullopt with a message naming the file.
 * readAnimationJson builds on readContentJson and fills in transitions borrowed from another
 * controller.
 */
#include "game/ContentFiles.h"

#include <fstream>

#include "platform/ContentName.h"
#include "platform/ContentRoot.h"

namespace eb {

std::optional<nlohmann::json> readContentJson(const std::filesystem::path& relative,
                                              std::string& error) {
    // The name is checked before the disk is touched, so a refused path is never looked up.
    if (!isContentName(relative.generic_string())) {
        error = relative.string() + ": not a file name under content/";
        return std::nullopt;
    }
    std::filesystem::path full = contentRoot() / relative;
    std::error_code ec;
    // With the error_code overload a failing lookup returns false instead of throwing.
    if (!std::filesystem::is_regular_file(full, ec)) {
        error = relative.string() + ": no such file";
        return std::nullopt;
    }
    std::ifstream in(full);
    if (!in) {
        error = relative.string() + ": cannot open the file";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        error = relative.string() + ": not valid JSON: " + e.what();
        return std::nullopt;
    }
}

std::optional<nlohmann::json> readAnimationJson(const std::string& name, std::string& error) {
    const std::string file = "animations/" + name + ".json";
    auto j = readContentJson(file, error);
    if (!j || !j->is_object() || !j->contains("transitionsFrom")) return j;
    // Copied, not referenced, because the next line erases the member.
    const nlohmann::json from = (*j)["transitionsFrom"];
    j->erase("transitionsFrom");
    std::optional<nlohmann::json> other;
    // A controller naming itself is refused. The other file is read plainly, so its own
    // transitionsFrom is not followed: borrowing goes one step deep.
    if (from.is_string() && from.get<std::string>() != name)
        other = readContentJson("animations/" + from.get<std::string>() + ".json", error);
    if (!other || !other->is_object() || !other->contains("transitions")) {
        error = file + ": transitionsFrom: " +
                (error.empty() ? "names no other controller with transitions" : error);
        return std::nullopt;
    }
    (*j)["transitions"] = (*other)["transitions"];
    return j;
}

}  // namespace eb
