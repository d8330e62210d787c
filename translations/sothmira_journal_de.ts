<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>CsvExport</name>
    <message>
        <source>reading_uid</source>
        <translation>legung_uid</translation>
    </message>
    <message>
        <source>laid_at</source>
        <translation>gelegt_am</translation>
    </message>
    <message>
        <source>spread</source>
        <translation>legesystem</translation>
    </message>
    <message>
        <source>question</source>
        <translation>frage</translation>
    </message>
    <message>
        <source>position</source>
        <translation>position</translation>
    </message>
    <message>
        <source>position_label</source>
        <translation>positionsbedeutung</translation>
    </message>
    <message>
        <source>card</source>
        <translation>karte</translation>
    </message>
    <message>
        <source>card_name</source>
        <translation>kartenname</translation>
    </message>
    <message>
        <source>orientation</source>
        <translation>lage</translation>
    </message>
    <message>
        <source>house</source>
        <translation>haus</translation>
    </message>
    <message>
        <source>note</source>
        <translation>notiz</translation>
    </message>
    <message>
        <source>outcome</source>
        <translation>ergebnis</translation>
    </message>
    <message>
        <source>outcome_date</source>
        <translation>ergebnisdatum</translation>
    </message>
    <message>
        <source>origin</source>
        <translation>herkunft</translation>
    </message>
</context>
<context>
    <name>sothmira::JournalMenu</name>
    <message>
        <source>That is the journal itself; choose another file.</source>
        <translation>Das ist das Journal selbst; wähle eine andere Datei.</translation>
    </message>
    <message>
        <source>Keep Readings</source>
        <translation>Legungen aufbewahren</translation>
    </message>
    <message>
        <source>Open Journal...</source>
        <translation>Journal öffnen...</translation>
    </message>
    <message>
        <source>Enter a Reading...</source>
        <translation>Legung eingeben...</translation>
    </message>
    <message>
        <source>Notes on This Reading...</source>
        <translation>Notizen zu dieser Legung...</translation>
    </message>
    <message>
        <source>Statistics...</source>
        <translation>Statistik...</translation>
    </message>
    <message>
        <source>Save Reading as PDF...</source>
        <translation>Legung als PDF speichern...</translation>
    </message>
    <message>
        <source>Save Reading as Picture...</source>
        <translation>Legung als Bild speichern...</translation>
    </message>
    <message>
        <source>Export Journal as JSON...</source>
        <translation>Journal als JSON exportieren...</translation>
    </message>
    <message>
        <source>Export Journal as CSV...</source>
        <translation>Journal als CSV exportieren...</translation>
    </message>
    <message>
        <source>Import Journal from JSON...</source>
        <translation>Journal aus JSON importieren...</translation>
    </message>
    <message>
        <source>Save Reading as PDF</source>
        <translation>Legung als PDF speichern</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>The PDF file could not be written: %1</source>
        <translation>Die PDF-Datei konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>Save Reading as Picture</source>
        <translation>Legung als Bild speichern</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>PNG-Bilder (*.png)</translation>
    </message>
    <message>
        <source>The picture could not be written: %1</source>
        <translation>Das Bild konnte nicht geschrieben werden: %1</translation>
    </message>
