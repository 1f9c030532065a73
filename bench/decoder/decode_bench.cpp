// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Decode time of the editor's decoder against plain libjpeg-turbo (the floor) and
// against Qt's own JPEG reader, on the templates and on generated camera-sized photos.
#include "PhotoJpeg.h"

#include "codec/PictureDecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Reads every .jpg in the templates folder in name order; a file that fails to open is left out
// without notice, and a missing folder gives an empty list.
QList<QByteArray> loadTemplates()
{
    QList<QByteArray> files;
    const QDir folder(QStringLiteral(ZANVO_SOURCE_DIR "/assets/templates"));
    for (const QString &name : folder.entryList({"*.jpg"}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            files.append(file.readAll());
    }
    return files;
}

QByteArray withExifOrientation6(const QByteArray &jpeg)
{
    // APP1 "Exif", big-endian TIFF, IFD0 with one entry: orientation (0x0112) = 6.
    const QByteArray segment = QByteArray::fromHex("ffe10022"
                                                   "457869660000"
                                                   "4d4d002a00000008"
                                                   "0001"
                                                   "011200030000000100060000"
                                                   "00000000");
    QByteArray result = jpeg;
    // Offset 2 is just after the start-of-image marker, which fills the first two bytes of a JPEG,
    // so the inserted segment becomes the first marker segment of the file.
    result.insert(2, segment);
    return result;
}

struct Case {
    std::string name;
    QList<QByteArray> files;
};

// The vector is filled before any benchmark is registered, because registration stores pointers to
// its elements; a later push_back could reallocate it and leave those pointers dangling.
std::vector<Case> &cases()
{
    static std::vector<Case> all;
    return all;
}

// One iteration decodes every file of the case, so a templates case times the whole set, not a
// single file.
void zanvoDecoder(benchmark::State &state, const Case *c)
{
    for (auto _ : state) {
        for (const QByteArray &file : c->files) {
            auto picture = codec::decodePicture(file);
            if (!picture)
                state.SkipWithError("decode failed");
            benchmark::DoNotOptimize(picture);
        }
    }
}

// Plain libjpeg-turbo into a fresh buffer of the same layout, the least any decoder can do.
void turboJpegFloor(benchmark::State &state, const Case *c)
{
    // The handle is made once, outside the timed loop, so its setup is not counted in any
    // iteration.
    tjhandle handle = tjInitDecompress();
    for (auto _ : state) {
        for (const QByteArray &file : c->files) {
            const auto *data = reinterpret_cast<const unsigned char *>(file.constData());
            const auto size = static_cast<unsigned long>(file.size());
            int width = 0, height = 0, subsampling = 0, colourSpace = 0;
            tjDecompressHeader3(handle, data, size, &width, &height, &subsampling, &colourSpace);
            // The size is width times height times 4 bytes for BGRA; 6000 x 4000 gives 96,000,000
            // bytes. The buffer is allocated inside the timed loop and left uninitialised, so it
            // costs an allocation but no zero-fill.
            auto pixels = std::make_unique_for_overwrite<unsigned char[]>(size_t(width) * size_t(height) * 4);
            if (tjDecompress2(handle, data, size, pixels.get(), width, width * 4, height, TJPF_BGRA, 0) != 0)
                state.SkipWithError(tjGetErrorStr2(handle));
            benchmark::DoNotOptimize(pixels.get());
        }
    }
    tjDestroy(handle);
}

void qtImageReader(benchmark::State &state, const Case *c)
{
    for (auto _ : state) {
        for (const QByteArray &file : c->files) {
            // fromRawData wraps the file's bytes without copying them, so the timing excludes a
            // copy of the whole JPEG.
            QByteArray bytes = QByteArray::fromRawData(file.constData(), file.size());
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer, "jpeg");
            QImage image;
            if (!reader.read(&image))
                state.SkipWithError(qPrintable(reader.errorString()));
            benchmark::DoNotOptimize(image);
        }
    }
}

