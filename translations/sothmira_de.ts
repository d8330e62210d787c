<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>CardTexts</name>
    <message>
        <source>Card title</source>
        <translation>Kartentitel</translation>
    </message>
    <message>
        <source>First epithet</source>
        <translation>Erster Beiname</translation>
    </message>
    <message>
        <source>Second epithet</source>
        <translation>Zweiter Beiname</translation>
    </message>
    <message>
        <source>Family</source>
        <translation>Familie</translation>
    </message>
    <message>
        <source>Positive attributes</source>
        <translation>Positive Eigenschaften</translation>
    </message>
    <message>
        <source>Reversed attributes</source>
        <translation>Umgekehrte Eigenschaften</translation>
    </message>
    <message>
        <source>Interpretation</source>
        <translation>Deutung</translation>
    </message>
    <message>
        <source>Myth</source>
        <translation>Mythos</translation>
    </message>
</context>
<context>
    <name>MainMenus</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Card &amp;Myths</source>
        <translation>&amp;Mythen</translation>
    </message>
    <message>
        <source>Card &amp;Spreads</source>
        <translation>&amp;Legungen</translation>
    </message>
    <message>
        <source>&amp;Audio Control</source>
        <translation>&amp;Audio</translation>
    </message>
    <message>
        <source>&amp;Print Control</source>
        <translation>D&amp;rucken</translation>
    </message>
    <message>
        <source>&amp;Journal</source>
        <translation>&amp;Journal</translation>
    </message>
    <message>
        <source>&amp;Information</source>
        <translation>&amp;Information</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Credits</source>
        <translation>Mitwirkende</translation>
    </message>
    <message>
        <source>Cursor</source>
        <translation>Mauszeiger</translation>
    </message>
    <message>
        <source>Lace Cursor</source>
        <translation>Zeiger mit Spitzenmuster</translation>
    </message>
    <message>
        <source>Blue Cursor</source>
        <translation>Blauer Zeiger</translation>
    </message>
    <message>
        <source>Normal Cursor</source>
        <translation>Normaler Zeiger</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Desktop Language</source>
        <translation>Sprache des Desktops</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Music Selections</source>
        <translation>Musikauswahl</translation>
    </message>
    <message>
        <source>Music ON</source>
        <translation>Musik AN</translation>
    </message>
    <message>
        <source>Music OFF</source>
        <translation>Musik AUS</translation>
    </message>
    <message>
        <source>Speech ON</source>
        <translation>Sprache AN</translation>
    </message>
    <message>
        <source>Speech OFF</source>
        <translation>Sprache AUS</translation>
    </message>
    <message>
        <source>Print Reading</source>
        <translation>Legung drucken</translation>
    </message>
    <message>
        <source>Design a Spread...</source>
        <translation>Legung entwerfen...</translation>
    </message>
    <message>
        <source>Reversed Cards</source>
        <translation>Umgekehrte Karten</translation>
    </message>
    <message>
        <source>The new language comes with the next reading</source>
        <translation>Die neue Sprache gilt ab der nächsten Legung</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>Häufige Fragen</translation>
    </message>
    <message>
        <source>Program History</source>
        <translation>Programmgeschichte</translation>
    </message>
    <message>
        <source>Problem Analysis</source>
        <translation>Fehlersuche</translation>
    </message>
    <message>
        <source>Program Contents</source>
        <translation>Programmdateien</translation>
    </message>
    <message>
        <source>Program Installation</source>
        <translation>Programminstallation</translation>
    </message>
    <message>
        <source>Program Help Text</source>
        <translation>Programmhilfe</translation>
    </message>
</context>
<context>
    <name>PrintDialogs</name>
    <message>
        <source>Save the Reading as PDF</source>
        <translation>Legung als PDF speichern</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
</context>
<context>
    <name>ReadingPicture</name>
    <message>
        <source>%1 (reversed)</source>
        <comment>a card&apos;s name</comment>
        <translation>%1 (umgekehrt)</translation>
    </message>
    <message>
        <source>d MMMM yyyy, HH:mm</source>
        <comment>the date&apos;s form, as QDateTime writes it</comment>
        <translation>d. MMMM yyyy, HH:mm</translation>
    </message>
    <message>
        <source>Entered by hand</source>
        <translation>Von Hand eingegeben</translation>
    </message>
    <message>
        <source>%1  –  entered by hand</source>
        <comment>the date, then how the reading was laid</comment>
        <translation>%1  –  von Hand eingegeben</translation>
    </message>
