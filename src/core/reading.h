// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

#include <array>
#include <memory>

namespace sothmira {

struct Spread;

constexpr int DeckSize = 26;
constexpr int PositionCount = 13;
constexpr int RandomHouseCount = 12;
constexpr int OverviewHouse = 13;
// The spread chosen at the start: the Celtic Cross.
constexpr int DefaultSpreadKind = 2;

constexpr int Upright = 1;
constexpr int Reversed = 2;

// How a reading came about: laid by the program's own shuffle, or entered by
// hand from a reading done with a real deck.
enum class ReadingOrigin { Shuffled, EnteredByHand };

// One reading as a value: what the table shows, the printout prints, Isis
// reads and the journal keeps. Slots are numbered from 1 as the reading
// speaks of them; slot 0 of each array is never used. A shuffle fills all 13
// positions whatever the spread; the spread decides how many are shown.
struct Reading {
    // Local date and time with the zone's offset, to the second.
    QDateTime laidAt;
    // One of the program's spreads (core/spreads.h), unless laidSpread holds
    // the person's own: then 0.
    int spreadKind = DefaultSpreadKind;
    // The person's own spread as it was when the reading was laid: a later
    // change to the spread, or its removal, never changes the reading.
    std::shared_ptr<const Spread> laidSpread;
    // Whether cards could come up reversed when it was laid; when not, every
    // card lies upright.
    bool reversalsAllowed = true;
    // As typed: any text, kept and shown as plain text.
    QString question;
    std::array<int, PositionCount + 1> cards{};
    std::array<int, PositionCount + 1> orientations{};
    std::array<int, RandomHouseCount + 1> randomHouses{};
    ReadingOrigin origin = ReadingOrigin::Shuffled;

    // The spread the reading is laid in; nothing for an unknown spread.
    [[nodiscard]] const Spread *spread() const;
    // How many positions the spread shows (positions 1..shownPositions());
    // 0 for an unknown spread.
    [[nodiscard]] int shownPositions() const;
    // The house position `position` is read in: the spread's fixed house, or
    // the random house of the slot the spread names; 0 outside the spread.
    [[nodiscard]] int houseAt(int position) const;
    // True when every shown position holds a card 1..26, no card twice, each
    // upright or reversed, and every random house is 1..12.
    [[nodiscard]] bool isComplete() const;

    // Two readings are the same when their spreads are, wherever each keeps its own.
    friend bool operator==(const Reading &, const Reading &);
};

// The local date and time now, to the second, with the zone's offset: the
// moment a reading is laid, as the journal keeps it and shows it again.
[[nodiscard]] inline QDateTime localTimeToTheSecond()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime whole = now.addMSecs(-now.time().msec());
    return whole.toOffsetFromUtc(whole.offsetFromUtc());
}

} // namespace sothmira
