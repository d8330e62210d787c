// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/deck.h"

#include "core/orientation.h"

#include "core/readingsession.h"
#include "core/tsvfile.h"

#include <QHash>

#include <array>

namespace sothmira {
namespace {

// Holds the text of the 26 cards and answers lookups of cards and their interpretations. The fixed
// rows below are joined with the myth texts from a resource to form the deck, once, on the first
// call of deckCard(). The interpretation texts take a second path: parseMeaningFile() splits the
// stored table into records, meaningTable() indexes them under one integer made of card, house and
// orientation, and meaningText() looks that integer up. Both results live in function-local
// statics, so later calls share them and nothing reloads the resources.
struct CardRow {
    // Equal to the row's index plus one, with no gaps. deckCard() finds a card by index alone, so
    // a row inserted, removed or moved out of order would hand out the wrong card.
    int number;
    const char *name;
    const char *pictureFile;
    // Stored whole and not built from number and name, because the blanks are part of it: card 5
    // reads "5 - Thoth " with a blank at its end.
    const char *title;
    const char *firstEpithet;
    const char *secondEpithet;
    const char *relationLine;
    // The heading words are part of the stored text, here and in reversedAttributes. The blanks
    // after them vary: card 10 has one here where card 1 has two, so code that cuts the heading
    // off cannot count on a fixed length.
    const char *positiveAttributes;
    const char *reversedAttributes;
};

// Stored exactly as the cards have always read, every blank and spelling included.
constexpr std::array<CardRow, DeckSize> cardRows{{
    {1, "Osiris", "NX1.GIF", "1 - Osiris", "The God King", "The God of Agriculture and the Dead",
     "Osiris was the Husband of Isis and Father of Horus and Anubis",
     "POSITIVE ATTRIBUTES OF  GOOD COUNSEL AND ADVICE, INTEGRITY, JUSTICE, RESPECT, RESPONSIBLE, STABLE, WISDOM",
     "REVERSED ATTRIBUTES OF  BAD ADVICE, DISTORTION OF THE TRUTH, INJUSTICE, SELF DELUSION, UNRELIABLE"},
    {2, "Isis", "NX2.GIF", "2 - Isis", "The Goddess of Compassion", "The Goddess of Women and Children",
     "Isis was the Wife of Osiris and Mother of Horus",
     "POSITIVE ATTRIBUTES OF  INSIGHT TO MYSTERIES & SECRETS, CARING, COMPASSION, MATERNAL LOVE, PERSEVERANCE",
     "REVERSED ATTRIBUTES OF  LACK OF FORESIGHT, SELF CONCEIT, DETACHMENT, LACK OF CONCERN, POSSESSIVENESS, SUPERSTITION"},
    {3, "Horus", "NX3.GIF", "3 - Horus", "The Patron of Homes", "The Patron of Unity",
     "Horus was the Son of Osiris and Isis and Brother of Bastet and Anubis",
     "POSITIVE ATTRIBUTES OF  SELF CONTROL, SELF CONFIDENCE, BEAUTY, COURAGE, CREATIVITY, FAMILY, HARMONY, HEALING",
     "REVERSED ATTRIBUTES OF  LOSS OF CONTROL, LIMITATIONS, DISCORD, INSECURITY, NARCISSISM, TIMIDNESS, VENGEANCE"},
    {4, "Bastet", "NX4.GIF", "4 - Bastet", "Protector of the Home and Women",
     "The Goddess of Love, Music and Pleasure ", "Bastet was the Wife of Ptah and Mother of Nefertum",
     "POSITIVE ATTRIBUTES OF  COURAGE, PASSION, ARBITRATION, CAUTION, DEVOTION, GENEROSITY, HAPPINESS, PROTECTION",
     "REVERSED ATTRIBUTES OF  WEAKNESS, DEFEAT, CONCESSIONS, DETACHMENT, INSENSITIVITY, RECKLESSNESS, SADNESS"},
    {5, "Thoth", "NX5.GIF", "5 - Thoth ", "The God of Math and Magic", "Lord of Books and Learning",
     "Thoth was the Husband of Maat and Father of Seshat",
     "POSITIVE ATTRIBUTES OF  WILL, MASTERY AND SKILL, EDUCATION, FATE, HEALING, HEALTH, LAW, SCHOLARSHIP",
     "REVERSED ATTRIBUTES OF  TIMID, HESITATION, SHYNESS, CONCEIT, DECEPTION, MISFORTUNE, PRETENDERS"},
    {6, "Hathor", "NX6.GIF", "6 - Hathor", "The Patron of Women", "The Goddess of Love, Birth and Death",
     "Hathor was the daughter of Ra and      Mother of all Egyptian Pharaohs",
     "POSITIVE ATTRIBUTES OF  FERTILITY, MATERIAL WEALTH, CONFIDENCE, COURAGE, FEMININITY, DOMESTIC STABILITY",
     "REVERSED ATTRIBUTES OF  DOMESTIC UNREST, PROMISCUITY, DEPRAVATION, INDECISIVENESS, INTIMIDATION, VANITY"},
    {7, "Nephthys", "NX7.GIF", "7 - Nephthys", "The Goddess of Secrets", "The Goddess of Incredible Sadness",
     "Nephthys was the Wife of Seth, Sister of Isis and Mistress of Osiris",
     "POSITIVE ATTRIBUTES OF  IMAGINATION, INTUITION, CONTEMPLATION, PEACE, RECEPTIVE, RESTRAINT, SERENITY",
     "REVERSED ATTRIBUTES OF  DECEPTION, ILLUSION, DECEIT, DIFFUSION, MISCONCEPTION, TENSION, WITHDRAWAL"},
    {8, "Ptah", "NX8.GIF", "8 - Ptah", "The Maker of Things", "The God of Craftsmen and Artisians",
     "Ptah was the Husband of Sekhmet and Father of Nefertum",
     "POSITIVE ATTRIBUTES OF  AUTHORITY, LEADERSHIP, WILL POWER, CRAFTSMANSHIP, INGENUITY, INVENTIVENESS, MASCULINITY",
     "REVERSED ATTRIBUTES OF  CONTEMPT FOR AUTHORITY, HATRED, DESTRUCTIVE, PREJUDICE, SELFISHNESS, IMMATURITY"},
    {9, "Anubis", "NX9.GIF", "9 - Anubis", "The Warrior of the Dead", "Friend, Protector and Guardian",
     "Anibus was the Son of Seth and Nephthys but Fathered by Osiris and Reared by Isis",
     "POSITIVE ATTRIBUTES OF  NEW BEGINNING, ENERGY, OPTIMISM, DIPLOMACY, GUIDANCE, HUMOR, NAVIGATION, PROTECTION, TACT",
     "REVERSED ATTRIBUTES OF  RECKLESS, IMPULSIVE, UNPROTECTED, MISGUIDANCE, POOR JUDGEMENT, TACTLESSNESS, VULNERABILITY"},
    {10, "Seth", "NX10.GIF", "10 - Seth", "The Lord of the Desert", "The God of Storms and Disorder",
     "Seth was the Son of Nut and Geb and the Brother and Murderer of Osiris",
     "POSITIVE ATTRIBUTES OF DESIRE FOR MATERIAL OBJECTS, ANNOYANCE, DELAY, HARASSMENT, IRRITATION, OPPOSITION",
     "REVERSED ATTRIBUTES OF  ABUSE OF POWER OR POSITION, HATEFUL, ILL TEMPERED, MALICIOUS, MALEVOLENCE, WICKED"},
    {11, "Ra", "NX11.GIF", "11 - Ra", "The Sun God", "The God of Purification",
     "Ra was Self Created and Father of Shu and Tefnut",
     "POSITIVE ATTRIBUTES OF  GOOD MANAGEMENT, COOPERATION, CREATIVITY, COURAGE, ENERGY, ENTHUSIASM, LOYALTY, PASSION",
     "REVERSED ATTRIBUTES OF  POOR JUDGEMENT, QUICK TEMPER, DISLOYAL, INEFFECTIVE, NON-PRODUCTIVE, RESISTANCE"},
    {12, "Shu", "NX12.GIF", "12 - Shu", "The God of Air and Light", "The God of Devine Intelligence",
     "Shu was the Son of Amon and Twin Husband of Tefnut",
     "POSITIVE ATTRIBUTES OF  COMMERCE, COMMUNICATION, FACILITATION, INTELLECT, JOURNEYS, SPEED AND TRAVEL.",
     "REVERSED ATTRIBUTES OF  IGNORANCE, INEXPERIENCE, LACKADASICAL ATTITUDE, DETACHMENT, NO CONCENTRATION."},
    {13, "Hapi", "NX13.GIF", "13 - Hapi", "The God of the Nile", "The God of Fertility and Prosperity",
     "Hapi was the Husband of Nekhebet",
     "POSITIVE ATTRIBUTES OF  PRUDENCE, FORETHOUGHT, CONTROL, ADAPTABLE, EMOTIONS, REFLECTIVE, RESILIENT, SYMPATHY",
     "REVERSED ATTRIBUTES OF  BAD HABITS, CLOSED MIND, CALLOUS, DOMINATION, INEXPERIENCE, INSENSITIVITY, STAGNATION"},
    {14, "Geb", "NX14.GIF", "14 - Geb", "The Heir of the Gods", "The God of the Earth",
     "Geb was Son of Shu and Tefnut and the Father of Osiris, Seth, Isis and Nephthys",
     "POSITIVE ATTRIBUTES OF  COMPLETION, SUCCESS, FULFILLMENT, COMMERCE, CONSERVATION, EFFICIENCY, PRODUCTION, WEALTH",
     "REVERSED ATTRIBUTES OF  FRUITION YET TO BE REALIZED, GREEDY, IDLENESS, STINGINESS, UNYEILDING, WASTEFUL"},
    {15, "Amon", "NX15.GIF", "15 - Amon", "The Creator God", "The King of All Gods",
     "Amon was the Husband of Mut and Father of Shu and Tefnut",
     "POSITIVE ATTRIBUTES OF  HOPE, INSPIRATION, CONFIDENCE, ADVENTURE, COURAGE, PERSEVERANCE, STRENGTH, STAMINA",
     "REVERSED ATTRIBUTES OF  NARROW MINDED, LACK OF TRUST, AGGRESSIVENESS, INTOLERANCE, PREJUDICE, STUBBORN"},
    {16, "Selket", "NX16.GIF", "16 - Selket", "The Scorpion Goddess of Magic", "Protector of Women and Children",
     "Selhet was the Wife of Ra and Confederate of Isis, Nephthys and Neith",
     "POSITIVE ATTRIBUTES OF  ENERGY, HAPPINESS, GOOD HEALTH, CONSISTANCY, DEVOTION, ENDURANCE, PEACE, SERENITY",
     "REVERSED ATTRIBUTES OF  MISJUDGEMENT, FAILURE, FANTASIES, ANXIETY, APPREHENSION, DISINTEGRATION, INTROVERSION"},
    {17, "Neith", "NX17.GIF", "17 - Neith", "The Goddess of Ruling Power", "The Goddess of Hunting and War",
     "Neith was the Mother of Ra and Mistress of the Gods",
     "POSITIVE ATTRIBUTES OF  LAW, CONTRACTS, JUSTICE, LITIGATION, AUTHORITY, COMPOSURE, DISCIPLINE, INDEPENDENCE, RESTRAINT",
     "REVERSED ATTRIBUTES OF  LEGAL COMPLICATIONS, INJUSTICE, ARROGANCE, DOMINATION, REPRESSION, OPPOSITION, SUPRESSION"},
    {18, "Sekhmet", "NX18.GIF", "18 - Sekhmet", "Goddess of Pleasure and Happiness",
     "Goddess of Love, War, and Protection", "Sekhmet was the Beloved of Ptah and Dark Sister of Bastet",
     "POSITIVE ATTRIBUTES OF  WISDOM AND ENLIGHTENMENT, HONEST, SOUND JUDGEMENT, WISDOM.",
     "REVERSED ATTRIBUTES OF  CUNNING, DECEITFUL, DECEPTION, FALSE INTUITION, AND FOOLISHNESS."},
    {19, "Nekhebet", "NX19.GIF", "19 - Nekhebet", "The Winged Warrior", "The Defender of the King",
     "Nekhebet was the Wife of Hapi and Daughter of Ra",
     "POSITIVE ATTRIBUTES OF  RENEWAL, JOY, AWAKENING, GUIDANCE, IMPLEMENTATION, INSPIRATION, PERPETUATION",
     "REVERSED ATTRIBUTES OF  BLIND FAITH, FEAR OF CHANGE, DECEPTION, DELUSION, FAILURE, INEFFECTIVE, INFERIOR"},
    {20, "Tefnut", "NX20.GIF", "20 - Tefnut", "The Guardian of Heaven", "The Goddess of Moisture and the Clouds",
     "Tefnut was the Twin Sister of Shu and Mother of Nut and Geb",
     "POSITIVE ATTRIBUTES OF  INSPIRATION, CHOICES BETWEEN TWO, COMPANION, CONSOLIDATE, INTEGRATE, MATRIMONY, UNIFICATION",
     "REVERSED ATTRIBUTES OF  CONTRADICTIONS, CONCEIT, PARTITION, DISSENT, DIVORCE, SEPARATION, DISRUPTION OF PARTNERSHIP"},
    {21, "Seshat", "NX21.GIF", "21 - Seshat", "The Mistress of the House of Books",
     "The Goddess of History and Patience", "Seshat was the Daughter of Maat and Thoth",
     "POSITIVE ATTRIBUTES OF  CHANGE OF FORTUNE, NEW BEGINNING, CALM, ENDURANCE, FORGIVENESS, PATIENCE, PERSEVERANCE",
     "REVERSED ATTRIBUTES OF  CHANGE OF FORTUNE OVER A LONGER PERIOD OF TIME, APATHETIC, CRUEL, DISPASSIONATE, indiscreet, INDIFFERENT"},
    {22, "Khepera", "NX22.GIF", "22 - Khepera", "The God of Renewal", "The God of Immortality",
     "Khepera was the Sunrise Form of Ra",
     "POSITIVE ATTRIBUTES OF  ABRUPT AND COMPLETE CHANGES, ACCEPTANCE, ADAPT, RECEPTIVE, REGENERATION, VERSATILITY",
     "REVERSED ATTRIBUTES OF  STAGNATION, FORCIBLE RELEASE, DISCORD, NEGLECT, REBELLION, RESENTMENT, RESISTANCE"},
    {23, "Nefertum", "NX23.GIF", "23 - Nefertum", "The Lotus God", "The God of Fragrance",
     "Nefertum was the son of Ptah and Sekhmet Later the Brother of Inhotep",
     "POSITIVE ATTRIBUTES OF  UNEXPECTED CHANGES FOR THE GOOD, CONSISTENT, ENDLESS, INITIATION, PERMANENCE, PRESERVATION",
     "REVERSED ATTRIBUTES OF  UNEXPECTED CHANGES FOR THE WORST, DEGENERATION, DETERIORATION, LIMITATION, RESTRICTION"},
    {24, "Maat", "NX24.GIF", "24 - Maat", "The Goddess of World Order", "The Goddesss of Truth, Order and Justice",
     "Maat was the Daughter of Ra and Wife of Thoth",
     "POSITIVE ATTRIBUTES OF  TRUTH AND IMMORTALITY, EMOTIONAL LOVE, LIVING FORCE, SENTIMENT, UNDERSTANDING.",
     "REVERSED ATTRIBUTES OF  DISSOLUTION, INFATUATION, REJECTION, RESIGNATION, TERMINATION, WITHDRAWAL."},
    {25, "Min", "NX25.GIF", "25 - Min", "The Protector of Travelers", "The God of Fertility and Sexuality",
     "Min was the Son of Ra or the Son of Shu",
     "POSITIVE ATTRIBUTES OF  SACRIFICE FOR FUTURE BENEFIT, FAITH, FERTILE, LOYAL, PERSEVERANCE, PRODUCTIVE, PROGRESS",
     "REVERSED ATTRIBUTES OF  REFUSAL OF SELF SACRIFICE, COUNTERPRODUCTIVE, EGOCENTRIC, INCONSISTENT, INEFFECTIVE"},
    {26, "Nut", "NX26.GIF", "26 - Nut", "Mother of the Gods", "Ancient Sky Goddess",
     "Nut was the daugther of Shu, wife of Geb, Mother of Osiris, Seth, Isis and Nephthys",
     "POSITIVE ATTRIBUTES OF  ROMANTIC AND MATERNAL LOVE, HAPPINESS, PROTECTION, GUIDANCE, PHYSICAL STRENGTH, ADAPTABILITY",
     "REVERSED ATTRIBUTES OF  FEARFULNESS, TIMIDNESS, DIVORCE, DEPENDENCE, ANGUISH, DELICATE, GRIEF, SEPARATION, FEMININE, UNMANLY"},
}};

QHash<int, QString> loadMyths(const QString &path)
{
    QHash<int, QString> myths;
    // "number<TAB>text"; the text may hold further tabs.
    for (const TsvRecord &record : splitTsv(readResource(path), 2)) {
        if (record.fields.size() < 2 || record.fields[0].isEmpty())
            continue;
        bool ok = false;
        const int number = record.fields[0].toInt(&ok);
        if (ok)
            myths.insert(number, QString::fromUtf8(record.fields[1]));
    }
    return myths;
}

std::array<DeckCard, DeckSize> buildDeck()
{
    const QHash<int, QString> myths = loadMyths(QStringLiteral(":/deck/myths.tsv"));
    std::array<DeckCard, DeckSize> deck;
    for (std::size_t i = 0; i < cardRows.size(); ++i) {
        const CardRow &row = cardRows[i];
        deck[i] = DeckCard{row.number,
                           QString::fromLatin1(row.name),
                           QString::fromLatin1(row.pictureFile),
                           QString::fromLatin1(row.title),
                           QString::fromLatin1(row.firstEpithet),
                           QString::fromLatin1(row.secondEpithet),
                           QString::fromLatin1(row.relationLine),
                           QString::fromLatin1(row.positiveAttributes),
                           QString::fromLatin1(row.reversedAttributes),
                           myths.value(row.number)};
    }
    return deck;
}

// "18 - Sachmet" gives "Sachmet": a card's name is its title without the number.
QString nameInTitle(const QString &title, const QString &englishName)
{
    const qsizetype dash = title.indexOf(QLatin1String(" - "));
    const QString name = dash < 0 ? QString() : title.mid(dash + 3).trimmed();
    return name.isEmpty() ? englishName : name;
}

std::array<DeckCard, DeckSize> translatedDeck(const std::array<DeckCard, DeckSize> &english, Language language)
{
    const QHash<int, QString> myths = loadMyths(translatedTextsPath(language, QStringLiteral("myths.tsv")));
    std::array<DeckCard, DeckSize> deck = english;
    for (DeckCard &card : deck) {
        for (QString *text : {&card.title, &card.firstEpithet, &card.secondEpithet, &card.relationLine,
                              &card.positiveAttributes, &card.reversedAttributes})
            *text = translatedPhrase(*text, language);
        card.name = nameInTitle(card.title, card.name);
        card.mythText = myths.value(card.cardNumber, card.mythText);
    }
    return deck;
}

// Packs the three parts into one integer: card 5, house 13, reversed gives (5 * 100 + 13) * 2 + 1
// = 1027, and upright gives 1026. Two places must build the same key, the filling of
// meaningTable() and the lookup in meaningText(). Keys stay distinct as long as the house lies in
// 0..99; beyond that a house would run into the next card's range.
int meaningKey(int card, int house, bool upright)
{
    return (card * 100 + house) * 2 + (upright ? 0 : 1);
}

QHash<int, QString> meaningsIn(Language language)
{
    QHash<int, QString> texts;
    for (const MeaningRecord &record : parseMeaningFile(builtInMeaningFile(language)).records)
        texts.insert(meaningKey(record.card, record.house, record.orientation == u'U'), record.text);
    return texts;
}

const QHash<int, QString> &meaningTable(Language language)
{
    // Built once for each language, the first time it is asked for; a
    // translation lacking a record reads the English one.
    static const std::array<QHash<int, QString>, AllLanguages.size()> tables = [] {
        std::array<QHash<int, QString>, AllLanguages.size()> built;
        built[0] = meaningsIn(Language::English);
        for (std::size_t i = 1; i < AllLanguages.size(); ++i) {
            built[i] = built[0];
            built[i].insert(meaningsIn(AllLanguages[i]));
        }
        return built;
    }();
    return tables[static_cast<std::size_t>(language)];
}

} // namespace

const DeckCard *deckCard(int cardNumber, Language language)
{
    static const std::array<std::array<DeckCard, DeckSize>, AllLanguages.size()> decks = [] {
        std::array<std::array<DeckCard, DeckSize>, AllLanguages.size()> built;
        built[0] = buildDeck();
        for (std::size_t i = 1; i < AllLanguages.size(); ++i)
            built[i] = translatedDeck(built[0], AllLanguages[i]);
        return built;
    }();
    if (cardNumber < 1 || cardNumber > DeckSize)
        return nullptr;
    return &decks[static_cast<std::size_t>(language)][static_cast<std::size_t>(cardNumber - 1)];
}

std::optional<QString> meaningText(int cardNumber, int house, int orientation, Language language)
{
    // The thirteen houses end with the overview house.
    if (house < 1 || house > OverviewHouse)
        return std::nullopt;
    const QHash<int, QString> &table = meaningTable(language);
    const auto found = table.constFind(
        meaningKey(cardNumber, house, orientationOf(orientation) == Orientation::UprightCard));
    if (found == table.constEnd())
        return std::nullopt;
    return *found;
}

// Turns the raw bytes into records in file order and carries on after a bad line, so one mistake
// costs one text only. Neither the range of card and house nor repeated entries are checked here;
// a caller that cares has the line number in each record.
MeaningFile parseMeaningFile(const QByteArray &contents)
{
    MeaningFile result;
    for (const TsvRecord &line : splitTsv(contents)) {
        const QList<QByteArray> &fields = line.fields;
        // Both flags start out false and stay so when the field count is wrong. That lets the
        // single test below cover the wrong count as well as the unreadable number.
        bool cardOk = false;
        bool houseOk = false;
        MeaningRecord record;
        if (fields.size() == 4) {
            record.card = fields[0].toInt(&cardOk);
            record.house = fields[1].toInt(&houseOk);
        }
        // The order of the tests matters: fields[2] is only reached once both flags are true,
        // which implies four fields. The comparison is exact, so a lower-case "u" or a blank
        // beside the letter makes the line malformed.
        if (!cardOk || !houseOk || (fields[2] != "U" && fields[2] != "R")) {
            result.malformedLines.append(line.line);
            continue;
        }
        // The field is known to be exactly one character by now, so at(0) cannot miss.
        record.orientation = QChar::fromLatin1(fields[2].at(0));
        // The table is read as UTF-8, whereas the card rows compiled in above go through Latin-1.
        // An accented letter added to a row would need the matching encoding.
        record.text = QString::fromUtf8(fields[3]);
        record.line = line.line;
        result.records.append(record);
    }
    return result;
}

// Hands out the bytes unparsed, so that a caller can run parseMeaningFile() itself and see the
// malformed lines, which the lookup path discards.
QByteArray builtInMeaningFile()
{
    return readResource(QStringLiteral(":/deck/meanings.tsv"));
}

QByteArray builtInMeaningFile(Language language)
{
    if (language == Language::English)
        return builtInMeaningFile();
    return readResource(translatedTextsPath(language, QStringLiteral("meanings.tsv")));
}

} // namespace sothmira
