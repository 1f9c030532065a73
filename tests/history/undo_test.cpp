// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HistoryFixture.h"

#include "codec/PictureDecoder.h"
#include "editor/CaptionEffects.h"
#include "ui/Actions.h"
#include "ui/Buttons.h"
#include "ui/ColourPicker.h"
#include "ui/EditBox.h"
#include "ui/FontDialog.h"
#include "ui/Label.h"
#include "ui/PictureBox.h"
#include "ui/Slider.h"
#include "ui/TabControl.h"
#include "ui/TransparentLabel.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStringList>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace {

// Checks that each user action is one undo step whose undo and redo bring back exactly the states
// around it. Each UndoCase row gives a setUp, an act and a probe that renders the controls the act
// touches into a string; the parameterised test compares the probe strings and whole
// EditorSnapshots from shown() before and after the act, then after undo and after redo. Further
// tests cover an empty history, redo steps dropped by a new action, copy and save reports carried
// by template steps, the font dialog's memory, edit-box shortcuts, merging of runs, the menu's
// undo and redo entries, a photo shared by all steps under the step cap, and a budget for pictures
// no longer shown. rect writes a widget's geometry as x,y wxh for the probes.
QString rect(const QWidget &w)
{
    return QStringLiteral("%1,%2 %3x%4").arg(w.x()).arg(w.y()).arg(w.width()).arg(w.height());
}

// What a row's action visibly changes, read straight from the controls.
using Probe = std::function<QString(const ui::Controls &)>;

// One row: setUp runs before the baseline is taken, act is the single action under test, and probe
// must read differently after act or the row stops at once.
struct UndoCase {
    const char *name;
    std::function<void(HistoryFixture &)> setUp; // earlier actions, not under test
    std::function<void(HistoryFixture &)> act;   // one user action
    Probe probe;
};

void PrintTo(const UndoCase &row, std::ostream *os)
{
    *os << row.name;
}

class UndoTest : public HistoryFixture, public ::testing::WithParamInterface<UndoCase> {};

// Used as a setUp, so switching to tab 1 happens before the baseline and is not the step under
// test.
void secondPage(HistoryFixture &f)
{
    f.c().tabs.setCurrentIndex(1);
}

// Selecting a row of the template list is the action itself; the fixture argument is not used.
void chooseTemplate(HistoryFixture &, const ui::Controls &c, int row)
{
    c.templateList.setCurrentRow(row);
}

// Drops a local file on the picture area as a drag would, an enter event and then the drop, both
// at 2,2 with a copy action.
void dropFile(const ui::Controls &c, const QString &path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&c.pictureArea, &enter);
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&c.pictureArea, &drop);
    // The test fails here if finishBackgroundWork reports false; otherwise the probe afterwards
    // reads the picture the drop loaded.
    ASSERT_TRUE(finishBackgroundWork());
}

void typeInto(HistoryFixture &, ui::EditBox &box, const QString &text, bool replace)
{
    // If the editor widget is not a QLineEdit, line is null and the text goes in after what is
    // there even when replace is set.
    auto *line = qobject_cast<QLineEdit *>(box.editor());
    box.editor()->setFocus();
    if (replace && line)
        line->selectAll();
    QTest::keyClicks(box.editor(), text);
}

QString pictureProbe(const ui::Controls &c)
{
    // The frame's cacheKey differs for a different image, so a new template or photo changes the
    // probe even at the same size.
    return rect(c.pictureArea) + ' ' + c.widthLabel.caption() + ' ' + c.heightLabel.caption() + ' '
           + QString::number(c.pictureArea.currentFrame().cacheKey()) + ' '
           + QString::number(c.templateList.selectedIndex());
}

QString captionLook(const ui::Controls &c)
{
    // The caption's font and colour are read together with the bold box, size slider and colour
    // picker, so a control that undo leaves out of step also shows.
    return c.caption.screenFont().toString() + ' ' + QString::number(c.caption.textColour()) + ' '
           + QString::number(c.boldBox.checkedFlag()) + ' ' + QString::number(c.fontSizeSlider.position()) + ' '
           + QString::number(c.captionColour.colour());
}

