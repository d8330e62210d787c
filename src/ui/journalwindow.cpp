// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/journalwindow.h"

#include "core/deck.h"
#include "core/spreads.h"
#include "core/wholereading.h"
#include "journal/journalwriter.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/printersurface.h"
#include "ui/readingnotesdialog.h"
#include "ui/readingpicture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace sothmira {
namespace {

// Long enough for any line the list can show; longer texts are cut before
// they reach the painter, which would otherwise measure all of them.
constexpr qsizetype ShownTextLength = 240;
// A tooltip shows the whole text up to this length.
constexpr qsizetype TooltipTextLength = 1200;

const QString ReturningMark = QStringLiteral("\u21BA");

// The texts of the list, whose model and helpers share the window's translations.
QString translated(const char *text)
{
    return QCoreApplication::translate("sothmira::JournalWindow", text);
}

QString returningText()
{
    return translated(QT_TRANSLATE_NOOP("sothmira::JournalWindow",
                                        "Holds a card that came up in at least three of the last five readings"));
}

struct ColumnLayout {
    JournalTableModel::Column column;
    const char *heading;
    int width; // pixels
    // Shares the width the fixed columns leave with the other such columns.
    bool shares;
};

const std::array<ColumnLayout, JournalTableModel::ColumnCount> &columnLayouts()
{
    static const std::array<ColumnLayout, JournalTableModel::ColumnCount> layouts{{
        {JournalTableModel::Mark, "", 26, false},
        {JournalTableModel::LaidAt, QT_TRANSLATE_NOOP("sothmira::JournalWindow", "Laid"), 160, false},
        {JournalTableModel::Spread, QT_TRANSLATE_NOOP("sothmira::JournalWindow", "Spread"), 100, false},
        {JournalTableModel::Question, QT_TRANSLATE_NOOP("sothmira::JournalWindow", "Question"), 210, true},
        {JournalTableModel::Note, QT_TRANSLATE_NOOP("sothmira::JournalWindow", "Note"), 160, true},
        {JournalTableModel::Cards, QT_TRANSLATE_NOOP("sothmira::JournalWindow", "Cards"), 240, true},
        {JournalTableModel::Origin, QT_TRANSLATE_NOOP("sothmira::JournalWindow", "Entered"), 64, false},
    }};
    return layouts;
}

// Makes a text fit for one row of the list. Each break or tab becomes one space, so a Windows line
// end gives two. With a length of 240, a text of 240 characters keeps them all, and one of 300
// becomes its first 240 and an ellipsis, 241 in all.
QString oneLine(const QString &text, qsizetype length)
{
    // Cutting comes before replacing, so a very long note costs no more than length steps.
    QString line = text.left(length);
    for (QChar &c : line) {
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return text.size() > length ? line + QStringLiteral("\u2026") : line;
}

// The list's colours, on the palette it had.
QPalette listPalette(QPalette palette)
{
    // Every role that the rows are painted with is set here, because a role left out would keep
    // the desktop's colour and could end up dark on black.
    palette.setColor(QPalette::Base, colors::Black);
    palette.setColor(QPalette::AlternateBase, QColor(24, 24, 24));
    palette.setColor(QPalette::Text, colors::White);
    palette.setColor(QPalette::Highlight, colors::Teal);
    palette.setColor(QPalette::HighlightedText, colors::Black);
    palette.setColor(QPalette::Window, colors::Black);
    // Styles commonly draw header sections with Button and ButtonText; makeList gives this same
    // palette to the header.
    palette.setColor(QPalette::Button, QColor(32, 32, 32));
    palette.setColor(QPalette::ButtonText, colors::LightOrange);
    palette.setColor(QPalette::WindowText, colors::White);
    return palette;
}

// Tooltips take markup when a text looks like it; the person's words are
// turned into markup that shows them as typed.
QString plainTooltip(const QString &text)
{
    // An empty string means no tooltip at all, where converting it could leave an empty box.
    if (text.isEmpty())
        return {};
    // The cut is made on the plain text, before the conversion. Cutting the finished markup could
    // split a tag or an entity such as &lt; in half.
    const QString shown = text.size() > TooltipTextLength ? text.left(TooltipTextLength) + QStringLiteral("\u2026")
                                                          : text;
    return Qt::convertFromPlainText(shown, Qt::WhiteSpaceNormal);
}

// A number that deckCard does not know gives a question mark, so one bad entry does not stop the
// rest of the row from being shown. The number must be without its sign; journalCardsText takes
// the sign off first.
QString cardName(int card)
{
    const DeckCard *deck = deckCard(card);
    return deck ? deck->name : QStringLiteral("?");
}

// A fixed pattern rather than the desktop's own format, so that it fits the column width and
// matches the pattern of the date filters. The delete question uses it too.
QString laidAtText(const QDateTime &laidAt)
{
    return laidAt.toString(QStringLiteral("yyyy-MM-dd  HH:mm"));
}

// "+01:00", "-05:30": the offset from UTC the reading was laid in.
QString offsetText(const QDateTime &laidAt)
{
    const int offset = laidAt.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return QStringLiteral("%1%2:%3")
        .arg(QChar(offset < 0 ? u'-' : u'+'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// The problem of a write made at once: the journal's words when it has
// them; empty when it was done.
QString problemOf(Journal &journal, bool done, const QString &otherwise)
{
    const QString problem = journal.takeProblem();
    if (done)
        return {};
    return problem.isEmpty() ? otherwise : problem;
}

// Its caption and accessible name come with the window's texts.
QPushButton *makeButton(const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFont(sansFont(8.25));
    keepDesktopLook(button);
    button->setAutoDefault(false);
    return button;
}

} // namespace

QString spreadShortName(int spreadKind)
{
    const Spread *spread = spreadByKind(spreadKind);
    if (!spread)
        return {};
    return shownSpreadName(*spread);
}

QString journalCardsText(const std::vector<int> &cards)
{
    QStringList names;
    names.reserve(static_cast<qsizetype>(cards.size()));
    for (int card : cards)
        names.append(card < 0 ? translated(QT_TRANSLATE_NOOP("sothmira::JournalWindow", "%1 (R)")).arg(cardName(-card))
                              : cardName(card));
    return names.join(QStringLiteral(", "));
}

JournalTableModel::JournalTableModel(QObject *parent) : QAbstractTableModel(parent) {}

void JournalTableModel::showRows(Journal *journal, const JournalFilter &filter)
{
    beginResetModel();
    m_journal = journal;
    m_filter = filter;
    m_rows.clear();
    m_showOffsets = false;
    m_complete = m_journal == nullptr;
    if (m_journal) {
        m_rows = nextPage();
        m_complete = m_rows.size() < static_cast<std::size_t>(PageSize);
        noteOffsets(m_rows);
    }
    endResetModel();
}

std::vector<JournalRow> JournalTableModel::nextPage() const
{
    return m_journal->findPage(m_filter, m_rows.empty() ? nullptr : &m_rows.back(), PageSize);
}

bool JournalTableModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_complete;
}

void JournalTableModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || m_complete)
        return;
    std::vector<JournalRow> page = nextPage();
    m_complete = page.size() < static_cast<std::size_t>(PageSize);
    if (page.empty())
        return;
    const int first = static_cast<int>(m_rows.size());
    beginInsertRows({}, first, first + static_cast<int>(page.size()) - 1);
    m_rows.insert(m_rows.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
    endInsertRows();
    const bool showedOffsets = m_showOffsets;
    noteOffsets(page);
    if (m_showOffsets != showedOffsets)
        Q_EMIT dataChanged(index(0, LaidAt), index(first - 1, LaidAt));
}

void JournalTableModel::noteOffsets(const std::vector<JournalRow> &page)
{
    if (m_showOffsets || m_rows.empty())
        return;
    const int offset = m_rows.front().laidAt.offsetFromUtc();
    m_showOffsets = std::any_of(page.begin(), page.end(),
                                [offset](const JournalRow &row) { return row.laidAt.offsetFromUtc() != offset; });
}

int JournalTableModel::readUntil(qint64 id, const QDateTime &laidAt)
{
    const qint64 epoch = laidAt.toSecsSinceEpoch();
    const auto passed = [&] {
        if (m_rows.empty())
            return false;
        const JournalRow &last = m_rows.back();
        const qint64 lastEpoch = last.laidAt.toSecsSinceEpoch();
        return lastEpoch < epoch || (lastEpoch == epoch && last.id <= id);
    };
    while (rowOf(id) < 0 && !passed() && canFetchMore({}))
        fetchMore({});
    return rowOf(id);
}

// A walk through the rows, giving -1 for an id that is not among them. That includes a reading
// that is in the journal but hidden by the filters.
int JournalTableModel::rowOf(qint64 id) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].id == id)
            return static_cast<int>(i);
    }
    return -1;
}

