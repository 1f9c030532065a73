// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BackgroundWork.h"
#include "WiredEditorTest.h"

#include "app/CommandLine.h"
#include "app/EndOnSignal.h"
#include "ui/Controls.h"
#include "ui/FileName.h"
#include "ui/Label.h"
#include "ui/PictureBox.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <ostream>

namespace {

using Action = app::CommandLine::Action;

// One row of the table: the arguments as given, and the files, the set-aside arguments and the
// action that parsing them must give; the action defaults to Run.
struct LineCase {
    const char *name;
    QStringList arguments;
    QStringList files;
    QStringList ignored;
    Action action = Action::Run;
};

// Lets gtest name each case by its name in its output instead of printing its fields.
void PrintTo(const LineCase &c, std::ostream *os)
{
    *os << c.name;
}

class CommandLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineTest, SplitsFilesFromOptionsThatAreSetAside)
{
    // Relative names resolve against this fixed working folder, so "../b.png" becomes
    // "/home/u/b.png" and "./c/./d.gif" loses its dots.
    const app::CommandLine line = app::parseCommandLine(GetParam().arguments, QStringLiteral("/home/u/图片"));
    EXPECT_EQ(line.files, GetParam().files);
    EXPECT_EQ(line.ignored, GetParam().ignored);
    EXPECT_EQ(line.action, GetParam().action);
}

// Decodes each literal as UTF-8, so the Chinese names in the cases arrive as written.
QStringList args(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *a : list)
        out << QString::fromUtf8(a);
    return out;
}

// In the case of a file URI whose name is not UTF-8, the expected file is made by
// ui::fileNameFromBytes from the raw bytes, not from a UTF-8 decoding of them.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(
        LineCase{"Nothing", {}, {}, {}},
        LineCase{"AbsolutePath", args({"/tmp/照片 一.jpg"}), args({"/tmp/照片 一.jpg"}), {}},
        LineCase{"RelativeToTheWorkingFolder",
                 args({"a.jpg", "../b.png", "./c/./d.gif"}),
                 args({"/home/u/图片/a.jpg", "/home/u/b.png", "/home/u/图片/c/d.gif"}),
                 {}},
        LineCase{"FileUriFromALauncher",
                 args({"file:///tmp/%E7%85%A7%E7%89%87%20%E4%B8%80.jpg"}),
                 args({"/tmp/照片 一.jpg"}),
                 {}},
        LineCase{"FileUriOfANameThatIsNotUtf8",
                 args({"file:///tmp/%FF%E9t%E9.jpg"}),
                 {ui::fileNameFromBytes("/tmp/\xFF\xE9t\xE9.jpg")},
                 {}},
        LineCase{"ReverseIsSetAside", args({"-reverse", "/a.jpg"}), args({"/a.jpg"}), args({"-reverse"})},
        LineCase{"DoubleDashFormsOfQtOptions", args({"--reverse", "--style", "windows", "/a.jpg"}), args({"/a.jpg"}),
                 args({"--reverse", "--style", "windows"})},
        LineCase{"QtOptionValuesAreNoFiles",
                 args({"-qwindowtitle", "x.jpg", "-qwindowgeometry", "10x10+0+0", "-platform", "xcb", "/a.jpg"}),
                 args({"/a.jpg"}),
                 args({"-qwindowtitle", "x.jpg", "-qwindowgeometry", "10x10+0+0", "-platform", "xcb"})},
        LineCase{"ValueJoinedByEquals", args({"-style=windows", "/a.jpg"}), args({"/a.jpg"}), args({"-style=windows"})},
        LineCase{"ValuedOptionLastOfAll", args({"/a.jpg", "-stylesheet"}), args({"/a.jpg"}), args({"-stylesheet"})},
        LineCase{"UnknownOptionsTooAndStandardInput",
                 args({"-x", "--frobnicate", "-"}),
                 {},
                 args({"-x", "--frobnicate", "-"})},
        LineCase{"AfterDoubleDashEverythingIsAFile",
                 args({"--", "-reverse", "--help"}),
                 args({"/home/u/图片/-reverse", "/home/u/图片/--help"}),
                 {}},
        LineCase{"Help", args({"--help", "/a.jpg"}), args({"/a.jpg"}), {}, Action::Help},
        LineCase{"ShortHelp", args({"-h"}), {}, {}, Action::Help},
        LineCase{"Version", args({"--version"}), {}, {}, Action::Version}));

// Opening files from the command line follows the drop's rules.
class OpenFilesTest : public WiredEditorTest {
protected:
    const ui::Controls &c() const { return editor.controls(); }

