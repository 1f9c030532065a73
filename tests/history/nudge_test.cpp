// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HistoryFixture.h"

#include "ui/Buttons.h"
#include "ui/Label.h"
#include "ui/TabControl.h"
#include "ui/TransparentLabel.h"

#include <QPoint>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Checks that Alt with an arrow key, sent to the template list, nudges the overlay of the shown
// tab by one pixel per press, or ten with Shift, stopping at 32627 or -32627 in the cases below.
// Each NudgeCase picks the caption, or with maskPage the mask on tab 1, places it at start,
// presses its keys and expects a final top-left. The test also checks that the other overlay stays
// still, that a run that moves anything makes exactly one undo step and one that moves nothing
// makes none, and that a single undo returns to start. The last test shows a bold click splitting
// two runs into separate steps.
struct Press {
    Qt::Key key;
    bool shift;
    int times;
};

struct NudgeCase {
    const char *name;
    bool maskPage;
    QPoint start; // where the moved overlay is put first
    std::vector<Press> presses;
    QPoint expected;
};

void PrintTo(const NudgeCase &row, std::ostream *os)
{
    *os << row.name;
}

class NudgeTest : public HistoryFixture, public ::testing::WithParamInterface<NudgeCase> {};

// A run of presses moves the overlay of the shown page, as far as a drag may take it, and
// is one step to undo; the other overlay stays put.
TEST_P(NudgeTest, AltArrowsMoveTheOverlayAndUndoAsOneStep)
{
    const NudgeCase &row = GetParam();
    if (row.maskPage)
        c().tabs.setCurrentIndex(1);
    // Tab 1 shows the mask, so its presses move the mask and must leave the caption alone; tab 0
    // is the reverse.
    QWidget &moved = row.maskPage ? static_cast<QWidget &>(c().mask) : c().caption;
    QWidget &other = row.maskPage ? static_cast<QWidget &>(c().caption) : c().mask;
    moved.move(row.start);
    // Settling after the direct move makes start the baseline rather than a step, so the count
    // below counts only the presses.
    history().settle();
    const QPoint otherAt = other.pos();

    // Every press goes to the template list whichever overlay is meant; which one moves depends
    // only on the shown tab.
    for (const Press &press : row.presses)
        keys(c().templateList, press.key, Qt::AltModifier | (press.shift ? Qt::ShiftModifier : Qt::NoModifier),
             press.times);
    EXPECT_EQ(moved.pos(), row.expected);
    EXPECT_EQ(other.pos(), otherAt);
    EXPECT_EQ(history().undoSteps().size(), row.expected == row.start ? 0u : 1u);

    // With no step recorded this undo changes nothing, so the start check holds for the row that
    // never moved too.
    undoKeys();
    EXPECT_EQ(moved.pos(), row.start);
}

// ARunInSeveralDirections goes 96 - 3 = 93 across and 160 + 2 × 10 - 1 = 179 down;
// StopsAtTheCoordinateLimit would reach 32640 and -32630 but stops at 32627 and -32627.
const NudgeCase kNudgeCases[] = {
    {"OnePixelRight", false, {96, 160}, {{Qt::Key_Right, false, 1}}, {97, 160}},
    {"TenPixelsUp", false, {96, 160}, {{Qt::Key_Up, true, 1}}, {96, 150}},
    {"ARunInSeveralDirections",
     false,
     {96, 160},
     {{Qt::Key_Left, false, 3}, {Qt::Key_Down, true, 2}, {Qt::Key_Up, false, 1}},
     {93, 179}},
    {"PastTheWindowsCorner", false, {3, 2}, {{Qt::Key_Left, true, 1}, {Qt::Key_Up, true, 1}}, {-7, -8}},
    {"StopsAtTheCoordinateLimit",
     false,
     {32620, -32620},
     {{Qt::Key_Right, true, 2}, {Qt::Key_Up, true, 1}},
     {32627, -32627}},
    {"MaskOnTheSecondPage", true, {11, 8}, {{Qt::Key_Down, false, 2}, {Qt::Key_Right, true, 1}}, {21, 10}},
    {"MaskStopsAtTheLimit", true, {-32625, 0}, {{Qt::Key_Left, true, 1}}, {-32627, 0}},
    {"NothingAtTheLimitIsNoStep", false, {-32627, 0}, {{Qt::Key_Left, false, 1}}, {-32627, 0}},
};

INSTANTIATE_TEST_SUITE_P(Presses, NudgeTest, ::testing::ValuesIn(kNudgeCases),
                         [](const ::testing::TestParamInfo<NudgeCase> &row) { return std::string(row.param.name); });

// Two runs with another action between them are two steps.
TEST_F(HistoryFixture, AnotherActionEndsARunOfPresses)
{
    const QPoint start = c().caption.pos();
    keys(c().templateList, Qt::Key_Right, Qt::AltModifier, 2);
    QTest::mouseClick(&c().boldBox, Qt::LeftButton);
    keys(c().templateList, Qt::Key_Right, Qt::AltModifier, 2);
    // Two runs of two presses around one bold click make three steps.
    EXPECT_EQ(history().undoSteps().size(), 3u);
    undoKeys();
    // The first undo takes back only the second run, leaving the first run's two pixels.
    EXPECT_EQ(c().caption.pos(), start + QPoint(2, 0));
    undoKeys();
    undoKeys();
    EXPECT_EQ(c().caption.pos(), start);
}

} // namespace
