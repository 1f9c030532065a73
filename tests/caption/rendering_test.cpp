// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CaptionTestSupport.h"
#include "ShownMainWindow.h"

#include "ui/Label.h"
#include "ui/PictureBox.h"
#include "ui/TransparentLabel.h"
#include "ui/Window.h"
#include "ui/text/TextDrawing.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Checks, pixel by pixel, how the shown main window draws its caption and labels over a solid
// picture. Each test starts from a window shown with a 40 by 40 picture in kPicture's colour. It
// changes the caption or picks a label, grabs the shown pixels with shownPixels, and compares them
// with the flat picture colour, with an image drawn directly by QPainter, or with an earlier grab.
// Ink is found with countOtherThan and rowsOtherThan, so the checks bound counts and positions
// rather than exact glyph shapes.
const QColor kPicture(200, 120, 40);

// SetUp asserts the picture is present, so every test starts with the caption over one known
// colour. The accessors look the controls up through window on each call.
class RenderingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ASSERT_NO_FATAL_FAILURE ends SetUp when showMainWindow fails fatally, so the next
        // assertion never dereferences an empty window.
        ASSERT_NO_FATAL_FAILURE(showMainWindow(window, solidPicture(QSize(40, 40), kPicture)));
        ASSERT_TRUE(controlsOf(*window).pictureArea.hasPicture());
    }

    QWidget &main() const { return window->mainWidget(); }
    ui::TransparentLabel &caption() const { return controlsOf(*window).caption; }
    QRect captionBox() const { return caption().geometry(); }

    // The caption's box as shown, with its own origin.
    QImage shownCaption() { return shownPixels(main()).copy(captionBox()); }

    std::unique_ptr<ui::Window> window;
};

// A pixel of antialiased black glyphs over the picture: the picture's colour scaled down.
bool isPictureOrInk(QColor c)
{
    // share is how much of the picture's red survives; green and blue must be scaled by the same
    // share. Example: kPicture gives share 1 and black gives share 0, and both pass. White gives
    // 1.0 / (200/255) ≈ 1.275, above 1, so it fails; any grey background would fail too.
    const double share = c.redF() / kPicture.redF();
    return share <= 1.0 + 1e-6 && std::abs(c.greenF() - share * kPicture.greenF()) < 0.02
           && std::abs(c.blueF() - share * kPicture.blueF()) < 0.02;
}

// The caption is a transparent label: every pixel of its box must be picture or darkened picture.
// More than 200 ink pixels proves the text drew, and more picture than ink keeps the background
// unfilled.
TEST_F(RenderingTest, CaptionDrawsOnlyGlyphsOverThePicture)
{
    caption().setText(QStringLiteral("这里显示文字,可拖动"));
    const QImage shown = shownCaption();
    int picture = 0, ink = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            // ASSERT stops at the first bad pixel and reports its position and colour instead of
            // one failure per pixel.
            ASSERT_TRUE(isPictureOrInk(c)) << x << "," << y << " " << c.name().toStdString();
            (c == kPicture ? picture : ink)++;
        }
    }
    EXPECT_GT(ink, 200);
    EXPECT_GT(picture, ink);
}

TEST_F(RenderingTest, DoubleAmpersandDrawsOneAndAMarkUnderlines)
{
    caption().setText(QStringLiteral("&&A"));
    const QImage doubled = shownCaption();

    // The same box with a literal "&A", drawn by the toolkit without mark handling.
    QImage literal(doubled.size(), QImage::Format_RGB32);
    literal.fill(kPicture);
    {
        QPainter painter(&literal);
        painter.setFont(caption().screenFont());
        painter.setPen(Qt::black);
        painter.drawText(literal.rect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, QStringLiteral("&A"));
    }
    // Exact equality also fixes the font, black pen, top alignment, centring and word wrap. A
    // change to any of these fails here even when the doubled ampersand is handled right.
    EXPECT_TRUE(doubled == literal);

    caption().setText(QStringLiteral("A"));
    const QImage plain = shownCaption();
    caption().setText(QStringLiteral("&A"));
    const QImage marked = shownCaption();
    const QFontMetrics metrics(caption().screenFont());
    // ascent is the baseline's distance from the box top, which holds because the text is
    // top-aligned as in the reference.
    const int baseline = metrics.ascent();
    // Above the baseline the letter is the same; below it only the marked one has a line.
    EXPECT_TRUE(plain.copy(0, 0, plain.width(), baseline) == marked.copy(0, 0, marked.width(), baseline));
    const QRect below(0, baseline, plain.width(), plain.height() - baseline);
    EXPECT_EQ(countOtherThan(plain, below, kPicture), 0);
    const int underline = countOtherThan(marked, below, kPicture);
    // The underline must span at least half the letter's advance; an advance of 8 pixels needs at
    // least 4 changed pixels below the baseline.
    EXPECT_GE(underline, metrics.horizontalAdvance(u'A') / 2);
}

