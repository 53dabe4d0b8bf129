// Interface templates placed by reference: templates inside templates, overrides by child path,
// repeated rows and where a template's references point once it is placed.

#include "content/TemplateWriter.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/ObjectLoader.h"
#include "flow/Tips.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/UI.h"

namespace eb {
namespace {

using nlohmann::json;

// A labelled button, a card that places two of them and a notice whose close button hides the
// notice it belongs to and whose "Menu" button leaves the template for the placing scene.
const std::map<std::string, json>& fixtureTemplates() {
    // Parsed once, on the first call. "ui/Loop" names itself, which does no harm until something
    // places it.
    static const std::map<std::string, json> templates{
        {"ui/Button", json::parse(R"j({"name": "Button",
            "components": [{"type": "Button", "size": [140, 50]}],
            "children": [{"name": "Text", "components": [{"type": "Label", "text": "OK"}]}]})j")},
        {"ui/Card", json::parse(R"j({"name": "Card", "components": [{"type": "Panel"}],
            "children": [
              {"name": "Title", "components": [{"type": "Label", "text": "Card"}]},
              {"template": "ui/Button", "name": "Buy", "position": [0, -80]},
              {"template": "ui/Button", "name": "Sell"}]})j")},
        {"ui/Notice", json::parse(R"j({"name": "Notice", "components": [{"type": "Panel"}],
            "children": [{"name": "Window", "children": [
              {"template": "ui/Button", "name": "Close",
               "overrides": {"Button": {"onClick": ["./:GameObject.Hide"]}}},
              {"template": "ui/Button", "name": "Menu",
               "overrides": {"Button": {"onClick": ["Menu:GameObject.Hide"]}}}]}]})j")},
        {"ui/Loop", json::parse(R"j({"name": "Loop", "children": [{"template": "ui/Loop"}]})j")},
        {"ui/Numbered", json::parse(R"j({"name": "Numbered",
            "components": [{"type": "Button", "position": ["{n*10}", 0]}],
            "children": [{"name": "Text", "components": [{"type": "Label", "text": "Page {n}"}]}]})j")},
        {"ui/Closer", json::parse(R"j({"template": "ui/Button", "name": "Closer",
            "overrides": {"Text": {"Label": {"text": "X"}}}})j")},
    };
    return templates;
}

// Stands in for the template files on disk. An unknown name gives nullopt and sets the error; a
// known one gives a copy, so whoever expands it cannot change the fixture for later tests.
std::optional<json> fixtureSource(const std::string& name, std::string& error) {
    auto it = fixtureTemplates().find(name);
    if (it == fixtureTemplates().end()) {
        error = "not in the fixture";
        return std::nullopt;
    }
    return it->second;
}

// Builds scenes from JSON text and keeps the messages of the latest load, so a test must look at
// errors before it loads again.
struct TemplateWriterTest : ::testing::Test {
    Scene& load(const std::string& objects) {
        // The builder is stored and run by loadSceneNow, hence the objects text is captured by
        // value. By the time load returns, the scene is built and errors is filled. Tests that
        // load repeatedly count on the newest builder for "T" being the one that runs.
        engine.scenes().add("T", [this, objects](Scene& s) {
            ObjectLoader loader("scenes/T.json", fixtureSource);
            loader.buildScene(s, json::parse("{\"objects\": " + objects + "}"));
            errors = loader.errors();
        });
        engine.loadSceneNow("T");
        return *engine.scene();
    }
    // Gives "(no label)" for a missing object as well as for one without a Label, so a wrong path
    // shows up as a failed comparison and not as a null dereference. With true the lookup also has
    // to reach inactive objects: the text under the switched-off Sell is read through here.
    std::string text(const std::string& path) {
        GameObject* o = engine.scene()->find(path, true);
        return o && o->getComponent<Label>() ? o->getComponent<Label>()->text : "(no label)";
    }
    std::string allErrors() const {
        std::string all;
        for (const auto& e : errors) all += e + "\n";
        return all;
    }

