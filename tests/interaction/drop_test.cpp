// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BackgroundWork.h"
#include "EditorFixture.h"
#include "HostileFiles.h"

#include "exchange/PictureFile.h"
#include "ui/Buttons.h"
#include "ui/DropTarget.h"
#include "ui/FileName.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/PictureBox.h"
#include "ui/TransparentLabel.h"

#include <QApplication>
#include <QByteArray>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QList>
#include <QMimeData>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

QString fixture(const char *relative)
{
    return QStringLiteral(ZANVO_FIXTURES "/") + QString::fromUtf8(relative);
}

std::unique_ptr<QMimeData> filesDrag(const QStringList &paths)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data->setUrls(urls);
    return data;
}

// A text/uri-list as the platform hands over a drop: the bytes as the source wrote them
// (QMimeData::setData would parse them into URLs first).
class RawUriList : public QMimeData {
public:
    explicit RawUriList(QByteArray list) : m_list(std::move(list)) {}
    QStringList formats() const override { return {QStringLiteral("text/uri-list")}; }
    bool hasFormat(const QString &mimeType) const override { return mimeType == QLatin1String("text/uri-list"); }

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override
    {
        if (mimeType != QLatin1String("text/uri-list"))
            return {};
        if (type.id() == QMetaType::QByteArray)
            return m_list;
        return QMimeData::retrieveData(mimeType, type);
    }

private:
    QByteArray m_list;
};

std::unique_ptr<QMimeData> uriListDrag(const QByteArray &uriList)
{
    return std::make_unique<RawUriList>(uriList);
}

struct UriCase {
    const char *name;
    QByteArray uriList;
    QStringList expected;
};

void PrintTo(const UriCase &c, std::ostream *os)
{
    *os << c.name;
}

class DroppedFilesTest : public ::testing::TestWithParam<UriCase> {};

