// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// zanvo_droptarget LEFT TOP
// Shows a small window at LEFT, TOP that accepts a copy of dropped pictures. For each drop
// it prints what arrived, one line each and then "end":
//   png WIDTHxHEIGHT    the image/png data, decoded
//   file WIDTHxHEIGHT   the picture in the file the text/uri-list names (0x0 when unreadable)

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

void report(const char *kind, const QImage &picture)
{
    std::printf("%s %dx%d\n", kind, picture.width(), picture.height());
}

class DropTarget : public QWidget {
public:
    DropTarget()
    {
        setWindowTitle(QStringLiteral("zanvo-droptarget"));
        setAcceptDrops(true);
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, Qt::darkMagenta);
        setPalette(colours);
    }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override { accept(event); }
    void dragMoveEvent(QDragMoveEvent *event) override { accept(event); }
    void dropEvent(QDropEvent *event) override
    {
        const QMimeData *dropped = event->mimeData();
        if (dropped->hasFormat(QStringLiteral("image/png")))
            report("png", QImage::fromData(dropped->data(QStringLiteral("image/png")), "PNG"));
        for (const QUrl &url : dropped->urls())
            report("file", QImage(url.toLocalFile()));
        std::printf("end\n");
        std::fflush(stdout);
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }

private:
    static void accept(QDragMoveEvent *event)
    {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: zanvo_droptarget LEFT TOP\n");
        return 2;
    }
    DropTarget target;
    target.setGeometry(args.at(1).toInt(), args.at(2).toInt(), 140, 110);
    target.show();
    return QApplication::exec();
}
