// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/mcicommand.h"

#include <QSet>
#include <QTest>

using namespace sothmira;

// The error column is stored through Qt's metatype system, so MciError is declared to it here, at
// global scope, before addColumn and QFETCH name the type.
Q_DECLARE_METATYPE(sothmira::MciError)

class MciCommandsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest pairs this slot with the next by its _data ending and runs the test once for each row
    // added here, so the two names must change together.
    void commandTextParsesToItsCommandOrError_data();
    void commandTextParsesToItsCommandOrError();
    void everyErrorHasItsOwnPlainTextThatFitsTheBuffer();
};

// Expected text has the form describeMciCommand gives: keywords in lower case, and file, type and
// alias in brackets with their letters as typed. The brackets show where a name begins and ends,
// so a blank wrongly kept or lost makes a row fail.
void MciCommandsTest::commandTextParsesToItsCommandOrError_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<MciError>("error");
    QTest::addColumn<QString>("parsed");

    // Sixty trailing blanks stand for a command buffer longer than its text. Rows that add them
    // expect the parse the bare text would give.
    const QString pad(60, u' ');
    const auto ok = [](const char *name, const QString &text, const char *parsed) {
        QTest::addRow("%s", name) << text << MciError::None << QString::fromUtf8(parsed);
    };
    // The parsed text stays null here because the test reads that column only when the expected
    // error is None.
    const auto fails = [](const char *name, const QString &text, MciError error) {
        QTest::addRow("%s", name) << text << error << QString();
    };

    ok("open as the wrapper sends it",
       QStringLiteral("open Oasis.mp3 type mpegvideo Alias Movie0 parent 852 Style 1073741824") + pad,
       "open [Oasis.mp3] type [mpegvideo] alias [Movie0] parent 852 style 1073741824");
    ok("open in any letter case", QStringLiteral("OPEN Oasis.mp3 TYPE MpegVideo ALIAS movie0"),
       "open [Oasis.mp3] type [MpegVideo] alias [movie0]");
    ok("open a quoted path with blanks", QStringLiteral("open \"/tmp/my music/a b.mp3\" type mpegvideo alias m"),
       "open [/tmp/my music/a b.mp3] type [mpegvideo] alias [m]");
    // With no quotes the file name can't end at a blank, so it runs on to the keyword type. The
    // quoted row above reaches the same kind of name by its closing quote.
    ok("open a bare path with blanks runs to the first keyword",
       QStringLiteral("open /tmp/my music/a.mp3 type mpegvideo alias m"),
       "open [/tmp/my music/a.mp3] type [mpegvideo] alias [m]");
    // A missing alias falls back to the file name. The word notify is accepted but leaves no trace
    // in the description, unlike shareable, and wait is refused further down.
    ok("open without alias takes the file name", QStringLiteral("open a.mp3 type mpegvideo shareable notify"),
       "open [a.mp3] type [mpegvideo] alias [a.mp3] shareable");
    ok("open a quoted alias", QStringLiteral("open a.mp3 alias \"two words\""),
       "open [a.mp3] type [] alias [two words]");
    // Two blanks follow open, so the first word is already the keyword type and no file name is
    // left. This is the text MediaOpen sends when it can't find the file.
    fails("open with no file, as for a missing one",
          QStringLiteral("open  type mpegvideo Alias Movie0 parent 852 Style 1073741824") + pad,
          MciError::FilenameRequired);
    fails("open with a quote left open", QStringLiteral("open \"a.mp3 type mpegvideo"), MciError::NoClosingQuote);
    // The digits before the stray letter are not taken as 85: a number must be valid as a whole.
    // The next row gives the same error for a value that overflows.
    fails("open with a bad parent number", QStringLiteral("open a.mp3 type mpegvideo parent 85x2"),
          MciError::BadNumber);
    fails("open with a parent number too big to hold", QStringLiteral("open a.mp3 parent 99999999999999999999999"),
          MciError::BadNumber);
    fails("open with a type and no value", QStringLiteral("open a.mp3 type"), MciError::MissingParameter);
    fails("open with two aliases", QStringLiteral("open a.mp3 alias x alias y"), MciError::DuplicateFlags);
    fails("open that waits", QStringLiteral("open a.mp3 alias x wait"), MciError::UnsupportedFunction);

    ok("play from to", QStringLiteral("play Movie0 from 0 to 44100") + pad, "play [Movie0] from 0 to 44100");
    ok("play in capitals", QStringLiteral("PLAY Movie0 FROM 5 TO 9"), "play [Movie0] from 5 to 9");
    ok("play with no range", QStringLiteral("Play Movie0"), "play [Movie0]");
    ok("play to only", QStringLiteral("play m to 7 notify"), "play [m] to 7");
    // A negative end has to parse, because MediaPlay sends -1 when the length is unknown.
    ok("play to a negative end", QStringLiteral("play Movie0 from 0 to -1"), "play [Movie0] from 0 to -1");
    fails("play from a word", QStringLiteral("play Movie0 from zero to 5"), MciError::BadNumber);
    fails("play from a fraction", QStringLiteral("play Movie0 from 1.5"), MciError::BadNumber);
    // A keyword with nothing after it is a missing parameter, while one followed by a word that is
    // no number, as in the rows above, is a bad number.
    fails("play to nothing", QStringLiteral("play Movie0 from 0 to"), MciError::MissingParameter);
    fails("play from twice", QStringLiteral("play Movie0 from 0 from 1"), MciError::DuplicateFlags);
    fails("play backwards", QStringLiteral("play Movie0 reverse"), MciError::UnknownKeyword);
    // The bare word all names no single device, so play refuses it and only close takes it. In
    // quotes it is an ordinary alias, as the close rows show.
    fails("play all", QStringLiteral("play all"), MciError::CannotUseAll);

    ok("stop", QStringLiteral("Stop Movie0"), "stop [Movie0]");
    ok("close", QStringLiteral("Close Movie0"), "close [Movie0]");
    ok("close all", QStringLiteral("Close All"), "close all");
    ok("close a quoted all is an alias", QStringLiteral("close \"all\""), "close [all]");
    ok("pause", QStringLiteral("Pause Movie0"), "pause [Movie0]");
    ok("resume", QStringLiteral("Resume Movie0"), "resume [Movie0]");
    // Trailing blanks don't count as a name, so this is the same as the verb standing alone.
    fails("stop with no alias", QStringLiteral("Stop   "), MciError::MissingDeviceName);
    fails("stop with a stray word", QStringLiteral("stop Movie0 now"), MciError::UnknownKeyword);

    ok("seek to a position", QStringLiteral("seek Movie0 to 500"), "seek [Movie0] to 500");
    ok("seek to start", QStringLiteral("Seek Movie0 To Start"), "seek [Movie0] to start");
    ok("seek to end", QStringLiteral("seek Movie0 to end"), "seek [Movie0] to end");
    fails("seek nowhere", QStringLiteral("seek Movie0"), MciError::MissingParameter);

    ok("status position", QStringLiteral("status Movie0 position"), "status [Movie0] position");
    ok("status length", QStringLiteral("STATUS Movie0 LENGTH") + pad, "status [Movie0] length");
    ok("status mode", QStringLiteral("status Movie0 mode"), "status [Movie0] mode");
    ok("status speed", QStringLiteral("status Movie0 speed") + pad, "status [Movie0] speed");
    ok("status volume", QStringLiteral("status Movie0 Volume"), "status [Movie0] volume");
    // Left and right go only with volume. Before position, below, left is an unknown keyword even
    // though position is valid by itself.
    ok("status left volume", QStringLiteral("status Movie0 Left Volume"), "status [Movie0] left volume");
    ok("status right volume", QStringLiteral("status Movie0 RIGHT volume"), "status [Movie0] right volume");
    ok("status time format", QStringLiteral("status Movie0 time format"), "status [Movie0] time format");
    fails("status of nothing", QStringLiteral("status Movie0"), MciError::MissingParameter);
    fails("status of an unknown item", QStringLiteral("status Movie0 colour"), MciError::UnknownKeyword);
    fails("status left position", QStringLiteral("status Movie0 left position"), MciError::UnknownKeyword);
    fails("status of all", QStringLiteral("status all position"), MciError::CannotUseAll);

    ok("set time format frames", QStringLiteral("set Movie0 time format frames") + pad,
       "set [Movie0] time format frames");
    ok("set time format ms", QStringLiteral("set Movie0 time format ms"), "set [Movie0] time format milliseconds");
    ok("set time format milliseconds", QStringLiteral("Set Movie0 Time Format Milliseconds"),
       "set [Movie0] time format milliseconds");
    ok("set speed", QStringLiteral("set Movie0 speed 1500") + pad, "set [Movie0] speed 1500");
    ok("set audio left off", QStringLiteral("set Movie0 audio left off"), "set [Movie0] audio left off");
    // Naming all channels means the same as naming none, so both forms give one description
    // without the word all.
    ok("set audio all on", QStringLiteral("set Movie0 audio all on"), "set [Movie0] audio on");
    ok("set audio on", QStringLiteral("set Movie0 audio ON"), "set [Movie0] audio on");
    // An unknown unit has an error of its own, not the unknown keyword that a wrong word gives
    // elsewhere in a set command.
    fails("set a time format of hours", QStringLiteral("set Movie0 time format hours"), MciError::BadTimeFormat);
    fails("set speed to a word", QStringLiteral("set Movie0 speed fast"), MciError::BadNumber);
    fails("set audio to maybe", QStringLiteral("set Movie0 audio left maybe"), MciError::UnknownKeyword);

    ok("setaudio volume", QStringLiteral("setaudio Movie0 Volume to 500") + pad, "setaudio [Movie0] volume 500");
    ok("setaudio left volume", QStringLiteral("setaudio Movie0 left Volume to 400"),
       "setaudio [Movie0] left volume 400");
    fails("setaudio volume with no value", QStringLiteral("setaudio Movie0 volume to"), MciError::MissingParameter);

    ok("put window at", QStringLiteral("put Movie0 window at 10 -20 320 200"), "put [Movie0] window 10 -20 320 200");
    fails("put window short of a number", QStringLiteral("put Movie0 window at 1 2 3"), MciError::MissingParameter);
    ok("where destination", QStringLiteral("Where Movie0 destination"), "where [Movie0] destination");
    fails("where nothing", QStringLiteral("where Movie0"), MciError::MissingParameter);

    // A null string and a line of blanks both count as no command, which differs from a verb that
    // isn't known.
    fails("an empty line", QString(), MciError::MissingCommand);
    fails("blanks only", QString(128, u' '), MciError::MissingCommand);
    fails("an unknown verb", QStringLiteral("rewind Movie0"), MciError::UnknownCommand);
    // Quotes turn a word into a plain name, so even a correct verb inside them isn't recognised.
    fails("a quoted verb", QStringLiteral("\"play\" Movie0"), MciError::UnknownCommand);
}

