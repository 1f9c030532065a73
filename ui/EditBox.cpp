// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/EditBox.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

namespace ui {

// Only one of the two editors is built and the other pointer stays null; editor(), text() and
// setText() choose between them by whether m_line is set.
EditBox::EditBox(QWidget *parent, bool multiLine) : Control<QWidget>(parent)
{
    if (multiLine) {
        m_plain = new QPlainTextEdit(this);
        m_plain->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_plain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_plain->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        m_plain->setTabChangesFocus(true);
        connect(m_plain, &QPlainTextEdit::textChanged, this, [this] { userChanged(); });
    } else {
        m_line = new QLineEdit(this);
        m_line->setTextMargins(0, 0, 0, 0);
        connect(m_line, &QLineEdit::textChanged, this, [this] { userChanged(); });
    }
    // The picture area is the window's only drop target: nothing dragged lands in a box.
    editor()->setAcceptDrops(false);
    // A plain-text editor takes drops on its viewport rather than on itself, so the viewport has
    // to refuse them as well.
    if (m_plain)
        m_plain->viewport()->setAcceptDrops(false);
    // Focus given to the box passes on to the editor inside, and the box takes the editor's focus
    // policy so that Tab can reach it.
    setFocusProxy(editor());
    setFocusPolicy(editor()->focusPolicy());
    editor()->installEventFilter(this);
}

QWidget *EditBox::editor() const
{
    return m_line ? static_cast<QWidget *>(m_line) : static_cast<QWidget *>(m_plain);
}

QString EditBox::text() const
{
    return m_line ? m_line->text() : m_plain->toPlainText();
}

void EditBox::setText(const QString &text)
{
    {
        // While m_writing is set, userChanged swallows the editor's own textChanged. The event
        // below then fires once, whether or not the editor signalled.
        const QScopedValueRollback writing(m_writing, true);
        if (m_line)
            m_line->setText(text);
        else
            m_plain->setPlainText(text);
    }
    raiseEvent(Event::TextChange);
}

void EditBox::userChanged()
{
    if (!m_writing)
        raiseEvent(Event::TextChange);
}

void EditBox::resizeEvent(QResizeEvent *)
{
    // The box has no layout, so the editor is stretched over it by hand on each resize.
    editor()->setGeometry(rect());
}

bool EditBox::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched != editor() || (type != QEvent::ShortcutOverride && type != QEvent::KeyPress))
        return false;
    // Some desktops bind redo to Ctrl+Shift+Z alone; Ctrl+Y in a box is still the box's redo,
    // never the window's.
    if (static_cast<QKeyEvent *>(event)->keyCombination() != QKeyCombination(Qt::ControlModifier, Qt::Key_Y))
        return false;
    event->accept();
    // Accepting ShortcutOverride makes Qt deliver Ctrl+Y to the editor as a key press instead of
    // firing a window shortcut. The key press that follows does the redo.
    if (type == QEvent::ShortcutOverride)
        return true;
    if (m_line)
        m_line->redo();
    else
        m_plain->redo();
    return true;
}

} // namespace ui
