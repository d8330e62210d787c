// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/readingflow.h"

#include <algorithm>

namespace sothmira {
namespace {

// Keeps the permitted moves in one table, which both allows and make search through stepFrom, so
// the two cannot disagree. A pair without a row is refused: EndReading while a card is open finds
// none, so ReturnToSpread has to come first. What is shown follows from the state alone, through
// controlsIn.
struct Step {
    ReadingState from;
    ReadingMove move;
    ReadingState to;
};

constexpr std::array<Step, 7> Steps{{
    {ReadingState::Preparing, ReadingMove::ShuffleAndLay, ReadingState::Laid},
    {ReadingState::Preparing, ReadingMove::LayKeptReading, ReadingState::Laid},
    {ReadingState::Laid, ReadingMove::OpenPosition, ReadingState::CardOpen},
    {ReadingState::CardOpen, ReadingMove::ReturnToSpread, ReadingState::Laid},
    {ReadingState::Laid, ReadingMove::EndReading, ReadingState::Preparing},
    {ReadingState::Laid, ReadingMove::OpenWholeReading, ReadingState::WholeReadingOpen},
    {ReadingState::WholeReadingOpen, ReadingMove::ReturnToSpread, ReadingState::Laid},
}};

// What each state shows, in the order of ReadingControls: preparation,
// positions, endReading, returnToSpread, cardTexts, choosingSpread,
// readQuestion, readCard, openWholeReading, wholeReading.
constexpr ReadingControls Preparing{true, false, false, false, false, true, true, false, false, false};
constexpr ReadingControls Laid{false, true, true, false, false, false, false, true, true, false};
constexpr ReadingControls CardOpen{false, false, false, true, true, false, false, true, false, false};
constexpr ReadingControls WholeReadingOpen{false, false, false, true, false, false, false, true, false, true};

const Step *stepFrom(ReadingState state, ReadingMove move)
{
    const auto step = std::find_if(Steps.begin(), Steps.end(),
                                   [&](const Step &s) { return s.from == state && s.move == move; });
    // Points into the constant table, so it stays valid; null means the move is refused.
    return step == Steps.end() ? nullptr : &*step;
}

} // namespace

const ReadingControls &ReadingFlow::controlsIn(ReadingState state)
{
    switch (state) {
    case ReadingState::Laid:
        return Laid;
    case ReadingState::CardOpen:
        return CardOpen;
    case ReadingState::WholeReadingOpen:
        return WholeReadingOpen;
    case ReadingState::Preparing:
        break;
    }
    return Preparing;
}

bool ReadingFlow::allows(ReadingMove move) const
{
    return stepFrom(m_state, move) != nullptr;
}

bool ReadingFlow::make(ReadingMove move)
{
    const Step *step = stepFrom(m_state, move);
    if (!step)
        return false;
    m_state = step->to;
    return true;
}

} // namespace sothmira