</context>
<context>
    <name>sothmira::JournalWindow</name>
    <message>
        <source>Holds a card that came up in at least three of the last five readings</source>
        <translation>Enthält eine Karte, die in mindestens drei der letzten fünf Legungen vorkam</translation>
    </message>
    <message>
        <source>Laid</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Legung</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Frage</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Cards</source>
        <translation>Karten</translation>
    </message>
    <message>
        <source>Entered</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>%1 (R)</source>
        <translation>%1 (U)</translation>
    </message>
    <message>
        <source>by hand</source>
        <translation>von Hand</translation>
    </message>
    <message>
        <source>Entered by hand from a reading with a real deck</source>
        <translation>Von Hand eingegeben, nach einer Legung mit echten Karten</translation>
    </message>
    <message>
        <source>Entered by hand</source>
        <translation>Von Hand eingegeben</translation>
    </message>
    <message>
        <source>Returning card</source>
        <translation>Wiederkehrende Karte</translation>
    </message>
    <message>
        <source>The journal could not be opened.</source>
        <translation>Das Journal konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Journal</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Search the journal</source>
        <translation>Im Journal suchen</translation>
    </message>
    <message>
        <source>Words in questions, notes or card names</source>
        <translation>Wörter in Fragen, Notizen oder Kartennamen</translation>
    </message>
    <message>
        <source>Any spread</source>
        <translation>Alle Legungen</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>Any card</source>
        <translation>Alle Karten</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Lage</translation>
    </message>
    <message>
        <source>Either way</source>
        <translation>Beide Lagen</translation>
    </message>
    <message>
        <source>Upright</source>
        <translation>Aufrecht</translation>
    </message>
    <message>
        <source>Reversed</source>
        <translation>Umgekehrt</translation>
    </message>
    <message>
        <source>&amp;From</source>
        <translation>&amp;Von</translation>
    </message>
    <message>
        <source>From a date</source>
        <translation>Ab einem Datum</translation>
    </message>
    <message>
        <source>From a date date</source>
        <translation>Anfangsdatum</translation>
    </message>
    <message>
        <source>&amp;To</source>
        <translation>&amp;Bis</translation>
    </message>
    <message>
        <source>To a date</source>
        <translation>Bis zu einem Datum</translation>
    </message>
    <message>
        <source>To a date date</source>
        <translation>Enddatum</translation>
    </message>
    <message>
        <source>&amp;Search:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <source>S&amp;pread:</source>
        <translation>&amp;Legung:</translation>
    </message>
    <message>
        <source>C&amp;ard:</source>
        <translation>&amp;Karte:</translation>
    </message>
    <message>
        <source>O&amp;rientation:</source>
        <translation>L&amp;age:</translation>
    </message>
    <message>
        <source>Readin&amp;gs, newest first:</source>
        <translation>Legu&amp;ngen, neueste zuerst:</translation>
    </message>
    <message>
        <source>Readings</source>
        <translation>Legungen</translation>
    </message>
    <message>
        <source>&amp;Open on Table</source>
        <translation>Auf den &amp;Tisch legen</translation>
    </message>
    <message>
        <source>Open on Table</source>
        <translation>Auf den Tisch legen</translation>
    </message>
    <message>
        <source>&amp;Notes...</source>
        <translation>Noti&amp;zen...</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Save as P&amp;DF...</source>
        <translation>Als P&amp;DF speichern...</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Als PDF speichern</translation>
    </message>
    <message>
        <source>Save as Pict&amp;ure...</source>
        <translation>Als B&amp;ild speichern...</translation>
    </message>
    <message>
        <source>Save as Picture</source>
        <translation>Als Bild speichern</translation>
    </message>
    <message>
        <source>D&amp;elete...</source>
        <translation>L&amp;öschen...</translation>
    </message>
    <message>
        <source>Delete the reading</source>
        <translation>Legung löschen</translation>
    </message>
    <message>
        <source>Export &amp;JSON...</source>
        <translation>&amp;JSON exportieren...</translation>
    </message>
    <message>
        <source>Export JSON</source>
        <translation>JSON exportieren</translation>
    </message>
    <message>
        <source>Export CS&amp;V...</source>
        <translation>CSV e&amp;xportieren...</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>CSV exportieren</translation>
    </message>
    <message>
        <source>&amp;Import JSON...</source>
        <translation>JSON i&amp;mportieren...</translation>
    </message>
    <message>
        <source>Import JSON</source>
        <translation>JSON importieren</translation>
    </message>
    <message>
        <source>Delete A&amp;ll...</source>
        <translation>Alle lösc&amp;hen...</translation>
    </message>
    <message>
        <source>Delete all readings</source>
        <translation>Alle Legungen löschen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>1 reading shown.</source>
        <translation>1 Legung angezeigt.</translation>
    </message>
    <message numerus="yes">
        <source>%n readings shown.</source>
        <translation>
            <numerusform>%n Legung angezeigt.</numerusform>
            <numerusform>%n Legungen angezeigt.</numerusform>
        </translation>
    </message>
    <message>
        <source>Delete the reading of %1 (%2) from the journal?

Its note goes with it. This cannot be undone.</source>
        <translation>Die Legung vom %1 (%2) aus dem Journal löschen?

Ihre Notiz wird mitgelöscht. Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
        <source>Delete the reading of %1 (%2), “%3” from the journal?

Its note goes with it. This cannot be undone.</source>
        <translation>Die Legung vom %1 (%2), „%3“, aus dem Journal löschen?

Ihre Notiz wird mitgelöscht. Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
        <source>Deleting the reading…</source>
        <translation>Die Legung wird gelöscht…</translation>
    </message>
    <message>
        <source>The reading could not be deleted.</source>
        <translation>Die Legung konnte nicht gelöscht werden.</translation>
    </message>
    <message numerus="yes">
        <source>Delete all %n readings from the journal, with every note?

