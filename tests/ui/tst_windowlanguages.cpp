// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakes.h"
#include "mainwindownames.h"
#include "menuclick.h"

#include "app/languagesetting.h"
#include "core/deck.h"
#include "core/language.h"
#include "core/printout.h"
#include "core/spreads.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/mainwindow.h"
#include "ui/windowlanguage.h"

#include <QAction>
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <map>

using namespace sothmira;
using namespace sothmira::testing;

namespace {

// What a person sees of the main window in a language, as its translators
// wrote it: the captions the information windows quote among them.
struct Captions {
    QString file;
    QString spreads;
    QString exit;
    QString speechOn;
    QString desktop;
    QString shuffle;
};

const std::map<Language, Captions> &expectedCaptions()
{
    static const std::map<Language, Captions> captions{
        {Language::English,
         {QStringLiteral("&File"), QStringLiteral("Card &Spreads"), QStringLiteral("Exit"), QStringLiteral("Speech ON"),
          QStringLiteral("Desktop Language"), QStringLiteral("Shuffle and Lay Cards")}},
        {Language::Spanish,
         {QStringLiteral("&Archivo"), QStringLiteral("&Tiradas"), QStringLiteral("Salir"),
          QStringLiteral("Voz activada"), QStringLiteral("Idioma del escritorio"),
          QStringLiteral("Barajar y echar las cartas")}},
        {Language::French,
         {QStringLiteral("&Fichier"), QStringLiteral("&Tirages"), QStringLiteral("Quitter"),
          QStringLiteral("Parole activée"), QStringLiteral("Langue du bureau"),
          QStringLiteral("Battre et étaler les cartes")}},
        {Language::German,
         {QStringLiteral("&Datei"), QStringLiteral("&Legungen"), QStringLiteral("Beenden"),
          QStringLiteral("Sprache AN"), QStringLiteral("Sprache des Desktops"), QStringLiteral("Mischen und legen")}},
    };
    return captions;
}

// The bar's captions carry their blanks around the word in every language.
QString bare(const QString &caption)
{
    return caption.trimmed();
}

QMenu *menuOf(const MainWindow &window, const char *name)
{
    QAction *action = menuItem(window, QString::fromLatin1(name));
    return action ? action->menu() : nullptr;
}

// A printer that keeps the lines it is given.
class PrintedLines final : public PrintSurface {
public:
    explicit PrintedLines(QStringList &lines) : m_lines(lines) {}
    bool setFontSize(int) override { return true; }
    bool printLine(const QString &text) override
    {
        m_lines << text;
        return true;
    }
    bool newPage() override { return true; }
    bool endDocument() override { return true; }

private:
    QStringList &m_lines;
};

// The letter after each '&' of `captions`, lower-cased; "&&" is no mark.
QStringList accelerators(const QStringList &captions)
{
    QStringList letters;
    for (const QString &caption : captions) {
        for (qsizetype at = caption.indexOf(u'&'); at >= 0 && at + 1 < caption.size();
             at = caption.indexOf(u'&', at + 2)) {
            if (caption.at(at + 1) != u'&')
                letters << caption.at(at + 1).toLower();
        }
    }
    return letters;
}

} // namespace

class TestWindowLanguages : public QObject {
    Q_OBJECT

    std::unique_ptr<MixingRandomSource> m_random;
    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<RecordingAgentCharacter> m_agent;
    std::unique_ptr<QTemporaryDir> m_config;
    std::unique_ptr<MainWindow> m_form;

    QString settingsFile() const { return m_config->filePath(QStringLiteral("sothmira.ini")); }

    void writeSetting(const QByteArray &lines)
    {
        QFile file(settingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lines);
    }

