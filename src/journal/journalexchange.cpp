// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/journalexchange.h"

#include "core/deck.h"
#include "core/positionlabels.h"
#include "core/spreadfile.h"
#include "core/spreads.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QSet>

#include <bitset>
#include <cmath>
#include <optional>

namespace sothmira::journalexchange {

namespace {

// toJson() writes this text as "format" and fromJson() accepts only an exact match, so changing it
// would make existing exports unreadable.
constexpr auto FormatName = "sothmira-journal";
// Counted in QString's UTF-16 units on the text as given, surrounding spaces included: 200 is
// accepted, 201 refused.
constexpr qsizetype MaxUidLength = 200;

// In the JSON these words must stay the same as those readOrigin() compares against, or an export
// could not be imported again. toCsv() uses them too.
QString originName(ReadingOrigin origin)
{
    return origin == ReadingOrigin::EnteredByHand ? QStringLiteral("entered-by-hand") : QStringLiteral("shuffled");
}

// A whole number within [low, high], or nothing.
std::optional<int> wholeNumber(const QJsonValue &value, int low, int high)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // The range is tested before the cast because converting a double that doesn't fit an int is
    // undefined. With a range of 1..26, 3.0 gives 3, while 3.5 and 27 give nothing.
    if (std::floor(number) != number || number < low || number > high)
        return std::nullopt;
    return static_cast<int>(number);
}

// Keeps a uid from swamping the message it appears in: it may be the very one refused for its
// length. At most 43 characters come back, 40 of the text and three dots.
QString quoteForProblem(const QString &text)
{
    return text.size() > 40 ? text.left(40) + QStringLiteral("...") : text;
}

// Each step of readEntry(): why the field cannot be imported, or empty when
// it was read into the entry.
QString readIdentity(const QJsonObject &object, JournalEntry &entry)
{
    const QJsonValue uid = object.value(QLatin1String("uid"));
    if (!uid.isString() || uid.toString().trimmed().isEmpty() || uid.toString().size() > MaxUidLength)
        return QStringLiteral("its \"uid\" is missing or not a short text");
    entry.uid = uid.toString();

    const QJsonValue laidAt = object.value(QLatin1String("laid_at"));
    entry.reading.laidAt = laidAt.isString() ? parseIsoWithOffset(laidAt.toString()) : QDateTime();
    if (!entry.reading.laidAt.isValid())
        return QStringLiteral("its \"laid_at\" is not a date and time with an offset");

    // 0 for the person's own spread, whose copy as laid comes with it.
    const auto spread = wholeNumber(object.value(QLatin1String("spread")), 0, 1 << 30);
    const QJsonValue copy = object.value(QLatin1String("spread_copy"));
    if (spread == 0) {
        if (!copy.isObject())
            return QStringLiteral("its \"spread\" is 0 but it has no \"spread_copy\"");
        SpreadReading laid = spreadFromJson(copy.toObject());
        if (!laid.spread)
            return QStringLiteral("its \"spread_copy\" is not a spread: %1").arg(laid.problem);
        entry.reading.spreadKind = 0;
        entry.reading.laidSpread = std::make_shared<const Spread>(std::move(*laid.spread));
    } else {
        if (!spread || !spreadByKind(*spread))
            return QStringLiteral("its \"spread\" is not one of the program's spreads");
        entry.reading.spreadKind = *spread;
    }
    // Before version 2, cards could always come up reversed.
    const QJsonValue reversals = object.value(QLatin1String("reversals"));
    if (!reversals.isUndefined() && !reversals.isBool())
        return QStringLiteral("its \"reversals\" is neither true nor false");
    entry.reading.reversalsAllowed = reversals.toBool(true);
    return {};
}

QString readTexts(const QJsonObject &object, JournalEntry &entry)
{
    const auto text = [&object](const char *key, QString &into) {
        const QJsonValue field = object.value(QLatin1String(key));
        if (!field.isString())
            return false;
        into = field.toString();
        return true;
    };
    if (!text("question", entry.reading.question))
        return QStringLiteral("its \"question\" is not a text");
    if (!text("note", entry.note))
        return QStringLiteral("its \"note\" is not a text");
    if (!text("outcome", entry.outcome))
        return QStringLiteral("its \"outcome\" is not a text");
    // A file of version 1 or 2 has none; a reading without one is kept without.
    if (object.contains(QLatin1String("whole_reading")) && !text("whole_reading", entry.wholeReading))
        return QStringLiteral("its \"whole_reading\" is not a text");

    const QJsonValue outcomeDate = object.value(QLatin1String("outcome_date"));
    if (outcomeDate.isNull() || outcomeDate.isUndefined()) {
        entry.outcomeDate = QDate();
    } else {
        entry.outcomeDate = outcomeDate.isString() ? QDate::fromString(outcomeDate.toString(), Qt::ISODate) : QDate();
        if (!entry.outcomeDate.isValid())
            return QStringLiteral("its \"outcome_date\" is neither null nor a date yyyy-MM-dd");
    }
    return {};
}

// A file of an earlier Sothmira has none, and `null` is a reading kept
// without them; either way its reading as a whole is its text alone.
QString readCardsComingBack(const QJsonObject &object, JournalEntry &entry)
{
    const QJsonValue field = object.value(QLatin1String("cards_coming_back"));
    if (field.isUndefined() || field.isNull())
        return {};
    if (!field.isArray())
        return QStringLiteral("its \"cards_coming_back\" is neither null nor a list of cards");
    std::bitset<DeckSize + 1> cards;
    for (const QJsonValue &item : field.toArray()) {
        const auto card = wholeNumber(item, 1, DeckSize);
        if (!card || cards.test(static_cast<std::size_t>(*card)))
            return QStringLiteral("its \"cards_coming_back\" is not a list of different cards 1..%1").arg(DeckSize);
        cards.set(static_cast<std::size_t>(*card));
    }
    std::vector<int> list;
    for (int card = 1; card <= DeckSize; ++card)
        if (cards.test(static_cast<std::size_t>(card)))
            list.push_back(card);
    entry.cardsComingBack = std::move(list);
    return {};
}

QString readOrigin(const QJsonObject &object, Reading &reading)
{
    // toString() gives an empty text for a missing key or another type, so those end in the last
    // branch with the unknown words.
    const QJsonValue origin = object.value(QLatin1String("origin"));
    if (origin.toString() == QLatin1String("shuffled"))
        reading.origin = ReadingOrigin::Shuffled;
    else if (origin.toString() == QLatin1String("entered-by-hand"))
        reading.origin = ReadingOrigin::EnteredByHand;
    else
        return QStringLiteral("its \"origin\" is neither \"shuffled\" nor \"entered-by-hand\"");
    return {};
}

// All thirteen positions, in order; no card shown twice.
QString readPositions(const QJsonObject &object, Reading &reading)
{
    const QJsonValue positions = object.value(QLatin1String("positions"));
    if (!positions.isArray() || positions.toArray().size() != PositionCount)
        return QStringLiteral("its \"positions\" is not a list of %1").arg(PositionCount);
    const int shown = reading.shownPositions();
    // One more than DeckSize, so that a card's number is its own index; bit 0 stays unused.
    std::bitset<DeckSize + 1> seen;
    const QJsonArray positionList = positions.toArray();
    for (int position = 1; position <= PositionCount; ++position) {
        const QJsonValue item = positionList.at(position - 1);
        const bool isShown = position <= shown;
        const QJsonObject slot = item.toObject();
        // Low and high are both the position, so the slot must state its own place in the list:
        // the third item passes only with "position" 3. A list that was reordered is refused
        // instead of being read with cards in the wrong places.
        const auto number = wholeNumber(slot.value(QLatin1String("position")), position, position);
        // A position beyond the shown ones may hold 0 as its card and its orientation; a shown one
        // needs a real card and 1 or 2.
        const auto card = wholeNumber(slot.value(QLatin1String("card")), isShown ? 1 : 0, DeckSize);
        const auto orientation = wholeNumber(slot.value(QLatin1String("orientation")), isShown ? 1 : 0, 2);
        // Testing the item this late does no harm, because toObject() gives an empty object for
        // anything else and the three lookups above then find nothing.
        if (!item.isObject() || !number)
            return QStringLiteral("its positions are not numbered 1..%1 in order").arg(PositionCount);
        if (!card)
            return QStringLiteral("position %1 does not hold a card %2..%3")
                .arg(position)
                .arg(isShown ? 1 : 0)
                .arg(DeckSize);
        if (!orientation)
            return QStringLiteral("position %1's \"orientation\" is not %2")
                .arg(position)
                .arg(isShown ? QStringLiteral("1 or 2") : QStringLiteral("0, 1 or 2"));
        // Only shown positions are compared with each other. A card in a position that isn't shown
        // may repeat one seen elsewhere without being refused here.
        if (isShown) {
            if (seen.test(static_cast<std::size_t>(*card)))
                return QStringLiteral("card %1 is shown twice").arg(*card);
            seen.set(static_cast<std::size_t>(*card));
        }
        // The reading's arrays are indexed by position from 1, while the JSON list counts from 0;
        // index 0 isn't written.
        reading.cards[static_cast<std::size_t>(position)] = *card;
        reading.orientations[static_cast<std::size_t>(position)] = *orientation;
    }
    return {};
}

QString readRandomHouses(const QJsonObject &object, Reading &reading)
{
    const QJsonValue houses = object.value(QLatin1String("random_houses"));
    if (!houses.isArray() || houses.toArray().size() != RandomHouseCount)
        return QStringLiteral("its \"random_houses\" is not a list of %1").arg(RandomHouseCount);
    const QJsonArray houseList = houses.toArray();
    for (int slot = 1; slot <= RandomHouseCount; ++slot) {
        // The list counts from 0 and randomHouses from 1: the first number in the file goes to
        // randomHouses[1].
        const auto house = wholeNumber(houseList.at(slot - 1), 1, RandomHouseCount);
        if (!house)
            return QStringLiteral("random house %1 is not a number 1..%2").arg(slot).arg(RandomHouseCount);
        reading.randomHouses[static_cast<std::size_t>(slot)] = *house;
    }
    return {};
}

// Why one reading of the file cannot be imported, or empty when it can.
QString readEntry(const QJsonValue &value, JournalEntry &entry)
{
    if (!value.isObject())
        return QStringLiteral("it is not an object");
    const QJsonObject object = value.toObject();
    QString problem = readIdentity(object, entry);
    if (problem.isEmpty())
        problem = readTexts(object, entry);
    if (problem.isEmpty())
        problem = readCardsComingBack(object, entry);
    if (problem.isEmpty())
        problem = readOrigin(object, entry.reading);
    if (problem.isEmpty())
        problem = readPositions(object, entry.reading);
    if (problem.isEmpty())
        problem = readRandomHouses(object, entry.reading);
    if (problem.isEmpty() && !entry.reading.isComplete())
        problem = QStringLiteral("the reading is not complete");
    return problem;
}

} // namespace

