// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/DragOut.h"

#include "exchange/AnimationOut.h"
#include "exchange/Handlers.h"
#include "exchange/SaveName.h"
#include "exchange/ServedPicture.h"
#include "ui/Controls.h"
#include "ui/PictureBox.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <memory>

namespace exchange {
namespace {

const QString kImage = QStringLiteral("application/x-qt-image");

// What a drag carries besides the pixels: the PNG, an animation's GIF, and the file.
struct Made {
    QByteArray png;
    QByteArray gif;
    bool written = false;
};

using StopFlag = std::shared_ptr<std::atomic<bool>>;

// A scratch file in our own folder: it needs no flush to disk. For an animation the file is
// its GIF, the frame shown going along as PNG for targets that take only stills.
Made makeFile(const QImage &picture, const std::shared_ptr<codec::AnimationFrames> &frames, const QString &path,
              const StopFlag &stop)
{
    Made made{servedPng(picture)};
    if (made.png.isEmpty())
        return made;
    if (frames) {
        codec::EncodeHooks hooks;
        hooks.cancelled = [stop] { return stop->load(); };
        made.gif = encodeAnimation(*frames, AnimationFormat::Gif, hooks).data;
        if (made.gif.isEmpty())
            return made;
    }
    const QByteArray &bytes = frames ? made.gif : made.png;
    QFile file(path);
    made.written =
        file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write(bytes) == bytes.size() && file.flush();
    if (!made.written)
        file.remove();
    return made;
}

// The picture's PNG and its file, made in the background from the moment the drag starts:
// a target asks for them when the picture is dropped, by when they are usually ready; one
// that asks sooner waits for the rest of the encoding, never for all of it. What is still
// being made once the drag's data is gone is stopped: nobody can ask for it any more.
class PictureMimeData : public QMimeData {
public:
    PictureMimeData(QImage picture, QFuture<Made> made, QString path, bool animated, StopFlag stop)
        : m_picture(std::move(picture)), m_made(std::move(made)), m_path(std::move(path)), m_animated(animated),
          m_stop(std::move(stop))
    {
    }
    ~PictureMimeData() override { m_stop->store(true); }

    QStringList formats() const override
    {
        return m_animated ? QStringList{kPngMime, kGifMime, kImage, kUriListMime}
                          : QStringList{kPngMime, kImage, kUriListMime};
    }
    bool hasFormat(const QString &mimeType) const override { return formats().contains(mimeType); }

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override
    {
        if (mimeType == kImage)
            return m_picture;
        if (mimeType == kPngMime)
            return m_made.result().png;
        if (mimeType == kGifMime && m_animated)
            return m_made.result().gif;
        if (mimeType != kUriListMime || !m_made.result().written)
            return {};
        return fileListData(m_path, type);
    }

private:
    const QImage m_picture;
    QFuture<Made> m_made;
    const QString m_path;
    const bool m_animated;
    const StopFlag m_stop;
};

// The drag's picture under the pointer: a large picture is first brought near the size
// by dropping pixels, so that smoothing reads thousands of pixels, not millions.
QPixmap thumbnail(const QImage &picture)
{
    constexpr int kSide = 160;
    QImage near = picture;
    if (near.width() > 4 * kSide || near.height() > 4 * kSide)
        near = near.scaled(4 * kSide, 4 * kSide, Qt::KeepAspectRatio, Qt::FastTransformation);
    return QPixmap::fromImage(near.scaled(kSide, kSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace

DragOut::DragOut(const ui::Controls &controls, QObject *parent)
    : QObject(parent), m_controls(controls), m_area(controls.pictureArea)
{
}

DragOut::~DragOut()
{
    // The folder goes with this object: no file may be written into it after, and an
    // animation still being encoded for a drag is of no use to anyone.
    for (const std::weak_ptr<std::atomic<bool>> &stop : m_stops)
        if (const auto flag = stop.lock())
            flag->store(true);
    m_making.waitForFinished();
}

void DragOut::watch()
{
    m_area.installEventFilter(this);
}

std::unique_ptr<QMimeData> DragOut::pictureData(QImage *picture)
{
    const QWidget &area = m_controls.pictureArea;
    const QImage composed = composePictureArea(m_controls, area.width(), area.height());
    if (composed.isNull() || !m_folder.isValid())
        return nullptr;
    // An animation goes out as every frame, composed as this one was; one too large to encode
    // goes as the frame shown, as a still would.
    std::shared_ptr<codec::AnimationFrames> frames = shownAnimation(m_controls);
    if (frames && !animationRefusal(*frames).isEmpty())
        frames.reset();
    // Named as the desktop save names its files, so the copy a file manager makes reads well;
    // a new name for each drag, since an earlier drop may not have read its file yet.
    const QString suffix = frames ? QStringLiteral("gif") : QStringLiteral("png");
    const QString base = dateTimeText(QDateTime::currentDateTime());
    const QDir folder(m_folder.path());
    QString path = folder.filePath(base + u'.' + suffix);
    for (int n = 2; QFileInfo::exists(path) || m_named.contains(path); ++n)
        path = folder.filePath(base + QStringLiteral("(%1).").arg(n) + suffix);
    m_named.insert(path);
    if (picture)
        *picture = composed;
    auto stop = std::make_shared<std::atomic<bool>>(false);
    std::erase_if(m_stops, [](const std::weak_ptr<std::atomic<bool>> &old) { return old.expired(); });
    m_stops.push_back(stop);
    QFuture<Made> made =
        QtConcurrent::run([composed, frames, path, stop] { return makeFile(composed, frames, path, stop); });
    m_making.addFuture(QFuture<void>(made));
    return std::make_unique<PictureMimeData>(composed, std::move(made), path, frames != nullptr, std::move(stop));
}

bool DragOut::eventFilter(QObject *watched, QEvent *event)
{
    QWidget &area = m_area;
    if (watched != &area)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint pos = mouse->position().toPoint();
        // Only the picture itself: the mask, a child of the area, has its own drag.
        m_pressedAt.reset();
        if (mouse->button() == Qt::LeftButton && !area.childAt(pos) && !QWidget::mouseGrabber())
            m_pressedAt = pos;
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_pressedAt)
            break;
        if (!mouse->buttons().testFlag(Qt::LeftButton)) {
            m_pressedAt.reset();
            break;
        }
        if ((mouse->position().toPoint() - *m_pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
            m_pressedAt.reset();
            startDrag();
        }
        break;
    }
    case QEvent::MouseButtonRelease: m_pressedAt.reset(); break;
    default: break;
    }
    // Whatever the window does with the pointer today goes on as before.
    return false;
}

void DragOut::startDrag()
{
    QImage picture;
    std::unique_ptr<QMimeData> data = pictureData(&picture);
    if (!data)
        return;
    QWidget &area = m_controls.pictureArea;
    auto *drag = new QDrag(&area);
    const QPixmap shown = thumbnail(picture);
    drag->setPixmap(shown);
    drag->setHotSpot(QPoint(shown.width() / 2, shown.height() / 2));
    drag->setMimeData(data.release());
    if (m_runner) {
        m_runner(*drag);
        drag->deleteLater();
        return;
    }
    // Qt deletes the drag itself once the target has taken its data, which on X can be
    // after exec returns: deleting it here would take the data away from a slow target.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

} // namespace exchange
