// SPDX-License-Identifier: GPL-3.0-or-later
// Helper of the tests of keeping while another program writes: takes the
// write lock of the journal at argv[1], prints "locked" once it holds it,
// keeps it for argv[2] milliseconds, then lets it go with nothing written.
// Exits 2 when the lock cannot be taken.
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: journal_lock <journal> <milliseconds>\n");
        return 1;
    }
    const unsigned long holdMs = std::strtoul(argv[2], nullptr, 10);
    int status = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lock"));
        db.setDatabaseName(QString::fromLocal8Bit(argv[1]));
        QSqlQuery query(db);
        if (!db.open() || !query.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            std::fprintf(stderr, "%s\n", qPrintable(db.isOpen() ? query.lastError().text() : db.lastError().text()));
            status = 2;
        } else {
            std::fputs("locked\n", stdout);
            std::fflush(stdout);
            QThread::msleep(holdMs);
            query.exec(QStringLiteral("ROLLBACK"));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("lock"));
    return status;
}
