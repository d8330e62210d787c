// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spreaddesigner.h"

#include "core/fixedtext.h"
#include "core/spreadfile.h"
#include "ui/controls.h"
#include "ui/look.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>

namespace sothmira {
namespace {

constexpr int Margin = 6;

// The houses by their life areas, as the house list offers them.
const std::array<const char *, OverviewHouse> &houseAreas()
{
    static const std::array<const char *, OverviewHouse> areas{"self",
                                                               "money",
                                                               "relatives, short trips and letters",
                                                               "home",
                                                               "love and children",
                                                               "work and health",
                                                               "partnerships",
                                                               "joint finances",
                                                               "education, law and journeys",
                                                               "career",
                                                               "friends and hopes",
                                                               "secret enemies and restrictions",
                                                               "the overview of the whole reading"};
    return areas;
}

QPoint clampedToTable(QPoint place)
{
    const QRect area = positionArea();
    return {std::clamp(place.x(), area.left(), area.right()), std::clamp(place.y(), area.top(), area.bottom())};
}

QPushButton *makeDesignerButton(const QString &caption, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFont(sansFont(8.25));
    keepDesktopLook(button);
    return button;
}

QLabel *makeCaption(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(sansFont(8.25));
    setColors(label, colors::LightOrange, colors::Black);
    label->setBuddy(buddy);
    return label;
}

QString nameOf(const Spread &spread)
{
    return toQString(spread.shortName);
}

} // namespace

MiniatureTable::MiniatureTable(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DesignerTable"));
    setAccessibleName(QStringLiteral("The table in small"));
    // Never squeezed: every place a position may stand stays in view.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    for (int p = 1; p <= PositionCount; ++p) {
        auto *button = new QPushButton(toQString(positionCaption(p)), this);
        button->setObjectName(QStringLiteral("DesignerPosition%1").arg(p));
        button->setFont(sansFont(6.75, false));
        button->setFixedSize(PositionButtonWidth / Scale, PositionButtonHeight / Scale);
        button->setFocusPolicy(Qt::StrongFocus);
        keepDesktopLook(button);
        button->installEventFilter(this);
        button->hide();
        m_buttons[static_cast<std::size_t>(p)] = button;
        connect(button, &QPushButton::pressed, this, [this, p] { Q_EMIT positionChosen(p); });
    }
}

QSize MiniatureTable::sizeHint() const
{
    const QRect area = positionArea();
    return {(area.width() + PositionButtonWidth) / Scale + 2 * Margin,
            (area.height() + PositionButtonHeight) / Scale + 2 * Margin};
}

QPoint MiniatureTable::pointOf(QPoint place)
{
    const QPoint from = place - positionArea().topLeft();
    return {Margin + from.x() / Scale, Margin + from.y() / Scale};
}

QPoint MiniatureTable::placeAt(QPoint point)
{
    const QPoint topLeft = positionArea().topLeft();
    const auto onGrid = [](int twipsValue) { return (twipsValue + GridStep / 2) / GridStep * GridStep; };
    const QPoint place(onGrid(topLeft.x() + (point.x() - Margin) * Scale),
                       onGrid(topLeft.y() + (point.y() - Margin) * Scale));
    return clampedToTable(place);
}

QPushButton *MiniatureTable::button(int position) const
{
    if (position < 1 || position > PositionCount)
        return nullptr;
    return m_buttons[static_cast<std::size_t>(position)];
}

void MiniatureTable::showPositions(const std::vector<DesignedPosition> &positions, int current)
{
    m_positions = positions;
    for (int p = 1; p <= PositionCount; ++p) {
        QPushButton *shown = m_buttons[static_cast<std::size_t>(p)];
        if (p > static_cast<int>(positions.size())) {
            shown->hide();
            continue;
        }
        const DesignedPosition &position = positions[static_cast<std::size_t>(p - 1)];
        shown->move(pointOf(position.place));
        shown->setAccessibleName(QStringLiteral("%1 position: %2").arg(toQString(positionCaption(p)), position.text));
        shown->setAccessibleDescription(QStringLiteral("Arrow keys move it on the table"));
        QFont font = shown->font();
        font.setBold(p == current);
        shown->setFont(font);
        shown->show();
    }
    update();
}

