// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/language.h"

#include <QTest>

using namespace sothmira;

Q_DECLARE_METATYPE(sothmira::Language)

class TestLanguage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aCodeNamesItsLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("language"); // -1: none of ours
        QTest::newRow("bare") << QStringLiteral("de") << int(Language::German);
        QTest::newRow("territory") << QStringLiteral("fr_CA") << int(Language::French);
        QTest::newRow("Qt's dash") << QStringLiteral("es-MX") << int(Language::Spanish);
        QTest::newRow("encoding and modifier") << QStringLiteral("de_DE.UTF-8@euro") << int(Language::German);
        QTest::newRow("capitals") << QStringLiteral("EN_gb") << int(Language::English);
        QTest::newRow("the C locale") << QStringLiteral("C") << -1;
        QTest::newRow("POSIX") << QStringLiteral("POSIX") << -1;
        QTest::newRow("another language") << QStringLiteral("pt_BR") << -1;
        QTest::newRow("a longer code starting alike") << QStringLiteral("dez") << -1;
        QTest::newRow("empty") << QString() << -1;
    }
    void aCodeNamesItsLanguage()
    {
        QFETCH(QString, code);
        QFETCH(int, language);
        const std::optional<Language> found = languageFromCode(code);
        QCOMPARE(found ? int(*found) : -1, language);
    }

    void everyLanguageCodeComesBack()
    {
        for (const Language language : AllLanguages)
            QCOMPARE(languageFromCode(languageCode(language)), language);
    }

    void theDesktopsFirstLanguageOfOursIsTaken_data()
    {
        QTest::addColumn<QStringList>("preferred");
        QTest::addColumn<int>("language");
        QTest::newRow("nothing said") << QStringList{} << int(Language::English);
        QTest::newRow("C") << QStringList{QStringLiteral("C")} << int(Language::English);
        QTest::newRow("German") << QStringList{QStringLiteral("de-DE"), QStringLiteral("de")} << int(Language::German);
        QTest::newRow("Portuguese first, then French")
            << QStringList{QStringLiteral("pt-BR"), QStringLiteral("fr-FR")} << int(Language::French);
        QTest::newRow("English before Spanish")
            << QStringList{QStringLiteral("en-US"), QStringLiteral("es-ES")} << int(Language::English);
    }
    void theDesktopsFirstLanguageOfOursIsTaken()
    {
        QFETCH(QStringList, preferred);
        QFETCH(int, language);
        QCOMPARE(int(desktopLanguage(preferred)), language);
    }

    void aPhraseIsFoundByItsEnglish()
    {
        const QString title = QStringLiteral("The God King");
        QCOMPARE(translatedPhrase(title, Language::English), title);
        QCOMPARE(translatedPhrase(title, Language::German), QStringLiteral("Gottkönig"));
        // An answer's speech marks hold backslashes that are no escapes.
        QCOMPARE(translatedPhrase(QStringLiteral(R"(\Chr="Whisper"\Probably \emp\not!)"), Language::German),
                 QStringLiteral(R"(\Chr="Whisper"\Wahrscheinlich \emp\nicht!)"));
        // A text the table does not hold stays as it is.
        const QString unknown = QStringLiteral("Nothing of the deck");
        for (const Language language : AllLanguages)
            QCOMPARE(translatedPhrase(unknown, language), unknown);
    }

    void theTextLanguageIsEnglishUntilSet()
    {
        QCOMPARE(textLanguage(), Language::English);
        QCOMPARE(translatedPhrase(QStringLiteral("The God King")), QStringLiteral("The God King"));
        setTextLanguage(Language::Spanish);
        QCOMPARE(textLanguage(), Language::Spanish);
        QVERIFY(translatedPhrase(QStringLiteral("The God King")) != QStringLiteral("The God King"));
        setTextLanguage(Language::English);
    }
};

QTEST_GUILESS_MAIN(TestLanguage)
#include "tst_language.moc"
