// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Journal files made from SQL text (the fixtures), and their settings read
// back, for the journal's tests and the command-line program's.

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

namespace sothmira::testing {

// Runs SQL statements (separated by ";" at a line's end) on a database file.
inline bool runSql(const QString &file, const QString &sql, int *expectReadings = nullptr)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(file);
        ok = db.open();
        QString statement;
        for (const QString &line : sql.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("-- expect-readings:")) && expectReadings)
                *expectReadings = line.mid(19).trimmed().toInt();
            if (line.trimmed().startsWith(QLatin1String("--")))
                continue;
            statement += line + QLatin1Char('\n');
            // A trigger's body holds statements of its own; it ends at "END;".
            const bool inTrigger = statement.contains(QLatin1String("CREATE TRIGGER"));
            if (inTrigger ? line.trimmed() == QLatin1String("END;") : line.trimmed().endsWith(QLatin1Char(';'))) {
                QSqlQuery query(db);
                if (!query.exec(statement)) {
                    qWarning() << query.lastError().text() << statement;
                    ok = false;
                }
                statement.clear();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return ok;
}

inline QString pragmaValue(const QString &file, const QString &pragma)
{
    QString value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("pragma"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("PRAGMA %1").arg(pragma)) && query.next())
                value = query.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("pragma"));
    return value;
}

} // namespace sothmira::testing
