// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WiredEditorTest.h"

#include "app/Editor.h"
#include "app/EditorState.h"
#include "editor/DragState.h"
#include "ui/Buttons.h"
#include "ui/ColourPicker.h"
#include "ui/EditBox.h"
#include "ui/FontDialog.h"
#include "ui/Platform.h"
#include "ui/Slider.h"
#include "ui/TransparentLabel.h"
#include "ui/Window.h"

#include <QFontInfo>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace {

// Drives the editor's caption styling controls and checks what reaches the caption label and its
// screen font. The controls covered are the size boxes and sliders, the text and colour, the font
// size slider, the bold box and the font dialog. StylingTest replaces the dialog's chooser in
// beforeOpen; the lambda reads answer on each press, so a test sets it with chooseInDialog, or
// resets it to act as Cancel, between presses. Expected values are checked against the fixture's
// captionFont and a fresh app::newCaptionFont().
class StylingTest : public WiredEditorTest {
protected:
    void beforeOpen() override
    {
        controls().fontDialog.setChooser([this](const ui::FontChoice &, QWidget *) { return answer; });
    }

    ui::TransparentLabel &caption() const { return controls().caption; }
    QFontInfo shown() const { return QFontInfo(caption().screenFont()); }

    void chooseInDialog(int points, int weight)
    {
        QFont font(QStringLiteral("Noto Serif CJK SC"));
        font.setPointSize(points);
        font.setWeight(QFont::Weight(weight));
        // The choice carries a non-zero colour so a test can show that the dialog's colour is
        // dropped.
        answer = ui::FontChoice{font, 0x000000FF};
    }
    void pressFontButton() { controls().fontButton.click(); }
    // The thumb moved by the user, as a drag or a key does.
    static void moveThumb(ui::Slider &slider, int position) { slider.setSliderPosition(position); }

    std::optional<ui::FontChoice> answer; // none: the person presses Cancel
};

TEST_F(StylingTest, WidthBoxTextMovesTheSliderOnly)
{
    // stored is position() and thumb is value(). Text that is not a number stores 0, and values
    // past 32767 store 32767. The thumb stays within 1 to 500, so 0 shows as 1 and 1000 as 500.
    // Full-width digits and ideographic spaces are read as digits.
    const struct {
        const char16_t *typed;
        int stored, thumb;
    } cases[] = {
        {u"300", 300, 300},
        {u"abc", 0, 1},
        {u"", 0, 1},
        {u"12.9", 12, 12},
        {u"-5", 0, 1},
        {u"１２０", 120, 120},
        {u"　７", 7, 7},
        {u"－５", 0, 1},
        {u"1e3", 1000, 500},
        {u".5e1", 5, 5},
        {u" 42x", 42, 42},
        {u"32768", 32767, 500},
        {u"2147483647", 32767, 500},
        {u"99999999999", 32767, 500}, // low 32 bits: 1215752191
        {u"4294967297", 1, 1},        // low 32 bits: 1
        {u"1e400", 0, 1},
    };
    ui::EditBox &box = controls().captionWidthBox;
    ui::Slider &slider = controls().captionWidthSlider;
    for (const auto &c : cases) {
        box.setText(QString::fromUtf16(c.typed));
        EXPECT_EQ(slider.position(), c.stored) << QString::fromUtf16(c.typed).toStdString();
        EXPECT_EQ(slider.value(), c.thumb) << QString::fromUtf16(c.typed).toStdString();
        // The size stays 168 by 24 in every case: box text alone never resizes the caption.
        EXPECT_EQ(caption().size(), QSize(168, 24));
    }
}

TEST_F(StylingTest, TypingIntoTheHeightBoxMovesTheSliderWithoutResizingTheCaption)
{
    auto *line = qobject_cast<QLineEdit *>(controls().captionHeightBox.editor());
    ASSERT_NE(line, nullptr);
    line->setFocus();
    line->selectAll();
    // keyClicks sends real key events after selectAll, so "77" replaces the box text through the
    // user's typing path.
    QTest::keyClicks(line, QStringLiteral("77"));
    EXPECT_EQ(controls().captionHeightSlider.position(), 77);
    EXPECT_EQ(caption().size(), QSize(168, 24));
}

