// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The clipboard read of a paste against programs that answer well, never or endlessly, on
// the X server the test runs on.
#include "ClipboardOwner.h"
#include "E2e.h"

#include "exchange/ClipboardPaste.h"
#include "exchange/PictureIn.h"
#include "exchange/X11ClipboardReader.h"

#include <QByteArray>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using exchange::SelectionOutcome;

namespace {

// Runs exchange::readX11Clipboard against the X server the test runs on, with the owner played by
// e2e::ClipboardOwner or by xclip. Each test checks the outcome and, through the owner's log of
// requests, what the reader asked for. readClipboard builds the paste's format list, with
// per-format caps and a deadline, so each test only varies the owner's behaviour. A well-behaved
// owner is asked for its targets and then for one format. Owners that stay silent, stall, stream
// without end, exceed a cap or refuse must each end the read with no bytes, and with the reader's
// window gone.
constexpr std::chrono::milliseconds kDeadline{2000};

// What the "list" owner advertises: many picture types, none of which it ever delivers.
const QStringList kPictureTypes = {
    QStringLiteral("image/png"),    QStringLiteral("image/bmp"),   QStringLiteral("image/x-bmp"),
    QStringLiteral("image/webp"),   QStringLiteral("image/gif"),   QStringLiteral("image/jpeg"),
    QStringLiteral("image/x-icon"), QStringLiteral("image/x-pcx"), QStringLiteral("image/vnd.microsoft.icon"),
};

// What a paste asks for, with the caps a paste uses unless a case gives its own.
QList<exchange::SelectionFormat> pasteFormats(qint64 maxBytes = 0)
{
    QList<exchange::SelectionFormat> formats;
    for (const QString &format : exchange::pasteFormats())
        formats.append({format, maxBytes > 0 ? maxBytes : exchange::maxPastedBytes(format)});
    return formats;
}

exchange::SelectionRead readClipboard(qint64 maxBytes = 0, std::chrono::milliseconds deadline = kDeadline)
{
    // The empty display argument is used for reads against the test's server, unlike the ":999" in
    // the last test.
    return exchange::readX11Clipboard({}, pasteFormats(maxBytes), deadline);
}

QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // A fixed seed gives the same bytes on each run. The reads below succeed on these bytes even
    // when they are labelled image/png.
    QRandomGenerator generator(19);
    for (char &byte : bytes)
        byte = static_cast<char>(generator.bounded(256));
    return bytes;
}

class X11ClipboardReaderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    QString file(const QString &name, const QByteArray &bytes)
    {
        QFile out(folder.filePath(name));
        // An expectation, not an assertion, because gtest's ASSERT macros cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        // The returned path goes into the owner's "type=path" arguments.
        return out.fileName();
    }

    QTemporaryDir folder;
};

TEST_F(X11ClipboardReaderTest, EmptyClipboardIsNoOwner)
{
    EXPECT_EQ(readClipboard().outcome, SelectionOutcome::NoOwner);
}

// A well-behaved owner: the first format of the paste's order that it offers is the only
// one asked for.
TEST_F(X11ClipboardReaderTest, TakesThePreferredOfferedFormatAndAsksForNothingElse)
{
    // The owner offers text/plain, image/png and text/uri-list. The reader takes the uri list, so
    // the paste's order ranks it ahead of the other two, and the log shows that nothing else was
    // requested.
    const QByteArray uris = "file:///tmp/a.png\r\n";
    const QByteArray png = randomBytes(5000);
    e2e::ClipboardOwner owner({QStringLiteral("serve"), QStringLiteral("text/plain=") + file("text", "a.png"),
                               QStringLiteral("image/png=") + file("png", png),
                               QStringLiteral("text/uri-list=") + file("uris", uris)});
    ASSERT_TRUE(owner.owns());
    const exchange::SelectionRead read = readClipboard();
    EXPECT_EQ(read.outcome, SelectionOutcome::Read);
    EXPECT_EQ(read.format, QStringLiteral("text/uri-list"));
    EXPECT_EQ(read.bytes, uris);
    EXPECT_EQ(owner.requests(), (QStringList{QStringLiteral("TARGETS"), QStringLiteral("text/uri-list")}));
}

TEST_F(X11ClipboardReaderTest, OwnerWithoutAPasteFormatIsNotAskedForData)
{
    e2e::ClipboardOwner owner({QStringLiteral("serve"), QStringLiteral("text/plain=") + file("text", "words")});
    ASSERT_TRUE(owner.owns());
    // Only TARGETS is asked for: with no paste format offered, the read ends as NotOffered without
    // a data request.
    EXPECT_EQ(readClipboard().outcome, SelectionOutcome::NotOffered);
    EXPECT_EQ(owner.requests(), QStringList{QStringLiteral("TARGETS")});
}

// xclip sends data of a few megabytes incrementally, as real programs do.
TEST_F(X11ClipboardReaderTest, LargePictureFromXclipArrivesWhole)
{
    // 6 << 20 is 6291456 bytes.
    const QByteArray picture = randomBytes(6 << 20);
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                 QStringLiteral("-t"), QStringLiteral("image/png"), QStringLiteral("-i"), file("big", picture)});
    ASSERT_TRUE(xclip.waitForStarted());
    exchange::SelectionRead read;
    // xclip takes the selection some time after it starts, so NoOwner is retried every 100 ms, up
    // to 100 times, before the outcome is judged.
    for (int tries = 0; tries < 100; ++tries) {
        // A 20-second deadline leaves room for the incremental transfer of several megabytes.
        read = readClipboard(0, std::chrono::milliseconds(20000));
        if (read.outcome != SelectionOutcome::NoOwner)
            break;
        QThread::msleep(100);
    }
    xclip.kill();
    xclip.waitForFinished();
    EXPECT_EQ(read.outcome, SelectionOutcome::Read);
    EXPECT_EQ(read.format, QStringLiteral("image/png"));
    // Compared with EXPECT_TRUE, not EXPECT_EQ, so that a failure prints only the size and not
    // megabytes of data.
    EXPECT_TRUE(read.bytes == picture) << read.bytes.size() << " bytes";
}

