// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;
class QListView;

namespace ui {

// One picture the library offers.
struct LibraryEntry {
    QString name;
    QStringList keywords;
    QString source;   // the picture: a file, or a resource of the program
    int builtIn = -1; // its row in the template list; -1 for one of the user's own
};

struct LibraryPlaces {
    QString ownFolder;      // the user's own templates; need not exist
    QString thumbnailCache; // where thumbnails are kept; empty keeps none
};

// The built-in templates from the template table, in list order, each picture under folder.
QList<LibraryEntry> builtInTemplates(const QString &folder);

// $XDG_DATA_HOME/zanvo/templates and $XDG_CACHE_HOME/zanvo/thumbnails.
LibraryPlaces defaultLibraryPlaces();

inline constexpr int kThumbnailSide = 96;
// More files than this in the folder are not listed.
inline constexpr int kMaxOwnTemplates = 10000;

// The user's own templates in the folder, by name: every regular file that starts as a
// picture and is not too large to be one. Reads the folder and the files' first bytes, so
// it runs off the interface thread.
QList<LibraryEntry> listOwnTemplates(const QString &folder);

// The picture scaled to fit kThumbnailSide, read from the cache when it was kept there and
// kept there otherwise; null when the picture cannot be read. Decodes: off the interface
// thread only.
QImage libraryThumbnail(const QString &source, const QString &cacheFolder);

class LibraryModel;
class LibraryFilter;

// 模板库: a grid of the templates' thumbnails with a search box that filters as one types
// (names, their pinyin in full or by initials, keywords). The built-in templates come
// first, the user's own after them once the folder has been read in the background;
// thumbnails are made in the background as they come into view. Picking one (Enter, a
// double click, 选择) closes the dialog, then `picked` runs with the entry.
class TemplateLibrary : public QDialog {
public:
    TemplateLibrary(QWidget *parent, QList<LibraryEntry> builtIns, LibraryPlaces places,
                    std::function<void(const LibraryEntry &)> picked);
    ~TemplateLibrary() override;

    QLineEdit &searchBox() const { return *m_search; }
    QListView &grid() const { return *m_grid; }
    // The entries the grid shows now, in order.
    int shownCount() const;
    LibraryEntry shownEntry(int row) const;
    // Whether the user's own templates and the pinyin of every name have arrived.
    bool prepared() const { return m_prepared; }

    // Picks the entry the grid shows at this row.
    void pick(int row);
    // The selected entry, else the first one shown; nothing when none is shown.
    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void searchChanged();

    LibraryPlaces m_places;
    std::function<void(const LibraryEntry &)> m_picked;
    LibraryModel *m_model = nullptr;   // owned by this dialog
    LibraryFilter *m_filter = nullptr; // owned by this dialog
    QLineEdit *m_search = nullptr;
    QListView *m_grid = nullptr;
    QLabel *m_nothing = nullptr;
    bool m_prepared = false;
    bool m_done = false;
};

} // namespace ui
