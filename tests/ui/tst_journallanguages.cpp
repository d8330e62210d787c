// SPDX-License-Identifier: GPL-3.0-or-later
// The journal's windows in Spanish, French and German: each opens in the
// language in force, fits a screen of 800 x 600 with every caption whole,
// and follows a change of language while it is open. English is held by the
// windows' own tests, which run in English.
#include "journalfixture.h"

#include "core/deck.h"
#include "core/language.h"
#include "core/randomsource.h"
#include "core/spreads.h"
#include "ui/journalmenu.h"
#include "ui/journalwindow.h"
#include "ui/readingentrydialog.h"
#include "ui/readingnotesdialog.h"
#include "ui/spreaddesigner.h"
#include "ui/statisticswindow.h"
#include "ui/windowlanguage.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeView>

#include <memory>

using namespace sothmira;
using sothmira::testing::at;
using sothmira::testing::JournalFixture;
using sothmira::testing::makeReading;

namespace {

// The window's table, as far as the Journal menu's captions need one.
class NoTable final : public JournalTable {
public:
    QWidget *tableWindow() override { return &m_window; }
    bool readingLaid() const override { return false; }
    const Reading &laidReading() const override { return m_reading; }
    QStringList laidWholeReading() const override { return {}; }
    std::optional<qint64> keptReadingId() const override { return std::nullopt; }
    Journal *openJournal() override { return nullptr; }
    bool layKeptReading(qint64) override { return false; }
    bool layEnteredReading(const Reading &) override { return false; }
    void forgetKeptReading() override {}
    void setKeepReadings(bool) override {}

private:
    QWidget m_window;
    Reading m_reading;
};

// What each window shows in one language: a few texts that only a
// translation puts there.
struct Expected {
    QString journalName;
    QString openButton;
    QString spreadHeading;
    QString status;
    QString statisticsHeading;
    QString statisticsSummary;
    QString entryHeading;
    QString entryReversed;
    QString notesCaption;
    QString designerHeading;
    QString designerSave;
    QString menuOpenJournal;
};

Expected expectedIn(Language language)
{
    switch (language) {
    case Language::Spanish:
        return {QStringLiteral("Diario"),
                QStringLiteral("&Abrir en la mesa"),
                QStringLiteral("Tirada"),
                QStringLiteral("2 lecturas mostradas."),
                QStringLiteral("Lo que vuelve una y otra vez"),
                QStringLiteral("2 lecturas en el diario."),
                QStringLiteral("Anotar una lectura"),
                QStringLiteral("Invertida"),
                QStringLiteral("&Lo que salió de ella:"),
                QStringLiteral("Diseñar una tirada"),
                QStringLiteral("&Guardar"),
                QStringLiteral("Abrir diario...")};
    case Language::French:
        return {QStringLiteral("Journal"),
                QStringLiteral("&Ouvrir sur la table"),
                QStringLiteral("Tirage"),
                QStringLiteral("2 tirages affichés."),
                QStringLiteral("Ce qui revient sans cesse"),
                QStringLiteral("2 tirages dans le journal."),
                QStringLiteral("Saisir un tirage"),
                QStringLiteral("Renversée"),
                QStringLiteral("&Ce qui en est advenu\u00a0:"),
                QStringLiteral("Créer un tirage"),
                QStringLiteral("Enre&gistrer"),
                QStringLiteral("Ouvrir le journal...")};
    case Language::German:
        return {QStringLiteral("Journal"),
                QStringLiteral("Auf den &Tisch legen"),
                QStringLiteral("Legung"),
                QStringLiteral("2 Legungen angezeigt."),
                QStringLiteral("Was immer wiederkehrt"),
                QStringLiteral("2 Legungen im Journal."),
                QStringLiteral("Legung eingeben"),
                QStringLiteral("Umgekehrt"),
                QStringLiteral("&Was daraus wurde:"),
                QStringLiteral("Legung entwerfen"),
                QStringLiteral("&Speichern"),
                QStringLiteral("Journal öffnen...")};
    case Language::English:
        break;
    }
    return {QStringLiteral("Journal"),
            QStringLiteral("&Open on Table"),
            QStringLiteral("Spread"),
            QStringLiteral("2 readings shown."),
            QStringLiteral("What keeps coming back"),
            QStringLiteral("2 readings in the journal."),
            QStringLiteral("Enter a Reading"),
            QStringLiteral("Reversed"),
            QStringLiteral("&What came of it:"),
            QStringLiteral("Design a Spread"),
            QStringLiteral("&Save"),
            QStringLiteral("Open Journal...")};
}

template <typename T>
T *in(QWidget &window, const char *name)
{
    auto *found = window.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no %s in %s", name, qPrintable(window.objectName()));
    return found;
}

QLabel *labelFor(QWidget &window, const char *buddyName)
{
    QWidget *buddy = in<QWidget>(window, buddyName);
    for (QLabel *label : window.findChildren<QLabel *>()) {
        if (label->buddy() == buddy)
            return label;
    }
    qFatal("no caption for %s", buddyName);
}

// A card whose name differs between English and `language`, so that a name
// left in English shows.
int cardNamedOtherwise(Language language)
{
    for (int card = 1; card <= DeckSize; ++card) {
        if (deckCard(card, language)->name != deckCard(card, Language::English)->name)
            return card;
    }
    return 0;
}

// The first of the program's spreads, in menu order, whose shown name in
// `language` differs from its English one.
const Spread *spreadNamedOtherwise(Language language)
{
    for (int kind : spreadKindsInMenuOrder()) {
        const Spread *spread = spreadByKind(kind);
        setTextLanguage(language);
        const QString shown = shownSpreadName(*spread);
        setTextLanguage(Language::English);
        if (shown != shownSpreadName(*spread))
            return spread;
    }
    return nullptr;
}

// The journal's windows, open on a journal of two readings.
struct OpenWindows {
    explicit OpenWindows(JournalFixture &fixture)
        : journal(fixture.journal()), statistics(fixture.journal()), entry(random),
          notes(fixture.journal(), fixture.journal().find().front().id, nullptr),
          designer(&fixture.journal(), standardJournalDialogs()), menu(table, {nullptr, nullptr, nullptr, random}, &bar)
    {
    }

