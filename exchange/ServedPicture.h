// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QImage>
#include <QMimeData>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace exchange {

// The finished picture as this program hands it to other programs (the clipboard, its
// keeper, a drag): the pixels and a PNG of them, made off the interface thread, so that a
// program asking for image/png gets it at once.
struct ServedPicture {
    QImage image;
    QByteArray png;
    // For an animation, every frame: its GIF, and the file that holds it for programs that
    // take files rather than image data (chat programs prefer them). Empty for a still.
    QByteArray gif;
    QString gifFile;
};

inline const QString kPngMime = QStringLiteral("image/png");
inline const QString kGifMime = QStringLiteral("image/gif");
inline const QString kUriListMime = QStringLiteral("text/uri-list");
// What GNOME's file manager puts on the clipboard when it copies files, and what many
// programs look for to paste them.
inline const QString kCopiedFilesMime = QStringLiteral("x-special/gnome-copied-files");

// A local file as text/uri-list gives it: bytes when asked for bytes, else a list of URLs.
QVariant fileListData(const QString &path, QMetaType type);

// The PNG of what is served, made for speed (codec::encodeFastPng): some ten times faster
// than Qt's default on a photo. Empty on failure.
QByteArray servedPng(const QImage &image);

// The picture's data: image/png from the PNG made beforehand, and the pixels, from which
// Qt offers the other image formats when a program asks for one of them; for an animation
// also image/gif, and its file as text/uri-list and as a file manager's copy.
class ServedPictureData : public QMimeData {
public:
    explicit ServedPictureData(ServedPicture picture);

    QStringList formats() const override;
    bool hasFormat(const QString &mimeType) const override;
    const ServedPicture &picture() const { return m_picture; }

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override;

private:
    const ServedPicture m_picture;
};

} // namespace exchange
