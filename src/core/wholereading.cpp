// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/wholereading.h"

#include "core/deck.h"
#include "core/tsvfile.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace sothmira {
namespace {

constexpr int MostFamilies = 2;
constexpr int MostPairs = 3;
constexpr int MostWeightedHouses = 2;
constexpr int LifeAreas = RandomHouseCount;

struct Family {
    QString id;
    QList<int> members;
    QString text;
};

struct Pair {
    QString key; // "Isis+Osiris", as the file writes it
    int first = 0;
    int second = 0;
    // Both upright, one reversed, both reversed.
    std::array<QString, 3> texts;
};

// The texts of the file, arranged for the rules.
struct Prose {
    // By kind, then key: every text given under them, in file order.
    QHash<QString, QHash<QString, QStringList>> texts;
    QList<Family> families;
    QList<Pair> pairs;
    // The language the texts are in, whose card names fill them.
    Language language = Language::English;
    // The words the rules put between and beside the names: "and"; the verb
    // after one card and after more ("one card lies", "two cards lie").
    QString andWord = QStringLiteral("and");
    QString liesWord = QStringLiteral("lies");
    QString lieWord = QStringLiteral("lie");

    [[nodiscard]] QStringList all(const QString &kind, const QString &key) const
    {
        return texts.value(kind).value(key);
    }
    [[nodiscard]] QString one(const QString &kind, const QString &key) const
    {
        const QStringList found = all(kind, key);
        return found.isEmpty() ? QString() : found.first();
    }
};

int pairVariant(const QString &variant)
{
    if (variant == QLatin1String("UU"))
        return 0;
    if (variant == QLatin1String("UR"))
        return 1;
    if (variant == QLatin1String("RR"))
        return 2;
    return -1;
}

// A record of the translation stands for the English one of the same kind,
// key and variant; a family by its kind and key alone, as its variant lists
// the members by their English names.
QString recordId(const WholeReadingRecord &record)
{
    const QString variant = record.kind == QLatin1String("family") ? QString() : record.variant;
    return record.kind + u'\t' + record.key + u'\t' + variant;
}

// The English file's records and rules, each text replaced by the
// translation's where it has one, so that a record it lacks reads English.
Prose buildProse(const WholeReadingFile &translation, Language language)
{
    QHash<QString, QString> translated;
    for (const WholeReadingRecord &record : translation.records)
        translated.insert(recordId(record), record.text);
    Prose prose;
    prose.language = language;
    for (const char *word : {"and", "lies", "lie"}) {
        const QString found = translated.value(QStringLiteral("word\t%1\t-").arg(QLatin1String(word)));
        if (found.isEmpty())
            continue;
        if (qstrcmp(word, "and") == 0)
            prose.andWord = found;
        else if (qstrcmp(word, "lies") == 0)
            prose.liesWord = found;
        else
            prose.lieWord = found;
    }
    for (WholeReadingRecord record : parseWholeReadingFile(builtInWholeReadingFile()).records) {
        record.text = translated.value(recordId(record), record.text);
        if (record.kind == QLatin1String("family")) {
            Family family{record.key, {}, record.text};
            for (const QString &name : record.variant.split(u',', Qt::SkipEmptyParts)) {
                if (const int card = cardNamed(name.trimmed()))
                    family.members.append(card);
            }
            prose.families.append(family);
        } else if (record.kind == QLatin1String("pair")) {
            const QStringList names = record.key.split(u'+');
            const int variant = pairVariant(record.variant);
            if (names.size() != 2 || variant < 0)
                continue;
            const int first = cardNamed(names[0]);
            const int second = cardNamed(names[1]);
            auto known = std::find_if(prose.pairs.begin(), prose.pairs.end(),
                                      [&](const Pair &pair) { return pair.key == record.key; });
            if (known == prose.pairs.end()) {
                prose.pairs.append(Pair{record.key, first, second, {}});
                known = prose.pairs.end() - 1;
            }
            known->texts[static_cast<std::size_t>(variant)] = record.text;
        } else {
            prose.texts[record.kind][record.key].append(record.text);
        }
    }
    return prose;
}

const Prose &builtInProse(Language language)
{
    // Built once for each language, the first time any is asked for.
    static const std::array<Prose, AllLanguages.size()> built = [] {
        std::array<Prose, AllLanguages.size()> prose;
        for (std::size_t i = 0; i < AllLanguages.size(); ++i) {
            const Language each = AllLanguages[i];
            const WholeReadingFile translation = each == Language::English
                                                     ? WholeReadingFile{}
                                                     : parseWholeReadingFile(builtInWholeReadingFile(each));
            // A language without its file reads the English one whole, the
            // cards' English names with it, rather than a mixture.
            prose[i] = buildProse(translation, translation.records.isEmpty() ? Language::English : each);
        }
        return prose;
    }();
    return built[static_cast<std::size_t>(language)];
}

// The rules' keys name the cards in English ("return:Thoth"), whatever the
// language of the text.
QString englishName(int card)
{
    const DeckCard *deck = deckCard(card, Language::English);
    return deck ? deck->name : QString();
}

QString cardName(int card, Language language)
{
    const DeckCard *deck = deckCard(card, language);
    return deck ? deck->name : QString();
}

QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// Spanish writes "e" for "y" before a word that begins with the sound i:
// "Osiris e Isis", but "Isis y Horus" and "agua y hielo".
bool beginsWithTheSoundI(const QString &word)
{
    const QString lower = word.toLower();
    const auto isVowel = [](QChar c) { return QStringLiteral("aeiouáéíóú").contains(c); };
    if (lower.startsWith(u'i') || lower.startsWith(u'í'))
        return true;
    if (lower.startsWith(QStringLiteral("hi")) || lower.startsWith(QStringLiteral("hí")))
        return lower.size() == 2 || !isVowel(lower.at(2));
    return false;
}

// "Isis", "Isis and Thoth", "Isis, Thoth and Ra", in the language's words.
QString namesInProse(const QStringList &names, const Prose &prose)
{
    if (names.size() <= 1)
        return names.join(QString());
    QString andWord = prose.andWord;
    if (prose.language == Language::Spanish && andWord == QLatin1String("y") && beginsWithTheSoundI(names.last()))
        andWord = QStringLiteral("e");
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + u' ' + andWord + u' ' + names.last();
}

int wordCount(const QString &text)
{
    return static_cast<int>(text.split(u' ', Qt::SkipEmptyParts).size());
}

// What the rules read of the reading: its shown positions.
struct Laid {
    int shown = 0;
    std::array<int, PositionCount + 1> card{};
    std::array<bool, PositionCount + 1> reversed{};
    std::array<int, PositionCount + 1> house{};
    // By card: the first position it lies in, 0 when it is not laid.
    std::array<int, DeckSize + 1> positionOf{};
    int reversedCount = 0;
    // Chooses among a text's variants: made from the cards as they lie, so
    // the same reading always chooses the same.
    quint32 choice = 0;

