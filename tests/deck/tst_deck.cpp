// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/deck.h"
#include "core/tsvfile.h"
#include "textcare.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace sothmira;
using namespace sothmira::testing;

class TestDeck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Builds one row per card, named "card 1" to "card 26", holding the expected value of each
    // field. The rows are written out by hand and not read from the deck, because a table filled
    // from deckCard would agree with itself whatever the deck said.
    void everyCardReadsAsTheDeckHasIt_data()
    {
        // Column names are looked up as strings at run time, so they must match the names given to
        // QFETCH and QTEST in the test below. Values streamed into a row must follow the order of
        // these columns. Qt checks their types as they arrive, but eight of the nine columns are
        // QString, so two swapped strings surface as a failed comparison and not as a type error.
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pictureFile");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("firstEpithet");
        QTest::addColumn<QString>("secondEpithet");
        QTest::addColumn<QString>("relationLine");
        QTest::addColumn<QString>("positiveAttributes");
        QTest::addColumn<QString>("reversedAttributes");
        // One card a line, as the deck lists them.
        // clang-format off
        QTest::addRow("card %d", 1) << 1 << QStringLiteral("Osiris") << QStringLiteral("NX1.GIF") << QStringLiteral("1 - Osiris") << QStringLiteral("The God King") << QStringLiteral("The God of Agriculture and the Dead") << QStringLiteral("Osiris was the Husband of Isis and Father of Horus and Anubis") << QStringLiteral("POSITIVE ATTRIBUTES OF  GOOD COUNSEL AND ADVICE, INTEGRITY, JUSTICE, RESPECT, RESPONSIBLE, STABLE, WISDOM") << QStringLiteral("REVERSED ATTRIBUTES OF  BAD ADVICE, DISTORTION OF THE TRUTH, INJUSTICE, SELF DELUSION, UNRELIABLE");
        // Strings are compared character by character, so spelling, capitals, doubled blanks and
        // trailing blanks all count. A text changed in the deck has to be changed in its row as
        // well, and tidying a row alone makes its card fail.
        QTest::addRow("card %d", 2) << 2 << QStringLiteral("Isis") << QStringLiteral("NX2.GIF") << QStringLiteral("2 - Isis") << QStringLiteral("The Goddess of Compassion") << QStringLiteral("The Goddess of Women and Children") << QStringLiteral("Isis was the Wife of Osiris and Mother of Horus") << QStringLiteral("POSITIVE ATTRIBUTES OF  INSIGHT TO MYSTERIES & SECRETS, CARING, COMPASSION, MATERNAL LOVE, PERSEVERANCE") << QStringLiteral("REVERSED ATTRIBUTES OF  LACK OF FORESIGHT, SELF CONCEIT, DETACHMENT, LACK OF CONCERN, POSSESSIVENESS, SUPERSTITION");
        QTest::addRow("card %d", 3) << 3 << QStringLiteral("Horus") << QStringLiteral("NX3.GIF") << QStringLiteral("3 - Horus") << QStringLiteral("The Patron of Homes") << QStringLiteral("The Patron of Unity") << QStringLiteral("Horus was the Son of Osiris and Isis and Brother of Bastet and Anubis") << QStringLiteral("POSITIVE ATTRIBUTES OF  SELF CONTROL, SELF CONFIDENCE, BEAUTY, COURAGE, CREATIVITY, FAMILY, HARMONY, HEALING") << QStringLiteral("REVERSED ATTRIBUTES OF  LOSS OF CONTROL, LIMITATIONS, DISCORD, INSECURITY, NARCISSISM, TIMIDNESS, VENGEANCE");
        QTest::addRow("card %d", 4) << 4 << QStringLiteral("Bastet") << QStringLiteral("NX4.GIF") << QStringLiteral("4 - Bastet") << QStringLiteral("Protector of the Home and Women") << QStringLiteral("The Goddess of Love, Music and Pleasure ") << QStringLiteral("Bastet was the Wife of Ptah and Mother of Nefertum") << QStringLiteral("POSITIVE ATTRIBUTES OF  COURAGE, PASSION, ARBITRATION, CAUTION, DEVOTION, GENEROSITY, HAPPINESS, PROTECTION") << QStringLiteral("REVERSED ATTRIBUTES OF  WEAKNESS, DEFEAT, CONCESSIONS, DETACHMENT, INSENSITIVITY, RECKLESSNESS, SADNESS");
        QTest::addRow("card %d", 5) << 5 << QStringLiteral("Thoth") << QStringLiteral("NX5.GIF") << QStringLiteral("5 - Thoth ") << QStringLiteral("The God of Math and Magic") << QStringLiteral("Lord of Books and Learning") << QStringLiteral("Thoth was the Husband of Maat and Father of Seshat") << QStringLiteral("POSITIVE ATTRIBUTES OF  WILL, MASTERY AND SKILL, EDUCATION, FATE, HEALING, HEALTH, LAW, SCHOLARSHIP") << QStringLiteral("REVERSED ATTRIBUTES OF  TIMID, HESITATION, SHYNESS, CONCEIT, DECEPTION, MISFORTUNE, PRETENDERS");
        QTest::addRow("card %d", 6) << 6 << QStringLiteral("Hathor") << QStringLiteral("NX6.GIF") << QStringLiteral("6 - Hathor") << QStringLiteral("The Patron of Women") << QStringLiteral("The Goddess of Love, Birth and Death") << QStringLiteral("Hathor was the daughter of Ra and      Mother of all Egyptian Pharaohs") << QStringLiteral("POSITIVE ATTRIBUTES OF  FERTILITY, MATERIAL WEALTH, CONFIDENCE, COURAGE, FEMININITY, DOMESTIC STABILITY") << QStringLiteral("REVERSED ATTRIBUTES OF  DOMESTIC UNREST, PROMISCUITY, DEPRAVATION, INDECISIVENESS, INTIMIDATION, VANITY");
        QTest::addRow("card %d", 7) << 7 << QStringLiteral("Nephthys") << QStringLiteral("NX7.GIF") << QStringLiteral("7 - Nephthys") << QStringLiteral("The Goddess of Secrets") << QStringLiteral("The Goddess of Incredible Sadness") << QStringLiteral("Nephthys was the Wife of Seth, Sister of Isis and Mistress of Osiris") << QStringLiteral("POSITIVE ATTRIBUTES OF  IMAGINATION, INTUITION, CONTEMPLATION, PEACE, RECEPTIVE, RESTRAINT, SERENITY") << QStringLiteral("REVERSED ATTRIBUTES OF  DECEPTION, ILLUSION, DECEIT, DIFFUSION, MISCONCEPTION, TENSION, WITHDRAWAL");
        QTest::addRow("card %d", 8) << 8 << QStringLiteral("Ptah") << QStringLiteral("NX8.GIF") << QStringLiteral("8 - Ptah") << QStringLiteral("The Maker of Things") << QStringLiteral("The God of Craftsmen and Artisians") << QStringLiteral("Ptah was the Husband of Sekhmet and Father of Nefertum") << QStringLiteral("POSITIVE ATTRIBUTES OF  AUTHORITY, LEADERSHIP, WILL POWER, CRAFTSMANSHIP, INGENUITY, INVENTIVENESS, MASCULINITY") << QStringLiteral("REVERSED ATTRIBUTES OF  CONTEMPT FOR AUTHORITY, HATRED, DESTRUCTIVE, PREJUDICE, SELFISHNESS, IMMATURITY");
        QTest::addRow("card %d", 9) << 9 << QStringLiteral("Anubis") << QStringLiteral("NX9.GIF") << QStringLiteral("9 - Anubis") << QStringLiteral("The Warrior of the Dead") << QStringLiteral("Friend, Protector and Guardian") << QStringLiteral("Anibus was the Son of Seth and Nephthys but Fathered by Osiris and Reared by Isis") << QStringLiteral("POSITIVE ATTRIBUTES OF  NEW BEGINNING, ENERGY, OPTIMISM, DIPLOMACY, GUIDANCE, HUMOR, NAVIGATION, PROTECTION, TACT") << QStringLiteral("REVERSED ATTRIBUTES OF  RECKLESS, IMPULSIVE, UNPROTECTED, MISGUIDANCE, POOR JUDGEMENT, TACTLESSNESS, VULNERABILITY");
        // The positive line of this card has a single blank after OF where the other rows have
        // two; the blanks test further down makes the same exception for card 10.
        QTest::addRow("card %d", 10) << 10 << QStringLiteral("Seth") << QStringLiteral("NX10.GIF") << QStringLiteral("10 - Seth") << QStringLiteral("The Lord of the Desert") << QStringLiteral("The God of Storms and Disorder") << QStringLiteral("Seth was the Son of Nut and Geb and the Brother and Murderer of Osiris") << QStringLiteral("POSITIVE ATTRIBUTES OF DESIRE FOR MATERIAL OBJECTS, ANNOYANCE, DELAY, HARASSMENT, IRRITATION, OPPOSITION") << QStringLiteral("REVERSED ATTRIBUTES OF  ABUSE OF POWER OR POSITION, HATEFUL, ILL TEMPERED, MALICIOUS, MALEVOLENCE, WICKED");
        QTest::addRow("card %d", 11) << 11 << QStringLiteral("Ra") << QStringLiteral("NX11.GIF") << QStringLiteral("11 - Ra") << QStringLiteral("The Sun God") << QStringLiteral("The God of Purification") << QStringLiteral("Ra was Self Created and Father of Shu and Tefnut") << QStringLiteral("POSITIVE ATTRIBUTES OF  GOOD MANAGEMENT, COOPERATION, CREATIVITY, COURAGE, ENERGY, ENTHUSIASM, LOYALTY, PASSION") << QStringLiteral("REVERSED ATTRIBUTES OF  POOR JUDGEMENT, QUICK TEMPER, DISLOYAL, INEFFECTIVE, NON-PRODUCTIVE, RESISTANCE");
        QTest::addRow("card %d", 12) << 12 << QStringLiteral("Shu") << QStringLiteral("NX12.GIF") << QStringLiteral("12 - Shu") << QStringLiteral("The God of Air and Light") << QStringLiteral("The God of Devine Intelligence") << QStringLiteral("Shu was the Son of Amon and Twin Husband of Tefnut") << QStringLiteral("POSITIVE ATTRIBUTES OF  COMMERCE, COMMUNICATION, FACILITATION, INTELLECT, JOURNEYS, SPEED AND TRAVEL.") << QStringLiteral("REVERSED ATTRIBUTES OF  IGNORANCE, INEXPERIENCE, LACKADASICAL ATTITUDE, DETACHMENT, NO CONCENTRATION.");
        QTest::addRow("card %d", 13) << 13 << QStringLiteral("Hapi") << QStringLiteral("NX13.GIF") << QStringLiteral("13 - Hapi") << QStringLiteral("The God of the Nile") << QStringLiteral("The God of Fertility and Prosperity") << QStringLiteral("Hapi was the Husband of Nekhebet") << QStringLiteral("POSITIVE ATTRIBUTES OF  PRUDENCE, FORETHOUGHT, CONTROL, ADAPTABLE, EMOTIONS, REFLECTIVE, RESILIENT, SYMPATHY") << QStringLiteral("REVERSED ATTRIBUTES OF  BAD HABITS, CLOSED MIND, CALLOUS, DOMINATION, INEXPERIENCE, INSENSITIVITY, STAGNATION");
        QTest::addRow("card %d", 14) << 14 << QStringLiteral("Geb") << QStringLiteral("NX14.GIF") << QStringLiteral("14 - Geb") << QStringLiteral("The Heir of the Gods") << QStringLiteral("The God of the Earth") << QStringLiteral("Geb was Son of Shu and Tefnut and the Father of Osiris, Seth, Isis and Nephthys") << QStringLiteral("POSITIVE ATTRIBUTES OF  COMPLETION, SUCCESS, FULFILLMENT, COMMERCE, CONSERVATION, EFFICIENCY, PRODUCTION, WEALTH") << QStringLiteral("REVERSED ATTRIBUTES OF  FRUITION YET TO BE REALIZED, GREEDY, IDLENESS, STINGINESS, UNYEILDING, WASTEFUL");
        QTest::addRow("card %d", 15) << 15 << QStringLiteral("Amon") << QStringLiteral("NX15.GIF") << QStringLiteral("15 - Amon") << QStringLiteral("The Creator God") << QStringLiteral("The King of All Gods") << QStringLiteral("Amon was the Husband of Mut and Father of Shu and Tefnut") << QStringLiteral("POSITIVE ATTRIBUTES OF  HOPE, INSPIRATION, CONFIDENCE, ADVENTURE, COURAGE, PERSEVERANCE, STRENGTH, STAMINA") << QStringLiteral("REVERSED ATTRIBUTES OF  NARROW MINDED, LACK OF TRUST, AGGRESSIVENESS, INTOLERANCE, PREJUDICE, STUBBORN");
        QTest::addRow("card %d", 16) << 16 << QStringLiteral("Selket") << QStringLiteral("NX16.GIF") << QStringLiteral("16 - Selket") << QStringLiteral("The Scorpion Goddess of Magic") << QStringLiteral("Protector of Women and Children") << QStringLiteral("Selhet was the Wife of Ra and Confederate of Isis, Nephthys and Neith") << QStringLiteral("POSITIVE ATTRIBUTES OF  ENERGY, HAPPINESS, GOOD HEALTH, CONSISTANCY, DEVOTION, ENDURANCE, PEACE, SERENITY") << QStringLiteral("REVERSED ATTRIBUTES OF  MISJUDGEMENT, FAILURE, FANTASIES, ANXIETY, APPREHENSION, DISINTEGRATION, INTROVERSION");
        QTest::addRow("card %d", 17) << 17 << QStringLiteral("Neith") << QStringLiteral("NX17.GIF") << QStringLiteral("17 - Neith") << QStringLiteral("The Goddess of Ruling Power") << QStringLiteral("The Goddess of Hunting and War") << QStringLiteral("Neith was the Mother of Ra and Mistress of the Gods") << QStringLiteral("POSITIVE ATTRIBUTES OF  LAW, CONTRACTS, JUSTICE, LITIGATION, AUTHORITY, COMPOSURE, DISCIPLINE, INDEPENDENCE, RESTRAINT") << QStringLiteral("REVERSED ATTRIBUTES OF  LEGAL COMPLICATIONS, INJUSTICE, ARROGANCE, DOMINATION, REPRESSION, OPPOSITION, SUPRESSION");
        QTest::addRow("card %d", 18) << 18 << QStringLiteral("Sekhmet") << QStringLiteral("NX18.GIF") << QStringLiteral("18 - Sekhmet") << QStringLiteral("Goddess of Pleasure and Happiness") << QStringLiteral("Goddess of Love, War, and Protection") << QStringLiteral("Sekhmet was the Beloved of Ptah and Dark Sister of Bastet") << QStringLiteral("POSITIVE ATTRIBUTES OF  WISDOM AND ENLIGHTENMENT, HONEST, SOUND JUDGEMENT, WISDOM.") << QStringLiteral("REVERSED ATTRIBUTES OF  CUNNING, DECEITFUL, DECEPTION, FALSE INTUITION, AND FOOLISHNESS.");
        QTest::addRow("card %d", 19) << 19 << QStringLiteral("Nekhebet") << QStringLiteral("NX19.GIF") << QStringLiteral("19 - Nekhebet") << QStringLiteral("The Winged Warrior") << QStringLiteral("The Defender of the King") << QStringLiteral("Nekhebet was the Wife of Hapi and Daughter of Ra") << QStringLiteral("POSITIVE ATTRIBUTES OF  RENEWAL, JOY, AWAKENING, GUIDANCE, IMPLEMENTATION, INSPIRATION, PERPETUATION") << QStringLiteral("REVERSED ATTRIBUTES OF  BLIND FAITH, FEAR OF CHANGE, DECEPTION, DELUSION, FAILURE, INEFFECTIVE, INFERIOR");
        QTest::addRow("card %d", 20) << 20 << QStringLiteral("Tefnut") << QStringLiteral("NX20.GIF") << QStringLiteral("20 - Tefnut") << QStringLiteral("The Guardian of Heaven") << QStringLiteral("The Goddess of Moisture and the Clouds") << QStringLiteral("Tefnut was the Twin Sister of Shu and Mother of Nut and Geb") << QStringLiteral("POSITIVE ATTRIBUTES OF  INSPIRATION, CHOICES BETWEEN TWO, COMPANION, CONSOLIDATE, INTEGRATE, MATRIMONY, UNIFICATION") << QStringLiteral("REVERSED ATTRIBUTES OF  CONTRADICTIONS, CONCEIT, PARTITION, DISSENT, DIVORCE, SEPARATION, DISRUPTION OF PARTNERSHIP");
        // The reversed line holds one word in lower case, which the interpretation texts of this
        // card repeat in some houses; the form check on those records has an exception for it.
        QTest::addRow("card %d", 21) << 21 << QStringLiteral("Seshat") << QStringLiteral("NX21.GIF") << QStringLiteral("21 - Seshat") << QStringLiteral("The Mistress of the House of Books") << QStringLiteral("The Goddess of History and Patience") << QStringLiteral("Seshat was the Daughter of Maat and Thoth") << QStringLiteral("POSITIVE ATTRIBUTES OF  CHANGE OF FORTUNE, NEW BEGINNING, CALM, ENDURANCE, FORGIVENESS, PATIENCE, PERSEVERANCE") << QStringLiteral("REVERSED ATTRIBUTES OF  CHANGE OF FORTUNE OVER A LONGER PERIOD OF TIME, APATHETIC, CRUEL, DISPASSIONATE, indiscreet, INDIFFERENT");
        QTest::addRow("card %d", 22) << 22 << QStringLiteral("Khepera") << QStringLiteral("NX22.GIF") << QStringLiteral("22 - Khepera") << QStringLiteral("The God of Renewal") << QStringLiteral("The God of Immortality") << QStringLiteral("Khepera was the Sunrise Form of Ra") << QStringLiteral("POSITIVE ATTRIBUTES OF  ABRUPT AND COMPLETE CHANGES, ACCEPTANCE, ADAPT, RECEPTIVE, REGENERATION, VERSATILITY") << QStringLiteral("REVERSED ATTRIBUTES OF  STAGNATION, FORCIBLE RELEASE, DISCORD, NEGLECT, REBELLION, RESENTMENT, RESISTANCE");
        QTest::addRow("card %d", 23) << 23 << QStringLiteral("Nefertum") << QStringLiteral("NX23.GIF") << QStringLiteral("23 - Nefertum") << QStringLiteral("The Lotus God") << QStringLiteral("The God of Fragrance") << QStringLiteral("Nefertum was the son of Ptah and Sekhmet Later the Brother of Inhotep") << QStringLiteral("POSITIVE ATTRIBUTES OF  UNEXPECTED CHANGES FOR THE GOOD, CONSISTENT, ENDLESS, INITIATION, PERMANENCE, PRESERVATION") << QStringLiteral("REVERSED ATTRIBUTES OF  UNEXPECTED CHANGES FOR THE WORST, DEGENERATION, DETERIORATION, LIMITATION, RESTRICTION");
        QTest::addRow("card %d", 24) << 24 << QStringLiteral("Maat") << QStringLiteral("NX24.GIF") << QStringLiteral("24 - Maat") << QStringLiteral("The Goddess of World Order") << QStringLiteral("The Goddesss of Truth, Order and Justice") << QStringLiteral("Maat was the Daughter of Ra and Wife of Thoth") << QStringLiteral("POSITIVE ATTRIBUTES OF  TRUTH AND IMMORTALITY, EMOTIONAL LOVE, LIVING FORCE, SENTIMENT, UNDERSTANDING.") << QStringLiteral("REVERSED ATTRIBUTES OF  DISSOLUTION, INFATUATION, REJECTION, RESIGNATION, TERMINATION, WITHDRAWAL.");
        QTest::addRow("card %d", 25) << 25 << QStringLiteral("Min") << QStringLiteral("NX25.GIF") << QStringLiteral("25 - Min") << QStringLiteral("The Protector of Travelers") << QStringLiteral("The God of Fertility and Sexuality") << QStringLiteral("Min was the Son of Ra or the Son of Shu") << QStringLiteral("POSITIVE ATTRIBUTES OF  SACRIFICE FOR FUTURE BENEFIT, FAITH, FERTILE, LOYAL, PERSEVERANCE, PRODUCTIVE, PROGRESS") << QStringLiteral("REVERSED ATTRIBUTES OF  REFUSAL OF SELF SACRIFICE, COUNTERPRODUCTIVE, EGOCENTRIC, INCONSISTENT, INEFFECTIVE");
        QTest::addRow("card %d", 26) << 26 << QStringLiteral("Nut") << QStringLiteral("NX26.GIF") << QStringLiteral("26 - Nut") << QStringLiteral("Mother of the Gods") << QStringLiteral("Ancient Sky Goddess") << QStringLiteral("Nut was the daugther of Shu, wife of Geb, Mother of Osiris, Seth, Isis and Nephthys") << QStringLiteral("POSITIVE ATTRIBUTES OF  ROMANTIC AND MATERNAL LOVE, HAPPINESS, PROTECTION, GUIDANCE, PHYSICAL STRENGTH, ADAPTABILITY") << QStringLiteral("REVERSED ATTRIBUTES OF  FEARFULNESS, TIMIDNESS, DIVORCE, DEPENDENCE, ANGUISH, DELICATE, GRIEF, SEPARATION, FEMININE, UNMANLY");
        // clang-format on
    }
    // Runs once per row. A failed check leaves the function at once, so a card with several
    // differing fields reports just the first of them, while the remaining rows still run.
    void everyCardReadsAsTheDeckHasIt()
    {
        QFETCH(int, number);
        const DeckCard *card = deckCard(number);
        // deckCard returns a null pointer for a number without a card, so this check has to come
        // before the first use of card; on failure the macro returns and nothing below is reached.
        QVERIFY(card);
        // Ties the stored number to the number asked for, so an entry found at the wrong place,
        // for example through an index that is off by one, is reported as such before its texts
        // are compared.
        QCOMPARE(card->cardNumber, number);
        // QTEST compares the value with the named column of the current row, which saves fetching
        // each string into a variable first. The column type has to be the type of the value, here
        // QString.
        QTEST(card->name, "name");
        QTEST(card->pictureFile, "pictureFile");
        QTEST(card->title, "title");
        QTEST(card->firstEpithet, "firstEpithet");
        QTEST(card->secondEpithet, "secondEpithet");
        QTEST(card->relationLine, "relationLine");
        QTEST(card->positiveAttributes, "positiveAttributes");
        QTEST(card->reversedAttributes, "reversedAttributes");
    }

    void everyCardIsTranslatedWholeInEachLanguage()
    {
        for (const Language language : AllLanguages) {
            if (language == Language::English)
                continue;
            for (int number = 1; number <= 26; ++number) {
                const DeckCard *english = deckCard(number, Language::English);
                const DeckCard *card = deckCard(number, language);
                QVERIFY(card);
                const QByteArray where = (languageCode(language) + QStringLiteral(" card %1").arg(number)).toUtf8();
                QVERIFY2(card->pictureFile == english->pictureFile, where);
                // Every text came from the language's own tables, none fell back on the English.
                QVERIFY2(card->firstEpithet != english->firstEpithet, where);
                QVERIFY2(card->relationLine != english->relationLine, where);
                QVERIFY2(card->positiveAttributes != english->positiveAttributes, where);
                QVERIFY2(card->reversedAttributes != english->reversedAttributes, where);
                QVERIFY2(card->mythText != english->mythText && !card->mythText.isEmpty(), where);
                QVERIFY2(card->title.startsWith(QString::number(number) + QStringLiteral(" - ") + card->name), where);
            }
        }
        QCOMPARE(deckCard(18, Language::German)->name, QStringLiteral("Sachmet"));
        QCOMPARE(deckCard(5, Language::French)->name, QStringLiteral("Thot"));
        QCOMPARE(deckCard(18, Language::English)->name, QStringLiteral("Sekhmet"));
    }

    // Repeats a few facts from the table above in a form that shows their purpose. If somebody
    // trims the deck and the table together, the row comparison still passes, and this test is the
    // one that fails.
    void theBlanksThatAreEasyToMissAreKept()
    {
        QCOMPARE(deckCard(5)->title, QStringLiteral("5 - Thoth "));
        QVERIFY(deckCard(4)->secondEpithet.endsWith(QStringLiteral("Pleasure ")));
        QVERIFY(deckCard(6)->relationLine.contains(QStringLiteral("and      Mother")));
        QVERIFY(deckCard(10)->positiveAttributes.startsWith(QStringLiteral("POSITIVE ATTRIBUTES OF DESIRE")));
        // Walks the whole deck to pin the two blanks after OF. Card 10 is left out for its
        // positive line only: its reversed line has the two blanks like the others, so that check
        // stands outside the condition.
        for (int n = 1; n <= 26; ++n) {
            if (n != 10)
                QVERIFY(deckCard(n)->positiveAttributes.startsWith(QStringLiteral("POSITIVE ATTRIBUTES OF  ")));
            QVERIFY(deckCard(n)->reversedAttributes.startsWith(QStringLiteral("REVERSED ATTRIBUTES OF  ")));
        }
        // The commas and blanks on both sides are part of the match, so the word must stand in
        // lower case as an item of its own between two others.
        QVERIFY(deckCard(21)->reversedAttributes.contains(QStringLiteral(", indiscreet, ")));
    }

    void numbersOutsideTheDeckHaveNoCard_data()
    {
        QTest::addColumn<int>("number");
        // Takes the nearest numbers on either side of the valid range 1 to 26, a negative one, one
        // far beyond, and both ends of int. The extremes matter for a lookup that subtracts 1 to
        // form an index, since that subtraction overflows for the smallest int.
        for (int n : {0, -1, 27, 100, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
            QTest::addRow("%d", n) << n;
    }
    void numbersOutsideTheDeckHaveNoCard()
    {
        QFETCH(int, number);
        // The answer for a number outside the deck is a null pointer, not an empty card and not
        // the nearest one. Callers can therefore tell "no card" from a card by testing the
        // pointer.
        QVERIFY(!deckCard(number));
    }

    // Checks the myths for presence, length, layout and uniqueness. Only the opening of card 1 is
    // compared literally, so the wording of the others can be edited freely within these limits.
    void everyCardHasItsMyth()
    {
        QVERIFY(deckCard(1)->mythText.startsWith(
            QStringLiteral("After Ra abandoned the world to rule the skies, Osiris ruled the world of men.")));
        QSet<QString> myths;
        // Both limits are inclusive and size counts UTF-16 units, not bytes. The length check also
        // comes first for a reason: at(0) further down needs a string that is not empty, and a
        // myth shorter than 358 has already ended the test by then.
        for (int n = 1; n <= 26; ++n) {
            const QString &myth = deckCard(n)->mythText;
            QVERIFY2(myth.size() >= 358 && myth.size() <= 512, qPrintable(QString::number(n)));
            QVERIFY(!myth.contains(u'\n') && !myth.contains(u'\t'));
            QVERIFY(myth.at(0).isUpper());
            myths.insert(myth);
        }
        // A set drops duplicates, so 26 entries after 26 insertions prove that no two cards share
        // a myth. One text used twice would leave 25.
        QCOMPARE(myths.size(), 26);
    }

    // Applies wording rules that hold across myths. Each rule is a pair: a pattern finds the myths
    // that touch a subject, and those must then contain a fixed phrase. Myths that do not touch
    // the subject pass untested.
    void theMythsTellOneStoryInOneHand()
    {
        // Who followed Ra, and how the throne came to Horus, are told one way; where the
        // old stories differ, the myth says so.
        const QRegularExpression throneToHorus(QStringLiteral("\\b(judged|gave|belonged)\\b[^.]*\\bHorus\\b"));
        // Matches Shu or Geb followed by king or kings with no full stop or semicolon between, or
        // the words After Shu anywhere. The match is case sensitive, so King with a capital does
        // not count. The throne pattern above works alike, but stops at a full stop only and so
        // may run across a semicolon.
        const QRegularExpression kingAfterRa(QStringLiteral("\\b(Shu|Geb)\\b[^.;]*\\bkings?\\b|\\bAfter Shu\\b"));
        // Counts the myths the throne pattern picks out, for the check after the loop.
        int toldThrone = 0;
        for (int n = 1; n <= 26; ++n) {
            const QString &myth = deckCard(n)->mythText;
            const QString where = QString::number(n);
            // Doubled blanks and blanks at either end are refused here, in contrast to the card
            // fields, where such blanks are kept on purpose.
            QVERIFY2(!myth.contains(QStringLiteral("  ")) && myth == myth.trimmed(), qPrintable(where));
            if (throneToHorus.match(myth).hasMatch()) {
                ++toldThrone;
                QVERIFY2(myth.contains(QStringLiteral("court of the gods")), qPrintable(where));
            }
            if (kingAfterRa.match(myth).hasMatch())
                QVERIFY2(myth.contains(QStringLiteral("tellings")), qPrintable(where));
        }
        // Guards the rule itself. If the myths were reworded so that the pattern matched nothing,
        // the check inside the loop would never run and the test would pass without testing; at
        // least three hits must remain.
        QVERIFY(toldThrone >= 3);
    }

    void theMythsTellWhatIsDisputedAsDisputed_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("card");
        QTest::addColumn<int>("least");
        QTest::addColumn<int>("most");
        // Where the old sources disagree or say little, a myth says so instead of picking
        // one telling as fact; a story the deck tells once is not told again elsewhere.
        QTest::newRow("Bastet married or a mother at Bubastis")
            << QStringLiteral("\\bat Bubastis\\b[^.]*\\b(?:wife|mother|married)\\b") << 0 << 0 << 0;
        QTest::newRow("Seshat's parents told as fact")
            << QStringLiteral("\\bSeshat,? (?:was )?(?:the )?daughter of\\b|\\bSeshat was born\\b") << 0 << 0 << 0;
        QTest::newRow("Min a son of Shu as fact")
            << QStringLiteral("\\bMin,? (?:was )?(?:the |a )?son of Shu\\b") << 0 << 0 << 0;
        QTest::newRow("the five added days told once")
            << QStringLiteral("\\bfive (?:new |extra |added |more )?days\\b") << 0 << 1 << 1;
        QTest::newRow("Osiris on Geb's throne in the first myth")
            << QStringLiteral("\\bthrone of (?:his father )?Geb\\b") << 1 << 1 << 1;
    }
    void theMythsTellWhatIsDisputedAsDisputed()
    {
        QFETCH(QString, pattern);
        QFETCH(int, card);
        QFETCH(int, least);
        QFETCH(int, most);
        const QRegularExpression telling(pattern);
        QVERIFY2(telling.isValid(), qPrintable(telling.errorString()));
        QStringList found;
        for (int n = 1; n <= 26; ++n) {
            if (card != 0 && n != card)
                continue;
            if (const auto match = telling.match(deckCard(n)->mythText); match.hasMatch())
                found.append(QStringLiteral("myth %1: \"%2\"").arg(n).arg(match.captured()));
        }
        QVERIFY2(found.size() >= least && found.size() <= most,
                 qPrintable(QStringLiteral("%1 myths: %2").arg(found.size()).arg(found.join(QStringLiteral("; ")))));
    }

    // Checks the records one at a time for range, unique key, length, closing full stop, permitted
    // characters and unique text. It says nothing about missing records; the completeness test
    // that follows covers those.
    void everyInterpretationRecordHasItsForm()
    {
        const MeaningFile file = parseMeaningFile(builtInMeaningFile());
        // The message gives the first malformed line. value(0) yields 0 when the list is empty,
        // where first() or an index would assert, so the message can be built even when there is
        // nothing to report.
        QVERIFY2(file.malformedLines.isEmpty(), qPrintable(QString::number(file.malformedLines.value(0))));
        // The permitted characters are capitals A to Z, the blank and the marks ' , - . : ; and ?.
        // The anchors at both ends make the whole text count, so a digit, an exclamation mark, a
        // typographic quote or a lower-case letter anywhere fails the record.
        const QRegularExpression allowed(QStringLiteral("^[A-Z ',\\-.:;?]+$"));
        QSet<QString> keys;
        QSet<QString> texts;
        for (const MeaningRecord &record : file.records) {
            const QString where = QStringLiteral("line %1").arg(record.line);
            QVERIFY2(record.card >= 1 && record.card <= 26, qPrintable(where));
            QVERIFY2(record.house >= 1 && record.house <= 13, qPrintable(where));
            // The slashes keep different places apart. Card 1 in house 12 gives "1/12/U" and card
            // 11 in house 2 gives "11/2/U"; without a separator both would read "112U" and be
            // reported as a repeated key.
            const QString key = QStringLiteral("%1/%2/%3").arg(record.card).arg(record.house).arg(record.orientation);
            QVERIFY2(!keys.contains(key), qPrintable(where + QStringLiteral(": key again")));
            keys.insert(key);
            // Both ends are allowed: 180 and 301 characters pass, 179 and 302 fail.
            QVERIFY2(record.text.size() >= 180 && record.text.size() <= 301, qPrintable(where));
            QVERIFY2(record.text.endsWith(u'.'), qPrintable(where));
            // The one word in lower case is card 21's, as its reversed attribute line has it.
            const bool indiscreet = record.card == 21 && record.orientation == u'R'
                                    && QList<int>{2, 3, 9, 11}.contains(record.house);
            // Works on a copy, since the word is cut out for the character check only; the
            // uniqueness check below still uses the full text.
            QString letters = record.text;
            if (indiscreet) {
                // The exception works both ways. In these four houses the word must be present in
                // lower case, and then it is removed so that the rest can be held to the capitals
                // rule. In any other record the same word stays in and fails that rule.
                QVERIFY2(letters.contains(QStringLiteral("indiscreet")), qPrintable(where));
                letters.remove(QStringLiteral("indiscreet"));
            }
            QVERIFY2(allowed.match(letters).hasMatch(), qPrintable(where));
            // Compares against the texts of all records so far, across cards, houses and
            // orientations, so a passage copied to another place is found even though its key is
            // new.
            QVERIFY2(!texts.contains(record.text), qPrintable(where + QStringLiteral(": text again")));
            texts.insert(record.text);
        }
    }

    void theInterpretationTableIsComplete()
    {
        const MeaningFile file = parseMeaningFile(builtInMeaningFile());
        // 26 cards times 13 houses times 2 orientations gives 676. The count alone could be met
        // with one record doubled and another missing, so the loop below also asks for each place
        // by itself.
        QCOMPARE(file.records.size(), 676);
        for (int card = 1; card <= 26; ++card) {
            for (int house = 1; house <= 13; ++house) {
                // Callers pass the orientation as a number, 1 for upright and 2 for reversed,
                // while the records store the letters U and R. Both numbers are asked for here, so
                // the lookup is tested along with the table.
                QVERIFY(meaningText(card, house, 1).has_value());
                QVERIFY(meaningText(card, house, 2).has_value());
            }
        }
    }

    // The rows cover both regular orientations, two numbers outside them, and houses at and beyond
    // the edges. They fix that only 1 reads upright among the tried values while 0 and 3 fall to
    // reversed, and that a house outside 1 to 13 has no text instead of being moved to a valid
    // one.
    void theSelectionRuleTakesHouseAndOrientation_data()
    {
        QTest::addColumn<int>("house");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QChar>("side");
        QTest::newRow("upright") << 7 << 1 << true << QChar(u'U');
        QTest::newRow("reversed") << 7 << 2 << true << QChar(u'R');
        QTest::newRow("orientation 0 reads reversed") << 7 << 0 << true << QChar(u'R');
        QTest::newRow("orientation 3 reads reversed") << 7 << 3 << true << QChar(u'R');
        QTest::newRow("overview house") << 13 << 1 << true << QChar(u'U');
        // Rows without a text still need a value in the fourth column, so they carry a null QChar.
        // It is never compared, because the test returns before it looks at the side.
        QTest::newRow("house 0") << 0 << 1 << false << QChar();
        QTest::newRow("house 14") << 14 << 2 << false << QChar();
        QTest::newRow("house -1") << -1 << 1 << false << QChar();
    }
    void theSelectionRuleTakesHouseAndOrientation()
    {
        QFETCH(int, house);
        QFETCH(int, orientation);
        QFETCH(bool, found);
        QFETCH(QChar, side);
        // The card is fixed at 2, since the rule under test concerns house and orientation only.
        const auto text = meaningText(2, house, orientation);
        QCOMPARE(text.has_value(), found);
        // Leaves before the optional is dereferenced below; reading an empty one is undefined
        // behaviour.
        if (!found)
            return;
        // Finds the expected text by walking the parsed records, a second route that does not pass
        // through meaningText. For house 7 with orientation 0 it takes the record of card 2, house
        // 7, side R, and the lookup must have returned that same text.
        for (const MeaningRecord &record : parseMeaningFile(builtInMeaningFile()).records) {
            if (record.card == 2 && record.house == house && record.orientation == side)
                QCOMPARE(*text, record.text);
        }
    }

    void theExampleReadingOfIsisInPartnershipStandsAsWritten()
    {
        // Pins one upright reading in full and the opening of its reversed counterpart, so a table
        // shifted by a house or with its sides swapped shows up as wrong words, which the checks
        // on form and count could not notice. The adjacent literals are joined into one string,
        // hence the blank at the end of each piece.
        QCOMPARE(*meaningText(2, 7, 1),
                 QStringLiteral("COMPASSION AND CARING WILL BE DISPLAYED IN MARRIAGE, PARTNERSHIPS OR CLOSE "
                                "RELATIONSHIPS. YOU MAY FIND YOURSELF INVOLVED IN A PUBLIC BENEFIT FOR THOSE LESS "
                                "FORTUNATE THAN YOURSELF."));
        QVERIFY(meaningText(2, 7, 2)->startsWith(QStringLiteral("YOU MAY PERCEIVE A LACK OF CONCERN FROM OTHERS.")));
    }

    void reversedReadingsCommitInsteadOfHedging()
    {
        // A reading that says everything "may" happen says nothing: a reversed text
        // uses MAY, MIGHT or COULD at most twice, and only one text in four that often.
        const QRegularExpression hedge(QStringLiteral("\\b(MAY|MIGHT|COULD)\\b"));
        // The word boundaries in the pattern above make it count whole words, so MAYBE is not a
        // hedge. These two totals are gathered over the loops and give the share that is tested at
        // the end.
        int reversed = 0;
        int hedgedTwice = 0;
        for (int card = 1; card <= 26; ++card) {
            for (int house = 1; house <= 13; ++house) {
                // A missing reading becomes an empty string here, which has no hedges and passes;
                // that every reading exists is the concern of the completeness test.
                const QString text = meaningText(card, house, 2).value_or(QString());
                int hedges = 0;
                // Counts matches by stepping the iterator: next() in the loop header both consumes
                // a match and moves on. Without it hasNext() would stay true and the loop would
                // never end.
                for (auto it = hedge.globalMatch(text); it.hasNext(); it.next())
                    ++hedges;
                const QString where =
                    QStringLiteral("card %1, house %2 reversed: %3 hedges").arg(card).arg(house).arg(hedges);
                QVERIFY2(hedges <= 2, qPrintable(where));
                ++reversed;
                // More than two hedges has already failed above, so equality is enough to count
                // the texts that use up their allowance.
                if (hedges == 2)
                    ++hedgedTwice;
            }
        }
        // 26 cards times 13 houses, one reversed text each.
        QCOMPARE(reversed, 338);
        // Multiplying by four avoids rounding a quotient. With 338 texts, 84 may hedge twice,
        // since 84 times 4 is 336; with 85 the product is 340 and the test fails.
        QVERIFY2(hedgedTwice * 4 <= reversed,
                 qPrintable(QStringLiteral("%1 of %2 reversed texts hedge twice").arg(hedgedTwice).arg(reversed)));
    }

    void theTextsKeepOneNameAndOneStyle_data()
    {
        QTest::addColumn<QString>("pattern");
        for (const TextFault &fault : styleFaults())
            QTest::newRow(qPrintable(fault.name)) << fault.pattern;
    }
    void theTextsKeepOneNameAndOneStyle()
    {
        QFETCH(QString, pattern);
        const QRegularExpression fault(pattern);
        QVERIFY(fault.isValid());
        for (const MeaningRecord &record : parseMeaningFile(builtInMeaningFile()).records) {
            const auto match = fault.match(record.text);
            QVERIFY2(!match.hasMatch(), qPrintable(QStringLiteral("card %1, house %2 %3: \"%4\"")
                                                       .arg(record.card)
                                                       .arg(record.house)
                                                       .arg(record.orientation == u'U' ? QStringLiteral("upright")
                                                                                       : QStringLiteral("reversed"))
                                                       .arg(match.captured())));
        }
    }

    void readingsWarnWithoutConvictingAndAdviseWithinTheirPlace_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("reversedOnly");
        for (const TextFault &fault : careFaults())
            QTest::newRow(qPrintable(fault.name)) << fault.pattern << fault.reversedOnly;
    }
    void readingsWarnWithoutConvictingAndAdviseWithinTheirPlace()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, reversedOnly);
        const QRegularExpression fault(pattern);
        QVERIFY2(fault.isValid(), qPrintable(fault.errorString()));
        QStringList found;
        for (const MeaningRecord &record : parseMeaningFile(builtInMeaningFile()).records) {
            if (reversedOnly && record.orientation != u'R')
                continue;
            if (const auto match = fault.match(record.text); match.hasMatch())
                found.append(QStringLiteral("%1/%2%3: \"%4\"")
                                 .arg(record.card)
                                 .arg(record.house)
                                 .arg(record.orientation)
                                 .arg(match.captured()));
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
    }

    void fewReversedTextsTakeTheseTurns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("house");
        QTest::addColumn<int>("oneIn");
        // Each of these is right now and then; in many texts they turn the readings into a
        // list of orders, or every hidden thing into an enemy.
        QTest::newRow("the last sentence an order")
            << QStringLiteral("(?:^|[.;:] )(?:LET|KEEP|GIVE|TAKE|MAKE|SAY|SPEAK|ASK|TELL|WRITE|DO|BE|CHOOSE|FIND|LOOK|"
                              "SEEK|GET|PUT|STAY|ACCEPT|SEND|READ|CHECK|MEET|OPEN|BRING|PROTECT|FACE|GO|GUARD|REFUSE|"
                              "RESIST|SPEND|FINISH|SHOW|LEAVE|AVOID|WAIT|SIT|WATCH|PREPARE|DECIDE|NAME|PICK|STATE|"
                              "OFFER|CALL|SETTLE|EXAMINE|DRINK|STRETCH|ENROL|VOLUNTEER|APPLY|ADMIT|BASE|COMPARE|"
                              "CONFIRM|HOLD|CONSULT|SOLVE|SLOW|TRUST|PLAN|DRAW|REASSESS|SET|STOP|SIGN|LIST|AGREE|LOCK|"
                              "DRIVE|CANCEL|ANSWER|APOLOGISE|MEND|WALK|GATHER|RAISE|BREAK|CONFIDE|INVITE|SLEEP|REST|"
                              "CHANGE|TRY|STEP|USE|CUT|LEARN|REMEMBER|FORGIVE|PERSEVERE|ENJOY|TEND|"
                              "STUDY)\\b[^.;:]*\\.\\s*$")
            << 0 << 8;
        QTest::newRow("an opponent in house 12")
            << QStringLiteral("\\b(?:ENEM(?:Y|IES)|OPPONENTS?|RIVALS?|ADVERSAR(?:Y|IES)|SCHEM(?:E|ES|ING) AGAINST|"
                              "WISH(?:ES)? YOU ILL|SOMEONE DOES)\\b")
            << 12 << 5;
    }
    void fewReversedTextsTakeTheseTurns()
    {
        QFETCH(QString, pattern);
        QFETCH(int, house);
        QFETCH(int, oneIn);
        const QRegularExpression turn(pattern);
        QVERIFY2(turn.isValid(), qPrintable(turn.errorString()));
        int texts = 0;
        QStringList found;
        for (const MeaningRecord &record : parseMeaningFile(builtInMeaningFile()).records) {
            if (record.orientation != u'R' || (house != 0 && record.house != house))
                continue;
            ++texts;
            if (const auto match = turn.match(record.text); match.hasMatch())
                found.append(QStringLiteral("%1/%2R: \"%3\"").arg(record.card).arg(record.house).arg(match.captured()));
        }
        QVERIFY(texts > 0);
        QVERIFY2(found.size() * oneIn <= texts, qPrintable(QStringLiteral("%1 of %2 texts: %3")
                                                               .arg(found.size())
                                                               .arg(texts)
                                                               .arg(found.join(QStringLiteral("; ")))));
    }

    // Works in two passes: collect every word of all readings, then test the hyphenated ones. A
    // single pass would miss a closed spelling that comes after its hyphenated form.
    void everyCompoundIsSpelledOneWay()
    {
        // A word written with a hyphen somewhere is never closed up elsewhere (WELL-BEING, WELLBEING).
        const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z'-]*[A-Za-z]"));
        // The pattern above needs a letter at both ends and so at least two characters; hyphens
        // and apostrophes count only inside a word, which keeps a dash or a closing quote from
        // becoming part of it.
        QSet<QString> words;
        for (const MeaningRecord &record : parseMeaningFile(builtInMeaningFile()).records) {
            // The iterator advances in the body this time, as each match is needed for its text;
            // the header has no step of its own.
            for (auto it = word.globalMatch(record.text); it.hasNext();)
                words.insert(it.next().captured());
        }
        // as_const keeps the loop from asking for mutable iterators, which could make the shared
        // set copy its data.
        for (const QString &compound : std::as_const(words)) {
            if (!compound.contains(u'-'))
                continue;
            // Copies first because remove changes the string in place and the set's element is
            // const. All hyphens go at once, so a word of three parts is compared fully closed up.
            // Two different words that differ by a hyphen alone would fail too, and one of them
            // would have to be reworded.
            const QString closed = QString(compound).remove(u'-');
            QVERIFY2(!words.contains(closed), qPrintable(compound + QStringLiteral(" and ") + closed));
        }
    }

    // Fixes how the splitter treats the edges: empty fields, blank lines, a last line without a
    // line break, a limit on the number of fields, and the backslash escapes decoded by a separate
    // function.
    void theTabSeparatedReaderKeepsLinesAndFieldsAsStored()
    {
        const QList<TsvRecord> records = splitTsv("a\tb\t\n"
                                                  "\n"
                                                  "\tc\n"
                                                  "1\tx\ty\tz");
        // The blank line counts as a record and the last line needs no line break, which makes
        // four. Line numbers start at 1 and include the blank line, so they agree with what an
        // editor shows.
        QCOMPARE(records.size(), 4);
        QCOMPARE(records[0].line, 1);
        // A tab at the end of a line opens one more field, which is empty. In the same way a tab
        // at the start of the third line gives an empty first field, and a blank line has one
        // empty field, not none.
        QCOMPARE(records[0].fields, (QList<QByteArray>{"a", "b", ""}));
        QCOMPARE(records[1].fields, (QList<QByteArray>{""}));
        QCOMPARE(records[2].fields, (QList<QByteArray>{"", "c"}));
        QCOMPARE(records[3].line, 4);
        QCOMPARE(records[3].fields.size(), 4);
        // At most two fields: the second keeps the further tabs.
        const QList<TsvRecord> pairs = splitTsv("1\tx\ty\nno tab\n", 2);
        QCOMPARE(pairs.size(), 2);
        QCOMPARE(pairs[0].fields, (QList<QByteArray>{"1", "x\ty"}));
        // The limit is an upper bound: a line without a tab gives one field, so a caller expecting
        // pairs has to check the size before reading the second.
        QCOMPARE(pairs[1].fields, (QList<QByteArray>{"no tab"}));
        // Only the empty rest after the last line break is no line.
        QCOMPARE(splitTsv("").size(), 0);
        // Two line breaks end two empty lines; what follows the last break is empty and adds no
        // third.
        QCOMPARE(splitTsv("\n\n").size(), 2);
        // Written without the C++ escaping, the input holds \n, \\, \w and a single backslash at
        // the end. The first becomes a line break and the second one backslash; \w is no known
        // escape, so it stays as it is, and so does the lone backslash at the end.
        QCOMPARE(unescapeTsvField(QStringLiteral("one\\ntwo \\\\ three \\windows\\")),
                 QStringLiteral("one\ntwo \\ three \\windows\\"));
    }

    // Each of the three bad lines breaks a different condition: an orientation letter other than U
    // or R, a card that is not a number, and a text field that is absent. The good lines around
    // them show that the parser goes on after a bad line instead of giving up.
    void theFileReaderReportsLinesOfAnotherShape()
    {
        const QByteArray contents = "1\t1\tU\tGOOD.\n"
                                    "1\t1\tX\tBAD SIDE.\n"
                                    "one\t1\tU\tBAD CARD.\n"
                                    "1\t2\tR\n"
                                    "2\t3\tR\tGOOD TOO.\n";
        const MeaningFile file = parseMeaningFile(contents);
        QCOMPARE(file.records.size(), 2);
        QCOMPARE(file.malformedLines, (QList<int>{2, 3, 4}));
        QCOMPARE(file.records[1].text, QStringLiteral("GOOD TOO."));
    }
};

// Generates a main function with a QCoreApplication, so the tests need no display. The moc file
// included after it is required because the Q_OBJECT class is defined in a source file and not in
// a header; without it the class lacks its meta-object code and does not link.
QTEST_GUILESS_MAIN(TestDeck)
#include "tst_deck.moc"