// The caption's font and what the font dialog will start from and apply next time.
QString fontLook(const ui::Controls &c)
{
    const ui::FontDialogResults &r = c.fontDialog.results();
    // The dialog's results are appended, so an undo that restores the caption but not the dialog's
    // next starting point still fails the row.
    return captionLook(c) + QStringLiteral(" | %1 %2 %3 %4").arg(r.faceName).arg(r.size).arg(r.bold).arg(r.italic);
}

// Serves as ChooseAFont's act and ChooseAnotherFont's setUp; the second font then differs in size,
// 20 against 30, and in italic.
void chooseBigItalic(HistoryFixture &f)
{
    f.chooseFont([](QFont &font) {
        font.setPointSize(20);
        font.setItalic(true);
    });
}

QString captionBox(const ui::Controls &c)
{
    return rect(c.caption) + ' ' + c.captionWidthBox.text() + ' ' + c.captionHeightBox.text() + ' '
           + QString::number(c.captionWidthSlider.position()) + ' ' + QString::number(c.captionHeightSlider.position());
}

QString effectsLook(const ui::Controls &c)
{
    const ui::CaptionEffects &e = c.caption.effects();
    return QStringLiteral("%1 %2 %3 %4")
        .arg(e.outline)
        .arg(c.caption.outlineColour())
        .arg(int(e.outlineWidth))
        .arg(e.shadow);
}

QString maskLook(const ui::Controls &c)
{
    // The two check flags are joined with no space, giving 10 or 01 when one of showMask and
    // hideMask is checked.
    return rect(c.mask) + ' ' + QString::number(c.mask.isVisible()) + ' '
           + QString::number(c.mask.backgroundColourValue()) + ' ' + QString::number(c.showMask.isChecked())
           + QString::number(c.hideMask.isChecked()) + ' ' + QString::number(c.maskWidthSlider.position()) + ' '
           + QString::number(c.maskColour.colour());
}

