// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/TemplateLibrary.h"

#include "codec/PictureDecoder.h"
#include "ui/FileName.h"
#include "ui/TemplateSearch.h"
#include "ui/TemplateTable.h"

#include <QAbstractListModel>
#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSaveFile>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace ui {
namespace {

// A kept thumbnail is named after what it was made from, so a changed file gets a new one.
constexpr QByteArrayView kThumbnailVersion = "zanvo thumbnail 1";

// A file opened by its name's own bytes: a regular file of at most maxBytes, else nothing.
std::unique_ptr<QFile> openPictureFile(const QString &path, qint64 maxBytes, qint64 *size, qint64 *modified)
{
    // Program resources go through QFile. Other paths are opened with POSIX calls on the name's
    // own bytes, and the descriptor is handed to QFile, which closes it from then on. modified is
    // in nanoseconds, and a resource has 0. A size of 0 is rejected as well as one above maxBytes.
    auto file = std::make_unique<QFile>(path);
    if (path.startsWith(QLatin1Char(':'))) { // a resource of the program
        if (!file->open(QIODevice::ReadOnly))
            return nullptr;
        *size = file->size();
        *modified = 0;
    } else {
        // O_NONBLOCK keeps the open from waiting on a FIFO, and O_CLOEXEC keeps the descriptor out
        // of child processes.
        const int fd = ::open(fileNameBytes(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            return nullptr;
        struct stat st {};
        // fstat on the opened descriptor checks the very file that will be read, rejecting
        // directories, devices and FIFOs.
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)
            || !file->open(fd, QIODevice::ReadOnly, QFile::AutoCloseHandle)) {
            ::close(fd);
            return nullptr;
        }
        *size = st.st_size;
        *modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    }
    if (*size <= 0 || *size > maxBytes)
        return nullptr;
    return file;
}

} // namespace

// Keywords are split on spaces with empty pieces skipped, the source is folder/file, and the
// record's index marks the entry as built-in, which the model later reads through builtIn.
QList<LibraryEntry> builtInTemplates(const QString &folder)
{
    QList<LibraryEntry> entries;
    for (const TemplateRecord &record : kTemplates) {
        entries.append({record.name.toString(), record.keywords.toString().split(QLatin1Char(' '), Qt::SkipEmptyParts),
                        folder + QLatin1Char('/') + record.file.toString(), record.index});
    }
    return entries;
}

LibraryPlaces defaultLibraryPlaces()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // An empty location gives an empty path, which listOwnTemplates treats as no folder and
    // libraryThumbnail as no cache.
    return {data.isEmpty() ? QString() : data + QStringLiteral("/zanvo/templates"),
            cache.isEmpty() ? QString() : cache + QStringLiteral("/zanvo/thumbnails")};
}

// Entries are read by their raw name bytes. Only regular files of allowed size whose leading bytes
// are recognised as a picture are kept. The name drops the last extension, so "a.b.png" becomes
// "a.b".
QList<LibraryEntry> listOwnTemplates(const QString &folder)
{
    QList<LibraryEntry> entries;
    if (folder.isEmpty())
        return entries;
    const QByteArray folderBytes = fileNameBytes(folder);
    DIR *dir = ::opendir(folderBytes.constData());
    if (!dir)
        return entries;
    while (const dirent *item = ::readdir(dir)) {
        // Checked before each item, so at most kMaxOwnTemplates entries are kept.
        if (entries.size() >= kMaxOwnTemplates)
            break;
        const QByteArrayView name(item->d_name);
        // This also skips "." and "..".
        if (name.startsWith('.'))
            continue;
        const QString path = fileNameFromBytes(folderBytes + '/' + name.toByteArray());
        qint64 size = 0, modified = 0;
        const std::unique_ptr<QFile> file = openPictureFile(path, codec::kMaxPictureFileBytes, &size, &modified);
        if (!file || codec::recognisePicture(file->read(codec::kRecognitionBytes)) == codec::PictureFormat::None)
            continue;
        LibraryEntry entry;
        const QString fileName = fileNameFromBytes(name);
        const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
        entry.name = dot > 0 ? fileName.left(dot) : fileName;
        entry.source = path;
        entries.append(std::move(entry));
    }
    ::closedir(dir);
    // Ties are broken by path, so "cat.png" and "cat.jpg" keep a fixed order between calls.
    std::sort(entries.begin(), entries.end(), [](const LibraryEntry &a, const LibraryEntry &b) {
        const int order = QString::localeAwareCompare(a.name, b.name);
        return order != 0 ? order < 0 : a.source < b.source;
    });
    return entries;
}

