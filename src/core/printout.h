// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/reading.h"

#include <QString>
#include <QStringList>

namespace sothmira {

struct Spread;

// Where the printout goes: lines of text at the left margin, one size, in
// pages. Each step says whether it worked; the pass stops at the first that
// did not.
class PrintSurface {
public:
    virtual ~PrintSurface() = default;
    virtual bool setFontSize(int points) = 0;
    // An empty text prints a blank line.
    virtual bool printLine(const QString &text) = 0;
    virtual bool newPage() = 0;
    virtual bool endDocument() = 0;
};

// The heading line of a spread's printout and the number of its positions;
// empty and 0 for an unknown spread.
[[nodiscard]] QString printHeading(int spreadKind);
[[nodiscard]] int printedPositions(int spreadKind);
[[nodiscard]] QString printHeading(const Spread *spread);

// The printed header of a card (8 or 9 lines); nothing outside 1..26.
[[nodiscard]] QStringList printedHeader(int cardNumber);

// The interpretation of a card in a house, broken into printer lines
// between words; nothing for a house outside 1..13. Orientation 1 reads
// upright, every other value reversed, as on screen.
[[nodiscard]] QStringList printedMeaning(int cardNumber, int house, int orientation);

// Breaks `text` between words into the fewest lines of at most `width`
// characters, keeping at least `minimumLines`, and evens their lengths out.
[[nodiscard]] QStringList breakIntoLines(const QString &text, int width, int minimumLines);

// The whole print pass over `reading`, laid out by its spread; the reading as
// a whole, when there are `wholeReadingParagraphs`, on a last page of its own.
// False when a step failed; the pass stops there and endDocument is not called.
bool printReadingOn(const Reading &reading, PrintSurface &printer, const QStringList &wholeReadingParagraphs = {});

} // namespace sothmira
