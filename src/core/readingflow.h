// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

namespace sothmira {

// Where a reading stands. The table is prepared for a question until the
// cards are laid; then one position at a time may be opened to show its
// card, or the reading as a whole, and closed again.
enum class ReadingState { Preparing, Laid, CardOpen, WholeReadingOpen };

// A kept reading is laid again from the journal as it was, or entered by
// hand; either way it is not shuffled.
enum class ReadingMove {
    ShuffleAndLay,
    LayKeptReading,
    OpenPosition,
    ReturnToSpread,
    EndReading,
    OpenWholeReading,
};

// What the main window shows and lets a person use in each state.
struct ReadingControls {
    // The question steps, the question box and the shuffle button.
    bool preparation;
    // The buttons of the chosen spread's positions.
    bool positions;
    bool endReading;
    bool returnToSpread;
    // The open card's texts: position, title, epithets, family,
    // attributes and interpretation.
    bool cardTexts;
    // The spread can be chosen (the spread menu, its options, the falcon).
    bool choosingSpread;
    // Isis reads the question before the cards are laid, and the open card after.
    bool readQuestion;
    bool readCard;
    // The button that opens what the cards say together, and that text in
    // the card view's place.
    bool openWholeReading;
    bool wholeReading;
};

// The moves of one reading between its states, and what each state shows.
// A move the state does not allow is refused and changes nothing: the
// controls that make it are not shown then, so only a caller that goes
// around the window can ask for it.
class ReadingFlow {
public:
    [[nodiscard]] ReadingState state() const { return m_state; }
    [[nodiscard]] const ReadingControls &controls() const { return controlsIn(m_state); }
    [[nodiscard]] static const ReadingControls &controlsIn(ReadingState state);

    [[nodiscard]] bool allows(ReadingMove move) const;
    // Takes the move when the state allows it; says whether it did.
    bool make(ReadingMove move);

private:
    ReadingState m_state = ReadingState::Preparing;
};

} // namespace sothmira
