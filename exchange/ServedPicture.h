// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QImage>
#include <QMimeData>
#include <QString>
#include <QStringList>

namespace exchange {

// The finished picture as this program hands it to other programs (the clipboard, its
// keeper, a drag): the pixels and a PNG of them, made off the interface thread, so that a
// program asking for image/png gets it at once.
struct ServedPicture {
    QImage image;
    QByteArray png;
};

inline const QString kPngMime = QStringLiteral("image/png");

// The PNG of what is served, made for speed (codec::encodeFastPng): some ten times faster
// than Qt's default on a photo. Empty on failure.
QByteArray servedPng(const QImage &image);

// The picture's data: image/png from the PNG made beforehand, and the pixels, from which
// Qt offers the other image formats when a program asks for one of them.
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
