// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/journalmenu.h"

#include "core/fixedtext.h"
#include "core/spreads.h"
#include "journal/journal.h"
#include "ui/journaldialogs.h"
#include "ui/journalwindow.h"
#include "ui/look.h"
#include "ui/printersurface.h"
#include "ui/readingentrydialog.h"
#include "ui/readingnotesdialog.h"
#include "ui/readingpicture.h"
#include "ui/statisticswindow.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QMenu>
#include <QStandardPaths>

namespace sothmira {
namespace {

// "Celtic Cross 2026-12-14 0912": a file name that sorts by date.
QString suggestedName(const Reading &reading, const QString &extension)
{
    const Spread *spread = reading.spread();
    QString name = spread ? toQString(spread->shortName) : QStringLiteral("Reading");
    // A person's spread may be named with characters a file name cannot hold.
    name.replace(u'/', u'-');
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder).filePath(
        QStringLiteral("%1 %2.%3").arg(name, reading.laidAt.toString(QStringLiteral("yyyy-MM-dd HHmm")), extension));
}

} // namespace

QString JournalMenu::chooseFileToWrite(const QString &caption, const QString &suggested, const QString &filter)
{
    const QString file = dialogs().fileToSave(m_table.tableWindow(), caption, suggested, filter);
    if (!file.isEmpty() && m_services.journal && m_services.journal->isJournalFile(file)) {
        dialogs().tell(m_table.tableWindow(), tr("That is the journal itself; choose another file."));
        return {};
    }
    return file;
}

JournalMenu::JournalMenu(JournalTable &table, JournalMenuServices services, QMenu *menu)
    : QObject(menu), m_table(table), m_services(services), m_menu(menu)
{
    m_keepReadings = addCaptionedAction("Keep_Readings", QT_TR_NOOP("Keep Readings"));
    m_keepReadings->setCheckable(true);
    // The choice moves the mark, not Qt's own toggle.
    connect(m_keepReadings, &QAction::triggered, this, [this](bool checked) { m_table.setKeepReadings(checked); });
    addItem("Open_Journal", QT_TR_NOOP("Open Journal..."), &JournalMenu::openJournalWindow);
    addItem("Enter_Reading", QT_TR_NOOP("Enter a Reading..."), &JournalMenu::enterReading);
    m_notes = addItem("Reading_Notes", QT_TR_NOOP("Notes on This Reading..."), &JournalMenu::editNotes);
    addItem("Journal_Statistics", QT_TR_NOOP("Statistics..."), &JournalMenu::openStatistics);
    m_menu->addSeparator();
    m_savePdf = addItem("Save_Reading_PDF", QT_TR_NOOP("Save Reading as PDF..."), &JournalMenu::saveReadingAsPdf);
    m_savePicture = addItem("Save_Reading_Picture", QT_TR_NOOP("Save Reading as Picture..."),
                            &JournalMenu::saveReadingAsPicture);
    m_menu->addSeparator();
    const auto throughWindow = [this](void (JournalWindow::*action)()) {
        return [this, action] {
            if (JournalWindow *journalWindow = ensureJournalWindow())
                (journalWindow->*action)();
        };
    };
    const struct {
        const char *name;
        const char *caption;
        void (JournalWindow::*action)();
    } exchanges[] = {
        {"Export_Journal_JSON", QT_TR_NOOP("Export Journal as JSON..."), &JournalWindow::exportJson},
        {"Export_Journal_CSV", QT_TR_NOOP("Export Journal as CSV..."), &JournalWindow::exportCsv},
        {"Import_Journal_JSON", QT_TR_NOOP("Import Journal from JSON..."), &JournalWindow::importJson},
    };
    for (const auto &exchange : exchanges) {
        QAction *action = addCaptionedAction(exchange.name, exchange.caption);
        connect(action, &QAction::triggered, this, throughWindow(exchange.action));
        m_exchanges.append(action);
    }
    showReadingState();
}

JournalMenu::~JournalMenu() = default;

JournalWindow *JournalMenu::journalWindow() const
{
    return m_journalWindow;
}

QAction *JournalMenu::addCaptionedAction(const char *name, const char *caption)
{
    QAction *action = m_menu->addAction(tr(caption));
    action->setObjectName(QString::fromLatin1(name));
    m_captions.push_back({action, caption});
    return action;
}