This cannot be undone. Export JSON... keeps a copy first.</source>
        <translation>
            <numerusform>%n Legung mit ihrer Notiz aus dem Journal löschen?

Das lässt sich nicht rückgängig machen. „JSON exportieren...“ bewahrt vorher eine Kopie auf.</numerusform>
            <numerusform>Alle %n Legungen mit allen Notizen aus dem Journal löschen?

Das lässt sich nicht rückgängig machen. „JSON exportieren...“ bewahrt vorher eine Kopie auf.</numerusform>
        </translation>
    </message>
    <message>
        <source>Deleting all readings…</source>
        <translation>Alle Legungen werden gelöscht…</translation>
    </message>
    <message>
        <source>The journal could not be emptied.</source>
        <translation>Das Journal konnte nicht geleert werden.</translation>
    </message>
    <message>
        <source>That is the journal itself; choose another file.</source>
        <translation>Das ist das Journal selbst; wähle eine andere Datei.</translation>
    </message>
    <message>
        <source>The reading could not be read from the journal.</source>
        <translation>Die Legung konnte nicht aus dem Journal gelesen werden.</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>The PDF file could not be written:
%1</source>
        <translation>Die PDF-Datei konnte nicht geschrieben werden:
%1</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>PNG-Bilder (*.png)</translation>
    </message>
    <message>
        <source>The picture could not be written:
%1</source>
        <translation>Das Bild konnte nicht geschrieben werden:
%1</translation>
    </message>
    <message>
        <source>JSON files (*.json)</source>
        <translation>JSON-Dateien (*.json)</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>The journal was exported to %1.</source>
        <translation>Das Journal wurde nach %1 exportiert.</translation>
    </message>
    <message>
        <source>The file could not be written:
%1</source>
        <translation>Die Datei konnte nicht geschrieben werden:
%1</translation>
    </message>
    <message>
        <source>Importing %1…</source>
        <translation>%1 wird importiert…</translation>
    </message>
    <message>
        <source>1 reading was added.</source>
        <translation>1 Legung wurde hinzugefügt.</translation>
    </message>
    <message numerus="yes">
        <source>%n readings were added.</source>
        <translation>
            <numerusform>%n Legung wurde hinzugefügt.</numerusform>
            <numerusform>%n Legungen wurden hinzugefügt.</numerusform>
        </translation>
    </message>
    <message>
        <source>1 was already in the journal.</source>
        <translation>1 war schon im Journal.</translation>
    </message>
    <message numerus="yes">
        <source>%n were already in the journal.</source>
        <translation>
            <numerusform>%n war schon im Journal.</numerusform>
            <numerusform>%n waren schon im Journal.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sothmira::MiniatureTable</name>
    <message>
        <source>The table in small</source>
        <translation>Der Tisch im Kleinen</translation>
    </message>
    <message>
        <source>%1 position: %2</source>
        <translation>%1 Position: %2</translation>
    </message>
    <message>
        <source>Arrow keys move it on the table</source>
        <translation>Die Pfeiltasten verschieben sie auf dem Tisch</translation>
    </message>
</context>
<context>
    <name>sothmira::ReadingEntryDialog</name>
    <message>
        <source>Enter a Reading</source>
        <translation>Legung eingeben</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Legung</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Frage</translation>
    </message>
    <message>
        <source>Optional</source>
        <translation>Optional</translation>
    </message>
    <message>
        <source>&amp;Spread:</source>
        <translation>&amp;Legung:</translation>
    </message>
    <message>
        <source>&amp;Question:</source>
        <translation>&amp;Frage:</translation>
    </message>
    <message>
        <source>(choose a card)</source>
        <translation>(Karte wählen)</translation>
    </message>
    <message>
        <source>Reversed</source>
        <translation>Umgekehrt</translation>
    </message>
    <message>
        <source>%1 reversed</source>
        <translation>%1 Karte umgekehrt</translation>
    </message>
    <message>
        <source>Card for the %1 position, %2</source>
        <translation>Karte für die %1 Position, %2</translation>
    </message>
