// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spreaddesigner.h"

#include "core/fixedtext.h"
#include "core/spreadfile.h"
#include "ui/controls.h"
#include "ui/look.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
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
    static const std::array<const char *, OverviewHouse> areas{
        QT_TRANSLATE_NOOP("sothmira::SpreadDesigner", "self"),
        QT_TRANSLATE_NOOP("sothmira::SpreadDesigner", "money"),
        QT_TRANSLATE_NOOP("sothmira::SpreadDesigner", "relatives, short trips and letters"),
        QT_TRANSLATE_NOOP("sothmira::SpreadDesigner", "home"),
        QT_TRANSLATE_NOOP("sothmira::SpreadDesigner", "love and children"),
        QT_TRANSLATE_NOOP("sothmira::SpreadDesigner", "work and health"),
        QT_TRANSLATE_NOOP("sothmira::SpreadDesigner", "partnerships"),
        QT_TRANSLATE_NOOP("sothmira::SpreadDesigner", "joint finances"),
        QT_TRANSLATE_NOOP("sothmira::SpreadDesigner", "education, law and journeys"),
        QT_TRANSLATE_NOOP("sothmira::SpreadDesigner", "career"),
        QT_TRANSLATE_NOOP("sothmira::SpreadDesigner", "friends and hopes"),
        QT_TRANSLATE_NOOP("sothmira::SpreadDesigner", "secret enemies and restrictions"),
        QT_TRANSLATE_NOOP("sothmira::SpreadDesigner", "the overview of the whole reading")};
    return areas;
}

QPoint clampedToTable(QPoint place)
{
    const QRect area = positionArea();
    return {std::clamp(place.x(), area.left(), area.right()), std::clamp(place.y(), area.top(), area.bottom())};
}

// Its caption comes with the window's texts.
QPushButton *makeDesignerButton(const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFont(sansFont(8.25));
    keepDesktopLook(button);
    return button;
}

QLabel *makeCaption(QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(parent);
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

// One of the program's spreads with its name, heading and positions in the
// words the person sees, to begin a spread of their own from.
Spread asShown(const Spread &programSpread)
{
    Spread shown = programSpread;
    shown.shortName = shownSpreadName(programSpread).toStdString();
    shown.heading = shownHeading(programSpread).toStdString();
    for (int p = 1; p <= programSpread.positions; ++p)
        shown.labels[static_cast<std::size_t>(p - 1)].text = shownPositionText(programSpread, p).toStdString();
    return shown;
}

} // namespace

MiniatureTable::MiniatureTable(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DesignerTable"));
    // Never squeezed: every place a position may stand stays in view.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    for (int p = 1; p <= PositionCount; ++p) {
        auto *button = new QPushButton(this);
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
    showTexts();
}

void MiniatureTable::showTexts()
{
    setAccessibleName(tr("The table in small"));
    // The positions' captions are the core's, in the language of the moment.
    for (int p = 1; p <= PositionCount; ++p)
        m_buttons[static_cast<std::size_t>(p)]->setText(shownPositionCaption(p));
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
        shown->setAccessibleName(tr("%1 position: %2").arg(shownPositionCaption(p), position.text));
        shown->setAccessibleDescription(tr("Arrow keys move it on the table"));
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
    setColors(this, colors::White, colors::Black);
    buildControls();
    showTexts();
    reload();
    startNew();
}

void SpreadDesigner::changeEvent(QEvent *event)
{
    // The spread being designed stays as it is; the words around it change.
    if (event->type() == QEvent::LanguageChange) {
        showTexts();
        reload();
        showPositions();
        if (m_messageText)
            m_message->setText(m_messageText());
        m_message->setAccessibleDescription(m_message->text());
    }
    QDialog::changeEvent(event);
}

