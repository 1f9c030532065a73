// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace ui {

// A text as the template search reads it: one unit per character, each Chinese character
// with its pinyin, so that a query may give any character as itself, as its full pinyin or
// as the first letters of it ("mbg", "mengbigou" and "懵b狗" all find 懵逼狗).
struct SearchText {
    struct Unit {
        QString text;     // the character, lower case
        QString syllable; // its pinyin without tones, lower case; empty for other characters
    };
    QList<Unit> units;
};

// What one library entry is found by: its name and its keywords.
struct SearchKey {
    QList<SearchText> texts;
};

// The text read with pinyin (ICU's Han-Latin transliteration). Building the transliterator
// takes a noticeable moment the first time, so this belongs off the interface thread;
// safe to call from several threads.
SearchText searchTextWithPinyin(const QString &text);
// The text without pinyin: characters only, immediate.
SearchText searchTextPlain(const QString &text);

SearchKey searchKey(const QString &name, const QStringList &keywords, bool withPinyin);

// Whether the entry matches the query: every word of the query (split at spaces) is found
// in the name or in one keyword, ignoring case. An empty query matches everything.
bool searchMatches(const SearchKey &key, QStringView query);

} // namespace ui
