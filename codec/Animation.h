// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <vector>

namespace codec {

struct AnimationFrame {
    QImage image; // the whole canvas
    int delayMs = 0;
};

// How often an animation plays: forever, or once and then this many times again.
struct LoopCount {
    static constexpr int kForever = -1;
    int repeats = kForever;

    bool endless() const { return repeats < 0; }
    bool operator==(const LoopCount &) const = default;
};

// The frame as 32-bit opaque pixels (Format_RGB32): a translucent one shown over black, as
// the snapshot shows it. Null when the memory cannot be had.
QImage opaqueFrame(const QImage &frame);

// Frames handed out one at a time, so that an encoder holds a few of them, never all. An
// encoder calls it from one thread at a time, not always the same one.
class FrameSource {
public:
    virtual ~FrameSource() = default;
    virtual QSize size() const = 0;
    // The number of frames next() will give, as far as it is known before reading them.
    virtual int frameCount() const = 0;
    virtual LoopCount loopCount() const = 0;
    // The next frame, of size(); nothing after the last one or when a frame cannot be made.
    virtual std::optional<AnimationFrame> next() = 0;
    // Starts again from the first frame, for an encoder that reads the frames twice.
    virtual bool rewind() = 0;
};

// An animation's output costs time by its frames times its area; beyond this budget it is
// refused before any work starts. Two gigapixels are a thousand 1920 × 1080 frames, or
// eleven thousand of 480 × 360: about a minute of encoding on a small machine.
inline constexpr qint64 kMaxAnimationPixels = 2'000'000'000;
bool animationWithinBudget(QSize size, int frameCount);

// What an encoder reports and asks while it runs; both may be left empty.
struct EncodeHooks {
    // After each frame: how many are done, of how many.
    std::function<void(int done, int total)> progress;
    // Polled between frames and inside long steps; true stops the encode.
    std::function<bool()> cancelled;

    bool shouldStop() const { return cancelled && cancelled(); }
    void report(int done, int total) const
    {
        if (progress)
            progress(done, total);
    }
};

enum class EncodeError {
    None,
    Cancelled,
    NoFrames,    // the source gave no frame, or frames of another size than it declared
    OverBudget,  // frames × area beyond kMaxAnimationPixels
    OutOfMemory, // a frame's buffers could not be had
    Failed,      // the encoding library refused
};

struct EncodedAnimation {
    QByteArray data; // empty unless error is None
    EncodeError error = EncodeError::None;
    int frames = 0; // frames written, after merging frames that show the same picture

    bool ok() const { return error == EncodeError::None; }
};

// Counts the distinct colours of frames, up to a few thousand: enough to tell a drawing (flat
// colours and the shades of their anti-aliased edges) from a photo.
class ColourCount {
public:
    ColourCount();
    // The pixels of `rect` in a 32-bit picture, of any byte order.
    void add(const QImage &picture, QRect rect);
    bool photographic() const { return m_count > kDrawingColours; }

private:
    void insert(quint32 colour);

    static constexpr int kDrawingColours = 4096;
    static constexpr int kBits = 14;
    std::vector<quint32> m_slots;
    int m_count = 0;
};

// Display times of successive frames in the hundredths of a second GIF counts in, the
// rounding carried over so that the whole lasts as long as the frames' milliseconds add up to.
class CentisecondClock {
public:
    // The next frame's delay in hundredths; never below the minimum that viewers honour.
    int next(int delayMs);

    static constexpr int kMinimumCentiseconds = 2;

private:
    qint64 m_elapsedMs = 0;
    qint64 m_writtenCs = 0;
};

} // namespace codec