void SpreadDesigner::showTexts()
{
    setAccessibleName(tr("Design a Spread"));
    m_headingLabel->setText(tr("Design a Spread"));
    m_spreadList->setAccessibleName(tr("Your spreads"));
    m_startFrom->setAccessibleName(tr("Start from"));
    m_name->setAccessibleName(tr("Name of the spread"));
    m_heading->setAccessibleName(tr("Heading of its printout"));
    m_positionList->setAccessibleName(tr("Positions"));
    m_positionText->setAccessibleName(tr("What the position stands for"));
    m_house->setAccessibleName(tr("House the position is read in"));
    m_house->setItemText(0, tr("Drawn at random"));
    for (int house = 1; house <= OverviewHouse; ++house)
        m_house->setItemText(house, tr("%1: %2").arg(house).arg(tr(houseAreas()[static_cast<std::size_t>(house - 1)])));
    m_message->setAccessibleName(tr("Message"));
    m_table->showTexts();

    const std::initializer_list<std::pair<QAbstractButton *, QString>> buttons{
        {m_new, tr("&New")},
        {m_startFromButton, tr("Start &From")},
        {m_add, tr("&Add Position")},
        {m_remove, tr("&Remove Position")},
        {m_up, tr("Move &Up")},
        {m_down, tr("Move Do&wn")},
        {m_save, tr("&Save")},
        {m_delete, tr("&Delete")},
        {m_duplicate, tr("Dup&licate")},
        {m_export, tr("&Export...")},
        {m_import, tr("Im&port...")},
        {m_close, tr("&Close")},
    };
    for (const auto &[button, caption] : buttons)
        button->setText(caption);
    const std::initializer_list<std::pair<QLabel *, QString>> captions{
        {m_captions.spreads, tr("&Your spreads")},
        {m_captions.startFrom, tr("S&tart from")},
        {m_captions.name, tr("Na&me")},
        {m_captions.heading, tr("Printout headin&g")},
        {m_captions.positionText, tr("Stands f&or")},
        {m_captions.house, tr("&House")},
        {m_captions.positions, tr("Pos&itions")},
    };
    for (const auto &[label, caption] : captions)
        label->setText(caption);
}

