#include "editor/History.h"

#include "ui/Buttons.h"
#include "ui/ColourPicker.h"
#include "ui/Controls.h"
#include "ui/EditBox.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/PictureBox.h"
#include "ui/Slider.h"
#include "ui/TransparentLabel.h"
#include "ui/text/FontRules.h"

#include <QImage>
#include <QSet>
#include <QSignalBlocker>

#include <utility>

namespace editor {
namespace {

bool samePicture(const std::shared_ptr<const codec::DecodedPicture> &a,
                 const std::shared_ptr<const codec::DecodedPicture> &b)
{
    if (!a || !b)
        return !a && !b;
    // Copies share their frame list; a new decode never does.
    return a == b || (a->frames.constData() == b->frames.constData() && a->frameDelaysMs == b->frameDelaysMs);
}

std::array<ui::Slider *, 5> sliders(const ui::Controls &c)
{
    return {&c.captionWidthSlider, &c.captionHeightSlider, &c.fontSizeSlider, &c.maskWidthSlider, &c.maskHeightSlider};
}

template <class W>
void setGeometryOf(W &control, const QRect &geometry)
{
    if (control.left() != geometry.left())
        control.setLeft(geometry.left());
    if (control.top() != geometry.top())
        control.setTop(geometry.top());
    if (control.width() != geometry.width())
        control.setWidth(geometry.width());
    if (control.height() != geometry.height())
        control.setHeight(geometry.height());
}

void setTextOf(ui::EditBox &box, const QString &text)
{
    if (box.text() != text)
        box.setText(text);
}

// A font whose pixel height is not what its points give came from the window definition,
// which sets it in pixels; the points are kept for every other one.
void restoreFont(ui::TransparentLabel &caption, const ui::FontSettings &font, int pixelHeight)
{
    if (caption.fontSettings() == font && caption.screenFont().pixelSize() == pixelHeight)
        return;
    const int points = font.size > 0 ? font.size : ui::kDefaultPoints;
    if (ui::characterHeight(points, caption.logicalDpiY()) == pixelHeight)
        caption.setFontSettings(font);
    else
        caption.setFontSettingsInPixels(font, pixelHeight);
}

void restoreTemplateRow(ui::ListBox &list, int row)
{
    if (list.selectedIndex() == row)
        return;
    const QSignalBlocker silent(&list);
    if (row < 0)
        list.clearSelection();
    else
        list.setCurrentRow(row);
}

} // namespace

bool EditorSnapshot::operator==(const EditorSnapshot &o) const
{
    return samePicture(picture, o.picture) && pictureGeometry == o.pictureGeometry && widthLabel == o.widthLabel
           && heightLabel == o.heightLabel && captionText == o.captionText && captionGeometry == o.captionGeometry
           && captionFont == o.captionFont && captionPixelHeight == o.captionPixelHeight
           && captionColour == o.captionColour && captionEffects == o.captionEffects && maskGeometry == o.maskGeometry
           && maskShown == o.maskShown && maskColour == o.maskColour && textBox == o.textBox && widthBox == o.widthBox
           && heightBox == o.heightBox && sliders == o.sliders && boldChecked == o.boldChecked
           && showMaskChecked == o.showMaskChecked && hideMaskChecked == o.hideMaskChecked
           && captionPicker == o.captionPicker && maskPicker == o.maskPicker && templateRow == o.templateRow;
}

EditorSnapshot captureSnapshot(const Context &ctx, const EditorSnapshot *reuse)
{
    const ui::Controls &c = ctx.ui();
    EditorSnapshot s;
    s.picture = c.pictureArea.sharedPicture();
    if (reuse && samePicture(s.picture, reuse->picture))
        s.picture = reuse->picture;
    s.pictureGeometry = c.pictureArea.geometry();
    s.widthLabel = c.widthLabel.caption();
    s.heightLabel = c.heightLabel.caption();

    s.captionText = c.caption.text();
    s.captionGeometry = c.caption.geometry();
    s.captionFont = c.caption.fontSettings();
    s.captionPixelHeight = c.caption.screenFont().pixelSize();
    s.captionColour = c.caption.textColour();
    s.captionEffects = c.caption.effects();

    s.maskGeometry = c.mask.geometry();
    s.maskShown = !c.mask.isHidden();
    s.maskColour = c.mask.backgroundColourValue();

    s.textBox = c.captionText.text();
    s.widthBox = c.captionWidthBox.text();
    s.heightBox = c.captionHeightBox.text();
    const auto all = sliders(c);
    for (std::size_t i = 0; i < all.size(); ++i)
        s.sliders[i] = all[i]->position();
    s.boldChecked = c.boldBox.checkedFlag();
    s.showMaskChecked = c.showMask.isChecked();
    s.hideMaskChecked = c.hideMask.isChecked();
    s.captionPicker = c.captionColour.colour();
    s.maskPicker = c.maskColour.colour();
    s.templateRow = c.templateList.selectedIndex();
    return s;
}

void restoreSnapshot(Context &ctx, const EditorSnapshot &s)
{
    const ui::Controls &c = ctx.ui();
    if (!samePicture(c.pictureArea.sharedPicture(), s.picture))
        c.pictureArea.setSharedPicture(s.picture);
    setGeometryOf(c.pictureArea, s.pictureGeometry);
    c.widthLabel.setCaption(s.widthLabel);
    c.heightLabel.setCaption(s.heightLabel);

    // The boxes first: their text-change handlers write the caption's text and the sliders'
    // positions, which are then set to exactly what was shown.
    setTextOf(c.captionText, s.textBox);
    setTextOf(c.captionWidthBox, s.widthBox);
    setTextOf(c.captionHeightBox, s.heightBox);
    const auto all = sliders(c);
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i]->position() != s.sliders[i])
            all[i]->setPosition(s.sliders[i]);
    }

    if (c.caption.text() != s.captionText)
        c.caption.setText(s.captionText);
    setGeometryOf(c.caption, s.captionGeometry);
    restoreFont(c.caption, s.captionFont, s.captionPixelHeight);
    if (c.caption.textColour() != s.captionColour)
        c.caption.setTextColour(s.captionColour);
    if (c.caption.effects() != s.captionEffects)
        c.caption.setEffects(s.captionEffects);

    setGeometryOf(c.mask, s.maskGeometry);
    if (c.mask.isHidden() == s.maskShown)
        c.mask.setShown(s.maskShown ? 1 : 0);
    if (c.mask.backgroundColourValue() != s.maskColour)
        c.mask.setBackgroundColour(s.maskColour);

    c.boldBox.setCheckedFlag(s.boldChecked);
    // The buttons exclude each other: checking one clears the other.
    if (s.showMaskChecked)
        c.showMask.setChecked(true);
    if (s.hideMaskChecked)
        c.hideMask.setChecked(true);
    c.captionColour.setInitialColour(s.captionPicker);
    c.maskColour.setInitialColour(s.maskPicker);
    restoreTemplateRow(c.templateList, s.templateRow);
}