    explicit Laid(const Reading &reading)
    {
        shown = reading.shownPositions();
        choice = static_cast<quint32>(reading.spreadKind);
        for (int p = 1; p <= shown; ++p) {
            const auto slot = static_cast<std::size_t>(p);
            card[slot] = reading.cards[slot];
            reversed[slot] = reading.orientations[slot] != Upright;
            house[slot] = reading.houseAt(p);
            positionOf[static_cast<std::size_t>(card[slot])] = p;
            if (reversed[slot])
                ++reversedCount;
            choice = choice * 37u + static_cast<quint32>(card[slot]) * 2u + (reversed[slot] ? 1u : 0u);
        }
    }
    [[nodiscard]] bool lies(int cardNumber) const
    {
        return cardNumber >= 1 && cardNumber <= DeckSize && positionOf[static_cast<std::size_t>(cardNumber)] != 0;
    }
    [[nodiscard]] bool liesReversed(int cardNumber) const
    {
        return lies(cardNumber) && reversed[static_cast<std::size_t>(positionOf[static_cast<std::size_t>(cardNumber)])];
    }
};

QString numberWord(const Prose &prose, int n)
{
    const QString word = prose.one(QStringLiteral("number"), QString::number(n));
    return word.isEmpty() ? QString::number(n) : word;
}

QString houseName(const Prose &prose, int house)
{
    return prose.one(QStringLiteral("house"), QString::number(house));
}

QString filled(QString text, const QHash<QString, QString> &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        text.replace(u'{' + it.key() + u'}', it.value());
        text.replace(u'{' + capitalised(it.key()) + u'}', capitalised(it.value()));
    }
    return text;
}

