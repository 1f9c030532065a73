// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CaptionTestSupport.h"
#include "ShownMainWindow.h"

#include "ui/PictureBox.h"
#include "ui/TransparentLabel.h"
#include "ui/Window.h"

#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Neither light nor dark, so both outline colours stand out from it.
const QColor kPicture(90, 140, 200);
// All screenshots are cropped to this box, so coordinates in the tests are relative to its
// top-left corner.
const QRect kBox(20, 40, 300, 160); // the caption's box in the window, over the picture area

// Shows the main window over a 40 × 40 picture of kPicture, places the caption at kBox and gives
// it a 30-point font. Every check then reads what the window shows.
class CaptionEffectsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ASSERT_NO_FATAL_FAILURE stops SetUp when the window cannot be shown, instead of running
        // the test on an empty pointer.
        ASSERT_NO_FATAL_FAILURE(showMainWindow(window, solidPicture(QSize(40, 40), kPicture)));
        caption().setGeometry(kBox);
        ui::FontSettings font = caption().fontSettings();
        font.size = 30;
        caption().setFontSettings(font);
    }

    QWidget &main() const { return window->mainWidget(); }
    ui::TransparentLabel &caption() const { return controlsOf(*window).caption; }
    // Takes the window's shown pixels and crops them to kBox.
    QImage shownCaption() { return shownPixels(main()).copy(kBox); }

    std::unique_ptr<ui::Window> window;
};

