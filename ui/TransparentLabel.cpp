// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/TransparentLabel.h"

#include "ui/text/FontRules.h"
#include "ui/text/TextDrawing.h"

#include <QEvent>
#include <QFontInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ui {

qreal outlineReach(OutlineWidth width, int characterHeight)
{
    const qreal share = width == OutlineWidth::Thin ? 0.04 : width == OutlineWidth::Medium ? 0.08 : 0.12;
    return std::max<qreal>(1.0, share * characterHeight);
}

ColourValue contrastingColour(ColourValue text)
{
    const QColor c = toQColor(text);
    // Perceived brightness: green weighs most, blue least.
    const int luma = (299 * c.red() + 587 * c.green() + 114 * c.blue()) / 1000;
    return luma >= 128 ? colourValue(0, 0, 0) : colourValue(255, 255, 255);
}

TransparentLabel::TransparentLabel(QWidget *parent) : Control<QWidget>(parent)
{
    // No background of its own: Qt paints the siblings and parent beneath a
    // non-opaque child, inside the old and the new box, before the glyphs.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

void TransparentLabel::setText(const QString &text)
{
    m_text = text;
    redraw();
}

FontSettings TransparentLabel::fontSettings() const
{
    if (!m_font)
        return ui::fontSettingsOf(font(), logicalDpiY());
    FontSettings settings = *m_font;
    if (m_pixelHeight)
        settings.size = pointsForHeight(*m_pixelHeight, logicalDpiY());
    return settings;
}

void TransparentLabel::setFontSettings(const FontSettings &font)
{
    m_font = font;
    m_font->name = faceForFontWrite(font.name);
    m_pixelHeight.reset();
    redraw();
}

void TransparentLabel::setFontSettingsInPixels(const FontSettings &font, int pixelHeight)
{
    setFontSettings(font);
    m_pixelHeight = std::clamp(pixelHeight, 1, kMaximumCharacterHeight);
}

void TransparentLabel::setAngle(int tenths)
{
    ownFont().angle = normalisedAngle(tenths);
    redraw();
}

void TransparentLabel::setBold(int bold)
{
    ownFont().bold = bold;
    redraw();
}

void TransparentLabel::setSize(int points)
{
    ownFont().size = points;
    m_pixelHeight.reset();
    redraw();
}

void TransparentLabel::setName(const std::optional<QString> &name)
{
    ownFont().name = faceForNameWrite(name);
    redraw();
}

void TransparentLabel::setTextColour(ColourValue colour)
{
    m_colour = colour;
    redraw();
}

FontSettings &TransparentLabel::ownFont()
{
    if (!m_font)
        m_font = ui::fontSettingsOf(font(), logicalDpiY());
    return *m_font;
}

QFont TransparentLabel::screenFont() const
{
    if (!m_font)
        return font();
    QFont shown = ui::screenFont(*m_font, logicalDpiY(), font());
    if (m_pixelHeight)
        shown.setPixelSize(*m_pixelHeight);
    return shown;
}

void TransparentLabel::setEffects(const CaptionEffects &effects)
{
    if (effects == m_effects)
        return;
    m_effects = effects;
    redraw();
}

void TransparentLabel::redraw()
{
    m_rendered = QImage();
    update();
}

void TransparentLabel::resizeEvent(QResizeEvent *)
{
    m_rendered = QImage();
}

void TransparentLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        m_rendered = QImage();
    Control<QWidget>::changeEvent(event);
}

TextEffects TransparentLabel::textEffects() const
{
    const int height = QFontInfo(screenFont()).pixelSize();
    TextEffects effects;
    if (m_effects.outline) {
        effects.outline = toQColor(outlineColour());
        effects.outlineWidth = outlineReach(m_effects.outlineWidth, height);
    }
    if (m_effects.shadow) {
        effects.shadow = toQColor(contrastingColour(m_colour));
        effects.shadow.setAlpha(170);
        effects.shadowOffset = std::max(1.0, 0.05 * height);
        effects.shadowBlur = std::max(1.0, 0.08 * height);
    }
    return effects;
}

void TransparentLabel::drawText(QPainter &painter) const
{
    painter.setFont(screenFont());
    painter.setPen(toQColor(m_colour));
    // The window definition gives the caption centred, wrapping lines.
    const TextBoxStyle style{Qt::AlignHCenter, true, 0, m_font ? m_font->angle : 0};
    if (m_effects.any())
        drawControlText(painter, rect(), style, m_text, textEffects());
    else
        drawControlText(painter, rect(), style, m_text);
}

bool TransparentLabel::renderWithEffects()
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // A box stretched far beyond any screen is drawn each time rather than held in memory.
    if (qint64(pixels.width()) * pixels.height() > kMaxRenderedPixels)
        return false;
    m_rendered = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    if (m_rendered.isNull())
        return false;
    m_rendered.setDevicePixelRatio(ratio);
    // The same resolution as the widget, so the text lays out as it would on screen.
    m_rendered.setDotsPerMeterX(int(std::lround(logicalDpiX() / 0.0254)));
    m_rendered.setDotsPerMeterY(int(std::lround(logicalDpiY() / 0.0254)));
    m_rendered.fill(Qt::transparent);
    QPainter painter(&m_rendered);
    drawText(painter);
    return true;
}

void TransparentLabel::paintEvent(QPaintEvent *)
{
    if (m_text.isEmpty())
        return;
    QPainter painter(this);
    // Drawn into a picture of another resolution (a snapshot on a scaled screen), the held
    // one would be resampled: draw afresh at that resolution instead.
    if (m_effects.any() && painter.device()->devicePixelRatioF() == devicePixelRatioF()) {
        const bool current = !m_rendered.isNull() && m_rendered.devicePixelRatio() == devicePixelRatioF();
        if (current || renderWithEffects()) {
            painter.drawImage(QPoint(0, 0), m_rendered);
            return;
        }
    }
    drawText(painter);
}

} // namespace ui