class Composer {
public:
    Composer(const Reading &reading, const QList<int> &cardsComingBack, const Prose &prose)
        : m_reading(reading), m_laid(reading), m_comingBack(cardsComingBack), m_prose(prose)
    {
    }

    WholeReading compose()
    {
        opening();
        if (reversalsWereAllowed(m_reading))
            balance();
        else
            add(WholeReadingSection::Balance, QStringLiteral("upright:chosen"),
                m_prose.one(QStringLiteral("upright"), QStringLiteral("chosen")));
        overview();
        const bool families = familiesTogether();
        const bool pairs = pairsThatAnswer();
        if (!families && !pairs)
            add(WholeReadingSection::Families, QStringLiteral("apart:%1").arg(sizeKey(false)),
                m_prose.one(QStringLiteral("apart"), sizeKey(false)));
        weight();
        returning();
        closing();
        return m_whole;
    }

    // A spread of many cards finds more to say than fits: the last pairs go
    // first, then the second family, then where the weight lies. The words
    // are counted in English; a translation says the same parts.
    static void keepWithinBounds(WholeReading &whole, const WholeReading &english)
    {
        int words = 0;
        for (const WholeReadingPart &part : english.parts)
            words += wordCount(part.text);
        QList<WholeReadingPart> englishParts = english.parts;
        for (const WholeReadingSection section :
             {WholeReadingSection::Pairs, WholeReadingSection::Families, WholeReadingSection::Weight}) {
            while (words > WholeReadingMostWords) {
                auto last = std::find_if(englishParts.rbegin(), englishParts.rend(),
                                         [section](const WholeReadingPart &part) { return part.section == section; });
                if (last == englishParts.rend())
                    break;
                const auto index = static_cast<qsizetype>(std::distance(englishParts.begin(), std::next(last).base()));
                words -= wordCount(englishParts[index].text);
                englishParts.removeAt(index);
                whole.parts.removeAt(index);
            }
        }
    }

private:
    void add(WholeReadingSection section, const QString &key, const QString &text)
    {
        if (!text.isEmpty())
            m_whole.parts.append(WholeReadingPart{section, key, text});
    }

    // The reading's size: a card alone, a few, or a spread of many.
    QString sizeKey(bool threeSizes) const
    {
        if (m_laid.shown == 1)
            return QStringLiteral("one");
        if (!threeSizes)
            return QStringLiteral("many");
        return m_laid.shown <= 5 ? QStringLiteral("few") : QStringLiteral("many");
    }

    QString chosen(const QStringList &variants, quint32 salt) const
    {
        if (variants.isEmpty())
            return {};
        return variants[static_cast<qsizetype>((m_laid.choice + salt) % static_cast<quint32>(variants.size()))];
    }

    void opening()
    {
        const QString key = sizeKey(true);
        add(WholeReadingSection::Opening, QStringLiteral("opening:") + key,
            filled(chosen(m_prose.all(QStringLiteral("opening"), key), 0),
                   {{QStringLiteral("shown"), numberWord(m_prose, m_laid.shown)}}));
    }

