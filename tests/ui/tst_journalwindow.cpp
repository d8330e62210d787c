// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyphcheck.h"
#include "journalfixture.h"

#include "core/deck.h"
#include "core/language.h"
#include "core/spreads.h"
#include "ui/journalwindow.h"
#include "ui/readingnotesdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

using namespace sothmira;
using sothmira::testing::at;
using sothmira::testing::JournalFixture;
using sothmira::testing::makeReading;
using sothmira::testing::missingGlyphs;

namespace {

// Answers the window's questions as the test says, and keeps what it was told.
struct Answers {
    bool confirm = true;
    QString fileToSave;
    QString fileToOpen;
    QStringList questions;
    QStringList told;
    int pdfs = 0;
    // What the last PDF was to end with.
    QStringList pdfWholeReading;

    JournalDialogs dialogs()
    {
        JournalDialogs d;
        d.confirm = [this](QWidget *, const QString &question) {
            questions << question;
            return confirm;
        };
        d.fileToSave = [this](QWidget *, const QString &, const QString &, const QString &) { return fileToSave; };
        d.fileToOpen = [this](QWidget *, const QString &, const QString &) { return fileToOpen; };
        d.tell = [this](QWidget *, const QString &text) { told << text; };
        d.printPdf = [this](const Reading &reading, const QStringList &wholeReading, const QString &file) {
            ++pdfs;
            pdfWholeReading = wholeReading;
            QFile out(file);
            return reading.isComplete() && out.open(QIODevice::WriteOnly) && out.write("%PDF-1.4\n") > 0;
        };
        return d;
    }
};

// Gives an empty array when the file cannot be opened. A caller comparing two results must first
// check that one is not empty, or two failures would look like equal contents.
QByteArray contentsOf(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

} // namespace

class TestJournalWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<JournalFixture> m_fixture;
    Answers m_answers;
    std::unique_ptr<JournalWindow> m_window;
    // The readings of the fixture, oldest first.
    std::vector<qint64> m_ids;

    // Looked up on each call and not stored, so it always belongs to the window now open.
    QTreeView *list() const { return m_window->findChild<QTreeView *>(QStringLiteral("JournalList")); }
    QAbstractItemModel *model() const { return list()->model(); }
    int rows() const { return model()->rowCount(); }
    QString shown(int row, int column) const { return model()->index(row, column).data().toString(); }
    // T is named without its pointer. The result is null when the name or the type does not match,
    // and the tests use it without asking, so a renamed control must be renamed here too.
    template <typename T>
    T *control(const char *name) const
    {
        return m_window->findChild<T *>(QString::fromLatin1(name));
    }
    // Sends mouse events instead of calling the slot, so a disabled button does nothing, as for a
    // person.
    void clickButton(const char *name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }

    void openWindow()
    {
        m_window = std::make_unique<JournalWindow>(m_fixture->journal(), m_answers.dialogs());
        m_window->show();
        // Typing and focus need a window that is on screen. A failed QVERIFY leaves only this
        // helper and not its caller, so the call should stay the last step of init().
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<JournalFixture>();
        m_answers = Answers{};
        // The list runs the other way round from this vector: m_ids[i] is in row 4 - i. So
        // m_ids[0] of 5 January is in row 4, and m_ids[4] of 20 March is in row 0.
        m_ids.clear();
        // Five readings over three months; Osiris (1) lies in the last three.
        m_ids.push_back(
            m_fixture->keep(makeReading(at(2024, 1, 5), 2, QStringLiteral("Will the harvest be good?"), 10)));
        m_ids.push_back(m_fixture->keep(makeReading(at(2024, 2, 9), 4, QStringLiteral("What does the day hold?"), 14)));
        // The last argument lists the reversed positions. This is the only reading with a reversed
        // card, which the orientation filters count on.
        m_ids.push_back(
            m_fixture->keep(makeReading(at(2024, 3, 1), 5, QStringLiteral("Should I move house?"), 1, {1})));
        // The question holds markup and an ampersand for the test of escaping. The origin is set
        // before keep(), since the journal stores the reading as it is then.
        Reading byHand = makeReading(at(2024, 3, 12), 1, QStringLiteral("<b>bold?</b> & more"), 1);
        byHand.origin = ReadingOrigin::EnteredByHand;
        m_ids.push_back(m_fixture->keep(byHand));
        m_ids.push_back(m_fixture->keep(makeReading(at(2024, 3, 20), 5, QString(), 1)));
        // Opened last, so the window finds all five readings when it first fills its list.
        openWindow();
    }

