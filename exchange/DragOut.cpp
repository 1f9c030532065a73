#include "exchange/DragOut.h"

#include "exchange/Handlers.h"
#include "exchange/SaveAs.h"
#include "exchange/SaveName.h"
#include "ui/Controls.h"
#include "ui/PictureBox.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDrag>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QUrl>
#include <QWidget>

namespace exchange {

DragOut::DragOut(const ui::Controls &controls, QObject *parent) : QObject(parent), m_controls(controls)
{
}

void DragOut::watch()
{
    m_controls.pictureArea.installEventFilter(this);
}

std::unique_ptr<QMimeData> DragOut::pictureData(QImage *picture)
{
    const QWidget &area = m_controls.pictureArea;
    const QImage composed = composePictureArea(m_controls, area.width(), area.height());
    const QByteArray png = encodePicture(composed, PictureFormat::Png);
    if (png.isEmpty() || !m_folder.isValid())
        return nullptr;
    // Named as the desktop save names its files, so the copy a file manager makes reads well;
    // a new name for each drag, since an earlier drop may not have read its file yet.
    const QString base = dateTimeText(QDateTime::currentDateTime());
    const QDir folder(m_folder.path());
    QString path = folder.filePath(base + QStringLiteral(".png"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(base + QStringLiteral("(%1).png").arg(n));
    if (!writeFileAtomically(path, png, false).written)
        return nullptr;
    if (picture)
        *picture = composed;
    auto data = std::make_unique<QMimeData>();
    data->setData(QStringLiteral("image/png"), png);
    // Qt serves image/* formats to other programs from the image, not from the raw data.
    data->setImageData(composed);
    data->setUrls({QUrl::fromLocalFile(path)});
    return data;
}

bool DragOut::eventFilter(QObject *watched, QEvent *event)
{
    QWidget &area = m_controls.pictureArea;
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
