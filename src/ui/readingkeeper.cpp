// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/readingkeeper.h"

#include "journal/journal.h"
#include "journal/journalwriter.h"

namespace sothmira {

ReadingKeeper::ReadingKeeper(Journal *journal, Tell tell, QObject *parent)
    : QObject(parent), m_journal(journal), m_tell(std::move(tell))
{
    if (!m_journal)
        return;
    m_writer = std::make_unique<JournalWriter>(m_journal->path());
    connect(m_writer.get(), &JournalWriter::kept, this, &ReadingKeeper::answered);
}

ReadingKeeper::~ReadingKeeper() = default;

Journal *ReadingKeeper::openJournal()
{
    if (!m_journal)
        return nullptr;
    const bool open = m_journal->open();
    // A journal that opened may still have a word to say: an unusable file
    // was moved aside and a new one begun.
    tellProblem();
    return open ? m_journal : nullptr;
}

void ReadingKeeper::tellProblem()
{
    if (m_journal)
        tell(m_journal->takeProblem());
}

// The window's own journal opens first, so that a file that cannot be used
// is moved aside once, before the writer's connection opens it too.
void ReadingKeeper::keep(const Reading &reading, const QList<int> &cardsComingBack)
{
    if (!m_writer || !openJournal())
        return;
    m_awaited = ++m_lastTicket;
    m_writer->keep(reading, std::vector<int>(cardsComingBack.begin(), cardsComingBack.end()), m_awaited);
}

bool ReadingKeeper::isKeeping() const
{
    return m_writer && m_writer->isWriting();
}

void ReadingKeeper::answered(quint64 ticket, qint64 id, const QString &problem)
{
    tell(problem);
    if (ticket != m_awaited)
        return;
    m_awaited = 0;
    Q_EMIT kept(id);
}

void ReadingKeeper::tell(const QString &problem)
{
    if (problem.isEmpty() || m_told.contains(problem))
        return;
    m_told.append(problem);
    if (m_tell)
        m_tell(problem);
}

} // namespace sothmira
