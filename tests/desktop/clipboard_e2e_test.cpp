// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ClipboardManagerStandIn.h"
#include "ClipboardOwner.h"
#include "E2e.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

// A picture whose every pixel differs from its neighbours, so any scaling or shift shows.
QImage testPicture()
{
    QImage picture(120, 90, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 2, y * 2, (x * 7 + y * 13) % 256));
    return picture;
}

QByteArray clipboardBytes(const QString &type)
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                          QStringLiteral("-t"), type, QStringLiteral("-o")});
    xclip.waitForFinished(10000);
    return xclip.exitCode() == 0 ? xclip.readAllStandardOutput() : QByteArray();
}

QImage clipboardPicture()
{
    return QImage::fromData(clipboardBytes(QStringLiteral("image/png")), "PNG").convertToFormat(QImage::Format_RGB32);
}

// Polls until the condition holds, for at most about ten seconds.
bool eventually(const std::function<bool()> &condition)
{
    for (int tries = 0; tries < 100; ++tries) {
        if (condition())
            return true;
        QThread::msleep(100);
    }
    return condition();
}

// The editor's own clipboard keepers, an animation's file named after the argument or not;
// their process ids.
QStringList keepers()
{
    const QString ids = e2e::run(QStringLiteral("pgrep"), {QStringLiteral("-f"), QStringLiteral("-x"),
                                                           QStringLiteral(ZANVO_BINARY " --keep-clipboard( .*)?")});
    return ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Copies text with xclip, which then owns the clipboard.
void copyText(const QString &text)
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i")});
    xclip.waitForStarted();
    xclip.write(text.toUtf8());
    xclip.closeWriteChannel();
    xclip.waitForFinished(10000);
}

class ClipboardEndToEnd : public ::testing::Test {
protected:
    void TearDown() override
    {
        // A keeper left by a failed test would serve its picture to the next one.
        for (const QString &id : keepers())
            e2e::run(QStringLiteral("kill"), {id});
    }
};

// The picture area's menu: a right click on it, then the entry by the keyboard.
void pasteFromTheMenu(e2e::EditorProcess &editor)
{
    e2e::run(QStringLiteral("xdotool"),
             {QStringLiteral("mousemove"), QStringLiteral("--window"), editor.windowId(), QStringLiteral("300"),
              QStringLiteral("300"), QStringLiteral("click"), QStringLiteral("3")});
    QThread::msleep(300);
    editor.key(QStringLiteral("Down"));
    editor.key(QStringLiteral("Return"));
}

// What xclip offers as a program that copied a picture would, or as a file manager that
// copied the picture's file would, in each of the two forms file managers use.
TEST_F(ClipboardEndToEnd, PastedPictureTakesTheAreaAndCopiesBackUnchanged)
{
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("in.png"));
    ASSERT_TRUE(testPicture().save(png, "PNG"));
    const QByteArray uri = QUrl::fromLocalFile(png).toEncoded();
    const auto write = [&folder](const QString &name, const QByteArray &bytes) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    struct Offer {
        QString type;
        QString file;
        bool byMenu;
    };
    const Offer offers[] = {
        {QStringLiteral("image/png"), png, false},
        {QStringLiteral("image/png"), png, true},
        {QStringLiteral("text/uri-list"), write(QStringLiteral("uris"), uri + "\r\n"), false},
        {QStringLiteral("x-special/gnome-copied-files"), write(QStringLiteral("copied"), "copy\n" + uri), false},
    };
    for (const Offer &offer : offers) {
        SCOPED_TRACE(offer.type.toStdString() + (offer.byMenu ? " from the menu" : " by Ctrl+V"));
        int code = -1;
        e2e::run(QStringLiteral("xclip"),
                 {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"), offer.type,
                  QStringLiteral("-i"), offer.file},
                 &code);
        ASSERT_EQ(code, 0);

        e2e::EditorProcess editor;
        ASSERT_TRUE(editor.started()) << editor.process().readAllStandardError().toStdString();
        if (offer.byMenu)
            pasteFromTheMenu(editor);
        else
            editor.key(QStringLiteral("ctrl+v"));

        // The paste lands once read from xclip, a moment after the keys: 复制图片 copies
        // the picture area at its size once it has.
        QImage copied;
        EXPECT_TRUE(eventually([&editor, &copied] {
            editor.click(395 + 66, 407 + 21);
            copied = clipboardPicture();
            return copied.size() == QSize(120, 90);
        }));
        EXPECT_EQ(copied, testPicture());
        editor.key(QStringLiteral("Escape"));
        EXPECT_EQ(editor.waitForExit(), 0);
    }
}

