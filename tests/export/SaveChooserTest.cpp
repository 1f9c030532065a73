// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Choosers.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The chooser's types, in order; ChosenFile::type is compared against an index into this list, so
// the JPEG entry is type 1.
const QList<ui::FileType> kTypes{
    {QStringLiteral("PNG 图片"), {QStringLiteral("png")}},
    {QStringLiteral("JPEG 图片"), {QStringLiteral("jpg"), QStringLiteral("jpeg")}},
};

// Acts on each modal window in turn as it opens: the chooser, then a question, and so on.
void answerModals(std::vector<std::function<void(QWidget &)>> answers)
{
    // The answers are shared so that each tick of the timer sees what earlier ticks left.
    auto remaining = std::make_shared<std::vector<std::function<void(QWidget &)>>>(std::move(answers));
    // The timer is parented to the application so it outlives this call. It deletes itself once
    // the answers run out.
    auto *poll = new QTimer(qApp);
    // Remembers the modal answered last, so a window that stays open across several ticks gets
    // only one answer; the next answer waits for a different visible modal.
    auto last = std::make_shared<QWidget *>(nullptr);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, remaining, last] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == *last || !modal->isVisible())
            return;
        *last = modal;
        // A modal that appears after every answer has been used gets no answer; the timer just
        // stops.
        if (remaining->empty()) {
            poll->deleteLater();
            return;
        }
        // Copied before the erase, which would destroy the element a reference points to.
        const auto answer = remaining->front();
        remaining->erase(remaining->begin());
        answer(*modal);
        if (remaining->empty())
            poll->deleteLater();
    });
    // Polls every 20 ms. Qt timers also fire inside a modal's own event loop, so this must be
    // called before ask() blocks.
    poll->start(20);
}

// Works only with Qt's own file dialog, where a child line edit named fileNameEdit exists.
// dynamic_cast throws if the modal is not a QFileDialog.
std::function<void(QWidget &)> typeName(const QString &name, const QString &filter = QString())
{
    return [name, filter](QWidget &w) {
        auto &dialog = dynamic_cast<QFileDialog &>(w);
        if (!filter.isEmpty())
            dialog.selectNameFilter(filter);
        dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(name);
        QMetaObject::invokeMethod(&dialog, "accept");
    };
}

// Clicks the button whose text matches exactly. If there is none, the test fails and the window
// closes so that nothing stays blocked.
std::function<void(QWidget &)> press(const QString &button)
{
    return [button](QWidget &w) {
        for (QPushButton *b : w.findChildren<QPushButton *>()) {
            if (b->text() == button) {
                b->click();
                return;
            }
        }
        ADD_FAILURE() << "no button " << button.toStdString();
        w.close();
    };
}

std::function<void(QWidget &)> cancelChooser()
{
    return [](QWidget &w) { dynamic_cast<QFileDialog &>(w).reject(); };
}

class SaveChooserTest : public ::testing::Test {
protected:
    // An empty file is left in the folder so that a chosen name can already exist.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile existing(dir.filePath(QStringLiteral("有.png")));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    }
    // Answers for the chooser must be queued with answerModals before each call.
    std::optional<ui::ChosenFile> ask() { return ui::askSaveFile(nullptr, dir.path(), kTypes); }

    QTemporaryDir dir;
};

TEST_F(SaveChooserTest, ANameWithoutSuffixTakesThatOfTheSelectedType)
{
    // With the JPEG filter selected, the bare name gains .jpg. No question comes because no such
    // file exists.
    answerModals({typeName(QStringLiteral("图"), QStringLiteral("JPEG 图片 (*.jpg *.jpeg)"))});
    const std::optional<ui::ChosenFile> chosen = ask();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->path, dir.filePath(QStringLiteral("图.jpg")));
    EXPECT_EQ(chosen->type, 1);
    EXPECT_FALSE(chosen->replaceConfirmed);

    // No filter is selected here, yet the upper-case .JPEG still maps to type 1.
    answerModals({typeName(QStringLiteral("图.JPEG"))});
    const std::optional<ui::ChosenFile> typed = ask();
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->type, 1) << "the suffix typed decides";
}

TEST_F(SaveChooserTest, AnExistingFileIsTakenOnlyAfterTheUserAgrees)
{
    // The typed name exists, so a second modal asks, and the replace button confirms.
    answerModals({typeName(QStringLiteral("有.png")), press(QStringLiteral("替换"))});
    const std::optional<ui::ChosenFile> replaced = ask();
    ASSERT_TRUE(replaced);
    EXPECT_TRUE(replaced->replaceConfirmed);

    // Declining brings the chooser back; cancelling it chooses nothing.
    answerModals({typeName(QStringLiteral("有")), press(QStringLiteral("取消")), cancelChooser()});
    // The bare name takes .png from the default PNG filter, so it hits the existing file and the
    // question appears.
    EXPECT_FALSE(ask());
}

} // namespace
