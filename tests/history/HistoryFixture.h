// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BackgroundWork.h"
#include "WiredEditorTest.h"

#include "editor/History.h"
#include "exchange/Context.h"
#include "ui/Actions.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/FontDialog.h"
#include "ui/ListBox.h"

#include <QAction>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QPoint>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include <functional>
#include <optional>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// The wired editor, active so that its shortcuts reach it, with the side effects of saving,
// copying and opening a folder kept inside the test.
class HistoryFixture : public WiredEditorTest {
protected:
    void beforeOpen() override
    {
        exchange::Context &out = editor.exchangeContext();
        out.save.folder = [this] { return folder.path(); };
        out.save.now = [] { return QDateTime(QDate(2026, 12, 12), QTime(23, 5, 7)); };
        out.clipboard = [this](const exchange::ServedPicture &served) {
            copied.append(served.image);
            return true;
        };
        out.openUrl = [this](const QUrl &url) {
            opened.append(url);
            return true;
        };
    }

    void SetUp() override
    {
        WiredEditorTest::SetUp();
        if (HasFatalFailure())
            return;
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    }

    void TearDown() override
    {
        if (w().holdsCapture())
            w().releasePointer();
        QTestPrivate::qtestMouseButtons = Qt::NoButton;
    }

public:
    const ui::Controls &c() const { return controls(); }
    editor::History &history() { return editor.history(); }
    editor::Context &editorContext() { return editor.context(); }
    editor::EditorSnapshot shown() { return editor::EditorSnapshot::capture(editor.context()); }

    // The font chooser answers with the font it was preset to, changed by change; nothing
    // (Cancel) without one.
    void chooseFont(const std::function<void(QFont &)> &change)
    {
        c().fontDialog.setChooser([change](const ui::FontChoice &start, QWidget *) -> std::optional<ui::FontChoice> {
            if (!change)
                return std::nullopt;
            ui::FontChoice choice = start;
            change(choice.font);
            return choice;
        });
        QTest::mouseClick(&c().fontButton, Qt::LeftButton);
    }

    // Keys as the user presses them, with the keyboard focus on the given control.
    static void keys(QWidget &focus, Qt::Key key, Qt::KeyboardModifiers modifiers, int times = 1)
    {
        focus.setFocus();
        for (int i = 0; i < times; ++i)
            QTest::keyClick(&focus, key, modifiers);
        ASSERT_TRUE(finishBackgroundWork());
    }
    // Ctrl+Z and Ctrl+Y from the template list, which has no use for them.
    void undoKeys() { keys(c().templateList, Qt::Key_Z, Qt::ControlModifier); }
    void redoKeys() { keys(c().templateList, Qt::Key_Y, Qt::ControlModifier); }

    // Runs a context-menu entry as a click would, following the path into submenus.
    void chooseFromMenu(const QStringList &path)
    {
        editor.actions().popup(main().mapToGlobal(QPoint(50, 50)));
        QMenu *menu = editor.actions().menu();
        menu->close();
        QAction *found = nullptr;
        for (const QString &text : path) {
            found = nullptr;
            for (QAction *action : menu->actions()) {
                if (action->text() == text)
                    found = action;
            }
            ASSERT_TRUE(found) << text.toStdString();
            if (found->menu())
                menu = found->menu();
        }
        found->trigger();
        ASSERT_TRUE(finishBackgroundWork());
    }

    // Clicks a button as the user would and waits for what it started in the background.
    static void clickButton(QWidget &button)
    {
        QTest::mouseClick(&button, Qt::LeftButton);
        ASSERT_TRUE(finishBackgroundWork());
    }

    // Drags an overlay through the main window's platform window, as the user's pointer would.
    void dragOverlay(QWidget &overlay, QPoint grab, const QList<QPoint> &moves)
    {
        QWindow *window = main().windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, overlay.mapTo(&main(), grab));
        for (const QPoint &to : moves)
            QTest::mouseMove(window, to);
        QTest::mouseRelease(window, Qt::LeftButton, {}, moves.isEmpty() ? QPoint() : moves.last());
    }

    QTemporaryDir folder;
    QList<QImage> copied;
    QList<QUrl> opened;
};
