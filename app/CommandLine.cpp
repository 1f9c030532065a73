// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLine.h"

#include "ui/FileName.h"

#include <QDir>
#include <QLatin1String>
#include <QUrl>

#include <climits>
#include <unistd.h>

#include <algorithm>
#include <array>

namespace app {
namespace {

// Qt's options that take the next argument as their value; that value is no file.
bool takesValue(QStringView option)
{
    // Each name is compared with the option after its leading dashes are stripped, so "-style" and
    // "--style" both match "style"; the comparison is exact and case-sensitive, so "-stylesheet"
    // matches "stylesheet" and never "style".
    static constexpr std::array<QLatin1String, 16> kValued = {
        QLatin1String("display"),       QLatin1String("geometry"),     QLatin1String("icon"),
        QLatin1String("name"),          QLatin1String("platform"),     QLatin1String("platformpluginpath"),
        QLatin1String("platformtheme"), QLatin1String("plugin"),       QLatin1String("qwindowgeometry"),
        QLatin1String("qwindowicon"),   QLatin1String("qwindowtitle"), QLatin1String("session"),
        QLatin1String("style"),         QLatin1String("stylesheet"),   QLatin1String("title"),
        QLatin1String("visual"),
    };
    return std::any_of(kValued.begin(), kValued.end(), [option](QLatin1String name) { return option == name; });
}

// A "file:" argument that yields a local path is used as that path; any other argument, including
// a "file:" text that yields an empty path, is resolved against here. cleanPath folds "." and
// "..", so "../b.png" given in /home/u/pics becomes /home/u/b.png.
QString absolutePath(const QString &argument, const QDir &here)
{
    // Launchers may hand over a file URI instead of a path.
    if (argument.startsWith(QLatin1String("file:"))) {
        if (const QString path = ui::localFilePath(QUrl(argument)); !path.isEmpty())
            return QDir::cleanPath(path);
    }
    return QDir::cleanPath(here.absoluteFilePath(argument));
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments, const QString &workingDirectory)
{
    CommandLine line;
    const QDir here(workingDirectory);
    bool optionsEnded = false;
    // Arguments are read left to right, and a flag is consumed together with its value, so the
    // index can move by two in one pass.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // After "--", every argument is taken as a file, even "-x" or "--help"; before it, only an
        // argument without a leading '-' is a file.
        if (optionsEnded || !argument.startsWith(QLatin1Char('-'))) {
            line.files << absolutePath(argument, here);
            continue;
        }
        if (argument == QLatin1String("-")) {
            line.ignored << argument; // standard input is not read
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // A later --help or --version replaces an earlier action, so the last one given wins;
        // files named around them are still collected.
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            line.action = CommandLine::Action::Help;
            continue;
        }
        if (argument == QLatin1String("--version")) {
            line.action = CommandLine::Action::Version;
            continue;
        }
        // Qt reads "--style" as "-style"; "-style=x" carries its value along.
        QStringView option = QStringView(argument).mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        // The option is set aside before its value is looked at. "-style fusion" sets both aside,
        // "-style=fusion" only itself, and a trailing "-style" with nothing after it only itself;
        // an unknown option such as "-reverse" never takes a value.
        line.ignored << argument;
        if (!option.contains(QLatin1Char('=')) && takesValue(option) && i + 1 < arguments.size())
            line.ignored << arguments.at(++i);
    }
    return line;
}

// Starts at 1, so argv[0], the program name, is never part of the result.
QStringList commandLineArguments(int argc, const char *const *argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << ui::fileNameFromBytes(argv[i]);
    return arguments;
}

QString workingDirectory()
{
    // getcwd fails when the folder's path does not fit PATH_MAX bytes or the folder is gone; Qt's
    // current path is then used instead.
    std::array<char, PATH_MAX> path{};
    if (::getcwd(path.data(), path.size()))
        return ui::fileNameFromBytes(path.data());
    return QDir::currentPath();
}

QString usageText()
{
    return QStringLiteral("usage: zanvo [FILE]...\n"
                          "Starts the editor; FILE is loaded as if it were dropped on the picture area.\n"
                          "  -h, --help     show this text\n"
                          "      --version  show the version\n");
}

} // namespace app
