#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace eb {

// Where the JSON of a template comes from: its name ("ui/LabelledButton") to the file's object,
// or nothing with `error` set. By default, content/templates/NAME.json.
using TemplateSource =
    std::function<std::optional<nlohmann::json>(const std::string& name, std::string& error)>;

// Writes a placed template out where it is placed: the placement
//   {"template": "ui/LabelledButton", "name", "position", "active", ..., "overrides": {...},
//    "components": [...], "children": [...]}
// becomes the template's own object tree, as if its JSON stood in the placing file, with
//  - the placement's name, tag, layer, active, position, rotation and scale on its root;
//  - "overrides": a key naming a component class of the object merges fields into that component
//    ({"Button": {"onClick": [...]}}); "active", "position", "rotation", "scale", "tag" and "layer"
//    set the object's own; any other key is a child path whose value is overridden the same way
//    ({"Text": {"Label": {"text": "Shop"}}}, {"Window/Close": {"active": false}});
//  - the placement's "with" values in the template's "{name}" slots, as in a repeat (below);
//  - the placement's "components" and "children" added after the template's own (in an override,
//    "components" and "children" add to that child the same way).
// Templates may place templates. In a template, a reference that starts with "./" is a path from
// the placed template's root ("./Window/Close:GameObject.Hide"); every other reference leaves the
// template and is resolved in the placing file, like the placing file's own.
// A child list may repeat an entry: {"repeat": {"count": 3, "index": "i", "from": 1}, ...} or
// {"repeat": {"rows": [{"title": "A"}, {"title": "B"}]}, ...} writes one copy per index (or row);
// in each copy "{i}" in a string is the index and "{title}" the row's value, a string that is
// only "{...}" becomes the value itself (a number, an array), and "{i*-60+120}" is the index
// times -60 plus 120. {"repeat": {...}, "each": [{...}, {...}]} writes several siblings per copy
// (a label and its slider, say).
class TemplateWriter {
public:
    // `report` receives each fault (the faulty part is left out).
    TemplateWriter(TemplateSource source, std::function<void(std::string)> report)
        : source_(std::move(source)), report_(std::move(report)) {}

    // The placement written out; `path` is where it lands in the file ("Canvas/Shop"), used for
    // "./" references and messages. Nothing (with an error) when the template cannot be read.
    std::optional<nlohmann::json> write(const nlohmann::json& placement, const std::string& path);

    // A scene file ({"objects": [...]}) as the object loader builds it: every interface template
    // written out and every repeat expanded; game templates stay placements. For tools that read
    // a scene's layout without building it.
    nlohmann::json writeScene(const nlohmann::json& scene);

    // Every "repeat" entry of a child list written out as its copies; other entries unchanged.
    nlohmann::json expandRepeats(const nlohmann::json& list, const std::string& where);

    // Templates placed inside each other deeper than this are taken for a loop.
    static constexpr int kMaxDepth = 16;

private:
    std::optional<nlohmann::json> write(const nlohmann::json& placement, const std::string& path,
                                        std::vector<std::string>& placing);
    // Writes out the placements among `object`'s children (only interface templates when
    // `interfaceOnly`, as in a scene) and expands its repeats, all the way down.
    void writeChildren(nlohmann::json& object, const std::string& path,
                       std::vector<std::string>& placing, bool interfaceOnly = false);
    void applyOverrides(nlohmann::json& object, const nlohmann::json& overrides,
                        const std::string& path, std::vector<std::string>& placing);
    void addParts(nlohmann::json& object, const nlohmann::json& from, const std::string& path,
                  std::vector<std::string>& placing);
    const nlohmann::json* templateJson(const std::string& name, const std::string& where);
    void error(std::string message) { report_(std::move(message)); }

    TemplateSource source_;
    std::function<void(std::string)> report_;
    std::map<std::string, std::optional<nlohmann::json>> cache_;
};

// The default source: content/templates/NAME.json.
std::optional<nlohmann::json> contentTemplateJson(const std::string& name, std::string& error);

}  // namespace eb
