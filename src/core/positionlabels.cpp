// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/positionlabels.h"

#include "core/spreads.h"

#include <array>

namespace sothmira {
namespace {

using Row = std::array<PositionLabel, PositionCount>;

constexpr PositionLabel drawn(std::string_view text, int slot) { return {text, 0, slot}; }
constexpr PositionLabel fixed(std::string_view text, int house) { return {text, house, 0}; }

// Positions 1..n of each spread in spreadKind order; a spread reads position p
// in the house drawn for slot p unless the row says otherwise.
const std::array<Row, 11> &labelTable()
{
    static const std::array<Row, 11> table{{
        // 1 Star Spread
        {{drawn("THE QUESTION IS CONTAINED IN THE FOLLOWING:", 1),
          drawn("THE REASON FOR ASKING THE QUESTION:", 2),
          drawn("FACTORS TO CONSIDER:", 3),
          drawn("SOLUTION OR ADVICE:", 4),
          drawn("THE RESULT OF YOUR PRESENT COURSE OF ACTION:", 5)}},
        // 2 Celtic Cross
        {{drawn("THE FOLLOWING DESCRIBES THE QUERENT OR SUBJECT:", 1),
          drawn("THE IMMEDIATE INFLUANCE ON THE SITUATION:", 2),
          drawn("THE EXPECTED RESULTS OF THE QUERENT:", 3),
          drawn("THE SOURCE OR ROOT OF THE PROBLEM:", 4),
          drawn("THE IMMEDIATE PAST EFFECTING THE SITUATION:", 5),
          drawn("THE IMMEDIATE FUTURE EFFECTING THE SITUATION:", 6),
          drawn("DESCRIPTION OF THE PRESENT SITUATION:", 7),
          drawn("EXTERNAL CIRCUMSTANCES EFFECTING THE SITUATION:", 8),
          drawn("THE QUERENT'S HOPES AND FEARS:", 9),
          drawn("THE FINAL RESULT OF THE SITUATION:", 10)}},
        // 3 Q and A
        {{drawn("THE FOLLOWING DESCRIBES THE QUERENT OR SUBJECT:", 1),
          drawn("THE REASON FOR ASKING THE QUESTION:", 2),
          drawn("THE ROOT OF THE PROBLEM:", 3),
          drawn("FACTORS TO CONSIDER:", 4),
          drawn("ADVICE TO CONSIDER:", 5),
          drawn("SOMETHING TO THINK ABOUT:", 6),
          drawn("THE RESULT OF YOUR PRESENT COURSE OF ACTION:", 7)}},
        // 4 Daily
        {{drawn("YOUR HOROSCOPE FOR THE DAY:", 1)}},
        // 5 3 PPF
        {{drawn("THE DOMINATE BASIC CONDITIONS OF THE PAST:", 1),
          drawn("AN ILLUSTRATION OF THE PRESENT:", 2),
          drawn("THE RESULT OF YOUR PRESENT ACTION:", 3)}},
        // 6 Zodiac Spread: position p in house p
        {{fixed("EGO, INITIATIVE, PHYSICAL APPEARANCE, TEMPERAMENT:", 1),
          fixed("INCOME, FINANCE, PROSPECT, MONEY, POSSESSION, SECURITY:", 2),
          fixed("BUSINESS, COMMUNICATION, NEIGHBORS, PERCEPTION, POWER:", 3),
          fixed("ENVIRONMENT, FAMILY, HOME, LATTER LIFE, PARENTS:", 4),
          fixed("AMUSEMENT, CHILDREN, CREATIVE EXPRESSION, RECREATION:", 5),
          fixed("ANIMALS, HEALTH, WORK, WORRY, SOCIAL SERVICES:", 6),
          fixed("DIVORCE, FRIENDS, MARRAGE, PARTNERSHIPS:", 7),
          fixed("JOINT FINANCES, LEGACIES, REGENERATIONS, TRANSITIONS:", 8),
          fixed("BELIEF, INTELLECT, JOURNEYS, LAW, PROTECTION, SOCIETY:", 9),
          fixed("ACHIEVEMENTS, CAREER, HONOR, SOCIAL STATUS, AUTHORITY:", 10),
          fixed("CHARITY, FRIENDS, GROUP ACTIVITIES, HOBBIES, HOPES:", 11),
          fixed("BETRAYALS ENEMIES, RESTRICTIONS, SECRETS, TREACHERY:", 12),
          fixed("THE COMPREHENSIVE OVERVIEW OF THIS READING:", 13)}},
        // 7 Planetary: fixed houses; the overview position reads house 8
        {{fixed("THE HOME:", 4),
          fixed("BUSINESS VENTURES:", 3),
          fixed("LOVE AND RELATIONSHIPS:", 7),
          fixed("FAME AND ACHIEVEMENT:", 10),
          fixed("EMNITY OR ADVERSITY:", 12),
          fixed("EXPANSION OR ACQUISITIONS:", 2),
          fixed("RESTRICTIONS OR DELIBERATIONS:", 12),
          fixed("COMPREHENSIVE OVERVIEW:", 8)}},
        // 8 French Cross: the hopes position reads slot 11
        {{drawn("PERSONAL THINGS HAPPENING NOW:", 1),
          drawn("YOUR HOPES AND DREAMS:", 11),
          drawn("YOUR STRENGTH AND SECURITY:", 3),
          drawn("YOUR SUPPORT OR OPPOSITION:", 4),
          drawn("THE FUTURE THAT WILL SURPRISE YOU:", 5)}},
        // 9 Consequences
        {{drawn("THE CONCERNS OF THE QUESTIONER:", 1),
          drawn("THE CAUSE OR ROOT OF THE PROBLEM:", 2),
          drawn("PAST INFLUANCES ON THE PROBLEM:", 3),
          drawn("FUTURE INFLUANCES REGARDING THE PROBLEM:", 4),
          drawn("SUGGESTION OR ADVICE:", 5),
          drawn("OUTSIDE INFLUANCES ON THE PROBLEM:", 6),
          drawn("THE FINAL OUTCOME OR CONSEQUENCE:", 7)}},
        // 10 Weekly
        {{drawn("HOROSCOPE FOR THE FIRST DAY:", 1),
          drawn("HOROSCOPE FOR THE SECOND DAY:", 2),
          drawn("HOROSCOPE FOR THE THIRD DAY:", 3),
          drawn("HOROSCOPE FOR THE FOURTH DAY:", 4),
          drawn("HOROSCOPE FOR THE FIFTH DAY:", 5),
          drawn("HOROSCOPE FOR THE SIXTH DAY:", 6),
          drawn("HOROSCOPE FOR THE SEVENTH DAY:", 7)}},
        // 11 9 PPF: its first label has no colon
        {{drawn("THE DOMINATE BASIC CONDITIONS OF THE PAST", 1),
          drawn("ONE FORCE DOMINATING THE PAST:", 2),
          drawn("THE OPPOSING FORCE IN THE PAST:", 3),
          drawn("AN ILLUSTRATION OF THE PRESENT:", 4),
          drawn("THE PRESENT DIRECTION THAT IS HEADED:", 5),
          drawn("THE IMMEDIATE FUTURE:", 6),
          drawn("CONDITIONS THAT WILL DOMINATE THE FUTURE:", 7),
          drawn("INFLUANCES IN THE FUTURE:", 8),
          drawn("THE RESULT OF YOUR PRESENT ACTION:", 9)}},
    }};
    return table;
}

} // namespace

std::optional<PositionLabel> positionLabel(int spreadKind, int position)
{
    const Spread *spread = spreadByKind(spreadKind);
    if (!spread || position < 1 || position > spread->positions)
        return std::nullopt;
    return labelTable()[static_cast<std::size_t>(spreadKind - 1)][static_cast<std::size_t>(position - 1)];
}

std::optional<std::string_view> labelOpenedPosition(ReadingSession &session, int position)
{
    const auto label = positionLabel(session.spreadKind, position);
    if (!label)
        return std::nullopt;
    session.currentHouse = label->fixedHouse != 0
        ? label->fixedHouse
        : session.randomHouses[static_cast<std::size_t>(label->randomSlot)];
    return label->text;
}

} // namespace sothmira