// A valid parent is a cell, and cells have no children. Without the 0 the tree view would find the
// whole list again beneath each row.
int JournalTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int JournalTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

namespace {

// What a cell of the list shows.
QVariant displayText(const JournalRow &row, JournalTableModel::Column column)
{
    switch (column) {
    case JournalTableModel::Mark:
        return row.holdsReturningCard ? ReturningMark : QString();
    case JournalTableModel::LaidAt:
        return laidAtText(row.laidAt);
    case JournalTableModel::Spread:
        return row.spreadName.isEmpty() ? spreadShortName(row.spreadKind) : row.spreadName;
    case JournalTableModel::Question:
        return oneLine(row.question, ShownTextLength);
    case JournalTableModel::Note:
        return oneLine(row.noteStart, ShownTextLength);
    case JournalTableModel::Cards:
        return journalCardsText(row.cards);
    case JournalTableModel::Origin:
        return row.origin == ReadingOrigin::EnteredByHand
                   ? translated(QT_TRANSLATE_NOOP("sothmira::JournalWindow", "by hand"))
                   : QString();
    case JournalTableModel::ColumnCount:
        break;
    }
    return {};
}

// A cell's tooltip: the whole text where the cell may cut it short.
QVariant tooltipText(const JournalRow &row, JournalTableModel::Column column)
{
    switch (column) {
    case JournalTableModel::Mark:
        return row.holdsReturningCard ? plainTooltip(returningText()) : QVariant();
    case JournalTableModel::Question:
        return plainTooltip(row.question);
    case JournalTableModel::Note:
        return plainTooltip(row.noteStart);
    case JournalTableModel::Cards:
        return plainTooltip(journalCardsText(row.cards));
    case JournalTableModel::Origin:
        return row.origin == ReadingOrigin::EnteredByHand ? plainTooltip(translated(
                   QT_TRANSLATE_NOOP("sothmira::JournalWindow", "Entered by hand from a reading with a real deck")))
                                                          : QVariant();
    default:
        return {};
    }
}

// What a screen reader says for a cell: the shown text, but for the mark,
// the question and the origin.
QVariant accessibleText(const JournalRow &row, JournalTableModel::Column column)
{
    switch (column) {
    case JournalTableModel::Mark:
        return row.holdsReturningCard ? returningText() : QString();
    case JournalTableModel::Question:
        return row.question.left(TooltipTextLength);
    case JournalTableModel::Origin:
        return row.origin == ReadingOrigin::EnteredByHand
                   ? translated(QT_TRANSLATE_NOOP("sothmira::JournalWindow", "Entered by hand"))
                   : QString();
    default:
        return displayText(row, column);
    }
}

} // namespace

