// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "E2e.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Both come from build-time macros. The version is used both to find the package files and to
// check the Version field.
const QString kAppId = QStringLiteral(ZANVO_APP_ID);
const QString kVersion = QStringLiteral(ZANVO_VERSION);

// The one file of the package folder (scripts/package's output) that matches the pattern.
QString madeFile(const QString &pattern)
{
    const QDir folder(QStringLiteral(ZANVO_PACKAGE_DIR));
    const QStringList made = folder.entryList({pattern}, QDir::Files);
    // Empty when no file or several files match, so a leftover package from another build makes
    // the test fail instead of picking one of them.
    return made.size() == 1 ? folder.filePath(made.first()) : QString();
}

QString field(const QString &package, const QString &name)
{
    // Reads one control field of the package through dpkg-deb --field.
    return e2e::run(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), package, name});
}

// The package names of a relationship field, without their version constraints.
QSet<QString> names(const QString &relationship)
{
    QSet<QString> out;
    for (const QString &entry : relationship.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out.insert(entry.trimmed().section(QLatin1Char(' '), 0, 0));
    return out;
}

// "a/{x,y}/b" as the shell expands it: a/x/b and a/y/b (one brace group at most).
QStringList expandBraces(const QString &path)
{
    // Only the first brace group is expanded: "usr/{bin,lib}/x" gives usr/bin/x and usr/lib/x. A
    // path without braces comes back as the only item.
    static const QRegularExpression group(QStringLiteral("\\{([^}]*)\\}"));
    const QRegularExpressionMatch match = group.match(path);
    if (!match.hasMatch())
        return {path};
    QStringList out;
    for (const QString &choice : match.captured(1).split(QLatin1Char(',')))
        out << QString(path).replace(match.capturedStart(), match.capturedLength(), choice);
    return out;
}

// The installed files the README's install section lists: its table's first column.
QSet<QString> filesTheReadmeLists()
{
    QFile readme(QStringLiteral(ZANVO_SOURCE_DIR "/README.md"));
    // An unreadable README gives an empty set, which the test rejects with its own message.
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype start = text.indexOf(QStringLiteral("\n## Install"));
    // The section runs from "## Install" up to the next level-two heading. If there is no next
    // heading, end is -1, the length passed to mid is negative, and mid then takes the text to its
    // end.
    const qsizetype end = text.indexOf(QStringLiteral("\n## "), start + 1);
    // Matches table rows whose first cell is a backquoted absolute path. The capture leaves out
    // the leading slash, so the paths compare with paths relative to the unpack root.
    static const QRegularExpression quoted(QStringLiteral("^\\| `/([^`\\s]+)`"), QRegularExpression::MultilineOption);
    QSet<QString> out;
    auto matches = quoted.globalMatch(text.mid(start, end - start));
    while (matches.hasNext())
        for (const QString &path : expandBraces(matches.next().captured(1)))
            out.insert(path);
    return out;
}

class PackageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        package = madeFile(QStringLiteral("zanvo_%1_*.deb").arg(kVersion));
        ASSERT_FALSE(package.isEmpty()) << "no zanvo_" << ZANVO_VERSION << "_*.deb in " ZANVO_PACKAGE_DIR;
    }
    QString package;
};

TEST_F(PackageTest, ControlNamesTheLinkedLibrariesAndWhatTheEditorLoads)
{
    EXPECT_EQ(field(package, QStringLiteral("Package")), QStringLiteral("zanvo"));
    EXPECT_EQ(field(package, QStringLiteral("Version")), kVersion);
    const QString architecture = e2e::run(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")});
    // The package must be built for the architecture that this machine's dpkg reports, and the
    // file name must say so too.
    EXPECT_EQ(field(package, QStringLiteral("Architecture")), architecture);
    EXPECT_EQ(QFileInfo(package).fileName(), QStringLiteral("zanvo_%1_%2.deb").arg(kVersion, architecture));

    const QSet<QString> depends = names(field(package, QStringLiteral("Depends")));
    // Each listed package must be in Depends. Other dependencies are allowed.
    for (const char *needed :
         {"libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libturbojpeg0", "libxcb1",
          "fonts-noto-cjk", "fonts-noto-color-emoji", "qt6-image-formats-plugins", "qt6-translations-l10n"})
        EXPECT_TRUE(depends.contains(QString::fromUtf8(needed))) << needed;
    // Recommends, by contrast, must name exactly one package.
    EXPECT_EQ(names(field(package, QStringLiteral("Recommends"))), QSet<QString>{QStringLiteral("qt6-wayland")});
}

TEST_F(PackageTest, TheDebuggingSymbolsGoToTheirOwnPackage)
{
    const QString symbols = madeFile(QStringLiteral("zanvo-dbgsym_%1_*.deb").arg(kVersion));
    ASSERT_FALSE(symbols.isEmpty());
    const QString contents = e2e::run(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), symbols});
    // Looks for a file under a two-character build-id folder with a .debug ending, which is the
    // layout dpkg-deb lists for separated symbols.
    EXPECT_TRUE(contents.contains(QRegularExpression(QStringLiteral("usr/lib/debug/\\.build-id/../.*\\.debug"))))
        << contents.toStdString();
}

