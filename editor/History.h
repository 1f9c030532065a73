// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "editor/Context.h"
#include "editor/EditorSnapshot.h"

#include <QObject>
#include <QString>
#include <QtGlobal>

#include <deque>
#include <functional>
#include <optional>

namespace editor {

// Undo and redo over whole user actions, with no undo code of their own: each action is
// recorded around the handler or command that carries it out, and the state before it
// becomes one step when it changed anything. A run of the same mergeable action (typing, a
// drag, a slider moved, a run of key presses) is one step. Like QUndoStack it tells when
// undo and redo become possible.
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

    // Runs the action; a nested record (an action whose writes raise further events) just
    // runs it, and so does every record before the first settle(): the start is no step.
    void record(const QString &key, Kind kind, const std::function<void()> &action);

    // Takes what is shown now as the state the next action starts from; for changes that
    // are no user action, such as the start values or files named on the command line.
    void settle();

    // Runs the action as no step of its own, then settles: a picture named on the command
    // line that arrives once decoded joins the start, unless the user has acted meanwhile.
    void runUnrecorded(const std::function<void()> &action);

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
    bool m_recording = false; // an action's record is open: the records it raises just run
};

} // namespace editor
