// SPDX-License-Identifier: GPL-3.0-or-later
// The table with the reader's own rules: cards laid all upright when
// reversed cards are off, and spreads of the reader's own, kept in the
// journal, laid, and reopened as they were laid whatever became of them.
#include "../print/recordingsurface.h"
#include "fakes.h"
#include "mainwindownames.h"
#include "menuclick.h"
#include "testmain.h"

#include "core/deck.h"
#include "core/fixedtext.h"
#include "core/spreadfile.h"
#include "core/spreads.h"
#include "journal/journal.h"
#include "ui/look.h"
#include "ui/mainwindow.h"
#include "ui/readingentrydialog.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace sothmira;
using namespace sothmira::testing;

namespace {

// Thirteen positions in a ring and its centre, houses fixed and drawn.
Spread thirteenOfMyOwn(const QString &name = QStringLiteral("Thirteen of mine"))
{
    std::vector<DesignedPosition> positions;
    for (int i = 0; i < 12; ++i)
        positions.push_back({QPoint(3464 + (i % 6) * 860, i < 6 ? 2501 : 6254),
                             QStringLiteral("Place %1 — ställe").arg(i + 1), i % 3 == 0 ? i / 3 + 1 : 0});
    positions.push_back({QPoint(5637, 4447), QStringLiteral("The whole"), 13});
    return designedSpread(name, QStringLiteral("My heading"), positions);
}

struct SeenPosition {
    QPoint place;
    QString label;
    int card;
    int orientation;
    int house;
    QString interpretation;

    friend bool operator==(const SeenPosition &, const SeenPosition &) = default;
};

} // namespace

