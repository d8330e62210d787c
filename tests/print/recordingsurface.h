// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/printout.h"

#include <QStringList>

namespace sothmira::testing {

// Keeps the printout as pages of lines; can be told to fail at its n-th step.
class RecordingSurface final : public PrintSurface {
public:
    bool setFontSize(int points) override { return step(QStringLiteral("FontSize %1").arg(points)); }
    bool printLine(const QString &text) override
    {
        // The text is kept in `pages` and not in the step's name, so tests count lines as "Print".
        if (!step(QStringLiteral("Print")))
            return false;
        // The first page opens with its first line; no newPage() comes before it.
        if (pages.isEmpty())
            pages.append(QStringList());
        pages.last() << text;
        return true;
    }
    bool newPage() override
    {
        if (!step(QStringLiteral("NewPage")))
            return false;
        pages.append(QStringList());
        return true;
    }
    bool endDocument() override { return step(QStringLiteral("endDocument")); }

    [[nodiscard]] QStringList allLines() const
    {
        QStringList lines;
        for (const QStringList &page : pages)
            lines << page;
        return lines;
    }

    // Counted from zero, as an index into `steps`; -1 matches no size, so nothing fails.
    int failAtStep = -1;
    QStringList steps;
    QList<QStringList> pages;

private:
    bool step(const QString &name)
    {
        // A refused step is not recorded, so the size stays at failAtStep and later steps are
        // refused too.
        if (steps.size() == failAtStep)
            return false;
        steps << name;
        return true;
    }
};

} // namespace sothmira::testing