void SpreadDesigner::buildControls()
{
    auto *heading = new QLabel(this);
    m_headingLabel = heading;
    heading->setObjectName(QStringLiteral("DesignerHeading"));
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(sansFont(13.5));
    setColors(heading, colors::Red, colors::Black);

    // The captions, items and accessible names come with the window's texts.
    m_spreadList = new QListWidget(this);
    m_spreadList->setMinimumWidth(150);
    m_new = makeDesignerButton(QStringLiteral("DesignerNew"), this);
    m_startFrom = new QComboBox(this);
    m_startFromButton = makeDesignerButton(QStringLiteral("DesignerStartFromButton"), this);

    m_name = new QLineEdit(this);
    m_heading = new QLineEdit(this);
    m_table = new MiniatureTable(this);
    m_positionList = new QListWidget(this);
    m_add = makeDesignerButton(QStringLiteral("DesignerAdd"), this);
    m_remove = makeDesignerButton(QStringLiteral("DesignerRemove"), this);
    m_up = makeDesignerButton(QStringLiteral("DesignerUp"), this);
    m_down = makeDesignerButton(QStringLiteral("DesignerDown"), this);
    m_positionText = new QLineEdit(this);
    m_house = new QComboBox(this);
    for (int house = 0; house <= OverviewHouse; ++house)
        m_house->addItem(QString(), house);

    m_save = makeDesignerButton(QStringLiteral("DesignerSave"), this);
    m_delete = makeDesignerButton(QStringLiteral("DesignerDelete"), this);
    m_duplicate = makeDesignerButton(QStringLiteral("DesignerDuplicate"), this);
    m_export = makeDesignerButton(QStringLiteral("DesignerExport"), this);
    m_import = makeDesignerButton(QStringLiteral("DesignerImport"), this);
    m_close = makeDesignerButton(QStringLiteral("DesignerClose"), this);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("DesignerMessage"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setFont(sansFont(8.25));
    setColors(m_message, colors::LightOrange, colors::Black);
    // Fields to type in and choose from look as the desktop draws them, as
    // in the program's other windows, not in the black of the panel.
    for (QWidget *field : std::initializer_list<QWidget *>{m_startFrom, m_name, m_heading, m_positionText, m_house})
        keepDesktopLook(field);
    nameControls();

    auto *left = new QVBoxLayout;
    m_captions.spreads = makeCaption(m_spreadList, this);
    left->addWidget(m_captions.spreads);
    left->addWidget(m_spreadList, 1);
    left->addWidget(m_new);
    m_captions.startFrom = makeCaption(m_startFrom, this);
    left->addWidget(m_captions.startFrom);
    left->addWidget(m_startFrom);
    left->addWidget(m_startFromButton);

    auto *form = new QGridLayout;
    m_captions.name = makeCaption(m_name, this);
    form->addWidget(m_captions.name, 0, 0);
    form->addWidget(m_name, 0, 1);
    m_captions.heading = makeCaption(m_heading, this);
    form->addWidget(m_captions.heading, 1, 0);
    form->addWidget(m_heading, 1, 1);

    auto *positionButtons = new QHBoxLayout;
    for (QPushButton *button : {m_add, m_remove, m_up, m_down})
        positionButtons->addWidget(button);
    auto *chosen = new QGridLayout;
    m_captions.positionText = makeCaption(m_positionText, this);
    chosen->addWidget(m_captions.positionText, 0, 0);
    chosen->addWidget(m_positionText, 0, 1);
    m_captions.house = makeCaption(m_house, this);
    chosen->addWidget(m_captions.house, 1, 0);
    chosen->addWidget(m_house, 1, 1);

    auto *tableAndPositions = new QHBoxLayout;
    tableAndPositions->addWidget(m_table);
    auto *positionSide = new QVBoxLayout;
    m_captions.positions = makeCaption(m_positionList, this);
    positionSide->addWidget(m_captions.positions);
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
        m_startFrom->addItem(shownMenuCaption(*spreadByKind(kind)));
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

void SpreadDesigner::say(std::function<QString()> text)
{
    m_messageText = std::move(text);
    const QString shown = m_messageText ? m_messageText() : QString();
    m_message->setText(shown);
    m_message->setAccessibleDescription(shown);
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
    say(nullptr);
}

void SpreadDesigner::editSpread(qint64 id, const Spread &spread)
{
    m_editing = id;
    m_name->setText(nameOf(spread));
    m_heading->setText(toQString(spread.heading) == nameOf(spread) ? QString() : toQString(spread.heading));
    m_positions = designedPositions(spread);
    m_current = m_positions.empty() ? 0 : 1;
    showPositions();
    say(nullptr);
}

void SpreadDesigner::startFrom()
{
    const int index = m_startFrom->currentIndex();
    const auto &order = spreadKindsInMenuOrder();
    if (index < 0)
        return;
    Spread source;
    if (index < static_cast<int>(order.size()))
        source = asShown(*spreadByKind(order[static_cast<std::size_t>(index)]));
    else if (index - static_cast<int>(order.size()) < static_cast<int>(m_spreads.size()))
        source = m_spreads[static_cast<std::size_t>(index) - order.size()].spread;
    else
        return;
    editSpread(0, source);
    {
        const QSignalBlocker quiet(m_spreadList);
        m_spreadList->setCurrentRow(-1);
    }
    const QString name = nameOf(source);
    say([name]() -> QString { return tr("A copy of \"%1\", not yet kept: Save keeps it.").arg(name); });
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
            const QString caption = shownPositionCaption(static_cast<int>(i) + 1);
            m_positionList->addItem(position.house == 0
                                        ? tr("%1 (drawn): %2").arg(caption, position.text)
                                        : tr("%1 (house %2): %3").arg(caption).arg(position.house).arg(position.text));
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
        say([]() -> QString { return tr("A spread has at most %1 positions.").arg(PositionCount); });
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
    // The spread's problem is the core's, said again in the language of the moment.
    if (!spreadProblem(spread).isEmpty()) {
        say([spread]() -> QString { return spreadProblem(spread) + u' ' + tr("Nothing was kept."); });
        return;
    }
    if (!m_journal) {
        say([]() -> QString { return tr("There is no journal to keep spreads in. Nothing was kept."); });
        return;
    }
    const auto id = m_journal->saveSpread(m_editing, spread);
    if (!id) {
        const QString problem = m_journal->takeProblem();
        say([problem]() -> QString { return problem + u' ' + tr("Nothing was kept."); });
        return;
    }
    m_editing = *id;
    reload();
    showPositions();
    const QString name = nameOf(spread);
    say([name]() -> QString { return tr("\"%1\" is kept.").arg(name); });
    Q_EMIT spreadsChanged();
}

void SpreadDesigner::removeSpread()
{
    if (m_editing == 0 || !m_journal)
        return;
    const QString name = m_name->text().trimmed();
    if (m_dialogs.confirm
        && !m_dialogs.confirm(
            this, tr("Delete the spread \"%1\"? The readings laid in it stay as they were laid.").arg(name)))
        return;
    if (!m_journal->removeSpread(m_editing)) {
        const QString problem = m_journal->takeProblem();
        say([problem]() -> QString { return problem; });
        return;
    }
    reload();
    startNew();
    say([name]() -> QString { return tr("\"%1\" is deleted.").arg(name); });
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
    say([copy]() -> QString { return tr("A copy, \"%1\", not yet kept: Save keeps it.").arg(copy); });
}

void SpreadDesigner::exportSpread()
{
    const Spread spread = designedSpreadNow();
    if (!spreadProblem(spread).isEmpty()) {
        say([spread]() -> QString { return spreadProblem(spread) + u' ' + tr("Nothing was exported."); });
        return;
    }
    if (!m_dialogs.fileToSave)
        return;
    QString fileName = nameOf(spread);
    fileName.replace(u'/', u'-');
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString file = m_dialogs.fileToSave(
        this, tr("Export Spread"), QDir(folder).filePath(fileName + QStringLiteral(".json")), tr("Spreads (*.json)"));
    if (file.isEmpty())
        return;
    if (m_journal && m_journal->isJournalFile(file)) {
        say([]() -> QString { return tr("A spread cannot be written over the journal itself; choose another file."); });
        return;
    }
    const QString shownFile = QDir::toNativeSeparators(file);
    if (!writeSpreadFile(file, spread)) {
        say([shownFile]() -> QString { return tr("The file %1 cannot be written.").arg(shownFile); });
        return;
    }
    const QString name = nameOf(spread);
    say([name, shownFile]() -> QString { return tr("\"%1\" is exported to %2.").arg(name, shownFile); });
}

void SpreadDesigner::importSpread()
{
    if (!m_dialogs.fileToOpen)
        return;
    const QString file = m_dialogs.fileToOpen(this, tr("Import Spread"), tr("Spreads (*.json)"));
    if (file.isEmpty())
        return;
    const SpreadReading read = readSpreadFile(file);
    if (!read.spread) {
        const QString problem = read.problem;
        say([problem]() -> QString { return problem + u' ' + tr("Nothing was imported."); });
        return;
    }
    if (!m_journal) {
        say([]() -> QString { return tr("There is no journal to keep spreads in. Nothing was imported."); });
        return;
    }
    bool added = false;
    const auto id = m_journal->importSpread(*read.spread, &added);
    if (!id) {
        const QString problem = m_journal->takeProblem();
        say([problem]() -> QString { return problem + u' ' + tr("Nothing was imported."); });
        return;
    }
    m_editing = *id;
    reload();
    for (const OwnSpread &own : m_spreads)
        if (own.id == *id)
            editSpread(own.id, own.spread);
    const QString name = m_name->text();
    if (added)
        say([name]() -> QString { return tr("\"%1\" is imported.").arg(name); });
    else
        say([name]() -> QString { return tr("\"%1\" is among your spreads already; nothing was added.").arg(name); });
    if (added)
        Q_EMIT spreadsChanged();
}

} // namespace sothmira
