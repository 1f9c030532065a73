// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/ServedPicture.h"

#include "codec/PngEncoder.h"

#include <QUrl>
#include <QVariant>

#include <utility>

namespace exchange {
namespace {

// Qt's own type for a QImage in mime data; offered last, after the encoded formats.
const QString kImageMime = QStringLiteral("application/x-qt-image");

} // namespace

QByteArray servedPng(const QImage &image)
{
    return codec::encodeFastPng(image);
}

ServedPictureData::ServedPictureData(ServedPicture picture) : m_picture(std::move(picture))
{
}

QVariant fileListData(const QString &path, QMetaType type)
{
    const QUrl url = QUrl::fromLocalFile(path);
    if (type.id() == QMetaType::QByteArray)
        return QByteArray(url.toEncoded() + "\r\n");
    return QVariantList{url};
}

QStringList ServedPictureData::formats() const
{
    QStringList offered;
    // PNG first: some compositors keep only the first type offered once the editor ends,
    // and every program takes a still.
    if (!m_picture.png.isEmpty())
        offered << kPngMime;
    if (!m_picture.gif.isEmpty())
        offered << kGifMime;
    // The GIF file goes under two types, one for each way programs paste files.
    if (!m_picture.gifFile.isEmpty())
        offered << kUriListMime << kCopiedFilesMime;
    // A null image offers nothing here, so a program asking for another image format gets no
    // answer for it.
    if (!m_picture.image.isNull())
        offered << kImageMime;
    return offered;
}

bool ServedPictureData::hasFormat(const QString &mimeType) const
{
    // Built from formats() so that the two never disagree about what is offered.
    return formats().contains(mimeType);
}

QVariant ServedPictureData::retrieveData(const QString &mimeType, QMetaType type) const
{
    // Each member is served only when it is set, matching the check in formats() for the same
    // type.
    if (mimeType == kPngMime && !m_picture.png.isEmpty())
        return m_picture.png;
    if (mimeType == kImageMime && !m_picture.image.isNull())
        return m_picture.image;
    if (mimeType == kGifMime && !m_picture.gif.isEmpty())
        return m_picture.gif;
    if (mimeType == kUriListMime && !m_picture.gifFile.isEmpty())
        return fileListData(m_picture.gifFile, type);
    // The file manager's form: the word "copy", a newline, then the file's URL, with no line end
    // after it.
    if (mimeType == kCopiedFilesMime && !m_picture.gifFile.isEmpty())
        return QByteArray("copy\n" + QUrl::fromLocalFile(m_picture.gifFile).toEncoded());
    // Anything not held here goes to QMimeData's own handling.
    return QMimeData::retrieveData(mimeType, type);
}

} // namespace exchange
