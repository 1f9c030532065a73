// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RecordingWindow.h"

#include "ui/Label.h"
#include "ui/TransparentLabel.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using ui::Event;

// Each test drives a RecordingWindow whose raised list records every event with its control name
// and pointer data.
class PointerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(recording.window, nullptr) << recording.error.toStdString();
        // A press captures the pointer, as the drag handlers do.
        recording.onPointer = [this](const QString &control, Event event, const ui::PointerArgs &) {
            if (event == Event::LeftButtonPressed && !control.isEmpty())
                w.capturePointer();
            if (event == Event::LeftButtonReleased && control.isEmpty())
                w.releasePointer();
        };
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        // Cleared after showing so events raised while building and showing are not counted.
        recording.raised.clear();
    }

    // Keeps the raised events of one kind in the order they were raised.
    std::vector<Raised> of(Event event) const
    {
        std::vector<Raised> found;
        for (const Raised &r : recording.raised)
            if (r.event == event)
                found.push_back(r);
        return found;
    }

    RecordingWindow recording;
    // References are bound in declaration order, so recording must stay declared before w, c and
    // main, which all dereference it.
    ui::Window &w = *recording.window;
    const ui::Controls &c = *recording.controls;
    QWidget &main = w.mainWidget();
};

TEST_F(PointerTest, CapturedMovesAndReleaseOutsideTheWindowReachTheMainWindow)
{
    QWidget &caption = c.caption;
    // The pointer is reported relative to the pressed control, here (10, 5).
    QTest::mousePress(&caption, Qt::LeftButton, {}, QPoint(10, 5));
    auto presses = of(Event::LeftButtonPressed);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].control, QStringLiteral("透明标签1"));
    EXPECT_EQ(presses[0].pointer.x, 10);
    EXPECT_EQ(presses[0].pointer.y, 5);
    EXPECT_TRUE(w.holdsCapture());

    // With capture held, a move to negative x, outside the window, is still raised, addressed to
    // the main window.
    QTest::mouseMove(&main, QPoint(-30, 40));
    auto moves = of(Event::MouseMoved);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().control, QString());
    EXPECT_EQ(moves.back().pointer.x, -30);
    EXPECT_EQ(moves.back().pointer.y, 40);

    // Released far below the window at y 700; the handler then frees the capture.
    QTest::mouseRelease(&main, Qt::LeftButton, {}, QPoint(-30, 700));
    auto releases = of(Event::LeftButtonReleased);
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0].control, QString());
    EXPECT_EQ(releases[0].pointer.y, 700);
    EXPECT_FALSE(w.holdsCapture());
}

TEST_F(PointerTest, SecondPressOfADoubleClickRaisesNoPress)
{
    QWidget &caption = c.caption;
    // What a double click delivers: press, release, double click, release.
    QTest::mousePress(&caption, Qt::LeftButton, {}, QPoint(20, 10));
    // The release goes to the main window at the caption's point mapped into its coordinates.
    QTest::mouseRelease(&main, Qt::LeftButton, {}, caption.mapTo(&main, QPoint(20, 10)));
    QTest::mouseDClick(&caption, Qt::LeftButton, {}, QPoint(20, 10));
    // Two presses were delivered, yet only the first is counted.
    EXPECT_EQ(recording.count(QStringLiteral("透明标签1"), Event::LeftButtonPressed), 1);
    // No release follows the double click, so the capture it took is freed by hand.
    w.releasePointer();
}

TEST_F(PointerTest, TheMaskIsItsOwnTargetInsideThePictureArea)
{
    QWidget &mask = c.mask;
    mask.show();
    QTest::mousePress(&mask, Qt::LeftButton, {}, QPoint(4, 4));
    // Inside the picture area the mask raises the press under its own name and nothing reaches the
    // main window.
    EXPECT_EQ(recording.count(QStringLiteral("标签6"), Event::LeftButtonPressed), 1);
    EXPECT_EQ(recording.count(QString(), Event::LeftButtonPressed), 0);
    // Releases over the main window, freeing the capture the press took.
    QTest::mouseRelease(&main, Qt::LeftButton, {}, QPoint(50, 50));
}

TEST_F(PointerTest, BareClientAreaRaisesMovesWithoutADragAndControlsDoNotReachIt)
{
    // Below the picture panel and left of the read-outs nothing covers the client area.
    QTest::mouseMove(&main, QPoint(2, 440));
    auto moves = of(Event::MouseMoved);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().pointer.x, 2);
    // A plain hover reports leftButtonHeld false.
    EXPECT_FALSE(moves.back().pointer.leftButtonHeld);

    recording.raised.clear();
    QWidget &label = c.widthLabel;
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(5, 5));
    // A click on a label is kept by the label: no release is raised for the main window.
    EXPECT_EQ(recording.count(QString(), Event::LeftButtonReleased), 0);
}

TEST_F(PointerTest, KeyStateBitsAreSampledWithTheEvent)
{
    QWidget &caption = c.caption;
    QTest::mousePress(&caption, Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, QPoint(3, 3));
    auto presses = of(Event::LeftButtonPressed);
    ASSERT_EQ(presses.size(), 1u);
    // Ctrl and Alt held during the press are reported as the KeyCtrl and KeyAlt bits.
    EXPECT_EQ(presses[0].pointer.keys, ui::KeyCtrl | ui::KeyAlt);
    QTest::mouseRelease(&main, Qt::LeftButton, {}, QPoint(3, 3));
}

} // namespace