    Engine engine;
    std::vector<std::string> errors;
};

TEST_F(TemplateWriterTest, NestedTemplatesTakeOverridesByChildPathAndKeepTheirOwnValues) {
    // An override key names either a component of the placed root ("Button" on Close) or a child
    // by path ("Title", "Buy/Text"). Inside a child's entry come its components and its own
    // fields, such as Sell's "active".
    Scene& s = load(R"j([{"name": "Canvas", "children": [
        {"template": "ui/Card", "name": "Red", "overrides": {
            "Title": {"Label": {"text": "Red stone"}},
            "Buy/Text": {"Label": {"text": "Buy"}},
            "Sell": {"active": false, "Button": {"interactable": false}}},
         "children": [{"name": "Extra"}]},
        {"template": "ui/Card", "name": "Blue"},
        {"template": "ui/Closer", "name": "Close", "overrides": {"Button": {"size": [64, 64]}}}]}])j");
    EXPECT_TRUE(errors.empty()) << allErrors();
    EXPECT_EQ(text("Canvas/Red/Title"), "Red stone");
    EXPECT_EQ(text("Canvas/Red/Buy/Text"), "Buy");
    EXPECT_EQ(text("Canvas/Red/Sell/Text"), "OK") << "an override reaches only its own path";
    GameObject* sell = s.find("Canvas/Red/Sell", true);
    ASSERT_NE(sell, nullptr);
    EXPECT_FALSE(sell->activeSelf());
    EXPECT_FALSE(sell->getComponent<Button>()->interactable);
    EXPECT_EQ(sell->getComponent<Button>()->size, (Vec2{140, 50}))
        << "other fields stay the template's";
    // The card places Buy at [0, -80]. That value goes to the object's transform, as the check on
    // the Blue card shows, while the Button's own position field stays at zero.
    EXPECT_EQ(s.find("Canvas/Red/Buy")->getComponent<UIElement>()->position, Vec2{})
        << "the "
           "placement's position is the object's, the element's own stays";
    EXPECT_NE(s.find("Canvas/Red/Extra", true), nullptr)
        << "the placement's own children are added";
    // The second card is untouched by the first one's overrides.
    EXPECT_EQ(text("Canvas/Blue/Title"), "Card");
    EXPECT_EQ(text("Canvas/Blue/Buy/Text"), "OK");
    EXPECT_TRUE(s.find("Canvas/Blue/Sell")->activeSelf());
    EXPECT_EQ(s.find("Canvas/Blue/Buy")->transform().localPosition(), (Vec2{0, -80}));
    // A template that is itself a placement of another, overridden once more where it is placed.
    EXPECT_EQ(text("Canvas/Close/Text"), "X");
    // Three layers meet here: ui/Button gives "OK" and 140 by 50, ui/Closer changes the text to
    // "X", and this placement changes the size to 64 by 64. Both changes must survive.
    EXPECT_EQ(s.find("Canvas/Close")->getComponent<Button>()->size, (Vec2{64, 64}));
}

TEST_F(TemplateWriterTest, DotPathsStayInTheirCopyAndOtherReferencesAreThePlacingScenes) {
    Scene& s = load(R"j([{"name": "Menu"}, {"name": "Canvas", "children": [
        {"template": "ui/Notice", "name": "First"},
        {"template": "ui/Notice", "name": "Second"}]}])j");
    EXPECT_TRUE(errors.empty()) << allErrors();
    GameObject* first = s.find("Canvas/First");
    GameObject* second = s.find("Canvas/Second");
    ASSERT_TRUE(first && second);
    // The second copy's button is used on purpose: a lookup that merely took the first notice it
    // met would hide First, and the two checks below would catch it.
    for (const UIHandler& h : s.find("Canvas/Second/Window/Close")->getComponent<Button>()->onClick)
        h.invoke();
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf()) << "\"./\" is the root of the copy the button is in";
    for (const UIHandler& h : s.find("Canvas/First/Window/Menu")->getComponent<Button>()->onClick)
        h.invoke();
    // Needs true, since the handler has just made Menu inactive.
    EXPECT_FALSE(s.find("Menu", true)->activeSelf()) << "a path that leaves the template names the "
                                                        "scene's object";
}

