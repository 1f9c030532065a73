// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/DragOut.h"

#include "exchange/Handlers.h"
#include "exchange/SaveName.h"
#include "ui/Controls.h"
#include "ui/PictureBox.h"

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QUrl>
#include <QVariant>
#include <QWidget>

namespace exchange {
namespace {

const QString kPng = QStringLiteral("image/png");
const QString kImage = QStringLiteral("application/x-qt-image");
const QString kUriList = QStringLiteral("text/uri-list");

// The picture's PNG and its file, made only when a target first asks for them: a large
// picture takes seconds to encode, which a drag should not wait for before it starts, nor
// pay at all when it ends nowhere.
class PictureMimeData : public QMimeData {
public:
    PictureMimeData(QImage picture, QString path) : m_picture(std::move(picture)), m_path(std::move(path)) {}

    QStringList formats() const override { return {kPng, kImage, kUriList}; }
    bool hasFormat(const QString &mimeType) const override { return formats().contains(mimeType); }

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override
    {
        if (mimeType == kImage)
            return m_picture;
        if (mimeType == kPng)
            return png();
        if (mimeType != kUriList || !writeFile())
            return {};
        const QUrl url = QUrl::fromLocalFile(m_path);
        if (type.id() == QMetaType::QByteArray)
            return QByteArray(url.toEncoded() + "\r\n");
        return QVariantList{url};
    }

private:
    const QByteArray &png() const
    {
        if (m_png.isEmpty()) {
            QBuffer buffer(&m_png);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "png");
            // The lightest compression: several times faster than the default, still lossless.
            writer.setQuality(85);
            if (!writer.write(m_picture))
                m_png.clear();
        }
        return m_png;
    }

    // A scratch file in our own folder: it needs no flush to disk.
    bool writeFile() const
    {
        if (m_written)
            return true;
        if (png().isEmpty())
            return false;
        QFile file(m_path);
        m_written =
            file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write(m_png) == m_png.size() && file.flush();
        if (!m_written)
            file.remove();
        return m_written;
    }

    const QImage m_picture;
    const QString m_path;
    mutable QByteArray m_png;
    mutable bool m_written = false;
};

} // namespace

DragOut::DragOut(const ui::Controls &controls, QObject *parent)
    : QObject(parent), m_controls(controls), m_area(controls.pictureArea)
{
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
    return std::make_unique<PictureMimeData>(composed, path);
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
    const QPixmap thumbnail =
        QPixmap::fromImage(picture.scaled(160, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    drag->setPixmap(thumbnail);
    drag->setHotSpot(QPoint(thumbnail.width() / 2, thumbnail.height() / 2));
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