// Runs on a worker thread (see want). The cache name is the SHA-1 of the version tag, absolute
// path, size, modification time and thumbnail side, so a change to any of them misses the old
// file.
QImage libraryThumbnail(const QString &source, const QString &cacheFolder)
{
    qint64 size = 0, modified = 0;
    const std::unique_ptr<QFile> file = openPictureFile(source, codec::kMaxPictureFileBytes, &size, &modified);
    if (!file)
        return {};
    QString cached;
    if (!cacheFolder.isEmpty()) {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        hash.addData(kThumbnailVersion);
        hash.addData(fileNameBytes(QFileInfo(source).absoluteFilePath()));
        hash.addData(QByteArray::number(size) + ' ' + QByteArray::number(modified) + ' '
                     + QByteArray::number(kThumbnailSide));
        cached = cacheFolder + QLatin1Char('/') + QString::fromLatin1(hash.result().toHex()) + QStringLiteral(".png");
        // A kept thumbnail is read like any other file: a PNG of at most the thumbnail's size.
        QImageReader reader(cached, "png");
        const QSize side = reader.size();
        // Checking the size before reading keeps a bad cache file from being decoded at full size.
        if (side.isValid() && side.width() <= kThumbnailSide && side.height() <= kThumbnailSide) {
            const QImage image = reader.read();
            if (!image.isNull())
                return image;
        }
    }
    const std::optional<codec::DecodedPicture> picture = codec::decodeForDisplay(file->readAll());
    if (!picture)
        return {};
    QImage thumbnail = picture->frames.first();
    // Smaller pictures are not enlarged. Were the side 100, a 400×200 first frame would become
    // 100×50.
    if (thumbnail.width() > kThumbnailSide || thumbnail.height() > kThumbnailSide)
        thumbnail = thumbnail.scaled(kThumbnailSide, kThumbnailSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The file appears only when commit runs after a successful save; a failed mkpath or save
    // skips caching.
    if (!cached.isEmpty() && QDir().mkpath(cacheFolder)) {
        QSaveFile out(cached);
        if (out.open(QIODevice::WriteOnly) && thumbnail.save(&out, "png"))
            out.commit();
    }
    return thumbnail;
}

// Every entry with what it is found by and its thumbnail once made.
class LibraryModel : public QAbstractListModel {
public:
    // m_rows parallels m_entries by index. The first keys leave out pinyin until prepared()
    // supplies them, and the placeholder has the thumbnail's size so cells keep their size.
    LibraryModel(QObject *parent, QList<LibraryEntry> entries, QString cacheFolder)
        : QAbstractListModel(parent), m_entries(std::move(entries)), m_cache(std::move(cacheFolder))
    {
        for (const LibraryEntry &entry : std::as_const(m_entries))
            m_rows.push_back({searchKey(entry.name, entry.keywords, false)});
        m_placeholder = QPixmap(kThumbnailSide, kThumbnailSide);
        m_placeholder.fill(Qt::transparent);
    }

    ~LibraryModel() override
    {
        // Thumbnails not begun are not made; one being made ends on its own, unapplied.
        for (Row &row : m_rows) {
            if (row.watcher)
                row.watcher->cancel();
        }
    }

    // A flat list: only the invisible root has rows.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const LibraryEntry &entry = m_entries[index.row()];
        const Row &row = m_rows[std::size_t(index.row())];
        switch (role) {
        case Qt::DisplayRole: return entry.name;
        case Qt::DecorationRole: return row.thumbnail.isNull() ? m_placeholder : row.thumbnail;
        // For example, a name N with keywords a and b gives "N：a、b".
        case Qt::ToolTipRole:
            return entry.keywords.isEmpty()
                       ? entry.name
                       : entry.name + QStringLiteral("：") + entry.keywords.join(QStringLiteral("、"));
        default: return {};
        }
    }

    const LibraryEntry &entry(int row) const { return m_entries[row]; }
    const SearchKey &key(int row) const { return m_rows[std::size_t(row)].key; }
    bool failed(int row) const { return m_rows[std::size_t(row)].failed; }

    // Starts making the row's thumbnail in the background unless it was asked for before.
    void want(int row)
    {
        Row &r = m_rows[std::size_t(row)];
        if (r.asked)
            return;
        r.asked = true;
        r.watcher = new QFutureWatcher<QImage>(this);
        connect(r.watcher, &QFutureWatcher<QImage>::finished, this, [this, row] {
            // The row is looked up again rather than keeping r, since prepared() may grow m_rows
            // and move its elements.
            Row &done = m_rows[std::size_t(row)];
            // A cancelled watcher has no result to read.
            const QImage image = done.watcher->isCanceled() ? QImage() : done.watcher->result();
            done.watcher->deleteLater();
            done.watcher = nullptr;
            if (image.isNull()) {
                // A built-in that fails keeps the placeholder; a failed file of the user's is
                // rejected by LibraryFilter when it next filters.
                done.failed = m_entries[row].builtIn < 0; // a file of the user's that is no picture after all
            } else {
                done.thumbnail = QPixmap::fromImage(image);
            }
            const QModelIndex at = index(row);
            dataChanged(at, at, {Qt::DecorationRole});
        });
        // The source and cache folder are copied into the job.
        r.watcher->setFuture(QtConcurrent::run(libraryThumbnail, m_entries[row].source, m_cache));
    }

    // The user's own entries, after the others; the keys of all (with pinyin) in order.
    void prepared(const QList<LibraryEntry> &own, const QList<SearchKey> &keys)
    {
        if (!own.isEmpty()) {
            beginInsertRows({}, rowCount(), rowCount() + int(own.size()) - 1);
            m_entries.append(own);
            m_rows.resize(std::size_t(m_entries.size()));
            endInsertRows();
        }
        for (qsizetype i = 0; i < keys.size() && i < qsizetype(m_rows.size()); ++i)
            m_rows[std::size_t(i)].key = keys[i];
    }

    // Returns a copy of all entries, own ones included once prepared.
    QList<LibraryEntry> entries() const { return m_entries; }

private:
    struct Row {
        SearchKey key;
        QPixmap thumbnail;
        bool asked = false;
        bool failed = false;
        QFutureWatcher<QImage> *watcher = nullptr; // owned by the model
    };
    QList<LibraryEntry> m_entries;
    std::vector<Row> m_rows;
    QString m_cache;
    QPixmap m_placeholder;
};

