// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExportFixture.h"
#include "ScopedEnv.h"

#include "app/EditorState.h"

#include "codec/JpegEncoder.h"
#include "codec/PictureDecoder.h"
#include "codec/SnapshotImage.h"
#include "exchange/Handlers.h"
#include "ui/Buttons.h"
#include "ui/ListBox.h"
#include "ui/PictureBox.h"
#include "ui/Window.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <cerrno>
#include <optional>
#include <unistd.h>

namespace exchange::test {
namespace {

// The file names expected for fixedMoment(): the first save gets the plain name, and a second save
// in the same second gets "(2)" before the suffix.
const QString kFirstName = QString::fromUtf8("2016年12月10日3时18分30秒.jpg");
const QString kSecondName = QString::fromUtf8("2016年12月10日3时18分30秒(2).jpg");

// An unreadable file gives an empty array, so comparisons fail instead of aborting.
QByteArray readWholeFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Failed decoding gives a null image, whose size checks then fail plainly.
QImage decodedFile(const QByteArray &bytes)
{
    const std::optional<codec::DecodedPicture> decoded = codec::decodePicture(bytes);
    return decoded ? decoded->frames.first() : QImage();
}

// A 50×50 quadrant picture stretched to 379×384 with a caption, the size every save and copy check
// below expects.
class SaveTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        showPicture(quadrantPicture(QSize(50, 50)), QSize(379, 384));
        placeCaption(QStringLiteral("ZANVO"), QPoint(60, 150), QSize(220, 40));
    }
};

TEST_F(SaveTest, WritesTheAreaAsARealJpegNamedAfterTheClickAndNeverReplacesOne)
{
    // The file name comes from one clock read taken at the click.
    click(controls().saveButton);
    ASSERT_EQ(savedFiles(), QStringList{kFirstName});
    EXPECT_EQ(clockReads, 1);
    EXPECT_EQ(controls().saveButton.caption(), QStringLiteral("保存成功!!"));

    const QByteArray first = readWholeFile(QDir(folder()).filePath(kFirstName));
    // FF D8 FF opens every JPEG stream, so this tells real JPEG bytes from another format under a
    // .jpg name.
    EXPECT_TRUE(first.startsWith("\xff\xd8\xff")) << "a JPEG, not BMP bytes under a .jpg name";
    // Made from the pixels, the file is the one the snapshot itself would give.
    const codec::SnapshotImage snapshot = takeSnapshot(controls(), 379, 384);
    // Encoding the same snapshot again must give byte-identical output, which shows the file was
    // made from the snapshot's pixels.
    EXPECT_EQ(first, codec::encodeJpegFromSnapshot(snapshot));
    const QImage decoded = decodedFile(first);
    ASSERT_EQ(decoded.size(), QSize(379, 384));
    // A tolerance of 48 per channel absorbs JPEG loss against what the screen shows.
    EXPECT_EQ(differingPixels(decoded, screenOverArea(), 48), 0);

    // A second click in the same second keeps the first file.
    click(controls().saveButton);
    // Both lists are sorted, so the comparison does not depend on listing order.
    QStringList both = savedFiles();
    both.sort();
    QStringList expected{kFirstName, kSecondName};
    expected.sort();
    EXPECT_EQ(both, expected);
    // The first file's bytes are unchanged, so the second save took a new name instead of
    // overwriting. The second click made the second clock read.
    EXPECT_EQ(readWholeFile(QDir(folder()).filePath(kFirstName)), first);
    EXPECT_EQ(clockReads, 2);
}