// What Linux file managers put in text/uri-list: escaped UTF-8, CR LF between the lines.
TEST_P(DroppedFilesTest, LocalPathsInDeliveryOrder)
{
    const std::unique_ptr<QMimeData> data = uriListDrag(GetParam().uriList);
    EXPECT_EQ(ui::droppedFiles(*data), GetParam().expected);
    EXPECT_EQ(ui::acceptsDrag(*data, Qt::CopyAction | Qt::MoveAction), !GetParam().expected.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    UriLists, DroppedFilesTest,
    ::testing::Values(
        UriCase{"OneFile", "file:///home/u/a.jpg\r\n", {QStringLiteral("/home/u/a.jpg")}},
        UriCase{"EscapedChineseAndSpace",
                "file:///home/u/%E7%85%A7%E7%89%87%20%E4%B8%80.jpg\r\n",
                {QStringLiteral("/home/u/照片 一.jpg")}},
        UriCase{"TwoFilesInOrder",
                "file:///b/2.jpg\r\nfile:///a/1.jpg\r\n",
                {QStringLiteral("/b/2.jpg"), QStringLiteral("/a/1.jpg")}},
        UriCase{"LocalhostNamed", "file://localhost/home/u/a.jpg\r\n", {QStringLiteral("/home/u/a.jpg")}},
        UriCase{"AnotherMachine", "file://faraway/home/u/a.jpg\r\n", {}},
        UriCase{"WebLink", "https://example.org/cat.jpg\r\n", {}},
        UriCase{
            "WebLinkBesideAFile", "https://example.org/cat.jpg\r\nfile:///a/1.jpg\r\n", {QStringLiteral("/a/1.jpg")}},
        UriCase{"Empty", "", {}},
        // An entry is one path: a line break inside it never splits it into two names.
        UriCase{"EscapedCrLfInAName", "file:///home/u/a%0D%0Ab.jpg\r\n", {}},
        UriCase{"EscapedLfInAName", "file:///home/u/a%0Ab.jpg\r\nfile:///a/1.jpg\r\n", {QStringLiteral("/a/1.jpg")}},
        UriCase{"RawLfInsideAnEntry", "file:///home/u/x\ny.jpg\r\nfile:///a/1.jpg\r\n", {QStringLiteral("/a/1.jpg")}},
        UriCase{"RawCrInsideAnEntry", "file:///home/u/p\rq.jpg\r\n", {}},
        UriCase{"LinesEndingInLfOnly",
                "file:///b/2.jpg\nfile:///a/1.jpg\n",
                {QStringLiteral("/b/2.jpg"), QStringLiteral("/a/1.jpg")}},
        UriCase{"RelativePath", "file:a/1.jpg\r\n", {}}, UriCase{"EscapedNul", "file:///a/1.jpg%00.png\r\n", {}},
        UriCase{"CommentLine", "# dragged from a file manager\r\nfile:///a/1.jpg\r\n", {QStringLiteral("/a/1.jpg")}},
        // A name that is not UTF-8 keeps its bytes.
        UriCase{"NameThatIsNotUtf8",
                "file:///home/u/%FF%E9t%C3%A9.jpg\r\n",
                {ui::fileNameFromBytes("/home/u/\xFF\xE9t\xC3\xA9.jpg")}}),
    [](const ::testing::TestParamInfo<UriCase> &row) { return std::string(row.param.name); });

TEST(DropRules, TextHtmlAndMoveOnlyDragsAreRefused)
{
    QMimeData text;
    text.setText(QStringLiteral("/home/u/a.jpg"));
    EXPECT_FALSE(ui::acceptsDrag(text, Qt::CopyAction));
    QMimeData html;
    html.setHtml(QStringLiteral("<img src=\"file:///home/u/a.jpg\">"));
    EXPECT_FALSE(ui::acceptsDrag(html, Qt::CopyAction));
    // Taking a file the source offers only to move would have the source delete it.
    const std::unique_ptr<QMimeData> files = filesDrag({QStringLiteral("/home/u/a.jpg")});
    EXPECT_FALSE(ui::acceptsDrag(*files, Qt::MoveAction));
    EXPECT_TRUE(ui::acceptsDrag(*files, Qt::CopyAction));
}

// Names as bytes: UTF-8 reads as usual, and whatever is not comes back byte for byte.
TEST(FileNames, EveryByteComesBack)
{
    const struct {
        QByteArray bytes;
        QString utf8; // what it reads as when it is UTF-8; null otherwise
    } names[] = {
        {"/home/u/a b.jpg", QStringLiteral("/home/u/a b.jpg")},
        {"/home/u/\xE7\x85\xA7\xF0\x9F\x98\x80.jpg", QStringLiteral("/home/u/照😀.jpg")},
        {"/\xFF\xFE", {}},
        {"/\xC0\xAF overlong", {}},
        {"/\xED\xA0\x80 a surrogate", {}},
        {"/\xF4\x90\x80\x80 beyond U+10FFFF", {}},
        {"/\xE7\x85 cut short", {}},
        {"/\xF0\x90\x82\x80\x80 a pair ending in DC80, then a lone byte", {}},
    };
    for (const auto &name : names) {
        const QString decoded = ui::fileNameFromBytes(name.bytes);
        EXPECT_EQ(ui::fileNameBytes(decoded), name.bytes) << name.bytes.toHex().constData();
        if (!name.utf8.isNull()) {
            EXPECT_EQ(decoded, name.utf8);
        }
    }
}

TEST(DropRules, GotFileTextIsOnePathAloneOrEveryPathWithCrLf)
{
    EXPECT_EQ(ui::gotFileText({QStringLiteral("/a b/1.jpg")}), QStringLiteral("/a b/1.jpg"));
    EXPECT_EQ(ui::gotFileText({QStringLiteral("/1.jpg"), QStringLiteral("/2.jpg")}),
              QStringLiteral("/1.jpg\r\n/2.jpg\r\n"));
}

struct DragResult {
    bool accepted = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

class DropTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
    }

    ui::PictureBox &area() const { return controls().pictureArea; }

    static DragResult enter(QWidget &target, const QMimeData &data,
                            Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction)
    {
        QDragEnterEvent event(QPoint(2, 2), offered, &data, Qt::LeftButton, Qt::NoModifier);
        // Sent synchronously, so the event's accepted flag and chosen action are final when read
        // on the next line.
        QApplication::sendEvent(&target, &event);
        return {event.isAccepted(), event.dropAction()};
    }

    // The drop is over once its files are open; the picture shows once decoded, which
    // the drop waits for unless told not to.
    static DragResult drop(QWidget &target, const QMimeData &data,
                           Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction, bool decoded = true)
    {
        // A target that refuses the enter is never sent the drop, as in a real drag. The default
        // DragResult then reports the drag as refused.
        if (!enter(target, data, offered).accepted)
            return {};
        QDropEvent event(QPointF(2, 2), offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &event);
        // Waits for the background decode so the area's size and frame can be checked right after.
        // Passing decoded = false leaves the decode pending, for tests that act before it ends.
        if (decoded) {
            EXPECT_TRUE(finishBackgroundWork());
        }
        return {event.isAccepted(), event.dropAction()};
    }

    // Drops the paths on the picture area. The temporary QMimeData from filesDrag lives until the
    // whole expression ends, so it lasts through both the enter and the drop.
    DragResult dropFiles(const QStringList &paths, bool decoded = true)
    {
        return drop(area(), *filesDrag(paths), Qt::CopyAction | Qt::MoveAction, decoded);
    }

    // Copies a fixture into the temporary folder under a new name and returns the new path.
    QString copyNamed(const char *fixtureName, const QString &name) const
    {
        const QString path = folder.filePath(name);
        QFile::copy(fixture(fixtureName), path);
        return path;
    }

    // Writes the bytes to a new file in the temporary folder and returns its path. The QFile
    // closes when it leaves scope, before the caller uses the path.
    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    QSize areaSize() const { return area().size(); }
    // Joins the width and height captions into one string, so one comparison covers both labels.
    QString sizeLabels() const { return controls().widthLabel.caption() + controls().heightLabel.caption(); }

    // Deleted with everything in it when the test object is destroyed, so each test starts with an
    // empty folder.
    QTemporaryDir folder;
};

