// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Platform.h"

#include "codec/PictureDecoder.h"
#include "ui/text/Fonts.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

namespace ui {
namespace {

const QString kQtTranslatorName = QStringLiteral("zanvo-qt-zh_CN");

// Qt's dialogs and edit boxes' menus in Chinese, like the window itself, whatever the
// locale. Loading maps the catalogue; a missing one leaves Qt's English texts.
void installQtTranslation()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || application->findChild<QTranslator *>(kQtTranslatorName, Qt::FindDirectChildrenOnly))
        return;
    auto *translator = new QTranslator(application);
    translator->setObjectName(kQtTranslatorName);
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

} // namespace

void preparePlatform()
{
    // One look on every desktop, so that every text fits its fixed pixel box.
    if (QStyle *style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    installQtTranslation();
    installFontSubstitutions();
    QApplication::setFont(defaultGuiFont());
    codec::prepareImageReaders();
}

} // namespace ui