    // The program's start: the remembered language, else the desktop's, in
    // force before the window is made, and the window with the settings.
    void startWindow()
    {
        applyStartingLanguage(settingsFile());
        MainWindowServices services{*m_random, *m_clock, *m_agent};
        const QString file = settingsFile();
        services.languageSetting = [file] { return rememberedLanguage(file); };
        services.rememberLanguage = [file](std::optional<Language> choice) { rememberLanguage(file, choice); };
        m_form = std::make_unique<MainWindow>(services);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    MainWindow &form() { return *m_form; }

    // No event loop runs after the click: every window has its captions in
    // the new language once the choice is made.
    void chooseLanguage(const char *item)
    {
        QVERIFY(clickMenuItem(form(), {QStringLiteral("File"), QStringLiteral("Language"), QString::fromLatin1(item)}));
    }

    void verifyWindowIn(Language language)
    {
        const Captions &expected = expectedCaptions().at(language);
        QCOMPARE(textLanguage(), language);
        QCOMPARE(bare(menuItem(form(), QStringLiteral("File"))->text()), expected.file);
        QCOMPARE(bare(menuItem(form(), QStringLiteral("Card_Spreads"))->text()), expected.spreads);
        QCOMPARE(menuItem(form(), QStringLiteral("Exit"))->text(), expected.exit);
        QCOMPARE(menuItem(form(), QStringLiteral("Isis_ON"))->text(), expected.speechOn);
        QCOMPARE(menuItem(form(), QStringLiteral("Language_Desktop"))->text(), expected.desktop);
        QCOMPARE(shuffleButton(form())->text(), expected.shuffle);
        // The languages keep their own names whatever the window speaks.
        QCOMPARE(menuItem(form(), QStringLiteral("Language_de"))->text(), QStringLiteral("Deutsch"));
        QCOMPARE(menuItem(form(), QStringLiteral("Language_es"))->text(), QStringLiteral("Español"));
    }

    QStringList checkedLanguageItems()
    {
        QStringList checked;
        for (QAction *action : menuOf(form(), "Language")->actions()) {
            if (action->isChecked())
                checked << action->objectName();
        }
        return checked;
    }

private Q_SLOTS:
    void initTestCase() { installFontSubstitutions(); }

    void init()
    {
        m_random = std::make_unique<MixingRandomSource>(1234);
        m_clock = std::make_unique<FixedClock>();
        m_agent = std::make_unique<RecordingAgentCharacter>();
        m_config = std::make_unique<QTemporaryDir>();
        QVERIFY(m_config->isValid());
    }

    void cleanup()
    {
        m_form.reset();
        m_agent.reset();
        // The next test starts in English, as every other test does.
        applyLanguage(Language::English);
        QCoreApplication::processEvents();
    }

    // What the settings file holds, and the language it starts the window in.
    void theWindowStartsInTheRememberedLanguage_data()
    {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("checked");
        QTest::addRow("English") << QByteArray("[General]\nlanguage=en\n") << int(Language::English) << "Language_en";
        QTest::addRow("Spanish") << QByteArray("[General]\nlanguage=es\n") << int(Language::Spanish) << "Language_es";
        QTest::addRow("French") << QByteArray("[General]\nlanguage=fr\n") << int(Language::French) << "Language_fr";
        QTest::addRow("German") << QByteArray("[General]\nlanguage=de\n") << int(Language::German) << "Language_de";
        // Nothing remembered, or nothing the program knows: the desktop's.
        const int desktops = int(desktopLanguage(QLocale::system().uiLanguages()));
        QTest::addRow("the desktop's") << QByteArray("[General]\nlanguage=\n") << desktops << "Language_Desktop";
        QTest::addRow("no setting") << QByteArray() << desktops << "Language_Desktop";
        QTest::addRow("a language it does not know")
            << QByteArray("[General]\nlanguage=tlh\n") << desktops << "Language_Desktop";
    }
    void theWindowStartsInTheRememberedLanguage()
    {
        QFETCH(QByteArray, setting);
        QFETCH(int, language);
        QFETCH(QString, checked);
        writeSetting(setting);
        startWindow();
        verifyWindowIn(static_cast<Language>(language));
        QCOMPARE(checkedLanguageItems(), QStringList{checked});
    }

    // Run once more with LANG=de_DE.UTF-8 and no other language variable:
    // then, with nothing remembered, the window speaks German.
    void withoutASettingTheDesktopsLanguageIsTaken()
    {
        const QByteArray lang = qgetenv("LANG");
        const Language expected = qEnvironmentVariableIsEmpty("LANGUAGE") && qEnvironmentVariableIsEmpty("LC_ALL")
                                          && qEnvironmentVariableIsEmpty("LC_MESSAGES")
                                      ? languageFromCode(QString::fromLatin1(lang)).value_or(Language::English)
                                      : desktopLanguage(QLocale::system().uiLanguages());
        startWindow();
        verifyWindowIn(expected);
        QCOMPARE(checkedLanguageItems(), QStringList{QStringLiteral("Language_Desktop")});
    }

    // Run once more on a Spanish, a French and a German desktop: with nothing
    // remembered, a reading is laid, a card opened and the reading printed
    // in the desktop's language, through the window's own controls.
    void aReadingIsLaidOpenedAndPrintedInTheDesktopsLanguage()
    {
        const Language language = desktopLanguage(QLocale::system().uiLanguages());
        applyStartingLanguage(settingsFile());
        QStringList printed;
        MainWindowServices services{*m_random, *m_clock, *m_agent};
        services.printer = [&printed]() -> std::unique_ptr<PrintSurface> {
            return std::make_unique<PrintedLines>(printed);
        };
        m_form = std::make_unique<MainWindow>(services);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        verifyWindowIn(language);

        click(shuffleButton(form()));
        click(positionButton(form(), 1));
        const Reading &reading = form().session().reading;
        const int card = reading.cards[1];
        const std::optional<QString> meaning = meaningText(card, reading.houseAt(1), reading.orientations[1]);
        QVERIFY(meaning);
        // A box gives its no-break spaces (French, before a colon) back as blanks.
        const auto asGivenBack = [](QString text) { return text.replace(QChar::Nbsp, u' '); };
        QCOMPARE(cardTexts(form()).title->text(), asGivenBack(deckCard(card, language)->title));
        QCOMPARE(cardTexts(form()).body->text(), asGivenBack(*meaning));
        QCOMPARE(positionBox(form())->text(), asGivenBack(shownPositionText(*reading.spread(), 1)));
        if (language != Language::English) {
            const ThreadTextLanguage inEnglish(Language::English);
            QVERIFY(*meaning != *meaningText(card, reading.houseAt(1), reading.orientations[1]));
        }
        click(returnButton(form()));

        QVERIFY(clickMenuItem(form(), {QStringLiteral("Print_Control"), QStringLiteral("Print_Reading")}));
        QTRY_VERIFY(!printed.isEmpty());
        QVERIFY2(printed.contains(shownHeading(*reading.spread())), qPrintable(printed.join(u'\n')));
        QVERIFY2(printed.contains(deckCard(card, language)->title), qPrintable(printed.join(u'\n')));
    }

    // In every language each menu's letters for Alt are its own, and the menu
    // bar shows every menu and "Quit" within the window's width, with no
    // overflow button.
    void everyLanguageFitsTheMenuBarAndKeepsItsLettersApart_data()
    {
        QTest::addColumn<int>("language");
        for (const Language language : AllLanguages)
            QTest::addRow("%s", qPrintable(languageCode(language))) << int(language);
    }
    void everyLanguageFitsTheMenuBarAndKeepsItsLettersApart()
    {
        QFETCH(int, language);
        writeSetting("[General]\nlanguage=" + languageCode(static_cast<Language>(language)).toLatin1() + '\n');
        startWindow();
        QCOMPARE(textLanguage(), static_cast<Language>(language));
        QMenuBar *bar = form().menuBar();
        QStringList barCaptions;
        for (QAction *action : bar->actions()) {
            barCaptions << action->text();
            const QRect place = bar->actionGeometry(action);
            QVERIFY2(place.isValid() && bar->rect().contains(place), qPrintable(action->objectName()));
        }
        const QStringList barLetters = accelerators(barCaptions);
        QCOMPARE(QSet<QString>(barLetters.begin(), barLetters.end()).size(), barLetters.size());
        // Every command button's caption within its button, and in English in
        // the buttons' own size, as it always was.
        for (QPushButton *button :
             {shuffleButton(form()), endReadingButton(form()), returnButton(form()), wholeReadingButton(form()),
              readQuestionButton(form()), readCardButton(form()), quietButton(form()), yesNoButton(form())}) {
            QVERIFY2(QFontMetrics(button->font()).horizontalAdvance(button->text()) <= button->width() - CaptionBevel,
                     qPrintable(button->text()));
            if (static_cast<Language>(language) == Language::English)
                QCOMPARE(button->font(), sansFont(8.25));
        }
        for (QMenu *menu : bar->findChildren<QMenu *>()) {
            QStringList captions;
            for (QAction *action : menu->actions())
                captions << action->text();
            const QStringList letters = accelerators(captions);
            QVERIFY2(QSet<QString>(letters.begin(), letters.end()).size() == letters.size(),
                     qPrintable(menu->objectName()));
        }
    }

    // With no reading on the table the choice takes effect at once, in every
    // open window of the program, and is remembered.
    void aLanguageChosenWithAnEmptyTableIsInForceAtOnce_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("remembered");
        QTest::addRow("Spanish") << "Language_es" << int(Language::Spanish) << "es";
        QTest::addRow("French") << "Language_fr" << int(Language::French) << "fr";
        QTest::addRow("German") << "Language_de" << int(Language::German) << "de";
    }
    void aLanguageChosenWithAnEmptyTableIsInForceAtOnce()
    {
        QFETCH(QString, item);
        QFETCH(int, language);
        QFETCH(QString, remembered);
        writeSetting("[General]\nlanguage=en\n");
        startWindow();
        const QString englishSteps = questionSteps(form())->text();
        chooseLanguage(qPrintable(item));
        verifyWindowIn(static_cast<Language>(language));
        QCOMPARE(checkedLanguageItems(), QStringList{item});
        QVERIFY(!form().languageWaits());
        QVERIFY(questionSteps(form())->text() != englishSteps);
        QVERIFY(questionSteps(form())->text().startsWith(QString(123, u' ') + QStringLiteral("1.  ")));
        QCOMPARE(QSettings(settingsFile(), QSettings::IniFormat).value(QStringLiteral("language")).toString(),
                 remembered);

        // And back: English exactly as it always was.
        chooseLanguage("Language_en");
        verifyWindowIn(Language::English);
        QCOMPARE(questionSteps(form())->text(), englishSteps);
        QCOMPARE(menuItem(form(), QStringLiteral("File"))->text(),
                 QString(8, u' ') + QStringLiteral("&File") + QString(9, u' '));
        QCOMPARE(QSettings(settingsFile(), QSettings::IniFormat).value(QStringLiteral("language")).toString(),
                 QStringLiteral("en"));
    }