// A fixture file and the size both the area and its current frame must take after the file is
// dropped.
struct PictureCase {
    const char *name;
    const char *file;
    QSize size;
};

void PrintTo(const PictureCase &c, std::ostream *os)
{
    *os << c.name;
}

class PictureDropTest : public DropTest, public ::testing::WithParamInterface<PictureCase> {};

// A dropped picture sets the area to the picture's exact size and keeps its top-left corner in
// place. Both size captions then carry the new width and height.
TEST_P(PictureDropTest, TheAreaTakesThePicturesSizeAtItsPlace)
{
    const PictureCase &c = GetParam();
    const DragResult result = dropFiles({fixture(c.file)});
    EXPECT_TRUE(result.accepted);
    // The drag offered both copy and move, and the area must choose copy.
    EXPECT_EQ(result.action, Qt::CopyAction);
    EXPECT_EQ(areaSize(), c.size);
    // The area keeps its top-left corner at (5, 16), whatever the picture's size.
    EXPECT_EQ(area().pos(), QPoint(5, 16));
    EXPECT_TRUE(area().hasPicture());
    EXPECT_EQ(area().currentFrame().size(), c.size);
    EXPECT_EQ(controls().widthLabel.caption(), QStringLiteral("图片宽度：%1").arg(c.size.width()));
    EXPECT_EQ(controls().heightLabel.caption(), QStringLiteral("图片高度：%1").arg(c.size.height()));
}

// Each row's name also names the generated test, through the lambda at the end. An icon file
// holding several images shows its largest, 256 by 256 here.
INSTANTIATE_TEST_SUITE_P(Formats, PictureDropTest,
                         ::testing::Values(PictureCase{"Jpeg", "jpeg/testorig.jpg", {227, 149}},
                                           PictureCase{"Png", "misc/python.png", {16, 16}},
                                           PictureCase{"Bmp", "misc/python.bmp", {16, 16}},
                                           PictureCase{"Gif", "misc/python.gif", {16, 16}},
                                           PictureCase{"IconTakesItsLargestImage", "misc/idle.ico", {256, 256}}),
                         [](const ::testing::TestParamInfo<PictureCase> &row) { return std::string(row.param.name); });

TEST_F(DropTest, OnlyThePictureAreaAndTheMaskInsideItTakeDrops)
{
    EXPECT_FALSE(controls().dropTarget.registerOn(&controls().pictureArea));
    // Checks every child widget of the main window: only the area and the mask may take drops. The
    // streamed class and object name identify the widget on failure.
    for (QWidget *widget : main().findChildren<QWidget *>()) {
        const bool inArea = widget == &area() || widget == &controls().mask;
        EXPECT_EQ(widget->acceptDrops(), inArea)
            << widget->metaObject()->className() << " " << widget->objectName().toStdString();
    }
    EXPECT_FALSE(main().acceptDrops());
}