    void cleanup()
    {
        // The window goes first because it still refers to the journal that the fixture owns.
        m_window.reset();
        m_fixture.reset();
    }

    void listShowsEveryReadingNewestFirst()
    {
        QCOMPARE(rows(), 5);
        QCOMPARE(shown(0, JournalTableModel::LaidAt), QStringLiteral("2024-03-20  12:00"));
        QCOMPARE(shown(4, JournalTableModel::LaidAt), QStringLiteral("2024-01-05  12:00"));
        QCOMPARE(shown(4, JournalTableModel::Spread), QStringLiteral("Celtic Cross"));
        QCOMPARE(shown(2, JournalTableModel::Question), QStringLiteral("Should I move house?"));
        // 3 PPF shows three positions; the first lies reversed.
        QCOMPARE(shown(2, JournalTableModel::Cards), QStringLiteral("Osiris (R), Isis, Horus"));
        QCOMPARE(shown(1, JournalTableModel::Origin), QStringLiteral("by hand"));
        QCOMPARE(shown(0, JournalTableModel::Origin), QString());
        // The newest reading is chosen from the start, so the buttons have a reading to work on
        // before anything is clicked.
        QCOMPARE(m_window->currentId(), m_ids.back());
    }

    void readingWithReturningCardIsMarkedForEyesAndEars()
    {
        // Osiris lay in the last three readings: each of them holds it.
        for (int row = 0; row < 3; ++row) {
            const QModelIndex mark = model()->index(row, JournalTableModel::Mark);
            QVERIFY2(!mark.data().toString().isEmpty(), qPrintable(QString::number(row)));
            // The sign in the cell says nothing to a screen reader, so the accessible text has to
            // give the reason in words.
            QVERIFY(mark.data(Qt::AccessibleTextRole).toString().contains(QStringLiteral("three of the last five")));
            QVERIFY(!mark.data(Qt::ToolTipRole).toString().isEmpty());
        }
        // The oldest reading does not hold Osiris, so its cell stays blank.
        QCOMPARE(shown(4, JournalTableModel::Mark), QString());
    }

    void markupInAQuestionIsShownAsTyped()
    {
        const QModelIndex question = model()->index(1, JournalTableModel::Question);
        // The cell is plain text and must not be escaped, or the reader would see the entities
        // instead of the brackets.
        QCOMPARE(question.data().toString(), QStringLiteral("<b>bold?</b> & more"));
        // The tooltip is markup made from the text, so its tags show as characters.
        const QString tooltip = question.data(Qt::ToolTipRole).toString();
        QVERIFY2(tooltip.contains(QStringLiteral("&lt;b&gt;bold?&lt;/b&gt; &amp; more")), qPrintable(tooltip));
    }