</context>
<context>
    <name>sothmira::ReadingNotesDialog</name>
    <message>
        <source>Notes on a reading</source>
        <translation>Notizen zu einer Legung</translation>
    </message>
    <message>
        <source>This reading is no longer in the journal.</source>
        <translation>Diese Legung ist nicht mehr im Journal.</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>What came of it</source>
        <translation>Was daraus wurde</translation>
    </message>
    <message>
        <source>Date of what came of it</source>
        <translation>Datum dessen, was daraus wurde</translation>
    </message>
    <message>
        <source>&amp;Note:</source>
        <translation>&amp;Notiz:</translation>
    </message>
    <message>
        <source>&amp;What came of it:</source>
        <translation>&amp;Was daraus wurde:</translation>
    </message>
    <message>
        <source>&amp;Dated:</source>
        <translation>&amp;Datum:</translation>
    </message>
    <message>
        <source>The note could not be saved.</source>
        <translation>Die Notiz konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>What came of it could not be saved.</source>
        <translation>Was daraus wurde, konnte nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>sothmira::SpreadDesigner</name>
    <message>
        <source>self</source>
        <translation>das Selbst</translation>
    </message>
    <message>
        <source>money</source>
        <translation>Geld</translation>
    </message>
    <message>
        <source>relatives, short trips and letters</source>
        <translation>Verwandte, kurze Reisen und Briefe</translation>
    </message>
    <message>
        <source>home</source>
        <translation>Zuhause</translation>
    </message>
    <message>
        <source>love and children</source>
        <translation>Liebe und Kinder</translation>
    </message>
    <message>
        <source>work and health</source>
        <translation>Arbeit und Gesundheit</translation>
    </message>
    <message>
        <source>partnerships</source>
        <translation>Partnerschaften</translation>
    </message>
    <message>
        <source>joint finances</source>
        <translation>gemeinsame Finanzen</translation>
    </message>
    <message>
        <source>education, law and journeys</source>
        <translation>Bildung, Recht und Reisen</translation>
    </message>
    <message>
        <source>career</source>
        <translation>Beruf</translation>
    </message>
    <message>
        <source>friends and hopes</source>
        <translation>Freunde und Hoffnungen</translation>
    </message>
    <message>
        <source>secret enemies and restrictions</source>
        <translation>heimliche Feinde und Einschränkungen</translation>
    </message>
    <message>
        <source>the overview of the whole reading</source>
        <translation>der Überblick über die ganze Legung</translation>
    </message>
    <message>
        <source>Design a Spread</source>
        <translation>Legung entwerfen</translation>
    </message>
    <message>
        <source>Your spreads</source>
        <translation>Deine Legungen</translation>
    </message>
    <message>
        <source>Start from</source>
        <translation>Vorlage</translation>
    </message>
    <message>
        <source>Name of the spread</source>
        <translation>Name der Legung</translation>
    </message>
    <message>
        <source>Heading of its printout</source>
        <translation>Überschrift ihres Ausdrucks</translation>
    </message>
    <message>
        <source>Positions</source>
        <translation>Positionen</translation>
    </message>
    <message>
        <source>What the position stands for</source>
        <translation>Wofür die Position steht</translation>
    </message>
    <message>
        <source>House the position is read in</source>
        <translation>Haus, in dem die Position gelesen wird</translation>
    </message>
    <message>
        <source>Drawn at random</source>
        <translation>Zufällig gezogen</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Start &amp;From</source>
        <translation>A&amp;us Vorlage</translation>
    </message>
    <message>
        <source>&amp;Add Position</source>
        <translation>Position hin&amp;zufügen</translation>
    </message>
    <message>
        <source>&amp;Remove Position</source>
        <translation>Position &amp;entfernen</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <source>Move Do&amp;wn</source>
        <translation>Nach un&amp;ten</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Dup&amp;licate</source>
        <translation>Du&amp;plizieren</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>E&amp;xportieren...</translation>
    </message>
    <message>
        <source>Im&amp;port...</source>
        <translation>Impo&amp;rtieren...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>&amp;Your spreads</source>
        <translation>&amp;Deine Legungen</translation>
    </message>
    <message>
        <source>S&amp;tart from</source>
        <translation>&amp;Vorlage</translation>
    </message>
    <message>
        <source>Na&amp;me</source>
        <translation>Na&amp;me</translation>
    </message>
    <message>
        <source>Printout headin&amp;g</source>
        <translation>Übersc&amp;hrift im Ausdruck</translation>
    </message>
    <message>
        <source>Stands f&amp;or</source>
        <translation>Steht &amp;für</translation>
    </message>
    <message>
        <source>&amp;House</source>
        <translation>H&amp;aus</translation>
    </message>
    <message>
        <source>Pos&amp;itions</source>
        <translation>Pos&amp;itionen</translation>
    </message>
    <message>
        <source>A copy of &quot;%1&quot;, not yet kept: Save keeps it.</source>
        <translation>Kopie von „%1“, noch nicht aufbewahrt: „Speichern“ bewahrt sie auf.</translation>
    </message>
    <message>
        <source>%1 (drawn): %2</source>
        <translation>%1 (zufällig): %2</translation>
    </message>
    <message>
        <source>%1 (house %2): %3</source>
        <translation>%1 (Haus %2): %3</translation>
    </message>
    <message>
        <source>A spread has at most %1 positions.</source>
        <translation>Eine Legung hat höchstens %1 Positionen.</translation>
    </message>
    <message>
        <source>Nothing was kept.</source>
        <translation>Nichts wurde aufbewahrt.</translation>
    </message>
    <message>
        <source>There is no journal to keep spreads in. Nothing was kept.</source>
        <translation>Es gibt kein Journal, das Legungen aufbewahren könnte. Nichts wurde aufbewahrt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is kept.</source>
        <translation>„%1“ wurde aufbewahrt.</translation>
    </message>
    <message>
        <source>Delete the spread &quot;%1&quot;? The readings laid in it stay as they were laid.</source>
        <translation>Die Legung „%1“ löschen? Was damit schon gelegt wurde, bleibt, wie es war.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is deleted.</source>
        <translation>„%1“ wurde gelöscht.</translation>
    </message>
    <message>
        <source>A copy, &quot;%1&quot;, not yet kept: Save keeps it.</source>
        <translation>Eine Kopie, „%1“, noch nicht aufbewahrt: „Speichern“ bewahrt sie auf.</translation>
    </message>
    <message>
        <source>Nothing was exported.</source>
        <translation>Nichts wurde exportiert.</translation>
    </message>
    <message>
        <source>Export Spread</source>
        <translation>Legung exportieren</translation>
    </message>
    <message>
        <source>Spreads (*.json)</source>
        <translation>Legungen (*.json)</translation>
    </message>
    <message>
        <source>A spread cannot be written over the journal itself; choose another file.</source>
        <translation>Eine Legung kann nicht über das Journal selbst geschrieben werden; wähle eine andere Datei.</translation>
    </message>
    <message>
        <source>The file %1 cannot be written.</source>
        <translation>Die Datei %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is exported to %2.</source>
        <translation>„%1“ wurde nach %2 exportiert.</translation>
    </message>
    <message>
        <source>Import Spread</source>
        <translation>Legung importieren</translation>
    </message>
    <message>
        <source>Nothing was imported.</source>
        <translation>Nichts wurde importiert.</translation>
    </message>
    <message>
        <source>There is no journal to keep spreads in. Nothing was imported.</source>
        <translation>Es gibt kein Journal, das Legungen aufbewahren könnte. Nichts wurde importiert.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is imported.</source>
        <translation>„%1“ wurde importiert.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is among your spreads already; nothing was added.</source>
        <translation>„%1“ ist schon unter deinen Legungen; nichts wurde hinzugefügt.</translation>
    </message>
