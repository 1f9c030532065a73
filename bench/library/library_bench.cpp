// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The template library with the 53 built-in templates and 500 of the user's own: the time
// from asking for it to its first painted grid and the memory it takes, and a keystroke in
// its search box to the grid painted again.

#include "PhotoJpeg.h"
#include "WidgetBench.h"

#include "codec/PictureDecoder.h"
#include "ui/TemplateLibrary.h"
#include "ui/TemplateTable.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

constexpr int kOwn = 500;

QList<ui::LibraryEntry> builtIns()
{
    return ui::builtInTemplates(QStringLiteral(ZANVO_SOURCE_DIR "/assets/templates"));
}

// 500 photos of 1600 × 1200 with Chinese names, made once.
QString ownFolder()
{
    static QTemporaryDir folder;
    static const bool made = [] {
        const QByteArray photo = bench::photoJpeg(1600, 1200);
        const QStringList words = {QStringLiteral("猫咪"), QStringLiteral("小狗"), QStringLiteral("表情"),
                                   QStringLiteral("开心"), QStringLiteral("照片")};
        for (int i = 0; i < kOwn; ++i) {
            QFile file(folder.filePath(words[i % words.size()] + QString::number(i) + QStringLiteral(".jpg")));
            if (!file.open(QIODevice::WriteOnly) || file.write(photo) != photo.size())
                return false;
        }
        return true;
    }();
    return made ? folder.path() : QString();
}

// Runs the event loop until the condition holds or the time is up.
bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

// Counts the paints of the grid's viewport.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void BM_OpenToFirstPaintedGrid(benchmark::State &state)
{
    const QString own = ownFolder();
    if (own.isEmpty()) {
        state.SkipWithError("could not write the photos");
        return;
    }
    QTemporaryDir cache;
    const QList<ui::LibraryEntry> entries = builtIns();
    double preparedMs = 0, firstPreparedMs = -1, rssMb = 0;
    for (auto _ : state) {
        const qint64 before = residentKb();
        QElapsedTimer clock;
        clock.start();
        auto library = std::make_unique<ui::TemplateLibrary>(nullptr, entries, ui::LibraryPlaces{own, cache.path()},
                                                             [](const ui::LibraryEntry &) {});
        PaintCounter counter;
        library->grid().viewport()->installEventFilter(&counter);
        library->show();
        waitFor([&] { return counter.paints > 0; }, 10000);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        waitFor([&] { return library->prepared(); }, 60000);
        preparedMs += double(clock.nsecsElapsed()) / 1e6;
        if (firstPreparedMs < 0) // with the transliterator still to build
            firstPreparedMs = double(clock.nsecsElapsed()) / 1e6;
        // Thumbnails of what is in view, as the user sees it settle.
        waitFor([] { return false; }, 50);
        rssMb += double(residentKb() - before) / 1024.0;
        if (library->shownCount() != ui::kTemplates.size() + kOwn)
            state.SkipWithError("not every entry was listed");
        library.reset();
    }
    state.counters["first_all_listed_ms"] = benchmark::Counter(firstPreparedMs);
    state.counters["all_listed_ms"] = benchmark::Counter(preparedMs / double(state.iterations()));
    state.counters["rss_growth_MB"] = benchmark::Counter(rssMb / double(state.iterations()));
}
BENCHMARK(BM_OpenToFirstPaintedGrid)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SearchKeystrokeToRepaint(benchmark::State &state)
{
    const QString own = ownFolder();
    QTemporaryDir cache;
    ui::TemplateLibrary library(nullptr, builtIns(), {own, cache.path()}, [](const ui::LibraryEntry &) {});
    PaintCounter counter;
    library.grid().viewport()->installEventFilter(&counter);
    library.show();
    waitFor([&] { return library.prepared(); }, 60000);
    // A query typed, then cleared: each changes what the grid shows (a keystroke that keeps
    // the same matches repaints only the search box).
    const QStringList queries = {QStringLiteral("m"),    QString(), QStringLiteral("mao"),  QString(),
                                 QStringLiteral("kai"),  QString(), QStringLiteral("gou"),  QString(),
                                 QStringLiteral("mbg"),  QString(), QStringLiteral("疑问"), QString(),
                                 QStringLiteral("照片"), QString(), QStringLiteral("12"),   QString()};
    int next = 0;
    for (auto _ : state) {
        const int paints = counter.paints;
        QElapsedTimer clock;
        clock.start();
        library.searchBox().setText(queries[next++ % queries.size()]);
        waitFor([&] { return counter.paints > paints; }, 10000);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_SearchKeystrokeToRepaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(120);

} // namespace

int main(int argc, char **argv)
{
    codec::prepareImageReaders();
    return bench::runWidgetBenchmarks(argc, argv);
}
