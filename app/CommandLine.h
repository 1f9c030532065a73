// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

namespace app {

// What the command line asks for. Qt never sees the arguments: its own options
// (-reverse, -style, -qwindowtitle, …) would change the window, so they are set aside here.
struct CommandLine {
    enum class Action { Run, Help, Version };
    Action action = Action::Run;
    QStringList files;   // absolute paths, in the order given
    QStringList ignored; // options set aside, each with its value where it takes one
};

// arguments: the command line without the program name.
CommandLine parseCommandLine(const QStringList &arguments, const QString &workingDirectory);

// The arguments after the program name, and the working folder, with every byte of their
// names kept (ui/FileName.h), so that a file whose name is not UTF-8 opens too.
QStringList commandLineArguments(int argc, const char *const *argv);
QString workingDirectory();

QString usageText();

} // namespace app
