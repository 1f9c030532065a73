#pragma once

#include "codec/PictureDecoder.h"
#include "editor/Context.h"
#include "ui/Colour.h"
#include "ui/FontSettings.h"
#include "ui/TransparentLabel.h"

#include <QObject>
#include <QRect>
#include <QString>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace editor {

// What the user sees of the editor: the picture, the two overlays and the controls that
// show their settings. The picture is a shared handle, so keeping many of these costs
// no pixels.
struct EditorSnapshot {
    std::shared_ptr<const codec::DecodedPicture> picture;
    QRect pictureGeometry;
    QString widthLabel;
    QString heightLabel;

    QString captionText;
    QRect captionGeometry;
    ui::FontSettings captionFont;
    int captionPixelHeight = 0;
    ui::ColourValue captionColour = 0;
    ui::CaptionEffects captionEffects;

    QRect maskGeometry;
    bool maskShown = false;
    ui::ColourValue maskColour = 0;

    QString textBox;
    QString widthBox;
    QString heightBox;
    std::array<int, 5> sliders{}; // caption width, caption height, font size, mask width, mask height
    int boldChecked = 0;
    bool showMaskChecked = false;
    bool hideMaskChecked = false;
    ui::ColourValue captionPicker = 0;
    ui::ColourValue maskPicker = 0;
    int templateRow = -1;

    bool operator==(const EditorSnapshot &other) const;
};

// Reads the snapshot; reuses the picture handle of reuse when it holds the same picture.
EditorSnapshot captureSnapshot(const Context &ctx, const EditorSnapshot *reuse = nullptr);

// Puts a snapshot back by the same property writes the handlers use, writing only what
// differs, so that a box whose text is written raises its text-change as it would then.
// The template list's selection is put back silently: choosing an item loads a template.
void restoreSnapshot(Context &ctx, const EditorSnapshot &snapshot);

// Undo and redo over whole user actions. Each action is recorded around the handler or
// command that carries it out: the state before it becomes one step when it changed
// anything. A run of the same mergeable action (typing, a drag, a slider moved, a run of
// key presses) is one step. Like QUndoStack it tells when undo and redo become possible.
class History : public QObject {
    Q_OBJECT

public:
    static constexpr int kMaxSteps = 100;
    // Pictures no longer shown are kept for undo up to this many bytes of pixels (about ten
    // 24-megapixel photos); older steps go first, the newest step always stays.
    static constexpr qint64 kMaxPictureBytes = qint64{1} << 30;

    enum class Kind {
        Single,   // every run of it that changes something is one step
        Mergeable // consecutive runs of the same key that change something are one step
    };

    explicit History(Context &ctx) : m_ctx(ctx) {}
    ~History() override;

    // Runs the action; nested records (an action whose writes raise further events) and
    // records during undo or redo just run it.
    void record(const QString &key, Kind kind, const std::function<void()> &action);

    // Runs what sets the editor up (the start values): nothing in it is a step to undo.
    void runUnrecorded(const std::function<void()> &action);
    // Takes what is shown now as the state the next action starts from; for changes that
    // are no user action, such as the start values or files named on the command line.
    void settle();

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    void undo();
    void redo();

    void setPictureBudget(qint64 bytes) { m_pictureBudget = bytes; }

    // The states an undo would go back to, the oldest first.
    const std::deque<EditorSnapshot> &undoSteps() const { return m_undo; }
    const std::deque<EditorSnapshot> &redoSteps() const { return m_redo; }

signals:
    void canUndoChanged(bool canUndo);
    void canRedoChanged(bool canRedo);
    // After every recorded action, undo and redo: what is shown may have changed.
    void changed();

private:
    // Tells what an operation changed: the signals of undo and redo that changed, then changed().
    class Notice;

    void pushUndo(EditorSnapshot snapshot);
    qint64 keptPictureBytes() const;
    void travel(std::deque<EditorSnapshot> &from, std::deque<EditorSnapshot> &to);

    Context &m_ctx;
    std::deque<EditorSnapshot> m_undo;
    std::deque<EditorSnapshot> m_redo;
    std::optional<EditorSnapshot> m_shown; // as the last action or settle() left it
    QString m_openRun;                     // the key of a mergeable run still open; empty when none is
    qint64 m_pictureBudget = kMaxPictureBytes;
    int m_depth = 0;
    std::uint64_t m_travels = 0; // counts undos and redos, so a record around one is dropped
};

} // namespace editor