    QSize areaSize() const { return QSize(c().pictureArea.width(), c().pictureArea.height()); }
    QString fixture(const char *relative) const
    {
        // Fixture paths are the relative name joined onto the ZANVO_FIXTURES folder.
        return QStringLiteral(ZANVO_FIXTURES "/") + QString::fromUtf8(relative);
    }
};

TEST_F(OpenFilesTest, APictureTakesItsOwnSizeAndTheLabelsSayIt)
{
    editor.openFiles({fixture("jpeg/testorig.jpg")});
    // Opening goes on in the background; nothing is checked until the work has finished, and the
    // test stops if it has not.
    ASSERT_TRUE(finishBackgroundWork());
    EXPECT_TRUE(c().pictureArea.hasPicture());
    // The area takes the picture's own size, 227 × 149, which the two labels then give.
    EXPECT_EQ(areaSize(), QSize(227, 149));
    EXPECT_EQ(c().widthLabel.caption(), QStringLiteral("图片宽度：227"));
    EXPECT_EQ(c().heightLabel.caption(), QStringLiteral("图片高度：149"));
}

TEST_F(OpenFilesTest, TheFirstPictureOfSeveralFilesIsTaken)
{
    QTemporaryDir folder;
    const QString notes = folder.filePath(QStringLiteral("notes.txt"));
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture\n");
    file.close();
    // The text file is passed over, and of the two pictures the GIF comes first, so the area must
    // take its size rather than 227 × 149.
    editor.openFiles({notes, fixture("misc/python.gif"), fixture("jpeg/testorig.jpg")});
    ASSERT_TRUE(finishBackgroundWork());
    // The expected size is read from the GIF itself rather than written into the test.
    const QImage gif(fixture("misc/python.gif"));
    ASSERT_FALSE(gif.isNull());
    EXPECT_EQ(areaSize(), gif.size());
}

TEST_F(OpenFilesTest, RefusedFilesLeaveThePictureAreaAsItIs)
{
    editor.openFiles({fixture("jpeg/testorig.jpg")});
    ASSERT_TRUE(finishBackgroundWork());
    // The frame before, so that the pixels are compared as well as the size.
    const QImage before = c().pictureArea.currentFrame();
    QTemporaryDir folder;
    // Three refusals in turn: a file that does not exist, a folder, and no files at all.
    for (const QStringList &refused :
         {QStringList{folder.filePath(QStringLiteral("gone.jpg"))}, QStringList{folder.path()}, QStringList{}}) {
        editor.openFiles(refused);
        ASSERT_TRUE(finishBackgroundWork());
        // The joined names say which refusal failed.
        EXPECT_EQ(areaSize(), QSize(227, 149)) << refused.join(u',').toStdString();
        EXPECT_EQ(c().pictureArea.currentFrame(), before);
        EXPECT_EQ(c().widthLabel.caption(), QStringLiteral("图片宽度：227"));
    }
}

TEST_F(OpenFilesTest, ANameThatIsNotUtf8OpensFromItsBytes)
{
    QTemporaryDir folder;
    // A file name whose bytes are not valid UTF-8.
    const QByteArray name = QFile::encodeName(folder.path()) + "/\xFF\xE9t\xE9.jpg";
    // A link to the fixture rather than a copy; only the name is under test.
    ASSERT_EQ(::symlink(QFile::encodeName(fixture("jpeg/testorig.jpg")).constData(), name.constData()), 0);
    const char *const argv[] = {"zanvo", name.constData()};
    // Goes through the raw argv, commandLineArguments and parseCommandLine, so the name's bytes
    // must survive all three to open the picture.
    editor.openFiles(app::parseCommandLine(app::commandLineArguments(2, argv), QStringLiteral("/")).files);
    ASSERT_TRUE(finishBackgroundWork());
    EXPECT_EQ(areaSize(), QSize(227, 149));
}

TEST(EndOnSignalTest, EndsFromTheLoopAndGivesTheSignalsBack)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        int ended = 0;
        {
            // The guard holds the signals only while it lives in this block.
            const app::EndOnSignal guard([&ended] { ++ended; });
            ASSERT_EQ(std::raise(signal), 0);
            // The callback must not run inside the signal handler: it runs only once the event
            // loop runs, which qWaitFor lets happen below.
            EXPECT_EQ(ended, 0) << "runs from the event loop, not inside the signal handler";
            // Waits up to ten seconds for exactly one call.
            EXPECT_TRUE(QTest::qWaitFor([&ended] { return ended == 1; }, 10000)) << signal;
        }
        struct sigaction now {};
        // Once the guard is gone, the signal's handler must be the default again.
        ASSERT_EQ(::sigaction(signal, nullptr, &now), 0);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << signal;
    }
}

} // namespace
