// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/text/TextDrawing.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ui {
namespace {

// QTextLayout breaks lines only at the line separator; one line shows breaks as spaces.
QString withLineBreaks(const QString &text, bool wrapping)
{
    const QChar mark = wrapping ? QChar(QChar::LineSeparator) : QChar(u' ');
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QString(mark));
    lines.replace(QChar(u'\r'), mark);
    lines.replace(QChar(u'\n'), mark);
    return lines;
}

// Code units of the grapheme cluster that starts the text.
qsizetype firstClusterLength(QStringView text)
{
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    const qsizetype end = clusters.toNextBoundary();
    return end > 0 ? end : 1;
}

// The glyphs of the laid-out text as one path, their underlines and strikeouts included,
// in the layout's own coordinates.
QPainterPath glyphPath(const QTextLayout &layout)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
            path.addPath(font.pathForGlyph(glyphs[i]).translated(positions[i]));
        if (positions.isEmpty() || !(run.underline() || run.strikeOut()))
            continue;
        const QRectF bounds = run.boundingRect();
        const qreal thickness = std::max<qreal>(1.0, font.lineThickness());
        const qreal baseline = positions.first().y();
        if (run.underline())
            path.addRect(QRectF(bounds.left(), baseline + font.underlinePosition(), bounds.width(), thickness));
        if (run.strikeOut())
            path.addRect(QRectF(bounds.left(), baseline - font.xHeight() / 2, bounds.width(), thickness));
    }
    return path;
}

// One pass of a running-sum box blur along rows (or columns) of premultiplied pixels.
void boxBlurPass(QImage &image, int radius, bool alongRows)
{
    const int lines = alongRows ? image.height() : image.width();
    const int length = alongRows ? image.width() : image.height();
    const qsizetype stride = image.bytesPerLine() / 4;
    auto *pixels = reinterpret_cast<QRgb *>(image.bits());
    const qsizetype step = alongRows ? 1 : stride;
    const int window = 2 * radius + 1;
    std::vector<QRgb> source(size_t(length), 0);
    for (int line = 0; line < lines; ++line) {
        QRgb *first = alongRows ? pixels + line * stride : pixels + line;
        for (int i = 0; i < length; ++i)
            source[size_t(i)] = first[i * step];
        int sum[4] = {0, 0, 0, 0};
        const auto add = [&](int i, int sign) {
            if (i < 0 || i >= length)
                return;
            const QRgb p = source[size_t(i)];
            sum[0] += sign * qAlpha(p);
            sum[1] += sign * qRed(p);
            sum[2] += sign * qGreen(p);
            sum[3] += sign * qBlue(p);
        };
        for (int i = -radius; i < radius; ++i)
            add(i, 1);
        for (int i = 0; i < length; ++i) {
            add(i + radius, 1);
            first[i * step] = qRgba(sum[1] / window, sum[2] / window, sum[3] / window, sum[0] / window);
            add(i - radius, -1);
        }
    }
}

// Three box passes each way come close to a Gaussian of the given reach.
void blur(QImage &image, qreal reach)
{
    const int radius = std::max(1, int(std::lround(reach / 3.0)));
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurPass(image, radius, true);
        boxBlurPass(image, radius, false);
    }
}

