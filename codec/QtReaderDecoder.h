// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "codec/PictureDecoder.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace codec {

// BMP, GIF, icon, cursor, PNG and WebP through Qt's image readers, with the reader
// chosen by the recognised format, never by sniffing the content again.
std::optional<DecodedPicture> decodeWithQt(QByteArrayView data, PictureFormat format, const DecodeLimits &limits);

// A GIF or WebP for the picture area: its first frame decoded, and its bytes kept when
// more frames follow, to be played by a FrameStream.
std::optional<DecodedPicture> decodeAnimationForDisplay(const QByteArray &data, PictureFormat format,
                                                        const DecodeLimits &limits);

// Qt refuses images above its allocation limit, 256 MB by default, which a 50-megapixel
// photo exceeds; our own limits are checked before Qt is asked.
constexpr int kQtAllocationLimitMb = 2048;

} // namespace codec
