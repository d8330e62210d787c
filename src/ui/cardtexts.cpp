// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/cardtexts.h"

#include "core/deck.h"
#include "ui/look.h"

#include <QCoreApplication>

namespace sothmira {
namespace {

// Builds the seven read-only boxes that show one card and fills those above the body. A single
// static table holds the object name, spoken name, font class and colour of each box.
// makeCardTexts walks it by index alongside the caller's layout, and boxNames reads the same rows,
// so names and order agree. Table, layout and the members of CardTexts are matched by position
// alone: a change of order in one must be made in the others.
enum class Face { Title, Heading, Small };

struct CardTextKind {
    const char *objectName;
    // Null leaves the name to the caller: makeCardTexts then takes its bodyName.
    const char *spokenName;
    Face face;
    QColor color;
};

// In the order of CardTexts; the body's spoken name depends on the window.
const std::array<CardTextKind, 7> &cardTextKinds()
{
    static const std::array<CardTextKind, 7> kinds{{
        {"Text3", QT_TRANSLATE_NOOP("CardTexts", "Card title"), Face::Title, colors::LightOrange},
        {"Text6", QT_TRANSLATE_NOOP("CardTexts", "First epithet"), Face::Heading, colors::LightOrange},
        {"Text8", QT_TRANSLATE_NOOP("CardTexts", "Second epithet"), Face::Heading, colors::LightOrange},
        {"Text9", QT_TRANSLATE_NOOP("CardTexts", "Family"), Face::Heading, colors::LightOrange},
        {"Text4", QT_TRANSLATE_NOOP("CardTexts", "Positive attributes"), Face::Small, colors::Red},
        {"Text7", QT_TRANSLATE_NOOP("CardTexts", "Reversed attributes"), Face::Small, colors::Red},
        {"Text5", nullptr, Face::Small, colors::White},
    }};
    return kinds;
}

QFont fontOf(Face face)
{
    switch (face) {
    case Face::Title:
        return serifFont(15.75);
    case Face::Heading:
        return serifFont(14.25);
    case Face::Small:
        break;
    }
    return sansFont(8.25);
}

} // namespace

QStringList CardTexts::boxNames()
{
    QStringList names;
    for (const CardTextKind &kind : cardTextKinds())
        names.append(QString::fromLatin1(kind.objectName));
    return names;
}

// The pointers are used unchecked, so call this on the result of makeCardTexts, not on a default
// CardTexts, whose members are null.
void CardTexts::showHeader(const DeckCard &card) const
{
    title->setText(card.title);
    firstEpithet->setText(card.firstEpithet);
    secondEpithet->setText(card.secondEpithet);
    family->setText(card.relationLine);
    positiveAttributes->setText(card.positiveAttributes);
    reversedAttributes->setText(card.reversedAttributes);
}

CardTexts makeCardTexts(QWidget *parent, const CardTextLayout &layout, bool border, const char *bodyName)
{
    std::array<TextBox *, 7> boxes{};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const CardTextKind &kind = cardTextKinds()[i];
        boxes[i] = makeCardText(QString::fromLatin1(kind.objectName), parent, layout[i].lines, layout[i].place,
                                fontOf(kind.face), kind.color, border);
    }
    const CardTexts texts{boxes[0], boxes[1], boxes[2], boxes[3], boxes[4], boxes[5], boxes[6]};
    texts.nameForScreenReaders(bodyName);
    return texts;
}

void CardTexts::nameForScreenReaders(const char *bodyName) const
{
    const std::array<TextBox *, 7> boxes = all();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const char *spokenName = cardTextKinds()[i].spokenName;
        boxes[i]->setAccessibleName(QCoreApplication::translate("CardTexts", spokenName ? spokenName : bodyName));
    }
}

} // namespace sothmira