class History::Notice {
public:
    explicit Notice(History &history)
        : m_history(history), m_couldUndo(history.canUndo()), m_couldRedo(history.canRedo())
    {
    }
    ~Notice()
    {
        if (m_history.canUndo() != m_couldUndo)
            emit m_history.canUndoChanged(m_history.canUndo());
        if (m_history.canRedo() != m_couldRedo)
            emit m_history.canRedoChanged(m_history.canRedo());
        emit m_history.changed();
    }
    Notice(const Notice &) = delete;
    Notice &operator=(const Notice &) = delete;

private:
    History &m_history;
    const bool m_couldUndo;
    const bool m_couldRedo;
};

History::~History() = default;

void History::record(const QString &key, Kind kind, const std::function<void()> &action)
{
    if (m_depth > 0 || !m_ctx.controls) {
        action();
        return;
    }
    const Notice notice(*this);
    // The control that raised the event has changed itself already (a box's text, a slider's
    // thumb, a selection), so the state before is the one left by the last action.
    if (!m_shown)
        settle();
    const std::uint64_t travels = m_travels;
    runUnrecorded(action);
    if (m_travels != travels)
        return;
    EditorSnapshot after = captureSnapshot(m_ctx, &*m_shown);
    if (after == *m_shown) {
        // Something else happened in between (a press, a click): the run is over.
        if (kind == Kind::Single)
            m_openRun.clear();
        return;
    }
    EditorSnapshot before = std::exchange(*m_shown, std::move(after));
    const bool continuesRun = kind == Kind::Mergeable && key == m_openRun;
    m_openRun = kind == Kind::Mergeable ? key : QString();
    if (continuesRun)
        return;
    m_redo.clear();
    pushUndo(std::move(before));
}

void History::settle()
{
    const Notice notice(*this);
    m_shown = captureSnapshot(m_ctx, m_shown ? &*m_shown : nullptr);
}

void History::runUnrecorded(const std::function<void()> &action)
{
    ++m_depth;
    action();
    --m_depth;
}

void History::pushUndo(EditorSnapshot snapshot)
{
    m_undo.push_back(std::move(snapshot));
    while (m_undo.size() > std::size_t(kMaxSteps))
        m_undo.pop_front();
    while (m_undo.size() > 1 && keptPictureBytes() > m_pictureBudget)
        m_undo.pop_front();
}

// The pixels that only the history keeps alive: each picture once, the shown one not at all.
qint64 History::keptPictureBytes() const
{
    QSet<const QImage *> counted;
    if (m_shown && m_shown->picture)
        counted.insert(m_shown->picture->frames.constData());
    qint64 bytes = 0;
    for (const std::deque<EditorSnapshot> *steps : {&m_undo, &m_redo}) {
        for (const EditorSnapshot &step : *steps) {
            if (!step.picture || counted.contains(step.picture->frames.constData()))
                continue;
            counted.insert(step.picture->frames.constData());
            for (const QImage &frame : step.picture->frames)
                bytes += frame.sizeInBytes();
        }
    }
    return bytes;
}

void History::travel(std::deque<EditorSnapshot> &from, std::deque<EditorSnapshot> &to)
{
    if (from.empty())
        return;
    const Notice notice(*this);
    ++m_travels;
    m_openRun.clear();
    EditorSnapshot target = std::move(from.back());
    from.pop_back();
    to.push_back(captureSnapshot(m_ctx, &target));
    // The writes raise events whose handlers are not new actions.
    runUnrecorded([this, &target] { restoreSnapshot(m_ctx, target); });
    settle();
}

void History::undo()
{
    travel(m_undo, m_redo);
}

void History::redo()
{
    travel(m_redo, m_undo);
}

} // namespace editor