// The entries the query matches.
class LibraryFilter : public QSortFilterProxyModel {
public:
    LibraryFilter(QObject *parent, LibraryModel &model) : QSortFilterProxyModel(parent), m_model(model)
    {
        setSourceModel(&model);
    }

    void setQuery(const QString &query)
    {
        m_query = query;
        // invalidateFilter re-runs filterAcceptsRow over every row.
        invalidateFilter();
    }
    // Used when the keys change but the query does not.
    void refilter() { invalidateFilter(); }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &) const override
    {
        // row is a source row, and failed rows are hidden whatever the query.
        return !m_model.failed(row) && searchMatches(m_model.key(row), m_query);
    }

private:
    LibraryModel &m_model;
    QString m_query;
};

namespace {

// Asks for the thumbnails of what is painted, so only what comes into view is decoded.
class ThumbnailDelegate : public QStyledItemDelegate {
public:
    ThumbnailDelegate(QObject *parent, LibraryModel &model, LibraryFilter &filter)
        : QStyledItemDelegate(parent), m_model(model), m_filter(filter)
    {
    }
    // Only painted cells request thumbnails, and the view's row is mapped to the model's row
    // first.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QModelIndex source = m_filter.mapToSource(index);
        if (source.isValid())
            m_model.want(source.row());
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    LibraryModel &m_model;
    LibraryFilter &m_filter;
};

// Carried by value from the worker thread to the dialog.
struct Prepared {
    QList<LibraryEntry> own;
    QList<SearchKey> keys;
};

} // namespace

