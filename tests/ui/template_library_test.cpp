// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/TemplateLibrary.h"
#include "ui/TemplateSearch.h"
#include "ui/TemplateTable.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace {

QList<ui::LibraryEntry> builtIns()
{
    // ZANVO_SOURCE_DIR is a string macro joined to the literal, pointing at the templates in the
    // source tree.
    return ui::builtInTemplates(QStringLiteral(ZANVO_SOURCE_DIR "/assets/templates"));
}

// Chinese comes from an input method, committed as a whole.
void typeByInputMethod(QWidget &target, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    // sendEvent delivers synchronously, so the text is in the box when this returns.
    QApplication::sendEvent(&target, &event);
}

struct SearchCase {
    const char *what;
    const char16_t *query;
    QStringList found; // the names found, in list order
};

// Lets gtest name a failing row by its what text instead of dumping its bytes.
void PrintTo(const SearchCase &c, std::ostream *os)
{
    *os << c.what;
}

class TemplateSearchTable : public ::testing::TestWithParam<SearchCase> {};

TEST_P(TemplateSearchTable, FindsByNamePinyinAndKeywords)
{
    const SearchCase &c = GetParam();
    QStringList found;
    // Entries are visited in builtIns() order, so found keeps list order as each row expects.
    for (const ui::LibraryEntry &entry : builtIns()) {
        if (ui::searchMatches(ui::searchKey(entry.name, entry.keywords, true), c.query))
            found.append(entry.name);
    }
    EXPECT_EQ(found, c.found) << found.join(QLatin1Char(',')).toStdString();
}

// Rows show that characters, full pinyin, initials and mixes match in any case; space-separated
// words must all match, an ideographic space separates words too, and 懵狗 fails because its
// characters are not adjacent in the name.
INSTANTIATE_TEST_SUITE_P(
    Library, TemplateSearchTable,
    ::testing::Values(
        SearchCase{"name", u"懵逼", {u"懵逼狗"_qs}}, SearchCase{"full pinyin", u"mengbigou", {u"懵逼狗"_qs}},
        SearchCase{"initials", u"mbg", {u"懵逼狗"_qs}}, SearchCase{"initials in capitals", u"MBG", {u"懵逼狗"_qs}},
        SearchCase{"pinyin and initials mixed", u"mengbg", {u"懵逼狗"_qs}},
        SearchCase{"characters and pinyin mixed", u"懵bi狗", {u"懵逼狗"_qs}},
        SearchCase{"keyword", u"疑问", {u"懵逼狗"_qs, u"黑人问号"_qs, u"蘑菇头8"_qs}},
        SearchCase{"keyword by pinyin", u"yiwen", {u"懵逼狗"_qs, u"黑人问号"_qs, u"蘑菇头8"_qs}},
        SearchCase{"latin name in any case", u"dukE", {u"Dukesh"_qs}},
        SearchCase{"initials with a number", u"mgt12", {u"蘑菇头12"_qs}},
        SearchCase{"two words, both found", u"熊猫 dk", {u"熊猫头2"_qs}},
        SearchCase{"ideographic space between words", u"xiongmao\u3000哭", {u"熊猫2"_qs, u"熊猫4"_qs, u"熊猫头2"_qs}},
        SearchCase{"characters must be adjacent", u"懵狗", {}}, SearchCase{"nothing found", u"xyzzy", {}},
        SearchCase{"one word of two not found", u"懵逼 xyzzy", {}}));

TEST(TemplateSearch, AnEmptyQueryFindsEverything)
{
    for (const ui::LibraryEntry &entry : builtIns()) {
        // Empty and blank queries match every entry.
        EXPECT_TRUE(ui::searchMatches(ui::searchKey(entry.name, entry.keywords, true), u""));
        EXPECT_TRUE(ui::searchMatches(ui::searchKey(entry.name, entry.keywords, true), u"  "));
    }
}

TEST(TemplateSearch, EveryBuiltInTemplateHasKeywords)
{
    for (const ui::TemplateRecord &record : ui::kTemplates)
        EXPECT_GE(record.keywords.toString().split(QLatin1Char(' '), Qt::SkipEmptyParts).size(), 2) << record.index;
}