QAction *JournalMenu::addItem(const char *name, const char *caption, void (JournalMenu::*handler)())
{
    QAction *action = addCaptionedAction(name, caption);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

bool JournalMenu::event(QEvent *event)
{
    // The menu hands its change of language on to its children, this one among them.
    if (event->type() == QEvent::LanguageChange) {
        for (const auto &[action, caption] : m_captions)
            action->setText(tr(caption));
    }
    return QObject::event(event);
}

const JournalDialogs &JournalMenu::dialogs() const
{
    static const JournalDialogs standard = standardJournalDialogs();
    return m_services.dialogs ? *m_services.dialogs : standard;
}

// setChecked does not emit triggered, so showing the state does not call setKeepReadings() again.
void JournalMenu::showKeepReadings(bool keep)
{
    m_keepReadings->setChecked(keep);
}

void JournalMenu::showReadingState()
{
    const bool laid = m_table.readingLaid();
    // While the journal window's write is under way, the reading on the
    // table may be one it deletes.
    const bool writing = m_journalWindow && m_journalWindow->isWriting();
    m_notes->setEnabled(laid && !writing && m_table.keptReadingId().has_value());
    for (QAction *exchange : m_exchanges)
        exchange->setEnabled(!writing);
    m_savePdf->setEnabled(laid);
    m_savePicture->setEnabled(laid);
}

void JournalMenu::readingKept(ReadingOrigin origin)
{
    showReadingState();
    // The person entered it in the journal's own dialog, and looks for it there.
    if (origin != ReadingOrigin::EnteredByHand)
        return;
    if (m_journalWindow)
        m_journalWindow->refresh();
    journalChanged();
}

JournalWindow *JournalMenu::ensureJournalWindow()
{
    if (m_journalWindow)
        return m_journalWindow;
    Journal *journal = m_table.openJournal();
    if (!journal)
        return nullptr;
    m_journalWindow = new JournalWindow(*journal, dialogs(), m_table.tableWindow());
    m_journalWindow->setWriter(m_services.writer);
    connect(m_journalWindow, &JournalWindow::openRequested, this, [this](qint64 id) {
        if (m_table.layKeptReading(id)) {
            m_table.tableWindow()->raise();
            m_table.tableWindow()->activateWindow();
        }
    });
    connect(m_journalWindow, &JournalWindow::journalChanged, this, &JournalMenu::journalChanged);
    connect(m_journalWindow, &JournalWindow::writingChanged, this, &JournalMenu::showReadingState);
    return m_journalWindow;
}

// show() does nothing for a window that is already visible but covered, hence the other two calls.
void JournalMenu::showWindow(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

void JournalMenu::openJournalWindow()
{
    if (JournalWindow *journalWindow = ensureJournalWindow()) {
        // The window may have been made earlier and missed readings since, so it is brought up to
        // date before it is seen.
        journalWindow->refresh();
        showWindow(journalWindow);
    }
}

void JournalMenu::journalChanged()
{
    // The reading on the table may have been deleted from the journal: it
    // stays on the table, but no longer takes notes.
    const std::optional<qint64> id = m_table.keptReadingId();
    if (id && m_services.journal && !m_services.journal->entry(*id))
        m_table.forgetKeptReading();
    if (m_statisticsWindow)
        m_statisticsWindow->refresh();
}

void JournalMenu::openStatistics()
{
    Journal *journal = m_table.openJournal();
    if (!journal)
        return;
    if (!m_statisticsWindow)
        m_statisticsWindow = new StatisticsWindow(*journal, m_table.tableWindow());
    m_statisticsWindow->refresh();
    showWindow(m_statisticsWindow);
}

void JournalMenu::enterReading()
{
    // A reading is entered to be kept: without a journal there is nowhere to.
    Journal *journal = m_table.openJournal();
    if (!journal)
        return;
    auto *dialog = new ReadingEntryDialog(m_services.random, m_table.tableWindow());
    dialog->offerOwnSpreads(journal->spreads());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] { m_table.layEnteredReading(dialog->reading()); });
    dialog->open();
}

void JournalMenu::editNotes()
{
    const std::optional<qint64> id = m_table.keptReadingId();
    Journal *journal = id ? m_table.openJournal() : nullptr;
    if (!journal)
        return;
    auto *dialog = new ReadingNotesDialog(*journal, *id, dialogs().tell, m_table.tableWindow(), m_services.writer);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this] {
        if (m_journalWindow)
            m_journalWindow->refresh();
    });
    dialog->open();
}

void JournalMenu::saveReadingAsPdf()
{
    const Reading &reading = m_table.laidReading();
    const QString file = chooseFileToWrite(tr("Save Reading as PDF"), suggestedName(reading, QStringLiteral("pdf")),
                                           tr("PDF files (*.pdf)"));
    if (file.isEmpty())
        return;
    if (!printIntoPdf(reading, file, m_table.laidWholeReading()))
        dialogs().tell(m_table.tableWindow(),
                       tr("The PDF file could not be written: %1").arg(QDir::toNativeSeparators(file)));
}

void JournalMenu::saveReadingAsPicture()
{
    const Reading &reading = m_table.laidReading();
    const QString file = chooseFileToWrite(tr("Save Reading as Picture"), suggestedName(reading, QStringLiteral("png")),
                                           tr("PNG pictures (*.png)"));
    if (file.isEmpty())
        return;
    if (!readingPicture(reading).save(file, "PNG"))
        dialogs().tell(m_table.tableWindow(),
                       tr("The picture could not be written: %1").arg(QDir::toNativeSeparators(file)));
}

} // namespace sothmira
