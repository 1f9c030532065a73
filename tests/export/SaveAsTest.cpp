// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BackgroundWork.h"
#include "ExportFixture.h"

#include "editor/CaptionEffects.h"
#include "exchange/Handlers.h"
#include "exchange/SaveAs.h"
#include "ui/Actions.h"
#include "ui/Buttons.h"
#include "ui/PictureBox.h"
#include "ui/TransparentLabel.h"
#include "ui/Window.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMenu>
#include <QScreen>
#include <QWidget>

#include <cerrno>

namespace exchange::test {
namespace {

// The caption is white with outline and shadow on a 320×240 area. The file chooser is replaced by
// one that records where it opened and which types it offered, then answers with `next`.
class SaveAsTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        showPicture(quadrantPicture(QSize(60, 40)), QSize(320, 240));
        placeCaption(QStringLiteral("配字 Meme"), QPoint(40, 120), QSize(260, 60));
        caption().setTextColour(ui::colourValue(255, 255, 255));
        ui::CaptionEffects effects;
        effects.outline = true;
        effects.shadow = true;
        caption().setEffects(effects);
        editor.saveAs().firstFolder = [this] { return folder(); };
        editor.saveAs().choose = [this](const QString &from, const QList<ui::FileType> &types) {
            offeredFrom.append(from);
            offered = types;
            return next;
        };
    }

    ui::TransparentLabel &caption() const { return controls().caption; }
    // Composed at the area's current size, so it follows any later resize.
    QImage snapshot() const { return composePictureArea(controls(), area().width(), area().height()); }
    SaveAsResult saveAs(const QString &name, bool confirmed = false)
    {
        // The file type is looked up from the name's suffix in the list the chooser last offered,
        // or in every save-as type before any offer. `confirmed` stands for the user agreeing to
        // replace an existing file.
        next = ui::ChosenFile{tempPath(name), ui::fileTypeOf(name, offered.isEmpty() ? types() : offered), confirmed};
        // Started only means the write was handed to the background; waiting for that work is
        // needed before files or captions can be checked.
        const SaveAsResult result = saveAsRequested(exchange(), editor.saveAs());
        EXPECT_TRUE(finishBackgroundWork());
        return result;
    }
    static QList<ui::FileType> types()
    {
        QList<ui::FileType> list;
        for (const SaveAsType &t : saveAsTypes())
            list.append(t.type);
        return list;
    }
    QString tooltip() const { return controls().saveButton.toolTip(); }

    std::optional<ui::ChosenFile> next;
    QStringList offeredFrom;
    QList<ui::FileType> offered;
};