QVariant JournalTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const JournalRow &row = m_rows[static_cast<std::size_t>(index.row())];
    const auto column = static_cast<Column>(index.column());

    if (column == LaidAt && m_showOffsets && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole))
        return QString(laidAtText(row.laidAt) + u' ' + offsetText(row.laidAt));
    if (role == Qt::DisplayRole)
        return displayText(row, column);
    if (role == Qt::ToolTipRole)
        return tooltipText(row, column);
    if (role == Qt::AccessibleTextRole)
        return accessibleText(row, column);
    if (role == Qt::ForegroundRole && column == Mark)
        return colors::LightOrange;
    if (role == Qt::TextAlignmentRole && column == Mark)
        return int(Qt::AlignCenter);
    return {};
}

QVariant JournalTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    const ColumnLayout &layout = columnLayouts()[static_cast<std::size_t>(section)];
    const QString heading = *layout.heading ? translated(layout.heading) : QString();
    if (role == Qt::DisplayRole)
        return heading;
    if (role == Qt::ToolTipRole && section == Mark)
        return plainTooltip(returningText());
    if (role == Qt::AccessibleTextRole)
        return section == Mark ? translated(QT_TRANSLATE_NOOP("sothmira::JournalWindow", "Returning card")) : heading;
    return {};
}

void JournalTableModel::showLanguage()
{
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

JournalWindow::JournalWindow(Journal &journal, JournalDialogs dialogs, QWidget *parent)
    : QWidget(parent, Qt::Window), m_journal(journal), m_dialogs(std::move(dialogs))
{
    setObjectName(QStringLiteral("JournalWindow"));
    setWindowTitle(QStringLiteral("Sothmira"));
    setWindowIcon(programIcon());
    setColors(this, colors::White, colors::Black);
    buildControls();
    showTexts();
    resize(sizeOnScreen(screen(), QSize(1000, 560)).expandedTo(minimumSizeHint()));

    if (!m_journal.open()) {
        const QString problem = m_journal.takeProblem();
        showStatus(
            [problem]() -> QString { return problem.isEmpty() ? tr("The journal could not be opened.") : problem; });
    }
    refresh();
}

void JournalWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        showTexts();
    QWidget::changeEvent(event);
}

void JournalWindow::showStatus(std::function<QString()> text)
{
    m_statusText = std::move(text);
    m_status->setText(m_statusText ? m_statusText() : QString());
}

