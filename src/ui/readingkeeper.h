// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/reading.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace sothmira {

class Journal;
class JournalWriter;

// The table's line to the journal: opens it on first use, hands the readings
// laid to a JournalWriter, so the window's thread never waits on the
// journal's lock, and tells each problem the person should hear of once a
// run. Only the reading last handed over is the table's: the answer for an
// earlier one, kept all the same, is not announced.
class ReadingKeeper final : public QObject {
    Q_OBJECT
public:
    using Tell = std::function<void(const QString &problem)>;

    // Without a journal nothing is kept and openJournal() gives nothing.
    ReadingKeeper(Journal *journal, Tell tell, QObject *parent = nullptr);
    ~ReadingKeeper() override;

    // The journal, open; nothing when there is none or it cannot be opened
    // (the person has been told why).
    [[nodiscard]] Journal *openJournal();
    // Tells what the journal last had to say, if it has not been told before.
    void tellProblem();
    // Hands the table's reading, with the cards that were coming back when
    // it was laid (what its reading as a whole is composed from), to the
    // writer; kept() follows.
    void keep(const Reading &reading, const QList<int> &cardsComingBack);
    // The table no longer awaits an answer for what it handed over.
    void forget() { m_awaited = 0; }
    // True while a reading handed over has not been answered yet.
    [[nodiscard]] bool isKeeping() const;
    // Nothing without a journal.
    [[nodiscard]] JournalWriter *writer() const { return m_writer.get(); }

Q_SIGNALS:
    // The table's reading is kept as `id`, or could not be kept (0).
    void kept(qint64 id);

private:
    void answered(quint64 ticket, qint64 id, const QString &problem);
    void tell(const QString &problem);

    Journal *m_journal;
    Tell m_tell;
    std::unique_ptr<JournalWriter> m_writer;
    quint64 m_lastTicket = 0;
    // The ticket of the table's reading while it awaits its answer, else 0.
    quint64 m_awaited = 0;
    QStringList m_told;
};

} // namespace sothmira
