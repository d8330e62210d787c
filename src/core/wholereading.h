// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/language.h"
#include "core/reading.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace sothmira {

// What the cards of a reading say together, composed by fixed rules from the
// texts of core/wholereading.tsv. Nothing is drawn and nothing is asked of
// the clock: the same reading, with the same cards coming back, always reads
// the same.

// The parts of the reading as a whole, in the order they are read. Each
// part of one kind is a sentence or two of the same paragraph.
enum class WholeReadingSection {
    Opening,
    Balance,
    Overview,
    Families,
    Pairs,
    Weight,
    Returning,
    Closing,
    // A paragraph as the journal kept it; never joined to the one before.
    Kept,
};

// One chosen text and the rule that chose it: the key names the rule and
// what it looked at ("balance:few", "pair:Isis+Osiris:UR", "return:Thoth").
struct WholeReadingPart {
    WholeReadingSection section;
    QString key;
    QString text;
};

struct WholeReading {
    QList<WholeReadingPart> parts;

    [[nodiscard]] QStringList keys() const;
    // One paragraph a section, its parts joined by a blank.
    [[nodiscard]] QStringList paragraphs() const;
    // The paragraphs with an empty line between them: the plain text.
    [[nodiscard]] QString text() const;
    [[nodiscard]] bool isEmpty() const { return parts.isEmpty(); }
};

struct WholeReadingFile;

// The reading as a whole of the shown positions of `reading`, in the
// language the program's texts are given in now (textLanguage()).
// `cardsComingBack` are the cards that lay in at least three of the five
// readings kept before it; those of them that lie in this reading are named.
// Nothing for a reading that is not complete.
[[nodiscard]] WholeReading composeWholeReading(const Reading &reading, const QList<int> &cardsComingBack);
// The same from the texts of `translation`: each of its records stands for
// the English one of the same kind, key and variant (a record it lacks reads
// English), the cards are named as `language` names them, and its "word"
// records give the words between them ("and") and after them ("lies",
// "lie"). The same rules choose the same parts as in English, and the word
// bounds are counted on the English parts.
[[nodiscard]] WholeReading composeWholeReading(const Reading &reading, const QList<int> &cardsComingBack,
                                               const WholeReadingFile &translation, Language language);

// The reading as a whole as the journal kept it (its text()): a part of
// its own for each paragraph, so that it reads, prints and is spoken as it
// was when the reading was laid.
[[nodiscard]] WholeReading wholeReadingFromText(const QString &text);

// Whether the balance of upright and reversed cards means anything for this
// reading: not when it was laid with every card upright by choice.
[[nodiscard]] bool reversalsWereAllowed(const Reading &reading);

// Bounds the composer keeps to, in words.
inline constexpr int WholeReadingFewestWords = 120;
inline constexpr int WholeReadingMostWords = 400;

// One line of the texts' file: "kind<TAB>key<TAB>variant<TAB>text". Lines
// that are empty or start with "#" are the file's own notes.
struct WholeReadingRecord {
    QString kind;
    QString key;
    QString variant;
    QString text;
    int line = 0;
};
struct WholeReadingFile {
    QList<WholeReadingRecord> records;
    QList<int> malformedLines;
};
[[nodiscard]] WholeReadingFile parseWholeReadingFile(const QByteArray &contents);
// The English file, or the translation into `language` as it is stored
// (empty when the program has none).
[[nodiscard]] QByteArray builtInWholeReadingFile();
[[nodiscard]] QByteArray builtInWholeReadingFile(Language language);

// A figure by its English name in the deck ("Selket" is card 16); 0 for no card.
[[nodiscard]] int cardNamed(const QString &name);

} // namespace sothmira