void JournalWindow::showTexts()
{
    setAccessibleName(tr("Journal"));
    m_search->setAccessibleName(tr("Search the journal"));
    m_search->setPlaceholderText(tr("Words in questions, notes or card names"));
    m_spreadFilter->setAccessibleName(tr("Spread"));
    m_spreadFilter->setItemText(0, tr("Any spread"));
    // The spreads' and cards' names are the core's, in the language of the moment.
    int index = 1;
    for (int kind : spreadKindsInMenuOrder())
        m_spreadFilter->setItemText(index++, spreadShortName(kind));
    m_cardFilter->setAccessibleName(tr("Card"));
    m_cardFilter->setItemText(0, tr("Any card"));
    for (int card = 1; card <= DeckSize; ++card)
        m_cardFilter->setItemText(card, cardName(card));
    m_orientationFilter->setAccessibleName(tr("Orientation"));
    m_orientationFilter->setItemText(0, tr("Either way"));
    m_orientationFilter->setItemText(1, tr("Upright"));
    m_orientationFilter->setItemText(2, tr("Reversed"));
    m_fromOn->setText(tr("&From"));
    m_fromOn->setAccessibleName(tr("From a date"));
    m_from->setAccessibleName(tr("From a date date"));
    m_toOn->setText(tr("&To"));
    m_toOn->setAccessibleName(tr("To a date"));
    m_to->setAccessibleName(tr("To a date date"));
    m_searchCaption->setText(tr("&Search:"));
    m_spreadCaption->setText(tr("S&pread:"));
    m_cardCaption->setText(tr("C&ard:"));
    m_orientationCaption->setText(tr("O&rientation:"));
    m_listCaption->setText(tr("Readin&gs, newest first:"));
    m_list->setAccessibleName(tr("Readings"));
    m_model->showLanguage();

    const struct {
        QPushButton *button;
        QString caption;
        QString accessible;
    } buttons[] = {
        {m_open, tr("&Open on Table"), tr("Open on Table")},
        {m_notes, tr("&Notes..."), tr("Notes")},
        {m_savePdf, tr("Save as P&DF..."), tr("Save as PDF")},
        {m_savePicture, tr("Save as Pict&ure..."), tr("Save as Picture")},
        {m_delete, tr("D&elete..."), tr("Delete the reading")},
        {m_exportJson, tr("Export &JSON..."), tr("Export JSON")},
        {m_exportCsv, tr("Export CS&V..."), tr("Export CSV")},
        {m_importJson, tr("&Import JSON..."), tr("Import JSON")},
        {m_deleteAll, tr("Delete A&ll..."), tr("Delete all readings")},
        {m_close, tr("&Close"), tr("Close")},
    };
    for (const auto &[button, caption, accessible] : buttons) {
        button->setText(caption);
        button->setAccessibleName(accessible);
    }
    if (m_statusText)
        m_status->setText(m_statusText());
}

JournalWindow::~JournalWindow() = default;

void JournalWindow::buildControls()
{
    auto *outer = new QVBoxLayout(this);
    // Search and filters.
    makeSearchAndFilters();
    outer->addLayout(layOutFilters());
    connectFilters();
    // The list.
    makeList();
    m_listCaption = makeFieldCaption(QString(), m_list, this);
    outer->addWidget(m_listCaption);
    outer->addWidget(m_list, 1);
    makeStatus();
    outer->addWidget(m_status);
    // What the chosen reading can do, then what the whole journal can do.
    makeButtons();
    layOutButtons(outer);
    connectButtons();
    setTabOrderOfControls();
}

void JournalWindow::makeSearchAndFilters()
{
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("JournalSearch"));
    m_search->setClearButtonEnabled(true);
    keepDesktopLook(m_search);

    m_spreadFilter = new QComboBox(this);
    m_spreadFilter->setObjectName(QStringLiteral("JournalSpreadFilter"));
    // The items' texts come with the window's texts.
    m_spreadFilter->addItem(QString(), 0);
    for (int kind : spreadKindsInMenuOrder())
        m_spreadFilter->addItem(QString(), kind);
    keepDesktopLook(m_spreadFilter);

    m_cardFilter = new QComboBox(this);
    m_cardFilter->setObjectName(QStringLiteral("JournalCardFilter"));
    m_cardFilter->addItem(QString(), 0);
    for (int card = 1; card <= DeckSize; ++card)
        m_cardFilter->addItem(QString(), card);
    m_cardFilter->setMaxVisibleItems(DeckSize + 1);
    keepDesktopLook(m_cardFilter);

    m_orientationFilter = new QComboBox(this);
    m_orientationFilter->setObjectName(QStringLiteral("JournalOrientationFilter"));
    m_orientationFilter->addItem(QString(), 0);
    m_orientationFilter->addItem(QString(), Upright);
    m_orientationFilter->addItem(QString(), Reversed);
    keepDesktopLook(m_orientationFilter);

    const QDate today = QDate::currentDate();
    makeDateFilter(m_fromOn, m_from, QStringLiteral("JournalFromDate"), today.addMonths(-1));
    makeDateFilter(m_toOn, m_to, QStringLiteral("JournalToDate"), today);
}