</context>
<context>
    <name>ReadingPrint</name>
    <message>
        <source>The reading could not be printed. You can save it as a PDF file instead.</source>
        <translation>Die Legung konnte nicht gedruckt werden. Du kannst sie stattdessen als PDF-Datei speichern.</translation>
    </message>
    <message>
        <source>The PDF file could not be written: %1</source>
        <translation>Die PDF-Datei konnte nicht geschrieben werden: %1</translation>
    </message>
</context>
<context>
    <name>ReadingTable</name>
    <message>
        <source>End Reading</source>
        <translation>Legung beenden</translation>
    </message>
    <message>
        <source>Return to Card Spread</source>
        <translation>Zurück zur Legung</translation>
    </message>
    <message>
        <source>The Reading as a Whole</source>
        <translation>Die Legung als Ganzes</translation>
    </message>
</context>
<context>
    <name>sothmira::MainWindow</name>
    <message>
        <source>The Reading as a Whole</source>
        <translation>Die Legung als Ganzes</translation>
    </message>
    <message>
        <source>Falcon</source>
        <translation>Falke</translation>
    </message>
    <message>
        <source>Card picture</source>
        <translation>Kartenbild</translation>
    </message>
    <message>
        <source>Speech panel</source>
        <translation>Sprachfeld</translation>
    </message>
    <message>
        <source>Music switch</source>
        <translation>Musikschalter</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Heading</source>
        <translation>Überschrift</translation>
    </message>
    <message>
        <source>The reading as a whole</source>
        <translation>Die Legung als Ganzes</translation>
    </message>
    <message>
        <source> Speech Control</source>
        <translation> Sprachsteuerung</translation>
    </message>
    <message>
        <source>Isis On</source>
        <translation>Isis an</translation>
    </message>
    <message>
        <source>Isis Off</source>
        <translation>Isis aus</translation>
    </message>
    <message>
        <source>Isis Read</source>
        <translation>Isis liest</translation>
    </message>
    <message>
        <source>Isis Quiet</source>
        <translation>Isis schweigt</translation>
    </message>
    <message>
        <source>Yes / No</source>
        <translation>Ja / Nein</translation>
    </message>
    <message>
        <source>Spread: %1</source>
        <translation>Legung: %1</translation>
    </message>
</context>
<context>
    <name>sothmira::MythWindow</name>
    <message>
        <source>Card picture</source>
        <translation>Kartenbild</translation>
    </message>
</context>
<context>
    <name>sothmira::ReadingTable</name>
    <message>
        <source>Reading panel</source>
        <translation>Legefläche</translation>
    </message>
    <message>
        <source>Spread choice</source>
        <translation>Wahl der Legung</translation>
    </message>
    <message>
        <source>Your question</source>
        <translation>Deine Frage</translation>
    </message>
    <message>
        <source>Reading from the journal</source>
        <translation>Legung aus dem Journal</translation>
    </message>
    <message>
        <source>1.  Think about your question or horoscope time frame.</source>
        <translation>1.  Denke an deine Frage oder an den Zeitraum des Horoskops.</translation>
    </message>
    <message>
        <source>2.  Write your question below.  (optional)</source>
        <translation>2.  Schreibe deine Frage darunter.  (optional)</translation>
    </message>
    <message>
        <source>3.  Press the Shuffle Command Button when ready.</source>
        <translation>3.  Wenn du so weit bist, drücke „Mischen und legen“.</translation>
    </message>
    <message>
        <source>Shuffle and Lay Cards</source>
        <translation>Mischen und legen</translation>
    </message>
    <message>
        <source>Entered by hand; laid on %1 at %2</source>
        <translation>Von Hand eingegeben; gelegt am %1 um %2</translation>
    </message>
    <message>
        <source>Laid on %1 at %2</source>
        <translation>Gelegt am %1 um %2</translation>
    </message>
    <message>
        <source>No question was written.</source>
        <translation>Es wurde keine Frage notiert.</translation>
    </message>
    <message>
        <source>Question: %1</source>
        <translation>Frage: %1</translation>
    </message>
</context>
<context>
    <name>sothmira::SplashScreen</name>
    <message>
        <source>Sothmira  Version 6.0</source>
        <translation>Sothmira  Version 6.0</translation>
    </message>
    <message>
        <source>Click anywhere to begin your reading</source>
        <translation>Klicke irgendwo, um deine Legung zu beginnen</translation>
    </message>
</context>
<context>
    <name>sothmira::WordBalloon</name>
    <message>
        <source>What Isis says</source>
        <translation>Was Isis sagt</translation>
    </message>
    <message>
        <source>Isis says: %1</source>
        <translation>Isis sagt: %1</translation>
    </message>
</context>
</TS>