void MiniatureTable::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), colors::Black);
    const QRect area = positionArea();
    const QRect table(pointOf(area.topLeft()), QSize((area.width() + PositionButtonWidth) / Scale,
                                                     (area.height() + PositionButtonHeight) / Scale));
    painter.setPen(colors::LightOrange);
    painter.drawRect(table.adjusted(-1, -1, 0, 0));
    painter.setPen(QColor(96, 64, 40));
    for (int x = area.left(); x <= area.right() + PositionButtonWidth; x += GridStep * 10)
        for (int y = area.top(); y <= area.bottom() + PositionButtonHeight; y += GridStep * 10)
            painter.drawPoint(pointOf({x, y}));
}

bool MiniatureTable::eventFilter(QObject *watched, QEvent *event)
{
    const auto found = std::find(m_buttons.begin() + 1, m_buttons.end(), watched);
    if (found == m_buttons.end())
        return QWidget::eventFilter(watched, event);
    const int position = static_cast<int>(found - m_buttons.begin());
    auto *pressed = static_cast<QPushButton *>(watched);
    if (position > static_cast<int>(m_positions.size()))
        return false;
    QPoint place = m_positions[static_cast<std::size_t>(position - 1)].place;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        QPoint step;
        switch (key->key()) {
        case Qt::Key_Left:
            step = {-GridStep, 0};
            break;
        case Qt::Key_Right:
            step = {GridStep, 0};
            break;
        case Qt::Key_Up:
            step = {0, -GridStep};
            break;
        case Qt::Key_Down:
            step = {0, GridStep};
            break;
        default:
            return false;
        }
        Q_EMIT positionChosen(position);
        Q_EMIT positionMoved(position, clampedToTable(place + step));
        return true;
    }
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_dragged = position;
            m_grabOffset = mouse->position().toPoint();
        }
        return false;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_dragged != position || !(mouse->buttons() & Qt::LeftButton))
            return false;
        const QPoint topLeft = pressed->mapToParent(mouse->position().toPoint()) - m_grabOffset;
        const QPoint moved = placeAt(topLeft);
        if (moved != place)
            Q_EMIT positionMoved(position, moved);
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_dragged = 0;
        return false;
    default:
        return false;
    }
}

SpreadDesigner::SpreadDesigner(Journal *journal, const JournalDialogs &dialogs, QWidget *parent)
    : QDialog(parent), m_journal(journal), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("SpreadDesigner"));
    setWindowTitle(QStringLiteral("Sothmira"));
    setWindowIcon(programIcon());
    setAccessibleName(QStringLiteral("Design a Spread"));
    setColors(this, colors::White, colors::Black);
    buildControls();
    reload();
    startNew();
}