TEST_F(RenderingTest, AMarkUnderlinesAWholeCharacterBeyondOneCodeUnit)
{
    // Each string is one visible character made of more than one UTF-16 code unit: surrogate
    // pairs, a base letter with a combining accent, and an emoji with a modifier.
    const char16_t *characters[] = {u"😀", u"𠀀", u"e\u0301", u"👍🏽"};
    const QFontMetrics metrics(caption().screenFont());
    const int baseline = metrics.ascent();
    for (const char16_t *character : characters) {
        const QString text = QString::fromUtf16(character);
        SCOPED_TRACE(text.toStdString());
        caption().setText(text);
        const QImage plain = shownCaption();
        caption().setText(QStringLiteral("&") + text);
        const QImage marked = shownCaption();
        // One character, drawn as without the mark, with a line under it.
        EXPECT_TRUE(plain.copy(0, 0, plain.width(), baseline) == marked.copy(0, 0, marked.width(), baseline));
        const QRect below(0, baseline, plain.width(), plain.height() - baseline);
        // Subtracting the plain image's ink below the baseline removes the glyph's own descent, so
        // only the line counts. It must reach half the whole character's advance, not just the
        // first code unit's.
        EXPECT_GE(countOtherThan(marked, below, kPicture) - countOtherThan(plain, below, kPicture),
                  metrics.horizontalAdvance(text) / 2);
    }
}

TEST_F(RenderingTest, LongChineseCaptionWrapsBetweenCharactersInsideTheBox)
{
    caption().setWidth(100);
    caption().setHeight(200);
    const QString text(20, QChar(u'字'));
    caption().setText(text);
    const QImage shown = shownCaption();
    const QFontMetrics metrics(caption().screenFont());
    // Example: an advance of 16 gives 100 / 16 = 6 per line and (20 + 5) / 6 = 4 lines. Bands 0 to
    // 3 must then hold ink and the rest of the 200-pixel box none.
    const int perLine = 100 / metrics.horizontalAdvance(QChar(u'字'));
    ASSERT_GT(perLine, 1);
    const int lines = (20 + perLine - 1) / perLine;
    const int step = metrics.height();
    for (int line = 0; line < 200 / step; ++line) {
        const QRect band(0, line * step, 100, step);
        const int ink = countOtherThan(shown, band, kPicture);
        if (line < lines)
            EXPECT_GT(ink, 0) << "line " << line;
        else
            EXPECT_EQ(ink, 0) << "line " << line;
    }
    // A full line is centred: its ink starts as far from the left edge as it ends from the right.
    int first = shown.width(), last = -1;
    // Only the first band is scanned; its leftmost and rightmost inked columns give the line's
    // extent.
    for (int x = 0; x < shown.width(); ++x) {
        if (countOtherThan(shown, QRect(x, 0, 1, step), kPicture) > 0) {
            first = std::min(first, x);
            last = x;
        }
    }
    // Three pixels of slack absorb glyph side bearings and an odd leftover width.
    EXPECT_LE(std::abs(first - (shown.width() - 1 - last)), 3);
}

