// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/ServedPicture.h"

#include "codec/PngEncoder.h"

#include <QVariant>

#include <utility>

namespace exchange {
namespace {

const QString kImageMime = QStringLiteral("application/x-qt-image");

} // namespace

QByteArray servedPng(const QImage &image)
{
    return codec::encodeFastPng(image);
}

ServedPictureData::ServedPictureData(ServedPicture picture) : m_picture(std::move(picture))
{
}

QStringList ServedPictureData::formats() const
{
    QStringList offered;
    if (!m_picture.png.isEmpty())
        offered << kPngMime;
    if (!m_picture.image.isNull())
        offered << kImageMime;
    return offered;
}

bool ServedPictureData::hasFormat(const QString &mimeType) const
{
    return formats().contains(mimeType);
}

QVariant ServedPictureData::retrieveData(const QString &mimeType, QMetaType type) const
{
    if (mimeType == kPngMime && !m_picture.png.isEmpty())
        return m_picture.png;
    if (mimeType == kImageMime && !m_picture.image.isNull())
        return m_picture.image;
    return QMimeData::retrieveData(mimeType, type);
}

} // namespace exchange