TEST_F(SaveTest, ALargeAreaSavesTheSnapshotsPixelsAsWell)
{
    // Past the window's edge: the saved file still holds the whole area.
    showPicture(quadrantPicture(QSize(50, 50)), QSize(2000, 1500));
    showMask(QRect(1500, 1200, 300, 200), QColor(0x33, 0x66, 0xcc));
    click(controls().saveButton);
    ASSERT_EQ(savedFiles(), QStringList{kFirstName});
    const QImage saved = decodedFile(readWholeFile(QDir(folder()).filePath(kFirstName)));
    const QImage snapshotAsJpeg = decodedFile(codec::encodeJpegFromSnapshot(takeSnapshot(controls(), 2000, 1500)));
    ASSERT_EQ(saved.size(), QSize(2000, 1500));
    // Exact equality holds because both sides decode JPEG bytes made from the same snapshot.
    EXPECT_EQ(saved, snapshotAsJpeg);
}

// A folder no one may create a file in: a read-only one, or for root, who may write into
// any folder of a writable disk, one of the kernel's.
QString unwritableFolder(const QString &path)
{
    // Root may write into an owner-read-only folder, so the read-only permissions below would not
    // stop it.
    if (::geteuid() == 0)
        return QStringLiteral("/proc");
    QDir().mkpath(path);
    // Owner read and execute without write: the folder can be listed and entered but gets no new
    // entries.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    return path;
}

TEST_F(SaveTest, FailedSavesLeaveNoFileAndSayWhyOnTheButton)
{
    // An ordinary file called a-file means no folder can exist at a-file/Desktop.
    QFile regular(tempPath(QStringLiteral("a-file")));
    ASSERT_TRUE(regular.open(QIODevice::WriteOnly));
    regular.close();
    const QString underAFile = tempPath(QStringLiteral("a-file/Desktop"));
    const QString readOnly = unwritableFolder(tempPath(QStringLiteral("read-only")));
    // The listing already holds a-file and read-only, so each failing case must add nothing beyond
    // them.
    const QStringList before = savedFiles();

    // In each case, a null folder means the fixture's own folder; the write function and temporary
    // kind vary independently.
    const struct {
        const char *what;
        std::function<QString()> folder;
        WriteFunction write;
        TemporaryKind temporary;
    } cases[] = {
        {"disk full, unnamed temporary", nullptr,
         [](int, QByteArrayView) {
             // Setting errno lets the handler name a full disk. The named-temporary case below
             // fails without setting it.
             errno = ENOSPC;
             return false;
         },
         TemporaryKind::Anonymous},
        {"disk full, named temporary", nullptr, [](int, QByteArrayView) { return false; }, TemporaryKind::Named},
        {"read-only folder", [readOnly] { return readOnly; }, writeAllBytes, TemporaryKind::Anonymous},
        {"read-only folder, named temporary", [readOnly] { return readOnly; }, writeAllBytes, TemporaryKind::Named},
        {"folder under a regular file", [underAFile] { return underAFile; }, writeAllBytes, TemporaryKind::Anonymous},
        {"no folder at all", [] { return QString(); }, writeAllBytes, TemporaryKind::Anonymous},
    };
    for (const auto &c : cases) {
        SaveEnvironment &save = exchange().save;
        // The fixture's folder is restored for cases without a folder of their own, so an earlier
        // case's folder does not leak into the next.
        save.folder = c.folder ? c.folder : std::function<QString()>([this] { return folder(); });
        save.file.write = c.write;
        save.file.temporary = c.temporary;
        click(controls().saveButton);
        EXPECT_EQ(savedFiles(), before) << c.what;
        // Nothing may land in the read-only folder either; for root that folder is /proc.
        EXPECT_FALSE(QFile::exists(QDir(readOnly).filePath(kFirstName))) << c.what;
        EXPECT_EQ(controls().saveButton.caption(), QStringLiteral("保存失败")) << c.what;
        EXPECT_FALSE(controls().saveButton.toolTip().isEmpty()) << c.what;
        // The caption is put back by hand, so each case has to set the failure caption itself
        // rather than inherit it.
        controls().saveButton.setCaption(QStringLiteral("保存到桌面"));
    }

    // The next save that works says so, and its tooltip names the file, not a failure.
    exchange().save = {};
    exchange().save.folder = [this] { return folder(); };
    click(controls().saveButton);
    EXPECT_EQ(controls().saveButton.caption(), QStringLiteral("保存成功!!"));
    ASSERT_EQ(savedFiles().size(), before.size() + 1);
    // The success tooltip starts with the folder in native separators, so it describes the file
    // and not a failure.
    EXPECT_TRUE(controls().saveButton.toolTip().startsWith(QDir::toNativeSeparators(folder())));
}