TEST_F(RenderingTest, NoTraceRemainsAfterWritesAndMoves)
{
    caption().setText(QString());
    // clean is the window with an empty caption, the reference for any pixel the caption does not
    // paint.
    const QImage clean = shownPixels(main());
    const QRect home = captionBox();

    struct Step {
        const char *what;
        std::function<void(ui::TransparentLabel &)> write;
    };
    // Each step shrinks, blanks, restyles or moves a large drawn caption, so pixels it painted
    // before must be repainted with the picture.
    const Step steps[] = {
        {"shorter text", [](ui::TransparentLabel &c) { c.setText(QStringLiteral("i")); }},
        {"smaller font", [](ui::TransparentLabel &c) { c.setSize(5); }},
        {"name only", [](ui::TransparentLabel &c) { c.setName(QStringLiteral("宋体")); }},
        {"colour", [](ui::TransparentLabel &c) { c.setTextColour(ui::colourValue(255, 255, 255)); }},
        {"empty text", [](ui::TransparentLabel &c) { c.setText(QString()); }},
        {"move away", [](ui::TransparentLabel &c) { c.setLeft(c.left() + 200); }},
    };
    // Every iteration first restores the same position, black colour, size 18 and long text. The
    // ASSERT makes sure there is ink that could be left behind.
    for (const Step &step : steps) {
        caption().move(home.topLeft());
        caption().setTextColour(0);
        ui::FontSettings big = caption().fontSettings();
        big.size = 18;
        caption().setFontSettings(big);
        caption().setText(QStringLiteral("WWWW字字字字"));
        const QImage before = shownPixels(main());
        ASSERT_GT(countOtherThan(before, home, kPicture), 100) << step.what;

        step.write(caption());
        const QImage after = shownPixels(main());
        // Where the new caption draws nothing, the picture shows as it did without a caption.
        QImage expected = clean;
        {
            QPainter painter(&expected);
            // render with only DrawChildren omits DrawWindowBackground, so just what the label
            // itself paints lands on clean.
            caption().render(&painter, caption().pos(), QRegion(), QWidget::DrawChildren);
        }
        // The union covers both the old and new box, so a move is checked where the caption left
        // as well as where it went.
        const QRect checked = home.united(captionBox());
        int traces = 0;
        for (int y = checked.top(); y <= checked.bottom(); ++y)
            for (int x = checked.left(); x <= checked.right(); ++x)
                traces += after.pixelColor(x, y) != expected.pixelColor(x, y);
        EXPECT_EQ(traces, 0) << step.what;
    }
}

TEST_F(RenderingTest, WrappingLabelFitsItsEightLinesInTheBox)
{
    ui::Label &legend = controlsOf(*window).fontSizeLegend;
    const QImage shown = shownPixels(main()).copy(QRect(legend.mapTo(&main(), QPoint(0, 0)), legend.size()));
    const QColor face = QApplication::palette().color(QPalette::Window);
    const int step = shown.height() / 8;
    // Integer division means a legend height from 96 to 103 pixels passes; each of the eight lines
    // gets a 12-pixel slot.
    ASSERT_EQ(step, 12);
    // "↑", "", "字", "体", "大", "小", "", "↓": one character per line.
    const bool drawn[8] = {true, false, true, true, true, true, false, true};
    for (int line = 0; line < 8; ++line) {
        // The middle of each line's slot: glyphs may reach a pixel or two into the next.
        const int ink = countOtherThan(shown, QRect(0, line * step + 3, shown.width(), step - 6), face);
        EXPECT_EQ(ink > 0, drawn[line]) << "line " << line << " ink " << ink;
    }
}

TEST_F(RenderingTest, LabelFillsItsBoxWithItsBackground)
{
    ui::Label &mask = controlsOf(*window).mask;
    // The mask is hidden until shown; setShown(1) makes its box part of the grab.
    mask.setShown(1);
    // The cases show the value's byte order: the low byte is red and the third byte is blue.
    // kFaceColour takes the palette's window colour.
    const struct {
        ui::ColourValue written;
        QColor shown;
    } cases[] = {
        {ui::kFaceColour, QApplication::palette().color(QPalette::Window)},
        {0x000000FF, QColor(255, 0, 0)},
        {0x00FF0000, QColor(0, 0, 255)},
        {0x00000000, QColor(0, 0, 0)},
    };
    for (const auto &c : cases) {
        mask.setBackgroundColour(c.written);
        const QRect box(mask.mapTo(&main(), QPoint(0, 0)), mask.size());
        // Zero other pixels means the background covers the whole box and the label draws nothing
        // else there.
        EXPECT_EQ(countOtherThan(shownPixels(main()), box, c.shown), 0) << c.written;
    }
}

TEST_F(RenderingTest, LabelCaptionIsOneLineVerticallyCentred)
{
    ui::Label &label = controlsOf(*window).captionWidthLegend;
    const QImage shown = shownPixels(main()).copy(label.geometry());
    // rows lists the pixel rows holding ink, so first and last bound the drawn text vertically.
    const QList<int> rows = rowsOtherThan(shown, shown.rect(), QApplication::palette().color(QPalette::Window));
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_LE(std::abs(rows.first() - (shown.height() - 1 - rows.last())), 3);
    // An ink span under one line height proves the caption did not wrap onto a second line.
    EXPECT_LT(rows.last() - rows.first(), QFontMetrics(label.font()).height());
}

} // namespace
