// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "codec/AnimationFrames.h"
#include "codec/JobProgress.h"
#include "codec/PictureDecoder.h"
#include "codec/SnapshotImage.h"
#include "exchange/Context.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace ui {
struct JobFeedback;
}

namespace exchange {

// The picture area as it shows now, its shown children and the caption over it included,
// drawn off screen and scaled to the requested size; null for a side of 0 or a size too
// large to hold (checked before anything is allocated). Drawn into the canvas when it has
// the area's size.
QImage composePictureArea(const ui::Controls &controls, int width, int height, QImage canvas = QImage());

// Memory for a picture of this size made ready to draw into, as composePictureArea needs
// it: made off the interface thread, it leaves that thread only the drawing. Null when the
// size is too large or the memory cannot be had.
QImage pictureCanvas(QSize size);

// composePictureArea once its canvas is ready, made in the background; then `composed`
// runs with the picture. A save passes finishBeforeExit, so that it is done even when the
// window closes meanwhile.
void composeInBackground(const ui::Controls &controls, int width, int height, std::function<void(QImage)> composed,
                         bool finishBeforeExit);

// What lies over the picture in the area: its shown children and the caption where it lies
// over the area, on a transparent picture of the area's size; null when it cannot be had.
QImage composeOverlay(const ui::Controls &controls);

// Whether the picture area shows an animation, whose ways out then give every frame.
bool showsAnimation(const ui::Controls &controls);

// The frames of the animation the area shows, each composed as composePictureArea composes
// the frame shown, to be read on any thread; null when the picture is still.
std::unique_ptr<codec::AnimationFrames> shownAnimation(const ui::Controls &controls);

// The same picture as a 24-bit BMP file; empty where composePictureArea gives null.
codec::SnapshotImage takeSnapshot(const ui::Controls &controls, int width, int height);

// A picture made off the interface thread (read and decoded); nothing when there is none.
using PictureWork = std::function<std::optional<codec::DecodedPicture>(codec::JobProgress &)>;

// Starts loading a picture: the work runs in the background, and the picture it gives is
// shown as a dropped one through `apply` (the context's applyLater when empty); when it
// gives none, `none` runs. The load supersedes one still running, whose result is dropped.
void loadPicture(Context &ctx, PictureWork work, StepRunner apply = {}, std::function<void()> none = {});
// Drops the load still running, if any: the picture shown stays.
void cancelLoading(Context &ctx);

// Loads the first of the files that is a picture, as a drop of them does. The files are
// opened at once and read and decoded in the background.
void loadFiles(Context &ctx, const QStringList &paths, StepRunner apply = {});
// got-file of the drop target: loads the first dropped file that is a picture.
void fileDropped(Context &ctx, const QString &text);
// Shows a picture as a dropped one: the picture area takes its size.
void showPicture(Context &ctx, codec::DecodedPicture picture);

// Click of "保存到桌面" and of "复制图片". The picture is composed at the click; its
// encoding and writing run in the background and the button tells the outcome after.
void saveClicked(Context &ctx);
void copyClicked(Context &ctx);
// What a save shows while it runs, the desktop save and save-as alike.
ui::JobFeedback saveFeedback();

} // namespace exchange