// Writes the date's own clock time followed by its offset, in the form parseIsoWithOffset() reads
// back. Fractions of a second are dropped, and UTC is written as +00:00, not Z.
QString isoWithOffset(const QDateTime &dateTime)
{
    const int offset = dateTime.offsetFromUtc();
    const QDateTime local = dateTime.toOffsetFromUtc(offset);
    // The sign is written separately, so the division works on the absolute value. An offset of
    // -12600 seconds gives 210 minutes, hence 3 and 30, written as "-03:30".
    const int minutes = std::abs(offset) / 60;
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + (offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
           + QStringLiteral("%1:%2")
                 .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                 .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QDateTime parseIsoWithOffset(const QString &text)
{
    // Qt takes a date-time without an offset as local time; the journal
    // wants the offset said.
    static const QRegularExpression shape(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(\\.\\d{1,3})?(Z|[+-]\\d{2}:\\d{2})$"));
    // The pattern checks only digits and separators. A month 13 gets past it and is caught by
    // isValid() below.
    if (!shape.match(text).hasMatch())
        return {};
    QDateTime result = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!result.isValid() || result.timeSpec() == Qt::LocalTime)
        return {};
    return result;
}

QJsonObject toJsonObject(const JournalEntry &entry)
{
    const Reading &reading = entry.reading;
    QJsonArray positions;
    for (int position = 1; position <= PositionCount; ++position) {
        const auto slot = static_cast<std::size_t>(position);
        positions.append(QJsonObject{{QStringLiteral("position"), position},
                                     {QStringLiteral("card"), reading.cards[slot]},
                                     {QStringLiteral("orientation"), reading.orientations[slot]}});
    }
    QJsonArray houses;
    for (int slot = 1; slot <= RandomHouseCount; ++slot)
        houses.append(reading.randomHouses[static_cast<std::size_t>(slot)]);
    QJsonObject one{
        {QStringLiteral("uid"), entry.uid},
        {QStringLiteral("laid_at"), isoWithOffset(reading.laidAt)},
        {QStringLiteral("spread"), reading.laidSpread ? 0 : reading.spreadKind},
        {QStringLiteral("reversals"), reading.reversalsAllowed},
        {QStringLiteral("question"), reading.question},
        {QStringLiteral("origin"), originName(reading.origin)},
        {QStringLiteral("positions"), positions},
        {QStringLiteral("random_houses"), houses},
        {QStringLiteral("note"), entry.note},
        {QStringLiteral("outcome"), entry.outcome},
        {QStringLiteral("outcome_date"),
         entry.outcomeDate.isValid() ? QJsonValue(entry.outcomeDate.toString(Qt::ISODate)) : QJsonValue()},
        {QStringLiteral("whole_reading"), entry.wholeReading},
    };
    if (entry.cardsComingBack) {
        QJsonArray cards;
        for (const int card : *entry.cardsComingBack)
            cards.append(card);
        one.insert(QStringLiteral("cards_coming_back"), cards);
    } else {
        one.insert(QStringLiteral("cards_coming_back"), QJsonValue());
    }
    if (reading.laidSpread)
        one.insert(QStringLiteral("spread_copy"), spreadToJson(*reading.laidSpread));
    return one;
}

QByteArray toJson(const std::vector<JournalEntry> &entries, const QDateTime &exportedAt,
                  const std::vector<Spread> &spreads)
{
    QJsonArray readings;
    for (const JournalEntry &entry : entries)
        readings.append(toJsonObject(entry));
    QJsonArray ownSpreads;
    for (const Spread &spread : spreads)
        ownSpreads.append(spreadToJson(spread));
    const QJsonObject document{
        {QStringLiteral("format"), QLatin1String(FormatName)},
        {QStringLiteral("version"), Journal::ExportFormatVersion},
        {QStringLiteral("exported_at"), isoWithOffset(exportedAt)},
        {QStringLiteral("spreads"), ownSpreads},
        {QStringLiteral("readings"), readings},
    };
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

ParsedJson fromJson(const QByteArray &json)
{
    ParsedJson result;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        result.problem =
            QStringLiteral("The file is not JSON (%1 at byte %2).").arg(error.errorString()).arg(error.offset);
        return result;
    }
    const QJsonObject top = document.object();
    if (!document.isObject() || top.value(QLatin1String("format")).toString() != QLatin1String(FormatName)) {
        result.problem = QStringLiteral("The file is not a Sothmira journal export.");
        return result;
    }
    const auto version = wholeNumber(top.value(QLatin1String("version")), 1, 1 << 30);
    if (!version) {
        result.problem = QStringLiteral("The file does not say which version of the format it is.");
        return result;
    }
    if (*version > Journal::ExportFormatVersion) {
        result.problem = QStringLiteral(
                             "The file was made by a newer Sothmira (format version %1; this one reads up to %2).")
                             .arg(*version)
                             .arg(Journal::ExportFormatVersion);
        return result;
    }
    // Version 1 has no spreads of the person's own.
    const QJsonValue spreads = top.value(QLatin1String("spreads"));
    if (!spreads.isUndefined() && !spreads.isArray()) {
        result.problem = QStringLiteral("The file's \"spreads\" is not a list.");
        return result;
    }
    const QJsonArray spreadList = spreads.toArray();
    for (qsizetype i = 0; i < spreadList.size(); ++i) {
        SpreadReading spread = spreadFromJson(spreadList.at(i).toObject());
        if (!spread.spread) {
            result.problem =
                QStringLiteral("Spread %1 of the file cannot be imported: %2").arg(i + 1).arg(spread.problem);
            return result;
        }
        result.spreads.push_back(std::move(*spread.spread));
    }
    const QJsonValue readings = top.value(QLatin1String("readings"));
    if (!readings.isArray()) {
        result.problem = QStringLiteral("The file holds no list of readings.");
        return result;
    }
    const QJsonArray list = readings.toArray();
    result.entries.reserve(static_cast<std::size_t>(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i) {
        JournalEntry entry;
        const QString why = readEntry(list.at(i), entry);
        if (!why.isEmpty()) {
            const QString uid = list.at(i).toObject().value(QLatin1String("uid")).toString();
            result.problem = QStringLiteral("Reading %1 of the file%2 cannot be imported: %3.")
                                 .arg(i + 1)
                                 .arg(uid.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(quoteForProblem(uid)),
                                      why);
            result.entries.clear();
            return result;
        }
        result.entries.push_back(std::move(entry));
    }
    return result;
}

// Gives the text as one CSV field. With userText, a first character that spreadsheets may take for
// the start of a formula gets an apostrophe in front, which then remains part of the exported
// text. For example =1,"a" becomes '=1,"a" and then, quoted, "'=1,""a""".
QString csvField(const QString &value, bool userText)
{
    QString field = value;
    if (userText && !field.isEmpty()) {
        const QChar first = field.front();
        if (first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-')
            || first == QLatin1Char('@') || first == QLatin1Char('\t') || first == QLatin1Char('\r'))
            field.prepend(QLatin1Char('\''));
    }
    if (field.contains(QLatin1Char('"')) || field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('\n'))
        || field.contains(QLatin1Char('\r'))) {
        // Inner quotes are doubled before the outer ones are added; the other way round, the outer
        // ones would be doubled as well.
        field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        field = QLatin1Char('"') + field + QLatin1Char('"');
    }
    return field;
}

QByteArray toCsv(const std::vector<JournalEntry> &entries)
{
    // The columns' headings, in the language of the translations installed:
    // a CSV is read in a person's own spreadsheet.
    static constexpr const char *headings[] = {
        QT_TRANSLATE_NOOP("CsvExport", "reading_uid"),  QT_TRANSLATE_NOOP("CsvExport", "laid_at"),
        QT_TRANSLATE_NOOP("CsvExport", "spread"),       QT_TRANSLATE_NOOP("CsvExport", "question"),
        QT_TRANSLATE_NOOP("CsvExport", "position"),     QT_TRANSLATE_NOOP("CsvExport", "position_label"),
        QT_TRANSLATE_NOOP("CsvExport", "card"),         QT_TRANSLATE_NOOP("CsvExport", "card_name"),
        QT_TRANSLATE_NOOP("CsvExport", "orientation"),  QT_TRANSLATE_NOOP("CsvExport", "house"),
        QT_TRANSLATE_NOOP("CsvExport", "note"),         QT_TRANSLATE_NOOP("CsvExport", "outcome"),
        QT_TRANSLATE_NOOP("CsvExport", "outcome_date"), QT_TRANSLATE_NOOP("CsvExport", "origin")};
    QStringList header;
    for (const char *heading : headings)
        header << csvField(QCoreApplication::translate("CsvExport", heading), false);
    QString out = header.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (const JournalEntry &entry : entries) {
        const Reading &reading = entry.reading;
        const Spread *spread = reading.spread();
        // As the windows show them: in the language of the program's texts.
        const QString spreadName = spread ? shownSpreadName(*spread) : QString();
        for (int position = 1; position <= reading.shownPositions(); ++position) {
            const auto slot = static_cast<std::size_t>(position);
            const DeckCard *card = deckCard(reading.cards[slot]);
            const QStringList row{
                csvField(entry.uid, true),
                csvField(isoWithOffset(reading.laidAt), false),
                csvField(spreadName, false),
                csvField(reading.question, true),
                QString::number(position),
                csvField(spread ? shownPositionText(*spread, position) : QString(), false),
                QString::number(reading.cards[slot]),
                csvField(card ? card->name : QString(), false),
                reading.orientations[slot] == Reversed ? QStringLiteral("reversed") : QStringLiteral("upright"),
                QString::number(reading.houseAt(position)),
                csvField(entry.note, true),
                csvField(entry.outcome, true),
                entry.outcomeDate.isValid() ? entry.outcomeDate.toString(Qt::ISODate) : QString(),
                originName(reading.origin),
            };
            out += row.join(QLatin1Char(',')) + QStringLiteral("\r\n");
        }
    }
    return out.toUtf8();
}

} // namespace sothmira::journalexchange
