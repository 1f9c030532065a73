// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExportFixture.h"

#include "exchange/DragOut.h"
#include "exchange/Handlers.h"
#include "ui/Buttons.h"
#include "ui/Label.h"
#include "ui/PictureBox.h"
#include "ui/Window.h"

#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include <optional>

namespace exchange::test {
namespace {

// The editor shows a stretched picture with a caption. Its drag-out runner is swapped for one that
// records each started drag's MIME formats and reports a copy without entering a real drag loop.
class DragOutTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        showPicture(quadrantPicture(QSize(60, 40)), QSize(300, 200));
        placeCaption(QStringLiteral("配字"), QPoint(40, 120), QSize(200, 40));
        // Each entry in `drags` is one started drag, so a table row can count drags and inspect
        // the formats offered by the first one.
        editor.dragOut().setRunner([this](QDrag &started) {
            drags.append(started.mimeData()->formats());
            return Qt::CopyAction;
        });
    }

    // The point is in the area's own coordinates, and the global position is mapped from it.
    // sendEvent delivers the event synchronously, so the area's handlers have finished by the time
    // this returns.
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QWidget &target = area();
        QMouseEvent event(type, QPointF(at), QPointF(target.mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(&target, &event);
    }

    QList<QStringList> drags;
};

TEST_F(DragOutTest, CarriesTheSnapshotAsPngDataAndAsAFileInItsOwnFolder)
{
    QImage composed;
    // pictureData() also hands back the image it composed, which is why the image, PNG and file
    // payloads are all compared against `composed`.
    const std::unique_ptr<QMimeData> data = editor.dragOut().pictureData(&composed);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()), composed);
    const QImage png = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
    EXPECT_EQ(differingPixels(png, composePictureArea(controls(), 300, 200)), 0);
    EXPECT_EQ(png.size(), QSize(300, 200));
    ASSERT_EQ(data->urls().size(), 1);
    const QString file = data->urls().first().toLocalFile();
    // The dropped file sits in the drag-out's own folder. The empty savedFiles() then shows the
    // fixture's save folder was not touched.
    EXPECT_EQ(QFileInfo(file).absolutePath(), QDir(editor.dragOut().folder()).absolutePath());
    EXPECT_EQ(differingPixels(QImage(file, "PNG"), png), 0);
    EXPECT_TRUE(savedFiles().isEmpty()) << "nothing on the desktop";

    // A second drag gets a file of its own; both go with the folder.
    const std::unique_ptr<QMimeData> again = editor.dragOut().pictureData();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->urls().first().toLocalFile(), file);
    // The second DragOut lives in std::optional so reset() can end it mid-test. Its folder should
    // vanish with it, taking the dropped file along.
    std::optional<DragOut> other(std::in_place, controls(), nullptr);
    const std::unique_ptr<QMimeData> owned = other->pictureData();
    ASSERT_NE(owned, nullptr);
    ASSERT_TRUE(QFileInfo::exists(owned->urls().first().toLocalFile()));
    const QString otherFolder = other->folder();
    other.reset();
    EXPECT_FALSE(QFileInfo::exists(otherFolder));
}

// Only a press on the bare picture moved beyond the start distance drags the picture out.
TEST_F(DragOutTest, StartsOnlyFromThePictureBeyondTheStartDistance)
{
    showMask(QRect(10, 10, 80, 60), QColor(10, 200, 10));
    // Two pixels past Qt's start distance, so a move of `far` should start a drag while a move of
    // 1 should not.
    const int far = QApplication::startDragDistance() + 2;
    struct Row {
        const char *what;
        QPoint press;
        Qt::MouseButton button;
        int moveBy;
        bool release;
        int drags;
    };
    // Only the "drag" row expects a drag. A negative moveBy means the button is released first and
    // the pointer then moves `far` with nothing held. The mask row presses at (20,20), inside the
    // mask's 10,10–90,70 rectangle.
    const Row rows[] = {
        {"click", {200, 150}, Qt::LeftButton, 0, true, 0},
        {"tiny move", {200, 150}, Qt::LeftButton, 1, false, 0},
        {"drag", {200, 150}, Qt::LeftButton, far, false, 1},
        {"released before moving", {200, 150}, Qt::LeftButton, -far, true, 0},
        {"right button", {200, 150}, Qt::RightButton, far, false, 0},
        {"on the mask", {20, 20}, Qt::LeftButton, far, false, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        drags.clear();
        send(QEvent::MouseButtonPress, row.press, row.button, row.button);
        // Releasing before the move leaves no button held, so the later move, however long, cannot
        // count as a drag.
        if (row.moveBy < 0) {
            send(QEvent::MouseButtonRelease, row.press, row.button, Qt::NoButton);
            send(QEvent::MouseMove, row.press + QPoint(-row.moveBy, 0), Qt::NoButton, Qt::NoButton);
        } else {
            send(QEvent::MouseMove, row.press + QPoint(row.moveBy, 0), Qt::NoButton, row.button);
            if (row.release)
                send(QEvent::MouseButtonRelease, row.press, row.button, Qt::NoButton);
        }
        // Every row ends with a release, so no press carries over into the next row; a second
        // release after one already sent must not start anything.
        send(QEvent::MouseButtonRelease, row.press, row.button, Qt::NoButton);
        ASSERT_EQ(drags.size(), row.drags);
        if (row.drags > 0) {
            EXPECT_TRUE(drags.first().contains(QStringLiteral("image/png")));
            EXPECT_TRUE(drags.first().contains(QStringLiteral("text/uri-list")));
        }
    }
    // Six presses and drags later, the save button still shows its initial caption: dragging out
    // does not report a save.
    EXPECT_EQ(controls().saveButton.caption(), QStringLiteral("保存到桌面"));
}

} // namespace
} // namespace exchange::test