    QList<QWidget *> windows() { return {&journal, &statistics, &entry, &notes, &designer}; }

    MixingRandomSource random{3};
    NoTable table;
    QMenu bar;
    JournalWindow journal;
    StatisticsWindow statistics;
    ReadingEntryDialog entry;
    ReadingNotesDialog notes;
    SpreadDesigner designer;
    JournalMenu menu;
};

void checkTexts(OpenWindows &open, Language language)
{
    const Expected expected = expectedIn(language);
    QCOMPARE(open.journal.accessibleName(), expected.journalName);
    QCOMPARE(in<QPushButton>(open.journal, "JournalOpen")->text(), expected.openButton);
    QCOMPARE(in<QTreeView>(open.journal, "JournalList")->model()->headerData(2, Qt::Horizontal).toString(),
             expected.spreadHeading);
    QCOMPARE(in<QLabel>(open.journal, "JournalStatus")->text(), expected.status);
    QCOMPARE(in<QLabel>(open.statistics, "StatisticsHeading")->text(), expected.statisticsHeading);
    QVERIFY2(in<QLabel>(open.statistics, "StatisticsSummary")->text().startsWith(expected.statisticsSummary),
             qPrintable(in<QLabel>(open.statistics, "StatisticsSummary")->text()));
    QCOMPARE(in<QLabel>(open.entry, "ReadingEntryHeading")->text(), expected.entryHeading);
    QCOMPARE(in<QCheckBox>(open.entry, "EntryReversed1")->text(), expected.entryReversed);
    QCOMPARE(labelFor(open.notes, "ReadingOutcome")->text(), expected.notesCaption);
    QCOMPARE(in<QLabel>(open.designer, "DesignerHeading")->text(), expected.designerHeading);
    QCOMPARE(in<QPushButton>(open.designer, "DesignerSave")->text(), expected.designerSave);
    QCOMPARE(open.bar.findChild<QAction *>(QStringLiteral("Open_Journal"))->text(), expected.menuOpenJournal);

    // The cards', spreads' and positions' names are the core's, in the language in force.
    QCOMPARE(in<QPushButton>(open.designer, "DesignerPosition1")->text(), shownPositionCaption(1));
    QCOMPARE(in<QComboBox>(open.entry, "EntrySpread")->itemText(0),
             shownMenuCaption(*spreadByKind(spreadKindsInMenuOrder().front())));
    const int card = cardNamedOtherwise(language);
    if (card != 0) {
        const QString name = deckCard(card, language)->name;
        QCOMPARE(in<QComboBox>(open.journal, "JournalCardFilter")->itemText(card), name);
        QCOMPARE(in<QComboBox>(open.entry, "EntryCard1")->itemText(card), name);
    }
}

// The items of each menu or window reached by Alt and a letter, each by its own.
void checkAccelerators(const QList<QWidget *> &windows)
{
    for (QWidget *window : windows) {
        QHash<QChar, QString> taken;
        const auto note = [&](const QString &text) {
            const qsizetype amp = text.indexOf(u'&');
            if (amp < 0 || amp + 1 >= text.size())
                return;
            const QChar key = text.at(amp + 1).toLower();
            QVERIFY2(!taken.contains(key), qPrintable(QStringLiteral("%1: \"%2\" and \"%3\" share Alt+%4")
                                                          .arg(window->objectName(), taken.value(key), text, key)));
            taken.insert(key, text);
        };
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            if (button->isVisibleTo(window))
                note(button->text());
        }
        for (QLabel *label : window->findChildren<QLabel *>()) {
            if (label->buddy() && label->isVisibleTo(window))
                note(label->text());
        }
    }
}

} // namespace