TEST_F(SaveTest, TheReasonNamesAFullDisk)
{
    exchange().save.file.write = [](int, QByteArrayView) {
        errno = ENOSPC;
        return false;
    };
    click(controls().saveButton);
    EXPECT_EQ(controls().saveButton.toolTip(), QStringLiteral("磁盘空间不足"));
}

// The desktop save's own folder and numbered names: the reason says which ran out.
TEST_F(SaveTest, TheReasonNamesAMissingFolderAndUsedUpNames)
{
    // An empty folder string stands for there being no folder to save in.
    exchange().save.folder = [] { return QString(); };
    click(controls().saveButton);
    EXPECT_EQ(controls().saveButton.toolTip(), QStringLiteral("找不到可以保存的文件夹（桌面或主文件夹）"));

    exchange().save.folder = [this] { return folder(); };
    // chopped(4) strips ".jpg". The loop then occupies every name for this second: the plain name
    // for 1 and base(n).jpg up to kMaxSaveNumber, so number 3, for example, takes base(3).jpg.
    const QString base = kFirstName.chopped(4);
    for (int number = 1; number <= kMaxSaveNumber; ++number) {
        QFile taken(tempPath(number == 1 ? kFirstName : QStringLiteral("%1(%2).jpg").arg(base).arg(number)));
        ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    }
    click(controls().saveButton);
    EXPECT_EQ(controls().saveButton.caption(), QStringLiteral("保存失败"));
    EXPECT_EQ(controls().saveButton.toolTip(), QStringLiteral("这一秒的文件名都已被占用"));
}

// Past the snapshot's limit of pixels nothing is drawn, saved or copied, and both buttons say so.
TEST_F(SaveTest, AnAreaOverTheSnapshotLimitFailsOnBothButtons)
{
    // 20000 × 20000 is 400,000,000 pixels, and both tooltips must quote that size.
    area().setWidth(20000);
    area().setHeight(20000);
    click(controls().saveButton);
    click(controls().copyButton);
    EXPECT_TRUE(savedFiles().isEmpty());
    // The clipboard hook was never called, so the clipboard was not even asked.
    EXPECT_TRUE(placed.isEmpty());
    EXPECT_EQ(controls().saveButton.caption(), QStringLiteral("保存失败"));
    EXPECT_EQ(controls().copyButton.caption(), QStringLiteral("复制失败"));
    EXPECT_TRUE(controls().saveButton.toolTip().contains(QStringLiteral("20000 × 20000")));
    EXPECT_TRUE(controls().copyButton.toolTip().contains(QStringLiteral("20000 × 20000")));
}

TEST_F(SaveTest, AnEmptyPictureAreaWritesNothingAndReportsNoSuccess)
{
    // A zero-width area writes nothing, and the caption stays at its initial one, neither success
    // nor failure.
    area().setWidth(0);
    click(controls().saveButton);
    EXPECT_TRUE(savedFiles().isEmpty());
    EXPECT_EQ(controls().saveButton.caption(), QStringLiteral("保存到桌面"));
}