struct HostileOwner {
    const char *name;
    QStringList arguments;
};

void PrintTo(const HostileOwner &owner, std::ostream *os)
{
    *os << owner.name;
}

class HostileOwnerEndToEnd : public ClipboardEndToEnd, public ::testing::WithParamInterface<HostileOwner> {};

// While a paste waits for an owner that never delivers, the window goes on answering: a
// copy clicked meanwhile takes the clipboard over. The paste then gives up by itself,
// having asked once for the targets and at most once for data, and the template stays.
TEST_P(HostileOwnerEndToEnd, PasteLeavesTheWindowAnsweringAndTakesNothing)
{
    e2e::ClipboardOwner owner(GetParam().arguments);
    ASSERT_TRUE(owner.owns());
    e2e::EditorProcess editor;
    ASSERT_TRUE(editor.started()) << editor.process().readAllStandardError().toStdString();
    editor.key(QStringLiteral("ctrl+v"));
    ASSERT_TRUE(owner.waitFor(QStringLiteral("request TARGETS")));

    editor.click(395 + 66, 407 + 21); // 复制图片: the template at its size
    EXPECT_TRUE(owner.waitFor(QStringLiteral("lost")));
    EXPECT_EQ(clipboardPicture().size(), QSize(379, 384));
    EXPECT_TRUE(owner.waitFor(QStringLiteral("gone")));
    EXPECT_EQ(owner.requests().count(QStringLiteral("TARGETS")), 1);
    EXPECT_LE(owner.requests().size(), 2);

    editor.click(395 + 66, 407 + 21);
    EXPECT_EQ(clipboardPicture().size(), QSize(379, 384));
    editor.key(QStringLiteral("Escape"));
    EXPECT_EQ(editor.waitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Owners, HostileOwnerEndToEnd,
    ::testing::Values(
        HostileOwner{"NeverAnswers", {QStringLiteral("silent")}},
        HostileOwner{"ListsNinePicturesNeverSendsThem",
                     {QStringLiteral("list"), QStringLiteral("image/png"), QStringLiteral("image/bmp"),
                      QStringLiteral("image/x-bmp"), QStringLiteral("image/webp"), QStringLiteral("image/gif"),
                      QStringLiteral("image/jpeg"), QStringLiteral("image/x-icon"), QStringLiteral("image/x-pcx"),
                      QStringLiteral("image/vnd.microsoft.icon")}},
        HostileOwner{"EndlessTransfer", {QStringLiteral("endless"), QStringLiteral("image/png"), QStringLiteral("1")}}),
    [](const ::testing::TestParamInfo<HostileOwner> &param) { return std::string(param.param.name); });

TEST_F(ClipboardEndToEnd, CopiedPictureOutlivesTheEditorUntilAnotherProgramCopies)
{
    copyText(QStringLiteral("before"));
    {
        e2e::EditorProcess editor;
        ASSERT_TRUE(editor.started()) << editor.process().readAllStandardError().toStdString();
        editor.click(395 + 66, 407 + 21); // 复制图片
        ASSERT_TRUE(eventually([] { return clipboardPicture().size() == QSize(379, 384); }));
        editor.key(QStringLiteral("Escape"));
        ASSERT_EQ(editor.waitForExit(), 0);
    }
    EXPECT_TRUE(eventually([] { return clipboardPicture().size() == QSize(379, 384); }));
    EXPECT_EQ(keepers().size(), 1);

    copyText(QStringLiteral("after"));
    EXPECT_TRUE(eventually([] { return keepers().isEmpty(); }));
    EXPECT_EQ(clipboardBytes(QStringLiteral("UTF8_STRING")), QByteArray("after"));
}

// An animation copied goes on being served after the editor ends, as a GIF and as its file,
// which other programs read with every frame and delay; the frame shown goes as a still.
TEST_F(ClipboardEndToEnd, CopiedAnimationOutlivesTheEditorAsAGifAndItsFile)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("moving.gif"));
    e2e::run(QStringLiteral("convert"), {"-size", "120x90", "-delay", "10", "xc:#d04010", "-delay", "20", "xc:#10a040",
                                         "-delay", "50", "xc:#2040d0", "-loop", "3", source});
    ASSERT_TRUE(QFile::exists(source));
    copyText(QStringLiteral("before"));
    e2e::Launch launch;
    launch.arguments = {source};
    e2e::EditorProcess editor(launch);
    ASSERT_TRUE(editor.started()) << editor.process().readAllStandardError().toStdString();
    editor.click(395 + 66, 407 + 21); // 复制图片
    ASSERT_TRUE(eventually([] { return !clipboardBytes(QStringLiteral("image/gif")).isEmpty(); }));
    editor.key(QStringLiteral("Escape"));
    ASSERT_EQ(editor.waitForExit(), 0);

    EXPECT_TRUE(eventually([] { return keepers().size() == 1; }));
    const QByteArray gif = clipboardBytes(QStringLiteral("image/gif"));
    const QList<QByteArray> uris = clipboardBytes(QStringLiteral("text/uri-list")).trimmed().split('\n');
    ASSERT_EQ(uris.size(), 1);
    const QString file = QUrl::fromEncoded(uris.first().trimmed()).toLocalFile();
    EXPECT_TRUE(file.endsWith(QStringLiteral(".gif")));
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), gif);
    EXPECT_EQ(clipboardBytes(QStringLiteral("x-special/gnome-copied-files")), "copy\n" + uris.first().trimmed());
    EXPECT_FALSE(clipboardPicture().isNull()) << "the frame shown, as a still";
    EXPECT_EQ(e2e::run(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%T|"), file}),
              QStringLiteral("10|20|50|"));
    const QString verbose = e2e::run(QStringLiteral("identify"), {QStringLiteral("-verbose"), file});
    const QString sourceVerbose = e2e::run(QStringLiteral("identify"), {QStringLiteral("-verbose"), source});
    // The source's loop count, as ImageMagick reads both.
    static const QRegularExpression iterations(QStringLiteral("Iterations: (\\d+)"));
    EXPECT_FALSE(iterations.match(sourceVerbose).captured(1).isEmpty());
    EXPECT_EQ(iterations.match(verbose).captured(1), iterations.match(sourceVerbose).captured(1));

    copyText(QStringLiteral("after"));
    EXPECT_TRUE(eventually([] { return keepers().isEmpty(); }));
}