// Keeps the fastest repetition of every benchmark, to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Keeps the lowest adjusted real time seen for each benchmark name, counting only single
    // repetitions and skipping aggregates and runs that failed. For example, repetitions of 12.1,
    // 11.8 and 12.4 ms keep 11.8. The runs are then printed as the plain console reporter would.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const std::string name = run.run_name.function_name;
            const double time = run.GetAdjustedRealTime();
            auto it = m_best.find(name);
            if (it == m_best.end() || time < it->second)
                m_best[name] = time;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const
    {
        std::printf("\n%-18s %12s %12s %12s %10s %10s\n", "case", "zanvo ms", "floor ms", "qt ms", "zanvo/floor",
                    "qt/floor");
        for (const Case &c : cases()) {
            const double zanvo = best("zanvo/" + c.name), floor = best("floor/" + c.name), qt = best("qt/" + c.name);
            // A row needs both the zanvo and the floor time. A missing qt time still prints its
            // row, with 0 in the qt/floor column.
            if (zanvo <= 0 || floor <= 0)
                continue;
            std::printf("%-18s %12.3f %12.3f %12.3f %10.3f %10.3f\n", c.name.c_str(), zanvo, floor, qt, zanvo / floor,
                        qt > 0 ? qt / floor : 0.0);
        }
    }

private:
    double best(const std::string &name) const
    {
        const auto it = m_best.find(name);
        // 0.0 marks a name with no successful run, which is why callers test for <= 0.
        return it == m_best.end() ? 0.0 : it->second;
    }

    std::map<std::string, double> m_best;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const QList<QByteArray> templates = loadTemplates();
    if (templates.isEmpty())
        std::fprintf(stderr, "no templates in assets/templates: their case is skipped\n");
    else
        cases().push_back({"templates" + std::to_string(templates.size()), templates});
    // 6000 x 4000 is 24 million pixels.
    const QByteArray photo24 = bench::photoJpeg(6000, 4000);
    cases().push_back({"photo24mp", {photo24}});
    // The same photo taken with the camera on its side: the rotation shows in zanvo/floor.
    cases().push_back({"photo24mp-exif6", {withExifOrientation6(photo24)}});
    // Qt's readers refuse more than 256 MB by default, so a 50-megapixel photo fails;
    // the comparison runs Qt with the limit raised as the editor raises it at start-up.
    {
        // 8660 x 5773 is close to 50 million pixels.
        QByteArray photo = bench::photoJpeg(8660, 5773);
        QBuffer buffer(&photo);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "jpeg");
        std::printf("Qt's default reader on a 50-megapixel JPEG: %s\n",
                    reader.read().isNull() ? qPrintable(reader.errorString()) : "decoded");
        // Comes after the default-reader probe so that the probe reports Qt's own limits. Called
        // earlier, the printed line would show the raised limit instead.
        codec::prepareImageReaders();
        cases().push_back({"photo50mp", {photo}});
    }

    // Each case's three benchmarks get a pointer to the case itself, which stays valid because
    // cases() is no longer changed after this loop.
    for (const Case &c : cases()) {
        qsizetype bytes = 0;
        for (const QByteArray &file : c.files)
            bytes += file.size();
        std::printf("%s: %lld files, %.2f MB\n", c.name.c_str(), static_cast<long long>(c.files.size()),
                    double(bytes) / 1e6);
        for (const auto &[label, function] : {std::pair{"zanvo/", &zanvoDecoder}, std::pair{"floor/", &turboJpegFloor},
                                              std::pair{"qt/", &qtImageReader}}) {
            // Each benchmark runs five repetitions and reports every one of them, not just
            // aggregates, so RatioReporter can pick the fastest. Times are wall-clock, in
            // milliseconds.
            benchmark::RegisterBenchmark((label + c.name).c_str(), function, &c)
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(5)
                ->ReportAggregatesOnly(false)
                ->UseRealTime();
        }
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Printed after all runs are done, because the table needs the best times of all three
    // benchmarks of each case.
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