TEST_F(SaveTest, GoesToTheDesktopFolderElseToHome)
{
    const QString home = tempPath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/Desktop")));
    // HOME is pointed at the temporary tree, and the config folder at an empty place inside it, so
    // the desktop is looked up under `home`; ScopedEnv scopes both settings to this test.
    const ScopedEnv homeVariable("HOME", home);
    const ScopedEnv config("XDG_CONFIG_HOME", tempPath(QStringLiteral("config")));
    exchange().save.folder = [] { return desktopFolder(); };

    click(controls().saveButton);
    EXPECT_TRUE(QFile::exists(home + QStringLiteral("/Desktop/") + kFirstName));

    // With the Desktop folder gone, the second save falls back to `home` itself.
    ASSERT_TRUE(QDir(home + QStringLiteral("/Desktop")).removeRecursively());
    click(controls().saveButton);
    EXPECT_TRUE(QFile::exists(home + QStringLiteral("/") + kFirstName));
}

TEST_F(SaveTest, ChoosingATemplatePutsBothCaptionsBack)
{
    click(controls().saveButton);
    click(controls().copyButton);
    EXPECT_EQ(controls().saveButton.caption(), QStringLiteral("保存成功!!"));
    EXPECT_EQ(controls().copyButton.caption(), QStringLiteral("复制成功!!"));
    // Picking row 9 restores the initial captions and resizes the area to 264×237.
    controls().templateList.setCurrentRow(9);
    EXPECT_EQ(controls().saveButton.caption(), QStringLiteral("保存到桌面"));
    EXPECT_EQ(controls().copyButton.caption(), QStringLiteral("复制图片"));
    EXPECT_EQ(area().size(), QSize(264, 237));

    // After failures as well, reasons included.
    exchange().save.folder = [] { return QString(); };
    // An empty folder and a refusing clipboard make both buttons fail before the template is
    // changed again.
    clipboardAccepts = false;
    click(controls().saveButton);
    click(controls().copyButton);
    ASSERT_EQ(controls().saveButton.caption(), QStringLiteral("保存失败"));
    ASSERT_EQ(controls().copyButton.caption(), QStringLiteral("复制失败"));
    // Changing templates also clears the failure tooltips.
    controls().templateList.setCurrentRow(3);
    EXPECT_EQ(controls().saveButton.caption(), QStringLiteral("保存到桌面"));
    EXPECT_EQ(controls().copyButton.caption(), QStringLiteral("复制图片"));
    EXPECT_TRUE(controls().saveButton.toolTip().isEmpty());
    EXPECT_TRUE(controls().copyButton.toolTip().isEmpty());
    exchange().save.folder = [this] { return folder(); };
    // Back on row 9, the area is 264×237 again. With the clock fixed and the first file already
    // present, this save takes the second name.
    controls().templateList.setCurrentRow(9);

    click(controls().saveButton);
    ASSERT_EQ(savedFiles().size(), 2);
    const QImage saved = decodedFile(readWholeFile(QDir(folder()).filePath(kSecondName)));
    EXPECT_EQ(saved.size(), QSize(264, 237));
}

using CopyTest = SaveTest;

// Copying writes no file: the one placed image has the area's size and its composed pixels.
TEST_F(CopyTest, PlacesThePictureOfTheAreasSizeAndPixels)
{
    click(controls().copyButton);
    ASSERT_EQ(placed.size(), 1);
    EXPECT_EQ(placed.first().size(), QSize(379, 384));
    EXPECT_EQ(differingPixels(placed.first(), composePictureArea(controls(), 379, 384)), 0);
    EXPECT_EQ(controls().copyButton.caption(), QStringLiteral("复制成功!!"));
    EXPECT_TRUE(savedFiles().isEmpty());
}

TEST_F(CopyTest, AClipboardThatTakesNothingFailsUntilTheNextCopyWorks)
{
    clipboardAccepts = false;
    click(controls().copyButton);
    // The image is recorded even though the clipboard refused it, so `placed` grows on a failed
    // copy too.
    EXPECT_EQ(placed.size(), 1);
    EXPECT_EQ(controls().copyButton.caption(), QStringLiteral("复制失败"));
    EXPECT_FALSE(controls().copyButton.toolTip().isEmpty());

    clipboardAccepts = true;
    click(controls().copyButton);
    EXPECT_EQ(placed.size(), 2);
    EXPECT_EQ(controls().copyButton.caption(), QStringLiteral("复制成功!!"));
    // A successful copy's tooltip is the picture's size.
    EXPECT_EQ(controls().copyButton.toolTip(), QStringLiteral("379 × 384"));
}

