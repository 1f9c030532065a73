// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/TemplateSearch.h"

#include <QChar>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>
#include <vector>

namespace ui {
namespace {

// The pinyin of one Chinese character; the transliterator is built once and shared.
class Pinyin {
public:
    // Looks the character up in the cache first and builds the transliterator only on the first
    // miss. A character's syllable is its transliteration with everything but letters removed, so
    // any spaces or punctuation the transform yields are dropped. Every result is cached, empty
    // ones included, so each character is transliterated at most once.
    QString syllable(char32_t c)
    {
        // This one lock guards the cache, the built flag and the shared transliterator for the
        // whole call, so concurrent callers take turns, and the slow first build happens only
        // once.
        QMutexLocker lock(&m_mutex);
        if (const auto found = m_known.constFind(c); found != m_known.cend())
            return *found;
        if (!m_built) {
            // Set before the attempt, so a failed creation is not retried: from then on every
            // syllable comes back empty.
            m_built = true;
            UErrorCode status = U_ZERO_ERROR;
            m_translit.reset(icu::Transliterator::createInstance(
                icu::UnicodeString::fromUTF8("Han-Latin; Latin-ASCII; Lower"), UTRANS_FORWARD, status));
            // A failed creation leaves the pointer null, and syllables are empty from then on.
            if (U_FAILURE(status))
                m_translit.reset();
        }
        QString result;
        if (m_translit) {
            icu::UnicodeString text(static_cast<UChar32>(c));
            m_translit->transliterate(text);
            // The ICU string holds UTF-16, so its buffer is viewed as char16_t code units without
            // copying.
            for (const QChar ch : QStringView(reinterpret_cast<const char16_t *>(text.getBuffer()), text.length())) {
                if (ch.isLetter())
                    result += ch;
            }
        }
        m_known.insert(c, result);
        return result;
    }

private:
    QMutex m_mutex;
    bool m_built = false;
    std::unique_ptr<icu::Transliterator> m_translit;
    QHash<char32_t, QString> m_known;
};

// A function-local static is built on first use, and C++ makes that first construction happen once
// even when several threads arrive together.
Pinyin &pinyin()
{
    static Pinyin instance;
    return instance;
}

// There is one unit per code point, taken through toUcs4, so a character outside the Basic
// Multilingual Plane is one unit, not two surrogates. Only Han-script characters get a syllable,
// and only when pinyin is asked for.
SearchText readText(const QString &text, bool withPinyin)
{
    SearchText result;
    for (const char32_t c : text.toUcs4()) {
        SearchText::Unit unit;
        unit.text = QString::fromUcs4(&c, 1).toLower();
        if (withPinyin && QChar::script(c) == QChar::Script_Han)
            unit.syllable = pinyin().syllable(c);
        result.units.append(std::move(unit));
    }
    return result;
}

// Whether the word is found in the text from some unit on: each unit is matched by its
// character, or by a beginning of its syllable (the whole of it or its initial).
bool textMatches(const SearchText &text, QStringView word)
{
    // Each start unit is tried in turn. reach[p] marks that the first p characters of the word are
    // matched by the consecutive units so far. A unit advances p by its whole character, or by any
    // leading part of its syllable. For example, "mbg" against 懵逼狗 (meng, bi, gou) goes from 0 to
    // 1 by "m", to 2 by "b" and to 3 by "g", which equals the length, so it matches.
    const qsizetype length = word.size();
    const auto &units = text.units;
    std::vector<char> reach(std::size_t(length) + 1), next(std::size_t(length) + 1);
    for (qsizetype start = 0; start < units.size(); ++start) {
        std::fill(reach.begin(), reach.end(), 0);
        reach[0] = 1;
        for (qsizetype u = start; u < units.size(); ++u) {
            std::fill(next.begin(), next.end(), 0);
            bool any = false;
            const SearchText::Unit &unit = units[u];
            for (qsizetype p = 0; p < length; ++p) {
                if (!reach[std::size_t(p)])
                    continue;
                const QStringView rest = word.mid(p);
                if (rest.startsWith(unit.text)) {
                    // startsWith has already checked that the character fits within the rest, so
                    // this index never passes length.
                    next[std::size_t(p + unit.text.size())] = 1;
                    any = true;
                }
                // k is bounded by both the syllable and the rest of the word, so p + k stays
                // within length.
                for (qsizetype k = 1; k <= unit.syllable.size() && k <= rest.size(); ++k) {
                    if (rest[k - 1] != unit.syllable[k - 1])
                        break;
                    next[std::size_t(p + k)] = 1;
                    any = true;
                }
            }
            if (next[std::size_t(length)])
                return true;
            // When no position advanced, this start cannot go further, so the next start unit is
            // tried.
            if (!any)
                break;
            reach.swap(next);
        }
    }
    return false;
}

} // namespace

SearchText searchTextWithPinyin(const QString &text)
{
    return readText(text, true);
}

SearchText searchTextPlain(const QString &text)
{
    return readText(text, false);
}

// The name comes first, then each keyword, each as its own text. A query word must be found within
// a single text, so it never spans the name and a keyword.
SearchKey searchKey(const QString &name, const QStringList &keywords, bool withPinyin)
{
    SearchKey key;
    key.texts.append(readText(name, withPinyin));
    for (const QString &keyword : keywords)
        key.texts.append(readText(keyword, withPinyin));
    return key;
}

bool searchMatches(const SearchKey &key, QStringView query)
{
    QString lower = query.toString().toLower();
    lower.replace(QChar(0x3000), QLatin1Char(' ')); // the ideographic space an input method types
    // SkipEmptyParts leaves an empty or all-space query with no words at all, so the loop never
    // runs and the query matches.
    for (const QStringView word : QStringView(lower).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool found = false;
        for (const SearchText &text : key.texts) {
            // One text is enough for each word, and different words may be found in different
            // texts.
            if (textMatches(text, word)) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

} // namespace ui
