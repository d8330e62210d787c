// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spreads.h"

#include "core/fixedtext.h"
#include "core/language.h"

#include <QRegularExpression>

#include <algorithm>
#include <initializer_list>

namespace sothmira {

namespace {

// One position of a spread: where its button stands and what it stands for.
struct Position {
    // Passed on unchanged to the spread's places, so it uses the same unit and origin: twips from
    // the window's top-left corner.
    QPoint place;
    // Kept beside the place so that one row of the table describes one button completely; spread()
    // separates the two into parallel arrays.
    PositionLabel label;
};

PositionLabel drawn(std::string_view text, int slot)
{
    return {std::string(text), 0, slot};
}
PositionLabel fixed(std::string_view text, int house)
{
    return {std::string(text), house, 0};
}

Spread spread(int kind, std::string_view menuItem, std::string_view menuCaption, std::string_view shortName,
              std::string_view heading, std::initializer_list<Position> positions)
{
    Spread result{kind,
                  std::string(menuItem),
                  std::string(menuCaption),
                  std::string(shortName),
                  std::string(heading),
                  static_cast<int>(positions.size()),
                  {},
                  {}};
    // A row with more positions than there are buttons keeps only as many
    // (and says it has more, which the tests catch).
    std::size_t i = 0;
    for (const Position &position : positions) {
        if (i == result.places.size())
            break;
        result.places[i] = position.place;
        result.labels[i] = position.label;
        ++i;
    }
    return result;
}

} // namespace

// The table is built on the first call and then shared, so references and pointers into it stay
// valid until the program ends. Rows must stay in kind order, because spreadByKind() finds them by
// index and doesn't compare the stored kind. A new spread needs a row at the end, a larger
// SpreadCount and an entry in the menu order. Position and slot or house numbers may differ:
// position 2 of the French Cross reads slot 11, position 1 of the Planetary Spread reads house 4,
// and two Planetary positions share house 12.
const std::array<Spread, SpreadCount> &spreadCatalogue()
{
    // A spread reads position p in the house drawn for slot p unless its row
    // says otherwise.
    static const std::array<Spread, SpreadCount> catalogue{
        spread(1, "Star_Spread", "Star Spread", "Star Spread",
               "A Question and Answer or a Horoscope using the Star Spread",
               {{{4792, 6810}, drawn("THE QUESTION IS CONTAINED IN THE FOLLOWING:", 1)},
                {{5637, 2223}, drawn("THE REASON FOR ASKING THE QUESTION:", 2)},
                {{6603, 6810}, drawn("FACTORS TO CONSIDER:", 3)},
                {{3343, 4447}, drawn("SOLUTION OR ADVICE:", 4)},
                {{7811, 4447}, drawn("THE RESULT OF YOUR PRESENT COURSE OF ACTION:", 5)}}),
        spread(2, "Celtic_Cross", "Celtic Cross", "Celtic Cross",
               "A Question and Answer or a Horoscope using the Celtic Cross Spread",
               {{{4792, 3891}, drawn("THE FOLLOWING DESCRIBES THE QUERENT OR SUBJECT:", 1)},
                {{4792, 5003}, drawn("THE IMMEDIATE INFLUANCE ON THE SITUATION:", 2)},
                {{4792, 2779}, drawn("THE EXPECTED RESULTS OF THE QUERENT:", 3)},
                {{4792, 6115}, drawn("THE SOURCE OR ROOT OF THE PROBLEM:", 4)},
                {{6000, 4447}, drawn("THE IMMEDIATE PAST EFFECTING THE SITUATION:", 5)},
                {{3464, 4447}, drawn("THE IMMEDIATE FUTURE EFFECTING THE SITUATION:", 6)},
                {{7207, 6115}, drawn("DESCRIPTION OF THE PRESENT SITUATION:", 7)},
                {{7207, 5003}, drawn("EXTERNAL CIRCUMSTANCES EFFECTING THE SITUATION:", 8)},
                {{7207, 3891}, drawn("THE QUERENT'S HOPES AND FEARS:", 9)},
                {{7207, 2779}, drawn("THE FINAL RESULT OF THE SITUATION:", 10)}}),
        spread(3, "Question_Answers", "Questions /Answers", "Q and A",
               "A Question asked and Answered using the Question and Answer Spread",
               {{{5637, 2640}, drawn("THE FOLLOWING DESCRIBES THE QUERENT OR SUBJECT:", 1)},
                {{4430, 4447}, drawn("THE REASON FOR ASKING THE QUESTION:", 2)},
                {{6845, 4447}, drawn("THE ROOT OF THE PROBLEM:", 3)},
                {{3705, 6254}, drawn("FACTORS TO CONSIDER:", 4)},
                {{5034, 6254}, drawn("ADVICE TO CONSIDER:", 5)},
                {{6241, 6254}, drawn("SOMETHING TO THINK ABOUT:", 6)},
                {{7449, 6254}, drawn("THE RESULT OF YOUR PRESENT COURSE OF ACTION:", 7)}}),
        spread(4, "Daily_Horoscope", "Daily Horoscope", "Daily", "Your Daily Horoscope",
               {{{5637, 4586}, drawn("YOUR HOROSCOPE FOR THE DAY:", 1)}}),
        spread(5, "ThreePPF", "3 Card Past, Present, Future", "3 PPF",
               "A Question and Answer or a Horoscope using the 3 Card Past, Present Future Spread",
               {{{4188, 4447}, drawn("THE DOMINATE BASIC CONDITIONS OF THE PAST:", 1)},
                {{5637, 4447}, drawn("AN ILLUSTRATION OF THE PRESENT:", 2)},
                {{7086, 4447}, drawn("THE RESULT OF YOUR PRESENT ACTION:", 3)}}),
        // Zodiac: position p reads house p
        spread(6, "Zodiac_Spread", "Zodiac Spread", "Zodiac Spread",
               "Your Horoscope for the given time using the Zodiac Spread",
               {{{3464, 4447}, fixed("EGO, INITIATIVE, PHYSICAL APPEARANCE, TEMPERAMENT:", 1)},
                {{3464, 6393}, fixed("INCOME, FINANCE, PROSPECT, MONEY, POSSESSION, SECURITY:", 2)},
                {{4551, 6393}, fixed("BUSINESS, COMMUNICATION, NEIGHBORS, PERCEPTION, POWER:", 3)},
                {{5637, 6393}, fixed("ENVIRONMENT, FAMILY, HOME, LATTER LIFE, PARENTS:", 4)},
                {{6724, 6393}, fixed("AMUSEMENT, CHILDREN, CREATIVE EXPRESSION, RECREATION:", 5)},
                {{7811, 6393}, fixed("ANIMALS, HEALTH, WORK, WORRY, SOCIAL SERVICES:", 6)},
                {{7811, 4447}, fixed("DIVORCE, FRIENDS, MARRAGE, PARTNERSHIPS:", 7)},
                {{7811, 2501}, fixed("JOINT FINANCES, LEGACIES, REGENERATIONS, TRANSITIONS:", 8)},
                {{6724, 2501}, fixed("BELIEF, INTELLECT, JOURNEYS, LAW, PROTECTION, SOCIETY:", 9)},
                {{5637, 2501}, fixed("ACHIEVEMENTS, CAREER, HONOR, SOCIAL STATUS, AUTHORITY:", 10)},
                {{4551, 2501}, fixed("CHARITY, FRIENDS, GROUP ACTIVITIES, HOBBIES, HOPES:", 11)},
                {{3464, 2501}, fixed("BETRAYALS ENEMIES, RESTRICTIONS, SECRETS, TREACHERY:", 12)},
                {{5637, 4447}, fixed("THE COMPREHENSIVE OVERVIEW OF THIS READING:", 13)}}),
        // Planetary: fixed houses; the overview position reads house 8
        spread(7, "Planetary_Spread", "Planetary Spread", "Planetary",
               "A Question and Answer or a Horoscope using the Planetary Spread",
               {{{3464, 4447}, fixed("THE HOME:", 4)},
                {{3464, 6393}, fixed("BUSINESS VENTURES:", 3)},
                {{5637, 6393}, fixed("LOVE AND RELATIONSHIPS:", 7)},
                {{7690, 6393}, fixed("FAME AND ACHIEVEMENT:", 10)},
                {{7690, 4447}, fixed("EMNITY OR ADVERSITY:", 12)},
                {{7690, 2501}, fixed("EXPANSION OR ACQUISITIONS:", 2)},
                {{5637, 2501}, fixed("RESTRICTIONS OR DELIBERATIONS:", 12)},
                {{3464, 2501}, fixed("COMPREHENSIVE OVERVIEW:", 8)}}),
        // French Cross: the hopes position reads slot 11
        spread(8, "French_Cross", "French Cross", "French Cross",
               "A Question and Answer or a Horoscope using the French Cross Spread",
               {{{5637, 4447}, drawn("PERSONAL THINGS HAPPENING NOW:", 1)},
                {{5637, 2779}, drawn("YOUR HOPES AND DREAMS:", 11)},
                {{5637, 6115}, drawn("YOUR STRENGTH AND SECURITY:", 3)},
                {{6845, 4447}, drawn("YOUR SUPPORT OR OPPOSITION:", 4)},
                {{4430, 4447}, drawn("THE FUTURE THAT WILL SURPRISE YOU:", 5)}}),
        spread(9, "Consequences_Spread", "Consequesnces Spread", "Consequences",
               "A Question and Answer or a Horoscope using the Consequences Spread",
               {{{5637, 4447}, drawn("THE CONCERNS OF THE QUESTIONER:", 1)},
                {{5637, 2501}, drawn("THE CAUSE OR ROOT OF THE PROBLEM:", 2)},
                {{4188, 2501}, drawn("PAST INFLUANCES ON THE PROBLEM:", 3)},
                {{7086, 2501}, drawn("FUTURE INFLUANCES REGARDING THE PROBLEM:", 4)},
                {{4188, 6254}, drawn("SUGGESTION OR ADVICE:", 5)},
                {{5637, 6254}, drawn("OUTSIDE INFLUANCES ON THE PROBLEM:", 6)},
                {{7086, 6254}, drawn("THE FINAL OUTCOME OR CONSEQUENCE:", 7)}}),
        spread(10, "Weekly_Horoscope", "Weekly Horoscope", "Weekly", "Your Weekly Horoscope",
               {{{4188, 2501}, drawn("HOROSCOPE FOR THE FIRST DAY:", 1)},
                {{5637, 2501}, drawn("HOROSCOPE FOR THE SECOND DAY:", 2)},
                {{7084, 2501}, drawn("HOROSCOPE FOR THE THIRD DAY:", 3)},
                {{5637, 4447}, drawn("HOROSCOPE FOR THE FOURTH DAY:", 4)},
                {{4188, 6254}, drawn("HOROSCOPE FOR THE FIFTH DAY:", 5)},
                {{5637, 6254}, drawn("HOROSCOPE FOR THE SIXTH DAY:", 6)},
                {{7086, 6254}, drawn("HOROSCOPE FOR THE SEVENTH DAY:", 7)}}),
        // 9 PPF: its first label has no colon
        spread(11, "NinePPF", "9 Card Past, Present, Future", "9 PPF",
               "A Question and Answer or a Horoscope using the 9 Card Past, Presnt, Future Spread",
               {{{4188, 2501}, drawn("THE DOMINATE BASIC CONDITIONS OF THE PAST", 1)},
                {{5637, 2501}, drawn("ONE FORCE DOMINATING THE PAST:", 2)},
                {{7086, 2501}, drawn("THE OPPOSING FORCE IN THE PAST:", 3)},
                {{4188, 4447}, drawn("AN ILLUSTRATION OF THE PRESENT:", 4)},
                {{5637, 4447}, drawn("THE PRESENT DIRECTION THAT IS HEADED:", 5)},
                {{7086, 4447}, drawn("THE IMMEDIATE FUTURE:", 6)},
                {{4188, 6254}, drawn("CONDITIONS THAT WILL DOMINATE THE FUTURE:", 7)},
                {{5637, 6254}, drawn("INFLUANCES IN THE FUTURE:", 8)},
                {{7086, 6254}, drawn("THE RESULT OF YOUR PRESENT ACTION:", 9)}}),
    };
    return catalogue;
}

// The result points into the shared catalogue, so the caller doesn't own it and must not delete
// it. It has to be checked for null when the kind may be out of range.
const Spread *spreadByKind(int kind)
{
    // Must come before the subtraction and cast below: a kind of 0 would become -1 and then a huge
    // unsigned index.
    if (kind < 1 || kind > SpreadCount)
        return nullptr;
    // Kinds count from 1 and the array from 0, so kind 8, the French Cross, is found at index 7.
    return &spreadCatalogue()[static_cast<std::size_t>(kind - 1)];
}

// The entries are kinds, not catalogue indexes, so they should be looked up through
// spreadByKind(). Using one directly as an index would give the spread after the one meant.
const std::array<int, SpreadCount> &spreadKindsInMenuOrder()
{
    // Each kind from 1 to 11 appears exactly once, so every spread gets one place in the menu. The
    // third entry is 8, which puts the French Cross ahead of the Daily Horoscope, kind 4.
    static const std::array<int, SpreadCount> order{1, 2, 8, 4, 10, 3, 7, 9, 5, 11, 6};
    return order;
}

QRect positionArea()
{
    static const QRect area = [] {
        QRect bounds;
        for (const Spread &spread : spreadCatalogue())
            for (int p = 0; p < spread.positions; ++p)
                bounds |= QRect(spread.places[static_cast<std::size_t>(p)], QSize(1, 1));
        return bounds;
    }();
    return area;
}

Spread designedSpread(const QString &name, const QString &heading, const std::vector<DesignedPosition> &positions)
{
    Spread result;
    result.kind = 0;
    result.shortName = name.toStdString();
    result.menuCaption = result.shortName;
    // A spread without a heading of its own prints its name.
    result.heading = (heading.trimmed().isEmpty() ? name : heading).toStdString();
    result.positions = static_cast<int>(positions.size());
    int nextSlot = 1;
    for (std::size_t i = 0; i < positions.size() && i < result.places.size(); ++i) {
        const DesignedPosition &position = positions[i];
        result.places[i] = position.place;
        result.labels[i].text = position.text.toStdString();
        if (position.house != 0)
            result.labels[i].fixedHouse = position.house;
        else
            result.labels[i].randomSlot = nextSlot++;
    }
    return result;
}

std::vector<DesignedPosition> designedPositions(const Spread &spread)
{
    std::vector<DesignedPosition> positions;
    for (int p = 0; p < spread.positions && p < PositionCount; ++p) {
        const auto index = static_cast<std::size_t>(p);
        positions.push_back(
            {spread.places[index], QString::fromStdString(spread.labels[index].text), spread.labels[index].fixedHouse});
    }
    return positions;
}

namespace {

bool holdsControlCharacters(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// Characters as a person counts them: a pair of surrogates is one.
qsizetype characterCount(const QString &text)
{
    return static_cast<qsizetype>(text.toUcs4().size());
}

} // namespace

QString spreadProblem(const Spread &spread)
{
    const QString name = QString::fromStdString(spread.shortName);
    if (name.trimmed().isEmpty())
        return translatedPhrase(QStringLiteral("The spread has no name."));
    if (holdsControlCharacters(name) || holdsControlCharacters(QString::fromStdString(spread.heading)))
        return translatedPhrase(QStringLiteral("The spread's name or heading holds control characters."));
    if (spread.positions < 1)
        return translatedPhrase(QStringLiteral("The spread has no position."));
    if (spread.positions > PositionCount)
        return translatedPhrase(QStringLiteral("The spread has %1 positions; it can have at most %2."))
            .arg(spread.positions)
            .arg(PositionCount);
    const QRect area = positionArea();
    for (int p = 1; p <= spread.positions; ++p) {
        const auto index = static_cast<std::size_t>(p - 1);
        const QPoint place = spread.places[index];
        const PositionLabel &label = spread.labels[index];
        const QString caption = shownPositionCaption(p);
        if (!area.contains(place))
            return translatedPhrase(QStringLiteral("The %1 position is off the table.")).arg(caption);
        const QRect button(place, QSize(PositionButtonWidth, PositionButtonHeight));
        for (int other = 1; other < p; ++other) {
            const QRect otherButton(spread.places[static_cast<std::size_t>(other - 1)],
                                    QSize(PositionButtonWidth, PositionButtonHeight));
            if (button.intersects(otherButton))
                return translatedPhrase(QStringLiteral("The %1 position lies over the %2."))
                    .arg(caption, shownPositionCaption(other));
        }
        const QString text = QString::fromStdString(label.text);
        if (text.trimmed().isEmpty())
            return translatedPhrase(QStringLiteral("The %1 position does not say what it stands for.")).arg(caption);
        if (characterCount(text) > MaxPositionTextLength)
            return translatedPhrase(QStringLiteral("What the %1 position stands for is longer than %2 characters."))
                .arg(caption)
                .arg(MaxPositionTextLength);
        if (holdsControlCharacters(text))
            return translatedPhrase(QStringLiteral("What the %1 position stands for holds control characters."))
                .arg(caption);
        if (label.fixedHouse != 0 && (label.fixedHouse < 1 || label.fixedHouse > OverviewHouse))
            return translatedPhrase(QStringLiteral("The %1 position's house %2 is not one of the houses 1 to %3."))
                .arg(caption)
                .arg(label.fixedHouse)
                .arg(OverviewHouse);
        if (label.fixedHouse == 0 && (label.randomSlot < 1 || label.randomSlot > RandomHouseCount))
            return translatedPhrase(QStringLiteral("The spread draws more than %1 houses.")).arg(RandomHouseCount);
    }
    return {};
}

// Positions count from 1, as in the spreads. The returned view refers to a string literal, so it
// can be kept without copying.
std::string_view positionCaption(int position)
{
    // The captions are written out because the endings are irregular: 1st, 2nd and 3rd, but 11th,
    // 12th and 13th.
    static constexpr std::array<std::string_view, PositionCount> captions{
        "1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th", "10th", "11th", "12th", "13th"};
    // Position 0 and negative numbers are turned away here, before the cast to an unsigned index.
    if (position < 1 || position > PositionCount)
        return {};
    // Position 13 reads index 12, the last caption.
    return captions[static_cast<std::size_t>(position - 1)];
}

namespace {

QString shown(const Spread &spread, const std::string &text)
{
    const QString stored = toQString(text);
    return spread.kind == 0 ? stored : translatedPhrase(stored);
}

} // namespace

QString shownSpreadName(const Spread &spread)
{
    return shown(spread, spread.shortName);
}

QString shownMenuCaption(const Spread &spread)
{
    return shown(spread, spread.menuCaption);
}

QString shownHeading(const Spread &spread)
{
    return shown(spread, spread.heading);
}

QString shownPositionText(const Spread &spread, int position)
{
    if (position < 1 || position > spread.positions || position > PositionCount)
        return {};
    return shown(spread, spread.labels[static_cast<std::size_t>(position - 1)].text);
}

QString shownPositionCaption(int position)
{
    return translatedPhrase(toQString(positionCaption(position)));
}

} // namespace sothmira
