// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Editor.h"

#include "editor/TemplateCatalogue.h"
#include "exchange/Handlers.h"
#include "ui/Controls.h"
#include "ui/ListBox.h"
#include "ui/TemplateLibrary.h"
#include "ui/Window.h"

#include <QWidget>

namespace app {

void Editor::openTemplateLibrary()
{
    // A built-in template is chosen through the list, as a click on its row chooses it: the
    // list's own handler makes it one step to undo. One of the user's own opens as a file.
    auto *library = new ui::TemplateLibrary(
        &m_window->mainWidget(), ui::builtInTemplates(editor::TemplateCatalogue::folder()),
        m_libraryPlaces ? *m_libraryPlaces : ui::defaultLibraryPlaces(), [this](const ui::LibraryEntry &entry) {
            if (entry.builtIn >= 0)
                m_controls->templateList.chooseRow(entry.builtIn);
            else
                m_history.record(QStringLiteral("command 模板库…"), editor::History::Kind::Single,
                                 [this, path = entry.source] { exchange::loadFiles(m_exchange, {path}); });
        });
    library->setAttribute(Qt::WA_DeleteOnClose);
    library->setWindowModality(Qt::WindowModal);
    library->show();
}

} // namespace app