    void theDesktopsLanguageIsRememberedAsNothing()
    {
        writeSetting("[General]\nlanguage=fr\n");
        startWindow();
        chooseLanguage("Language_Desktop");
        verifyWindowIn(desktopLanguage(QLocale::system().uiLanguages()));
        QCOMPARE(checkedLanguageItems(), QStringList{QStringLiteral("Language_Desktop")});
        QFile file(settingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("[General]\nlanguage="));
        QCOMPARE(rememberedLanguage(settingsFile()), std::nullopt);
    }

    // With a reading laid the table keeps what is on it, in its language,
    // and the new language comes once the reading ends.
    void aLanguageChosenWithAReadingLaidWaitsForTheReadingToEnd()
    {
        writeSetting("[General]\nlanguage=en\n");
        startWindow();
        click(shuffleButton(form()));
        QCOMPARE(form().readingState(), ReadingState::Laid);
        click(positionButton(form(), 1));
        QCOMPARE(form().readingState(), ReadingState::CardOpen);
        const auto cards = form().session().reading.cards;
        const auto orientations = form().session().reading.orientations;
        QStringList shownTexts;
        for (TextBox *box : cardTexts(form()).all())
            shownTexts << box->text();
        const QString returnCaption = returnButton(form())->text();

        chooseLanguage("Language_de");
        QVERIFY(form().languageWaits());
        verifyWindowIn(Language::English);
        QCOMPARE(checkedLanguageItems(), QStringList{QStringLiteral("Language_de")});
        QAction *waits = menuItem(form(), QStringLiteral("Language_Waits"));
        QVERIFY(waits && !waits->isEnabled());
        QCOMPARE(waits->text(), QStringLiteral("The new language comes with the next reading"));
        QCOMPARE(form().readingState(), ReadingState::CardOpen);
        QCOMPARE(form().session().reading.cards, cards);
        QCOMPARE(form().session().reading.orientations, orientations);
        QStringList textsNow;
        for (TextBox *box : cardTexts(form()).all())
            textsNow << box->text();
        QCOMPARE(textsNow, shownTexts);
        QCOMPARE(returnButton(form())->text(), returnCaption);
        QCOMPARE(rememberedLanguage(settingsFile()), std::optional(Language::German));

        // The language in force chosen again waits for nothing.
        chooseLanguage("Language_en");
        QVERIFY(!form().languageWaits());
        QVERIFY(!menuItem(form(), QStringLiteral("Language_Waits")));
        QCOMPARE(checkedLanguageItems(), QStringList{QStringLiteral("Language_en")});
        chooseLanguage("Language_de");
        QVERIFY(form().languageWaits());

        click(returnButton(form()));
        QCOMPARE(textLanguage(), Language::English);
        click(endReadingButton(form()));
        QVERIFY(!form().languageWaits());
        QVERIFY(!menuItem(form(), QStringLiteral("Language_Waits")));
        verifyWindowIn(Language::German);
        QCOMPARE(returnButton(form())->text(), QStringLiteral("Zurück zur Legung"));
    }
};

QTEST_MAIN(TestWindowLanguages)
#include "tst_windowlanguages.moc"