TEST_F(StylingTest, SizeSlidersResizeTheCaptionAndWriteTheirBoxes)
{
    moveThumb(controls().captionWidthSlider, 250);
    EXPECT_EQ(caption().width(), 250);
    EXPECT_EQ(controls().captionWidthBox.text(), QStringLiteral("250"));
    EXPECT_EQ(controls().captionWidthSlider.position(), 250);
    moveThumb(controls().captionHeightSlider, 80);
    EXPECT_EQ(caption().size(), QSize(250, 80));
    EXPECT_EQ(controls().captionHeightBox.text(), QStringLiteral("80"));
    // Resizing keeps the caption's top-left corner where it was.
    EXPECT_EQ(caption().pos(), QPoint(96, 160));
}

TEST_F(StylingTest, TextColourAndSizeFollowTheirControls)
{
    controls().captionText.setText(QStringLiteral("第一行\n第二行"));
    EXPECT_EQ(caption().text(), QStringLiteral("第一行\n第二行"));
    controls().captionColour.confirmChoice(0x0000FF00);
    EXPECT_EQ(caption().textColour(), 0x0000FF00u);

    const struct {
        int position, size, pixels;
    } cases[] = {{88, 12, 16}, {5, 95, 127}, {100, 0, 12}};
    for (const auto &c : cases) {
        // Moving first to a different position makes each case a real change, so the slider reacts
        // even when the previous case left it at the same place.
        moveThumb(controls().fontSizeSlider, c.position == 100 ? 99 : 100);
        moveThumb(controls().fontSizeSlider, c.position);
        EXPECT_EQ(caption().fontSettings().size, c.size);
        EXPECT_EQ(shown().pixelSize(), c.pixels);
        // Only the size changes: the face and the weight stay.
        EXPECT_EQ(shown().family(), QStringLiteral("Noto Sans CJK SC"));
        EXPECT_EQ(shown().weight(), QFont::Bold);
    }
    // Slider changes alter only the caption; the fixture's captionFont still equals a fresh one.
    EXPECT_EQ(captionFont, *app::newCaptionFont());
}

TEST_F(StylingTest, FontButtonBringsBackTheConfirmedSizeAfterTheSlider)
{
    chooseInDialog(20, 400);
    pressFontButton();
    EXPECT_EQ(caption().fontSettings().size, 20);
    EXPECT_EQ(shown().pixelSize(), 27);
    EXPECT_EQ(shown().family(), QStringLiteral("Noto Serif CJK SC"));
    // The dialog's colour goes nowhere: the caption keeps the picker's.
    EXPECT_EQ(caption().textColour(), 0u);

    moveThumb(controls().fontSizeSlider, 60);
    EXPECT_EQ(caption().fontSettings().size, 40);

    // With answer empty, pressing the button acts as Cancel. It brings back the confirmed size of
    // 20 over the slider's 40.
    answer.reset();
    pressFontButton();
    EXPECT_EQ(caption().fontSettings().size, 20);
    EXPECT_EQ(shown().pixelSize(), 27);
}

TEST_F(StylingTest, BoldBoxOverridesTheDialogUntilTheButtonIsPressedAgain)
{
    chooseInDialog(12, 700);
    pressFontButton();
    EXPECT_EQ(shown().weight(), QFont::Bold);

    ui::CheckBox &bold = controls().boldBox;
    ASSERT_EQ(bold.checkedFlag(), 1);
    bold.click();
    EXPECT_EQ(caption().fontSettings().bold, 0);
    EXPECT_EQ(shown().weight(), QFont::Normal);
    // Unchecking changes only the caption's settings; the held captionFont keeps bold set.
    EXPECT_EQ(captionFont.bold, 1);
    bold.click();
    EXPECT_EQ(shown().weight(), QFont::Bold);
    bold.click();

    answer.reset();
    // Cancel restores the dialog's bold weight to the caption, yet the box stays unchecked from
    // the third click.
    pressFontButton();
    EXPECT_EQ(shown().weight(), QFont::Bold);
    EXPECT_EQ(bold.checkedFlag(), 0);
}

TEST_F(StylingTest, CancelBeforeAnyChoiceGivesTheSubstituteFaceAtTheDefaultHeight)
{
    // With no choice ever made, Cancel leaves the held name "宋体" with size and bold 0. The screen
    // font falls back to the family and 12-pixel height below.
    pressFontButton();
    const ui::FontSettings held = caption().fontSettings();
    EXPECT_EQ(held.name, QStringLiteral("宋体"));
    EXPECT_EQ(held.size, 0);
    EXPECT_EQ(held.bold, 0);
    EXPECT_EQ(captionFont.name, std::nullopt);
    EXPECT_EQ(shown().family(), QStringLiteral("Noto Serif CJK SC"));
    EXPECT_EQ(shown().pixelSize(), 12);
    EXPECT_EQ(shown().weight(), QFont::Normal);
}

} // namespace
