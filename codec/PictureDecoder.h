// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "codec/DecodeCost.h"
#include "codec/SnapshotImage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QList>
#include <QSize>
#include <QtGlobal>

#include <limits>
#include <optional>

namespace codec {

// The formats the picture area recognises by their first bytes.
enum class PictureFormat { None, Jpeg, Bmp, Icon, Cursor, Gif, Pcx8, Pcx1, Png, WebP };

struct DecodedPicture {
    // Never empty; a still picture has one frame. Opaque frames are Format_RGB32,
    // frames with transparency Format_ARGB32_Premultiplied, the formats cheapest to draw.
    // An animation made by decodeForDisplay holds its first frame only.
    QList<QImage> frames;
    QList<int> frameDelaysMs; // one per frame; 0 for a still picture
    // The file of an animation whose later frames are decoded one at a time as it plays
    // (FrameStream); empty when every frame is in `frames`.
    QByteArray animationData;
    PictureFormat animationFormat = PictureFormat::None;

    QSize size() const { return frames.isEmpty() ? QSize() : frames.first().size(); }
    bool animated() const { return frames.size() > 1 || !animationData.isEmpty(); }
};

// How much one decode may take. Everything is checked against the sizes a file declares
// before any pixel memory is allocated.
struct DecodeLimits {
    // A picture is shown only if it can also be saved: the snapshot's own limit.
    static constexpr qint64 kMaxPixels = kMaxSnapshotPixels;
    static constexpr qint64 kMaxAnimationBytes = 1LL << 30;
    static constexpr int kMaxFrames = 10000;

    qint64 maxPixels = kMaxPixels; // per frame and per canvas
    // What decoding one file may cost, by its size (the rule in DecodeCost.h).
    qint64 memoryFloor = kMemoryFloorBytes;
    qint64 memoryPerFileByte = kMemoryPerFileByte;
    qint64 cpuFloorNs = kCpuFloorNs;
    qint64 cpuNsPerFileMegabyte = kCpuNsPerFileMegabyte;
    qint64 maxMemory = std::numeric_limits<qint64>::max(); // no decode may take more, whatever the file
    qint64 maxAnimationBytes = kMaxAnimationBytes;         // all frames together; later frames are dropped
    int maxFrames = kMaxFrames;
};

// The limits used by decodePicture(data): the constants above, with the memory any
// decode may take capped by the machine's physical memory.
const DecodeLimits &defaultDecodeLimits();

// Sets up Qt's image readers for the pictures decoded here; call once at start-up,
// before any decode and before threads that decode are started.
void prepareImageReaders();

// The most bytes a picture file may hold: a 32-bit BMP of kMaxPixels and its headers.
inline constexpr qint64 kMaxPictureFileBytes = 4 * DecodeLimits::kMaxPixels + (qint64{1} << 20);
// Enough of a file's start to recognise its format.
inline constexpr qsizetype kRecognitionBytes = 16;

PictureFormat recognisePicture(QByteArrayView data);

// Decodes one whole image file; nothing for data in no recognised format,
// data that fails to decode, or a picture too large to hold.
std::optional<DecodedPicture> decodePicture(QByteArrayView data);
std::optional<DecodedPicture> decodePicture(QByteArrayView data, const DecodeLimits &limits);

// As decodePicture, but an animation keeps only its first frame decoded and holds the
// file's bytes (shared, not copied) to decode the others from as it plays.
std::optional<DecodedPicture> decodeForDisplay(const QByteArray &data);
std::optional<DecodedPicture> decodeForDisplay(const QByteArray &data, const DecodeLimits &limits);

} // namespace codec