// Rows that need a template or a shown mask set it up first, so their act starts from a state in
// which it makes a visible change.
const UndoCase kUndoCases[] = {
    {"ChooseTheFirstTemplate", {}, [](HistoryFixture &f) { chooseTemplate(f, f.c(), 9); }, pictureProbe},
    {"ChooseAnotherTemplate", [](HistoryFixture &f) { chooseTemplate(f, f.c(), 9); },
     [](HistoryFixture &f) { chooseTemplate(f, f.c(), 27); }, pictureProbe},
    {"DropAPhoto", [](HistoryFixture &f) { chooseTemplate(f, f.c(), 9); },
     [](HistoryFixture &f) { dropFile(f.c(), QStringLiteral(ZANVO_FIXTURES "/jpeg/testorig.jpg")); }, pictureProbe},
    {"ZoomIn", [](HistoryFixture &f) { chooseTemplate(f, f.c(), 0); },
     [](HistoryFixture &f) { QTest::mouseClick(&f.c().zoomInButton, Qt::LeftButton); }, pictureProbe},
    {"ZoomOutAfterTheAreaWasMoved",
     [](HistoryFixture &f) {
         chooseTemplate(f, f.c(), 0);
         // A direct write no user action makes; the settle in the test turns it into the baseline,
         // so zooming out is compared against the moved area.
         f.c().pictureArea.setLeft(40);
     },
     [](HistoryFixture &f) { QTest::mouseClick(&f.c().zoomOutButton, Qt::LeftButton); }, pictureProbe},
    {"DragTheCaption",
     {},
     [](HistoryFixture &f) {
         // A press at 10,5 on the caption and three moves form one drag, and one step, however
         // many moves it has.
         f.dragOverlay(f.c().caption, {10, 5}, {{200, 120}, {210, 130}, {220, 90}});
     },
     captionBox},
    {"DragTheMask", [](HistoryFixture &f) { QTest::mouseClick(&f.c().showMask, Qt::LeftButton); },
     [](HistoryFixture &f) {
         f.dragOverlay(f.c().mask, {4, 4}, {{100, 100}, {120, 90}});
     },
     maskLook},
    {"TypeTheCaption",
     {},
     [](HistoryFixture &f) { typeInto(f, f.c().captionText, QStringLiteral("abc"), false); },
     [](const ui::Controls &c) { return c.caption.text() + '|' + c.captionText.text(); }},
    {"ChooseAFont", {}, chooseBigItalic, fontLook},
    {"ChooseAnotherFont", chooseBigItalic,
     [](HistoryFixture &f) {
         // Differs from chooseBigItalic in both size and italic, so fontLook reads differently
         // after it.
         f.chooseFont([](QFont &font) {
             font.setPointSize(30);
             font.setItalic(false);
         });
     },
     fontLook},
    {"UncheckBold", {}, [](HistoryFixture &f) { QTest::mouseClick(&f.c().boldBox, Qt::LeftButton); }, captionLook},
    {"MoveTheSizeSlider",
     {},
     [](HistoryFixture &f) { f.keys(f.c().fontSizeSlider, Qt::Key_Up, Qt::NoModifier, 3); },
     captionLook},
    {"PickACaptionColour", {}, [](HistoryFixture &f) { f.c().captionColour.confirmChoice(0x0000FF); }, captionLook},
    {"MoveTheWidthSlider",
     {},
     [](HistoryFixture &f) { f.keys(f.c().captionWidthSlider, Qt::Key_PageUp, Qt::NoModifier, 2); },
     captionBox},
    {"TypeAHeight",
     {},
     [](HistoryFixture &f) { typeInto(f, f.c().captionHeightBox, QStringLiteral("300"), true); },
     captionBox},
    {"ShowTheMask", {}, [](HistoryFixture &f) { QTest::mouseClick(&f.c().showMask, Qt::LeftButton); }, maskLook},
    {"SizeTheMask", secondPage,
     [](HistoryFixture &f) { f.keys(f.c().maskWidthSlider, Qt::Key_Right, Qt::NoModifier, 4); }, maskLook},
    {"ColourTheMask", {}, [](HistoryFixture &f) { f.c().maskColour.confirmChoice(0x00FF00); }, maskLook},
    {"NudgeTheCaption",
     {},
     [](HistoryFixture &f) {
         f.keys(f.c().templateList, Qt::Key_Right, Qt::AltModifier, 3);
         // Three plain presses and one Shift press in a row are one run, and so one step.
         f.keys(f.c().templateList, Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);
     },
     captionBox},
    {"NudgeTheMask", secondPage,
     [](HistoryFixture &f) { f.keys(f.c().maskWidthSlider, Qt::Key_Left, Qt::AltModifier, 2); }, maskLook},
    {"OutlineTheCaption", {}, [](HistoryFixture &f) { f.chooseFromMenu({QStringLiteral("文字描边")}); }, effectsLook},
    {"ThickenTheOutline", [](HistoryFixture &f) { f.chooseFromMenu({QStringLiteral("文字描边")}); },
     [](HistoryFixture &f) {
         // A two-level path, a submenu entry and then one of its items, chosen after setUp turned
         // the outline on.
         f.chooseFromMenu({QStringLiteral("描边粗细"), QStringLiteral("粗")});
     },
     effectsLook},
    {"ColourTheOutline",
     {},
     [](HistoryFixture &f) {
         // As the menu entry runs it, with a fixed colour in place of the dialog.
         f.history().record(QStringLiteral("outline colour"), editor::History::Kind::Single, [&f] {
             // The chooser answers 0x00FF00 whatever colour it is offered, so no dialog opens.
             editor::chooseOutlineColour(f.editorContext(), [](ui::ColourValue) { return ui::ColourValue{0x00FF00}; });
         });
     },
     effectsLook},
    {"ShadowTheCaption", {}, [](HistoryFixture &f) { f.chooseFromMenu({QStringLiteral("文字阴影")}); }, effectsLook},
};

// Each action is one step; undo shows exactly what was there before it, redo what it made.
TEST_P(UndoTest, UndoAndRedoShowTheStatesAroundOneAction)
{
    const UndoCase &row = GetParam();
    if (row.setUp)
        row.setUp(*this);
    history().settle(); // a set-up may write a control directly, as no user action does
    const std::size_t stepsBefore = history().undoSteps().size();
    const editor::EditorSnapshot before = shown();
    const QString probedBefore = row.probe(c());

    row.act(*this);
    const editor::EditorSnapshot after = shown();
    const QString probedAfter = row.probe(c());
    // Without a visible change the undo and redo checks below would pass without proving anything,
    // so the row stops here.
    ASSERT_NE(probedAfter, probedBefore);
    EXPECT_EQ(history().undoSteps().size(), stepsBefore + 1);

    undoKeys();
    EXPECT_EQ(row.probe(c()), probedBefore);
    // Besides the probe the whole snapshot must match, which catches state the probe does not
    // read.
    EXPECT_TRUE(shown() == before);

    redoKeys();
    EXPECT_EQ(row.probe(c()), probedAfter);
    EXPECT_TRUE(shown() == after);
}

