// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/SaveName.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <gtest/gtest.h>

namespace exchange {
namespace {

// One row of the table below: a moment, the sequence number and the expected UTF-8 file name.
struct NameCase {
    QDateTime moment;
    int number;
    const char *fileName;
};

// Lets gtest print a failing case as an ISO date and its number instead of raw bytes.
void PrintTo(const NameCase &c, std::ostream *os)
{
    *os << c.moment.toString(Qt::ISODate).toStdString() << " #" << c.number;
}

class SaveNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(SaveNames, FollowTheDateTimeRule)
{
    const NameCase c = GetParam();
    EXPECT_EQ(saveFileName(c.moment, c.number), QString::fromUtf8(c.fileName));
}

// Built without a time spec, so the moment is in local time.
QDateTime at(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// Zero fields are dropped only from the end: 3:18:00 loses the seconds, 15:00:00 loses minutes and
// seconds, and midnight loses the whole time. A zero between non-zero fields stays, as in 10时0分7秒.
// Month and day have no leading zeros. Number 1 adds no suffix, while numbers above 1 add "(n)"
// before .jpg.
INSTANTIATE_TEST_SUITE_P(Moments, SaveNames,
                         ::testing::Values(NameCase{at(2016, 12, 10, 3, 18, 30), 1, "2016年12月10日3时18分30秒.jpg"},
                                           NameCase{at(2016, 12, 10, 3, 18, 0), 1, "2016年12月10日3时18分.jpg"},
                                           NameCase{at(2016, 12, 10, 15, 0, 0), 1, "2016年12月10日15时.jpg"},
                                           NameCase{at(2016, 12, 10, 0, 0, 0), 1, "2016年12月10日.jpg"},
                                           NameCase{at(2016, 12, 10, 0, 5, 0), 1, "2016年12月10日0时5分.jpg"},
                                           NameCase{at(2016, 12, 10, 10, 0, 7), 1, "2016年12月10日10时0分7秒.jpg"},
                                           NameCase{at(2016, 1, 2, 9, 8, 7), 1, "2016年1月2日9时8分7秒.jpg"},
                                           NameCase{at(2016, 12, 10, 3, 18, 30), 2, "2016年12月10日3时18分30秒(2).jpg"},
                                           NameCase{at(2016, 12, 10, 0, 0, 0), 3, "2016年12月10日(3).jpg"},
                                           NameCase{at(2016, 12, 10, 3, 18, 30), 1000,
                                                    "2016年12月10日3时18分30秒(1000).jpg"}));

TEST(SaveName, InvalidMomentGivesNoText)
{
    // An invalid QDateTime gives empty text rather than a partial name.
    EXPECT_TRUE(dateTimeText(QDateTime()).isEmpty());
}

} // namespace
} // namespace exchange
