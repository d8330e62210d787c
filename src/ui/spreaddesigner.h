// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/spreads.h"
#include "journal/journal.h"
#include "ui/journalwindow.h"

#include <QDialog>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace sothmira {

// The table in small: the position buttons of the spread being designed,
// placed where the table will place them. A button is moved by dragging,
// on the grid, or by the arrow keys while it has the focus.
class MiniatureTable final : public QWidget {
    Q_OBJECT
public:
    explicit MiniatureTable(QWidget *parent = nullptr);

    void showPositions(const std::vector<DesignedPosition> &positions, int current);
    [[nodiscard]] QPushButton *button(int position) const;
    // The widget's point for a table place (twips), and back, on the grid.
    [[nodiscard]] static QPoint pointOf(QPoint place);
    [[nodiscard]] static QPoint placeAt(QPoint point);
    [[nodiscard]] QSize sizeHint() const override;
    // Its accessible name and the positions' captions in the language of the moment.
    void showTexts();

    // Twips to a pixel of the miniature, and the grid's step in twips.
    static constexpr int Scale = 24;
    static constexpr int GridStep = 60;

Q_SIGNALS:
    void positionChosen(int position);
    void positionMoved(int position, QPoint place);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::array<QPushButton *, PositionCount + 1> m_buttons{};
    std::vector<DesignedPosition> m_positions;
    int m_dragged = 0;
    QPoint m_grabOffset;
};

// "Design a Spread...": the person's own spreads, made, changed, copied,
// removed, shared as files. Everything is kept in the journal at once,
// whether or not readings are kept; what cannot be kept is said in the
// window and nothing is kept.
class SpreadDesigner final : public QDialog {
    Q_OBJECT
public:
    SpreadDesigner(Journal *journal, const JournalDialogs &dialogs, QWidget *parent = nullptr);

    // The spread as it stands in the window.
    [[nodiscard]] Spread designedSpreadNow() const;
    [[nodiscard]] QString message() const;

    // Reads the person's spreads again and lists them.
    void reload();

Q_SIGNALS:
    // A spread was kept, changed or removed.
    void spreadsChanged();

protected:
    void changeEvent(QEvent *event) override;

private:
    void buildControls();
    // Every caption, item and accessible name in the language of the moment.
    void showTexts();
    void nameControls();
    void startNew();
    void editSpread(qint64 id, const Spread &spread);
    void startFrom();
    void choosePosition(int position);
    void showPositions();
    void addPosition();
    void removePosition();
    void movePosition(int by);
    void save();
    void removeSpread();
    void duplicate();
    void exportSpread();
    void importSpread();
    // The message under the spread, made again from `text` when the language changes.
    void say(std::function<QString()> text);
    [[nodiscard]] QPoint freePlace() const;

    Journal *m_journal;
    JournalDialogs m_dialogs;
    std::vector<OwnSpread> m_spreads;
    qint64 m_editing = 0;
    std::vector<DesignedPosition> m_positions;
    int m_current = 0;

    QListWidget *m_spreadList = nullptr;
    QComboBox *m_startFrom = nullptr;
    QPushButton *m_startFromButton = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_heading = nullptr;
    MiniatureTable *m_table = nullptr;
    QListWidget *m_positionList = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_up = nullptr;
    QPushButton *m_down = nullptr;
    QLineEdit *m_positionText = nullptr;
    QComboBox *m_house = nullptr;
    QPushButton *m_new = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_duplicate = nullptr;
    QPushButton *m_export = nullptr;
    QPushButton *m_import = nullptr;
    QPushButton *m_close = nullptr;
    QLabel *m_message = nullptr;
    std::function<QString()> m_messageText;
    QLabel *m_headingLabel = nullptr;
    struct {
        QLabel *spreads = nullptr;
        QLabel *startFrom = nullptr;
        QLabel *name = nullptr;
        QLabel *heading = nullptr;
        QLabel *positionText = nullptr;
        QLabel *house = nullptr;
        QLabel *positions = nullptr;
    } m_captions;
};

} // namespace sothmira