void JournalWindow::makeDateFilter(QCheckBox *&check, QDateEdit *&edit, const QString &name, const QDate &date)
{
    check = new QCheckBox(this);
    check->setObjectName(name + QStringLiteral("On"));
    check->setFont(sansFont(8.25));
    colorTickBox(check, colors::LightOrange);
    edit = new QDateEdit(date, this);
    edit->setObjectName(name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setEnabled(false);
    keepDesktopLook(edit);
    connect(check, &QCheckBox::toggled, edit, &QWidget::setEnabled);
    connect(check, &QCheckBox::toggled, this, &JournalWindow::showFound);
    QCheckBox *const on = check;
    connect(edit, &QDateEdit::dateChanged, this, [this, on] {
        if (on->isChecked())
            showFound();
    });
}

QGridLayout *JournalWindow::layOutFilters()
{
    auto *filters = new QGridLayout;
    m_searchCaption = makeFieldCaption(QString(), m_search, this);
    m_spreadCaption = makeFieldCaption(QString(), m_spreadFilter, this);
    m_cardCaption = makeFieldCaption(QString(), m_cardFilter, this);
    m_orientationCaption = makeFieldCaption(QString(), m_orientationFilter, this);
    filters->addWidget(m_searchCaption, 0, 0);
    filters->addWidget(m_search, 0, 1, 1, 6);
    filters->addWidget(m_spreadCaption, 1, 0);
    filters->addWidget(m_spreadFilter, 1, 1);
    filters->addWidget(m_cardCaption, 1, 2);
    filters->addWidget(m_cardFilter, 1, 3);
    filters->addWidget(m_orientationCaption, 1, 4);
    filters->addWidget(m_orientationFilter, 1, 5);
    auto *dates = new QHBoxLayout;
    dates->addWidget(m_fromOn);
    dates->addWidget(m_from);
    dates->addSpacing(8);
    dates->addWidget(m_toOn);
    dates->addWidget(m_to);
    dates->addStretch(1);
    // The dates have a row of their own, so that the window fits a small screen.
    filters->addLayout(dates, 2, 1, 1, 5);
    filters->setColumnStretch(6, 1);
    return filters;
}

void JournalWindow::connectFilters()
{
    // The list reads only what it shows, so each key shows its result at once.
    connect(m_search, &QLineEdit::textChanged, this, &JournalWindow::showFound);
    for (QComboBox *filter : {m_spreadFilter, m_cardFilter, m_orientationFilter})
        connect(filter, &QComboBox::currentIndexChanged, this, &JournalWindow::showFound);
}

void JournalWindow::makeList()
{
    m_model = new JournalTableModel(this);
    m_list = new QTreeView(this);
    m_list->setObjectName(QStringLiteral("JournalList"));
    m_list->setModel(m_model);
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->setWordWrap(false);
    m_list->setAlternatingRowColors(true);
    m_list->setFont(sansFont(9, false));
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionsMovable(false);
    m_list->header()->setFont(sansFont(8.25));
    // Widths are fixed or share what the list's width leaves: never measured
    // from the rows, whose texts the list would otherwise read one by one.
    for (const ColumnLayout &layout : columnLayouts()) {
        m_list->setColumnWidth(layout.column, layout.width);
        if (layout.shares)
            m_list->header()->setSectionResizeMode(layout.column, QHeaderView::Stretch);
    }
    const QPalette palette = listPalette(m_list->palette());
    m_list->setPalette(palette);
    m_list->header()->setPalette(palette);
    m_list->installEventFilter(this);
    connect(m_list, &QTreeView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            m_open->click();
    });
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &JournalWindow::updateButtons);
}

void JournalWindow::makeStatus()
{
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("JournalStatus"));
    // Problem texts and file names are shown here, and a file name containing angle brackets would
    // otherwise be taken for markup.
    m_status->setTextFormat(Qt::PlainText);
    m_status->setFont(sansFont(8.25, false));
    m_status->setWordWrap(true);
    setColors(m_status, colors::White, colors::Black);
}

void JournalWindow::makeButtons()
{
    m_open = makeButton(QStringLiteral("JournalOpen"), this);
    m_notes = makeButton(QStringLiteral("JournalNotes"), this);
    m_savePdf = makeButton(QStringLiteral("JournalSavePdf"), this);
    m_savePicture = makeButton(QStringLiteral("JournalSavePicture"), this);
    m_delete = makeButton(QStringLiteral("JournalDelete"), this);
    m_exportJson = makeButton(QStringLiteral("JournalExportJson"), this);
    m_exportCsv = makeButton(QStringLiteral("JournalExportCsv"), this);
    m_importJson = makeButton(QStringLiteral("JournalImportJson"), this);
    m_deleteAll = makeButton(QStringLiteral("JournalDeleteAll"), this);
    m_close = makeButton(QStringLiteral("JournalClose"), this);
}

// The first row acts on the chosen reading and the second on the whole journal. The stretch ahead
// of Close pushes it to the right edge, away from Delete All.
void JournalWindow::layOutButtons(QVBoxLayout *outer)
{
    auto *readingButtons = new QHBoxLayout;
    for (QPushButton *button : {m_open, m_notes, m_savePdf, m_savePicture, m_delete})
        readingButtons->addWidget(button);
    readingButtons->addStretch(1);
    outer->addLayout(readingButtons);
    auto *journalButtons = new QHBoxLayout;
    for (QPushButton *button : {m_exportJson, m_exportCsv, m_importJson, m_deleteAll})
        journalButtons->addWidget(button);
    journalButtons->addStretch(1);
    journalButtons->addWidget(m_close);
    outer->addLayout(journalButtons);
}