// Pixels other than the picture, as a mask.
std::vector<bool> inkOf(const QImage &image)
{
    // The mask is stored row by row at index y × width + x; near reads it with the same layout.
    std::vector<bool> ink(size_t(image.width() * image.height()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink[size_t(y * image.width() + x)] = image.pixelColor(x, y) != kPicture;
    return ink;
}

// Whether an ink pixel lies within the reach (a square) of the point.
bool near(const std::vector<bool> &ink, QSize size, int x, int y, int reach)
{
    // Checks the square of side 2 × reach + 1 around the point, clamped to the image. For example,
    // reach 2 at (0, 0) checks columns and rows 0 to 2 only. It returns at the first ink pixel it
    // finds.
    for (int v = std::max(0, y - reach); v <= std::min(size.height() - 1, y + reach); ++v)
        for (int u = std::max(0, x - reach); u <= std::min(size.width() - 1, x + reach); ++u)
            if (ink[size_t(v * size.width() + u)])
                return true;
    return false;
}

struct OutlineCase {
    const char *name;
    QColor text;
    QColor outline; // the colour expected around the glyphs
    ui::OutlineWidth width;
};

// Light text gets a black outline and dark text a white one; each width grows the outline,
// which stays around the glyphs and never covers them; the glyphs lay out as without it,
// wrapped lines and the underline of a prefix mark included.
TEST_F(CaptionEffectsTest, OutlineSurroundsTheGlyphsAndNothingElse)
{
    // The text has a prefix mark, Chinese and Latin words, and enough length to wrap in the box.
    const QString text = QStringLiteral("&Meme 配字 测试文字换行 over the picture");
    const OutlineCase cases[] = {
        {"light thin", Qt::white, Qt::black, ui::OutlineWidth::Thin},
        {"light medium", Qt::white, Qt::black, ui::OutlineWidth::Medium},
        {"light thick", Qt::white, Qt::black, ui::OutlineWidth::Thick},
        {"dark thin", QColor(20, 20, 20), Qt::white, ui::OutlineWidth::Thin},
        {"dark medium", QColor(20, 20, 20), Qt::white, ui::OutlineWidth::Medium},
        {"dark thick", QColor(20, 20, 20), Qt::white, ui::OutlineWidth::Thick},
    };
    // The font's pixel height sizes both the wrap check and the outline's reach.
    const int height = QFontInfo(caption().screenFont()).pixelSize();
    int previousOutline = 0;
    for (const OutlineCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the effects so `plain` is the text without outline in this case's colour.
        caption().setEffects({});
        caption().setTextColour(ui::colourValue(c.text));
        caption().setText(text);
        const QImage plain = shownCaption();
        const std::vector<bool> plainInk = inkOf(plain);
        // More rows carry ink than two lines of the font's pixel height could fill, so the text
        // must have wrapped.
        ASSERT_GT(rowsOtherThan(plain, plain.rect(), kPicture).size(), size_t(2 * height)) << "wrapped lines";

        ui::CaptionEffects effects;
        effects.outline = true;
        effects.outlineWidth = c.width;
        caption().setEffects(effects);
        const QImage outlined = shownCaption();
        // The reach is the outline's reach rounded up, plus one pixel. For example, a reach of 2.3
        // gives 4. Any pixel farther than that from the plain ink must still show the picture.
        const int reach = int(std::ceil(ui::outlineReach(c.width, height))) + 1;

        int outlinePixels = 0;
        for (int y = 0; y < outlined.height(); ++y) {
            for (int x = 0; x < outlined.width(); ++x) {
                const QColor now = outlined.pixelColor(x, y);
                const QColor before = plain.pixelColor(x, y);
                // A pixel that had the text colour without the outline must keep it, so the
                // outline never covers a glyph.
                if (before == c.text) {
                    ASSERT_EQ(now, c.text) << "glyph core at " << x << "," << y;
                }
                if (now == c.outline)
                    ++outlinePixels;
                if (!near(plainInk, plain.size(), x, y, reach)) {
                    ASSERT_EQ(now, kPicture) << "beyond the outline at " << x << "," << y;
                }
            }
        }
        EXPECT_GT(outlinePixels, 0);
        // Thin comes first in each colour group, so growth is checked only from medium on.
        // `previousOutline` carries over from the light group's thick case to the dark group's
        // thin case without being compared.
        if (c.width != ui::OutlineWidth::Thin) {
            EXPECT_GT(outlinePixels, previousOutline) << "wider than the last";
        }
        previousOutline = outlinePixels;
    }
}

TEST_F(CaptionEffectsTest, ChosenOutlineColourIsUsedAndTurningEffectsOffRestoresThePlainGlyphs)
{
    // White text with a chosen red outline, a colour the contrast rule would not pick.
    caption().setTextColour(ui::colourValue(255, 255, 255));
    caption().setText(QStringLiteral("配字"));
    const QImage plain = shownCaption();

    ui::CaptionEffects effects;
    effects.outline = true;
    effects.outlineColour = ui::colourValue(255, 0, 0);
    caption().setEffects(effects);
    const QImage red = shownCaption();
    int redPixels = 0;
    for (int y = 0; y < red.height(); ++y)
        for (int x = 0; x < red.width(); ++x)
            redPixels += red.pixelColor(x, y) == QColor(Qt::red);
    // More than 50 pure red pixels show the chosen colour was used.
    EXPECT_GT(redPixels, 50);

    caption().setEffects({});
    // With effects off again, the shown pixels must equal the earlier plain ones exactly.
    EXPECT_EQ(shownCaption(), plain);
}

// The shadow falls below and to the right of the glyphs, fades, and stays in the box.
TEST_F(CaptionEffectsTest, ShadowFallsBelowRightOfTheGlyphs)
{
    caption().setTextColour(ui::colourValue(255, 255, 255));
    caption().setText(QStringLiteral("影"));
    const QImage plain = shownCaption();
    ui::CaptionEffects effects;
    effects.shadow = true;
    caption().setEffects(effects);
    const QImage shadowed = shownCaption();

    // Grows a bounding box over every pixel that differs from the picture. It stays an empty QRect
    // if none differs.
    const auto inkBounds = [](const QImage &image) {
        QRect bounds;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != kPicture)
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    };
    const QRect glyph = inkBounds(plain);
    const QRect withShadow = inkBounds(shadowed);
    EXPECT_GT(withShadow.bottom(), glyph.bottom());
    EXPECT_GT(withShadow.right(), glyph.right());
    // Darker than the picture where only the shadow lies, never lighter.
    const QColor under = shadowed.pixelColor(glyph.right() + 1, glyph.center().y());
    EXPECT_LT(under.lightness(), kPicture.lightness());
}

// Every effect is on, and none of these texts may draw a pixel: an empty string, a lone prefix
// mark with nothing after it, and a bare line break.
TEST_F(CaptionEffectsTest, EmptyCaptionDrawsNothingWithEveryEffect)
{
    ui::CaptionEffects effects;
    effects.outline = true;
    effects.outlineWidth = ui::OutlineWidth::Thick;
    effects.shadow = true;
    caption().setEffects(effects);
    for (const QString &text : {QString(), QStringLiteral("&"), QStringLiteral("\r\n")}) {
        caption().setText(text);
        const QImage shown = shownCaption();
        EXPECT_EQ(countOtherThan(shown, shown.rect(), kPicture), 0) << text.toStdString();
    }
}

// A box far larger than any screen is drawn directly instead of being held as a picture.
TEST_F(CaptionEffectsTest, HugeBoxStillDrawsItsEffects)
{
    caption().setTextColour(ui::colourValue(255, 255, 255));
    caption().setText(QStringLiteral("配字"));
    // Turns the outline on with every other effect field left at its default.
    caption().setEffects({.outline = true});
    caption().setGeometry(0, 0, 5000, 4000);
    // A 200 × 80 region centred on the huge box's horizontal middle at its top. Only this region
    // is rendered, over a picture-coloured background.
    const QRect around(2500 - 100, 0, 200, 80);
    QImage part(around.size(), QImage::Format_RGB32);
    part.fill(kPicture);
    {
        QPainter painter(&part);
        caption().render(&painter, QPoint(), QRegion(around));
    }
    int white = 0, black = 0;
    for (int y = 0; y < part.height(); ++y) {
        for (int x = 0; x < part.width(); ++x) {
            white += part.pixelColor(x, y) == QColor(Qt::white);
            black += part.pixelColor(x, y) == QColor(Qt::black);
        }
    }
    // White glyph pixels and black outline pixels must both appear in the region.
    EXPECT_GT(white, 20);
    EXPECT_GT(black, 20);
}

// contrastingColour gives black for light text (white, yellow, light grey) and white for dark or
// saturated text (black, blue, red).
TEST(OutlineColourTest, ContrastsWithTheText)
{
    struct Row {
        QColor text;
        QColor outline;
    };
    const Row rows[] = {
        {Qt::white, Qt::black}, {Qt::yellow, Qt::black}, {QColor(200, 200, 200), Qt::black},
        {Qt::black, Qt::white}, {Qt::blue, Qt::white},   {Qt::red, Qt::white},
    };
    for (const Row &row : rows)
        EXPECT_EQ(ui::toQColor(ui::contrastingColour(ui::colourValue(row.text))), row.outline)
            << row.text.name().toStdString();
}

} // namespace
