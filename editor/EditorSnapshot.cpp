// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/EditorSnapshot.h"

#include "ui/Buttons.h"
#include "ui/ColourPicker.h"
#include "ui/Controls.h"
#include "ui/EditBox.h"
#include "ui/FontDialog.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/PictureBox.h"
#include "ui/Slider.h"
#include "ui/TransparentLabel.h"
#include "ui/Window.h"
#include "ui/text/FontRules.h"

#include <QRect>
#include <QString>

#include <array>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace editor {
namespace {

using Picture = std::shared_ptr<const codec::DecodedPicture>;

// How one field is read from what is shown and written back.
template <class T>
struct Field {
    // A plain function pointer, so each capture-free lambda in the table converts to it and the
    // whole table can be constexpr. Whatever read returns must support ==, because restore and
    // differsInASteppedField compare by it.
    T (*read)(const Context &);
    // Gets the stored value back. restore calls it only when read shows something else.
    void (*write)(Context &, const T &);
    // Put back with the steps around it, but never a step of its own.
    bool carried = false;
};

// The caption's font: its attributes and the character height it is drawn with.
struct CaptionFontShown {
    // The attributes as fontSettings() reports them. These alone cannot tell a font set in points
    // from one set in pixels.
    ui::FontSettings font;
    // The height the shown font really has (screenFont().pixelSize()); writeCaptionFont uses it to
    // choose between points and pixels.
    int pixelHeight = 0;
    // Memberwise: two shown fonts are equal only when both the attributes and the pixel height
    // match.
    bool operator==(const CaptionFontShown &) const = default;
};

// What an export button reports: its caption and the tooltip that tells more.
struct Report {
    QString caption;
    QString toolTip;
    // Memberwise: caption and tooltip must both match, so changing only the tooltip still counts
    // as a difference.
    bool operator==(const Report &) const = default;
};

// Works for any control with these four setters. QRect(10, 20, 300, 200) gives left 10, top 20,
// width 300 and height 200; width() and height() are used rather than right() and bottom(), which
// lie one pixel inside.
template <class W>
void setGeometryOf(W &control, const QRect &geometry)
{
    control.setLeft(geometry.left());
    control.setTop(geometry.top());
    control.setWidth(geometry.width());
    control.setHeight(geometry.height());
}

// The index in this array is the index of each stored text: 0 is the caption text, 1 the width
// box, 2 the height box. Capture and restore both build the array here, so the pairing holds.
std::array<ui::EditBox *, 3> boxes(const ui::Controls &c)
{
    return {&c.captionText, &c.captionWidthBox, &c.captionHeightBox};
}

// Same pairing for the five stored slider positions, in this order.
std::array<ui::Slider *, 5> sliders(const ui::Controls &c)
{
    return {&c.captionWidthSlider, &c.captionHeightSlider, &c.fontSizeSlider, &c.maskWidthSlider, &c.maskHeightSlider};
}

// These four adapters give readEach and writeEach one read and one write shape per kind of
// control; setPositionOf takes const int & to match the stored value type.
QString textOf(const ui::EditBox &box)
{
    return box.text();
}

void setTextOf(ui::EditBox &box, const QString &text)
{
    box.setText(text);
}

int positionOf(const ui::Slider &slider)
{
    return slider.position();
}

void setPositionOf(ui::Slider &slider, const int &position)
{
    slider.setPosition(position);
}

// One value of each of several controls of a kind.
template <class Control, std::size_t N, class Read>
auto readEach(const std::array<Control *, N> &controls, Read read)
{
    // The element type is whatever read returns for one control, for example QString for textOf.
    // Each element is value-initialised and then filled in the control order.
    std::array<decltype(read(*controls[0])), N> values{};
    for (std::size_t i = 0; i < N; ++i)
        values[i] = read(*controls[i]);
    return values;
}

// Writes each control whose value differs, and only those: a box written anew loses its
// own undo of the typing.
template <class Control, std::size_t N, class Value, class Read, class Write>
void writeEach(const std::array<Control *, N> &controls, const std::array<Value, N> &values, Read read, Write write)
{
    // For example, stored texts {"Hi", "120", "40"} against shown {"Hi", "100", "40"} write only
    // the width box.
    for (std::size_t i = 0; i < N; ++i) {
        if (!(read(*controls[i]) == values[i]))
            write(*controls[i], values[i]);
    }
}

// A font whose pixel height is not what its points give came from the window definition,
// which sets it in pixels; the points are kept for every other one.
void writeCaptionFont(ui::TransparentLabel &caption, const CaptionFontShown &shown)
{
    // A font with no positive point size is measured as if drawn at kDefaultPoints.
    const int points = shown.font.size > 0 ? shown.font.size : ui::kDefaultPoints;
    // The points are converted to a character height at the label's own vertical DPI. If that
    // height equals the stored pixel height, the points reproduce the font.
    if (ui::characterHeight(points, caption.logicalDpiY()) == shown.pixelHeight)
        caption.setFontSettings(shown.font);
    else
        caption.setFontSettingsInPixels(shown.font, shown.pixelHeight);
}

// Both texts go into one value, so one field covers the button and a tooltip-only change still
// shows as a difference.
Report reportOf(const ui::Button &button)
{
    return {button.caption(), button.toolTip()};
}

void writeReport(ui::Button &button, const Report &report)
{
    button.setCaption(report.caption);
    button.setToolTip(report.toolTip);
}

// Every field of what is shown, once. Restoring writes them in this order, each only when
// it differs; no write here depends on another.
// clang-format off
constexpr auto kFields = std::make_tuple(
    Field<Picture>{[](const Context &x) { return x.ui().pictureArea.sharedPicture(); },
                   [](Context &x, const Picture &p) { x.ui().pictureArea.setSharedPicture(p); }},
    Field<QRect>{[](const Context &x) { return x.ui().pictureArea.geometry(); },
                 [](Context &x, const QRect &r) { setGeometryOf(x.ui().pictureArea, r); }},
    Field<QString>{[](const Context &x) { return x.ui().widthLabel.caption(); },
                   [](Context &x, const QString &t) { x.ui().widthLabel.setCaption(t); }},
    Field<QString>{[](const Context &x) { return x.ui().heightLabel.caption(); },
                   [](Context &x, const QString &t) { x.ui().heightLabel.setCaption(t); }},
    Field<int>{[](const Context &x) { return x.ui().templateList.selectedIndex(); },
               [](Context &x, const int &row) {
                   // selectedIndex() gives a negative row when nothing is selected, so that case
                   // clears the selection instead of setting a row.
                   if (row < 0)
                       x.ui().templateList.clearSelection();
                   else
                       x.ui().templateList.setCurrentRow(row);
               }},

    Field<QString>{[](const Context &x) { return x.ui().caption.text(); },
                   [](Context &x, const QString &t) { x.ui().caption.setText(t); }},
    Field<CaptionFontShown>{[](const Context &x) {
                                // Stores the settings together with the pixel size of the font
                                // actually drawn, for writeCaptionFont to choose by.
                                return CaptionFontShown{x.ui().caption.fontSettings(),
                                                        x.ui().caption.screenFont().pixelSize()};
                            },
                            [](Context &x, const CaptionFontShown &f) { writeCaptionFont(x.ui().caption, f); }},
    Field<ui::ColourValue>{[](const Context &x) { return x.ui().caption.textColour(); },
                           [](Context &x, const ui::ColourValue &v) { x.ui().caption.setTextColour(v); }},
    Field<ui::CaptionEffects>{[](const Context &x) { return x.ui().caption.effects(); },
                              [](Context &x, const ui::CaptionEffects &e) { x.ui().caption.setEffects(e); }},
    Field<QRect>{[](const Context &x) { return x.ui().caption.geometry(); },
                 [](Context &x, const QRect &r) { setGeometryOf(x.ui().caption, r); }},

    Field<QRect>{[](const Context &x) { return x.ui().mask.geometry(); },
                 [](Context &x, const QRect &r) { setGeometryOf(x.ui().mask, r); }},
    Field<bool>{[](const Context &x) { return !x.ui().mask.isHidden(); },
                [](Context &x, const bool &shown) { x.ui().mask.setShown(shown ? 1 : 0); }},
    Field<ui::ColourValue>{[](const Context &x) { return x.ui().mask.backgroundColourValue(); },
                           [](Context &x, const ui::ColourValue &v) { x.ui().mask.setBackgroundColour(v); }},

    Field<std::array<QString, 3>>{[](const Context &x) { return readEach(boxes(x.ui()), textOf); },
                                  [](Context &x, const std::array<QString, 3> &texts) {
                                      // Only the boxes whose text differs are written (see
                                      // writeEach), so the others keep their own typing undo.
                                      writeEach(boxes(x.ui()), texts, textOf, setTextOf);
                                  }},
    Field<std::array<int, 5>>{[](const Context &x) { return readEach(sliders(x.ui()), positionOf); },
                              [](Context &x, const std::array<int, 5> &positions) {
                                  // Likewise, only the sliders whose position differs are moved.
                                  writeEach(sliders(x.ui()), positions, positionOf, setPositionOf);
                              }},
    Field<int>{[](const Context &x) { return x.ui().boldBox.checkedFlag(); },
               [](Context &x, const int &flag) { x.ui().boldBox.setCheckedFlag(flag); }},
    // The radio buttons exclude each other: checking one clears the other.
    Field<std::pair<bool, bool>>{[](const Context &x) {
                                     // Both states are kept, even though the two buttons exclude
                                     // each other.
                                     return std::pair{x.ui().showMask.isChecked(), x.ui().hideMask.isChecked()};
                                 },
                                 [](Context &x, const std::pair<bool, bool> &checked) {
                                     // Only checking is done here; the exclusion clears the other
                                     // button. If both stored values are false, neither button is
                                     // touched.
                                     if (checked.first)
                                         x.ui().showMask.setChecked(true);
                                     if (checked.second)
                                         x.ui().hideMask.setChecked(true);
                                 }},
    Field<ui::ColourValue>{[](const Context &x) { return x.ui().captionColour.colour(); },
                           [](Context &x, const ui::ColourValue &v) { x.ui().captionColour.setInitialColour(v); }},
    Field<ui::ColourValue>{[](const Context &x) { return x.ui().maskColour.colour(); },
                           [](Context &x, const ui::ColourValue &v) { x.ui().maskColour.setInitialColour(v); }},

    // What the font button starts from and applies: the dialog's remembered choice, and the
    // record it is copied into.
    Field<ui::FontDialogResults>{[](const Context &x) { return x.ui().fontDialog.results(); },
                                 [](Context &x, const ui::FontDialogResults &r) { x.ui().fontDialog.setResults(r); }},
    Field<ui::FontSettings>{[](const Context &x) { return x.captionFont ? *x.captionFont : ui::FontSettings{}; },
                            [](Context &x, const ui::FontSettings &f) {
                                // With no captionFont record, read gives a default FontSettings
                                // and write does nothing. Snapshots taken while it is null
                                // therefore agree on this field.
                                if (x.captionFont)
                                    *x.captionFont = f;
                            }},

    Field<Report>{[](const Context &x) { return reportOf(x.ui().copyButton); },
                  [](Context &x, const Report &r) { writeReport(x.ui().copyButton, r); }, true},
    Field<Report>{[](const Context &x) { return reportOf(x.ui().saveButton); },
                  [](Context &x, const Report &r) { writeReport(x.ui().saveButton, r); }, true});
// clang-format on

using Fields = std::remove_const_t<decltype(kFields)>;

// Maps the table's tuple of Field<T>... to tuple<T...>: one stored value per field, at the same
// index.
template <class>
struct ValuesOf;
template <class... T>
struct ValuesOf<std::tuple<Field<T>...>> {
    using type = std::tuple<T...>;
};

// Calls visit(field, index) for every field, in the table's order.
template <class Visit>
void forEachField(Visit &&visit)
{
    // A templated lambda, invoked at once, expands the indices. The comma fold calls visit left to
    // right, and each index arrives as an integral_constant so std::get<i> can use it at compile
    // time.
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        (visit(std::get<I>(kFields), std::integral_constant<std::size_t, I>{}), ...);
    }
    (std::make_index_sequence<std::tuple_size_v<Fields>>{});
}

