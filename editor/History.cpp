// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/History.h"

#include <QImage>
#include <QScopedValueRollback>
#include <QSet>

#include <utility>

namespace editor {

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
    if (m_recording || !m_shown || !m_ctx.controls) {
        action();
        return;
    }
    const Notice notice(*this);
    // The control that raised the event has changed itself already (a box's text, a slider's
    // thumb, a selection), so the state before is the one left by the last action.
    {
        const QScopedValueRollback recording(m_recording, true);
        action();
    }
    EditorSnapshot after = EditorSnapshot::capture(m_ctx);
    if (!after.differsInASteppedField(*m_shown)) {
        // What the export buttons report goes with the steps around it.
        m_shown = std::move(after);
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
    m_shown = EditorSnapshot::capture(m_ctx);
}

void History::runUnrecorded(const std::function<void()> &action)
{
    {
        const QScopedValueRollback recording(m_recording, true);
        action();
    }
    settle();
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
    QSet<const codec::DecodedPicture *> counted;
    if (m_shown && m_shown->picture())
        counted.insert(m_shown->picture().get());
    qint64 bytes = 0;
    for (const std::deque<EditorSnapshot> *steps : {&m_undo, &m_redo}) {
        for (const EditorSnapshot &step : *steps) {
            const codec::DecodedPicture *picture = step.picture().get();
            if (!picture || counted.contains(picture))
                continue;
            counted.insert(picture);
            for (const QImage &frame : picture->frames)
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
    m_openRun.clear();
    EditorSnapshot target = std::move(from.back());
    from.pop_back();
    to.push_back(EditorSnapshot::capture(m_ctx));
    target.restore(m_ctx);
    m_shown = EditorSnapshot::capture(m_ctx);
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