INSTANTIATE_TEST_SUITE_P(Actions, UndoTest, ::testing::ValuesIn(kUndoCases),
                         [](const ::testing::TestParamInfo<UndoCase> &row) { return std::string(row.param.name); });

TEST_F(HistoryFixture, UndoAndRedoWithNothingRecordedChangeNothing)
{
    const editor::EditorSnapshot start = shown();
    undoKeys();
    redoKeys();
    // Besides the shortcut keys, the History calls themselves change nothing on an empty history.
    history().undo();
    history().redo();
    EXPECT_TRUE(shown() == start);
    EXPECT_FALSE(history().canUndo());
    EXPECT_FALSE(history().canRedo());
}

TEST_F(HistoryFixture, ANewActionAfterAnUndoDropsTheRedoSteps)
{
    QTest::mouseClick(&c().boldBox, Qt::LeftButton);
    // Two steps: the bold click unchecks the box and the colour pick sets 0x0000FF; the undo then
    // takes back only the colour.
    c().captionColour.confirmChoice(0x0000FF);
    undoKeys();
    ASSERT_TRUE(history().canRedo());

    // A template choice is a new step, so the undone colour can no longer be redone.
    c().templateList.setCurrentRow(3);
    EXPECT_FALSE(history().canRedo());
    const editor::EditorSnapshot now = shown();
    redoKeys();
    EXPECT_TRUE(shown() == now);
    // Still 0, the colour before the undone pick, since the redo had nothing to take.
    EXPECT_EQ(c().caption.textColour(), 0u);

    // Back through every step to the start, and forward again with the other redo keys.
    undoKeys();
    undoKeys();
    // After the two undos, of the template choice and the bold click, the box is checked again and
    // no picture is shown.
    EXPECT_EQ(c().boldBox.checkedFlag(), 1);
    EXPECT_FALSE(c().pictureArea.hasPicture());
    // Ctrl+Shift+Z twice redoes the bold click and the template choice in order.
    keys(c().templateList, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, 2);
    EXPECT_EQ(c().boldBox.checkedFlag(), 0);
    EXPECT_EQ(c().templateList.selectedIndex(), 3);
}

// Undoing a template choice puts the list's selection back without loading anything, and
// what the buttons reported for the picture that comes back: a copy or a save is no step of
// its own, but goes with the steps around it.
TEST_F(HistoryFixture, UndoingATemplateLoadsNothingAndPutsTheButtonsReportBack)
{
    c().templateList.setCurrentRow(9);
    clickButton(c().copyButton);
    ASSERT_EQ(copied.size(), 1);
    // The count after the template choice; the copy and the save below must not add to it.
    const std::size_t steps = history().undoSteps().size();
    ASSERT_EQ(c().copyButton.caption(), QStringLiteral("复制成功!!"));
    clickButton(c().saveButton);
    ASSERT_EQ(c().saveButton.caption(), QStringLiteral("保存成功!!"));
    EXPECT_EQ(history().undoSteps().size(), steps);

    c().templateList.setCurrentRow(27);
    ASSERT_EQ(c().copyButton.caption(), QStringLiteral("复制图片"));
    undoKeys();
    EXPECT_EQ(c().templateList.selectedIndex(), 9);
    EXPECT_EQ(c().pictureArea.size(), QSize(264, 237));
    // Undo brings back the reports made for template 9's 264 × 237 picture along with the picture
    // itself.
    EXPECT_EQ(c().copyButton.caption(), QStringLiteral("复制成功!!"));
    EXPECT_EQ(c().copyButton.toolTip(), QStringLiteral("264 × 237"));
    EXPECT_EQ(c().saveButton.caption(), QStringLiteral("保存成功!!"));
    EXPECT_FALSE(c().saveButton.toolTip().isEmpty());
    clickButton(c().copyButton);
    // The restored picture is really shown: copying it gives the same size.
    ASSERT_EQ(copied.size(), 2);
    EXPECT_EQ(copied.last().size(), QSize(264, 237));

    redoKeys();
    EXPECT_EQ(c().copyButton.caption(), QStringLiteral("复制图片"));
    // Redo returns to template 27, whose picture was never copied or saved.
    EXPECT_TRUE(c().saveButton.toolTip().isEmpty());
}

