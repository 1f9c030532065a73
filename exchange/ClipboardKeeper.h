// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace exchange {

// The hidden argument that starts the program as the keeper of a picture on the clipboard.
inline constexpr char kKeepClipboardArgument[] = "--keep-clipboard";

// Called as the editor ends. Where the editor owns the clipboard with a picture on X11 and
// no clipboard manager runs to take it over (Qt's X11 plugin hands the clipboard to one at
// exit), starts `program --keep-clipboard` detached to go on serving the picture, and waits
// until it owns the clipboard. True when a keeper took the picture over.
bool handOverClipboard(const QString &program);

// The keeper: places the picture read from standard input on the clipboard and serves it
// until another program takes the clipboard over; with an animation's GIF file (the argument
// after kKeepClipboardArgument), that GIF and the file too. argv[0] is the program's name.
int keepClipboard(char *program, const char *gifFile = nullptr);

} // namespace exchange