class OwnTemplates : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(own.isValid() && cache.isValid());
        // The folder gets two real pictures, a truncated JPEG, a text file, an empty file, a
        // hidden JPEG and a folder named like a picture.
        copy(QStringLiteral(ZANVO_FIXTURES "/jpeg/testorig.jpg"), QStringLiteral("猫咪.jpg"));
        copy(QStringLiteral(ZANVO_FIXTURES "/misc/python.png"), QStringLiteral("b.png"));
        // A picture that announces itself as a JPEG and breaks off.
        QFile jpeg(QStringLiteral(ZANVO_FIXTURES "/jpeg/testorig.jpg"));
        ASSERT_TRUE(jpeg.open(QIODevice::ReadOnly));
        // Only the first 200 bytes: the file starts as a JPEG but breaks off.
        write(QStringLiteral("broken.jpg"), jpeg.read(200));
        write(QStringLiteral("notes.jpg"), "not a picture at all");
        write(QStringLiteral("empty.png"), {});
        // Complete JPEG content under a dot name.
        write(QStringLiteral(".hidden.jpg"), jpeg.readAll());
        QDir(own.path()).mkdir(QStringLiteral("folder.jpg"));
    }

    void copy(const QString &from, const QString &name) { ASSERT_TRUE(QFile::copy(from, own.filePath(name))); }
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(own.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir own, cache;
};

TEST_F(OwnTemplates, OnlyFilesThatStartAsPicturesAreListed)
{
    QStringList names;
    for (const ui::LibraryEntry &entry : ui::listOwnTemplates(own.path())) {
        names.append(entry.name);
        EXPECT_EQ(entry.builtIn, -1);
    }
    names.sort();
    // Names come back without suffixes; broken.jpg is listed because it starts as a picture, while
    // the text file, empty file, hidden file and folder are not, and builtIn -1 marks entries from
    // the own folder.
    EXPECT_EQ(names, (QStringList{u"b"_qs, u"broken"_qs, u"猫咪"_qs}));
    // A folder that does not exist yields an empty list.
    EXPECT_TRUE(ui::listOwnTemplates(own.filePath(QStringLiteral("missing"))).isEmpty());
}

TEST_F(OwnTemplates, ThumbnailsFitAndAreKept)
{
    const QImage thumbnail = ui::libraryThumbnail(own.filePath(QStringLiteral("猫咪.jpg")), cache.path());
    // For this fixture the thumbnail comes out 96 by 63.
    EXPECT_EQ(thumbnail.size(), QSize(96, 63));
    const QStringList kept = QDir(cache.path()).entryList({QStringLiteral("*.png")}, QDir::Files);
    // Exactly one PNG is written to the cache, matching the thumbnail's size.
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(QImageReader(cache.filePath(kept.first())).size(), thumbnail.size());
    // The kept one is what comes back, and a kept file that is no PNG is not trusted.
    EXPECT_EQ(ui::libraryThumbnail(own.filePath(QStringLiteral("猫咪.jpg")), cache.path()), thumbnail);
    // Overwrites the cached PNG with junk; the next call still returns a 96 by 63 image rather
    // than using the junk.
    QFile garbage(cache.filePath(kept.first()));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("garbage");
    garbage.close();
    EXPECT_EQ(ui::libraryThumbnail(own.filePath(QStringLiteral("猫咪.jpg")), cache.path()).size(), QSize(96, 63));
    // A picture that breaks off gives a null thumbnail.
    EXPECT_TRUE(ui::libraryThumbnail(own.filePath(QStringLiteral("broken.jpg")), cache.path()).isNull());
}

TEST_F(OwnTemplates, TheLibraryShowsBuiltInsThenOwnAndSkipsBrokenOnes)
{
    std::optional<ui::LibraryEntry> picked;
    ui::TemplateLibrary library(nullptr, builtIns(), {own.path(), cache.path()},
                                [&](const ui::LibraryEntry &entry) { picked = entry; });
    // The 53 built-ins are shown straight away, before the own folder is read.
    EXPECT_EQ(library.shownCount(), 53); // at once, before the folder is read
    library.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&library));
    // The search box holds focus as soon as the library is shown.
    EXPECT_EQ(QApplication::focusWidget(), &library.searchBox());
    ASSERT_TRUE(QTest::qWaitFor([&] { return library.prepared(); }, 60000));
    // The broken picture drops out once its thumbnail fails.
    library.grid().scrollToBottom();
    // 53 built-ins plus b and 猫咪 make 55 once broken drops out; scrolling brings the own entries
    // at the end into view.
    EXPECT_TRUE(QTest::qWaitFor([&] { return library.shownCount() == 55; }, 60000)) << library.shownCount();
    EXPECT_EQ(library.shownEntry(0).name, u"短发1"_qs);
    // Own entries follow the built-ins, b before 猫咪.
    EXPECT_EQ(library.shownEntry(53).name, u"b"_qs);
    EXPECT_EQ(library.shownEntry(54).name, u"猫咪"_qs);

    // The pinyin maomi leaves only 猫咪.
    QTest::keyClicks(&library.searchBox(), QStringLiteral("maomi"));
    ASSERT_EQ(library.shownCount(), 1);
    // Return picks the only match, hands over its source path and hides the library.
    QTest::keyClick(&library.searchBox(), Qt::Key_Return);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->source, own.filePath(QStringLiteral("猫咪.jpg")));
    EXPECT_FALSE(library.isVisible());
}

