// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Output.h"
#include "Recipes.h"
#include "ui/TemplateTable.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

namespace {

// Exit code 2 marks bad arguments, which keeps it apart from the 1 returned when a folder or file
// cannot be written.
int usage()
{
    std::fprintf(stderr, "usage: zanvo-templates OUTPUT_FOLDER [--sheet SHEET.png]\n");
    return 2;
}

// The write counts only if opening, writing every byte and flushing all succeed; Truncate keeps a
// shorter new file from ending in bytes left over from an older one.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

int main(int argc, char **argv)
{
    // An explicit QT_QPA_PLATFORM is kept; when it is unset, the offscreen platform lets the tool
    // render without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QStringList args = QCoreApplication::arguments().mid(1);
    QString sheetPath;
    // The --sheet pair may stand anywhere and is removed, so that, for example, "out --sheet
    // s.png" leaves just "out" as the output folder.
    if (const qsizetype at = args.indexOf(QStringLiteral("--sheet")); at >= 0) {
        if (at + 1 >= args.size())
            return usage();
        sheetPath = args.at(at + 1);
        args.remove(at, 2);
    }
    if (args.size() != 1)
        return usage();
    const QDir out(args.front());
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(out.path()));
        return 1;
    }

    std::vector<QImage> shown;
    std::vector<QString> names;
    for (const ui::TemplateRecord &entry : ui::kTemplates) {
        // An empty encode result counts as a failure and stops the run, like a failed write.
        const auto jpeg = templates::encodeJpeg(templates::renderTemplate(entry), entry.progressive);
        const QString path = out.filePath(entry.file.toString());
        if (!jpeg || !writeFile(path, *jpeg)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        if (!sheetPath.isEmpty()) {
            // The contact sheet decodes the written JPEG bytes, so it shows the compressed output
            // rather than the rendered image; shown and names grow together, so equal indexes
            // match.
            shown.push_back(templates::decodeJpeg(*jpeg));
            names.push_back(entry.name.toString());
        }
    }
    if (!sheetPath.isEmpty() && !templates::contactSheet(shown, names).save(sheetPath, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(sheetPath));
        return 1;
    }
    return 0;
}