TEST_F(CopyTest, AnEmptyAreaDoesNotAsk)
{
    // The user's clipboard keeps what it held, and nothing failed.
    area().setHeight(0);
    click(controls().copyButton);
    EXPECT_TRUE(placed.isEmpty());
    EXPECT_EQ(controls().copyButton.caption(), QStringLiteral("复制图片"));
}

// The window closes right after the click or while the save writes: the editor ends only
// once the file is whole.
TEST(SaveOnClose, ASaveUnderWayWhenTheWindowClosesEndsOnDisk)
{
    // The write is gated by two semaphores: it signals `writing` when it starts and blocks on
    // `goOn`. Closing the window right after the click, or once the write has begun, must both end
    // with the file complete after the editor is destroyed.
    for (const bool whileWriting : {false, true}) {
        SCOPED_TRACE(whileWriting ? "while writing" : "right after the click");
        QTemporaryDir folder;
        QSemaphore writing;
        QSemaphore goOn;
        // The run without waiting counts as begun, so the check after the block only bites when
        // the wait times out.
        bool began = true;
        {
            ui::FontSettings font = *app::newCaptionFont();
            editor::DragState drag;
            app::Editor editor(font, drag);
            ASSERT_TRUE(editor.load());
            editor.open();
            editor.exchangeContext().save.folder = [&folder] { return folder.path(); };
            editor.exchangeContext().save.file.write = [&](int fd, QByteArrayView bytes) {
                writing.release();
                goOn.acquire();
                return writeAllBytes(fd, bytes);
            };
            editor.controls().saveButton.click();
            if (whileWriting)
                began = QTest::qWaitFor([&writing] { return writing.tryAcquire(); }, 60000);
            editor.window().mainWidget().close();
            // The write is let go only after the window has closed, so the editor's end at the
            // brace has to wait for it.
            goOn.release();
        } // the editor ends here, as the program does once its window is closed
        ASSERT_TRUE(began);
        // Hidden entries are listed too, so exactly one entry also means no temporary file was
        // left behind.
        const QStringList saved = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        ASSERT_EQ(saved.size(), 1);
        const QImage picture = decodedFile(readWholeFile(QDir(folder.path()).filePath(saved.first())));
        // The file must decode whole, at the area's full 379×384.
        EXPECT_EQ(picture.size(), QSize(379, 384));
    }
}

TEST(SystemClipboard, HoldsThePictureAfterThePlacerReturns)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Known text is set first, so the refused placement below can be shown to leave it untouched.
    clipboard->setText(QStringLiteral("what the user had"));
    // An empty ServedPicture is refused and the existing clipboard text is kept.
    EXPECT_FALSE(placeOnSystemClipboard({}));
    EXPECT_EQ(clipboard->text(), QStringLiteral("what the user had"));

    {
        // The picture lives only inside this block, so the clipboard must keep its own copy after
        // the placer returns.
        const QImage picture = quadrantPicture(QSize(30, 20));
        ASSERT_TRUE(placeOnSystemClipboard({picture, servedPng(picture)}));
    }
    const QImage held = clipboard->image();
    ASSERT_EQ(held.size(), QSize(30, 20));
    EXPECT_EQ(differingPixels(held, quadrantPicture(QSize(30, 20))), 0);
    // The PNG made beforehand is what a program asking for image/png gets.
    const QMimeData *data = clipboard->mimeData();
    ASSERT_NE(data, nullptr);
    // The image/png data must decode to the same pixels as the PNG prepared by servedPng().
    const QImage png = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
    EXPECT_EQ(differingPixels(png, quadrantPicture(QSize(30, 20))), 0);
}

} // namespace
} // namespace exchange::test
