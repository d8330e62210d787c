// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/infowindows.h"

#include "core/infotexts.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/windowdecorations.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include <vector>

namespace sothmira {
namespace {

// Builds the information windows from one static table and keeps track of the ones that are open.
// An InfoWindow looks up its row by id, makes a label for each entry and fetches the text by
// window name and label name. The clicks it handles end in close(), which runs closeEvent and
// emits closed(). InfoWindows holds one guarded pointer per id and clears it on closed(), so a
// slot is either empty or points to a window that can still be shown.
enum class Ink { Red, LightOrange, LightBlue };

// The number names the label and finds its text. It is not a position: in the Credits row label 5
// comes before label 4.
struct LabelLayout {
    int number;
    int left, top, width, height; // twips
    Ink ink;
    double points;
    // A row that ends after the point size gets these two defaults, so only exceptions are spelled
    // out.
    bool bold = true;
    bool centred = false;
};

// The name does two jobs: it becomes the window's object name and is half of the key to its texts.
struct WindowLayout {
    InfoWindowId id;
    const char *name;
    int width, height; // twips
    bool inTaskbar;
    std::vector<LabelLayout> labels; // in the order they are stacked, bottom first
};

// The least room between a label's text and the window's right edge.
constexpr int TextMarginTwips = 120;

// Readable words for the last two fields of a row. Centred comes after bold, so a centred label
// must spell out its boldness too.
constexpr bool Regular = false;
constexpr bool Centred = true;

// Rows must stand in the order of InfoWindowId, because layoutOf() uses the id as an index.
const std::vector<WindowLayout> &windowSpecs()
{
    // Built on the first call and kept until the program ends, so references into it may be held.
    static const std::vector<WindowLayout> layouts{
        {InfoWindowId::Credits,
         "ED3",
         5445,
         4440,
         true,
         {{1, 240, 240, 4935, 495, Ink::Red, 13.5, true, Centred},
          {2, 240, 840, 4935, 495, Ink::LightOrange, 8.25},
          {3, 240, 1440, 4935, 495, Ink::LightOrange, 8.25},
          {5, 240, 2040, 4935, 495, Ink::LightOrange, 8.25},
          {4, 240, 2640, 5055, 495, Ink::LightOrange, 8.25},
          {6, 240, 3240, 4935, 495, Ink::LightOrange, 8.25},
          {7, 240, 3840, 4935, 495, Ink::LightOrange, 8.25, Regular}}},
        {InfoWindowId::Faq, "FAQ", 5970, 7170, false, {{1, 120, 120, 5655, 6975, Ink::LightOrange, 8.25}}},
        {InfoWindowId::History,
         "HistoryForm",
         6405,
         6885,
         true,
         {{1, 240, 120, 6015, 1095, Ink::LightOrange, 8.25},
          {2, 240, 1200, 6015, 1095, Ink::LightOrange, 8.25},
          {3, 240, 2280, 6015, 855, Ink::LightOrange, 8.25},
          {4, 240, 3000, 6015, 855, Ink::LightOrange, 8.25},
          {5, 240, 3960, 6015, 615, Ink::LightOrange, 8.25},
          {6, 240, 4680, 6015, 375, Ink::LightOrange, 8.25},
          {7, 240, 5160, 6015, 1575, Ink::LightOrange, 8.25}}},
        {InfoWindowId::ProblemAnalysis,
         "Form21",
         6030,
         6915,
         true,
         {{1, 240, 120, 5775, 375, Ink::Red, 13.5, true, Centred},
          {2, 240, 720, 5775, 4095, Ink::LightOrange, 8.25},
          {3, 240, 4920, 5775, 1455, Ink::LightOrange, 8.25}}},
        {InfoWindowId::Contents,
         "Form2",
         5520,
         6300,
         true,
         {{1, 720, 360, 4095, 375, Ink::Red, 13.5, true, Centred},
          {2, 840, 960, 3855, 255, Ink::LightBlue, 9.75},
          {3, 1080, 1440, 3375, 3135, Ink::LightOrange, 9.75},
          {4, 840, 4800, 3735, 495, Ink::LightBlue, 9.75},
          {6, 240, 5520, 5175, 255, Ink::Red, 9.75},
          {5, 1440, 5880, 2775, 255, Ink::Red, 9.75}}},
        {InfoWindowId::Installation,
         "Form19",
         5430,
         5385,
         true,
         {{1, 600, 120, 4335, 495, Ink::Red, 13.5, true, Centred}, {2, 480, 720, 4455, 4575, Ink::LightOrange, 8.25}}},
        {InfoWindowId::Help,
         "HelpForm",
         6045,
         6765,
         false,
         {{1, 120, 120, 5535, 375, Ink::Red, 9.75},
          {2, 240, 480, 5775, 4695, Ink::LightOrange, 8.25},
          {6, 120, 5280, 5775, 615, Ink::Red, 8.25},
          {7, 120, 6000, 5775, 735, Ink::Red, 8.25}}},
    };
    return layouts;
}

// There is no range check: each id needs its own row. Contents has the value 4 and so takes the
// fifth row, "Form2".
const WindowLayout &layoutOf(InfoWindowId id)
{
    return windowSpecs()[static_cast<std::size_t>(id)];
}

QColor colorOf(Ink ink)
{
    switch (ink) {
    case Ink::Red:
        return colors::Red;
    case Ink::LightOrange:
        return colors::LightOrange;
    case Ink::LightBlue:
        return colors::LightBlue;
    }
    // Reached only by a value that is none of the named inks.
    return colors::White;
}

Qt::WindowFlags flagsFor(const WindowLayout &layout)
{
    // A tool window stays out of the taskbar; the others are plain windows.
    const Qt::WindowFlags type = layout.inTaskbar ? Qt::Window : Qt::Tool;
    // CustomizeWindowHint drops the default title bar buttons, so just the title and the close
    // button named here are asked for.
    return type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
           | Qt::MSWindowsFixedSizeDialogHint;
}

// The constructor and label() both build names here, which keeps them in step: 3 gives "Label3".
QString labelName(int number)
{
    return QStringLiteral("Label") + QString::number(number);
}

} // namespace

QString infoWindowName(InfoWindowId id)
{
    return QString::fromLatin1(layoutOf(id).name);
}

// The base class is built before m_id is set, so the flags are taken from the parameter.
InfoWindow::InfoWindow(InfoWindowId id) : QWidget(nullptr, flagsFor(layoutOf(id))), m_id(id)
{
    const WindowLayout &layout = layoutOf(id);
    // This must come before the loop, which reads objectName() back as the key to the texts.
    setObjectName(QString::fromLatin1(layout.name));
    setWindowTitle(QStringLiteral("Sothmira"));
    setWindowIcon(programIcon());
    // Qt deletes the window later, from the event loop, so it still exists while closed() is being
    // handled.
    setAttribute(Qt::WA_DeleteOnClose);
    setColors(this, colors::White, colors::Black);
    setFixedSize(twips(layout.width), twips(layout.height));
    matchFrameToFlags(this);
    connect(new ClickDetector(this), &ClickDetector::clicked, this, &InfoWindow::closeOnClick);

    // Later children lie above earlier ones, which matters where labels overlap: in History label
    // 3 ends at 2280 + 855 = 3135, while label 4 starts at 3000.
    for (const LabelLayout &labelLayout : layout.labels) {
        const QString name = labelName(labelLayout.number);
        auto *text = new ClickLabel(name, infoText(objectName(), name), this);
        // Without this the label would guess the format, and text that looks like markup could be
        // rendered as such.
        text->setTextFormat(Qt::PlainText);
        text->setGeometry(twipsRect(labelLayout.left, labelLayout.top, labelLayout.width, labelLayout.height));
        // Some labels reach the window's very edge: their text keeps clear of it.
        const int roomRight = layout.width - (labelLayout.left + labelLayout.width);
        // Label 2 of Help leaves 6045 - (240 + 5775) = 30 twips, so it gets a margin of 90. Label
        // 4 of Credits leaves 150 and gets none.
        if (roomRight < TextMarginTwips)
            text->setContentsMargins(0, 0, twips(TextMarginTwips - roomRight), 0);
        text->setFont(sansFont(labelLayout.points, labelLayout.bold));
        text->setColors(colorOf(labelLayout.ink), colors::Black);
        // setAlignment replaces both directions at once, so the top has to be named again.
        if (labelLayout.centred)
            text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        const int number = labelLayout.number;
        connect(text, &ClickLabel::clicked, this, [this, number] { labelClicked(number); });
    }
}

// Gives null for a number the window lacks, such as 3 in Help, whose labels are 1, 2, 6 and 7.
ClickLabel *InfoWindow::label(int number) const
{
    return findChild<ClickLabel *>(labelName(number), Qt::FindDirectChildrenOnly);
}

void InfoWindow::closeOnClick()
{
    close();
}

// The number is not used: each label closes the window alike.
void InfoWindow::labelClicked(int /*labelNumber*/)
{
    close();
}

void InfoWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    for (const LabelLayout &labelLayout : layoutOf(m_id).labels) {
        if (ClickLabel *text = label(labelLayout.number))
            text->setText(infoText(objectName(), text->objectName()));
    }
}

