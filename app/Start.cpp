// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Start.h"

#include "app/CommandLine.h"
#include "app/Editor.h"
#include "app/EditorState.h"
#include "app/EndOnSignal.h"
#include "exchange/ClipboardKeeper.h"
#include "ui/Platform.h"
#include "ui/Window.h"

#include <QApplication>

#include <cstdio>

namespace app {

int start(int argc, char **argv)
{
    // The editor's own keeper of a copied picture, started as the editor ended.
    if ((argc == 2 || argc == 3) && qstrcmp(argv[1], exchange::kKeepClipboardArgument) == 0)
        return exchange::keepClipboard(argv[0], argc == 3 ? argv[2] : nullptr);

    const CommandLine line = parseCommandLine(commandLineArguments(argc, argv), workingDirectory());
    if (line.action == CommandLine::Action::Help) {
        std::fputs(qPrintable(usageText()), stdout);
        return 0;
    }
    if (line.action == CommandLine::Action::Version) {
        std::printf("zanvo %s\n", ZANVO_VERSION);
        return 0;
    }
    if (!line.ignored.isEmpty())
        std::fprintf(stderr, "zanvo: ignoring %s\n", qPrintable(line.ignored.join(QLatin1Char(' '))));

    // Qt gets the program name alone, so none of its own options can reach the window.
    int platformArgc = 1;
    char *platformArgv[] = {argv[0], nullptr};
    QApplication platform(platformArgc, platformArgv);
    // Every place in the window definition is a left-to-right one.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    // Lets the desktop match the window to its menu entry and icon (the Wayland app id).
    QGuiApplication::setDesktopFileName(QStringLiteral(ZANVO_APP_ID));
    ui::preparePlatform();
    // A session that ends, or Ctrl+C, closes the window as its close button would.
    const EndOnSignal endOnSignal([] { QApplication::closeAllWindows(); });

    captionFont() = newCaptionFont();
    qAddPostRoutine(exitCleanup);

    int code = 0;
    {
        Editor editor(*captionFont(), dragState());
        QString why;
        if (!editor.load(&why)) {
            exitCleanup();
            std::fprintf(stderr, "zanvo: the main window cannot be loaded: %s\n", qPrintable(why));
            return -1;
        }
        editor.open();
        editor.openFiles(line.files);
        code = QApplication::exec();
        editor.window().beginEnding();
        // A save begun before the window closed still ends on disk.
        editor.finishWrites();
        // The window is gone; a copied picture stays pasteable after the editor.
        exchange::handOverClipboard(QCoreApplication::applicationFilePath());
    }
    return code;
}

} // namespace app