void SpreadDesigner::buildControls()
{
    auto *heading = new QLabel(QStringLiteral("Design a Spread"), this);
    heading->setObjectName(QStringLiteral("DesignerHeading"));
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(sansFont(13.5));
    setColors(heading, colors::Red, colors::Black);

    m_spreadList = new QListWidget(this);
    m_spreadList->setAccessibleName(QStringLiteral("Your spreads"));
    m_spreadList->setMinimumWidth(150);
    m_new = makeDesignerButton(QStringLiteral("&New"), QStringLiteral("DesignerNew"), this);
    m_startFrom = new QComboBox(this);
    m_startFrom->setAccessibleName(QStringLiteral("Start from"));
    m_startFromButton = makeDesignerButton(QStringLiteral("Start &From"), QStringLiteral("DesignerStartFromButton"),
                                           this);

    m_name = new QLineEdit(this);
    m_name->setAccessibleName(QStringLiteral("Name of the spread"));
    m_heading = new QLineEdit(this);
    m_heading->setAccessibleName(QStringLiteral("Heading of its printout"));
    m_table = new MiniatureTable(this);
    m_positionList = new QListWidget(this);
    m_positionList->setAccessibleName(QStringLiteral("Positions"));
    m_add = makeDesignerButton(QStringLiteral("&Add Position"), QStringLiteral("DesignerAdd"), this);
    m_remove = makeDesignerButton(QStringLiteral("&Remove Position"), QStringLiteral("DesignerRemove"), this);
    m_up = makeDesignerButton(QStringLiteral("Move &Up"), QStringLiteral("DesignerUp"), this);
    m_down = makeDesignerButton(QStringLiteral("Move Do&wn"), QStringLiteral("DesignerDown"), this);
    m_positionText = new QLineEdit(this);
    m_positionText->setAccessibleName(QStringLiteral("What the position stands for"));
    m_house = new QComboBox(this);
    m_house->setAccessibleName(QStringLiteral("House the position is read in"));
    m_house->addItem(QStringLiteral("Drawn at random"), 0);
    for (int house = 1; house <= OverviewHouse; ++house)
        m_house->addItem(QStringLiteral("%1: %2").arg(house).arg(
                             QString::fromLatin1(houseAreas()[static_cast<std::size_t>(house - 1)])),
                         house);

    m_save = makeDesignerButton(QStringLiteral("&Save"), QStringLiteral("DesignerSave"), this);
    m_delete = makeDesignerButton(QStringLiteral("&Delete"), QStringLiteral("DesignerDelete"), this);
    m_duplicate = makeDesignerButton(QStringLiteral("Dup&licate"), QStringLiteral("DesignerDuplicate"), this);
    m_export = makeDesignerButton(QStringLiteral("&Export..."), QStringLiteral("DesignerExport"), this);
    m_import = makeDesignerButton(QStringLiteral("Im&port..."), QStringLiteral("DesignerImport"), this);
    m_close = makeDesignerButton(QStringLiteral("&Close"), QStringLiteral("DesignerClose"), this);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("DesignerMessage"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setFont(sansFont(8.25));
    m_message->setAccessibleName(QStringLiteral("Message"));
    setColors(m_message, colors::LightOrange, colors::Black);
    // Fields to type in and choose from look as the desktop draws them, as
    // in the program's other windows, not in the black of the panel.
    for (QWidget *field : std::initializer_list<QWidget *>{m_startFrom, m_name, m_heading, m_positionText, m_house})
        keepDesktopLook(field);
    nameControls();

    auto *left = new QVBoxLayout;
    left->addWidget(makeCaption(QStringLiteral("&Your spreads"), m_spreadList, this));
    left->addWidget(m_spreadList, 1);
    left->addWidget(m_new);
    left->addWidget(makeCaption(QStringLiteral("S&tart from"), m_startFrom, this));
    left->addWidget(m_startFrom);
    left->addWidget(m_startFromButton);

    auto *form = new QGridLayout;
    form->addWidget(makeCaption(QStringLiteral("Na&me"), m_name, this), 0, 0);
    form->addWidget(m_name, 0, 1);
    form->addWidget(makeCaption(QStringLiteral("Printout headin&g"), m_heading, this), 1, 0);
    form->addWidget(m_heading, 1, 1);

    auto *positionButtons = new QHBoxLayout;
    for (QPushButton *button : {m_add, m_remove, m_up, m_down})
        positionButtons->addWidget(button);
    auto *chosen = new QGridLayout;
    chosen->addWidget(makeCaption(QStringLiteral("Stands f&or"), m_positionText, this), 0, 0);
    chosen->addWidget(m_positionText, 0, 1);
    chosen->addWidget(makeCaption(QStringLiteral("&House"), m_house, this), 1, 0);
    chosen->addWidget(m_house, 1, 1);

    auto *tableAndPositions = new QHBoxLayout;
    tableAndPositions->addWidget(m_table);
    auto *positionSide = new QVBoxLayout;
    positionSide->addWidget(makeCaption(QStringLiteral("Pos&itions"), m_positionList, this));
    positionSide->addWidget(m_positionList, 1);
    tableAndPositions->addLayout(positionSide, 1);

    auto *right = new QVBoxLayout;
    right->addLayout(form);
    right->addLayout(tableAndPositions);
    right->addLayout(positionButtons);
    right->addLayout(chosen);

    auto *actions = new QHBoxLayout;
    for (QPushButton *button : {m_save, m_delete, m_duplicate, m_export, m_import})
        actions->addWidget(button);
    actions->addStretch(1);
    actions->addWidget(m_close);

    auto *middle = new QHBoxLayout;
    middle->addLayout(left);
    middle->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(middle, 1);
    layout->addWidget(m_message);
    layout->addLayout(actions);

    connect(m_spreadList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < static_cast<int>(m_spreads.size()))
            editSpread(m_spreads[static_cast<std::size_t>(row)].id, m_spreads[static_cast<std::size_t>(row)].spread);
    });
    connect(m_new, &QPushButton::clicked, this, &SpreadDesigner::startNew);
    connect(m_startFromButton, &QPushButton::clicked, this, &SpreadDesigner::startFrom);
    connect(m_table, &MiniatureTable::positionChosen, this, &SpreadDesigner::choosePosition);
    connect(m_table, &MiniatureTable::positionMoved, this, [this](int position, QPoint place) {
        m_positions[static_cast<std::size_t>(position - 1)].place = place;
        showPositions();
    });
    connect(m_positionList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            choosePosition(row + 1);
    });
    connect(m_add, &QPushButton::clicked, this, &SpreadDesigner::addPosition);
    connect(m_remove, &QPushButton::clicked, this, &SpreadDesigner::removePosition);
    connect(m_up, &QPushButton::clicked, this, [this] { movePosition(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { movePosition(1); });
    connect(m_positionText, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_current < 1)
            return;
        m_positions[static_cast<std::size_t>(m_current - 1)].text = text;
        showPositions();
    });
    connect(m_house, &QComboBox::activated, this, [this](int index) {
        if (m_current < 1)
            return;
        m_positions[static_cast<std::size_t>(m_current - 1)].house = m_house->itemData(index).toInt();
        showPositions();
    });
    connect(m_save, &QPushButton::clicked, this, &SpreadDesigner::save);
    connect(m_delete, &QPushButton::clicked, this, &SpreadDesigner::removeSpread);
    connect(m_duplicate, &QPushButton::clicked, this, &SpreadDesigner::duplicate);
    connect(m_export, &QPushButton::clicked, this, &SpreadDesigner::exportSpread);
    connect(m_import, &QPushButton::clicked, this, &SpreadDesigner::importSpread);
    connect(m_close, &QPushButton::clicked, this, &SpreadDesigner::close);
}