TEST_F(TemplateWriterTest, ARepeatWritesOneCopyPerIndexOrRow) {
    // clang-format off
    Scene& s = load(R"j([{"name": "Canvas", "children": [
        {"repeat": {"rows": [{"title": "Gold"}, {"title": "Keys"}, {"title": "Eggs"}], "from": 1},
         "template": "ui/Button", "name": "Row{i}",
         "overrides": {"Button": {"position": [0, "{i*-60+120}"],
                                  "onClick": ["Canvas:GameObject.Hide({title})"]},
                       "Text": {"Label": {"text": "{i}. {title}"}}}},
        {"repeat": {"count": 2, "index": "n"}, "name": "Spare{n}"},
        {"repeat": {"count": 0}, "name": "None"},
        {"repeat": {"count": 2, "from": 7}, "each": [{"name": "Label{i}"}, {"name": "Slider{i}"}]},
        {"template": "ui/Numbered", "name": "Numbered", "with": {"n": 4}}]}])j");
    // clang-format on
    EXPECT_TRUE(errors.empty()) << allErrors();
    // The heights come from "{i*-60+120}" with i running from 1: 1 gives 60, 2 gives 0 and 3 gives
    // -60. A string that is one whole slot has to arrive as a number, or the position could not be
    // read.
    const std::vector<std::pair<std::string, float>> rows{
        {"1. Gold", 60.0f}, {"2. Keys", 0.0f}, {"3. Eggs", -60.0f}};
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const std::string path = "Canvas/Row" + std::to_string(k + 1);
        SCOPED_TRACE(path);
        EXPECT_EQ(text(path + "/Text"), rows[k].first);
        ASSERT_NE(s.find(path), nullptr);
        EXPECT_EQ(s.find(path)->getComponent<Button>()->position.y, rows[k].second);
    }
    // Slots are filled inside handler text too, so "{title}" in the third copy has become the
    // bound argument.
    EXPECT_EQ(s.find("Canvas/Row3")->getComponent<Button>()->onClick.at(0).argument, "Eggs");
    std::vector<std::string> names;
    for (const GameObject* c : s.find("Canvas")->children()) names.push_back(c->name);
    // Spare counts from 0 under its own index name n. The "each" group starts at 7 and writes both
    // its entries for 7 before those for 8.
    EXPECT_EQ(names, (std::vector<std::string>{"Row1", "Row2", "Row3", "Spare0", "Spare1", "Label7",
                                               "Slider7", "Label8", "Slider8", "Numbered"}))
        << "copies in order, a group's siblings together, none for a count of 0";
    EXPECT_EQ(text("Canvas/Numbered/Text"), "Page 4") << "a placement's \"with\" fills the slots";
    // With n set to 4, "{n*10}" gives 40.
    EXPECT_EQ(s.find("Canvas/Numbered")->getComponent<Button>()->position, (Vec2{40, 0}));
}

// A list field repeats its entries as a child list does, with numbers written to a width
// ("{i:2}" is 01, 02...), when the game builds the scene and when a tool writes it out.
TEST_F(TemplateWriterTest, AListFieldRepeatsItsEntriesWithNumbersToAWidth) {
    // One text serves both paths below, so the built scene and the written JSON are compared on
    // the same input. Starting at 9 crosses from one digit to two: 9 is padded to 09, while 10 and
    // 11 stay as they are. The children run on to Tip12, which no tip names.
    const std::string objects = R"j([{"name": "Canvas",
        "components": [{"type": "Tips", "tips": [
            "Canvas/Tip00", {"repeat": {"count": 3, "from": 9}, "each": ["Canvas/Tip{i:2}"]}]}],
        "children": [{"repeat": {"count": 4, "from": 9}, "name": "Tip{i:2}"},
                     {"name": "Tip00"}]}])j";
    // Must come before the load, so that the "Tips" component type is known when the scene is
    // built.
    registerGameComponents();
    Scene& s = load(objects);
    EXPECT_TRUE(errors.empty()) << allErrors();
    const Tips* tips = s.find("Canvas")->getComponent<Tips>();
    ASSERT_NE(tips, nullptr);
    std::vector<std::string> named;
    // An unresolved reference is listed as "(none)", so it fails the comparison below instead of
    // being dereferenced.
    for (const ObjRef& t : tips->tips) named.push_back(t ? t->name : "(none)");
    EXPECT_EQ(named, (std::vector<std::string>{"Tip00", "Tip09", "Tip10", "Tip11"}));

    // A complaint from the writer fails the test but lets it run on to the comparison.
    TemplateWriter writer(fixtureSource, [](std::string m) { ADD_FAILURE() << m; });
    // The written list must hold plain strings, with the repeat entry replaced in place by its
    // three results after Tip00.
    const json written = writer.writeScene(json::parse("{\"objects\": " + objects + "}"));
    EXPECT_EQ(written["objects"][0]["components"][0]["tips"],
              json::parse(R"(["Canvas/Tip00", "Canvas/Tip09", "Canvas/Tip10", "Canvas/Tip11"])"));
}