class TestOwnSpreads : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<Journal> m_journal;
    std::unique_ptr<MixingRandomSource> m_random;
    FixedClock m_clock;
    RecordingAgentCharacter m_agent;
    std::unique_ptr<MainWindow> m_form;
    std::optional<bool> m_rememberedReversed;
    bool m_reversedSetting = true;
    QList<QStringList> m_printed;

    MainWindow &form() { return *m_form; }
    // Readings are kept on a thread of their own.
    void waitForTheJournal() { QTRY_VERIFY(!form().isKeepingReadings()); }

    void makeWindow(unsigned seed, bool withJournal)
    {
        m_form.reset();
        m_random = std::make_unique<MixingRandomSource>(seed);
        MainWindowServices services{*m_random, m_clock, m_agent};
        if (withJournal) {
            if (!m_journal)
                m_journal = std::make_unique<Journal>(m_folder->filePath(QStringLiteral("journal.sqlite")));
            services.journal = m_journal.get();
        }
        services.reversedCardsSetting = [this] { return m_reversedSetting; };
        services.rememberReversedCards = [this](bool on) { m_rememberedReversed = on; };
        services.printer = [this]() -> std::unique_ptr<PrintSurface> {
            struct Keeping final : PrintSurface {
                explicit Keeping(QList<QStringList> &pages) : into(pages) {}
                bool setFontSize(int points) override { return surface.setFontSize(points); }
                bool printLine(const QString &text) override { return surface.printLine(text); }
                bool newPage() override { return surface.newPage(); }
                bool endDocument() override
                {
                    into = surface.pages;
                    return surface.endDocument();
                }
                RecordingSurface surface;
                QList<QStringList> &into;
            };
            return std::make_unique<Keeping>(m_printed);
        };
        m_form = std::make_unique<MainWindow>(services);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    // What a person sees of each shown position, opening them one by one.
    QList<SeenPosition> readTheTable()
    {
        QList<SeenPosition> seen;
        MainWindow &f = form();
        for (int p = 1; p <= PositionCount; ++p) {
            QPushButton *button = positionButton(f, p);
            if (!button->isVisibleTo(&f))
                break;
            const QPoint place = button->pos();
            click(button);
            seen.append({place, positionBox(f)->text(), f.openCard()->card, f.openCard()->orientation,
                         f.openCard()->house, cardTexts(f).body->text()});
            click(returnButton(f));
        }
        return seen;
    }

private Q_SLOTS:
    void initTestCase() { installFontSubstitutions(); }

    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
        m_rememberedReversed.reset();
        m_reversedSetting = true;
        m_printed.clear();
    }

    void cleanup()
    {
        m_form.reset();
        m_journal.reset();
        m_folder.reset();
    }

    // Without reversed cards the draws run as before, so every card and
    // house, and whatever is drawn after them, is as the same seed gives
    // with them; only the orientations lie upright.
    void withoutReversedCardsEveryCardLiesUprightAndTheDrawsAreTheSame()
    {
        constexpr int Shuffles = 1000;
        const auto shuffle = [this](std::vector<Reading> &into) {
            for (int i = 0; i < Shuffles; ++i) {
                form().shuffleAndLay();
                into.push_back(form().session().reading);
                form().endReading();
            }
            // What follows the draws follows on as well.
            into.back().question = QString::number(m_random->next());
        };
        std::vector<Reading> withReversals;
        makeWindow(77, false);
        QVERIFY(menuItem(form(), "Reversed_Cards")->isChecked());
        shuffle(withReversals);

        std::vector<Reading> upright;
        makeWindow(77, false);
        QVERIFY(clickMenuItem(form(), {QStringLiteral("Card_Spreads"), QStringLiteral("Reversed_Cards")}));
        QVERIFY(!menuItem(form(), "Reversed_Cards")->isChecked());
        QCOMPARE(m_rememberedReversed, std::optional<bool>(false));
        shuffle(upright);

        int reversedBefore = 0;
        for (int i = 0; i < Shuffles; ++i) {
            const Reading &a = withReversals[static_cast<std::size_t>(i)];
            const Reading &b = upright[static_cast<std::size_t>(i)];
            QCOMPARE(b.cards, a.cards);
            QCOMPARE(b.randomHouses, a.randomHouses);
            QVERIFY(a.reversalsAllowed);
            QVERIFY(!b.reversalsAllowed);
            for (int p = 1; p <= PositionCount; ++p) {
                QCOMPARE(b.orientations[static_cast<std::size_t>(p)], Upright);
                reversedBefore += a.orientations[static_cast<std::size_t>(p)] == Reversed ? 1 : 0;
            }
        }
        QVERIFY(reversedBefore > Shuffles);
        QCOMPARE(upright.back().question, withReversals.back().question);
    }

    void theChoiceOfReversedCardsIsRememberedAndKeptWithTheReading()
    {
        m_reversedSetting = false;
        makeWindow(5, true);
        QVERIFY(!menuItem(form(), "Reversed_Cards")->isChecked());
        form().shuffleAndLay();
        waitForTheJournal();
        const auto id = form().keptReadingId();
        QVERIFY(id);
        QVERIFY(!m_journal->entry(*id)->reading.reversalsAllowed);
        for (const SeenPosition &seen : readTheTable())
            QCOMPARE(seen.orientation, Upright);
        form().endReading();
        QVERIFY(clickMenuItem(form(), {QStringLiteral("Card_Spreads"), QStringLiteral("Reversed_Cards")}));
        QCOMPARE(m_rememberedReversed, std::optional<bool>(true));
        form().shuffleAndLay();
        waitForTheJournal();
        QVERIFY(m_journal->entry(*form().keptReadingId())->reading.reversalsAllowed);
    }

    // The reader's spread, chosen in Card Spreads, lays and opens as it
    // was designed; kept, it comes back as it was laid after it is changed
    // and after it is removed: on the table, printed and exported.
    void anOwnSpreadIsLaidAndKeptAsItWasLaid()
    {
        makeWindow(9, true);
        const Spread designed = thirteenOfMyOwn();
        QVERIFY(m_journal->open());
        const auto spreadId = m_journal->saveSpread(0, designed);
        QVERIFY2(spreadId, qPrintable(m_journal->takeProblem()));

        QVERIFY(clickMenuItem(form(), {QStringLiteral("Card_Spreads"), QStringLiteral("Own_Spread_1")}));
        QCOMPARE(menuItem(form(), "Own_Spread_1")->text(), QStringLiteral("Thirteen of mine"));
        QVERIFY(menuItem(form(), "Own_Spread_1")->isChecked());
        QVERIFY(!spreadItem(form(), 2)->isChecked());
        QCOMPARE(spreadNameLabel(form())->text(), QStringLiteral("Thirteen of mine"));

        click(shuffleButton(form()));
        QCOMPARE(form().readingState(), ReadingState::Laid);
        const Reading laid = form().session().reading;
        const QList<SeenPosition> seen = readTheTable();
        QCOMPARE(seen.size(), 13);
        for (int p = 1; p <= 13; ++p) {
            const auto index = static_cast<std::size_t>(p - 1);
            const SeenPosition &position = seen[p - 1];
            QCOMPARE(position.place, QPoint(twips(designed.places[index].x()), twips(designed.places[index].y())));
            QCOMPARE(position.label, toQString(designed.labels[index].text));
            const PositionLabel &label = designed.labels[index];
            const int house = label.fixedHouse != 0 ? label.fixedHouse
                                                    : laid.randomHouses[static_cast<std::size_t>(label.randomSlot)];
            QCOMPARE(position.house, house);
            QCOMPARE(position.interpretation, *meaningText(position.card, house, position.orientation));
        }
        QVERIFY(clickMenuItem(form(), {QStringLiteral("Print_Control"), QStringLiteral("Print_Reading")}));
        const QList<QStringList> printedAsLaid = m_printed;
        QVERIFY(!printedAsLaid.isEmpty());
        QVERIFY(printedAsLaid.front().contains(QStringLiteral("My heading")));
        waitForTheJournal();
        const auto readingId = form().keptReadingId();
        QVERIFY(readingId);
        form().endReading();

        // Changed, then removed: the kept reading does not change.
        Spread changed = designed;
        changed.labels[0].text = "Something else";
        changed.places[0] = QPoint(3343, 4447);
        QVERIFY(m_journal->saveSpread(*spreadId, changed));
        QVERIFY(m_journal->removeSpread(*spreadId));
        QVERIFY(m_journal->spreads().empty());

        QVERIFY(form().layKeptReading(*readingId));
        QCOMPARE(readTheTable(), seen);
        m_printed.clear();
        QVERIFY(clickMenuItem(form(), {QStringLiteral("Print_Control"), QStringLiteral("Print_Reading")}));
        QCOMPARE(m_printed, printedAsLaid);
        QCOMPARE(m_journal->entry(*readingId)->reading, laid);

        const QString exported = m_folder->filePath(QStringLiteral("export.json"));
        QVERIFY(m_journal->exportJson(exported));
        QFile file(exported);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject top = QJsonDocument::fromJson(file.readAll()).object();
        QCOMPARE(top.value(QLatin1String("version")).toInt(), Journal::ExportFormatVersion);
        const QJsonObject reading = top.value(QLatin1String("readings")).toArray().at(0).toObject();
        QCOMPARE(reading.value(QLatin1String("spread")).toInt(), 0);
        QCOMPARE(reading.value(QLatin1String("spread_copy")).toObject(), spreadToJson(designed));
        Journal other(m_folder->filePath(QStringLiteral("other.sqlite")));
        QCOMPARE(other.importJson(exported).added, 1);
        QCOMPARE(other.entry(other.find().front().id)->reading, laid);
    }

    // Whatever a person names a spread or its positions is shown as typed:
    // never as markup, and an ampersand in the menu is no access key.
    void theTextsOfAnOwnSpreadAreShownAsTyped()
    {
        makeWindow(5, true);
        const QString name = QStringLiteral("<b>Moon</b> &amp; Sun & Stars");
        const QString text = QStringLiteral("<i>hidden</i> &amp; & shown");
        const Spread designed = designedSpread(name, name, {{QPoint(5637, 4447), text, 0}});
        QVERIFY(m_journal->open());
        QVERIFY(m_journal->saveSpread(0, designed));

        QVERIFY(clickMenuItem(form(), {QStringLiteral("Card_Spreads"), QStringLiteral("Own_Spread_1")}));
        QAction *item = menuItem(form(), "Own_Spread_1");
        QCOMPARE(item->text(), QStringLiteral("<b>Moon</b> &&amp; Sun && Stars"));
        QCOMPARE(item->iconText(), name);

        // The label looks as a label of the same text in plain text does;
        // a name longer than its line ends in an ellipsis, whole in the tooltip.
        ClickLabel *shown = spreadNameLabel(form());
        QCOMPARE(shown->text(), shown->fontMetrics().elidedText(name, Qt::ElideRight, shown->contentsRect().width()));
        QCOMPARE(shown->toolTip(), shown->text() == name ? QString() : name);
        QLabel plain(shown->text());
        plain.setTextFormat(Qt::PlainText);
        plain.setFont(shown->font());
        plain.setPalette(shown->palette());
        plain.setAutoFillBackground(shown->autoFillBackground());
        plain.setAlignment(shown->alignment());
        plain.setWordWrap(shown->wordWrap());
        plain.resize(shown->size());
        QCOMPARE(shown->grab().toImage(), plain.grab().toImage());

        click(shuffleButton(form()));
        const QList<SeenPosition> seen = readTheTable();
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen.front().label, text);
        QVERIFY(clickMenuItem(form(), {QStringLiteral("Print_Control"), QStringLiteral("Print_Reading")}));
        QVERIFY(!m_printed.isEmpty());
        QVERIFY(m_printed.front().contains(name));
        QVERIFY(m_printed.front().join(u'\n').contains(text));
    }

    // Entered by hand in a spread of one's own, with reversed cards off:
    // kept with its spread as laid, and with no reversals where none lay.
    void aReadingEnteredByHandInAnOwnSpreadKeepsItsSpread()
    {
        m_reversedSetting = false;
        makeWindow(3, true);
        const Spread designed = thirteenOfMyOwn(QStringLiteral("Entered in mine"));
        QVERIFY(m_journal->open());
        QVERIFY(m_journal->saveSpread(0, designed));
        ReadingEntryDialog dialog(*m_random);
        dialog.offerOwnSpreads(m_journal->spreads());
        dialog.show();
        auto *spreads = dialog.findChild<QComboBox *>(QStringLiteral("EntrySpread"));
        spreads->setCurrentIndex(spreads->findText(QStringLiteral("Entered in mine")));
        QVERIFY(dialog.chosenSpread() && *dialog.chosenSpread() == designed);
        for (int p = 1; p <= 13; ++p) {
            auto *card = dialog.findChild<QComboBox *>(QStringLiteral("EntryCard%1").arg(p));
            QVERIFY(card->isVisible());
            card->setCurrentIndex(card->findData(p + 5));
        }
        // What each position stands for is shown beside it.
        bool shown = false;
        for (QLabel *label : dialog.findChildren<QLabel *>())
            shown = shown || (label->isVisible() && label->text() == QStringLiteral("The whole"));
        QVERIFY(shown);
        click(dialog.findChild<QPushButton *>(QStringLiteral("EntryOk")));
        const Reading entered = dialog.reading();
        QVERIFY(entered.isComplete());
        QVERIFY(entered.laidSpread && *entered.laidSpread == designed);
        QVERIFY(form().layEnteredReading(entered));
        waitForTheJournal();
        const auto kept = m_journal->entry(*form().keptReadingId());
        QVERIFY(kept);
        QVERIFY(*kept->reading.laidSpread == designed);
        QVERIFY(!kept->reading.reversalsAllowed);
        QCOMPARE(readTheTable().size(), 13);
    }
};

SOTHMIRA_TEST_MAIN(TestOwnSpreads)
#include "tst_ownspreads.moc"