// The silhouette of glyphs and outline, blurred off screen and drawn offset beneath them.
void drawShadow(QPainter &painter, const QRect &box, const QPainterPath &glyphs, const QPen &outline,
                const TextEffects &effects)
{
    const qreal margin = effects.shadowBlur + effects.outlineWidth + 2;
    const QRectF area = QRectF(box).adjusted(-margin, -margin, margin, margin);
    // Blurred anyway: half the device's resolution is plenty and a quarter of the work.
    qreal scale = painter.device()->devicePixelRatioF() / 2.0;
    constexpr qreal kMaxShadowPixels = 4.0 * 1024 * 1024;
    const qreal pixels = area.width() * area.height() * scale * scale;
    if (pixels > kMaxShadowPixels)
        scale *= std::sqrt(kMaxShadowPixels / pixels);
    const QSize size(std::max(1, int(std::ceil(area.width() * scale))),
                     std::max(1, int(std::ceil(area.height() * scale))));
    QImage silhouette(size, QImage::Format_ARGB32_Premultiplied);
    if (silhouette.isNull())
        return;
    silhouette.fill(Qt::transparent);
    {
        QPainter ink(&silhouette);
        ink.setRenderHint(QPainter::Antialiasing);
        ink.scale(scale, scale);
        ink.translate(-area.topLeft());
        ink.setPen(outline.widthF() > 0
                       ? QPen(effects.shadow, outline.widthF(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                       : QPen(Qt::NoPen));
        ink.setBrush(effects.shadow);
        ink.drawPath(glyphs);
    }
    blur(silhouette, effects.shadowBlur * scale);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(area.translated(effects.shadowOffset, effects.shadowOffset), silhouette);
    painter.restore();
}

// Shadow and outline beneath the glyphs the layout will draw at the box's top left.
void drawEffects(QPainter &painter, const QRect &box, const QTextLayout &layout, const TextEffects &effects)
{
    const QPainterPath glyphs = glyphPath(layout).translated(box.topLeft());
    if (glyphs.isEmpty())
        return;
    // Round joins keep the outline of thin CJK strokes smooth instead of spiked.
    const QPen outline =
        effects.outline.isValid() && effects.outlineWidth > 0
            ? QPen(effects.outline, 2 * effects.outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
            : QPen(Qt::NoPen);
    if (effects.shadow.isValid())
        drawShadow(painter, box, glyphs, outline, effects);
    if (outline.style() == Qt::NoPen)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(outline);
    painter.setBrush(effects.outline);
    painter.drawPath(glyphs);
    painter.restore();
}

} // namespace

PrefixedText resolvePrefixMarks(QStringView text)
{
    PrefixedText shown;
    shown.text.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] != u'&') {
            shown.text.append(text[i++]);
            continue;
        }
        ++i;
        if (i == text.size())
            break; // a mark with nothing after it shows nothing
        if (text[i] == u'&') {
            shown.text.append(text[i++]);
            continue;
        }
        // Measured from the mark's end, so the mark never joins the cluster it precedes.
        const qsizetype length = firstClusterLength(text.mid(i));
        shown.marked.append({int(shown.text.size()), int(length)});
        shown.text.append(text.mid(i, length));
        i += length;
    }
    return shown;
}

void drawControlText(QPainter &painter, const QRect &box, const TextBoxStyle &style, const QString &text,
                     const TextEffects &effects)
{
    const PrefixedText shown = resolvePrefixMarks(withLineBreaks(text, style.wordWrap));
    if (shown.text.isEmpty())
        return;
    const QFontMetrics metrics(painter.font(), painter.device());
    QTextLayout layout(shown.text, painter.font(), painter.device());
    QTextOption option(style.horizontal);
    option.setWrapMode(style.wordWrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    QList<QTextLayout::FormatRange> marks;
    for (const TextSpan &mark : shown.marked) {
        QTextLayout::FormatRange range{mark.start, mark.length, {}};
        range.format.setFontUnderline(true);
        marks.append(range);
    }
    layout.setFormats(marks);

    // Each line sits centred in its step, on a whole-pixel baseline.
    const int step = style.lineStep > 0 ? style.lineStep : metrics.height();
    const int ascentInStep = (step + metrics.ascent() - metrics.descent()) / 2;
    int slotTop = style.wordWrap ? 0 : (box.height() - step) / 2;
    layout.beginLayout();
    while (slotTop < box.height()) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(box.width());
        line.setPosition(QPointF(0, slotTop + ascentInStep - line.ascent()));
        if (!style.wordWrap)
            break;
        slotTop += step;
    }
    layout.endLayout();

    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    if (style.angle != 0) {
        const QPointF centre = QRectF(box).center();
        painter.translate(centre);
        painter.rotate(-style.angle / 10.0);
        painter.translate(-centre);
    }
    if (effects.any())
        drawEffects(painter, box, layout, effects);
    layout.draw(&painter, box.topLeft());
    painter.restore();
}

} // namespace ui