void JournalWindow::connectButtons()
{
    connect(m_open, &QPushButton::clicked, this, &JournalWindow::openCurrent);
    connect(m_notes, &QPushButton::clicked, this, &JournalWindow::editNotes);
    connect(m_savePdf, &QPushButton::clicked, this, &JournalWindow::savePdf);
    connect(m_savePicture, &QPushButton::clicked, this, &JournalWindow::savePicture);
    connect(m_delete, &QPushButton::clicked, this, &JournalWindow::deleteCurrent);
    connect(m_exportJson, &QPushButton::clicked, this, &JournalWindow::exportJson);
    connect(m_exportCsv, &QPushButton::clicked, this, &JournalWindow::exportCsv);
    connect(m_importJson, &QPushButton::clicked, this, &JournalWindow::importJson);
    connect(m_deleteAll, &QPushButton::clicked, this, &JournalWindow::deleteAll);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes the window, as it closes the program's dialogs.
    connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this, &QWidget::close);
}

// Links each control to the one before it, from first to last, so a new control has to be put in
// this list at its place.
void JournalWindow::setTabOrderOfControls()
{
    const QList<QWidget *> order{m_search,      m_spreadFilter, m_cardFilter, m_orientationFilter,
                                 m_fromOn,      m_from,         m_toOn,       m_to,
                                 m_list,        m_open,         m_notes,      m_savePdf,
                                 m_savePicture, m_delete,       m_exportJson, m_exportCsv,
                                 m_importJson,  m_deleteAll,    m_close};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

JournalFilter JournalWindow::currentFilter() const
{
    JournalFilter filter;
    filter.text = m_search->text();
    // The eleven are chosen by their kind, a person's own spread by its name.
    if (const QVariant spread = m_spreadFilter->currentData(); spread.typeId() == QMetaType::QString)
        filter.ownSpreadName = spread.toString();
    else
        filter.spreadKind = spread.toInt();
    filter.card = m_cardFilter->currentData().toInt();
    filter.orientation = m_orientationFilter->currentData().toInt();
    if (m_fromOn->isChecked())
        filter.from = m_from->date();
    if (m_toOn->isChecked())
        filter.to = m_to->date();
    return filter;
}

void JournalWindow::refresh()
{
    offerOwnSpreads();
    showFound();
}

void JournalWindow::offerOwnSpreads()
{
    const QStringList names = m_journal.isOpen() ? m_journal.ownSpreadNames() : QStringList();
    const int firstOwn = 1 + SpreadCount;
    QStringList offered;
    for (int i = firstOwn; i < m_spreadFilter->count(); ++i)
        offered << m_spreadFilter->itemData(i).toString();
    if (offered == names)
        return;
    // The chosen spread stays chosen while it is still offered; the list is
    // then read once, by showFound().
    const QVariant chosen = m_spreadFilter->currentData();
    const QSignalBlocker quiet(m_spreadFilter);
    while (m_spreadFilter->count() > firstOwn)
        m_spreadFilter->removeItem(firstOwn);
    for (const QString &name : names)
        m_spreadFilter->addItem(name, name);
    const int index = m_spreadFilter->findData(chosen);
    m_spreadFilter->setCurrentIndex(index >= 0 ? index : 0);
}

void JournalWindow::showFound()
{
    const QModelIndex current = m_list->currentIndex();
    std::optional<JournalRow> chosen;
    if (current.isValid() && current.row() < m_model->rowCount())
        chosen = m_model->rows()[static_cast<std::size_t>(current.row())];
    const bool open = m_journal.isOpen();
    const JournalFilter filter = currentFilter();
    m_model->showRows(open ? &m_journal : nullptr, filter);
    const int count = open ? m_journal.countFound(filter) : 0;
    const QString problem = open ? m_journal.takeProblem() : QString();

    if (!problem.isEmpty())
        showStatus([problem]() -> QString { return problem; });
    else if (open)
        showStatus([count]() -> QString {
            return count == 1 ? tr("1 reading shown.") : tr("%n readings shown.", nullptr, count);
        });

    const int row = chosen ? m_model->readUntil(chosen->id, chosen->laidAt) : -1;
    if (m_model->rowCount() > 0)
        m_list->setCurrentIndex(m_model->index(row >= 0 ? row : 0, JournalTableModel::LaidAt));
    updateButtons();
}

// Gives 0 when no reading is chosen, and the callers test for that, so 0 cannot serve as the id of
// a reading.
qint64 JournalWindow::currentId() const
{
    const QModelIndex index = m_list->currentIndex();
    if (!index.isValid() || index.row() >= m_model->rowCount())
        return 0;
    return m_model->rows()[static_cast<std::size_t>(index.row())].id;
}

void JournalWindow::selectReading(qint64 id)
{
    int row = m_model->rowOf(id);
    if (row < 0) {
        if (const std::optional<JournalEntry> entry = m_journal.entry(id))
            row = m_model->readUntil(id, entry->reading.laidAt);
    }
    if (row >= 0)
        m_list->setCurrentIndex(m_model->index(row, JournalTableModel::LaidAt));
}

void JournalWindow::updateButtons()
{
    // While a write is under way the list may show what is no longer so:
    // nothing may act on it until the answer has been shown.
    const bool writing = isWriting();
    const bool chosen = !writing && currentId() != 0;
    for (QPushButton *button : {m_open, m_notes, m_savePdf, m_savePicture, m_delete})
        button->setEnabled(chosen);
    const bool open = !writing && m_journal.isOpen();
    for (QPushButton *button : {m_exportJson, m_exportCsv, m_deleteAll})
        button->setEnabled(open && m_journal.count() > 0);
    m_importJson->setEnabled(open);
}

void JournalWindow::setWriter(JournalWriter *writer)
{
    if (m_writer)
        disconnect(m_writer, nullptr, this, nullptr);
    m_writer = writer;
    if (!m_writer)
        return;
    connect(m_writer, &JournalWriter::removed, this,
            [this](quint64 ticket, const QString &problem) { answered(ticket, [&] { deleted(problem); }); });
    connect(m_writer, &JournalWriter::removedAll, this,
            [this](quint64 ticket, const QString &problem) { answered(ticket, [&] { emptied(problem); }); });
    connect(m_writer, &JournalWriter::imported, this,
            [this](quint64 ticket, const ImportResult &result) { answered(ticket, [&] { imported(result); }); });
}

void JournalWindow::startWrite(std::function<QString()> status,
                               const std::function<void(JournalWriter &writer, quint64 ticket)> &write)
{
    // Shared by every window on a writer, so no two writes share a ticket.
    static quint64 lastTicket = 0;
    m_writeTicket = ++lastTicket;
    showStatus(std::move(status));
    updateButtons();
    Q_EMIT writingChanged(true);
    write(*m_writer, m_writeTicket);
}

void JournalWindow::answered(quint64 ticket, const std::function<void()> &show)
{
    if (ticket == 0 || ticket != m_writeTicket)
        return;
    m_writeTicket = 0;
    show();
    // Only once the window shows what is so now.
    Q_EMIT writingChanged(false);
}

bool JournalWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keys do what their buttons do, and nothing while those are disabled.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            m_open->click();
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            m_delete->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Shared by the button, a double click and Enter. The window does not lay the reading out itself;
// it passes on the id for whoever is connected to openRequested.
void JournalWindow::openCurrent()
{
    if (const qint64 id = currentId())
        Q_EMIT openRequested(id);
}

void JournalWindow::editNotes()
{
    const qint64 id = currentId();
    if (!id)
        return;
    auto *dialog = new ReadingNotesDialog(m_journal, id, m_dialogs.tell, this, m_writer);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this] {
        refresh();
        Q_EMIT journalChanged();
    });
    dialog->open();
}