void MciCommandsTest::commandTextParsesToItsCommandOrError()
{
    QFETCH(QString, text);
    QFETCH(MciError, error);
    QFETCH(QString, parsed);

    const MciParseResult result = parseMciCommand(text);
    // Both sides are cast to int so that a mismatch prints the two codes as numbers.
    QCOMPARE(static_cast<int>(result.error), static_cast<int>(error));
    // For a failing text only the error is checked; what the command holds then is left open.
    if (error == MciError::None)
        QCOMPARE(describeMciCommand(result.command), parsed);
}

// The loop tries each integer between the two named codes, so an error added outside these bounds
// goes unchecked until the bounds move. Failures print the offending text.
void MciCommandsTest::everyErrorHasItsOwnPlainTextThatFitsTheBuffer()
{
    QSet<QString> texts;
    for (auto code = static_cast<std::uint32_t>(MciError::MissingCommand);
         code <= static_cast<std::uint32_t>(MciError::CannotUseAll); ++code) {
        const QString text = mciErrorText(code);
        // Replies are offered 128 places, one of them for the closing zero, so 127 characters is
        // the longest text that arrives whole.
        QVERIFY2(text.size() < 128, qPrintable(text));
        QVERIFY2(!texts.contains(text), qPrintable(text));
        texts.insert(text);
    }
    // A code outside the range must give a text that can't be mistaken for one of the known
    // errors.
    QVERIFY(!texts.contains(mciErrorText(9999U)));
}

QTEST_GUILESS_MAIN(MciCommandsTest)
#include "tst_mcicommands.moc"
