// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/SaveName.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace exchange {

// The date part is always written. The time part stops at its last non-zero field. For example,
// 3:00:00 gives "3时", 3:18:00 gives "3时18分", and 0:00:30 gives "0时0分30秒".
QString dateTimeText(const QDateTime &moment)
{
    if (!moment.isValid())
        return {};
    const QDate date = moment.date();
    const QTime time = moment.time();
    QString text = QString::asprintf("%d年%d月%d日", date.year(), date.month(), date.day());
    if (time.second() != 0)
        text += QString::asprintf("%d时%d分%d秒", time.hour(), time.minute(), time.second());
    else if (time.minute() != 0)
        text += QString::asprintf("%d时%d分", time.hour(), time.minute());
    else if (time.hour() != 0)
        text += QString::asprintf("%d时", time.hour());
    return text;
}

QString numberedJpegName(const QString &baseName, int number)
{
    // Numbers of 0 or below give the same name as 1, so the first choice never carries a number.
    // For example, number 2 gives "base(2).jpg".
    if (number <= 1)
        return baseName + QStringLiteral(".jpg");
    return baseName + QStringLiteral("(%1).jpg").arg(number);
}

QString saveFileName(const QDateTime &moment, int number)
{
    return numberedJpegName(dateTimeText(moment), number);
}

} // namespace exchange
