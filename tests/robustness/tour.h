// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "program.h"
#include "windowstate.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QStringList>

namespace sothmira {
class MainWindow;
}

namespace sothmira::robustness {

// What the world around the program lacks on a tour.
struct Surroundings {
    bool soundServer = true;
    bool printer = true;
    bool voiceData = true;
};

// One use of the whole program, from the splash to "Quit": a reading in
// every spread with every position opened, until every card has been
// seen; every myth, a print, the music menu, speech, the pointer themes and
// the information windows. After each step it holds the window against its
// state table and checks what a damaged file or a missing service must
// leave behind.
class Tour {
public:
    Tour(Program &program, const DataFolder &folder, Surroundings surroundings, bool quitThroughExit);
    ~Tour();

    // Runs inside the program's event loop; the last step ends the program.
    void drive();

    [[nodiscard]] const QStringList &faults() const { return m_faults; }
    [[nodiscard]] int steps() const { return m_steps; }
    [[nodiscard]] int cardsOpened() const { return static_cast<int>(m_cardsSeen.size()); }

    static constexpr int MaxTourMs = 240000;

private:
    bool expect(bool condition, const QString &what);
    // The invariants after every step; false when the tour cannot go on.
    bool step(const QString &name);
    bool menu(const QStringList &path);
    bool press(QWidget *control, const QString &name);
    [[nodiscard]] bool readable(const QString &file) const;
    [[nodiscard]] bool damaged(const QString &file) const { return m_damagedFile == file; }
    [[nodiscard]] bool musicOpen() const;

    bool startOnTheSplash();
    bool readingsInEverySpread();
    bool chooseSpread(int kind);
    bool shuffle();
    bool openPosition(int position);
    bool closeCard(int way);
    bool endReading();
    bool myths();
    bool print();
    bool music();
    bool speech();
    bool pointers();
    bool informationWindows();
    void quit();

    Program &m_program;
    const DataFolder &m_folder;
    Surroundings m_surroundings;
    bool m_quitThroughExit;
    QString m_damagedFile;
    ShownPointerTheme m_themes;
    QString m_theme;
    std::unique_ptr<PictureReference> m_reference;
    QPointer<MainWindow> m_form;
    QImage m_picture5;
    QSet<int> m_cardsSeen;
    QStringList m_faults;
    QString m_where;
    int m_steps = 0;
    QElapsedTimer m_clock;
};

} // namespace sothmira::robustness
