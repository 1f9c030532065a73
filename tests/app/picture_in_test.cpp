// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BackgroundWork.h"
#include "ScopedEnv.h"
#include "WiredEditorTest.h"

#include "exchange/PictureIn.h"
#include "ui/Actions.h"
#include "ui/Controls.h"
#include "ui/EditBox.h"
#include "ui/Label.h"
#include "ui/PictureBox.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

// The width and height differ, so showsTestPicture and the size labels catch a swapped width and
// height.
const QSize kPictureSize(37, 23);

// Builds a gradient in which each channel follows from x and y. For example, pixel (2, 3) is
// qRgb(12, 30, 195). Every channel stays within 0–255: red is at most 216 at x 36, green at most
// 220 at y 22, and blue at least 142. A decoded copy compares equal to a fresh call only if every
// pixel came through unchanged.
QImage testPicture()
{
    QImage picture(kPictureSize, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 6, y * 10, 200 - x - y));
    return picture;
}

// Encodes into memory through a QBuffer that writes into the returned array, so the bytes can be
// put on the clipboard or written to a file.
QByteArray encoded(const QImage &picture, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

class PictureInTest : public WiredEditorTest {
protected:
    // Writes two files into the temporary folder: the test picture as PNG under a non-ASCII name
    // containing a space, and a text file that does not decode as a picture. It then replaces the
    // context's clipboard reader and file chooser with lambdas that answer from this fixture's
    // fields.
    void beforeOpen() override
    {
        ASSERT_TRUE(folder.isValid());
        QFile file(folder.filePath(QStringLiteral("图 1.png")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(encoded(testPicture(), "PNG"));
        file.close();
        QFile text(folder.filePath(QStringLiteral("notes.txt")));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("no picture");
        // Ignores the requested formats and answers at once with whatever `clipboard` holds at
        // that moment, so each test fills it before pasting. Single tests reassign readClipboard
        // when they need a late or null answer.
        exchange().readClipboard = [this](const QStringList &, const exchange::ClipboardDone &done) {
            done(clipboard.get());
        };
        // Records every parent it is called with and returns `chosen`. While `chosen` is empty,
        // openPicture is expected to change nothing, as a cancelled chooser would.
        exchange().chooseFile = [this](QWidget *parent) {
            chooserParents << parent;
            return chosen;
        };
    }

    exchange::Context &exchange() { return editor.exchangeContext(); }
    ui::PictureBox &area() const { return editor.controls().pictureArea; }
    QString picturePath() const { return folder.filePath(QStringLiteral("图 1.png")); }
    // Joins the two label captions with one space, so a single comparison covers both.
    QString sizeLabels() const
    {
        return editor.controls().widthLabel.caption() + u' ' + editor.controls().heightLabel.caption();
    }
    // True only when the area holds a picture of kPictureSize whose current frame equals
    // testPicture pixel for pixel.
    bool showsTestPicture() const
    {
        return area().hasPicture() && area().size() == kPictureSize && area().currentFrame() == testPicture();
    }

    QTemporaryDir folder;
    // The fixture owns the data; the reader lambda hands out its raw pointer, which lives as long
    // as the fixture.
    std::unique_ptr<QMimeData> clipboard = std::make_unique<QMimeData>();
    QString chosen;
    QList<QWidget *> chooserParents;
};

// One paste scenario. `fill` writes MIME data given the picture's path and the text file's path,
// and `takesPicture` tells whether the paste must end with the test picture shown.
struct ClipboardCase {
    const char *name;
    std::function<void(QMimeData &, const QString &picture, const QString &other)> fill;
    bool takesPicture;
};

// Makes googletest print a case by its name in failure messages instead of dumping the struct's
// bytes.
void PrintTo(const ClipboardCase &c, std::ostream *os)
{
    *os << c.name;
}

class PasteTest : public PictureInTest, public ::testing::WithParamInterface<ClipboardCase> {};

TEST_P(PasteTest, TakesThePictureAsADropWouldOrChangesNothing)
{
    // The clipboard is filled before the snapshot of the size and labels, so the failing cases can
    // show nothing moved.
    GetParam().fill(*clipboard, picturePath(), folder.filePath(QStringLiteral("notes.txt")));
    const QSize before = area().size();
    const QString labelsBefore = sizeLabels();

    // The decode finishes on background work. finishBackgroundWork must return true before
    // checking, or the area would be read before the result lands.
    exchange::pastePicture(exchange());
    ASSERT_TRUE(finishBackgroundWork());

    if (GetParam().takesPicture) {
        EXPECT_TRUE(showsTestPicture());
        // The labels report the decoded 37 × 23 size.
        EXPECT_EQ(sizeLabels(), QStringLiteral("图片宽度：37 图片高度：23"));
    } else {
        // A paste that takes nothing must leave the area empty, with the size and labels as they
        // were.
        EXPECT_FALSE(area().hasPicture());
        EXPECT_EQ(area().size(), before);
        EXPECT_EQ(sizeLabels(), labelsBefore);
    }
}

// toEncoded percent-encodes the space and the non-ASCII characters of "图 1.png". The cases using
// it therefore also need the URI decoded back to the right local path.
QByteArray fileUri(const QString &path)
{
    return QUrl::fromLocalFile(path).toEncoded();
}

// The last argument names each instance after ClipboardCase::name, so a new case's name must be a
// valid googletest name (letters, digits and underscores).
INSTANTIATE_TEST_SUITE_P(
    Clipboards, PasteTest,
    ::testing::Values(
        ClipboardCase{"PngData",
                      [](QMimeData &d, const QString &, const QString &) {
                          d.setData(QStringLiteral("image/png"), encoded(testPicture(), "PNG"));
                      },
                      true},
        // The first offered format that decodes is taken.
        ClipboardCase{"BrokenPngThenBmp",
                      [](QMimeData &d, const QString &, const QString &) {
                          // Data offered as image/png that does not decode, followed by a valid
                          // BMP. The paste must move on to the next format instead of giving up.
                          d.setData(QStringLiteral("image/png"), QByteArray("\x89PNG\r\n\x1a\n broken"));
                          d.setData(QStringLiteral("image/bmp"), encoded(testPicture(), "BMP"));
                      },
                      true},
        ClipboardCase{"CopiedFile",
                      [](QMimeData &d, const QString &picture, const QString &) {
                          // Each URI entry ends with CR LF, as text/uri-list separates its lines.
                          d.setData(QStringLiteral("text/uri-list"), fileUri(picture) + "\r\n");
                      },
                      true},
        ClipboardCase{"CopiedFilesThePictureSecond",
                      [](QMimeData &d, const QString &picture, const QString &other) {
                          // The first file listed is not a picture, so the paste has to try the
                          // next entry.
                          d.setData(QStringLiteral("text/uri-list"),
                                    fileUri(other) + "\r\n" + fileUri(picture) + "\r\n");
                      },
                      true},
        ClipboardCase{"GnomeCopiedFile",
                      [](QMimeData &d, const QString &picture, const QString &) {
                          // A first line holding "copy" precedes the URI, and no line break ends
                          // the list.
                          d.setData(QStringLiteral("x-special/gnome-copied-files"), "copy\n" + fileUri(picture));
                      },
                      true},
        ClipboardCase{"PixelsOfThisProgram",
                      [](QMimeData &d, const QString &, const QString &) { d.setImageData(testPicture()); }, true},
        ClipboardCase{"Text", [](QMimeData &d, const QString &, const QString &) { d.setText(QStringLiteral("图片")); },
                      false},
        ClipboardCase{"CopiedFileThatIsNoPicture",
                      [](QMimeData &d, const QString &, const QString &other) {
                          // A URI to an existing file that does not decode, so the paste takes
                          // nothing.
                          d.setData(QStringLiteral("text/uri-list"), fileUri(other) + "\r\n");
                      },
                      false},
        ClipboardCase{"PngHeaderOnly",
                      [](QMimeData &d, const QString &, const QString &) {
                          // Only the leading PNG signature bytes, with no image data after them.
                          d.setData(QStringLiteral("image/png"), QByteArray("\x89PNG\r\n\x1a\n"));
                      },
                      false},
        ClipboardCase{"Empty", [](QMimeData &, const QString &, const QString &) {}, false}),
    [](const ::testing::TestParamInfo<ClipboardCase> &param) { return std::string(param.param.name); });

TEST_F(PictureInTest, NoClipboardChangesNothing)
{
    // A null answer from the reader means no clipboard could be read. The result is checked right
    // away, with no background work awaited.
    exchange().readClipboard = [](const QStringList &, const exchange::ClipboardDone &done) { done(nullptr); };
    exchange::pastePicture(exchange());
    EXPECT_FALSE(area().hasPicture());
}

TEST_F(PictureInTest, OpenLoadsTheChosenFileAndCancellingChangesNothing)
{
    // `chosen` is still empty here, so this first open behaves as a cancelled choice.
    exchange::openPicture(exchange());
    ASSERT_TRUE(finishBackgroundWork());
    EXPECT_FALSE(area().hasPicture());

    chosen = picturePath();
    exchange::openPicture(exchange());
    ASSERT_TRUE(finishBackgroundWork());
    EXPECT_TRUE(showsTestPicture());
    // Both opens, the cancelled one included, ask the chooser with the main widget as parent.
    EXPECT_EQ(chooserParents, (QList<QWidget *>{&main(), &main()}));
}

// Qt's chooser shows a name that is not UTF-8 with U+FFFD in place of its bytes, and
// gives that back: the file it showed still opens.
TEST_F(PictureInTest, OpenTakesAChosenNameThatIsNotUtf8)
{
    // Builds a file name from raw bytes that are not valid UTF-8, next to the picture.
    const QByteArray name = QFile::encodeName(folder.path()) + "/\xE9t\xE9 \xFF.png";
    // A symbolic link lets the picture be reached only through that undecodable name.
    ASSERT_EQ(::symlink(QFile::encodeName(picturePath()).constData(), name.constData()), 0);
    // decodeName yields a string holding U+FFFD, as the next assertion checks. openPicture must
    // still reach the file from this string.
    chosen = QFile::decodeName(name);
    ASSERT_TRUE(chosen.contains(QChar::ReplacementCharacter));
    exchange::openPicture(exchange());
    ASSERT_TRUE(finishBackgroundWork());
    EXPECT_TRUE(showsTestPicture());
}

TEST_F(PictureInTest, MenuOffersPasteThenOpen)
{
    // Opens the context menu at a point inside the main widget; menu() gives the menu that popup
    // showed.
    editor.actions().popup(main().mapToGlobal(QPoint(50, 50)));
    QMenu *menu = editor.actions().menu();
    ASSERT_NE(menu, nullptr);
    const QList<QAction *> actions = menu->actions();
    ASSERT_GE(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("粘贴图片"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("打开图片…"));
    chosen = picturePath();
    // Triggering the second action takes the open path, so `chosen` is set first.
    actions[1]->trigger();
    // Closes the popup before the background decode is awaited.
    menu->close();
    ASSERT_TRUE(finishBackgroundWork());
    EXPECT_TRUE(showsTestPicture());
}

// The two clipboards hold different things: the fixture's holds a PNG and the system clipboard
// holds text. Ctrl+V in the caption's edit box must paste the text and leave the area empty, while
// Ctrl+V with the picture area focused pastes the picture.
TEST_F(PictureInTest, CtrlVPastesThePictureButAnEditBoxKeepsItForText)
{
    clipboard->setData(QStringLiteral("image/png"), encoded(testPicture(), "PNG"));
    QGuiApplication::clipboard()->setText(QStringLiteral("字"));
    main().activateWindow();
    // Key clicks reach the window's shortcuts only while it is active, so the test stops here if
    // it never becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));

    QWidget *edit = editor.controls().captionText.editor();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(finishBackgroundWork());
    EXPECT_FALSE(area().hasPicture());
    EXPECT_TRUE(editor.controls().captionText.text().contains(QStringLiteral("字")));

    area().setFocus();
    QTest::keyClick(&main(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(finishBackgroundWork());
    EXPECT_TRUE(showsTestPicture());
}

// The clipboard of another program is read off the interface thread: the picture lands
// after Ctrl+V has returned, and is still one step to undo.
TEST_F(PictureInTest, PasteReadAfterItsCommandIsOneStepToUndo)
{
    // `pending` keeps the callback instead of answering, so the test decides when the clipboard's
    // answer arrives.
    exchange::ClipboardDone pending;
    exchange().readClipboard = [&pending](const QStringList &, const exchange::ClipboardDone &done) { pending = done; };
    clipboard->setData(QStringLiteral("image/png"), encoded(testPicture(), "PNG"));
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    QTest::keyClick(&main(), Qt::Key_V, Qt::ControlModifier);
    // Ctrl+V has returned with the request outstanding: nothing is shown and no undo step exists
    // yet.
    ASSERT_TRUE(pending);
    EXPECT_FALSE(area().hasPicture());
    EXPECT_FALSE(editor.history().canUndo());

    // Answers late. The picture must appear, and one undo must remove it and leave nothing further
    // to undo.
    pending(clipboard.get());
    ASSERT_TRUE(finishBackgroundWork());
    EXPECT_TRUE(showsTestPicture());
    ASSERT_TRUE(editor.history().canUndo());
    editor.history().undo();
    EXPECT_FALSE(area().hasPicture());
    EXPECT_FALSE(editor.history().canUndo());
}

// A picture opened while the clipboard is still being read came later, and stays, whether
// its decode has ended or not when the clipboard answers.
TEST_F(PictureInTest, PictureShownWhileThePasteIsReadStays)
{
    exchange::ClipboardDone pending;
    exchange().readClipboard = [&pending](const QStringList &, const exchange::ClipboardDone &done) { pending = done; };
    // A blank 5 × 5 picture, unlike the 37 × 23 test picture, so the final check tells which of
    // the two won.
    clipboard->setData(QStringLiteral("image/png"), encoded(QImage(5, 5, QImage::Format_RGB32), "PNG"));
    // With decodedFirst true, the opened picture's decode finishes before the clipboard answers.
    // With false, both are outstanding when it answers. Either way the open came after the paste
    // and must stay.
    for (const bool decodedFirst : {true, false}) {
        // Each pass starts a new paste, which stores a fresh callback in `pending`.
        exchange::pastePicture(exchange());
        chosen = picturePath();
        exchange::openPicture(exchange());
        if (decodedFirst) {
            ASSERT_TRUE(finishBackgroundWork());
        }
        ASSERT_TRUE(pending);
        pending(clipboard.get());
        ASSERT_TRUE(finishBackgroundWork());
        EXPECT_TRUE(showsTestPicture()) << decodedFirst;
    }
}

// Ctrl+O must reach openPicture; the window is made active first so the shortcut is delivered.
TEST_F(PictureInTest, CtrlOOpensTheChooser)
{
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    chosen = picturePath();
    QTest::keyClick(&main(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(finishBackgroundWork());
    EXPECT_TRUE(showsTestPicture());
}

// Qt's own chooser, in Chinese, in the user's Pictures folder, showing the readable formats.
TEST(PictureChooser, StartsInPicturesFilteredToReadableFormats)
{
    // Makes a home folder with a Pictures subfolder, and points HOME and XDG_CONFIG_HOME into it
    // while the guards live. The chooser's start folder then follows from this folder alone.
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Pictures")));
    const ScopedEnv homeEnv("HOME", home.path());
    const ScopedEnv configEnv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")));
    // Prepares the platform before the chooser is built, so its language and look apply to the
    // dialog.
    ui::preparePlatform();

    QString directory, filter, title;
    QStringList labels;
    // The zero-delay timer fires once the modal chooser's event loop runs. It records the dialog's
    // folder, filter, title and label texts, then rejects it. If no file dialog is modal, the
    // callback returns without recording anything and the checks below fail.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        directory = dialog->directory().absolutePath();
        filter = dialog->selectedNameFilter();
        title = dialog->windowTitle();
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            labels << label->text();
        dialog->reject();
    });
    // The rejected chooser gives back an empty path.
    EXPECT_TRUE(exchange::choosePictureFile(nullptr).isEmpty());
    EXPECT_EQ(directory, QDir(home.filePath(QStringLiteral("Pictures"))).absolutePath());
    EXPECT_EQ(filter, exchange::pictureFileFilter());
    // The selected filter must list every one of these patterns.
    for (const char *pattern :
         {"*.jpg", "*.jpeg", "*.jfif", "*.bmp", "*.gif", "*.ico", "*.cur", "*.pcx", "*.png", "*.webp"})
        EXPECT_TRUE(filter.contains(QLatin1String(pattern))) << pattern;
    EXPECT_EQ(title, QStringLiteral("打开图片"));
    EXPECT_TRUE(labels.contains(QStringLiteral("文件类型："))) << labels.join(u'|').toStdString();
}

} // namespace
