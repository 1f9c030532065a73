// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What undo costs over a 24-megapixel photo: recording one action (the state read before
// and after it), one undo and redo, and the memory that 100 kept steps take beyond the photo.

#include "WidgetBench.h"

#include "app/Editor.h"
#include "app/EditorState.h"
#include "codec/PictureDecoder.h"
#include "editor/History.h"
#include "ui/Controls.h"
#include "ui/Label.h"
#include "ui/PictureBox.h"

#include <QFile>
#include <QImage>
#include <QString>
#include <benchmark/benchmark.h>

namespace {

// Resident memory of the process in bytes, from the kernel's own count.
double residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096 : 0;
}

struct Scene {
    ui::FontSettings font = *app::newCaptionFont();
    editor::DragState drag;
    app::Editor editor{font, drag};

    Scene()
    {
        editor.load();
        editor.open();
        QImage photo(6000, 4000, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        codec::DecodedPicture picture;
        picture.frames = {photo};
        picture.frameDelaysMs = {0};
        editor.controls().pictureArea.setDecodedPicture(std::move(picture));
        editor.history().settle();
    }

    // One user action that changes what is shown: the mask shown or hidden.
    void toggleMask()
    {
        ui::Label &mask = editor.controls().mask;
        editor.history().record(QStringLiteral("bench"), editor::History::Kind::Single,
                                [&mask] { mask.setShown(mask.isHidden() ? 1 : 0); });
    }
};

Scene &scene()
{
    static Scene s;
    return s;
}

// Memory that a full history adds beyond the photo itself (96 MB of pixels).
// Runs first, while the history is empty.
void BM_HundredStepsMemory(benchmark::State &state)
{
    Scene &s = scene();
    for (auto _ : state) {
        const double before = residentBytes();
        for (int i = 0; i < editor::History::kMaxSteps; ++i)
            s.toggleMask();
        state.counters["added_MB"] = (residentBytes() - before) / 1e6;
    }
}
BENCHMARK(BM_HundredStepsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RecordOneAction(benchmark::State &state)
{
    Scene &s = scene();
    for (auto _ : state)
        s.toggleMask();
}
BENCHMARK(BM_RecordOneAction)->Unit(benchmark::kMicrosecond);

void BM_UndoAndRedo(benchmark::State &state)
{
    Scene &s = scene();
    s.toggleMask();
    for (auto _ : state) {
        s.editor.history().undo();
        s.editor.history().redo();
    }
}
BENCHMARK(BM_UndoAndRedo)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runWidgetBenchmarks(argc, argv);
}
