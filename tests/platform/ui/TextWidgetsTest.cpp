/*
 * Checks how labels measure, space and mark up their text, and how a text input edits, filters,
 * masks and scrolls what its label shows. Keys and typed text are queued in Input and reach the
 * field when a frame runs, so each is followed by one. Direct calls such as insert() change the
 * value at once, but the label's text is read only after a frame. Values reported by the input's
 * signals gather in the fixture, which can then check what was announced as well as what is
 * stored.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Ui.h"

namespace zq {
namespace {

using LabelTest = test::UiFixture;

// No frame runs in this test: height() must already fit the new text straight after setText().
TEST_F(LabelTest, WrappedLabelGivesItsHeightAtOnce) {
    auto& label = widget<Label>("Body", {0, 0, 200, 10});
    label.setOverflow(Label::Overflow::ResizeHeight);
    label.setFontSize(16);
    label.setText("One line");
    float one = label.height();
    EXPECT_GT(one, 10);
    label.setText("A much longer text that cannot fit on one line of two hundred units and so wraps onto several");
    // More than 2.5 lines' height means that the text broke into three lines or more.
    EXPECT_GT(label.height(), 2.5f * one);
    EXPECT_FALSE(label.overflows());

    label.setOverflow(Label::Overflow::Clamp);
    // Room for one and a half lines holds the first line but not the second, so the text counts as
    // cut.
    label.setHeight(one * 1.5f);
    EXPECT_TRUE(label.overflows()) << "cut to one line";
}

TEST_F(LabelTest, LetterSpacingWidensTheTextBetweenItsCharactersAndTheBoxFollows) {
    auto& label = widget<Label>("Caption", {0, 0, 10, 10});
    label.setOverflow(Label::Overflow::ResizeFreely);
    label.setFontSize(16);
    label.setText("BRUTE");
    const float plain = label.textSize().x;
    label.setLetterSpacing(4);
    // BRUTE has five characters and so four gaps: 4 * 4 = 16 units wider. Spacing after the last
    // character would give 20 and fail.
    EXPECT_NEAR(label.textSize().x, plain + 4 * 4, 0.5f) << "after each character but the last";
    EXPECT_NEAR(label.width(), label.textSize().x, 0.5f);
}

TEST_F(LabelTest, MarkupSwitchesOffAndLinksAreFound) {
    auto& label = widget<Label>("Chat", {0, 0, 10, 10});
    label.setText("[ff0000]red[-] and [url=https://example.org]here[/url]");
    EXPECT_EQ(label.visibleText(), "red and here");
    frame();
    Rect r = label.rect();
    // A point 4 units inside the right edge falls in "here", the linked last word; one 2 units
    // from the left falls in "red", which has no link.
    EXPECT_EQ(label.linkAt({r.x + r.w - 4, r.center().y}), "https://example.org");
    EXPECT_EQ(label.linkAt({r.x + 2, r.center().y}), "");
    label.setMarkup(false);
    EXPECT_EQ(label.visibleText(), "[ff0000]red[-] and [url=https://example.org]here[/url]");
    EXPECT_EQ(Ui::visibleText(root->object()), label.visibleText());
}

class TextInputTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto& box = widget("Input", {-200, 0, 400, 40});
        auto& text = widget<Label>("Text", {-190, 0, 380, 40}, &box.object());
        text.setOverflow(Label::Overflow::Clamp);
        input = &box.object().addComponent<TextInput>();
        input->setLabel(&text);
        // Both handlers write into the fixture through this, so they may run only while the
        // fixture lives.
        input->changed().connectForever([this](const std::string& v) { changes.push_back(v); });
        input->submitted().connectForever([this](const std::string& v) { submits.push_back(v); });
    }
    void type(const std::string& s) {
        Input::pushText(s);
        frame();
    }
    // Press and release get a frame each, so calling this twice with the same key makes two
    // separate presses.
    void key(Key k, KeyModifiers m = {}) {
        Input::pushKey(k, true, m);
        frame();
        Input::pushKey(k, false, m);
        frame();
    }
    TextInput* input = nullptr;
    std::vector<std::string> changes, submits;
};

TEST_F(TextInputTest, TypingNeedsFocusAndEditsAtTheCaret) {
    type("ignored");
    EXPECT_EQ(input->value(), "");
    // The middle of the box, which spans -200..200 by 0..40.
    tap({0, 20});
    EXPECT_TRUE(input->focused());
    type("hello wörld");
    key(Key::Left);
    key(Key::Left);
    key(Key::Backspace); // the caret stands before "ld"
    EXPECT_EQ(input->value(), "hello wöld");
    // Selects from the caret back to the start. The ö takes two bytes in UTF-8, so caret and
    // selection must move by whole characters. The J typed next replaces the selection and leaves
    // "Jld".
    key(Key::Home, {.shift = true});
    EXPECT_EQ(input->selectedText(), "hello wö");
    type("J");
    EXPECT_EQ(input->value(), "Jld");
    key(Key::End);
    key(Key::Enter);
    EXPECT_EQ(submits, std::vector<std::string>{"Jld"});
    key(Key::Escape);
    EXPECT_FALSE(input->focused());
    // Neither Enter nor Escape may announce a value other than the one typed.
    EXPECT_EQ(changes.back(), "Jld");
}

TEST_F(TextInputTest, ValidatorLengthAndClipboard) {
    // Returning U'\0' drops the character; any other result is what gets inserted.
    input->setValidator([](const std::string&, int, char32_t c) { return c == U' ' ? U'\0' : c; });
    input->setMaxLength(8);
    input->focus();
    type("no spaces here");
    // The limit counts what the validator lets through: "nospaceshere" cut to 8 is "nospaces".
    // Cutting first would take "no space" and leave only seven characters.
    EXPECT_EQ(input->value(), "nospaces");
    input->selectAll();
    key(Key::C, {.ctrl = true});
    EXPECT_EQ(Clipboard::text(), "nospaces");
    key(Key::Delete);
    EXPECT_EQ(input->value(), "");
    Clipboard::setText("a\nb");
    key(Key::V, {.ctrl = true});
    EXPECT_EQ(input->value(), "ab") << "the line break became a blank, which the validator refused";

    input->setMasked(true);
    input->selectAll();
    key(Key::X, {.ctrl = true});
    EXPECT_EQ(input->value(), "ab") << "a masked text is not cut out";
    // The clipboard still holds what the test put there, line break included: the paste did not
    // rewrite it and the refused cut did not replace it.
    EXPECT_EQ(Clipboard::text(), "a\nb");
    frame();
    // One star for each character, on the label only; value() keeps the real text.
    EXPECT_EQ(input->label()->text(), "**");
}

TEST_F(TextInputTest, PlaceholderShowsDimmedWhileEmptyEvenWithTheCaretIn) {
    input->setPlaceholder("Your name");
    // The first colour is for typed text, the second for the placeholder.
    input->setColors({1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1});
    input->focus();
    frame();
    EXPECT_EQ(input->label()->text(), "Your name");
    EXPECT_EQ(input->label()->color(), glm::vec4(0.5f, 0.5f, 0.5f, 1));
    input->insert("V");
    frame();
    EXPECT_EQ(input->label()->text(), "V") << "typing replaces it";
    EXPECT_EQ(input->label()->color(), glm::vec4(1, 1, 1, 1));
    input->backspace();
    frame();
    EXPECT_EQ(input->label()->text(), "Your name");
    input->setValue("Vesper\xff");
    EXPECT_EQ(input->value(), "Vesper\xEF\xBF\xBD") << "broken UTF-8 becomes U+FFFD";
}

// Builds its own field, since sliding needs a clipping panel between the box and the label, which
// the TextInputTest fixture does not have.
TEST_F(LabelTest, LongInputSlidesToKeepTheCaretInView) {
    auto& box = widget("Field", {0, 0, 120, 40});
    auto& clip = widget<Panel>("Clip", {10, 0, 100, 40}, &box.object());
    clip.setClipping(true);
    auto& text = widget<Label>("Text", {10, 20, 0, 0}, &clip.object());
    // With the pivot at the left middle, the text grows to the right from the clip's left edge.
    text.setPivot({0, 0.5f});
    auto& input = box.object().addComponent<TextInput>();
    input.setLabel(&text);
    input.focus();
    input.insert("a long name that cannot fit in a hundred units");
    frame();
    // size() counts bytes; it matches the caret's index at the end here because the text is plain
    // ASCII.
    float caretX = text.caretPosition(input.value().size()).x;
    EXPECT_LE(caretX, clip.rect().x + clip.rect().w);
    // The caret must also stay in the right half of the 100 unit view, so the text slides no
    // further than it needs to.
    EXPECT_GT(caretX, clip.rect().x + 50);
    EXPECT_LT(text.rect().x, clip.rect().x) << "the start slid out on the left";
    // With the caret back at the start, the text must return to the clip's left edge exactly, with
    // no leftover shift.
    input.moveCaret(0, false);
    frame();
    EXPECT_NEAR(text.rect().x, clip.rect().x, 1e-3f);
}

} // namespace
} // namespace zq
