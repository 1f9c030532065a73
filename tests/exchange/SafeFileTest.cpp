// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/SafeFile.h"

#include "ExchangeTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace exchange {
namespace {

using test::folderEntries;
using test::readWholeFile;

// The base name uses the date-time form with non-ASCII characters, so every path the tests build
// carries them.
const QString kBase = QString::fromUtf8("2016年12月10日3时18分30秒");

// True only if the file opens and the write reports every byte as written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Both ways of making the temporary file must behave alike.
class SafeSave : public ::testing::TestWithParam<TemporaryKind> {
protected:
    // A failed assertion in SetUp ends the test before any save runs against a missing folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Saves with the temporary kind given by the test parameter, so each test runs once per kind.
    SaveOutcome save(QByteArrayView bytes, const QString &base = kBase)
    {
        SaveOptions options;
        options.temporary = GetParam();
        return saveUnique(folder(), base, bytes, options);
    }
    QString folder() const { return m_dir.path(); }
    QString pathOf(const QString &name) const { return QDir(folder()).filePath(name); }

private:
    QTemporaryDir m_dir;
};

TEST_P(SafeSave, WritesExactlyTheBytesUnderTheName)
{
    // The bytes include an embedded NUL. Subtracting one from sizeof drops only the terminator, so
    // a write that stopped at the first NUL would fail the comparison.
    const char raw[] = "\xff\xd8 some picture bytes\0 \xff\xd9";
    const QByteArray bytes(raw, sizeof raw - 1);
    const SaveOutcome outcome = save(bytes);
    ASSERT_EQ(outcome.result, SaveResult::Saved);
    EXPECT_EQ(outcome.path, pathOf(kBase + ".jpg"));
    EXPECT_EQ(readWholeFile(outcome.path), bytes);
    // Comparing the exact entry list proves no temporary file is left beside the saved one.
    EXPECT_EQ(folderEntries(folder()), QStringList{kBase + ".jpg"}); // no temporary left behind

    // Created like any other new file of the user's, not private or unreadable.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(outcome.path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

TEST_P(SafeSave, TakenNamesGetTheNextNumberAndAreNeverReplaced)
{
    ASSERT_TRUE(writeFile(pathOf(kBase + ".jpg"), "older file"));
    ASSERT_TRUE(QDir(folder()).mkdir(kBase + "(3).jpg")); // a folder takes the name as well

    // Number 1 is taken by the older file, so this save gets (2). The next save finds (3) taken by
    // the folder and moves on to (4).
    const SaveOutcome second = save("second");
    ASSERT_EQ(second.result, SaveResult::Saved);
    EXPECT_EQ(second.path, pathOf(kBase + "(2).jpg"));
    const SaveOutcome fourth = save("fourth");
    ASSERT_EQ(fourth.result, SaveResult::Saved);
    EXPECT_EQ(fourth.path, pathOf(kBase + "(4).jpg"));

    EXPECT_EQ(readWholeFile(pathOf(kBase + ".jpg")), QByteArray("older file"));
    EXPECT_EQ(readWholeFile(second.path), QByteArray("second"));
    EXPECT_EQ(readWholeFile(fourth.path), QByteArray("fourth"));
    // The four entries are the older file, the (3) folder, (2) and (4).
    EXPECT_EQ(folderEntries(folder()).size(), 4);
}

TEST_P(SafeSave, FailsWhenEveryNumberIsTaken)
{
    // Number 1 has no suffix (n.jpg); every later number is written as n(k).jpg, up to
    // kMaxSaveNumber.
    for (int number = 1; number <= kMaxSaveNumber; ++number)
        ASSERT_TRUE(writeFile(pathOf(number == 1 ? "n.jpg" : QStringLiteral("n(%1).jpg").arg(number)), {}));
    const SaveOutcome outcome = save("bytes", QStringLiteral("n"));
    EXPECT_EQ(outcome.result, SaveResult::Failed);
    EXPECT_TRUE(outcome.path.isEmpty());
    // The count staying at kMaxSaveNumber shows the failed save left nothing behind.
    EXPECT_EQ(folderEntries(folder()).size(), kMaxSaveNumber);
}

TEST_P(SafeSave, FailedWriteLeavesNoFile)
{
    SaveOptions options;
    options.temporary = GetParam();
    // Half the bytes reach the disk, then it is full.
    options.write = [](int fd, QByteArrayView bytes) {
        // Writes 50 000 of the 100 000 bytes before reporting failure, so a partly filled
        // temporary exists at the moment of failure.
        writeAllBytes(fd, bytes.first(bytes.size() / 2));
        return false;
    };
    const SaveOutcome outcome = saveUnique(folder(), kBase, QByteArray(100'000, 'x'), options);
    EXPECT_EQ(outcome.result, SaveResult::Failed);
    EXPECT_TRUE(folderEntries(folder()).isEmpty());
}

TEST_P(SafeSave, EmptyBytesWriteNothing)
{
    // Empty input is reported as NothingToSave, which is kept apart from Failed, and creates no
    // file.
    EXPECT_EQ(save(QByteArrayView()).result, SaveResult::NothingToSave);
    EXPECT_TRUE(folderEntries(folder()).isEmpty());
}

TEST_P(SafeSave, RefusesNamesThatLeaveTheFolder)
{
    // An empty base, a base with a slash, and the dot names are all refused before anything is
    // written.
    for (const QString &base :
         {QString(), QStringLiteral("../up"), QStringLiteral("a/b"), QStringLiteral("."), QStringLiteral("..")})
        EXPECT_EQ(save("bytes", base).result, SaveResult::Failed) << base.toStdString();
    EXPECT_TRUE(folderEntries(folder()).isEmpty());
}

TEST_P(SafeSave, UnwritableFolderFailsAndLeavesNoFile)
{
    // Root ignores permission bits, so it only gets the folders that cannot exist.
    ASSERT_TRUE(writeFile(pathOf("plain-file"), "x"));
    // A plain file used as a parent, a folder that does not exist, and an empty path all fail.
    for (const QString &target : {pathOf("plain-file/inside"), pathOf("missing"), QString()}) {
        SaveOptions options;
        options.temporary = GetParam();
        EXPECT_EQ(saveUnique(target, kBase, "bytes", options).result, SaveResult::Failed) << target.toStdString();
    }
    EXPECT_EQ(folderEntries(folder()), QStringList{"plain-file"});

    if (::geteuid() != 0) {
        const QString readOnly = pathOf("read-only");
        ASSERT_TRUE(QDir(folder()).mkdir("read-only"));
        // Owner read and execute only: the folder can be listed but not written into.
        ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
        SaveOptions options;
        options.temporary = GetParam();
        EXPECT_EQ(saveUnique(readOnly, kBase, "bytes", options).result, SaveResult::Failed);
        EXPECT_TRUE(folderEntries(readOnly).isEmpty());
        // Write permission is restored so that the temporary folder can be removed afterwards.
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

TEST_P(SafeSave, ChosenPathIsReplacedOnlyWhenAskedAndKeepsItsPermissions)
{
    SaveOptions options;
    options.temporary = GetParam();
    const QString path = pathOf("chosen.png");
    ASSERT_TRUE(writeFile(path, "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);

    // With replacement off, an existing path fails and reports EEXIST in the outcome's error.
    const SaveOutcome refused = saveAt(path, "new", false, options);
    EXPECT_EQ(refused.result, SaveResult::Failed);
    EXPECT_EQ(refused.error, EEXIST);
    EXPECT_EQ(readWholeFile(path), QByteArray("old"));

    // A failed write keeps the old file whole as well.
    SaveOptions full = options;
    // The write hook sets errno to ENOSPC before failing, and the outcome carries that value in
    // error.
    full.write = [](int, QByteArrayView) {
        errno = ENOSPC;
        return false;
    };
    const SaveOutcome failed = saveAt(path, "new", true, full);
    EXPECT_EQ(failed.result, SaveResult::Failed);
    EXPECT_EQ(failed.error, ENOSPC);
    EXPECT_EQ(readWholeFile(path), QByteArray("old"));
    // The single entry shows no temporary was left next to the kept file.
    EXPECT_EQ(folderEntries(folder()), QStringList{"chosen.png"});

    const SaveOutcome replaced = saveAt(path, "new", true, options);
    ASSERT_EQ(replaced.result, SaveResult::Saved);
    EXPECT_EQ(replaced.path, path);
    EXPECT_EQ(readWholeFile(path), QByteArray("new"));
    EXPECT_EQ(folderEntries(folder()), QStringList{"chosen.png"});
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // Masking with 07777 also covers the special bits, so the replaced file must have exactly the
    // old 0640.
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    // With replacement off, a path that does not exist yet is simply created.
    const SaveOutcome fresh = saveAt(pathOf("fresh.png"), "fresh", false, options);
    ASSERT_EQ(fresh.result, SaveResult::Saved);
    EXPECT_EQ(readWholeFile(pathOf("fresh.png")), QByteArray("fresh"));
    EXPECT_EQ(folderEntries(folder()).size(), 2);
}

// Each SafeSave test runs for both temporary kinds, with Anonymous or Named added to the test
// name.
INSTANTIATE_TEST_SUITE_P(Temporaries, SafeSave, ::testing::Values(TemporaryKind::Anonymous, TemporaryKind::Named),
                         [](const ::testing::TestParamInfo<TemporaryKind> &param) {
                             return param.param == TemporaryKind::Anonymous ? "Anonymous" : "Named";
                         });

} // namespace
} // namespace exchange
