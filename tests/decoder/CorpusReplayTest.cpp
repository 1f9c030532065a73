// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "codec/PictureDecoder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Replays the fuzzing seeds, whole and cut short, so that every test run exercises them.
TEST(DecoderCorpus, EverySeedDecodesSafely)
{
    // ZANVO_SOURCE_DIR is a compile-time literal, so the seeds are read straight from the source
    // tree.
    const QDir corpus(QStringLiteral(ZANVO_SOURCE_DIR "/tests/fuzz/corpus"));
    const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &name : files) {
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray data = file.readAll();
        const qsizetype n = data.size();
        // For a 100-byte seed the lengths are 100, 6, 16, 128, 25, 50, 75 and 99; 128 is then
        // skipped as too long.
        for (const qsizetype length :
             {n, qsizetype(6), qsizetype(16), qsizetype(128), n / 4, n / 2, 3 * n / 4, n - 1}) {
            // QByteArray::first needs 0 ≤ length ≤ size, so fixed lengths past the end are
            // dropped, as is n − 1 = −1 for an empty seed.
            if (length < 0 || length > n)
                continue;
            const auto picture = codec::decodePicture(data.first(length));
            // A refusal is acceptable; a returned picture must have frames of the picture's size
            // and one delay per frame.
            if (picture) {
                EXPECT_FALSE(picture->frames.isEmpty()) << name.toStdString() << " " << length;
                EXPECT_EQ(picture->frames.size(), picture->frameDelaysMs.size());
                for (const QImage &frame : picture->frames)
                    EXPECT_EQ(frame.size(), picture->size()) << name.toStdString() << " " << length;
            }
        }
    }
}

} // namespace