    void balance()
    {
        const int r = m_laid.reversedCount;
        const int n = m_laid.shown;
        QString band;
        if (r == 0)
            band = QStringLiteral("none");
        else if (r == n)
            band = QStringLiteral("all");
        else if (5 * r < 2 * n)
            band = QStringLiteral("few");
        else if (5 * r > 3 * n)
            band = QStringLiteral("most");
        else
            band = QStringLiteral("half");
        add(WholeReadingSection::Balance, QStringLiteral("balance:") + band,
            filled(m_prose.one(QStringLiteral("balance"), band),
                   {{QStringLiteral("reversed"), numberWord(m_prose, r)},
                    {QStringLiteral("shown"), numberWord(m_prose, n)},
                    {QStringLiteral("lie"), r == 1 ? m_prose.liesWord : m_prose.lieWord}}));
    }

    void overview()
    {
        for (int p = 1; p <= m_laid.shown; ++p) {
            const auto slot = static_cast<std::size_t>(p);
            if (m_laid.house[slot] != OverviewHouse)
                continue;
            const QString side = m_laid.reversed[slot] ? QStringLiteral("R") : QStringLiteral("U");
            add(WholeReadingSection::Overview,
                QStringLiteral("overview:%1:%2").arg(side, englishName(m_laid.card[slot])),
                filled(m_prose.one(QStringLiteral("overview"), side),
                       {{QStringLiteral("card"), cardName(m_laid.card[slot], m_prose.language)}}));
            return;
        }
    }

    bool familiesTogether()
    {
        struct Met {
            const Family *family;
            int together;
            int order;
        };
        QList<Met> met;
        int order = 0;
        for (const Family &family : m_prose.families) {
            const auto together = static_cast<int>(
                std::count_if(family.members.begin(), family.members.end(), [&](int c) { return m_laid.lies(c); }));
            if (together >= 2)
                met.append(Met{&family, together, order});
            ++order;
        }
        // The family most present first; between equals, the file's order.
        std::sort(met.begin(), met.end(), [](const Met &a, const Met &b) {
            return a.together != b.together ? a.together > b.together : a.order < b.order;
        });
        for (qsizetype i = 0; i < met.size() && i < MostFamilies; ++i) {
            QStringList names;
            for (int p = 1; p <= m_laid.shown; ++p) {
                const int c = m_laid.card[static_cast<std::size_t>(p)];
                if (met[i].family->members.contains(c))
                    names.append(cardName(c, m_prose.language));
            }
            add(WholeReadingSection::Families, QStringLiteral("family:") + met[i].family->id,
                filled(met[i].family->text, {{QStringLiteral("cards"), namesInProse(names, m_prose)}}));
        }
        return !met.isEmpty();
    }

    bool pairsThatAnswer()
    {
        struct Met {
            const Pair *pair;
            int first;
            int second;
        };
        QList<Met> met;
        for (const Pair &pair : m_prose.pairs) {
            if (!m_laid.lies(pair.first) || !m_laid.lies(pair.second))
                continue;
            const int a = m_laid.positionOf[static_cast<std::size_t>(pair.first)];
            const int b = m_laid.positionOf[static_cast<std::size_t>(pair.second)];
            met.append(Met{&pair, std::min(a, b), std::max(a, b)});
        }
        // In the order the pairs are laid: by their first card's position.
        std::sort(met.begin(), met.end(), [](const Met &x, const Met &y) {
            return x.first != y.first ? x.first < y.first : x.second < y.second;
        });
        for (qsizetype i = 0; i < met.size() && i < MostPairs; ++i) {
            const Pair &pair = *met[i].pair;
            const int reversed = (m_laid.liesReversed(pair.first) ? 1 : 0) + (m_laid.liesReversed(pair.second) ? 1 : 0);
            static const std::array<QString, 3> variants{QStringLiteral("UU"), QStringLiteral("UR"),
                                                         QStringLiteral("RR")};
            add(WholeReadingSection::Pairs,
                QStringLiteral("pair:%1:%2").arg(pair.key, variants[static_cast<std::size_t>(reversed)]),
                pair.texts[static_cast<std::size_t>(reversed)]);
        }
        return !met.isEmpty();
    }