// The caption with its outline and shadow is part of the picture, as the screen shows it.
TEST_F(SaveAsTest, SnapshotHoldsTheCaptionEffectsAsTheScreenShowsThem)
{
    QWidget &main = window().mainWidget();
    // Three passes of the event loop let pending paints reach the screen before it is grabbed.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // The snapshot is compared exactly with the screen's pixels over the area's rectangle.
    const QImage screen = main.screen()->grabWindow(main.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage shown = screen.copy(area().geometry());
    const QImage picture = snapshot();
    EXPECT_EQ(differingPixels(picture, shown), 0);
    // Over 100 black pixels must come from the outline, since the text is white.
    EXPECT_GT(pixelsOfColour(picture, picture.rect(), Qt::black), 100) << "the outline";
}

TEST_F(SaveAsTest, WritesEachOfferedTypeFromTheSnapshot)
{
    const QImage picture = snapshot();
    struct Row {
        const char *file;
        const char *format;
        int tolerance;
    };
    // An upper-case .JPG must still be written as JPEG. WebP is checked only when a third type is
    // offered, and lossy JPEG gets a tolerance of 24 per channel.
    std::vector<Row> rows{{"配字.png", "png", 0}, {"配字.JPG", "jpeg", 24}, {"配字.jpeg", "jpeg", 24}};
    if (saveAsTypes().size() == 3)
        rows.push_back({"配字.webp", "webp", 0});
    for (const Row &row : rows) {
        SCOPED_TRACE(row.file);
        ASSERT_EQ(saveAs(QString::fromUtf8(row.file)), SaveAsResult::Started);
        QImageReader reader(tempPath(QString::fromUtf8(row.file)));
        EXPECT_EQ(reader.format(), QByteArray(row.format));
        const QImage read = reader.read();
        ASSERT_EQ(read.size(), picture.size());
        const int off = differingPixels(read, picture, row.tolerance);
        // JPEG: only a few pixels at the outline's sharpest edges stray further.
        EXPECT_LE(off, row.tolerance == 0 ? 0 : picture.width() * picture.height() / 200);
        EXPECT_EQ(controls().saveButton.caption(), QStringLiteral("保存成功!!"));
    }
    // One file per row, with nothing else left behind.
    EXPECT_EQ(savedFiles().size(), qsizetype(rows.size())) << "no temporary file left";
}

TEST_F(SaveAsTest, ReplacesAnExistingFileOnlyWhenConfirmed)
{
    QFile old(tempPath(QStringLiteral("a.png")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    // The write, in the background, refuses the name: the button says so.
    EXPECT_EQ(saveAs(QStringLiteral("a.png"), false), SaveAsResult::Started);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    old.close();
    EXPECT_EQ(controls().saveButton.caption(), QStringLiteral("保存失败"));
    EXPECT_EQ(tooltip(), QStringLiteral("文件已存在"));

    // With confirmation the file is replaced by the snapshot, and no other file appears.
    EXPECT_EQ(saveAs(QStringLiteral("a.png"), true), SaveAsResult::Started);
    EXPECT_EQ(differingPixels(QImage(tempPath(QStringLiteral("a.png"))), snapshot()), 0);
    EXPECT_EQ(savedFiles(), QStringList{QStringLiteral("a.png")});
    // The tooltip now names the file written instead of the failure.
    EXPECT_EQ(tooltip(), QDir::toNativeSeparators(tempPath(QStringLiteral("a.png"))));
}

TEST_F(SaveAsTest, AFailedWriteLeavesNoFileAndTellsWhy)
{
    // errno is set so the failure tooltip can name a full disk.
    editor.saveAs().file.write = [](int, QByteArrayView) {
        errno = ENOSPC;
        return false;
    };
    EXPECT_EQ(saveAs(QStringLiteral("full.png")), SaveAsResult::Started);
    EXPECT_TRUE(savedFiles().isEmpty());
    EXPECT_EQ(controls().saveButton.caption(), QStringLiteral("保存失败"));
    EXPECT_EQ(tooltip(), QStringLiteral("磁盘空间不足"));

    // Resetting the file settings restores the real writer. The missing folder then gives its own
    // reason.
    editor.saveAs().file = {};
    EXPECT_EQ(saveAs(QStringLiteral("missing/a.png")), SaveAsResult::Started);
    EXPECT_EQ(tooltip(), QStringLiteral("文件夹不存在"));

    // Too large to export: the reason the desktop save gives.
    controls().pictureArea.setWidth(20000);
    controls().pictureArea.setHeight(20000);
    saveAs(QStringLiteral("huge.png"));
    EXPECT_EQ(controls().saveButton.caption(), QStringLiteral("保存失败"));
    EXPECT_TRUE(tooltip().contains(QStringLiteral("20000 × 20000"))) << tooltip().toStdString();
}

TEST_F(SaveAsTest, CancelChangesNothingAndTheChooserOpensWhereTheLastFileWent)
{
    const QString before = controls().saveButton.caption();
    // A chooser that returns nothing cancels: the caption and the folder stay as they were.
    next.reset();
    EXPECT_EQ(saveAsRequested(exchange(), editor.saveAs()), SaveAsResult::Cancelled);
    EXPECT_EQ(controls().saveButton.caption(), before);
    EXPECT_TRUE(savedFiles().isEmpty());

    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("sub")));
    // Saving into sub moves the chooser's next starting folder there, while the earlier cancel
    // left it at the first folder.
    EXPECT_EQ(saveAs(QStringLiteral("sub/b.png")), SaveAsResult::Started);
    next.reset();
    saveAsRequested(exchange(), editor.saveAs());
    // Three chooser openings so far: the cancel, the save into sub, and this last cancel.
    ASSERT_EQ(offeredFrom.size(), 3);
    EXPECT_EQ(offeredFrom[0], folder()) << "the desktop first";
    EXPECT_EQ(offeredFrom[1], folder()) << "after a cancel, still the desktop";
    EXPECT_EQ(offeredFrom[2], tempPath(QStringLiteral("sub")));
    ASSERT_GE(offered.size(), 2);
    EXPECT_EQ(offered[0].suffixes, QStringList{QStringLiteral("png")});
}

// The menu lists save-as and the caption's effects, which act on the caption.
TEST_F(SaveAsTest, MenuEntriesRunTheirCommands)
{
    // Effects start cleared, so each toggle below switches from off to on.
    caption().setEffects({});
    ui::Actions &menu = editor.actions();
    // popup() builds the menu, which is hidden at once; its actions stay usable for triggering.
    menu.popup(window().mainWidget().mapToGlobal(QPoint(10, 10)));
    QMenu *built = menu.menu();
    ASSERT_NE(built, nullptr);
    built->hide();
    // Entries are looked up by text across the top level and one level of submenus.
    QHash<QString, QAction *> byText;
    for (QAction *action : built->actions()) {
        byText.insert(action->text(), action);
        if (action->menu())
            for (QAction *child : action->menu()->actions())
                byText.insert(child->text(), child);
    }
    for (const char *text : {"另存为…", "文字描边", "描边颜色…", "描边粗细", "细", "中", "粗", "文字阴影"})
        ASSERT_TRUE(byText.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(byText.value(QStringLiteral("另存为…"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));

    // Triggering the outline entry twice turns it on and then off again, while the width and
    // shadow settings stay as set.
    byText.value(QStringLiteral("文字描边"))->trigger();
    EXPECT_TRUE(caption().effects().outline);
    byText.value(QStringLiteral("粗"))->trigger();
    EXPECT_EQ(caption().effects().outlineWidth, ui::OutlineWidth::Thick);
    byText.value(QStringLiteral("文字阴影"))->trigger();
    EXPECT_TRUE(caption().effects().shadow);
    byText.value(QStringLiteral("文字描边"))->trigger();
    EXPECT_FALSE(caption().effects().outline);

    // Type index 0 is the first offered type, PNG, which matches the .png name.
    next = ui::ChosenFile{tempPath(QStringLiteral("menu.png")), 0, false};
    byText.value(QStringLiteral("另存为…"))->trigger();
    ASSERT_TRUE(finishBackgroundWork());
    EXPECT_EQ(savedFiles(), QStringList{QStringLiteral("menu.png")});
}

TEST_F(SaveAsTest, OutlineColourStartsFromTheContrastAndACancelKeepsIt)
{
    caption().setEffects({});
    std::optional<ui::ColourValue> answer;
    QList<ui::ColourValue> offeredColours;
    // The chooser records each starting colour it is given and answers with `answer`, where
    // nullopt means cancel.
    const editor::ColourChooser choose = [&](ui::ColourValue initial) {
        offeredColours.append(initial);
        return answer;
    };
    // The first choice is cancelled and leaves the effects exactly as they were.
    editor::chooseOutlineColour(editor.context(), choose);
    EXPECT_EQ(caption().effects(), ui::CaptionEffects{}) << "cancelled";
    answer = ui::colourValue(255, 0, 0);
    editor::chooseOutlineColour(editor.context(), choose);
    editor::chooseOutlineColour(editor.context(), choose);
    ASSERT_EQ(offeredColours.size(), 3);
    // The first offer is the contrast colour, black behind white text; after red has been chosen,
    // the third offer starts from red.
    EXPECT_EQ(offeredColours[0], ui::colourValue(0, 0, 0)) << "black behind white text";
    EXPECT_EQ(offeredColours[2], ui::colourValue(255, 0, 0)) << "then the chosen one";
    EXPECT_TRUE(caption().effects().outline);
    EXPECT_EQ(caption().outlineColour(), ui::colourValue(255, 0, 0));
}

} // namespace
} // namespace exchange::test
