// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakes.h"
#include "mainwindownames.h"
#include "menuclick.h"

#include "core/deck.h"
#include "core/language.h"
#include "core/printout.h"
#include "core/spreads.h"
#include "ui/controls.h"
#include "ui/mainwindow.h"
#include "ui/mythwindow.h"

#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

#include <cmath>

using namespace sothmira;
using namespace sothmira::testing;

Q_DECLARE_METATYPE(sothmira::Language)

namespace {

// How far `text` runs past the box it is shown in, as a person would see it
// cut off: wider than a box of one line, or taller than a box of several.
// Empty when it fits.
QString overflowOf(const TextBox &box)
{
    // The document's own text: text() gives a no-break space back as a
    // plain blank, where the box may not break a line.
    const QString text = box.document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
    if (text.isEmpty())
        return {};
    const int margin = static_cast<int>(std::ceil(box.document()->documentMargin()));
    const QRect area = box.viewport()->rect().adjusted(margin, margin, -margin, -margin);
    const bool wraps = box.lineWrapMode() != QPlainTextEdit::NoWrap;
    QTextOption option = box.document()->defaultTextOption();
    if (!wraps)
        option.setWrapMode(QTextOption::NoWrap);
    qreal height = 0;
    qreal widest = 0;
    for (const QString &paragraph : text.split(u'\n')) {
        QTextLayout layout(paragraph, box.font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(wraps ? area.width() : 1e6);
            height += line.height();
            widest = std::max(widest, line.naturalTextWidth());
        }
        layout.endLayout();
    }
    if (!wraps && widest > area.width())
        return QStringLiteral("%1 is %2 px wide in a box of %3: \"%4\"")
            .arg(box.objectName())
            .arg(std::ceil(widest))
            .arg(area.width())
            .arg(text);
    if (wraps && height > area.height())
        return QStringLiteral("%1 needs %2 px in a box of %3: \"%4\"")
            .arg(box.objectName())
            .arg(std::ceil(height))
            .arg(area.height())
            .arg(text);
    return {};
}

// The printout's lines measured as the printer lays them: at the left edge of
// the printable area of the default page, in the painter's own typeface.
class MeasuringSurface final : public PrintSurface {
public:
    explicit MeasuringSurface(const QString &file) : m_printer(QPrinter::HighResolution)
    {
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        m_printer.setOutputFileName(file);
        m_painter.begin(&m_printer);
        m_pageWidth = m_printer.pageLayout().paintRectPixels(m_printer.resolution()).width();
    }
    ~MeasuringSurface() override { m_painter.end(); }

    bool setFontSize(int points) override
    {
        m_font = m_painter.font();
        m_font.setPointSize(points);
        return true;
    }
    bool printLine(const QString &text) override
    {
        const int width = QFontMetrics(m_font, &m_printer).horizontalAdvance(text);
        if (width > m_pageWidth)
            overflows.append(QStringLiteral("%1 of %2 px at %3 pt: \"%4\"")
                                 .arg(width)
                                 .arg(m_pageWidth)
                                 .arg(m_font.pointSize())
                                 .arg(text));
        return true;
    }
    bool newPage() override { return true; }
    bool endDocument() override { return true; }

    QStringList overflows;

private:
    QPrinter m_printer;
    QPainter m_painter;
    QFont m_font;
    int m_pageWidth = 0;
};

// QTest cuts a long message short: every overflow is logged on a line of
// its own, and the failure names how many there are.
void verifyNoneOverflows(const QStringList &overflows, const char *file, int line)
{
    for (const QString &overflow : overflows)
        qInfo("%s", qPrintable(overflow));
    if (!overflows.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("%1 texts run past their boxes, the first: %2")
                                    .arg(overflows.size())
                                    .arg(overflows.first())),
                     file, line);
}

} // namespace

#define VERIFY_NONE_OVERFLOWS(overflows)                                                                               \
    do {                                                                                                               \
        verifyNoneOverflows(overflows, __FILE__, __LINE__);                                                            \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)

// Every text of the deck, the spreads and the printout, in every language,
// laid out in the box it is shown in at the box's font: none may run past
// its box. The translations run longer than the English, and a text cut off
// at its box's edge is lost to the person reading it.
class TestTextFit : public QObject {
    Q_OBJECT

    std::unique_ptr<MixingRandomSource> m_random;
    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<RecordingAgentCharacter> m_agent;
    std::unique_ptr<MainWindow> m_form;

    MainWindow &form() { return *m_form; }

