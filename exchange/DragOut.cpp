// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/DragOut.h"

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

namespace exchange {
namespace {

const QString kImage = QStringLiteral("application/x-qt-image");
const QString kUriList = QStringLiteral("text/uri-list");

// What a drag carries besides the pixels: the PNG and its file.
struct Made {
    QByteArray png;
    bool written = false;
};

// A scratch file in our own folder: it needs no flush to disk.
Made makeFile(const QImage &picture, const QString &path)
{
    Made made{servedPng(picture)};
    if (made.png.isEmpty())
        return made;
    QFile file(path);
    made.written =
        file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write(made.png) == made.png.size() && file.flush();
    if (!made.written)
        file.remove();
    return made;
}

// The picture's PNG and its file, made in the background from the moment the drag starts:
// a target asks for them when the picture is dropped, by when they are usually ready; one
// that asks sooner waits for the rest of the encoding, never for all of it.
class PictureMimeData : public QMimeData {
public:
    PictureMimeData(QImage picture, QFuture<Made> made, QString path)
        : m_picture(std::move(picture)), m_made(std::move(made)), m_path(std::move(path))
    {
    }

    QStringList formats() const override { return {kPngMime, kImage, kUriList}; }
    bool hasFormat(const QString &mimeType) const override { return formats().contains(mimeType); }

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override
    {
        if (mimeType == kImage)
            return m_picture;
        if (mimeType == kPngMime)
            return m_made.result().png;
        if (mimeType != kUriList || !m_made.result().written)
            return {};
        const QUrl url = QUrl::fromLocalFile(m_path);
        if (type.id() == QMetaType::QByteArray)
            return QByteArray(url.toEncoded() + "\r\n");
        return QVariantList{url};
    }

private:
    const QImage m_picture;
    QFuture<Made> m_made;
    const QString m_path;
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
    // The folder goes with this object: no file may be written into it after.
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
    // Named as the desktop save names its files, so the copy a file manager makes reads well;
    // a new name for each drag, since an earlier drop may not have read its file yet.
    const QString base = dateTimeText(QDateTime::currentDateTime());
    const QDir folder(m_folder.path());
    QString path = folder.filePath(base + QStringLiteral(".png"));
    for (int n = 2; QFileInfo::exists(path) || m_named.contains(path); ++n)
        path = folder.filePath(base + QStringLiteral("(%1).png").arg(n));
    m_named.insert(path);
    if (picture)
        *picture = composed;
    QFuture<Made> made = QtConcurrent::run([composed, path] { return makeFile(composed, path); });
    m_making.addFuture(QFuture<void>(made));
    return std::make_unique<PictureMimeData>(composed, std::move(made), path);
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