void SpreadDesigner::nameControls()
{
    const std::initializer_list<std::pair<QWidget *, const char *>> names{
        {m_spreadList, "DesignerSpreads"},
        {m_startFrom, "DesignerStartFrom"},
        {m_name, "DesignerName"},
        {m_heading, "DesignerPrintHeading"},
        {m_positionList, "DesignerPositions"},
        {m_positionText, "DesignerPositionText"},
        {m_house, "DesignerHouse"},
    };
    for (const auto &[widget, name] : names)
        widget->setObjectName(QString::fromLatin1(name));
}

void SpreadDesigner::reload()
{
    m_spreads = m_journal && m_journal->open() ? m_journal->spreads() : std::vector<OwnSpread>{};
    {
        const QSignalBlocker quiet(m_spreadList);
        m_spreadList->clear();
        for (const OwnSpread &own : m_spreads)
            m_spreadList->addItem(nameOf(own.spread));
        for (std::size_t row = 0; row < m_spreads.size(); ++row)
            if (m_spreads[row].id == m_editing)
                m_spreadList->setCurrentRow(static_cast<int>(row));
    }
    const int startFrom = m_startFrom->currentIndex();
    m_startFrom->clear();
    for (int kind : spreadKindsInMenuOrder())
        m_startFrom->addItem(toQString(spreadByKind(kind)->menuCaption));
    for (const OwnSpread &own : m_spreads)
        m_startFrom->addItem(nameOf(own.spread));
    if (startFrom >= 0 && startFrom < m_startFrom->count())
        m_startFrom->setCurrentIndex(startFrom);
}

Spread SpreadDesigner::designedSpreadNow() const
{
    return designedSpread(m_name->text().trimmed(), m_heading->text().trimmed(), m_positions);
}

QString SpreadDesigner::message() const
{
    return m_message->text();
}

void SpreadDesigner::say(const QString &text)
{
    m_message->setText(text);
    m_message->setAccessibleDescription(text);
}

void SpreadDesigner::startNew()
{
    m_editing = 0;
    m_name->clear();
    m_heading->clear();
    m_positions.clear();
    m_current = 0;
    {
        const QSignalBlocker quiet(m_spreadList);
        m_spreadList->setCurrentRow(-1);
    }
    addPosition();
    say({});
}

void SpreadDesigner::editSpread(qint64 id, const Spread &spread)
{
    m_editing = id;
    m_name->setText(nameOf(spread));
    m_heading->setText(toQString(spread.heading) == nameOf(spread) ? QString() : toQString(spread.heading));
    m_positions = designedPositions(spread);
    m_current = m_positions.empty() ? 0 : 1;
    showPositions();
    say({});
}

