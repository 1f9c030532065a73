// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor the editor's start-up is measured against: a Fusion dialog of the main window's
// size that shows Chinese text in the three faces the window shows at start (the GUI font,
// the bold caption face and the zoom buttons' face), and nothing else.
#include "ui/text/Fonts.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QStyleFactory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (QStyle *style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    ui::installFontSubstitutions();
    QApplication::setFont(ui::defaultGuiFont());

    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("ZanvoV4 reference"));
    dialog.setFixedSize(677, 455);

    auto *plain = new QLabel(QStringLiteral("这里修改文字,可拖动"), &dialog);
    plain->setGeometry(410, 47, 186, 67);

    auto *caption = new QLabel(QStringLiteral("这里显示文字,可拖动"), &dialog);
    QFont bold(QStringLiteral("微软雅黑"));
    bold.setPixelSize(16);
    bold.setWeight(QFont::Bold);
    caption->setFont(bold);
    caption->setGeometry(96, 160, 168, 24);

    auto *zoom = new QPushButton(QStringLiteral("放大+"), &dialog);
    QFont song(QStringLiteral("宋体"));
    song.setPixelSize(16);
    zoom->setFont(song);
    zoom->setGeometry(122, 410, 127, 40);

    dialog.show();
    return app.exec();
}