// An undone font choice is undone in the font dialog's memory and in CaptionFont too: the
// dialog's next answer starts from, and a Cancel keeps, the font shown after the undo.
TEST_F(HistoryFixture, AfterAnUndoTheFontDialogStartsFromTheFontShown)
{
    chooseBigItalic(*this);
    const QFont big = c().caption.screenFont();
    // captionFont is the fixture's record of the caption font settings; comparing it shows undo
    // rewrites it as well.
    const ui::FontSettings bigRecord = captionFont;
    chooseFont([](QFont &font) { font.setPointSize(30); });
    ASSERT_NE(c().caption.screenFont(), big);
    undoKeys();
    ASSERT_EQ(c().caption.screenFont(), big);
    EXPECT_EQ(captionFont, bigRecord);

    QList<QFont> offered;
    // The chooser records the font the dialog starts from and answers as Cancel does, with no
    // choice.
    c().fontDialog.setChooser([&offered](const ui::FontChoice &start, QWidget *) -> std::optional<ui::FontChoice> {
        offered.append(start.font);
        return std::nullopt;
    });
    QTest::mouseClick(&c().fontButton, Qt::LeftButton);
    ASSERT_EQ(offered.size(), 1);
    // The dialog starts from the restored italic font, not the 30-point one that was undone.
    EXPECT_TRUE(offered.first().italic());
    EXPECT_EQ(c().caption.screenFont(), big);
    EXPECT_EQ(captionFont, bigRecord);
}

