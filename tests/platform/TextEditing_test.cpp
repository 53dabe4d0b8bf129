/*
 * Drives the editing of text entries through the single TextEditing object of the engine's UI.
 * Typed text gathers in that object, which applies the entry's limit and cleans the input, and
 * reaches TextEntry::text after commit() and a further frame. Tests therefore run a frame before
 * they read an entry. Focus, a press on the canvas and hiding the entry are the ways an edit
 * starts or ends here, besides commit() and cancel().
 */
#include "platform/TextEditing.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "support/HeadlessRun.h"

namespace eb {
namespace {

// A scene with two text entries side by side: "Name" (at most 5 characters) and "Code".
struct TextEditingTest : ::testing::Test {
    Engine engine;
    // Both pointers are filled by the scene builder and belong to the scene, so they are usable
    // once loadSceneNow() has returned.
    TextEntry* name = nullptr;
    TextEntry* code = nullptr;
    int namesEntered = 0;

    TextEditingTest() {
        engine.scenes().add("Form", [this](Scene& s) {
            name = &s.createObject("Name").addComponent<TextEntry>();
            name->position = {-200, 0};
            name->characterLimit = 5;
            code = &s.createObject("Code").addComponent<TextEntry>();
            code->position = {200, 0};
            // Zero stands for no limit, as the nine digits typed in the press test show.
            code->characterLimit = 0;
        });
        engine.loadSceneNow("Form");
        test::runFrames(engine, 1);
    }
    TextEditing& editing() { return engine.ui().textEditing(); }
    Vec2 centreOf(const TextEntry& t) {
        const UIElement::Rect r = t.canvasRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
};

TEST_F(TextEditingTest, TypingKeepsWholeCharactersUnderTheLimitAndNoControlCharacters) {
    editing().focus(*name);
    editing().insert("ab\ncd\t");
    EXPECT_EQ(editing().text(), "abcd");
    // One of the five places is left after "abcd". The é takes it although it is two bytes long,
    // so the limit counts characters, and xyz is dropped.
    editing().insert("\xC3\xA9xyz");  // é and more than fits
    EXPECT_EQ(editing().text(), "abcd\xC3\xA9");
    editing().eraseBack();
    EXPECT_EQ(editing().text(), "abcd") << "the whole two-byte character goes";
    // A phone's text input hands over its whole text each time.
    EXPECT_EQ(editing().replace("K\tai\xC2\x85 the Bold"), "Kai t");
    // The byte FF occurs in no valid UTF-8. The result is five bytes but three characters, so it
    // fits the limit.
    EXPECT_EQ(editing().replace("\xFF"
                                "ok"),
              "\xEF\xBF\xBDok")
        << "broken bytes become U+FFFD";
    EXPECT_EQ(name->text, "") << "nothing reaches the entry before the edit is done";
}

TEST_F(TextEditingTest, CommittingHandsTheTextToTheEntryAndCancellingDropsIt) {
    editing().focus(*name);
    editing().replace("Kai");
    editing().commit();
    EXPECT_FALSE(editing().active());
    // The edit ends at once with commit(), but the entry is read after this frame.
    test::runFrames(engine, 1);
    EXPECT_EQ(name->text, "Kai");

    editing().focus(*name);
    EXPECT_EQ(editing().text(), "Kai") << "an edit starts from the entry's text";
    editing().insert("!");
    editing().cancel();
    test::runFrames(engine, 1);
    EXPECT_EQ(name->text, "Kai");
}

TEST_F(TextEditingTest, APressEditsTheEntryUnderItAndCommitsElsewhere) {
    Scene& scene = *engine.scene();
    editing().press(scene, centreOf(*name));
    ASSERT_EQ(editing().entry(), name);
    editing().insert("Ann");
    // No commit() is called: moving to the other entry must itself deliver "Ann".
    editing().press(scene, centreOf(*code));  // another entry: the first one's edit is done
    EXPECT_EQ(editing().entry(), code);
    editing().insert("123456789");
    editing().press(scene, {5, 5});  // no entry there
    EXPECT_FALSE(editing().active());
    test::runFrames(engine, 1);
    EXPECT_EQ(name->text, "Ann");
    EXPECT_EQ(code->text, "123456789") << "no limit";
}

TEST_F(TextEditingTest, AnEntryHiddenWhileEditedDropsTheEdit) {
    editing().focus(*name);
    editing().insert("Zed");
    // Hiding the object ends the edit immediately, without a frame in between.
    name->gameObject().setActive(false);
    EXPECT_FALSE(editing().active());
    editing().insert("more");
    editing().commit();
    // The entry is shown again before the frame so that text wrongly held back by the insert or
    // commit above would have its chance to arrive.
    name->gameObject().setActive(true);
    test::runFrames(engine, 1);
    EXPECT_EQ(name->text, "");
}

}  // namespace
}  // namespace eb
