// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/text/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace ui {
namespace {

const QString kSerifSc = QStringLiteral("Noto Serif CJK SC");
const QString kSansSc = QStringLiteral("Noto Sans CJK SC");

} // namespace

void installFontSubstitutions()
{
    const QStringList serif = {kSerifSc, kSansSc};
    const QStringList sans = {kSansSc, kSerifSc};
    QFont::insertSubstitutions(QStringLiteral("宋体"), serif);
    QFont::insertSubstitutions(QStringLiteral("SimSun"), serif);
    QFont::insertSubstitutions(QStringLiteral("微软雅黑"), sans);
    QFont::insertSubstitutions(QStringLiteral("Microsoft YaHei"), sans);

    // A face's substitutes are tried before the system's own fallback, which follows the
    // locale's language and picks Japanese forms (骨, 直) under C or English locales.
    const QStringList families = QFontDatabase::families();
    for (const QString &family : families) {
        if (QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese))
            continue;
        const bool serifFace = family.contains(QLatin1String("Serif"), Qt::CaseInsensitive)
                               && !family.contains(QLatin1String("Sans"), Qt::CaseInsensitive);
        QFont::insertSubstitutions(family, serifFace ? serif : sans);
    }
}

QFont defaultGuiFont()
{
    QFont font(kSansSc);
    font.setPointSize(9);
    return font;
}

} // namespace ui