// In an edit box Ctrl+Z and Ctrl+Y belong to the box's own text.
TEST_F(HistoryFixture, CtrlZAndCtrlYInsideAnEditBoxLeaveTheEditorsHistoryAlone)
{
    QTest::mouseClick(&c().boldBox, Qt::LeftButton);
    ASSERT_EQ(c().boldBox.checkedFlag(), 0);
    // Ctrl+Z sent to the caption text box's editor leaves the bold box unchecked and the step
    // still there to undo.
    keys(*c().captionText.editor(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(c().boldBox.checkedFlag(), 0);
    EXPECT_TRUE(history().canUndo());

    undoKeys();
    ASSERT_EQ(c().boldBox.checkedFlag(), 1);
    // Likewise Ctrl+Y in the width box's editor redoes nothing.
    keys(*c().captionWidthBox.editor(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(c().boldBox.checkedFlag(), 1);
    EXPECT_TRUE(history().canRedo());
}

// Typing, then a drag, then more typing: three steps, each undone on its own.
TEST_F(HistoryFixture, RunsOfTheSameActionMergeUntilAnotherActionComes)
{
    QTest::keyClicks(c().captionText.editor(), QStringLiteral("ab"));
    // Grabbing at 10,5 and moving to 150,100 puts the top-left at 140,95; the second drag puts it
    // at 150,105.
    dragOverlay(c().caption, {10, 5}, {{150, 100}});
    dragOverlay(c().caption, {10, 5}, {{160, 110}});
    const QString typed = c().caption.text();
    QTest::keyClicks(c().captionText.editor(), QStringLiteral("cd"));
    // Four steps: the two typed characters merge into one, each drag is a step of its own, and the
    // later typing is another.
    EXPECT_EQ(history().undoSteps().size(), 4u);
    // The first undo removes only the cd typing; the caption stays where the second drag left it.
    undoKeys();
    EXPECT_EQ(c().caption.text(), typed);
    EXPECT_EQ(c().caption.pos(), QPoint(150, 105));
    undoKeys();
    // The second undo takes back only the second drag.
    EXPECT_EQ(c().caption.pos(), QPoint(140, 95));
}

TEST_F(HistoryFixture, MenuOffersUndoAndRedoOnlyWithAStepToTake)
{
    // Pops the editor's menu up over the main window, reads whether the entry with this text is
    // enabled and closes it again; a missing entry fails the test and counts as disabled.
    const auto enabled = [this](const QString &text) {
        editor.actions().popup(main().mapToGlobal(QPoint(50, 50)));
        QMenu *menu = editor.actions().menu();
        bool found = false;
        bool on = false;
        for (QAction *action : menu->actions()) {
            if (action->text() == text) {
                found = true;
                on = action->isEnabled();
            }
        }
        menu->close();
        EXPECT_TRUE(found) << text.toStdString();
        return on;
    };
    EXPECT_FALSE(enabled(QStringLiteral("撤销")));
    EXPECT_FALSE(enabled(QStringLiteral("重做")));
    QTest::mouseClick(&c().boldBox, Qt::LeftButton);
    EXPECT_TRUE(enabled(QStringLiteral("撤销")));
    EXPECT_FALSE(enabled(QStringLiteral("重做")));
    // The undo entry is triggered from the menu's actions directly, without the menu open.
    for (QAction *action : editor.actions().menu()->actions()) {
        if (action->text() == QStringLiteral("撤销"))
            action->trigger();
    }
    EXPECT_EQ(c().boldBox.checkedFlag(), 1);
    EXPECT_TRUE(enabled(QStringLiteral("重做")));
}

// A large photo is held once however many steps remember it, and only the last 100 steps stay.
TEST_F(HistoryFixture, StepsShareThePhotoAndAtMostAHundredAreKept)
{
    QImage photo(6000, 4000, QImage::Format_RGB32); // 24 megapixels, 96 MB
    photo.fill(Qt::darkCyan);
    codec::DecodedPicture picture;
    picture.frames = {photo};
    picture.frameDelaysMs = {0};
    c().pictureArea.setDecodedPicture(std::move(picture));
    history().settle();
    // The local image is released, so the picture area and the history are left holding the
    // pixels.
    photo = QImage();

    // 130 alternate clicks on show and hide each change the mask, so each is a step; only the
    // newest kMaxSteps stay.
    for (int i = 0; i < 130; ++i)
        QTest::mouseClick(i % 2 == 0 ? static_cast<QWidget *>(&c().showMask) : &c().hideMask, Qt::LeftButton);
    ASSERT_EQ(history().undoSteps().size(), std::size_t(editor::History::kMaxSteps));

    const QImage shownFrame = c().pictureArea.currentFrame();
    for (const editor::EditorSnapshot &step : history().undoSteps()) {
        ASSERT_TRUE(step.picture());
        const QImage &kept = step.picture()->frames.first();
        // The same cacheKey and the same pixel address in every step show one shared image, not a
        // copy per step.
        EXPECT_EQ(kept.cacheKey(), shownFrame.cacheKey());
        EXPECT_EQ(kept.constBits(), shownFrame.constBits());
    }
    for (int i = 0; i < editor::History::kMaxSteps; ++i)
        undoKeys();
    EXPECT_FALSE(history().canUndo());
    // After undoing every kept step the picture shown still uses that same pixel data.
    EXPECT_EQ(c().pictureArea.currentFrame().constBits(), shownFrame.constBits());
}

} // namespace

namespace {

// Pictures no longer shown are kept only within a budget of pixel bytes, the oldest going first.
TEST_F(HistoryFixture, PicturesNoLongerShownAreKeptWithinTheirBudget)
{
    // Records one Single step that shows a new 500 × 500 picture of the colour; at 4 bytes per
    // RGB32 pixel each holds 1 000 000 bytes.
    const auto showPicture = [this](QColor colour) {
        history().record(QStringLiteral("picture"), editor::History::Kind::Single, [this, colour] {
            QImage image(500, 500, QImage::Format_RGB32);
            image.fill(colour);
            c().pictureArea.setDecodedPicture(codec::DecodedPicture{{image}, {0}});
        });
    };
    // Room for two such pictures, 2 000 000 bytes.
    history().setPictureBudget(2 * 500 * 500 * 4);
    for (const QColor colour : {Qt::red, Qt::green, Qt::blue, Qt::yellow})
        showPicture(colour);
    // After red, green, blue and yellow only the steps back to blue and back to green fit; the
    // steps that would bring back red or the state before it are gone.
    EXPECT_EQ(history().undoSteps().size(), 2u);
    undoKeys();
    undoKeys();
    EXPECT_EQ(c().pictureArea.currentFrame().pixelColor(0, 0), QColor(Qt::green));
    EXPECT_FALSE(history().canUndo());

    // However large, the picture just replaced can always be brought back.
    history().setPictureBudget(0);
    showPicture(Qt::cyan);
    undoKeys();
    EXPECT_EQ(c().pictureArea.currentFrame().pixelColor(0, 0), QColor(Qt::green));
}

} // namespace
