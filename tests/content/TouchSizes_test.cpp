// Made for thumbs on a phone held sideways (844 by 390 points): every button, slider and text
// entry a finger presses is at least 48 points on each side and keeps room from its neighbours,
// and every text is at least 12 points high. The check reads each scene as the game builds it
// (interface templates written out) and lays it out with the interface's own rules; a phone held
// upright shows the same layout letterboxed, so only the sideways shape is held to the sizes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/TemplateWriter.h"
#include "platform/ContentRoot.h"
#include "platform/UI.h"

namespace eb {
namespace {

using nlohmann::json;

// A phone held sideways, in points (dp): the canvas is 720 units high, so a unit is
// 390 / 720 of a point.
constexpr double kScreenWidth = 844, kScreenHeight = 390;
constexpr double kPointsPerUnit = kScreenHeight / UIElement::kCanvasHeight;
constexpr double kSmallestTouch = 48;  // points on each side of what a finger presses
constexpr double kTouchGap = 8;        // points between two things a finger presses
constexpr double kSmallestText = 12;   // points, the text's size

struct Box {
    double x = 0, y = 0, w = 0, h = 0;  // canvas units, origin bottom left
};

// The gap between two boxes in points: 0 when they touch or overlap.
double gapBetween(const Box& a, const Box& b) {
    const double dx = std::max({0.0, b.x - (a.x + a.w), a.x - (b.x + b.w)});
    const double dy = std::max({0.0, b.y - (a.y + a.h), a.y - (b.y + b.h)});
    return std::max(dx, dy) * kPointsPerUnit;
}
bool overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

struct Pressable {
    std::string path;
    Box box;
    std::string group;  // the panel it sits in: its neighbours are the pressables of the same
};

// What a scene's layout breaks of the sizes, one line each.
std::vector<std::string> touchSizeFaults(const json& writtenScene, const std::string& file) {
    std::vector<std::string> faults;
    std::vector<Pressable> pressables;
    auto pair = [](const json& c, const char* key, double x, double y) {
        const auto it = c.find(key);
        if (it == c.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
            !(*it)[1].is_number())
            return std::pair{x, y};
        return std::pair{(*it)[0].get<double>(), (*it)[1].get<double>()};
    };
    static const std::set<std::string> kElements{"UIElement", "Panel", "Button",   "Slider",
                                                 "Label",     "Image", "TextEntry"};
    static const std::set<std::string> kPressed{"Button", "Slider", "TextEntry"};
    std::function<void(const json&, const Box&, const std::string&, const std::string&)> visit =
        [&](const json& o, const Box& parent, const std::string& parentPath,
            const std::string& group) {
            if (!o.is_object()) return;
            const std::string path =
                (parentPath.empty() ? "" : parentPath + "/") + o.value("name", std::string("?"));
            Box box = parent;
            std::string inside = group;
            const json* element = nullptr;
            if (const auto comps = o.find("components"); comps != o.end() && comps->is_array())
                for (const json& c : *comps)
                    if (c.is_object() && kElements.contains(c.value("type", std::string())) &&
                        !element)
                        element = &c;
            if (element) {
                const auto [minX, minY] = pair(*element, "anchorMin", 0.5, 0.5);
                const auto [maxX, maxY] = pair(*element, "anchorMax", 0.5, 0.5);
                const auto [pivotX, pivotY] = pair(*element, "pivot", 0.5, 0.5);
                const auto [posX, posY] = pair(*element, "position", 0, 0);
                const auto [sizeX, sizeY] = pair(*element, "size", 100, 100);
                const double x0 = parent.x + parent.w * minX, x1 = parent.x + parent.w * maxX;
                const double y0 = parent.y + parent.h * minY, y1 = parent.y + parent.h * maxY;
                box.w = (x1 - x0) + sizeX;
                box.h = (y1 - y0) + sizeY;
                box.x = x0 + (x1 - x0) * pivotX + posX - box.w * pivotX;
                box.y = y0 + (y1 - y0) * pivotY + posY - box.h * pivotY;
            }
            for (const json& c : o.value("components", json::array())) {
                if (!c.is_object()) continue;
                const std::string type = c.value("type", std::string());
                if (type == "Panel") inside = path;
                if (kPressed.contains(type) && c.value("interactable", true)) {
                    const double w = box.w * kPointsPerUnit, h = box.h * kPointsPerUnit;
                    if (w < kSmallestTouch - 0.05 || h < kSmallestTouch - 0.05)
                        faults.push_back(fmt::format(
                            "{}: {} {} is {:.0f} by {:.0f} points on a phone held sideways; a "
                            "finger needs {:.0f} by {:.0f} (at least {:.0f} canvas units a side)",
                            file, type, path, w, h, kSmallestTouch, kSmallestTouch,
                            std::ceil(kSmallestTouch / kPointsPerUnit)));
                    pressables.push_back({path, box, inside});
                }
                if (type == "Label") {
                    const double points = c.value("fontSize", 28.0) * kPointsPerUnit;
                    if (points < kSmallestText - 0.005)
                        faults.push_back(fmt::format(
                            "{}: Label {} is {:.1f} points high on a phone held sideways; text "
                            "needs {:.0f} (a fontSize of at least {:.0f})",
                            file, path, points, kSmallestText,
                            std::ceil(kSmallestText / kPointsPerUnit)));
                }
            }
            for (const json& child : o.value("children", json::array()))
                visit(child, box, path, inside);
        };
    const Box canvas{0, 0, UIElement::kCanvasHeight * kScreenWidth / kScreenHeight,
                     UIElement::kCanvasHeight};
    for (const json& o : writtenScene.value("objects", json::array())) visit(o, canvas, "", "");

    // Neighbours: two things to press in the same panel. Two that lie over each other are
    // shown one at a time or are one control (the layout test holds what is shown at once).
    for (std::size_t i = 0; i < pressables.size(); ++i)
        for (std::size_t k = i + 1; k < pressables.size(); ++k) {
            const Pressable &a = pressables[i], &b = pressables[k];
            if (a.group != b.group || overlap(a.box, b.box)) continue;
            if (const double gap = gapBetween(a.box, b.box); gap < kTouchGap - 0.05)
                faults.push_back(
                    fmt::format("{}: {} and {} are {:.1f} points apart; neighbours need {:.0f}",
                                file, a.path, b.path, gap, kTouchGap));
        }
    return faults;
}

std::vector<std::string> faultsOf(const json& scene, const std::string& file) {
    std::vector<std::string> loadErrors;
    TemplateWriter writer(contentTemplateJson,
                          [&](std::string m) { loadErrors.push_back(std::move(m)); });
    const json written = writer.writeScene(scene);
    for (const std::string& e : loadErrors) ADD_FAILURE() << file << ": " << e;
    return touchSizeFaults(written, file);
}

// Screens not yet laid out again for thumbs, with how many of their buttons, texts and
// neighbours are still too small or too close. The figures may only go down: a new small
// button on any screen fails, and a screen brought to the sizes comes off the list.
const std::map<std::string, int> kNotYetResized{
    {"BGAME.json", 14}, {"BOSS.json", 13},    {"LEVEL.json", 50},
    {"LGAME.json", 41}, {"PUBLIC.json", 251}, {"START.json", 79},
};

TEST(TouchSizes, EveryScenesButtonsAndTextsAreSizedForAPhoneHeldSideways) {
    const std::filesystem::path scenes = contentRoot() / "scenes";
    int read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(scenes)) {
        if (entry.path().extension() != ".json") continue;
        const std::string file = entry.path().filename().string();
        std::ifstream in(entry.path());
        const json scene = json::parse(in, nullptr, false);
        ASSERT_FALSE(scene.is_discarded()) << entry.path();
        ++read;
        const std::vector<std::string> faults = faultsOf(scene, file);
        const auto known = kNotYetResized.find(file);
        const int allowed = known == kNotYetResized.end() ? 0 : known->second;
        if (int(faults.size()) > allowed) {
            std::string all;
            for (const std::string& f : faults) all += f + "\n";
            ADD_FAILURE() << file << ": " << faults.size() << " things too small for a thumb ("
                          << allowed << " known of a screen not yet laid out again):\n"
                          << all;
        } else if (int(faults.size()) < allowed) {
            ADD_FAILURE() << file << ": " << faults.size()
                          << " things too small for a thumb; take its figure in "
                             "kNotYetResized down to that"
                          << (faults.empty() ? " (off the list)" : "");
        }
    }
    EXPECT_GE(read, 7) << "every scene is read";
}

// The check itself, on a small panel: a 40-unit button (22 points) fails, so does a 16-unit
// text and two buttons side by side with 4 units between them; a button of 90 units a side
// with room around it and a 24-unit text pass.
TEST(TouchSizes, FindsASmallButtonASmallTextAndCrowdedNeighbours) {
    const json scene = json::parse(R"({"objects": [{"name": "Canvas", "children": [
        {"name": "Window", "components": [{"type": "Panel", "size": [800, 500]}], "children": [
          {"name": "Small", "components": [{"type": "Button", "position": [-300, 0],
                                            "size": [40, 40]}]},
          {"name": "Big", "components": [{"type": "Button", "position": [0, 0],
                                          "size": [90, 90]}]},
          {"name": "Beside", "components": [{"type": "Button", "position": [94, 0],
                                             "size": [90, 90]}]},
          {"name": "Far", "components": [{"type": "Button", "position": [0, -200],
                                          "size": [120, 90]}]},
          {"name": "Tiny", "components": [{"type": "Label", "fontSize": 16}]},
          {"name": "Fine", "components": [{"type": "Label", "fontSize": 24}]}]}]}]})");
    const std::vector<std::string> faults = touchSizeFaults(scene, "trial.json");
    auto has = [&](const std::string& text) {
        return std::any_of(faults.begin(), faults.end(),
                           [&](const std::string& f) { return f.find(text) != f.npos; });
    };
    EXPECT_TRUE(has("Button Canvas/Window/Small is 22 by 22 points"))
        << ::testing::PrintToString(faults);
    EXPECT_TRUE(has("Label Canvas/Window/Tiny is 8.7 points"));
    EXPECT_TRUE(has("Canvas/Window/Big and Canvas/Window/Beside are 2.2 points apart"));
    EXPECT_EQ(faults.size(), 3u) << ::testing::PrintToString(faults);
}

}  // namespace
}  // namespace eb