    void weight()
    {
        // Only the twelve life areas: the overview is no area of its own.
        std::array<int, LifeAreas + 1> reversedIn{};
        std::array<int, LifeAreas + 1> positionsIn{};
        std::array<int, LifeAreas + 1> firstPosition{};
        for (int p = 1; p <= m_laid.shown; ++p) {
            const int house = m_laid.house[static_cast<std::size_t>(p)];
            if (house < 1 || house > LifeAreas)
                continue;
            const auto h = static_cast<std::size_t>(house);
            if (m_laid.reversed[static_cast<std::size_t>(p)])
                ++reversedIn[h];
            if (positionsIn[h]++ == 0)
                firstPosition[h] = p;
        }
        const int most = *std::max_element(reversedIn.begin(), reversedIn.end());
        QList<int> heaviest;
        for (int house = 1; house <= LifeAreas; ++house) {
            if (most > 0 && reversedIn[static_cast<std::size_t>(house)] == most)
                heaviest.append(house);
        }
        // Weight spread over many houses gathers nowhere. One sentence names
        // where it lies, so that two houses sharing it are not each said to
        // hold it alone, and a single reversed card is not called many.
        if (!heaviest.isEmpty() && heaviest.size() <= MostWeightedHouses) {
            QString lead = QStringLiteral("two");
            if (heaviest.size() == 1)
                lead = m_laid.reversedCount == 1      ? QStringLiteral("one")
                       : most == m_laid.reversedCount ? QStringLiteral("all")
                                                      : QStringLiteral("most");
            add(WholeReadingSection::Weight, QStringLiteral("weighing:") + lead,
                filled(m_prose.one(QStringLiteral("weighing"), lead),
                       {{QStringLiteral("house"), houseName(m_prose, heaviest.first())},
                        {QStringLiteral("other"), houseName(m_prose, heaviest.last())}}));
            for (int house : heaviest)
                add(WholeReadingSection::Weight, QStringLiteral("weight:%1").arg(house),
                    m_prose.one(QStringLiteral("weight"), QString::number(house)));
        }
        // The house most positions are read in, the first laid among equals.
        int twice = 0;
        for (int house = 1; house <= LifeAreas; ++house) {
            const auto h = static_cast<std::size_t>(house);
            if (positionsIn[h] < 2)
                continue;
            const auto best = static_cast<std::size_t>(twice);
            if (twice == 0 || positionsIn[h] > positionsIn[best]
                || (positionsIn[h] == positionsIn[best] && firstPosition[h] < firstPosition[best]))
                twice = house;
        }
        if (twice != 0)
            add(WholeReadingSection::Weight, QStringLiteral("twice:%1").arg(twice),
                filled(m_prose.one(QStringLiteral("twice"), QStringLiteral("-")),
                       {{QStringLiteral("house"), houseName(m_prose, twice)},
                        {QStringLiteral("count"), numberWord(m_prose, positionsIn[static_cast<std::size_t>(twice)])}}));
    }

    void returning()
    {
        QList<int> back;
        for (int p = 1; p <= m_laid.shown; ++p) {
            const int c = m_laid.card[static_cast<std::size_t>(p)];
            if (m_comingBack.contains(c))
                back.append(c);
        }
        if (back.isEmpty())
            return;
        QStringList names;
        for (int c : back)
            names.append(cardName(c, m_prose.language));
        const QString key = back.size() == 1 ? QStringLiteral("one") : QStringLiteral("several");
        add(WholeReadingSection::Returning, QStringLiteral("returning:") + key,
            filled(m_prose.one(QStringLiteral("returning"), key),
                   {{QStringLiteral("cards"), namesInProse(names, m_prose)}}));
        for (int c : back)
            add(WholeReadingSection::Returning, QStringLiteral("return:") + englishName(c),
                m_prose.one(QStringLiteral("return"), englishName(c)));
    }