</context>
<context>
    <name>sothmira::StatisticsWindow</name>
    <message>
        <source>%1 once, %2 reversed</source>
        <translation>%1 einmal, %2 umgekehrt</translation>
    </message>
    <message numerus="yes">
        <source>%1 %n times, %2 reversed</source>
        <translation>
            <numerusform>%1 %n-mal, %2 umgekehrt</numerusform>
            <numerusform>%1 %n-mal, %2 umgekehrt</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 once, %2 reversed of %3 in readings with reversed cards</source>
        <translation>%1 einmal, %2 von %3 umgekehrt in Legungen mit umgekehrten Karten</translation>
    </message>
    <message numerus="yes">
        <source>%1 %n times, %2 reversed of %3 in readings with reversed cards</source>
        <translation>
            <numerusform>%1 %n-mal, %2 von %3 umgekehrt in Legungen mit umgekehrten Karten</numerusform>
            <numerusform>%1 %n-mal, %2 von %3 umgekehrt in Legungen mit umgekehrten Karten</numerusform>
        </translation>
    </message>
    <message>
        <source>Cards drawn, last 90 days</source>
        <translation>Gezogene Karten, letzte 90 Tage</translation>
    </message>
    <message>
        <source>Cards drawn, last 90 days: none.</source>
        <translation>Gezogene Karten, letzte 90 Tage: keine.</translation>
    </message>
    <message>
        <source>Cards drawn, last 90 days: %1.</source>
        <translation>Gezogene Karten, letzte 90 Tage: %1.</translation>
    </message>
    <message>
        <source>Cards drawn, last 30 days</source>
        <translation>Gezogene Karten, letzte 30 Tage</translation>
    </message>
    <message>
        <source>Cards drawn, last 30 days: none.</source>
        <translation>Gezogene Karten, letzte 30 Tage: keine.</translation>
    </message>
    <message>
        <source>Cards drawn, last 30 days: %1.</source>
        <translation>Gezogene Karten, letzte 30 Tage: %1.</translation>
    </message>
    <message>
        <source>Cards drawn, all time</source>
        <translation>Gezogene Karten, insgesamt</translation>
    </message>
    <message>
        <source>Cards drawn, all time: none.</source>
        <translation>Gezogene Karten, insgesamt: keine.</translation>
    </message>
    <message>
        <source>Cards drawn, all time: %1.</source>
        <translation>Gezogene Karten, insgesamt: %1.</translation>
    </message>
    <message>
        <source>upright</source>
        <translation>aufrecht</translation>
    </message>
    <message>
        <source>reversed</source>
        <translation>umgekehrt</translation>
    </message>
    <message>
        <source>%1 (%2 R)</source>
        <translation>%1 (%2 U)</translation>
    </message>
    <message>
        <source>Cards drawn</source>
        <translation>Gezogene Karten</translation>
    </message>
    <message>
        <source>Never drawn: %1.</source>
        <translation>Nie gezogen: %1.</translation>
    </message>
    <message>
        <source>No card was drawn in this time.</source>
        <translation>In diesem Zeitraum wurde keine Karte gezogen.</translation>
    </message>
    <message>
        <source>Readings per month</source>
        <translation>Legungen pro Monat</translation>
    </message>
    <message>
        <source>MMMM yyyy</source>
        <extracomment>How a month and its year are written, in QLocale&apos;s date format.</extracomment>
        <translation>MMMM yyyy</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>1 reading</source>
        <translation>1 Legung</translation>
    </message>
    <message numerus="yes">
        <source>%n readings</source>
        <translation>
            <numerusform>%n Legung</numerusform>
            <numerusform>%n Legungen</numerusform>
        </translation>
    </message>
    <message>
        <source>Readings per month: none yet.</source>
        <translation>Legungen pro Monat: noch keine.</translation>
    </message>
    <message>
        <source>Readings per month: %1.</source>
        <translation>Legungen pro Monat: %1.</translation>
    </message>
    <message>
        <source>No readings yet.</source>
        <translation>Noch keine Legungen.</translation>
    </message>
    <message>
        <source>Journal statistics</source>
        <translation>Journal-Statistik</translation>
    </message>
    <message>
        <source>What keeps coming back</source>
        <translation>Was immer wiederkehrt</translation>
    </message>
    <message>
        <source>No readings yet.

