// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/ClipboardKeeper.h"

#include "codec/PictureDecoder.h"
#include "exchange/Handlers.h"
#include "exchange/ServedPicture.h"

#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

namespace exchange {
namespace {

// How long the ending editor waits for the keeper to take the clipboard.
constexpr int kTakeOverMs = 3000;

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// A program that holds the CLIPBOARD_MANAGER selection keeps clipboards of programs that end.
bool clipboardManagerRuns()
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    static constexpr char kManager[] = "CLIPBOARD_MANAGER";
    const xcb_intern_atom_cookie_t atomCookie = xcb_intern_atom(connection, 1, sizeof kManager - 1, kManager);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, atomCookie, nullptr), &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return false;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr),
        &std::free);
    return owner && owner->owner != XCB_WINDOW_NONE;
}

// The PNG of the picture this program placed on the clipboard, while it still owns it:
// the one made when it was copied.
QByteArray ownedPng()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard || !clipboard->ownsClipboard())
        return {};
    const QMimeData *data = clipboard->mimeData(QClipboard::Clipboard);
    if (!data)
        return {};
    if (const QByteArray png = data->hasFormat(kPngMime) ? data->data(kPngMime) : QByteArray(); !png.isEmpty())
        return png;
    return data->hasImage() ? servedPng(qvariant_cast<QImage>(data->imageData())) : QByteArray();
}

// The file of the animation this program placed on the clipboard along with the picture,
// while it still owns it; empty for a still.
QString ownedGifFile()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard || !clipboard->ownsClipboard())
        return {};
    const QMimeData *data = clipboard->mimeData(QClipboard::Clipboard);
    if (!data || !data->hasFormat(kGifMime) || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    return urls.size() == 1 && urls.first().isLocalFile() ? urls.first().toLocalFile() : QString();
}

// The animation's GIF from its file, when the file still holds one.
QByteArray readGif(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.read(codec::kMaxPictureFileBytes + 1);
    if (bytes.size() > codec::kMaxPictureFileBytes || codec::recognisePicture(bytes) != codec::PictureFormat::Gif)
        return {};
    return bytes;
}

} // namespace

bool handOverClipboard(const QString &program)
{
    if (!onX11())
        return false;
    if (clipboardManagerRuns())
        return false;
    const QByteArray png = ownedPng();
    if (png.isEmpty())
        return false;

    // The PNG that was served goes on being served as it is.
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("zanvo-clipboard-XXXXXX.png")));
    if (!file.open() || file.write(png) != png.size() || !file.flush())
        return false;

    QProcess keeper;
    keeper.setProgram(program);
    QStringList arguments{QString::fromLatin1(kKeepClipboardArgument)};
    // An animation's file goes on being named, and its GIF served, from the file itself.
    if (const QString gif = ownedGifFile(); !gif.isEmpty())
        arguments << gif;
    keeper.setArguments(arguments);
    // The keeper reads the file as its standard input, opened before it starts, so the
    // file can go as soon as the keeper runs.
    keeper.setStandardInputFile(file.fileName());
    keeper.setStandardOutputFile(QProcess::nullDevice());
    keeper.setStandardErrorFile(QProcess::nullDevice());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // It has no window: nothing for the session to save or restore.
    environment.remove(QStringLiteral("SESSION_MANAGER"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    keeper.setProcessEnvironment(environment);
    keeper.setWorkingDirectory(QDir::rootPath());
    if (!keeper.startDetached())
        return false;

    // Until the keeper takes the clipboard, this program serves it; a paste in between
    // then never comes back empty.
    QClipboard *clipboard = QGuiApplication::clipboard();
    QEventLoop wait;
    QTimer::singleShot(kTakeOverMs, &wait, &QEventLoop::quit);
    QObject::connect(clipboard, &QClipboard::changed, &wait, [&wait, clipboard](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard())
            wait.quit();
    });
    if (clipboard->ownsClipboard())
        wait.exec();
    return !clipboard->ownsClipboard();
}

int keepClipboard(char *program, const char *gifFile)
{
    int argc = 1;
    char *argv[] = {program, nullptr};
    QGuiApplication application(argc, argv);
    if (!onX11())
        return 1;
    codec::prepareImageReaders();

    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = input.read(codec::kMaxPictureFileBytes + 1);
    if (bytes.size() > codec::kMaxPictureFileBytes || codec::recognisePicture(bytes) != codec::PictureFormat::Png)
        return 1;
    // The pixels too, from which Qt makes the other image formats a program may ask for.
    const std::optional<codec::DecodedPicture> picture = codec::decodePicture(bytes);
    if (!picture)
        return 1;

    QClipboard *clipboard = QGuiApplication::clipboard();
    ServedPicture served{picture->frames.first(), bytes, {}, {}};
    if (gifFile) {
        served.gifFile = QFile::decodeName(gifFile);
        served.gif = readGif(served.gifFile);
        if (served.gif.isEmpty())
            served.gifFile.clear();
    }
    clipboard->setMimeData(new ServedPictureData(std::move(served)), QClipboard::Clipboard); // the clipboard owns it
    if (!clipboard->ownsClipboard())
        return 1;
    // Once another program copies something, the picture is no longer the clipboard's.
    QObject::connect(clipboard, &QClipboard::changed, &application, [clipboard](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard())
            QCoreApplication::quit();
    });
    return QGuiApplication::exec();
}

} // namespace exchange