struct HostileCase {
    const char *name;
    QStringList arguments;
    qint64 maxBytes; // 0: the paste's own caps
    std::chrono::milliseconds deadline;
    SelectionOutcome outcome;
    QStringList requests; // what the owner was asked for
};

// gtest prints a parameter through PrintTo, so a failing case is reported by its name.
void PrintTo(const HostileCase &c, std::ostream *os)
{
    *os << c.name;
}

class HostileOwnerTest : public X11ClipboardReaderTest, public ::testing::WithParamInterface<HostileCase> {};

// Each read ends by itself with nothing taken, whatever the owner does, having asked at
// most once for the targets and once for data.
TEST_P(HostileOwnerTest, ReadGivesUpWithNothingTaken)
{
    const HostileCase &c = GetParam();
    e2e::ClipboardOwner owner(c.arguments);
    ASSERT_TRUE(owner.owns());
    // Every case passes its own cap and deadline; the hostile owners differ only in the arguments
    // they are started with.
    const exchange::SelectionRead read = readClipboard(c.maxBytes, c.deadline);
    EXPECT_EQ(read.outcome, c.outcome);
    EXPECT_TRUE(read.bytes.isEmpty());
    // Its connection closed, the window the owner was told to write to is gone.
    EXPECT_TRUE(owner.waitFor(QStringLiteral("gone")));
    // The exact request list checks that the reader asked at most once for targets and once for
    // data.
    EXPECT_EQ(owner.requests(), c.requests);
}

// The request list expected of an owner that is asked for data after its targets.
const QStringList kAskedForPicture = {QStringLiteral("TARGETS"), QStringLiteral("image/png")};

// The last argument names each instantiated test after its case.
INSTANTIATE_TEST_SUITE_P(
    Owners, HostileOwnerTest,
    ::testing::Values(HostileCase{"NeverAnswers",
                                  {QStringLiteral("silent")},
                                  0,
                                  kDeadline,
                                  SelectionOutcome::TimedOut,
                                  {QStringLiteral("TARGETS")}},
                      HostileCase{"ListsPicturesButNeverSendsThem", QStringList{QStringLiteral("list")} + kPictureTypes,
                                  0, kDeadline, SelectionOutcome::TimedOut, kAskedForPicture},
                      // Capped as the pieces arrive, long before the deadline.
                      HostileCase{"EndlessTransferOverTheCap",
                                  {QStringLiteral("endless"), QStringLiteral("image/png"), QStringLiteral("1024")},
                                  4 << 20,
                                  std::chrono::milliseconds(60000),
                                  SelectionOutcome::TooLarge,
                                  kAskedForPicture},
                      HostileCase{"TransferThatStalls",
                                  {QStringLiteral("stalled"), QStringLiteral("image/png")},
                                  0,
                                  kDeadline,
                                  SelectionOutcome::TimedOut,
                                  kAskedForPicture},
                      // Refused on the size it announces, before a piece is sent.
                      HostileCase{
                          "TransferAnnouncedOverTheCap",
                          {QStringLiteral("endless"), QStringLiteral("image/png"), QStringLiteral("2000000000")},
                          0,
                          kDeadline,
                          SelectionOutcome::TooLarge,
                          kAskedForPicture},
                      HostileCase{"RefusesTheData", QStringList{QStringLiteral("serve"), QStringLiteral("image/png")},
                                  0, kDeadline, SelectionOutcome::Refused, kAskedForPicture}),
    [](const ::testing::TestParamInfo<HostileCase> &param) { return std::string(param.param.name); });

TEST_F(X11ClipboardReaderTest, DataOverTheCapInOnePieceIsNotFetched)
{
    e2e::ClipboardOwner owner(
        {QStringLiteral("serve"), QStringLiteral("image/png=") + file("png", randomBytes(300 * 1024))});
    ASSERT_TRUE(owner.owns());
    // A 200 KiB cap against 300 KiB offered: the outcome must be TooLarge, with no bytes kept.
    const exchange::SelectionRead read = readClipboard(200 * 1024);
    EXPECT_EQ(read.outcome, SelectionOutcome::TooLarge);
    EXPECT_TRUE(read.bytes.isEmpty());
}

TEST_F(X11ClipboardReaderTest, CancelledReadEndsWithoutWaitingForTheOwner)
{
    e2e::ClipboardOwner owner({QStringLiteral("silent")});
    ASSERT_TRUE(owner.owns());
    int asked = 0;
    const exchange::SelectionRead read =
        exchange::readX11Clipboard({}, pasteFormats(), std::chrono::hours(1), [&asked] { return ++asked > 3; });
    EXPECT_EQ(read.outcome, SelectionOutcome::Cancelled);
}

TEST_F(X11ClipboardReaderTest, NoServerIsReported)
{
    // The reader reports NoServer when it is given a display it cannot reach.
    EXPECT_EQ(exchange::readX11Clipboard(":999", pasteFormats(), kDeadline).outcome, SelectionOutcome::NoServer);
}

} // namespace