Every reading laid is kept in the journal; what keeps coming back will show here.</source>
        <translation>Noch keine Legungen.

Jede Legung, die du legst, wird im Journal aufbewahrt; was immer wiederkehrt, erscheint hier.</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Zeitraum</translation>
    </message>
    <message>
        <source>All time</source>
        <translation>Insgesamt</translation>
    </message>
    <message>
        <source>Last 90 days</source>
        <translation>Letzte 90 Tage</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <translation>Letzte 30 Tage</translation>
    </message>
    <message>
        <source>Cards &amp;drawn over:</source>
        <translation>&amp;Gezogene Karten:</translation>
    </message>
    <message>
        <source>In at least three of the last five readings</source>
        <translation>In mindestens drei der letzten fünf Legungen</translation>
    </message>
    <message>
        <source>Cards in at least three of the last five readings</source>
        <translation>Karten in mindestens drei der letzten fünf Legungen</translation>
    </message>
    <message>
        <source>1 reading in the journal.</source>
        <translation>1 Legung im Journal.</translation>
    </message>
    <message numerus="yes">
        <source>%n readings in the journal.</source>
        <translation>
            <numerusform>%n Legung im Journal.</numerusform>
            <numerusform>%n Legungen im Journal.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Reversed cards are counted over the %n that allowed them.</source>
        <translation>
            <numerusform>Umgekehrte Karten zählen nur in %n Legung, die sie zuließ.</numerusform>
            <numerusform>Umgekehrte Karten zählen nur in den %n Legungen, die sie zuließen.</numerusform>
        </translation>
    </message>
    <message>
        <source>No card keeps coming back.</source>
        <translation>Keine Karte kehrt immer wieder.</translation>
    </message>
</context>
</TS>