TEST_F(TemplateWriterTest, FaultsAreNamedAndTheRestOfTheSceneIsBuilt) {
    struct Case {
        const char* what;
        const char* object;
        const char* message;
    };
    const std::vector<Case> cases{
        {"a loop", R"j({"template": "ui/Loop", "name": "L"})j", "placed inside itself"},
        {"an unknown template", R"j({"template": "ui/Nothing", "name": "N"})j",
         "no template \"ui/Nothing\""},
        {"an unknown child", R"j({"template": "ui/Card", "name": "C", "overrides": {"Nope": {}}})j",
         "no component or child \"Nope\""},
        {"a field override that is no object",
         R"j({"template": "ui/Card", "name": "C", "overrides": {"Panel": 3}})j",
         "Panel: expected an object of fields"},
        {"a negative count", R"j({"repeat": {"count": -1}, "name": "R"})j", "repeat: expected"},
        {"more copies than rows", R"j({"repeat": {"count": 3, "rows": [{}]}, "name": "R"})j",
         "repeat: expected"},
        {"a repeat that is no object", R"j({"repeat": 4, "name": "R"})j", "repeat: expected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The faulty object is put ahead of "After", so finding "After" shows that the siblings
        // following a fault are still built.
        Scene& s = load(std::string(R"j([{"name": "Canvas", "children": [)j") + c.object +
                        R"j(, {"name": "After"}]}])j");
        EXPECT_NE(allErrors().find(c.message), std::string::npos) << allErrors();
        EXPECT_NE(allErrors().find("scenes/T.json"), std::string::npos) << "the file is named";
        EXPECT_NE(s.find("Canvas/After"), nullptr);
    }
}

// A handler taking the item it serves, as a shop's Buy(item) does.
class Tally : public Component {
public:
    // Filled in call order, so the test sees both which handlers got through and in what sequence.
    std::vector<std::string> got;
    void add(const std::string& item) { got.push_back(item); }
};

TEST(UIHandlerArgument, TheBoundArgumentReachesTheHandlerThatTakesOne) {
    // The static makes the registration happen once per process, even when the test is repeated,
    // because the registry is shared and outlives the engine.
    static const bool registered = [] {
        registry().add<Tally>("TemplateWriterTestTally").method("Add", &Tally::add);
        return true;
    }();
    ASSERT_TRUE(registered);
    Engine engine;
    engine.scenes().add("T", [](Scene& s) { s.createObject("Shop").addComponent<Tally>(); });
    engine.loadSceneNow("T");
    GameObject* shop = engine.scene()->find("Shop");
    // Ignores the path and always gives the shop, so only the method and argument parts of the
    // text matter here.
    ObjectResolver resolve = [&](std::string_view) { return shop; };
    for (const char* text :
         {"Shop:TemplateWriterTestTally.Add(Red)", "Shop:TemplateWriterTestTally.Add(Blue)",
          "Shop:TemplateWriterTestTally.Add"}) {
        UIHandler h;
        std::string e;
        // The third text is read without error although Add takes an argument. The lack shows only
        // at invoke, which is why three handlers leave two entries.
        ASSERT_TRUE(FieldCodec<UIHandler>::fromJson(h, json(text), resolve, e)) << e;
        h.invoke();
    }
    EXPECT_EQ(shop->getComponent<Tally>()->got, (std::vector<std::string>{"Red", "Blue"}))
        << "without its argument the handler is not called (and that is logged)";
}

TEST(UIHandlerArgument, ABoundArgumentIsReadAndAMismatchIsAFault) {
    struct Case {
        const char* text;
        bool ok;
        // Tells no parentheses (nullopt) from empty ones (an empty string).
        std::optional<std::string> argument;
    };
    const std::vector<Case> cases{
        {"Canvas:Shop.Buy", true, std::nullopt},
        {"Canvas:Shop.Buy(RedStone)", true, "RedStone"},
        {"Canvas/Economy:Shop.Buy()", true, ""},
        {"Canvas:Shop.Buy)", false, std::nullopt},
    };
    // The object has no Shop component, so the cases that succeed show that reading a handler does
    // not check that its method exists.
    auto canvas = std::make_shared<GameObject>("Canvas");
    ObjectResolver resolve = [&](std::string_view) { return canvas.get(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UIHandler h;
        std::string e;
        EXPECT_EQ(FieldCodec<UIHandler>::fromJson(h, json(c.text), resolve, e), c.ok) << e;
        // After a failed read the handler's fields are not looked at.
        if (!c.ok) continue;
        // The method keeps the component name and drops the object path and the parentheses.
        EXPECT_EQ(h.method, "Shop.Buy");
        EXPECT_EQ(h.argument, c.argument);
    }
}

}  // namespace
}  // namespace eb
