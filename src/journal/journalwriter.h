// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/reading.h"
#include "journal/journal.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QThread;

namespace sothmira {

// A reading's note and what came of it, as the notes dialog saves them; a
// part left out is not written.
struct ReadingNotes {
    std::optional<QString> note;
    std::optional<QString> outcome;
    QDate outcomeDate;
};

// Writes to the journal at `path` on a thread of its own, one write after
// another in the order asked. A write may wait up to the journal's busy
// timeout while another program holds the journal's lock; the thread that
// asks never waits with it. Each write is answered by a signal, received on
// the thread that made the writer, carrying the ticket it was asked with.
//
// The writer opens the journal with a connection of its own, so the caller's
// Journal on the same file should be opened first: a file that cannot be
// used is moved aside once, by that one.
class JournalWriter final : public QObject {
    Q_OBJECT
public:
    explicit JournalWriter(QString path, QObject *parent = nullptr);
    // Waits until every write asked for is done: nothing asked is lost.
    ~JournalWriter() override;

    // With the cards that were coming back when it was laid, from which its
    // reading as a whole is composed (Journal::keepWithCardsComingBack).
    void keep(const Reading &reading, const std::vector<int> &cardsComingBack, quint64 ticket);
    void saveNotes(qint64 id, const ReadingNotes &notes, quint64 ticket);
    void remove(qint64 id, quint64 ticket);
    void removeAll(quint64 ticket);
    // The file is read on the writer's thread too.
    void importJson(const QString &file, quint64 ticket);

    // True while a write asked for has not been answered yet.
    [[nodiscard]] bool isWriting() const { return m_unanswered > 0; }

Q_SIGNALS:
    // `id` is 0 when the reading was not kept. `problem` is what the person
    // should be told, or empty; it may come with a kept reading too (a file
    // that could not be used was moved aside).
    void kept(quint64 ticket, qint64 id, const QString &problem);
    // `problem` is empty when everything asked was saved.
    void notesSaved(quint64 ticket, const QString &problem);
    // `problem` is empty when the reading, or every reading, was removed.
    void removed(quint64 ticket, const QString &problem);
    void removedAll(quint64 ticket, const QString &problem);
    void imported(quint64 ticket, const ImportResult &result);

private:
    class Worker;
    void post(std::function<void(Journal &journal)> write);
    // From the writer's thread: `emitAnswer` runs on the asking thread.
    void answer(std::function<void()> emitAnswer);

    QString m_path;
    std::unique_ptr<QThread> m_thread;
    Worker *m_worker = nullptr;
    int m_unanswered = 0;
};

} // namespace sothmira