class TestJournalLanguages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { applyLanguage(Language::English); }

    void eachWindowOpensInTheLanguage_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addRow("es") << Language::Spanish;
        QTest::addRow("fr") << Language::French;
        QTest::addRow("de") << Language::German;
    }

    void eachWindowOpensInTheLanguage()
    {
        QFETCH(Language, language);
        JournalFixture fixture;
        fixture.keep(makeReading(at(2024, 5, 1), 2, QStringLiteral("A question"), 1, {2}));
        fixture.keep(makeReading(at(2024, 6, 1), 4, {}, 5));
        const Spread *spread = spreadNamedOtherwise(language);
        applyLanguage(language);
        OpenWindows open(fixture);
        checkTexts(open, language);
        checkAccelerators(open.windows());
        QVERIFY(spread);
        const QString shownName = shownSpreadName(*spread);
        auto *spreadFilter = in<QComboBox>(open.journal, "JournalSpreadFilter");
        QVERIFY2(spreadFilter->findText(shownName) > 0, qPrintable(shownName));
        // A spread of one's own begun from the program's is in the words shown.
        auto *startFrom = in<QComboBox>(open.designer, "DesignerStartFrom");
        startFrom->setCurrentIndex(startFrom->findText(shownMenuCaption(*spread)));
        in<QPushButton>(open.designer, "DesignerStartFromButton")->click();
        QCOMPARE(in<QLineEdit>(open.designer, "DesignerName")->text(), shownName);
        QCOMPARE(in<QLineEdit>(open.designer, "DesignerPositionText")->text(), shownPositionText(*spread, 1));
    }

    void everyWindowFitsWithItsCaptionsWhole_data() { eachWindowOpensInTheLanguage_data(); }

    void everyWindowFitsWithItsCaptionsWhole()
    {
        QFETCH(Language, language);
        JournalFixture fixture;
        fixture.keep(makeReading(at(2024, 5, 1), 2, QStringLiteral("A question"), 1, {2}));
        fixture.keep(makeReading(at(2024, 6, 1), 4, {}, 5));
        applyLanguage(language);
        OpenWindows open(fixture);
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        // With a title bar and borders, each window stays on the screen.
        const QSize frame(16, 40);
        for (QWidget *window : open.windows()) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            const QString where =
                QStringLiteral("%1 at %2 x %3").arg(window->objectName()).arg(window->width()).arg(window->height());
            QVERIFY2(window->width() + frame.width() <= screen.width()
                         && window->height() + frame.height() <= screen.height(),
                     qPrintable(where));
            QVERIFY2(window->minimumSizeHint().width() <= window->width()
                         && window->minimumSizeHint().height() <= window->height(),
                     qPrintable(where));
            // A button narrower than its caption would cut it; the designer's
            // miniature positions are small by design, in every language.
            for (QPushButton *button : window->findChildren<QPushButton *>()) {
                const bool fixedSize = button->minimumSize() == button->maximumSize();
                if (button->isVisible() && !button->text().isEmpty() && !fixedSize)
                    QVERIFY2(button->width() >= button->sizeHint().width(),
                             qPrintable(where + QStringLiteral(": ") + button->text()));
            }
        }
        // The list's headings of fixed width are whole.
        auto *header = in<QTreeView>(open.journal, "JournalList")->header();
        for (int column :
             {int(JournalTableModel::LaidAt), int(JournalTableModel::Spread), int(JournalTableModel::Origin)}) {
            const QString heading = header->model()->headerData(column, Qt::Horizontal).toString();
            QVERIFY2(header->fontMetrics().horizontalAdvance(heading) + 8 <= header->sectionSize(column),
                     qPrintable(heading));
        }
    }

    void openWindowsFollowAChangeOfLanguage_data() { eachWindowOpensInTheLanguage_data(); }

    void openWindowsFollowAChangeOfLanguage()
    {
        QFETCH(Language, language);
        JournalFixture fixture;
        fixture.keep(makeReading(at(2024, 5, 1), 2, QStringLiteral("A question"), 1, {2}));
        fixture.keep(makeReading(at(2024, 6, 1), 4, {}, 5));
        OpenWindows open(fixture);
        const QString englishJournalTexts = in<QPushButton>(open.journal, "JournalDeleteAll")->text();
        // What the person typed or chose stays through the change.
        in<QLineEdit>(open.designer, "DesignerName")->setText(QStringLiteral("My own"));
        in<QPlainTextEdit>(open.notes, "ReadingNote")->setPlainText(QStringLiteral("Typed before"));
        in<QComboBox>(open.entry, "EntryCard1")->setCurrentIndex(7);

        applyLanguage(language);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        checkTexts(open, language);
        checkAccelerators(open.windows());
        QCOMPARE(in<QLineEdit>(open.designer, "DesignerName")->text(), QStringLiteral("My own"));
        QCOMPARE(in<QPlainTextEdit>(open.notes, "ReadingNote")->toPlainText(), QStringLiteral("Typed before"));
        QCOMPARE(in<QComboBox>(open.entry, "EntryCard1")->currentIndex(), 7);

        // And back: English exactly as it was.
        applyLanguage(Language::English);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        checkTexts(open, Language::English);
        QCOMPARE(in<QPushButton>(open.journal, "JournalDeleteAll")->text(), englishJournalTexts);
    }
};

QTEST_MAIN(TestJournalLanguages)
#include "tst_journallanguages.moc"