void SpreadDesigner::startFrom()
{
    const int index = m_startFrom->currentIndex();
    const auto &order = spreadKindsInMenuOrder();
    if (index < 0)
        return;
    Spread source;
    if (index < static_cast<int>(order.size()))
        source = *spreadByKind(order[static_cast<std::size_t>(index)]);
    else if (index - static_cast<int>(order.size()) < static_cast<int>(m_spreads.size()))
        source = m_spreads[static_cast<std::size_t>(index) - order.size()].spread;
    else
        return;
    editSpread(0, source);
    {
        const QSignalBlocker quiet(m_spreadList);
        m_spreadList->setCurrentRow(-1);
    }
    say(QStringLiteral("A copy of \"%1\", not yet kept: Save keeps it.").arg(nameOf(source)));
}

void SpreadDesigner::choosePosition(int position)
{
    if (position < 1 || position > static_cast<int>(m_positions.size()))
        return;
    m_current = position;
    showPositions();
}

void SpreadDesigner::showPositions()
{
    if (m_current > static_cast<int>(m_positions.size()))
        m_current = static_cast<int>(m_positions.size());
    m_table->showPositions(m_positions, m_current);
    {
        const QSignalBlocker quiet(m_positionList);
        m_positionList->clear();
        for (std::size_t i = 0; i < m_positions.size(); ++i) {
            const DesignedPosition &position = m_positions[i];
            const QString house = position.house == 0 ? QStringLiteral("drawn")
                                                      : QStringLiteral("house %1").arg(position.house);
            m_positionList->addItem(
                QStringLiteral("%1 (%2): %3")
                    .arg(toQString(positionCaption(static_cast<int>(i) + 1)), house, position.text));
        }
        m_positionList->setCurrentRow(m_current - 1);
    }
    const bool chosen = m_current >= 1;
    m_positionText->setEnabled(chosen);
    m_house->setEnabled(chosen);
    if (chosen) {
        const DesignedPosition &position = m_positions[static_cast<std::size_t>(m_current - 1)];
        if (m_positionText->text() != position.text)
            m_positionText->setText(position.text);
        m_house->setCurrentIndex(m_house->findData(position.house));
    } else {
        m_positionText->clear();
    }
    m_add->setEnabled(m_positions.size() < static_cast<std::size_t>(PositionCount));
    m_remove->setEnabled(chosen);
    m_up->setEnabled(m_current > 1);
    m_down->setEnabled(chosen && m_current < static_cast<int>(m_positions.size()));
    m_delete->setEnabled(m_editing != 0);
}

QPoint SpreadDesigner::freePlace() const
{
    const QRect area = positionArea();
    const auto overlaps = [this](QPoint place) {
        const QRect button(place, QSize(PositionButtonWidth, PositionButtonHeight));
        return std::any_of(m_positions.begin(), m_positions.end(), [&button](const DesignedPosition &other) {
            return button.intersects(QRect(other.place, QSize(PositionButtonWidth, PositionButtonHeight)));
        });
    };
    // The middle of the table first, then row by row.
    const QPoint middle(5637, 4447);
    if (!overlaps(middle))
        return middle;
    for (int y = area.top(); y <= area.bottom(); y += MiniatureTable::GridStep)
        for (int x = area.left(); x <= area.right(); x += MiniatureTable::GridStep)
            if (!overlaps({x, y}))
                return {x, y};
    return middle;
}

void SpreadDesigner::addPosition()
{
    if (m_positions.size() >= static_cast<std::size_t>(PositionCount)) {
        say(QStringLiteral("A spread has at most %1 positions.").arg(PositionCount));
        return;
    }
    m_positions.push_back({freePlace(), QString(), 0});
    m_current = static_cast<int>(m_positions.size());
    showPositions();
    m_positionText->setFocus();
}

void SpreadDesigner::removePosition()
{
    if (m_current < 1)
        return;
    m_positions.erase(m_positions.begin() + (m_current - 1));
    showPositions();
}

void SpreadDesigner::movePosition(int by)
{
    const int to = m_current + by;
    if (m_current < 1 || to < 1 || to > static_cast<int>(m_positions.size()))
        return;
    std::swap(m_positions[static_cast<std::size_t>(m_current - 1)], m_positions[static_cast<std::size_t>(to - 1)]);
    m_current = to;
    showPositions();
}