// The mask is shown first, so the drop lands on it rather than on the area beneath. The picture
// still loads into the area, and the mask keeps its place and stays visible.
TEST_F(DropTest, DropOnTheMaskLoadsLikeTheRestOfTheArea)
{
    QTest::mouseClick(&controls().showMask, Qt::LeftButton);
    ui::Label &mask = controls().mask;
    const DragResult result = drop(mask, *filesDrag({fixture("jpeg/testorig.jpg")}));
    EXPECT_TRUE(result.accepted);
    EXPECT_EQ(areaSize(), QSize(227, 149));
    EXPECT_TRUE(mask.isVisible());
    EXPECT_EQ(mask.geometry(), QRect(11, 8, 104, 48));
}

TEST_F(DropTest, TextHtmlLinksAndMoveOnlyDragsAreRefusedOverTheAreaAndTheMask)
{
    QMimeData text;
    text.setText(QStringLiteral("hello"));
    QMimeData html;
    html.setHtml(QStringLiteral("<b>hello</b>"));
    const std::unique_ptr<QMimeData> link = uriListDrag("https://example.org/cat.jpg\r\n");
    const std::unique_ptr<QMimeData> file = filesDrag({fixture("jpeg/testorig.jpg")});
    // The same four refusals must hold over both drop targets: plain text, HTML, a web link, and a
    // local file offered for move only.
    for (QWidget *target : {static_cast<QWidget *>(&area()), static_cast<QWidget *>(&controls().mask)}) {
        EXPECT_FALSE(enter(*target, text).accepted);
        EXPECT_FALSE(enter(*target, html).accepted);
        EXPECT_FALSE(enter(*target, *link).accepted);
        EXPECT_FALSE(enter(*target, *file, Qt::MoveAction).accepted);
    }
    // Even a drop delivered without an accepted enter loads nothing.
    QDropEvent event(QPointF(2, 2), Qt::MoveAction, file.get(), Qt::LeftButton, Qt::NoModifier);
    // Sent straight to the area with no enter before it, offering move only. The area must still
    // not accept it.
    QApplication::sendEvent(&area(), &event);
    EXPECT_FALSE(event.isAccepted());
    // Still 379 by 384, the size the area has before any picture is dropped in this test.
    EXPECT_EQ(areaSize(), QSize(379, 384));
}

// Accepted drops that fail to load leave the shown frame, the area's size and both captions
// exactly as the last good picture left them.
TEST_F(DropTest, AFileThatIsNoPictureLeavesTheCurrentPictureAsItWas)
{
    ASSERT_TRUE(dropFiles({fixture("jpeg/testorig.jpg")}).accepted);
    const QImage before = area().currentFrame();
    const QString labels = sizeLabels();
    const QString text = writeFile(QStringLiteral("notes.txt"), "not a picture\n");
    const QString empty = writeFile(QStringLiteral("empty.jpg"), QByteArray());
    // Only the first 600 bytes of a real JPEG, so the file starts like one but ends early.
    const QString truncated = writeFile(QStringLiteral("cut.jpg"), [] {
        QFile whole(fixture("jpeg/testorig.jpg"));
        whole.open(QIODevice::ReadOnly);
        return whole.read(600);
    }());
    // gone.jpg is never written, so it names a missing file. folder.path() is a directory.
    for (const QString &path : {text, empty, truncated, folder.filePath(QStringLiteral("gone.jpg")), folder.path()}) {
        // Accepted because it carries a local path. Whether the file holds a picture is found only
        // when it is read.
        EXPECT_TRUE(dropFiles({path}).accepted) << path.toStdString();
        EXPECT_EQ(areaSize(), QSize(227, 149)) << path.toStdString();
        EXPECT_EQ(area().currentFrame(), before) << path.toStdString();
        EXPECT_EQ(sizeLabels(), labels) << path.toStdString();
    }
}