// picture() reads the first field.
static_assert(std::is_same_v<std::tuple_element_t<0, ValuesOf<Fields>::type>, Picture>);

} // namespace

// Held only through shared_ptr<const Values>, so copying a snapshot copies the pointer, not the
// fields.
struct EditorSnapshot::Values {
    ValuesOf<Fields>::type values;
};

// Private: only capture builds a snapshot with fresh values.
EditorSnapshot::EditorSnapshot(std::shared_ptr<const Values> values) : m_values(std::move(values))
{
}

EditorSnapshot EditorSnapshot::capture(const Context &ctx)
{
    auto values = std::make_shared<Values>();
    // Each integral_constant i converts to its size_t value, so the read fills the matching slot.
    forEachField([&](const auto &field, auto i) { std::get<i>(values->values) = field.read(ctx); });
    return EditorSnapshot(std::move(values));
}

void EditorSnapshot::restore(Context &ctx) const
{
    // Each field is read again just before it is written, so fields that already match are not
    // touched.
    const auto writeAll = [&] {
        forEachField([&](const auto &field, auto i) {
            const auto &value = std::get<i>(m_values->values);
            if (!(field.read(ctx) == value))
                field.write(ctx, value);
        });
    };
    // Without a window there is nothing to suspend delivery on, so the writes run directly.
    if (ctx.window)
        ctx.window->withoutDelivery(writeAll);
    else
        writeAll();
}

bool EditorSnapshot::operator==(const EditorSnapshot &other) const
{
    // Copies share one Values, so the same pointer means equal with no field compared; otherwise
    // the tuples are compared field by field.
    return m_values == other.m_values || m_values->values == other.m_values->values;
}

bool EditorSnapshot::differsInASteppedField(const EditorSnapshot &other) const
{
    // Every field is visited, but no comparison runs after the first difference, and carried
    // fields are skipped. If only the save button's report changed, the result is false.
    bool differs = false;
    forEachField([&](const auto &field, auto i) {
        if (!field.carried && !differs)
            differs = !(std::get<i>(m_values->values) == std::get<i>(other.m_values->values));
    });
    return differs;
}

const std::shared_ptr<const codec::DecodedPicture> &EditorSnapshot::picture() const
{
    // Index 0 holds the picture, which the static_assert above checks.
    return std::get<0>(m_values->values);
}

} // namespace editor
