// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Choosers.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

std::optional<ColourValue> askColour(QWidget *parent, ColourValue initial, const QString &title)
{
    // The dialog returns an invalid colour when the user cancels it, which becomes nullopt.
    const QColor chosen = QColorDialog::getColor(toQColor(initial), parent, title);
    if (!chosen.isValid())
        return std::nullopt;
    return colourValue(chosen);
}

int fileTypeOf(const QString &path, const QList<FileType> &types)
{
    // The suffix is the text after the last dot: "a.tar.gz" gives "gz", and a name without a dot
    // gives an empty suffix.
    const QString suffix = QFileInfo(path).suffix();
    for (int i = 0; i < types.size(); ++i) {
        // When two types share a suffix, the first of them in the list wins.
        if (types[i].suffixes.contains(suffix, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

namespace {

QString filterOf(const FileType &type)
{
    QStringList patterns;
    for (const QString &suffix : type.suffixes)
        patterns << QStringLiteral("*.") + suffix;
    // For name "Image" and suffixes png and jpg this gives "Image (*.png *.jpg)".
    return type.name + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

bool confirmReplace(QWidget *parent, const QString &path)
{
    QMessageBox ask(QMessageBox::Warning, QStringLiteral("确认另存为"),
                    QStringLiteral("“%1”已存在。\n要替换它吗?").arg(QFileInfo(path).fileName()), QMessageBox::NoButton,
                    parent);
    QPushButton *replace = ask.addButton(QStringLiteral("替换"), QMessageBox::AcceptRole);
    // Making 取消 the default means pressing Enter does not replace the file.
    ask.setDefaultButton(ask.addButton(QStringLiteral("取消"), QMessageBox::RejectRole));
    ask.exec();
    // Closing the box with Escape leaves no clicked replace button, and counts as not replacing.
    return ask.clickedButton() == replace;
}

} // namespace

std::optional<ChosenFile> askSaveFile(QWidget *parent, const QString &folder, const QList<FileType> &types)
{
    // An empty list returns here, since a later step indexes into types.
    if (types.isEmpty())
        return std::nullopt;
    QStringList filters;
    for (const FileType &type : types)
        filters << filterOf(type);
    // Qt's own dialog, so that every label can be given in Chinese; the replace question
    // is ours for the same reason.
    QFileDialog dialog(parent, QStringLiteral("另存为"), folder);
    // Overwrite confirmation is turned off because confirmReplace asks instead, once the final
    // path with its suffix is known.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("保存位置:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("文件名:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("保存类型:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("保存"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
    while (dialog.exec() == QDialog::Accepted) {
        const QStringList files = dialog.selectedFiles();
        if (files.isEmpty())
            return std::nullopt;
        ChosenFile chosen;
        chosen.path = files.first();
        chosen.type = fileTypeOf(chosen.path, types);
        if (chosen.type < 0) {
            // The type comes from the selected filter, or the first type if none matches. For
            // "photo" with the third filter selected, the path becomes "photo." plus that type's
            // first suffix. "photo.txt" with an unknown suffix gets one appended the same way.
            chosen.type = std::max<int>(0, filters.indexOf(dialog.selectedNameFilter()));
            chosen.path += u'.' + types[chosen.type].suffixes.first();
        }
        if (!QFileInfo::exists(chosen.path))
            return chosen;
        // The question opens over the chooser. Refusing loops back and shows the chooser again,
        // with its state kept.
        if (confirmReplace(&dialog, chosen.path)) {
            chosen.replaceConfirmed = true;
            return chosen;
        }
        // Not replacing: back to the chooser for another name.
    }
    return std::nullopt;
}

} // namespace ui
