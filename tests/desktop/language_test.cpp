// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Platform.h"

#include <QColorDialog>
#include <QFont>
#include <QFontDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The test runs under LC_ALL=C.UTF-8: every Chinese text here comes from the editor's own
// choices, not from the locale.
class LanguageTest : public ::testing::Test {
protected:
    // Runs before each test body, so every widget, dialog and font built below is made after
    // ui::preparePlatform; the expected Chinese texts depend on that call, not on Qt's defaults.
    void SetUp() override { ui::preparePlatform(); }
};

// Collects one string per descendant of parent of type Widget by calling the member function given
// as text, for example &QLabel::text. findChildren searches recursively, so nested widgets count
// too, and the order follows Qt's child order, which is why callers test with contains rather than
// comparing whole lists.
template <typename Widget, typename Text>
QStringList textsOf(const QObject &parent, Text text)
{
    QStringList texts;
    for (const Widget *child : parent.findChildren<Widget *>())
        texts << (child->*text)();
    return texts;
}

TEST_F(LanguageTest, EditBoxMenuIsChinese)
{
    QLineEdit edit;
    // createStandardContextMenu hands its menu to the caller, so unique_ptr deletes it at the end
    // of the test.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text().section(QLatin1Char('\t'), 0, 0);
    }
    // Comparing the whole list checks the order and the count, seven entries, as well as each
    // text.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("撤消(&U)"), QStringLiteral("重做(&R)"), QStringLiteral("剪切(&T)"),
                                  QStringLiteral("复制(&C)"), QStringLiteral("粘贴(&P)"), QStringLiteral("删除"),
                                  QStringLiteral("全选")}));
}

TEST_F(LanguageTest, FontAndColourDialogsAreChinese)
{
    QFontDialog fonts;
    // Without this option a native dialog could be used, and the Qt widgets whose texts are read
    // here might not exist.
    fonts.setOption(QFontDialog::DontUseNativeDialog);
    const QStringList labels = textsOf<QLabel>(fonts, &QLabel::text);
    EXPECT_TRUE(labels.contains(QStringLiteral("字体(&F)"))) << labels.join(u'|').toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("大小(&S)"))) << labels.join(u'|').toStdString();
    const QStringList groups = textsOf<QGroupBox>(fonts, &QGroupBox::title);
    EXPECT_TRUE(groups.contains(QStringLiteral("效果"))) << groups.join(u'|').toStdString();

    QColorDialog colours;
    colours.setOption(QColorDialog::DontUseNativeDialog);
    const QStringList buttons = textsOf<QPushButton>(colours, &QPushButton::text);
    EXPECT_TRUE(buttons.contains(QStringLiteral("确定"))) << buttons.join(u'|').toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("取消"))) << buttons.join(u'|').toStdString();
}

// Renders text centred on a white 64 x 64 image at 48 pixels in the given family. QImage equality
// compares pixels, so two faces that draw the same glyph give equal images.
QImage drawn(const QString &family, const QString &text)
{
    QFont font(family);
    font.setPixelSize(48);
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

// 骨 and 直 are drawn differently in mainland and Japanese forms. A face without Chinese
// glyphs borrows them in the mainland form, whatever the locale's language.
TEST_F(LanguageTest, FacesWithoutChineseDrawItInMainlandForms)
{
    const struct {
        const char *latinFace, *mainlandFace, *japaneseFace;
    } cases[] = {
        {"DejaVu Sans", "Noto Sans CJK SC", "Noto Sans CJK JP"},
        {"DejaVu Serif", "Noto Serif CJK SC", "Noto Serif CJK JP"},
    };
    for (const auto &c : cases) {
        for (const QString &character : {QStringLiteral("骨"), QStringLiteral("直")}) {
            const QImage mainland = drawn(QString::fromLatin1(c.mainlandFace), character);
            // Proves that the SC and JP faces really draw this character differently; if both
            // resolved to the same face, the equality check below would prove nothing.
            ASSERT_NE(mainland, drawn(QString::fromLatin1(c.japaneseFace), character)) << "the forms differ";
            EXPECT_EQ(drawn(QString::fromLatin1(c.latinFace), character), mainland)
                << c.latinFace << " " << character.toStdString();
        }
    }
}

} // namespace