// Runs for every close(), whoever calls it, but not when the window is deleted directly.
void InfoWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    Q_EMIT closed();
}

InfoWindows::InfoWindows(QObject *parent) : QObject(parent) {}

// The windows have no parent, so those still open must be deleted here. Empty slots are null,
// which delete accepts.
InfoWindows::~InfoWindows()
{
    for (QPointer<InfoWindow> &window : m_windows)
        delete window.data();
}

InfoWindow *InfoWindows::show(InfoWindowId id)
{
    // The lambda below keeps this reference. The array is a member and never moves, and the
    // connection ends with this object.
    QPointer<InfoWindow> &slot = m_windows[static_cast<std::size_t>(id)];
    if (!slot) {
        slot = new InfoWindow(id);
        // A closed window is on its way out: forget it at once, so that the
        // next choice makes a new one instead of showing the dying one.
        connect(slot.data(), &InfoWindow::closed, this, [&slot] { slot.clear(); });
        centreOnScreen(slot.data(), QGuiApplication::primaryScreen());
    }
    // A window that was already open comes straight here and keeps its place on the screen. The
    // returned pointer is good only until the window closes.
    InfoWindow *window = slot.data();
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

// closed() clears the slot during this call, so window(id) gives null as soon as it returns.
void InfoWindows::close(InfoWindowId id)
{
    if (InfoWindow *open = window(id))
        open->close();
}

InfoWindow *InfoWindows::window(InfoWindowId id) const
{
    return m_windows[static_cast<std::size_t>(id)].data();
}

} // namespace sothmira