// Files that claim more than they hold, or that are no file at all, are refused and the
// picture shown stays; the wait cursor is gone again afterwards.
TEST_F(DropTest, HostileFilesAreRefusedAndThePictureStays)
{
    ASSERT_TRUE(dropFiles({fixture("jpeg/testorig.jpg")}).accepted);
    const QImage before = area().currentFrame();
    const QString labels = sizeLabels();

    // Each HostileFiles helper writes a file whose header claims a large picture or many large
    // frames. The first argument is the claimed size, and for the animations the second is the
    // frame count.
    QStringList paths = {
        writeFile(QStringLiteral("huge.jpg"), hostile::jpegHeaderOnly({16000, 16000}, false, 6)),
        writeFile(QStringLiteral("huge-progressive.jpg"), hostile::jpegHeaderOnly({22000, 22000}, true)),
        writeFile(QStringLiteral("huge.pcx"), hostile::pcxHeaderOnly({16000, 16000})),
        writeFile(QStringLiteral("huge.png"), hostile::pngHeaderOnly({16000, 16000})),
        writeFile(QStringLiteral("huge.webp"), hostile::webpAnimation({16383, 16383}, 2)),
        writeFile(QStringLiteral("huge.gif"), hostile::gifAnimation({16383, 16383}, 100)),
    };
    // A large file with no picture's signature, sparse so that it takes no disk.
    const QString video = folder.filePath(QStringLiteral("video.mkv"));
    {
        QFile file(video);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 1900 * 1000 * 1000 is computed as qint64 so it cannot overflow int. resize grows the
        // file without writing its bytes.
        ASSERT_TRUE(file.resize(qint64(1900) * 1000 * 1000));
    }
    paths << video;
    // A FIFO with no writer would block a plain open and read.
    const QString fifo = folder.filePath(QStringLiteral("pipe.jpg"));
    // mkfifo returns 0 on success. 0600 gives only the owner read and write.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    paths << fifo;
    // A /proc file reports size 0 and yields data without end.
    paths << QStringLiteral("/proc/self/pagemap");

    for (const QString &path : paths) {
        EXPECT_TRUE(dropFiles({path}).accepted) << path.toStdString();
        EXPECT_EQ(areaSize(), QSize(227, 149)) << path.toStdString();
        EXPECT_EQ(area().currentFrame(), before) << path.toStdString();
        EXPECT_EQ(sizeLabels(), labels) << path.toStdString();
        // Each refusal must clear the override cursor again, so no wait cursor outlives a failed
        // load.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << path.toStdString();
    }
}

