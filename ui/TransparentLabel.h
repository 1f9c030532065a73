// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/Colour.h"
#include "ui/Control.h"
#include "ui/FontSettings.h"
#include "ui/text/TextDrawing.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

#include <optional>

class QEvent;
class QPainter;
class QResizeEvent;

namespace ui {

enum class OutlineWidth { Thin, Medium, Thick };

// What the caption may draw beneath its glyphs so that they read on any picture.
struct CaptionEffects {
    bool outline = false;
    std::optional<ColourValue> outlineColour; // none: the colour that contrasts with the text
    OutlineWidth outlineWidth = OutlineWidth::Medium;
    bool shadow = false;

    bool any() const { return outline || shadow; }
    bool operator==(const CaptionEffects &) const = default;
};

// How far the outline reaches beyond the glyphs, by the character height in pixels.
qreal outlineReach(OutlineWidth width, int characterHeight);
// Black behind light text, white behind dark.
ColourValue contrastingColour(ColourValue text);

// The caption: only its glyphs are drawn, over whatever lies beneath its box.
class TransparentLabel : public Control<QWidget> {
public:
    explicit TransparentLabel(QWidget *parent);

    QString text() const { return m_text; }
    void setText(const QString &text);

    // The font attributes; those of the default GUI font while none were written.
    FontSettings fontSettings() const;
    // Replaces the whole font; an unusable face name becomes the substitute face.
    void setFontSettings(const FontSettings &font);
    // The whole font with a character height in pixels, as the window definition gives it:
    // the height holds at any resolution until the size or the whole font is written.
    void setFontSettingsInPixels(const FontSettings &font, int pixelHeight);
    // Each changes one attribute of the current font.
    void setAngle(int tenths);
    void setBold(int bold);
    void setSize(int points);
    void setName(const std::optional<QString> &name);

    ColourValue textColour() const { return m_colour; }
    void setTextColour(ColourValue colour);

    // Off at start; with none on, the caption draws exactly its plain glyphs.
    const CaptionEffects &effects() const { return m_effects; }
    void setEffects(const CaptionEffects &effects);
    ColourValue outlineColour() const { return m_effects.outlineColour.value_or(contrastingColour(m_colour)); }

    // The font the caption draws with now.
    QFont screenFont() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    FontSettings &ownFont();
    void redraw();
    TextEffects textEffects() const;
    void drawText(QPainter &painter) const;
    // Draws the caption with its effects into m_rendered; false when the box is too large to hold.
    bool renderWithEffects();

    QString m_text;
    std::optional<FontSettings> m_font;
    std::optional<int> m_pixelHeight;
    ColourValue m_colour = 0;
    CaptionEffects m_effects;
    // The caption with its effects, drawn once per change: a drag only moves it.
    static constexpr qint64 kMaxRenderedPixels = 16LL * 1000 * 1000;
    QImage m_rendered;
};

} // namespace ui
