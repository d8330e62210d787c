// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/journalwriter.h"

#include "journal/journal.h"

#include <QThread>

namespace sothmira {

// Lives on the writer's thread with the journal it writes, which is made,
// used and closed there: a database connection belongs to its thread.
class JournalWriter::Worker final : public QObject {
public:
    explicit Worker(QString path) : m_path(std::move(path)) {}

    Journal &journal()
    {
        if (!m_journal)
            m_journal = std::make_unique<Journal>(m_path);
        return *m_journal;
    }
    void close() { m_journal.reset(); }

private:
    QString m_path;
    std::unique_ptr<Journal> m_journal;
};

namespace {

// What the person is told of a write that failed: the journal's own words
// when it has them; empty when the write was done.
QString failureOf(Journal &journal, bool done, const QString &otherwise)
{
    const QString problem = journal.takeProblem();
    if (done)
        return {};
    return problem.isEmpty() ? otherwise : problem;
}

} // namespace

JournalWriter::JournalWriter(QString path, QObject *parent) : QObject(parent), m_path(std::move(path)) {}

JournalWriter::~JournalWriter()
{
    if (!m_thread)
        return;
    // Behind every write already asked for, in the same queue.
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker] {
            worker->close();
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    m_thread->wait();
    delete m_worker;
}

void JournalWriter::post(std::function<void(Journal &journal)> write)
{
    if (!m_thread) {
        m_thread = std::make_unique<QThread>();
        m_thread->setObjectName(QStringLiteral("journal writer"));
        m_worker = new Worker(m_path);
        m_worker->moveToThread(m_thread.get());
        m_thread->start();
    }
    ++m_unanswered;
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker, write = std::move(write)] { write(worker->journal()); }, Qt::QueuedConnection);
}

void JournalWriter::answer(std::function<void()> emitAnswer)
{
    // Dropped with the writer when it goes first.
    QMetaObject::invokeMethod(
        this,
        [this, emitAnswer = std::move(emitAnswer)] {
            --m_unanswered;
            emitAnswer();
        },
        Qt::QueuedConnection);
}

void JournalWriter::keep(const Reading &reading, const std::vector<int> &cardsComingBack, quint64 ticket)
{
    post([this, reading, cardsComingBack, ticket](Journal &journal) {
        const std::optional<qint64> id = journal.keepWithCardsComingBack(reading, cardsComingBack);
        const QString problem = journal.takeProblem();
        answer([this, ticket, id, problem] { Q_EMIT kept(ticket, id.value_or(0), problem); });
    });
}

void JournalWriter::saveNotes(qint64 id, const ReadingNotes &notes, quint64 ticket)
{
    post([this, id, notes, ticket](Journal &journal) {
        const auto failure = [&journal](const QString &otherwise) {
            const QString problem = journal.takeProblem();
            return problem.isEmpty() ? otherwise : problem;
        };
        QString problem;
        if (notes.note && !journal.setNote(id, *notes.note))
            problem = failure(QStringLiteral("The note could not be saved."));
        else if (notes.outcome && !journal.setOutcome(id, *notes.outcome, notes.outcomeDate))
            problem = failure(QStringLiteral("What came of it could not be saved."));
        answer([this, ticket, problem] { Q_EMIT notesSaved(ticket, problem); });
    });
}

void JournalWriter::remove(qint64 id, quint64 ticket)
{
    post([this, id, ticket](Journal &journal) {
        const QString problem = failureOf(journal, journal.remove(id),
                                          QStringLiteral("The reading could not be deleted."));
        answer([this, ticket, problem] { Q_EMIT removed(ticket, problem); });
    });
}

void JournalWriter::removeAll(quint64 ticket)
{
    post([this, ticket](Journal &journal) {
        const QString problem = failureOf(journal, journal.removeAll(),
                                          QStringLiteral("The journal could not be emptied."));
        answer([this, ticket, problem] { Q_EMIT removedAll(ticket, problem); });
    });
}

void JournalWriter::importJson(const QString &file, quint64 ticket)
{
    post([this, file, ticket](Journal &journal) {
        const ImportResult result = journal.importJson(file);
        // The result says it; the journal's own copy would linger for the next write.
        (void)journal.takeProblem();
        answer([this, ticket, result] { Q_EMIT imported(ticket, result); });
    });
}

} // namespace sothmira