    void openWindowIn(Language language)
    {
        setTextLanguage(language);
        m_random = std::make_unique<MixingRandomSource>(5);
        m_clock = std::make_unique<FixedClock>();
        m_agent = std::make_unique<RecordingAgentCharacter>();
        m_form = std::make_unique<MainWindow>(MainWindowServices{*m_random, *m_clock, *m_agent});
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    static void addLanguages()
    {
        QTest::addColumn<Language>("language");
        for (const Language language : AllLanguages)
            QTest::newRow(qPrintable(languageCode(language))) << language;
    }

private Q_SLOTS:
    void cleanup()
    {
        m_form.reset();
        setTextLanguage(Language::English);
    }

    void everyOpenCardFitsItsBoxes_data() { addLanguages(); }
    void everyOpenCardFitsItsBoxes()
    {
        QFETCH(Language, language);
        openWindowIn(language);
        click(shuffleButton(form()));
        QStringList overflows;
        for (int card = 1; card <= DeckSize; ++card) {
            for (int house = 1; house <= OverviewHouse; ++house) {
                for (const int orientation : {1, 2}) {
                    ReadingSession &session = form().session();
                    session.reading.cards[1] = card;
                    session.reading.orientations[1] = orientation;
                    session.reading.randomHouses[1] = house;
                    click(positionButton(form(), 1));
                    const CardTexts texts = cardTexts(form());
                    // The header is the same in every house: measured once a card.
                    QList<TextBox *> boxes{texts.body};
                    if (house == 1 && orientation == 1) {
                        for (TextBox *box : texts.all())
                            boxes.append(box);
                    }
                    for (const TextBox *box : boxes) {
                        const QString overflow = overflowOf(*box);
                        if (!overflow.isEmpty())
                            overflows.append(QStringLiteral("card %1 house %2 %3: %4")
                                                 .arg(card)
                                                 .arg(house)
                                                 .arg(orientation == 1 ? QLatin1Char('U') : QLatin1Char('R'))
                                                 .arg(overflow));
                    }
                    click(returnButton(form()));
                }
            }
        }
        VERIFY_NONE_OVERFLOWS(overflows);
    }

    void everyPositionLabelFitsItsBox_data() { addLanguages(); }
    void everyPositionLabelFitsItsBox()
    {
        QFETCH(Language, language);
        openWindowIn(language);
        QStringList overflows;
        for (const Spread &spread : spreadCatalogue()) {
            QVERIFY(clickMenuItem(form(), {QStringLiteral("Card_Spreads"), QString::fromStdString(spread.menuItem)}));
            click(shuffleButton(form()));
            for (int position = 1; position <= spread.positions; ++position) {
                click(positionButton(form(), position));
                const QString overflow = overflowOf(*positionBox(form()));
                if (!overflow.isEmpty())
                    overflows.append(QStringLiteral("%1 position %2: %3")
                                         .arg(QString::fromStdString(spread.menuItem))
                                         .arg(position)
                                         .arg(overflow));
                click(returnButton(form()));
            }
            click(endReadingButton(form()));
        }
        VERIFY_NONE_OVERFLOWS(overflows);
    }

    void everyMythFitsTheMythWindow_data() { addLanguages(); }
    void everyMythFitsTheMythWindow()
    {
        QFETCH(Language, language);
        openWindowIn(language);
        QStringList overflows;
        const QStringList items{"Osiris",  "Isis",     "Horus", "Bastet",  "Thoth",    "Hathor", "Nephthys",
                                "Ptah",    "Anubis",   "Seth",  "Ra",      "Shu",      "Hapi",   "Geb",
                                "Amon",    "Nefertum", "Neith", "Sekhmet", "Nekhebet", "Tefnut", "Seshat",
                                "Khepera", "Inhotep",  "Maat",  "Min",     "Nut"};
        for (const QString &item : items) {
            QVERIFY(clickMenuItem(form(), {QStringLiteral("Card_Deck"), item}));
            MythWindow *window = form().mythWindow();
            QVERIFY(window && window->isVisible());
            for (const TextBox *box : cardTexts(*window).all()) {
                const QString overflow = overflowOf(*box);
                if (!overflow.isEmpty())
                    overflows.append(item + QStringLiteral(": ") + overflow);
            }
        }
        VERIFY_NONE_OVERFLOWS(overflows);
    }

    void everyPrintedLineFitsThePage_data() { addLanguages(); }
    void everyPrintedLineFitsThePage()
    {
        QFETCH(Language, language);
        setTextLanguage(language);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        MeasuringSurface page(folder.filePath(QStringLiteral("measure.pdf")));
        // Every spread's heading and position lines, and every card's header
        // and interpretations, as a pass over readings prints them.
        for (const Spread &spread : spreadCatalogue()) {
            for (int first = 1; first <= DeckSize; first += spread.positions) {
                Reading reading;
                reading.spreadKind = spread.kind;
                for (int position = 1; position <= spread.positions; ++position) {
                    const auto at = static_cast<std::size_t>(position);
                    reading.cards[at] = (first + position - 2) % DeckSize + 1;
                    reading.orientations[at] = position % 2 == 0 ? 2 : 1;
                }
                for (std::size_t slot = 1; slot < reading.randomHouses.size(); ++slot)
                    reading.randomHouses[slot] = static_cast<int>((slot + static_cast<std::size_t>(first)) % 12) + 1;
                QVERIFY(printReadingOn(reading, page));
            }
        }
        for (int card = 1; card <= DeckSize; ++card) {
            page.setFontSize(10);
            for (const QString &line : printedHeader(card))
                page.printLine(line);
            for (int house = 1; house <= OverviewHouse; ++house) {
                for (const int orientation : {1, 2}) {
                    for (const QString &line : printedMeaning(card, house, orientation))
                        page.printLine(line);
                }
            }
        }
        VERIFY_NONE_OVERFLOWS(page.overflows);
    }
};

QTEST_MAIN(TestTextFit)
#include "tst_textfit.moc"