void SpreadDesigner::save()
{
    const Spread spread = designedSpreadNow();
    if (const QString problem = spreadProblem(spread); !problem.isEmpty()) {
        say(problem + QStringLiteral(" Nothing was kept."));
        return;
    }
    if (!m_journal) {
        say(QStringLiteral("There is no journal to keep spreads in. Nothing was kept."));
        return;
    }
    const auto id = m_journal->saveSpread(m_editing, spread);
    if (!id) {
        say(m_journal->takeProblem() + QStringLiteral(" Nothing was kept."));
        return;
    }
    m_editing = *id;
    reload();
    showPositions();
    say(QStringLiteral("\"%1\" is kept.").arg(nameOf(spread)));
    Q_EMIT spreadsChanged();
}

void SpreadDesigner::removeSpread()
{
    if (m_editing == 0 || !m_journal)
        return;
    const QString name = m_name->text().trimmed();
    if (m_dialogs.confirm
        && !m_dialogs.confirm(this, QStringLiteral("Delete the spread \"%1\"? The readings laid in it stay as they "
                                                   "were laid.")
                                        .arg(name)))
        return;
    if (!m_journal->removeSpread(m_editing)) {
        say(m_journal->takeProblem());
        return;
    }
    reload();
    startNew();
    say(QStringLiteral("\"%1\" is deleted.").arg(name));
    Q_EMIT spreadsChanged();
}

void SpreadDesigner::duplicate()
{
    const QString name = m_name->text().trimmed();
    const auto taken = [this](const QString &candidate) {
        return std::any_of(m_spreads.begin(), m_spreads.end(),
                           [&candidate](const OwnSpread &own) { return nameOf(own.spread) == candidate; });
    };
    QString copy = name;
    for (int n = 2; copy.isEmpty() || taken(copy); ++n)
        copy = QStringLiteral("%1 (%2)").arg(name).arg(n);
    m_editing = 0;
    m_name->setText(copy);
    {
        const QSignalBlocker quiet(m_spreadList);
        m_spreadList->setCurrentRow(-1);
    }
    showPositions();
    say(QStringLiteral("A copy, \"%1\", not yet kept: Save keeps it.").arg(copy));
}

void SpreadDesigner::exportSpread()
{
    const Spread spread = designedSpreadNow();
    if (const QString problem = spreadProblem(spread); !problem.isEmpty()) {
        say(problem + QStringLiteral(" Nothing was exported."));
        return;
    }
    if (!m_dialogs.fileToSave)
        return;
    QString fileName = nameOf(spread);
    fileName.replace(u'/', u'-');
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString file = m_dialogs.fileToSave(this, QStringLiteral("Export Spread"),
                                              QDir(folder).filePath(fileName + QStringLiteral(".json")),
                                              QStringLiteral("Spreads (*.json)"));
    if (file.isEmpty())
        return;
    if (m_journal && m_journal->isJournalFile(file)) {
        say(QStringLiteral("A spread cannot be written over the journal itself; choose another file."));
        return;
    }
    if (!writeSpreadFile(file, spread)) {
        say(QStringLiteral("The file %1 cannot be written.").arg(QDir::toNativeSeparators(file)));
        return;
    }
    say(QStringLiteral("\"%1\" is exported to %2.").arg(nameOf(spread), QDir::toNativeSeparators(file)));
}

void SpreadDesigner::importSpread()
{
    if (!m_dialogs.fileToOpen)
        return;
    const QString file = m_dialogs.fileToOpen(this, QStringLiteral("Import Spread"),
                                              QStringLiteral("Spreads (*.json)"));
    if (file.isEmpty())
        return;
    const SpreadReading read = readSpreadFile(file);
    if (!read.spread) {
        say(read.problem + QStringLiteral(" Nothing was imported."));
        return;
    }
    if (!m_journal) {
        say(QStringLiteral("There is no journal to keep spreads in. Nothing was imported."));
        return;
    }
    bool added = false;
    const auto id = m_journal->importSpread(*read.spread, &added);
    if (!id) {
        say(m_journal->takeProblem() + QStringLiteral(" Nothing was imported."));
        return;
    }
    m_editing = *id;
    reload();
    for (const OwnSpread &own : m_spreads)
        if (own.id == *id)
            editSpread(own.id, own.spread);
    say(added ? QStringLiteral("\"%1\" is imported.").arg(m_name->text())
              : QStringLiteral("\"%1\" is among your spreads already; nothing was added.").arg(m_name->text()));
    if (added)
        Q_EMIT spreadsChanged();
}

} // namespace sothmira