// The model starts with the built-ins alone. Own templates and pinyin keys arrive from the
// background task, and m_prepared is set then.
TemplateLibrary::TemplateLibrary(QWidget *parent, QList<LibraryEntry> builtIns, LibraryPlaces places,
                                 std::function<void(const LibraryEntry &)> picked)
    : QDialog(parent), m_places(std::move(places)), m_picked(std::move(picked))
{
    setWindowTitle(QStringLiteral("模板库"));
    m_model = new LibraryModel(this, builtIns, m_places.thumbnailCache);
    m_filter = new LibraryFilter(this, *m_model);

    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(QStringLiteral("搜索：名称、拼音（全拼或首字母）或关键词"));
    m_search->setClearButtonEnabled(true);
    m_search->installEventFilter(this);

    m_grid = new QListView(this);
    m_grid->setViewMode(QListView::IconMode);
    m_grid->setResizeMode(QListView::Adjust);
    m_grid->setMovement(QListView::Static);
    m_grid->setUniformItemSizes(true);
    m_grid->setWordWrap(true);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setIconSize(QSize(kThumbnailSide, kThumbnailSide));
    const int line = m_grid->fontMetrics().height();
    // A cell is the thumbnail plus 24 pixels across and two text lines plus 12 down; with a
    // 16-pixel line it is side+24 by side+44.
    m_grid->setGridSize(QSize(kThumbnailSide + 24, kThumbnailSide + 2 * line + 12));
    m_grid->setItemDelegate(new ThumbnailDelegate(m_grid, *m_model, *m_filter));
    m_grid->setModel(m_filter);

    m_nothing = new QLabel(QStringLiteral("没有找到匹配的模板"), this);
    m_nothing->setAlignment(Qt::AlignCenter);
    m_nothing->hide();

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("选择"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TemplateLibrary::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TemplateLibrary::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_search);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_nothing);
    layout->addWidget(buttons);
    resize(680, 520);

    connect(m_search, &QLineEdit::textChanged, this, &TemplateLibrary::searchChanged);
    // Return picks the first shown match.
    connect(m_search, &QLineEdit::returnPressed, this, [this] { pick(0); });
    // index is a row of the filter, as pick expects.
    connect(m_grid, &QListView::activated, this, [this](const QModelIndex &index) { pick(index.row()); });
    m_search->setFocus();

    // The folder and the pinyin (whose transliterator takes a moment to build) are read in
    // the background; until then the search goes by characters.
    auto *watcher = new QFutureWatcher<Prepared>(this);
    // Runs on the dialog's thread. The filter is re-run because the keys changed, then
    // searchChanged updates the empty-result label.
    connect(watcher, &QFutureWatcher<Prepared>::finished, this, [this, watcher] {
        const Prepared result = watcher->result();
        m_model->prepared(result.own, result.keys);
        m_filter->refilter();
        m_prepared = true;
        searchChanged();
    });
    // builtIns was already copied into the model above, so it can be moved here; the task reads
    // only its own copies and touches no widget.
    watcher->setFuture(QtConcurrent::run([builtIns = std::move(builtIns), folder = m_places.ownFolder] {
        Prepared result;
        result.own = listOwnTemplates(folder);
        // Keys are built in model row order, built-ins then own, matching how prepared() assigns
        // them.
        const QList<LibraryEntry> *lists[] = {&builtIns, &result.own};
        for (const QList<LibraryEntry> *list : lists) {
            for (const LibraryEntry &entry : *list)
                result.keys.append(searchKey(entry.name, entry.keywords, true));
        }
        return result;
    }));
}

TemplateLibrary::~TemplateLibrary() = default;

int TemplateLibrary::shownCount() const
{
    return m_filter->rowCount();
}

LibraryEntry TemplateLibrary::shownEntry(int row) const
{
    // An out-of-range row gives an invalid mapping, so pick checks the range first.
    return m_model->entry(m_filter->mapToSource(m_filter->index(row, 0)).row());
}

void TemplateLibrary::searchChanged()
{
    m_filter->setQuery(m_search->text());
    // The label shows only when nothing matches.
    m_nothing->setVisible(m_filter->rowCount() == 0);
    if (m_filter->rowCount() > 0)
        m_grid->scrollToTop();
}

void TemplateLibrary::pick(int row)
{
    // m_done lets only the first pick through, for example when Return and an activation both
    // arrive.
    if (m_done || row < 0 || row >= shownCount())
        return;
    m_done = true;
    // The entry is copied before the dialog closes, and the callback runs after it closes.
    const LibraryEntry entry = shownEntry(row);
    // The base accept is called because this class's accept would call pick again.
    QDialog::accept();
    if (m_picked)
        m_picked(entry);
}

void TemplateLibrary::accept()
{
    const QModelIndex current = m_grid->currentIndex();
    // Without a selected current item, the first shown entry is picked; with no matches pick does
    // nothing and the dialog stays open.
    pick(current.isValid() && m_grid->selectionModel()->isSelected(current) ? current.row() : 0);
}

bool TemplateLibrary::eventFilter(QObject *watched, QEvent *event)
{
    // Down from the search box goes into the grid, onto the first match.
    if (watched == m_search && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down && shownCount() > 0) {
        m_grid->setFocus();
        m_grid->setCurrentIndex(m_filter->index(0, 0));
        // Consuming the key keeps the line edit from handling it too.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace ui