// A 5000-frame GIF is accepted and animates. Starting at frame 0, 4999 advances reach frame 4999,
// and one more wraps back to 0.
TEST_F(DropTest, AnimationWithThousandsOfFramesPlaysFromItsFile)
{
    const QString path = writeFile(QStringLiteral("many.gif"), hostile::gifAnimation({200, 200}, 5000));
    ASSERT_TRUE(dropFiles({path}).accepted);
    EXPECT_EQ(areaSize(), QSize(200, 200));
    EXPECT_TRUE(area().isAnimating());
    // Starts at 1 because the first frame is already shown, so the loop makes 4999 steps.
    for (int i = 1; i < 5000; ++i)
        area().advanceFrame();
    EXPECT_EQ(area().frameIndex(), 4999);
    area().advanceFrame();
    EXPECT_EQ(area().frameIndex(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A file whose reported size is 0 is still read to its end, and only up to the cap: a
// process's /proc/PID/cmdline reports 0 and yields its arguments.
TEST(PictureFile, ReadsWhatTheFileYieldsNotWhatItReportsUpToTheCap)
{
    // Becomes the child's argv[0]: GIF89a then 6000 filler bytes, 6006 bytes in all. The child's
    // cmdline then starts like a GIF and holds 6006 + 1 + 2 + 1 = 6010 bytes.
    const std::string name = "GIF89a" + std::string(6000, 'x');
    int ready[2];
    // The parent blocks on this pipe until the child has closed its copies of both ends. Only then
    // does it read the child's cmdline.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        ::close(ready[1]); // the parent sees the end of the pipe once this program is started
        ::execl("/bin/sleep", name.c_str(), "30", static_cast<char *>(nullptr));
        // Reached only if execl fails. _exit leaves without running the atexit handlers and stream
        // flushes copied from the test process.
        _exit(127);
    }
    ::close(ready[1]);
    char ignored = 0;
    // read returns 0 once every write end is closed, both the parent's and the child's. It returns
    // -1 on error, which also ends the loop.
    while (::read(ready[0], &ignored, 1) > 0) {
    }
    ::close(ready[0]);
    // The pipe closes at exec or at exit; give exec's new arguments a moment to appear.
    const QString path = QStringLiteral("/proc/%1/cmdline").arg(child);
    std::optional<QByteArray> bytes;
    // Tries at most 200 times, until a read yields bytes that begin with GIF89a rather than the
    // test binary's own arguments. It sleeps 10 ms only after a read that returned nothing.
    for (int attempt = 0; attempt < 200 && (!bytes || !bytes->startsWith("GIF89a")); ++attempt) {
        bytes = exchange::readPictureFile(path);
        if (!bytes)
            usleep(10000);
    }
    // A cap of 5000 is below the 6010 bytes the file yields, so this read must be refused even
    // though the file reports size 0.
    const std::optional<QByteArray> capped = exchange::readPictureFile(path, 5000);
    // Kills and reaps the child before any assertion, so a failed check cannot leave it running.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    // stat reports 0 for this file, so the length checked below can only come from reading to the
    // end.
    EXPECT_EQ(QFileInfo(path).size(), 0);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->size(), qsizetype(name.size() + 4)); // the name, "30" and their NULs
    EXPECT_FALSE(capped.has_value());
}

// The cap counts the bytes the file yields, the small files read in one go included.
TEST(PictureFile, AFileOverTheCapIsRefused)
{
    QTemporaryDir folder;
    // Three sizes: one small, one equal to the first read, and one spanning several reads. Each is
    // tried with caps one under, equal to and one over its size. For 100, a cap of 99 refuses the
    // file, while 100 and 101 return all 100 bytes.
    for (const qsizetype size : {qsizetype(100), exchange::kFirstReadBytes, exchange::kFirstReadBytes * 3 + 7}) {
        const QString path = folder.filePath(QStringLiteral("%1.gif").arg(size));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // GIF89a plus size - 6 filler bytes makes the file exactly size bytes long and gives it a
        // GIF signature.
        file.write(QByteArray("GIF89a") + QByteArray(size - 6, 'x'));
        file.close();
        for (const qint64 cap : {qint64(size) - 1, qint64(size), qint64(size) + 1}) {
            const std::optional<QByteArray> bytes = exchange::readPictureFile(path, cap);
            EXPECT_EQ(bytes.has_value(), cap >= size) << size << " " << cap;
            if (bytes) {
                EXPECT_EQ(bytes->size(), size);
            }
        }
    }
}

// A file reporting more bytes than memory can hold is refused, not thrown out of the drop.
TEST(PictureFile, AFileTooLargeForMemoryIsRefused)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer ends the process at such an allocation instead of failing it";
#else
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("huge.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A PNG signature followed by kFirstReadBytes filler bytes, so the first read finds a
    // plausible PNG before the reported size comes into play.
    file.write("\x89PNG\r\n\x1a\n");
    file.write(QByteArray(exchange::kFirstReadBytes, 'x'));
    // 2^42 bytes: the resize makes the file report that size without writing its data.
    if (!file.resize(qint64(1) << 42)) // sparse: no disk taken
        GTEST_SKIP() << "the file system holds no file this large";
    file.close();
    // The cap, 2^43, is above the file's size, so the cap alone cannot refuse it. The refusal must
    // come from the size being too large to hold, and it must come as an empty optional, not an
    // exception.
    EXPECT_FALSE(exchange::readPictureFile(path, qint64(1) << 43).has_value());
#endif
}

// From several dropped files, the first one that decodes is shown. The text file is passed over
// for the JPEG, and with the order reversed the icon's 256 by 256 shows.
TEST_F(DropTest, SeveralFilesLoadTheFirstThatIsAPicture)
{
    const QString text = writeFile(QStringLiteral("notes.txt"), "not a picture\n");
    dropFiles({text, fixture("jpeg/testorig.jpg"), fixture("misc/idle.ico")});
    EXPECT_EQ(areaSize(), QSize(227, 149));
    dropFiles({fixture("misc/idle.ico"), fixture("jpeg/testorig.jpg")});
    EXPECT_EQ(areaSize(), QSize(256, 256));
}

TEST_F(DropTest, ChineseNameWithASpaceLoadsFromAnEscapedUriList)
{
    const QString path = copyNamed("jpeg/testorig.jpg", QStringLiteral("照片 一.jpg"));
    // toEncoded percent-escapes the UTF-8 bytes of the name. The assertion checks that escaped
    // bytes really appear, so the drop goes through unescaping.
    const QByteArray uri = QUrl::fromLocalFile(path).toEncoded();
    ASSERT_TRUE(uri.contains("%E7%85%A7")) << uri.toStdString();
    EXPECT_TRUE(drop(area(), *uriListDrag(uri + "\r\n")).accepted);
    EXPECT_EQ(areaSize(), QSize(227, 149));
}

TEST_F(DropTest, NameThatIsNotUtf8LoadsFromItsUri)
{
    // Appends to the folder's encoded path a name whose bytes are not valid UTF-8.
    const QByteArray name = QFile::encodeName(folder.path()) + "/\xFF\xE9t\xE9 photo.jpg";
    // A symlink to the fixture gives the odd name real picture data without copying it. The call
    // returns 0 on success.
    ASSERT_EQ(::symlink(QFile::encodeName(fixture("jpeg/testorig.jpg")).constData(), name.constData()), 0);
    // toPercentEncoding keeps "/" as it is and escapes the space and every byte above 0x7F, so the
    // URI is plain ASCII.
    EXPECT_TRUE(drop(area(), *uriListDrag("file://" + name.toPercentEncoding("/") + "\r\n")).accepted);
    EXPECT_EQ(areaSize(), QSize(227, 149));
}

// The copy is made readable by its owner only before the drop. Afterwards its bytes and
// modification time must be unchanged.
TEST_F(DropTest, TheDroppedFileIsLeftAsItWas)
{
    const QString path = copyNamed("misc/python.gif", QStringLiteral("python.gif"));
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    const QByteArray before = [&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    const QDateTime modified = QFileInfo(path).lastModified();
    // A read-only file loads: it is opened for reading only.
    EXPECT_EQ(dropFiles({path}).action, Qt::CopyAction);
    EXPECT_EQ(areaSize(), QSize(16, 16));
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
}

// A drop, a paste, an open or a template while a dropped picture still decodes is what the
// user wants now: the older picture never shows, and only the newer one is a step to undo.
TEST_F(DropTest, ANewerPictureSupersedesOneStillDecoding)
{
    // Each row starts a JPEG drop without waiting for its decode, then does something newer. Only
    // the newer picture may show, and the history may grow by just one step.
    const struct {
        const char *what;
        std::function<void()> newer;
        QSize shown;
    } rows[] = {
        {"a second drop", [this] { dropFiles({fixture("misc/idle.ico")}, false); }, {256, 256}},
        {"a template", [this] { controls().templateList.setCurrentRow(9); }, {264, 237}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        // Selecting row 0 first gives every row the same starting template before the undo steps
        // are counted.
        controls().templateList.setCurrentRow(0);
        // Counted before the drop, so the check below covers the drop and the newer action
        // together.
        const std::size_t steps = editor.history().undoSteps().size();
        ASSERT_TRUE(dropFiles({fixture("jpeg/testorig.jpg")}, false).accepted);
        row.newer();
        ASSERT_TRUE(finishBackgroundWork());
        EXPECT_EQ(areaSize(), row.shown);
        EXPECT_EQ(area().currentFrame().size(), row.shown);
        EXPECT_EQ(editor.history().undoSteps().size(), steps + 1) << "the older picture was never shown";
    }
}

// The caption's text, place and font size, the mask's place and visibility, and both button
// captions are set before the drop. All must be untouched after it.
TEST_F(DropTest, EverythingButThePictureAreaStaysAsItWas)
{
    ui::TransparentLabel &caption = controls().caption;
    caption.setLeft(120);
    caption.setText(QStringLiteral("新的文字"));
    controls().copyButton.setCaption(QStringLiteral("复制成功!!"));
    controls().saveButton.setCaption(QStringLiteral("保存成功!!"));
    const QRect captionPlace = caption.geometry();
    const QRect maskPlace = controls().mask.geometry();
    const int captionSize = caption.fontSettings().size;
    dropFiles({fixture("jpeg/testorig.jpg")});
    EXPECT_EQ(caption.geometry(), captionPlace);
    EXPECT_EQ(caption.text(), QStringLiteral("新的文字"));
    EXPECT_EQ(caption.fontSettings().size, captionSize);
    EXPECT_EQ(controls().mask.geometry(), maskPlace);
    EXPECT_FALSE(controls().mask.isVisible());
    EXPECT_EQ(controls().copyButton.caption(), QStringLiteral("复制成功!!"));
    EXPECT_EQ(controls().saveButton.caption(), QStringLiteral("保存成功!!"));
}

} // namespace