void JournalWindow::deleteCurrent()
{
    const qint64 id = isWriting() ? 0 : currentId();
    if (!id)
        return;
    const JournalRow &row = m_model->rows()[static_cast<std::size_t>(m_list->currentIndex().row())];
    const QString laidAt = laidAtText(row.laidAt);
    const QString spread = row.spreadName.isEmpty() ? spreadShortName(row.spreadKind) : row.spreadName;
    const QString question =
        row.question.isEmpty()
            ? tr("Delete the reading of %1 (%2) from the journal?\n\nIts note goes with it. This cannot be undone.")
                  .arg(laidAt, spread)
            : tr("Delete the reading of %1 (%2), \u201C%3\u201D from the journal?\n\n"
                 "Its note goes with it. This cannot be undone.")
                  .arg(laidAt, spread, oneLine(row.question, 80));
    if (!m_dialogs.confirm(this, question))
        return;
    m_rowOfDeleted = m_list->currentIndex().row();
    if (m_writer)
        startWrite([]() -> QString { return tr("Deleting the reading\u2026"); },
                   [id](JournalWriter &writer, quint64 ticket) { writer.remove(id, ticket); });
    else
        deleted(problemOf(m_journal, m_journal.remove(id), tr("The reading could not be deleted.")));
}

void JournalWindow::deleted(const QString &problem)
{
    if (!problem.isEmpty()) {
        updateButtons();
        m_dialogs.tell(this, problem);
        return;
    }
    refresh();
    // The list keeps its place: the reading below the deleted one is chosen.
    if (m_model->rowCount() > 0)
        m_list->setCurrentIndex(
            m_model->index(std::min(m_rowOfDeleted, m_model->rowCount() - 1), JournalTableModel::LaidAt));
    Q_EMIT journalChanged();
}

void JournalWindow::deleteAll()
{
    const int count = isWriting() ? 0 : m_journal.count();
    if (count == 0)
        return;
    const QString question = tr("Delete all %n readings from the journal, with every note?\n\n"
                                "This cannot be undone. Export JSON... keeps a copy first.",
                                nullptr, count);
    if (!m_dialogs.confirm(this, question))
        return;
    if (m_writer)
        startWrite([]() -> QString { return tr("Deleting all readings\u2026"); },
                   [](JournalWriter &writer, quint64 ticket) { writer.removeAll(ticket); });
    else
        emptied(problemOf(m_journal, m_journal.removeAll(), tr("The journal could not be emptied.")));
}