// The library over the built-in templates alone, shown and ready, remembering its picks.
class LibraryKeys : public ::testing::Test {
protected:
    std::unique_ptr<ui::TemplateLibrary> open()
    {
        // The own folder is a path inside the temporary directory that does not exist, so only
        // built-ins are shown.
        auto library = std::make_unique<ui::TemplateLibrary>(
            nullptr, builtIns(), ui::LibraryPlaces{none.filePath(QStringLiteral("none")), {}},
            [this](const ui::LibraryEntry &entry) { picked.push_back(entry); });
        library->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(library.get()));
        // EXPECT rather than ASSERT, since gtest's fatal assertions need a function returning
        // void.
        EXPECT_TRUE(QTest::qWaitFor([&] { return library->prepared(); }, 60000));
        return library;
    }

    QTemporaryDir none;
    std::vector<ui::LibraryEntry> picked;
};

TEST_F(LibraryKeys, EnterPicksTheFirstMatch)
{
    const auto library = open();
    QTest::keyClicks(&library->searchBox(), QStringLiteral("mbg"));
    EXPECT_EQ(library->shownCount(), 1);
    // Appended, the query becomes mbgzzz and nothing matches.
    QTest::keyClicks(&library->searchBox(), QStringLiteral("zzz"));
    EXPECT_EQ(library->shownCount(), 0);
    QTest::keyClick(&library->searchBox(), Qt::Key_Return); // nothing to pick: it stays open
    EXPECT_TRUE(library->isVisible());
    library->searchBox().clear();
    // Of the matches for 熊猫, the first is built-in 2, which Return picks.
    typeByInputMethod(library->searchBox(), QStringLiteral("熊猫"));
    QTest::keyClick(&library->searchBox(), Qt::Key_Return);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].builtIn, 2);
    EXPECT_FALSE(library->isVisible());
}

TEST_F(LibraryKeys, ADoubleClickPicksTheOneClicked)
{
    const auto library = open();
    // The keyword 疑问 leaves the three entries the search table lists.
    typeByInputMethod(library->searchBox(), QStringLiteral("疑问"));
    ASSERT_EQ(library->shownCount(), 3);
    QListView &grid = library->grid();
    // The grid lays its items out on its next turn of the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid.visualRect(grid.model()->index(1, 0)).isValid(); }));
    const QRect second = grid.visualRect(grid.model()->index(1, 0));
    // As a mouse does it: a click, then the second press a double click.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_TRUE(picked.empty());
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, second.center());
    ASSERT_EQ(picked.size(), 1u);
    // The second of the three matches is built-in 12.
    EXPECT_EQ(picked[0].builtIn, 12);
}

TEST_F(LibraryKeys, DownGoesIntoTheGridWhereEnterPicksTheSelectedOne)
{
    const auto library = open();
    typeByInputMethod(library->searchBox(), QStringLiteral("蘑菇头1"));
    // Down moves into the grid at the first match, and Right steps to the next, 蘑菇头10.
    QTest::keyClick(&library->searchBox(), Qt::Key_Down);
    QTest::keyClick(library->grid().viewport(), Qt::Key_Right);
    QTest::keyClick(&library->grid(), Qt::Key_Return);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].name, u"蘑菇头10"_qs);
}

TEST_F(LibraryKeys, EscapePicksNothing)
{
    const auto library = open();
    // Escape hides the library without calling the pick callback.
    QTest::keyClick(&library->searchBox(), Qt::Key_Escape);
    EXPECT_FALSE(library->isVisible());
    EXPECT_TRUE(picked.empty());
}

} // namespace
