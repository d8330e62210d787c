// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window's and the myth window's controls, found the way a screen
// reader or automation finds them: by their objectNames. The names are
// written out here, apart from the program's own table, so that a renamed
// control fails the tests.

#include "core/spreads.h"
#include "ui/cardtexts.h"
#include "ui/controllookup.h"
#include "ui/controls.h"
#include "ui/spreadcontrols.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtGlobal>

namespace sothmira::testing {

namespace names {
inline constexpr char MainClient[] = "Form1Client";
inline constexpr char LeftFalcon[] = "Picture1";
inline constexpr char RightFalcon[] = "Picture4";
inline constexpr char CardPicture[] = "Picture5";
inline constexpr char ReadingPanel[] = "Picture6";
inline constexpr char SpeechPanel[] = "Picture7";
inline constexpr char SpreadChoice[] = "Picture2";
inline constexpr char MusicSwitch[] = "Picture3";
inline constexpr char QuestionBox[] = "Text1";
inline constexpr char PositionBox[] = "Text2";
inline constexpr char SpeechControlLabel[] = "Label1";
inline constexpr char SpreadNameLabel[] = "Label2";
inline constexpr char QuestionSteps[] = "Label23";
inline constexpr char ShuffleStep[] = "Label24";
inline constexpr char EarlierReadingLabel[] = "EarlierReading";
inline constexpr char ReadQuestionButton[] = "Command1";
inline constexpr char ReadCardButton[] = "Command2";
inline constexpr char QuietButton[] = "Command3";
inline constexpr char YesNoButton[] = "Command4";
inline constexpr char ShuffleButton[] = "Command19";
inline constexpr char EndReadingButton[] = "Command20";
inline constexpr char ReturnButton[] = "Command21";
inline constexpr char WholeReadingButton[] = "WholeReadingButton";
inline constexpr char WholeReadingHeading[] = "WholeReadingHeading";
inline constexpr char WholeReadingText[] = "WholeReadingText";
inline constexpr char MusicOffOption[] = "Option15";
inline constexpr char IsisOnOption[] = "Option16";
inline constexpr char IsisOffOption[] = "Option18";
// The card's texts, in the order of CardTexts.
inline constexpr const char *CardTexts[] = {"Text3", "Text6", "Text8", "Text9", "Text4", "Text7", "Text5"};
// Made only for their names; nothing starts them.
inline constexpr const char *IdleTimers[] = {"TimerAtEndFile", "TimerEffect", "TimerMisc"};
} // namespace names

// Where the controls of `window` are looked for: the main window's client
// area, so that a myth window it owns (whose controls share some names) is
// not searched; any other window itself.
inline const QObject &controlsRoot(const QObject &window)
{
    if (const QObject *client = control<QObject>(window, names::MainClient))
        return *client;
    return window;
}

// The control named `name` in `window`. A window without it ends the test
// run with the missing name: every caller goes on to use the control.
template <typename T>
T *requiredControl(const QObject &window, QAnyStringView name)
{
    T *found = control<T>(controlsRoot(window), name);
    if (!found)
        qFatal("%s has no control named %s", qPrintable(window.objectName()), qPrintable(name.toString()));
    return found;
}

// One accessor a line, as a table of the controls.
// clang-format off
inline PictureBox *leftFalcon(const QObject &w) { return requiredControl<PictureBox>(w, names::LeftFalcon); }
inline PictureBox *rightFalcon(const QObject &w) { return requiredControl<PictureBox>(w, names::RightFalcon); }
inline PictureBox *cardPicture(const QObject &w) { return requiredControl<PictureBox>(w, names::CardPicture); }
inline PictureBox *readingPanel(const QObject &w) { return requiredControl<PictureBox>(w, names::ReadingPanel); }
inline PictureBox *speechPanel(const QObject &w) { return requiredControl<PictureBox>(w, names::SpeechPanel); }
inline PictureBox *spreadChoice(const QObject &w) { return requiredControl<PictureBox>(w, names::SpreadChoice); }
inline PictureBox *musicSwitch(const QObject &w) { return requiredControl<PictureBox>(w, names::MusicSwitch); }
inline TextBox *questionBox(const QObject &w) { return requiredControl<TextBox>(w, names::QuestionBox); }
inline TextBox *positionBox(const QObject &w) { return requiredControl<TextBox>(w, names::PositionBox); }
inline ClickLabel *speechControlLabel(const QObject &w)
{
    return requiredControl<ClickLabel>(w, names::SpeechControlLabel);
}
inline ClickLabel *spreadNameLabel(const QObject &w) { return requiredControl<ClickLabel>(w, names::SpreadNameLabel); }
inline ClickLabel *questionSteps(const QObject &w) { return requiredControl<ClickLabel>(w, names::QuestionSteps); }
inline ClickLabel *shuffleStep(const QObject &w) { return requiredControl<ClickLabel>(w, names::ShuffleStep); }
inline QLabel *earlierReadingLabel(const QObject &w) { return requiredControl<QLabel>(w, names::EarlierReadingLabel); }
inline QPushButton *readQuestionButton(const QObject &w)
{
    return requiredControl<QPushButton>(w, names::ReadQuestionButton);
}
inline QPushButton *readCardButton(const QObject &w) { return requiredControl<QPushButton>(w, names::ReadCardButton); }
inline QPushButton *quietButton(const QObject &w) { return requiredControl<QPushButton>(w, names::QuietButton); }
inline QPushButton *yesNoButton(const QObject &w) { return requiredControl<QPushButton>(w, names::YesNoButton); }
inline QPushButton *shuffleButton(const QObject &w) { return requiredControl<QPushButton>(w, names::ShuffleButton); }
inline QPushButton *endReadingButton(const QObject &w)
{
    return requiredControl<QPushButton>(w, names::EndReadingButton);
}
inline QPushButton *returnButton(const QObject &w) { return requiredControl<QPushButton>(w, names::ReturnButton); }
inline QPushButton *wholeReadingButton(const QObject &w)
{
    return requiredControl<QPushButton>(w, names::WholeReadingButton);
}
inline TextBox *wholeReadingHeading(const QObject &w) { return requiredControl<TextBox>(w, names::WholeReadingHeading); }
inline TextBox *wholeReadingText(const QObject &w) { return requiredControl<TextBox>(w, names::WholeReadingText); }
inline QRadioButton *musicOffOption(const QObject &w) { return requiredControl<QRadioButton>(w, names::MusicOffOption); }
inline QRadioButton *isisOnOption(const QObject &w) { return requiredControl<QRadioButton>(w, names::IsisOnOption); }
inline QRadioButton *isisOffOption(const QObject &w) { return requiredControl<QRadioButton>(w, names::IsisOffOption); }
// clang-format on

// The button that opens `position` of the laid spread.
inline QPushButton *positionButton(const QObject &w, int position)
{
    return requiredControl<QPushButton>(w, positionButtonName(position));
}
// The hidden option that keeps `spreadKind` chosen.
inline QRadioButton *spreadOption(const QObject &w, int spreadKind)
{
    return requiredControl<QRadioButton>(w, spreadOptionName(spreadKind));
}
// A menu item (or menu) by its objectName; nullptr when there is none.
inline QAction *menuItem(const QObject &w, QAnyStringView name)
{
    return control<QAction>(w, name);
}

// The Card Spreads menu's item for `spreadKind`.
inline QAction *spreadItem(const QObject &w, int spreadKind)
{
    const Spread *spread = spreadByKind(spreadKind);
    if (!spread)
        qFatal("no spread of kind %d", spreadKind);
    auto *item = control<QAction>(w, QLatin1StringView(spread->menuItem.data(), spread->menuItem.size()));
    if (!item)
        qFatal("%s has no menu item %s", qPrintable(w.objectName()), spread->menuItem.data());
    return item;
}

// The card's texts of the main window's card view or of a myth window.
inline CardTexts cardTexts(const QObject &w)
{
    CardTexts texts;
    TextBox **fields[] = {&texts.title,  &texts.firstEpithet,       &texts.secondEpithet,
                          &texts.family, &texts.positiveAttributes, &texts.reversedAttributes,
                          &texts.body};
    for (std::size_t i = 0; i < std::size(fields); ++i)
        *fields[i] = requiredControl<TextBox>(w, names::CardTexts[i]);
    return texts;
}

} // namespace sothmira::testing
