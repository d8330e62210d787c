// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/printout.h"

#include "core/deck.h"
#include "core/fixedtext.h"
#include "core/language.h"
#include "core/positionlabels.h"
#include "core/spreads.h"

#include <array>

namespace sothmira {
namespace {

constexpr int PositionsPerPage = 3;
// As wide as the longest interpretation lines, so that the page holds it all.
constexpr int WholeReadingLineWidth = 80;

struct HeaderBreaks {
    int relationWords; // words on the relation's first line; 0 keeps it on one
    int positiveWords;
    int reversedWords;
};

// One row per card in card order, so card 1 is row 0. Changing a row can also shift the line
// numbers that printedHeader overwrites for some cards.
constexpr std::array<HeaderBreaks, DeckSize> headerBreaks{{
    {7, 7, 7}, // 1
    {0, 7, 8}, // 2
    {9, 7, 7}, // 3
    {0, 6, 6}, // 4
    {0, 7, 6}, // 5
    {7, 6, 6}, // 6
    {9, 5, 6}, // 7
    {7, 7, 7}, // 8
    {9, 7, 6}, // 9
    {0, 7, 8}, // 10
    {0, 6, 7}, // 11
    {7, 5, 5}, // 12
    {0, 6, 8}, // 13
    {8, 6, 8}, // 14
    {7, 6, 8}, // 15
    {7, 7, 6}, // 16
    {7, 7, 6}, // 17
    {7, 6, 6}, // 18
    {7, 6, 8}, // 19
    {8, 7, 6}, // 20
    {0, 8, 9}, // 21
    {0, 7, 6}, // 22
    {8, 8, 8}, // 23
    {7, 6, 5}, // 24
    {0, 7, 7}, // 25
    {9, 7, 6}, // 26
}};

// Splits after the n-th blank-separated word; the first part keeps its
// blanks as stored, the second starts at its first word.
std::pair<QString, QString> splitAfterWords(const QString &text, int words)
{
    // Blanks are skipped before each word, so a run of several counts as one gap. With 2 words, "a
    // b c" splits into "a  b" and "c".
    int seen = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && text.at(i) == u' ')
            ++i;
        if (i == text.size())
            break;
        while (i < text.size() && text.at(i) != u' ')
            ++i;
        if (++seen == words) {
            qsizetype rest = i;
            while (rest < text.size() && text.at(rest) == u' ')
                ++rest;
            return {text.left(i), text.mid(rest)};
        }
    }
    // Text with fewer words than asked for stays whole, and the second part is empty.
    return {text, QString()};
}

// The attribute lines read "... ATTRIBUTES OF " with one blank on paper.
QString singleBlankAfterOf(const QString &text)
{
    const QString marker = QStringLiteral("ATTRIBUTES OF ");
    const qsizetype at = text.indexOf(marker);
    if (at < 0)
        return text;
    qsizetype end = at + marker.size();
    while (end < text.size() && text.at(end) == u' ')
        ++end;
    return text.left(at + marker.size()) + text.mid(end);
}

// A header line broken in two as evenly as its words allow, as a translation
// has no word counts of its own. Its words are laid one blank apart, so the
// blanks after "POSITIVE EIGENSCHAFTEN:" and the like become one, as the
// English marker's do.
std::pair<QString, QString> splitInTwo(const QString &text)
{
    const QStringList lines = breakIntoLines(text, static_cast<int>(text.size()), 2);
    if (lines.size() < 2)
        return {text, QString()};
    return {lines.first(), lines.mid(1).join(u' ')};
}

// Counts the lines that filling each one as far as possible would take, without building them. The
// -1 marks that no line has been started; a word longer than the width still gets a line to
// itself.
int greedyLineCount(const QStringList &words, int width)
{
    int lines = 0;
    qsizetype length = -1;
    for (const QString &word : words) {
        if (length >= 0 && length + 1 + word.size() <= width) {
            length += 1 + word.size();
        } else {
            ++lines;
            length = word.size();
        }
    }
    return lines;
}

} // namespace

QString printHeading(int spreadKind)
{
    return printHeading(spreadByKind(spreadKind));
}

QString printHeading(const Spread *spread)
{
    if (!spread)
        return {};
    return shownHeading(*spread);
}

int printedPositions(int spreadKind)
{
    const Spread *spread = spreadByKind(spreadKind);
    return spread ? spread->positions : 0;
}