void JournalWindow::emptied(const QString &problem)
{
    if (!problem.isEmpty())
        m_dialogs.tell(this, problem);
    refresh();
    Q_EMIT journalChanged();
}

QString JournalWindow::chooseFileToWrite(const QString &caption, const QString &suggestedName, const QString &filter)
{
    const QString file = m_dialogs.fileToSave(this, caption, documentsFolder() + u'/' + suggestedName, filter);
    if (file.isEmpty())
        return {};
    if (m_journal.isJournalFile(file)) {
        m_dialogs.tell(this, tr("That is the journal itself; choose another file."));
        return {};
    }
    return file;
}

// Shows the journal's own account of what went wrong, and the fallback when it has none. Call it
// straight after the failed step, before anything else asks the journal for its problem.
void JournalWindow::tellProblem(const QString &fallback)
{
    const QString problem = m_journal.takeProblem();
    m_dialogs.tell(this, problem.isEmpty() ? fallback : problem);
}

std::optional<JournalEntry> JournalWindow::chosenEntry()
{
    const qint64 id = currentId();
    if (!id)
        return std::nullopt;
    std::optional<JournalEntry> entry = m_journal.entry(id);
    if (!entry)
        tellProblem(tr("The reading could not be read from the journal."));
    return entry;
}

void JournalWindow::savePdf()
{
    const std::optional<JournalEntry> entry = chosenEntry();
    if (!entry)
        return;
    const QString name = QStringLiteral("Sothmira reading %1.pdf")
                             .arg(entry->reading.laidAt.toString(QStringLiteral("yyyy-MM-dd HHmm")));
    const QString file = chooseFileToWrite(tr("Save as PDF"), name, tr("PDF files (*.pdf)"));
    if (file.isEmpty())
        return;
    // Ends, like the table's printout, with what the cards said together
    // when it was laid, if the journal kept that.
    if (!m_dialogs.printPdf(entry->reading, keptWholeReading(*entry).paragraphs(), file))
        m_dialogs.tell(this, tr("The PDF file could not be written:\n%1").arg(file));
}

void JournalWindow::savePicture()
{
    const std::optional<JournalEntry> entry = chosenEntry();
    if (!entry)
        return;
    const QString name = QStringLiteral("Sothmira reading %1.png")
                             .arg(entry->reading.laidAt.toString(QStringLiteral("yyyy-MM-dd HHmm")));
    const QString file = chooseFileToWrite(tr("Save as Picture"), name, tr("PNG pictures (*.png)"));
    if (file.isEmpty())
        return;
    // A name without an ending still gets a PNG; any other ending Qt knows picks its format.
    const char *format = QFileInfo(file).suffix().isEmpty() ? "PNG" : nullptr;
    if (!readingPicture(entry->reading).save(file, format))
        m_dialogs.tell(this, tr("The picture could not be written:\n%1").arg(file));
}

void JournalWindow::exportJson()
{
    exportAs(tr("Export JSON"), tr("JSON files (*.json)"), QStringLiteral("json"), &Journal::exportJson);
}

void JournalWindow::exportCsv()
{
    exportAs(tr("Export CSV"), tr("CSV files (*.csv)"), QStringLiteral("csv"), &Journal::exportCsv);
}

void JournalWindow::exportAs(const QString &caption, const QString &filter, const QString &extension,
                             bool (Journal::*write)(const QString &))
{
    const QString name =
        QStringLiteral("Sothmira journal %1.%2").arg(QDate::currentDate().toString(Qt::ISODate), extension);
    const QString file = chooseFileToWrite(caption, name, filter);
    if (file.isEmpty())
        return;
    if ((m_journal.*write)(file))
        showStatus([file]() -> QString { return tr("The journal was exported to %1.").arg(file); });
    else
        tellProblem(tr("The file could not be written:\n%1").arg(file));
}

void JournalWindow::importJson()
{
    if (isWriting())
        return;
    const QString file = m_dialogs.fileToOpen(this, tr("Import JSON"), tr("JSON files (*.json)"));
    if (file.isEmpty())
        return;
    if (m_writer) {
        startWrite([file]() -> QString { return tr("Importing %1\u2026").arg(QDir::toNativeSeparators(file)); },
                   [file](JournalWriter &writer, quint64 ticket) { writer.importJson(file, ticket); });
        return;
    }
    const ImportResult result = m_journal.importJson(file);
    // The result says it.
    (void)m_journal.takeProblem();
    imported(result);
}

void JournalWindow::imported(const ImportResult &result)
{
    if (!result.problem.isEmpty()) {
        updateButtons();
        m_dialogs.tell(this, result.problem);
        return;
    }
    refresh();
    QString told = result.added == 1 ? tr("1 reading was added.")
                                     : tr("%n readings were added.", nullptr, result.added);
    if (result.skipped > 0)
        told += u' '
                + (result.skipped == 1 ? tr("1 was already in the journal.")
                                       : tr("%n were already in the journal.", nullptr, result.skipped));
    m_dialogs.tell(this, told);
    if (result.added > 0)
        Q_EMIT journalChanged();
}

} // namespace sothmira