    void closing()
    {
        const QHash<QString, QStringList> closings = m_prose.texts.value(QStringLiteral("closing"));
        QStringList keys = closings.keys();
        std::sort(keys.begin(), keys.end());
        if (keys.isEmpty())
            return;
        const QString key = chosen(keys, 7u);
        add(WholeReadingSection::Closing, QStringLiteral("closing:") + key, closings.value(key).value(0));
    }

    const Reading &m_reading;
    const Laid m_laid;
    const QList<int> &m_comingBack;
    const Prose &m_prose;
    WholeReading m_whole;
};

} // namespace

QStringList WholeReading::keys() const
{
    QStringList result;
    for (const WholeReadingPart &part : parts)
        result.append(part.key);
    return result;
}

QStringList WholeReading::paragraphs() const
{
    QStringList result;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0 && parts[i].section == parts[i - 1].section && parts[i].section != WholeReadingSection::Kept)
            result.last() += u' ' + parts[i].text;
        else
            result.append(parts[i].text);
    }
    return result;
}

QString WholeReading::text() const
{
    return paragraphs().join(QStringLiteral("\n\n"));
}

WholeReading wholeReadingFromText(const QString &text)
{
    WholeReading kept;
    for (const QString &paragraph : text.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts)) {
        if (!paragraph.trimmed().isEmpty())
            kept.parts.append({WholeReadingSection::Kept, QStringLiteral("kept"), paragraph.trimmed()});
    }
    return kept;
}

bool reversalsWereAllowed(const Reading &reading)
{
    return reading.reversalsAllowed;
}

namespace {

WholeReading composed(const Reading &reading, const QList<int> &cardsComingBack, const Prose &prose)
{
    if (!reading.isComplete())
        return {};
    const Prose &english = builtInProse(Language::English);
    WholeReading englishWhole = Composer(reading, cardsComingBack, english).compose();
    if (&prose == &english) {
        Composer::keepWithinBounds(englishWhole, englishWhole);
        return englishWhole;
    }
    WholeReading whole = Composer(reading, cardsComingBack, prose).compose();
    // Every record reads English where the translation lacks it, so the same
    // rules choose the same parts: only their texts differ.
    Composer::keepWithinBounds(whole, whole.keys() == englishWhole.keys() ? englishWhole : whole);
    return whole;
}

} // namespace

WholeReading composeWholeReading(const Reading &reading, const QList<int> &cardsComingBack)
{
    return composed(reading, cardsComingBack, builtInProse(textLanguage()));
}

WholeReading composeWholeReading(const Reading &reading, const QList<int> &cardsComingBack,
                                 const WholeReadingFile &translation, Language language)
{
    return composed(reading, cardsComingBack, buildProse(translation, language));
}

WholeReadingFile parseWholeReadingFile(const QByteArray &contents)
{
    WholeReadingFile result;
    for (const TsvRecord &line : splitTsv(contents)) {
        const QList<QByteArray> &fields = line.fields;
        if (fields.size() == 1 && (fields[0].isEmpty() || fields[0].startsWith('#')))
            continue;
        if (fields.size() != 4 || fields[0].isEmpty() || fields[1].isEmpty() || fields[3].isEmpty()) {
            result.malformedLines.append(line.line);
            continue;
        }
        result.records.append(WholeReadingRecord{QString::fromUtf8(fields[0]), QString::fromUtf8(fields[1]),
                                                 QString::fromUtf8(fields[2]), QString::fromUtf8(fields[3]),
                                                 line.line});
    }
    return result;
}

QByteArray builtInWholeReadingFile()
{
    return readResource(QStringLiteral(":/deck/wholereading.tsv"));
}

QByteArray builtInWholeReadingFile(Language language)
{
    if (language == Language::English)
        return builtInWholeReadingFile();
    return readResource(translatedTextsPath(language, QStringLiteral("wholereading.tsv")));
}

int cardNamed(const QString &name)
{
    for (int card = 1; card <= DeckSize; ++card) {
        if (deckCard(card, Language::English)->name == name)
            return card;
    }
    return 0;
}

} // namespace sothmira