class UnpackedPackageTest : public PackageTest {
protected:
    // Unpacks the package found by PackageTest into a fresh temporary root, which is removed along
    // with the test fixture.
    void SetUp() override
    {
        PackageTest::SetUp();
        ASSERT_TRUE(root.isValid());
        // Starts at -1 so that a run whose exit code is never set cannot pass as 0.
        int code = -1;
        e2e::run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), package, root.path()}, &code);
        ASSERT_EQ(code, 0);
    }
    QString path(const QString &relative) const { return root.filePath(relative); }

    QTemporaryDir root;
};

TEST_F(UnpackedPackageTest, HoldsTheFilesTheReadmeListsAndNothingElse)
{
    const QSet<QString> listed = filesTheReadmeLists();
    ASSERT_FALSE(listed.isEmpty()) << "README.md: no files listed in its install section";

    QSet<QString> found;
    // Hidden is included so that dot files are counted too. Only files are collected, never
    // directories, as paths relative to the unpack root.
    QDirIterator files(root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        found.insert(QDir(root.path()).relativeFilePath(files.next()));
    const auto named = [](const QSet<QString> &paths) {
        QStringList sorted(paths.begin(), paths.end());
        sorted.sort();
        return sorted.join(QLatin1Char(' ')).toStdString();
    };
    // Together the two differences require exact equality, and each names the paths that are left
    // over on its side.
    EXPECT_TRUE((found - listed).isEmpty()) << "installed, but not in the README: " << named(found - listed);
    EXPECT_TRUE((listed - found).isEmpty()) << "in the README, but not installed: " << named(listed - found);
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("usr/bin/zanvo"))).isExecutable());
}

TEST_F(UnpackedPackageTest, ThemeIconsAreSquareAtTheirSizeAndTheMetainfoValidatesBesideTheMenuEntry)
{
    QDirIterator icons(path(QStringLiteral("usr/share/icons/hicolor")), {kAppId + QStringLiteral(".png")}, QDir::Files,
                       QDirIterator::Subdirectories);
    int count = 0;
    while (icons.hasNext()) {
        const QString file = icons.next();
        // .../hicolor/16x16/apps/<id>.png
        const QString sizeFolder = QFileInfo(file).absolutePath().section(QLatin1Char('/'), -2, -2);
        const int side = sizeFolder.section(QLatin1Char('x'), 0, 0).toInt();
        const QImage icon(file);
        EXPECT_EQ(icon.size(), QSize(side, side)) << file.toStdString();
        EXPECT_TRUE(icon.hasAlphaChannel()) << file.toStdString();
        ++count;
    }
    EXPECT_GT(count, 0);

    int code = -1;
    const QString report = e2e::run(
        QStringLiteral("appstreamcli"),
        {QStringLiteral("validate-tree"), QStringLiteral("--no-net"), QStringLiteral("--strict"), root.path()}, &code);
    EXPECT_EQ(code, 0) << report.toStdString();
}

TEST_F(UnpackedPackageTest, TheMenuEntryStartsItsEditorWhichEndsOnEscape)
{
    QFile entry(path(QStringLiteral("usr/share/applications/%1.desktop").arg(kAppId)));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    QString exec;
    for (const QByteArray &line : entry.readAll().split('\n'))
        if (line.startsWith("Exec="))
            exec = QString::fromUtf8(line.mid(5));
    // The program is the text before the first space, so "Exec=zanvo %F" gives "zanvo".
    const QString program = exec.section(QLatin1Char(' '), 0, 0);
    ASSERT_FALSE(program.isEmpty());
    // The menu finds the program on PATH: in the package, /usr/bin.
    const QString binary = path(QStringLiteral("usr/bin/") + program);
    ASSERT_TRUE(QFileInfo(binary).isExecutable()) << exec.toStdString();

    // Runs the unpacked binary, not the one from the build tree, so the test covers what the
    // package installs.
    e2e::EditorProcess editor({.binary = binary});
    ASSERT_TRUE(editor.started()) << editor.process().readAllStandardError().toStdString();
    editor.key(QStringLiteral("Escape"));
    EXPECT_EQ(editor.waitForExit(), 0);
}

} // namespace
