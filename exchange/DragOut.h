// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QFutureSynchronizer>
#include <QObject>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QDrag;
class QImage;
class QMimeData;
class QWidget;

namespace ui {
struct Controls;
}

namespace exchange {

// Drags the finished picture out of the picture area, as a PNG file and as PNG data: a press
// on the picture itself (not on the caption or the mask) moved beyond the start distance
// starts it. The files made for drags live in a private folder removed with this object.
class DragOut : public QObject {
public:
    // Runs the drag; tests replace it, since a real one blocks until it is dropped.
    using Runner = std::function<Qt::DropAction(QDrag &)>;

    DragOut(const ui::Controls &controls, QObject *parent);
    ~DragOut() override;

    // Starts watching the picture area's pointer events.
    void watch();
    QString folder() const { return m_folder.path(); }
    // The picture area's snapshot as an image, as image/png and as the URI of a PNG file in
    // the folder, encoded and written in the background from now on; null when there is
    // no picture. For an animation the file is a GIF of every frame, also given as image/gif.
    std::unique_ptr<QMimeData> pictureData(QImage *picture = nullptr);
    void setRunner(Runner runner) { m_runner = std::move(runner); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startDrag();

    const ui::Controls &m_controls; // read only while the user drags: it ends before the window
    QWidget &m_area;                // the picture area, which the filter compares during teardown too
    QTemporaryDir m_folder;
    std::optional<QPoint> m_pressedAt;
    QSet<QString> m_named;                                 // file names given to drags, written or not yet
    QFutureSynchronizer<void> m_making;                    // the files being written
    std::vector<std::weak_ptr<std::atomic<bool>>> m_stops; // stop what is still being made for a drag
    Runner m_runner;
};

} // namespace exchange