// The manager is asked to save the clipboard as the editor ends; the editor keeps nothing
// itself. This one never answers, so the editor ends once it has waited long enough.
TEST_F(ClipboardEndToEnd, ARunningClipboardManagerIsLeftToKeepThePicture)
{
    const ClipboardManagerStandIn manager;
    ASSERT_TRUE(manager.holdsTheSelection());
    e2e::EditorProcess editor;
    ASSERT_TRUE(editor.started()) << editor.process().readAllStandardError().toStdString();
    editor.click(395 + 66, 407 + 21); // 复制图片
    ASSERT_TRUE(eventually([] { return clipboardPicture().size() == QSize(379, 384); }));
    editor.key(QStringLiteral("Escape"));
    ASSERT_EQ(editor.waitForExit(30000), 0);
    EXPECT_TRUE(keepers().isEmpty());
}

TEST_F(ClipboardEndToEnd, EditorThatCopiedNothingLeavesNoKeeper)
{
    copyText(QStringLiteral("kept by xclip"));
    e2e::EditorProcess editor;
    ASSERT_TRUE(editor.started()) << editor.process().readAllStandardError().toStdString();
    editor.key(QStringLiteral("Escape"));
    ASSERT_EQ(editor.waitForExit(), 0);
    EXPECT_TRUE(keepers().isEmpty());
    EXPECT_EQ(clipboardBytes(QStringLiteral("UTF8_STRING")), QByteArray("kept by xclip"));
}

} // namespace