QStringList printedHeader(int cardNumber)
{
    const DeckCard *card = deckCard(cardNumber);
    if (!card)
        return {};
    const HeaderBreaks breaks = headerBreaks[static_cast<std::size_t>(cardNumber - 1)];
    // The word counts are the English lines'; a translation breaks its own
    // where its words fall, into as many lines.
    const bool english = textLanguage() == Language::English;
    const auto split = [english](const QString &text, int words) {
        return english ? splitAfterWords(text, words) : splitInTwo(text);
    };
    QStringList lines{card->title, card->firstEpithet, card->secondEpithet};
    if (breaks.relationWords == 0) {
        lines << card->relationLine;
    } else {
        auto [first, second] = split(card->relationLine, breaks.relationWords);
        lines << first << second;
    }
    const auto positive = split(singleBlankAfterOf(card->positiveAttributes), breaks.positiveWords);
    const auto reversed = split(singleBlankAfterOf(card->reversedAttributes), breaks.reversedWords);
    lines << positive.first << positive.second << reversed.first << reversed.second;
    if (!english)
        return lines;

    // Three headers have always printed a little differently from the screen.
    switch (cardNumber) {
    case 2:
        lines[4] = QStringLiteral("POSITIVE ATTRIBUTES OF INSIGHT TO MYSTERIES AND ");
        lines[5] = QStringLiteral("SECRETS, CARING, COMPASSION, MATERNAL LOVE, PERSEVERANCE");
        break;
    case 7:
        lines[3] = QStringLiteral("Nephthys was the Wife of Seth, Sister of Isis, ");
        lines[4] = QStringLiteral("Mistress of Osiris, and Mother of Anubis");
        break;
    case 14:
        lines[4] = QStringLiteral("The Father of Osiris, Seth, Isis and Nephthys");
        break;
    default:
        break;
    }
    return lines;
}

QStringList breakIntoLines(const QString &text, int width, int minimumLines)
{
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    // A text that would fit in fewer lines may spread to `minimumLines`. That is a goal and not a
    // promise: a single word still gives one line.
    const int target = std::max(greedyLineCount(words, width), minimumLines);
    // The narrowest width that still needs no more lines evens them out.
    int narrowest = width;
    // Narrower lines never need fewer of them, so the search can stop at the first width that
    // needs too many. "aa bb cc dd" at width 11 fits one line; with a minimum of 2 it narrows to
    // 5, giving "aa bb" and "cc dd", because width 4 would need four lines.
    while (narrowest > 1 && greedyLineCount(words, narrowest - 1) <= target)
        --narrowest;
    QStringList lines;
    QString line;
    for (const QString &word : words) {
        if (!line.isEmpty() && line.size() + 1 + word.size() <= narrowest) {
            line += u' ' + word;
        } else {
            if (!line.isEmpty())
                lines << line;
            line = word;
        }
    }
    // The last line is still open when the words run out; there was at least one word, so it is
    // not empty.
    lines << line;
    return lines;
}

QStringList printedMeaning(int cardNumber, int house, int orientation)
{
    const auto text = meaningText(cardNumber, house, orientation);
    if (!text)
        return {};
    // The last card prints in longer lines: four of them, up to 80 characters.
    if (cardNumber == DeckSize)
        return breakIntoLines(*text, 80, 4);
    return breakIntoLines(*text, 58, 4);
}

bool printReadingOn(const Reading &reading, PrintSurface &printer, const QStringList &wholeReadingParagraphs)
{
    const auto blank = [&printer](int count) {
        for (int i = 0; i < count; ++i) {
            if (!printer.printLine(QString()))
                return false;
        }
        return true;
    };
    const auto printAll = [&printer](const QStringList &lines) {
        for (const QString &line : lines) {
            if (!printer.printLine(line))
                return false;
        }
        return true;
    };

    if (!printer.setFontSize(10) || !blank(5) || !printer.printLine(printHeading(reading.spread())) || !blank(1))
        return false;
    const int positions = reading.shownPositions();
    // A position without a label would read the house of the one before.
    int house = 0;
    for (int p = 1; p <= positions; ++p) {
        // Three positions a page: a new one before positions 4, 7, 10 and 13.
        if (p > 1 && (p - 1) % PositionsPerPage == 0) {
            if (!printer.newPage() || !blank(7))
                return false;
        }
        const int card = reading.cards[static_cast<std::size_t>(p)];
        const int orientation = reading.orientations[static_cast<std::size_t>(p)];
        // The card: its title, epithets, family and attributes.
        if (!blank(2) || !printAll(printedHeader(card)))
            return false;
        // What the position stands for.
        if (!blank(1))
            return false;
        if (positionLabel(reading.spread(), p)) {
            house = reading.houseAt(p);
            if (!printer.printLine(shownPositionText(*reading.spread(), p)))
                return false;
        }
        if (!blank(1))
            return false;
        // The card read in the position's house, as it lies.
        if (deckCard(card) && !printAll(printedMeaning(card, house, orientation)))
            return false;
    }
    // What the cards say together closes the printout, on a page of its own
    // after the positions, laid out as a later page of positions is.
    if (!wholeReadingParagraphs.isEmpty()) {
        if (!printer.newPage() || !blank(7)
            || !printer.printLine(translatedPhrase(QStringLiteral("THE READING AS A WHOLE"))))
            return false;
        for (const QString &paragraph : wholeReadingParagraphs) {
            if (!blank(1) || !printAll(breakIntoLines(paragraph, WholeReadingLineWidth, 1)))
                return false;
        }
    }
    return printer.endDocument();
}

} // namespace sothmira
