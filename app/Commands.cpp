// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Editor.h"

#include "editor/CaptionEffects.h"
#include "editor/Nudge.h"
#include "exchange/Handlers.h"
#include "exchange/PictureIn.h"
#include "exchange/SaveAs.h"
#include "exchange/SavedFolder.h"
#include "ui/Actions.h"
#include "ui/Choosers.h"
#include "ui/Controls.h"
#include "ui/TabControl.h"
#include "ui/TransparentLabel.h"
#include "ui/Window.h"

#include <QAction>
#include <QWidget>

#include <utility>

namespace app {

// The calls run in menu order, and each separator falls between two groups. Entries made through
// command() are recorded in the history. Entries made with a.add() directly (undo, redo, tab
// stepping and Cancel) are never recorded as steps.
void Editor::addCommands()
{
    using ui::standardKeys;
    using K = QKeySequence;
    ui::Actions &a = *m_actions;
    editor::Context &ctx = m_context;
    const ui::Controls &c = *m_controls;
    QWidget *main = &m_window->mainWidget();

    command(QStringLiteral("粘贴图片"), standardKeys(K::Paste), [this] { exchange::pastePicture(m_exchange); });
    command(QStringLiteral("打开图片…"), standardKeys(K::Open), [this] { exchange::openPicture(m_exchange); });
    a.addSeparator();
    // Two bindings: the platform's standard Save As key plus Ctrl+Shift+S.
    command(QStringLiteral("另存为…"), standardKeys(K::SaveAs, {K(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}),
            [this] { exchange::saveAsRequested(m_exchange, *m_saveAs); });
    // With no checked function the entry is not checkable; it is enabled only while a saved path
    // exists, and this is read again on every history change.
    follow(command(QStringLiteral("打开所在文件夹"), {}, [this] { exchange::openSavedFolder(m_exchange); }), {},
           [this] { return !m_exchange.savedPath.isEmpty(); });
    a.addSeparator();
    // Undo and redo are no steps themselves; like QUndoStack's actions they are enabled
    // while there is a step to take.
    QAction &undo = a.add(QStringLiteral("撤销"), standardKeys(K::Undo), [this] { m_history.undo(); });
    QAction &redo =
        a.add(QStringLiteral("重做"), standardKeys(K::Redo, {K(Qt::CTRL | Qt::Key_Y)}), [this] { m_history.redo(); });
    // The starting state is set before connecting, because the signals only report later changes.
    undo.setEnabled(m_history.canUndo());
    redo.setEnabled(m_history.canRedo());
    QObject::connect(&m_history, &editor::History::canUndoChanged, &undo, &QAction::setEnabled);
    QObject::connect(&m_history, &editor::History::canRedoChanged, &redo, &QAction::setEnabled);

    a.addSeparator();
    // The check mark is read from the caption's current effects after each history change, so undo
    // and redo move it as well.
    follow(command(QStringLiteral("文字描边"), {}, [&ctx] { editor::toggleOutline(ctx); }),
           [&c] { return c.caption.effects().outline; });
    // The colour dialog is handed in as a function, parented to the main widget and seeded with
    // the current colour.
    command(QStringLiteral("描边颜色…"), {}, [&ctx, main] {
        editor::chooseOutlineColour(
            ctx, [main](ui::ColourValue initial) { return ui::askColour(main, initial, QStringLiteral("描边颜色")); });
    });
    // There are three entries, and each is checked only while the current outline width equals its
    // own, so exactly one shows a mark.
    a.addSubmenu(QStringLiteral("描边粗细"), [&] {
        for (const auto &[text, width] : {std::pair{QStringLiteral("细"), ui::OutlineWidth::Thin},
                                          std::pair{QStringLiteral("中"), ui::OutlineWidth::Medium},
                                          std::pair{QStringLiteral("粗"), ui::OutlineWidth::Thick}}) {
            follow(command(text, {}, [&ctx, width] { editor::setOutlineWidth(ctx, width); }),
                   [&c, width] { return c.caption.effects().outlineWidth == width; });
        }
    });
    follow(command(QStringLiteral("文字阴影"), {}, [&ctx] { editor::toggleShadow(ctx); }),
           [&c] { return c.caption.effects().shadow; });

    // Keys only. Alt+arrows move the overlay of the shown page by a pixel, with Shift by
    // ten; a run of presses is one step to undo.
    const struct {
        Qt::Key key;
        int dx, dy;
    } directions[] = {{Qt::Key_Left, -1, 0}, {Qt::Key_Right, 1, 0}, {Qt::Key_Up, 0, -1}, {Qt::Key_Down, 0, 1}};
    // There are eight key commands, four directions times two steps: plain Alt moves by kNudgeStep
    // and Alt+Shift by kNudgeLargeStep. Left with the large step gives dx = -kNudgeLargeStep and
    // dy = 0. All eight share the merge key "nudge", so presses in mixed directions still merge
    // into one step.
    for (const auto &d : directions) {
        for (const int step : {editor::kNudgeStep, editor::kNudgeLargeStep}) {
            const K keys(step == editor::kNudgeStep ? (Qt::ALT | d.key) : (Qt::ALT | Qt::SHIFT | d.key));
            command(
                {}, {keys}, [&ctx, dx = d.dx * step, dy = d.dy * step] { editor::nudgeOverlay(ctx, dx, dy); },
                QStringLiteral("nudge"));
        }
    }
    // The pages own no controls, so their keys would never reach the tab control itself.
    ui::TabControl &tabs = c.tabs;
    // Ctrl+PageDown is added beside the platform's next-child key, and Ctrl+Shift+Tab and
    // Ctrl+PageUp beside its previous-child key.
    a.add({}, standardKeys(K::NextChild, {K(Qt::CTRL | Qt::Key_PageDown)}), [&tabs] { tabs.stepPage(1); });
    a.add({}, standardKeys(K::PreviousChild, {K(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), K(Qt::CTRL | Qt::Key_PageUp)}),
          [&tabs] { tabs.stepPage(-1); });
    // The platform's Cancel key, commonly Escape, closes the main widget, just as its close button
    // would.
    a.add({}, standardKeys(K::Cancel), [main] { main->close(); });
}

// Without a merge key, the history key is "command " followed by the text and the first key's
// text; with no keys, keys.value(0) is an empty sequence and adds nothing. Two commands with the
// same text and the same first key would therefore share a key.
QAction &Editor::command(const QString &text, const QList<QKeySequence> &keys, std::function<void()> run,
                         const QString &mergeKey)
{
    const bool merges = !mergeKey.isEmpty();
    const QString key = merges ? mergeKey : QStringLiteral("command ") + text + keys.value(0).toString();
    const auto kind = merges ? editor::History::Kind::Mergeable : editor::History::Kind::Single;
    return m_actions->add(text, keys, [this, key, kind, run = std::move(run)] { m_history.record(key, kind, run); });
}

// Checkable only when checked is given. refresh runs once now and again on each History::changed;
// the action is the connection's context, so the connection ends when the action is destroyed.
void Editor::follow(QAction &action, std::function<bool()> checked, std::function<bool()> enabled)
{
    action.setCheckable(bool(checked));
    const auto refresh = [&action, checked = std::move(checked), enabled = std::move(enabled)] {
        if (checked)
            action.setChecked(checked());
        if (enabled)
            action.setEnabled(enabled());
    };
    refresh();
    QObject::connect(&m_history, &editor::History::changed, &action, refresh);
}

} // namespace app
