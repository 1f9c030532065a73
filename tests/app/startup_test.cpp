// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WiredEditorTest.h"

#include "app/Editor.h"
#include "app/EditorState.h"
#include "ui/Buttons.h"
#include "ui/EditBox.h"
#include "ui/Label.h"
#include "ui/PictureBox.h"
#include "ui/Platform.h"
#include "ui/Slider.h"
#include "ui/TransparentLabel.h"
#include "ui/Window.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// newCaptionFont returns a fresh 9-point 宋体 setting. exitCleanup releases captionFont and leaves
// it null, and a second exitCleanup must be harmless.
TEST(EditorState, CaptionFontStartsAtNinePointsSongtiAndIsReleasedOnce)
{
    const std::unique_ptr<ui::FontSettings> fresh = app::newCaptionFont();
    ui::FontSettings expected;
    expected.size = 9;
    expected.name = QStringLiteral("宋体");
    EXPECT_EQ(*fresh, expected);

    app::captionFont() = app::newCaptionFont();
    app::exitCleanup();
    EXPECT_EQ(app::captionFont(), nullptr);
    app::exitCleanup(); // a second call finds nothing left to release
}

using StartupTest = WiredEditorTest;

// The start values must be in place once the window shows. The caption boxes read 192 and 40 with
// matching slider positions, yet the caption itself stays 168 × 24. The mask's size equals its two
// slider positions, 104 × 48.
TEST_F(StartupTest, CreatedHandlerPutsTheStartValuesInPlace)
{
    const ui::Controls &c = editor.controls();
    EXPECT_TRUE(main().isVisible());
    EXPECT_EQ(c.captionWidthBox.text(), QStringLiteral("192"));
    EXPECT_EQ(c.captionHeightBox.text(), QStringLiteral("40"));
    EXPECT_EQ(c.captionWidthSlider.position(), 192);
    EXPECT_EQ(c.captionHeightSlider.position(), 40);
    // Slider writes raise nothing, so the caption keeps its defined size.
    EXPECT_EQ(c.caption.size(), QSize(168, 24));
    EXPECT_EQ(c.boldBox.checkedFlag(), 1);
    EXPECT_EQ(c.maskWidthSlider.position(), 104);
    EXPECT_EQ(c.maskHeightSlider.position(), 48);
    EXPECT_EQ(c.pictureArea.displayMode(), ui::DisplayMode::Stretch);
    EXPECT_EQ(c.mask.size(), QSize(104, 48));
}

// Moving the pointer with no button pressed must not drag the caption or the mask.
TEST_F(StartupTest, PointerMovesBeforeAnyPressMoveNothing)
{
    const ui::Controls &c = editor.controls();
    const QPoint captionAt = c.caption.pos();
    const QPoint maskAt = c.mask.pos();
    QTest::mouseMove(&main(), QPoint(2, 440));
    QTest::mouseMove(&main(), QPoint(4, 445));
    EXPECT_EQ(c.caption.pos(), captionAt);
    EXPECT_EQ(c.mask.pos(), maskAt);
}

// Escape hides the main widget.
TEST_F(StartupTest, EscapeClosesTheWindow)
{
    QWidget &main = editor.window().mainWidget();
    main.activateWindow();
    QTest::keyClick(&main, Qt::Key_Escape);
    EXPECT_FALSE(main.isVisible());
}

} // namespace
