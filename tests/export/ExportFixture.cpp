// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExportFixture.h"
#include "BackgroundWork.h"

#include "app/EditorState.h"
#include "codec/GifEncoder.h"
#include "codec/SnapshotImage.h"
#include "ui/Buttons.h"
#include "ui/Label.h"
#include "ui/PictureBox.h"
#include "ui/Platform.h"
#include "ui/TransparentLabel.h"
#include "ui/Window.h"

#include <QDir>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <cstdlib>

namespace exchange::test {

// Odd sizes give the extra column or row to the right and bottom quadrants; width 61, for example,
// splits into 30 on the left and 31 on the right.
QImage quadrantPicture(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    const int halfWidth = size.width() / 2;
    const int halfHeight = size.height() / 2;
    painter.fillRect(0, 0, halfWidth, halfHeight, kTopLeft);
    painter.fillRect(halfWidth, 0, size.width() - halfWidth, halfHeight, kTopRight);
    painter.fillRect(0, halfHeight, halfWidth, size.height() - halfHeight, kBottomLeft);
    painter.fillRect(halfWidth, halfHeight, size.width() - halfWidth, size.height() - halfHeight, kBottomRight);
    return picture;
}

QByteArray pictureFile(const QImage &picture)
{
    // The picture area is fed exactly these bytes by showPicture().
    return codec::encodeSnapshot(picture);
}

namespace {

// Hands out in-memory frames in order and then nullopt; rewind() starts over. size() reads the
// first frame, so the list must hold at least one frame before it is asked.
class FrameList : public codec::FrameSource {
public:
    FrameList(std::vector<codec::AnimationFrame> frames, int repeats) : m_frames(std::move(frames)), m_loop{repeats} {}
    QSize size() const override { return m_frames.front().image.size(); }
    int frameCount() const override { return int(m_frames.size()); }
    codec::LoopCount loopCount() const override { return m_loop; }
    std::optional<codec::AnimationFrame> next() override
    {
        // The post-increment returns the current frame and moves the cursor in one step, so each
        // frame is handed out once per pass.
        return m_next < m_frames.size() ? std::optional(m_frames[m_next++]) : std::nullopt;
    }
    bool rewind() override
    {
        m_next = 0;
        return true;
    }

private:
    std::vector<codec::AnimationFrame> m_frames;
    codec::LoopCount m_loop;
    size_t m_next = 0;
};

} // namespace

// Frame i gets a dark 12×12 block at x = 4 + 10·i, y = 6, so consecutive frames differ. With four
// delays, the last block starts at x = 34 and still fits inside a 60-wide picture.
QByteArray animatedGif(QSize size, const std::vector<int> &delaysMs, int repeats)
{
    std::vector<codec::AnimationFrame> frames;
    for (size_t i = 0; i < delaysMs.size(); ++i) {
        QImage frame = quadrantPicture(size);
        // The temporary QPainter ends at the semicolon, so painting is finished before the frame
        // is copied into the vector.
        QPainter(&frame).fillRect(QRect(4 + int(i) * 10, 6, 12, 12), QColor(40, 40, 40));
        frames.push_back({frame, delaysMs[i]});
    }
    FrameList source(std::move(frames), repeats);
    return codec::encodeGif(source).data;
}

// Returns -1 on a size mismatch, so that case cannot pass as a count of 0. Converting to RGB32 and
// comparing only red, green and blue ignores alpha. A channel counts as differing only past the
// tolerance: with tolerance 24, a difference of 24 matches and 25 does not.
int differingPixels(const QImage &a, const QImage &b, int tolerance)
{
    if (a.size() != b.size())
        return -1;
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < left.height(); ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(left.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x) {
            if (std::abs(qRed(p[x]) - qRed(q[x])) > tolerance || std::abs(qGreen(p[x]) - qGreen(q[x])) > tolerance
                || std::abs(qBlue(p[x]) - qBlue(q[x])) > tolerance)
                ++count;
        }
    }
    return count;
}

int pixelsOfColour(const QImage &picture, const QRect &within, QColor colour)
{
    // Clipping to the picture keeps pixel() inside the image, and an empty intersection counts 0.
    // Masking with 0xffffff drops alpha on both sides.
    const QRect box = within.intersected(picture.rect());
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            count += (picture.pixel(x, y) & 0xffffff) == (colour.rgb() & 0xffffff) ? 1 : 0;
    return count;
}

void EditorFixture::SetUp()
{
    // Every folder-based check relies on this temporary directory, so the test stops here if it
    // could not be made.
    ASSERT_TRUE(m_dir.isValid());
    ui::preparePlatform();
    // The font is filled in before load(), which is when the editor first uses its settings.
    font = *app::newCaptionFont();
    QString why;
    ASSERT_TRUE(editor.load(&why)) << why.toStdString();
    editor.open();
    // Waiting for exposure lets later grabs and geometry reflect a window that has actually been
    // laid out and painted.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window().mainWidget()));

    // The hooks are replaced after load() and open(), so they are what the export handlers call
    // from here on. Each clock read is counted, which lets tests check one read per save.
    exchange().save.now = [this] {
        ++clockReads;
        return fixedMoment();
    };
    exchange().save.folder = [this] { return folder(); };
    // Every offered image is recorded, even when the answer is a refusal, so `placed` counts
    // attempts rather than successes.
    exchange().clipboard = [this](const ServedPicture &served) {
        placed.append(served.image);
        return clipboardAccepts;
    };
}

ui::PictureBox &EditorFixture::area() const
{
    return controls().pictureArea;
}

void EditorFixture::click(ui::Button &button)
{
    button.click();
    // A click may hand its work to the background. The test cannot check results until that work
    // is finished, so a timeout is fatal.
    ASSERT_TRUE(finishBackgroundWork());
}

QString EditorFixture::tempPath(const QString &relative) const
{
    return QDir(m_dir.path()).filePath(relative);
}

QStringList EditorFixture::savedFiles() const
{
    // Hidden and system entries are listed too, so a leftover temporary file shows up. Sorting by
    // name makes the list comparable with expected lists.
    return QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

void EditorFixture::showPicture(const QImage &picture, QSize size)
{
    area().setPicture(pictureFile(picture));
    area().setWidth(size.width());
    area().setHeight(size.height());
}

void EditorFixture::placeCaption(const QString &text, QPoint topLeft, QSize size)
{
    ui::TransparentLabel &caption = controls().caption;
    caption.setText(text);
    caption.setTextColour(ui::colourValue(255, 0, 0));
    caption.setSize(20);
    caption.setGeometry(QRect(topLeft, size));
}

void EditorFixture::showMask(QRect place, QColor colour)
{
    ui::Label &mask = controls().mask;
    mask.setBackgroundColour(ui::colourValue(colour));
    mask.setGeometry(place);
    // The picture-area helpers only place the mask; it appears in pictures only once shown.
    mask.setShown(1);
}

QImage EditorFixture::screenOverArea()
{
    // The grab covers only what the main widget paints inside the area's rectangle. Parts of the
    // area beyond the window are not in it.
    return window().mainWidget().grab(area().geometry()).toImage().convertToFormat(QImage::Format_RGB32);
}

QDateTime EditorFixture::fixedMoment()
{
    return QDateTime(QDate(2016, 12, 10), QTime(3, 18, 30));
}

} // namespace exchange::test