    // Each count follows from the readings made in init(). "harvest" is in one question. "hou"
    // begins "house" and also lies inside "Should", but both are in the same question, so one row
    // is left. Osiris is in no question and is found through the cards of three readings.
    void searchShowsMatchesAsOneTypes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("expected");
        QTest::addRow("word in a question") << QStringLiteral("harvest") << 1;
        QTest::addRow("start of a word") << QStringLiteral("hou") << 1;
        QTest::addRow("card name") << QStringLiteral("Osiris") << 3;
        QTest::addRow("nothing matches") << QStringLiteral("zebra") << 0;
    }

    void searchShowsMatchesAsOneTypes()
    {
        QFETCH(QString, typed);
        QFETCH(int, expected);
        auto *search = control<QLineEdit>("JournalSearch");
        search->setFocus();
        QTest::keyClicks(search, typed);
        // QTRY_COMPARE keeps the event loop running until the count fits or its time is up, so the
        // list may follow the typing with a delay.
        QTRY_COMPARE(rows(), expected);
        search->clear();
        // Clearing the field must bring back every reading, not just widen the last result.
        QTRY_COMPARE(rows(), 5);
    }

    void filtersNarrowTheList_data()
    {
        QTest::addColumn<int>("spread");
        QTest::addColumn<int>("card");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("expected");
        // A 0 leaves that filter open. Spread 5 was laid on 1 and 20 March, which gives 2.
        QTest::addRow("spread") << 5 << 0 << 0 << 2;
        QTest::addRow("card") << 0 << 10 << 0 << 1;
        QTest::addRow("card reversed") << 0 << 1 << Reversed << 1;
        QTest::addRow("any card reversed") << 0 << 0 << Reversed << 1;
        // Both readings of spread 5 hold card 1, but on 1 March it lies reversed. Only the one of
        // 20 March fits all three conditions, so the filters must be joined by "and".
        QTest::addRow("spread and card") << 5 << 1 << Upright << 1;
    }

    void filtersNarrowTheList()
    {
        QFETCH(int, spread);
        QFETCH(int, card);
        QFETCH(int, orientation);
        QFETCH(int, expected);
        // Chooses by the value stored with the entry, so the order of the entries may change. The
        // value 0 finds the entry that filters nothing.
        auto choose = [](QComboBox *box, int value) { box->setCurrentIndex(box->findData(value)); };
        choose(control<QComboBox>("JournalSpreadFilter"), spread);
        choose(control<QComboBox>("JournalCardFilter"), card);
        choose(control<QComboBox>("JournalOrientationFilter"), orientation);
        // Compared without waiting, unlike the search: a filter must have done its work by the
        // time setCurrentIndex() returns.
        QCOMPARE(rows(), expected);
    }

    void spreadFilterOffersThePersonsOwnSpreads()
    {
        // A reading laid in a spread that is then renamed, one in a spread
        // then deleted, and a spread never laid: each is offered by the name
        // the readings were laid under, as plain text, after the eleven.
        const auto own = [](const QString &name) {
            return designedSpread(name, {}, {{QPoint(5637, 4447), QStringLiteral("ONE:"), 0}});
        };
        const auto keepIn = [this](const Spread &spread, int day) {
            Reading reading = makeReading(at(2024, 4, day), 0, QStringLiteral("Own"), 3);
            reading.laidSpread = std::make_shared<const Spread>(spread);
            return m_fixture->keep(reading);
        };
        Journal &journal = m_fixture->journal();
        const QString marked = QStringLiteral("<b>Moon</b> &amp; Sun & Stars");
        const auto renamed = journal.saveSpread(0, own(marked));
        const auto deleted = journal.saveSpread(0, own(QStringLiteral("Gone")));
        QVERIFY(renamed && deleted && journal.saveSpread(0, own(QStringLiteral("Never laid"))));
        const qint64 inMarked = keepIn(own(marked), 1);
        const qint64 firstInGone = keepIn(own(QStringLiteral("Gone")), 2);
        const qint64 inGone = keepIn(own(QStringLiteral("Gone")), 3);
        QVERIFY(journal.saveSpread(*renamed, own(QStringLiteral("Renamed"))));
        QVERIFY(journal.removeSpread(*deleted));
        m_window->refresh();

        auto *filter = control<QComboBox>("JournalSpreadFilter");
        QCOMPARE(filter->count(), 1 + SpreadCount + 4);
        QStringList offered;
        for (int i = 1 + SpreadCount; i < filter->count(); ++i)
            offered << filter->itemText(i);
        QCOMPARE(offered, (QStringList{marked, QStringLiteral("Gone"), QStringLiteral("Never laid"),
                                       QStringLiteral("Renamed")}));

        struct Case {
            QString spread;
            std::vector<qint64> found;
        };
        const std::vector<Case> cases{
            {marked, {inMarked}}, {QStringLiteral("Gone"), {inGone, firstInGone}}, {QStringLiteral("Renamed"), {}}};
        for (const Case &c : cases) {
            filter->setCurrentIndex(filter->findText(c.spread));
            QCOMPARE(rows(), static_cast<int>(c.found.size()));
            for (std::size_t row = 0; row < c.found.size(); ++row) {
                m_window->selectReading(c.found[row]);
                QCOMPARE(list()->currentIndex().row(), static_cast<int>(row));
                QCOMPARE(shown(static_cast<int>(row), JournalTableModel::Spread), c.spread);
            }
            QVERIFY(control<QLabel>("JournalStatus")->text().startsWith(QString::number(c.found.size())));
        }

        // A spread kept while the window is open is offered when it is read
        // again, and the spread chosen stays chosen.
        filter->setCurrentIndex(filter->findText(QStringLiteral("Gone")));
        QVERIFY(journal.saveSpread(0, own(QStringLiteral("Added"))));
        m_window->refresh();
        QVERIFY(filter->findText(QStringLiteral("Added")) > SpreadCount);
        QCOMPARE(filter->currentText(), QStringLiteral("Gone"));
        QCOMPARE(rows(), 2);
        // The eleven are found by their kind as before.
        filter->setCurrentIndex(filter->findData(5));
        QCOMPARE(rows(), 2);
    }

    void dateRangeIsOffUntilTicked()
    {
        auto *from = control<QDateEdit>("JournalFromDate");
        auto *to = control<QDateEdit>("JournalToDate");
        // Setting a date from code works on a disabled field too, so the range is ready but must
        // not filter yet.
        from->setDate(QDate(2024, 2, 1));
        to->setDate(QDate(2024, 3, 1));
        QCOMPARE(rows(), 5);
        QVERIFY(!from->isEnabled());
        // Near the corner, because a click on the centre of a wide check box may miss its box and
        // text.
        QTest::mouseClick(control<QCheckBox>("JournalFromDateOn"), Qt::LeftButton, {}, QPoint(4, 4));
        QTest::mouseClick(control<QCheckBox>("JournalToDateOn"), Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(from->isEnabled());
        // From 1 February to 1 March leaves 9 February and 1 March. The second was laid at 12:00
        // on the closing day, so that day counts in full.
        QCOMPARE(rows(), 2);
        QCOMPARE(shown(0, JournalTableModel::LaidAt), QStringLiteral("2024-03-01  12:00"));
    }

    void openAsksForTheChosenReading()
    {
        // Records every signal with its arguments: opened.at(n).at(0) is the reading's number from
        // the signal sent as number n, counted from 0.
        QSignalSpy opened(m_window.get(), &JournalWindow::openRequested);
        m_window->selectReading(m_ids[1]);
        clickButton("JournalOpen");
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.at(0).at(0).toLongLong(), m_ids[1]);

        // Enter on the list and a double click on a row do the same.
        list()->setFocus();
        m_window->selectReading(m_ids[2]);
        QTest::keyClick(list(), Qt::Key_Return);
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened.at(1).at(0).toLongLong(), m_ids[2]);

        // visualRect() answers in coordinates of the viewport, so the clicks below go there and
        // not to the list itself. Row 4 is the oldest reading, m_ids[0].
        const QRect row = list()->visualRect(model()->index(4, JournalTableModel::Spread));
        // A double click is a click, then a second press the system calls a double click.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, row.center());
        // Three and not four: the single click before the double click only chooses the row.
        QCOMPARE(opened.size(), 3);
        QCOMPARE(opened.at(2).at(0).toLongLong(), m_ids[0]);
    }

    void deleteAsksFirstAndRemovesOnlyOnYes()
    {
        m_window->selectReading(m_ids[2]);
        m_answers.confirm = false;
        clickButton("JournalDelete");
        QCOMPARE(m_answers.questions.size(), 1);
        // The question must name the reading, so that the person sees which one would go.
        QVERIFY(m_answers.questions.front().contains(QStringLiteral("Should I move house?")));
        QCOMPARE(rows(), 5);
        // The list and the journal are checked apart, since either could change without the other.
        QVERIFY(m_fixture->journal().entry(m_ids[2]));

        m_answers.confirm = true;
        // No new choice is made here: after a "no" the same reading must still be the current one.
        clickButton("JournalDelete");
        QCOMPARE(rows(), 4);
        QVERIFY(!m_fixture->journal().entry(m_ids[2]));
        QCOMPARE(m_fixture->journal().count(), 4);
        // Another reading takes the place of the deleted one, so the buttons still have something
        // to act on.
        QVERIFY(m_window->currentId() != 0);
    }

    void deleteAllAsksFirst()
    {
        m_answers.confirm = false;
        clickButton("JournalDeleteAll");
        QCOMPARE(m_fixture->journal().count(), 5);
        m_answers.confirm = true;
        clickButton("JournalDeleteAll");
        QCOMPARE(m_fixture->journal().count(), 0);
        QCOMPARE(rows(), 0);
        // With no reading left there is nothing to open or delete, so both buttons must be off.
        QVERIFY(!control<QPushButton>("JournalOpen")->isEnabled());
        QVERIFY(!control<QPushButton>("JournalDeleteAll")->isEnabled());
    }

    void notesAreSavedWithTheirLineBreaks()
    {
        m_window->selectReading(m_ids[0]);
        clickButton("JournalNotes");
        // The click returns while the dialog is still open, so the test can find it among the
        // window's children and fill it in. A dialog that blocked until closed would hold the test
        // at the click.
        auto *dialog = m_window->findChild<ReadingNotesDialog *>();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        auto *note = dialog->findChild<QPlainTextEdit *>(QStringLiteral("ReadingNote"));
        auto *outcome = dialog->findChild<QPlainTextEdit *>(QStringLiteral("ReadingOutcome"));
        // The date of the outcome starts as today. It is left alone here, and the saved entry must
        // carry it.
        QCOMPARE(dialog->findChild<QDateEdit *>(QStringLiteral("ReadingOutcomeDate"))->date(), QDate::currentDate());
        note->setFocus();
        QTest::keyClicks(note, QStringLiteral("First line"));
        // Return must start a new line in the note and not press the dialog's OK button.
        QTest::keyClick(note, Qt::Key_Return);
        QTest::keyClicks(note, QStringLiteral("<i>second</i>"));
        outcome->setPlainText(QStringLiteral("It rained."));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("ReadingNotesOk")), Qt::LeftButton);

        const std::optional<JournalEntry> entry = m_fixture->journal().entry(m_ids[0]);
        QVERIFY(entry);
        // The line break is kept as a single \n, and the tags stay as they were typed.
        QCOMPARE(entry->note, QStringLiteral("First line\n<i>second</i>"));
        QCOMPARE(entry->outcome, QStringLiteral("It rained."));
        QCOMPARE(entry->outcomeDate, QDate::currentDate());
        // The list shows the note's start as it is now.
        QCOMPARE(shown(model()->rowCount() - 1, JournalTableModel::Note), QStringLiteral("First line"));
    }

    void cancelledNotesChangeNothing()
    {
        m_window->selectReading(m_ids[0]);
        clickButton("JournalNotes");
        auto *dialog = m_window->findChild<ReadingNotesDialog *>();
        QVERIFY(dialog);
        dialog->findChild<QPlainTextEdit *>(QStringLiteral("ReadingNote"))->setPlainText(QStringLiteral("gone"));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("ReadingNotesCancel")), Qt::LeftButton);
        // QString() equals any empty string, so this holds for a note that was never written.
        QCOMPARE(m_fixture->journal().entry(m_ids[0])->note, QString());
    }

    void exportsWriteTheChosenFile_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::addRow("json") << QStringLiteral("JournalExportJson") << QStringLiteral("out.json");
        QTest::addRow("csv") << QStringLiteral("JournalExportCsv") << QStringLiteral("out.csv");
        QTest::addRow("picture") << QStringLiteral("JournalSavePicture") << QStringLiteral("out.png");
        QTest::addRow("pdf") << QStringLiteral("JournalSavePdf") << QStringLiteral("out.pdf");
    }

    void exportsWriteTheChosenFile()
    {
        QFETCH(QString, button);
        QFETCH(QString, name);
        // The path lies in the fixture's own folder, and the window asks for it only when the
        // button is clicked, so it can be set now.
        m_answers.fileToSave = m_fixture->filePath(name);
        QTest::mouseClick(m_window->findChild<QPushButton *>(button), Qt::LeftButton);
        // A successful export says nothing. If it did speak, the joined messages explain the
        // failure.
        QVERIFY2(m_answers.told.isEmpty(), qPrintable(m_answers.told.join(u'\n')));
        QVERIFY(QFile::exists(m_answers.fileToSave));
        QVERIFY(QFileInfo(m_answers.fileToSave).size() > 0);
        // Only the picture has a size to check. The reader takes it from the file's header without
        // loading the whole image.
        if (name.endsWith(QStringLiteral(".png")))
            QCOMPARE(QImageReader(m_answers.fileToSave).size().width(), 1200);
    }

    void aPdfOfAKeptReadingEndsWithWhatItsCardsSaidTogether()
    {
        // The newest reading was kept with its reading as a whole; the others without.
        m_window.reset();
        const QString whole = QStringLiteral("Three cards lie on the table.\n\nIsis and Osiris answer each other.");
        m_fixture->keep(makeReading(at(2024, 4, 1), 5, QStringLiteral("And now?"), 1), whole);
        openWindow();
        m_answers.fileToSave = m_fixture->filePath(QStringLiteral("whole.pdf"));
        QTest::mouseClick(m_window->findChild<QPushButton *>(QStringLiteral("JournalSavePdf")), Qt::LeftButton);
        QCOMPARE(m_answers.pdfs, 1);
        QCOMPARE(m_answers.pdfWholeReading, (QStringList{QStringLiteral("Three cards lie on the table."),
                                                         QStringLiteral("Isis and Osiris answer each other.")}));
        // A reading kept without one prints as it always did.
        m_window.reset();
        QVERIFY(m_fixture->journal().remove(m_fixture->journal().latestId().value()));
        openWindow();
        QTest::mouseClick(m_window->findChild<QPushButton *>(QStringLiteral("JournalSavePdf")), Qt::LeftButton);
        QCOMPARE(m_answers.pdfs, 2);
        QCOMPARE(m_answers.pdfWholeReading, QStringList());
    }

    // The PDF of a reading kept now ends with its reading as a whole in the
    // windows' language: in French composed again from the cards that were
    // coming back, in English as it was kept.
    void aPdfOfAKeptReadingSpeaksTheLanguageOfTheWindows()
    {
        const auto english = qScopeGuard([] { setTextLanguage(Language::English); });
        m_window.reset();
        Reading reading = makeReading(at(2024, 4, 1), 5, QStringLiteral("And now?"), 1);
        reading.cards[1] = 5; // Thoth, Thot in French
        reading.cards[5] = 1;
        setTextLanguage(Language::French);
        QVERIFY(m_fixture->journal().keepWithCardsComingBack(reading, {5}));
        const QString kept = m_fixture->journal().entry(m_fixture->journal().latestId().value())->wholeReading;
        openWindow();
        m_answers.fileToSave = m_fixture->filePath(QStringLiteral("whole-fr.pdf"));
        QTest::mouseClick(m_window->findChild<QPushButton *>(QStringLiteral("JournalSavePdf")), Qt::LeftButton);
        QCOMPARE(m_answers.pdfWholeReading, composeWholeReading(reading, {5}).paragraphs());
        QVERIFY(m_answers.pdfWholeReading != kept.split(QStringLiteral("\n\n")));
        setTextLanguage(Language::English);
        QTest::mouseClick(m_window->findChild<QPushButton *>(QStringLiteral("JournalSavePdf")), Qt::LeftButton);
        QCOMPARE(m_answers.pdfWholeReading, kept.split(QStringLiteral("\n\n")));
        QVERIFY(kept.contains(QLatin1String("Thoth")));
    }

    // All four ways of writing a file get a row, because each could be pointed at the journal.
    void noExportWritesOntoTheJournal_data()
    {
        QTest::addColumn<QString>("button");
        for (const char *name : {"JournalExportJson", "JournalExportCsv", "JournalSavePicture", "JournalSavePdf"})
            QTest::addRow("%s", name) << QString::fromLatin1(name);
    }

    void noExportWritesOntoTheJournal()
    {
        QFETCH(QString, button);
        const QByteArray before = contentsOf(m_fixture->journal().path());
        // contentsOf() is also empty when it cannot read, and then the comparison at the end would
        // prove nothing.
        QVERIFY(!before.isEmpty());
        m_answers.fileToSave = m_fixture->journal().path();
        QTest::mouseClick(m_window->findChild<QPushButton *>(button), Qt::LeftButton);
        QCOMPARE(m_answers.told.size(), 1);
        // The journal's path must be refused before the printing function is called, since that
        // function would open the file and empty it.
        QCOMPARE(m_answers.pdfs, 0);
        QCOMPARE(contentsOf(m_fixture->journal().path()), before);
        QCOMPARE(m_fixture->journal().count(), 5);
    }

    void importAddsTheReadingsOfAnotherJournal()
    {
        const QString file = m_fixture->filePath(QStringLiteral("exchange.json"));
        // The file holds the five readings from init() and is read by a second journal, which has
        // one reading of its own.
        QVERIFY(m_fixture->journal().exportJson(file));

        JournalFixture other;
        other.keep(makeReading(at(2023, 6, 1), 3, QStringLiteral("Elsewhere"), 5));
        // A separate set of answers, so the messages of this window do not mix with those of
        // m_window. It is declared before the window that calls into it.
        Answers answers;
        answers.fileToOpen = file;
        JournalWindow window(other.journal(), answers.dialogs());
        window.show();
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("JournalImportJson")), Qt::LeftButton);
        // One reading of its own and five from the file make 6.
        QCOMPARE(window.findChild<QTreeView *>(QStringLiteral("JournalList"))->model()->rowCount(), 6);
        QCOMPARE(answers.told.size(), 1);
        QVERIFY2(answers.told.front().contains(QStringLiteral("5 readings were added")),
                 qPrintable(answers.told.front()));

        // The same file again adds nothing.
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("JournalImportJson")), Qt::LeftButton);
        // Readings that are already there must be recognised, so the count stays at 6 and the
        // second message speaks of 0.
        QCOMPARE(other.journal().count(), 6);
        QVERIFY2(answers.told.last().contains(QStringLiteral("0 readings were added")),
                 qPrintable(answers.told.last()));
    }

    void longTextsDoNotWidenTheWindow()
    {
        const int widthBefore = m_window->width();
        // Four characters 2500 times make a question of 10000 characters; the note below reaches
        // the same length.
        const QString longQuestion = QStringLiteral("why ").repeated(2500);
        const qint64 id = m_fixture->keep(makeReading(at(2024, 4, 1), 2, longQuestion, 3));
        QVERIFY(m_fixture->journal().setNote(id, QStringLiteral("note ").repeated(2000)));
        // The reading was put straight into the journal, so the window is told to read it again.
        // Being the newest, it comes to row 0.
        m_window->refresh();
        QCOMPARE(rows(), 6);
        // The model itself shortens the text, so the view never has to measure 10000 characters.
        QVERIFY(shown(0, JournalTableModel::Question).size() < 300);
        QCOMPARE(m_window->width(), widthBefore);
        QVERIFY(m_window->sizeHint().width() < 1400);
        QVERIFY(list()->header()->sectionSize(JournalTableModel::Question) < 400);
    }

    void everyScriptIsDrawnInTheListAndTheNotes_data()
    {
        QTest::addColumn<QString>("question");
        QTest::addRow("Arabic") << QStringLiteral(
            "\u0647\u0644 \u0633\u0623\u062C\u062F \u0639\u0645\u0644\u0627\u061F");
        QTest::addRow("Hebrew") << QStringLiteral("\u05D4\u05D0\u05DD \u05D0\u05DE\u05E6\u05D0?");
        QTest::addRow("Chinese") << QStringLiteral("\u6211\u4F1A\u627E\u5230\u5DE5\u4F5C\u5417\uFF1F");
        QTest::addRow("emoji") << QStringLiteral("Will it \U0001F319 rain \U0001F600?");
    }

    void everyScriptIsDrawnInTheListAndTheNotes()
    {
        QFETCH(QString, question);
        const qint64 id = m_fixture->keep(makeReading(at(2024, 4, 1), 2, question, 3));
        m_window->refresh();
        QCOMPARE(shown(0, JournalTableModel::Question), question);
        QCOMPARE(missingGlyphs(question, list()->font()), 0);
        m_window->selectReading(id);
        clickButton("JournalNotes");
        auto *dialog = m_window->findChild<ReadingNotesDialog *>();
        QVERIFY(dialog);
        auto *heading = dialog->findChild<QLabel *>(QStringLiteral("ReadingNotesHeading"));
        QVERIFY(heading->text().contains(question));
        QCOMPARE(missingGlyphs(heading->text(), heading->font()), 0);
        dialog->reject();
    }

    void offsetsAreShownWhenTheReadingsDifferInThem()
    {
        // Every reading so far was laid at +01:00: no offset is shown.
        QCOMPARE(shown(0, JournalTableModel::LaidAt), QStringLiteral("2024-03-20  12:00"));
        m_fixture->keep(makeReading(QDateTime(QDate(2024, 3, 21), QTime(7, 43), Qt::OffsetFromUTC, -5 * 3600 - 1800), 2,
                                    QStringLiteral("Far away"), 3));
        m_window->refresh();
        QCOMPARE(shown(0, JournalTableModel::LaidAt), QStringLiteral("2024-03-21  07:43 -05:30"));
        QCOMPARE(shown(1, JournalTableModel::LaidAt), QStringLiteral("2024-03-20  12:00 +01:00"));
    }

    void escapeClosesTheWindow()
    {
        control<QLineEdit>("JournalSearch")->setFocus();
        QTest::keyClick(control<QLineEdit>("JournalSearch"), Qt::Key_Escape);
        QTRY_VERIFY(!m_window->isVisible());
    }

    void everyControlIsNamedAndReachable()
    {
        for (QWidget *widget : m_window->findChildren<QWidget *>()) {
            if (qobject_cast<QPushButton *>(widget) || qobject_cast<QComboBox *>(widget)
                || qobject_cast<QLineEdit *>(widget) || qobject_cast<QCheckBox *>(widget)
                || qobject_cast<QTreeView *>(widget)) {
                // An editable combo box and a date field each hold a line edit of their own. The
                // outer control carries the name, so the inner one is passed over.
                if (qobject_cast<QLineEdit *>(widget) && qobject_cast<QComboBox *>(widget->parentWidget()))
                    continue;
                if (qobject_cast<QDateEdit *>(widget->parentWidget()))
                    continue;
                QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
                QVERIFY2(widget->focusPolicy() & Qt::TabFocus, qPrintable(widget->objectName()));
            }
        }
        // Tab goes from the search field through the filters to the list and the buttons.
        auto *search = control<QLineEdit>("JournalSearch");
        QWidget *next = search;
        QStringList visited;
        for (int i = 0; i < 20 && visited.size() < 20; ++i) {
            next = next->nextInFocusChain();
            // The focus chain also holds widgets that Tab never reaches, so those without tab
            // focus, disabled or hidden are stepped over. The chain is a ring and the search field
            // qualifies, so this loop comes to an end.
            while (!(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled() || !next->isVisible())
                next = next->nextInFocusChain();
            visited << next->objectName();
        }
        // Gives the first place of a name, which matters if the walk goes round the ring and meets
        // it twice, and -1 when it was not met.
        const auto indexOf = [&](const char *name) { return visited.indexOf(QString::fromLatin1(name)); };
        // Without this check a missing filter, at -1, would pass as lying before the list. Each
        // comparison below then proves that its right side was found as well.
        QVERIFY(indexOf("JournalSpreadFilter") >= 0);
        QVERIFY(indexOf("JournalSpreadFilter") < indexOf("JournalList"));
        QVERIFY(indexOf("JournalList") < indexOf("JournalOpen"));
        QVERIFY(indexOf("JournalOpen") < indexOf("JournalExportJson"));
    }
};

// Creates the QApplication that widgets need and runs the test slots in the order of their
// declaration, with init() and cleanup() around each one and around each data row.
QTEST_MAIN(TestJournalWindow)
#include "tst_journalwindow.moc"
