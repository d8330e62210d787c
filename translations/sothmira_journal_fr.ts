<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>CsvExport</name>
    <message>
        <source>reading_uid</source>
        <translation>consultation_uid</translation>
    </message>
    <message>
        <source>laid_at</source>
        <translation>date</translation>
    </message>
    <message>
        <source>spread</source>
        <translation>tirage</translation>
    </message>
    <message>
        <source>question</source>
        <translation>question</translation>
    </message>
    <message>
        <source>position</source>
        <translation>position</translation>
    </message>
    <message>
        <source>position_label</source>
        <translation>libellé_position</translation>
    </message>
    <message>
        <source>card</source>
        <translation>carte</translation>
    </message>
    <message>
        <source>card_name</source>
        <translation>nom_carte</translation>
    </message>
    <message>
        <source>orientation</source>
        <translation>orientation</translation>
    </message>
    <message>
        <source>house</source>
        <translation>maison</translation>
    </message>
    <message>
        <source>note</source>
        <translation>note</translation>
    </message>
    <message>
        <source>outcome</source>
        <translation>issue</translation>
    </message>
    <message>
        <source>outcome_date</source>
        <translation>date_issue</translation>
    </message>
    <message>
        <source>origin</source>
        <translation>origine</translation>
    </message>
</context>
<context>
    <name>sothmira::JournalMenu</name>
    <message>
        <source>That is the journal itself; choose another file.</source>
        <translation>C&apos;est le journal lui-même ; choisissez un autre fichier.</translation>
    </message>
    <message>
        <source>Keep Readings</source>
        <translation>Garder les tirages</translation>
    </message>
    <message>
        <source>Open Journal...</source>
        <translation>Ouvrir le journal...</translation>
    </message>
    <message>
        <source>Enter a Reading...</source>
        <translation>Saisir un tirage...</translation>
    </message>
    <message>
        <source>Notes on This Reading...</source>
        <translation>Notes sur ce tirage...</translation>
    </message>
    <message>
        <source>Statistics...</source>
        <translation>Statistiques...</translation>
    </message>
    <message>
        <source>Save Reading as PDF...</source>
        <translation>Enregistrer le tirage en PDF...</translation>
    </message>
    <message>
        <source>Save Reading as Picture...</source>
        <translation>Enregistrer le tirage en image...</translation>
    </message>
    <message>
        <source>Export Journal as JSON...</source>
        <translation>Exporter le journal en JSON...</translation>
    </message>
    <message>
        <source>Export Journal as CSV...</source>
        <translation>Exporter le journal en CSV...</translation>
    </message>
    <message>
        <source>Import Journal from JSON...</source>
        <translation>Importer un journal JSON...</translation>
    </message>
    <message>
        <source>Save Reading as PDF</source>
        <translation>Enregistrer le tirage en PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Fichiers PDF (*.pdf)</translation>
    </message>
    <message>
        <source>The PDF file could not be written: %1</source>
        <translation>Le fichier PDF n&apos;a pas pu être écrit : %1</translation>
    </message>
    <message>
        <source>Save Reading as Picture</source>
        <translation>Enregistrer le tirage en image</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>Images PNG (*.png)</translation>
    </message>
    <message>
        <source>The picture could not be written: %1</source>
        <translation>L&apos;image n&apos;a pas pu être écrite : %1</translation>
    </message>
</context>
<context>
    <name>sothmira::JournalWindow</name>
    <message>
        <source>Holds a card that came up in at least three of the last five readings</source>
        <translation>Contient une carte sortie dans au moins trois des cinq derniers tirages</translation>
    </message>
    <message>
        <source>Laid</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Tirage</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Cards</source>
        <translation>Cartes</translation>
    </message>
    <message>
        <source>Entered</source>
        <translation>Origine</translation>
    </message>
    <message>
        <source>%1 (R)</source>
        <translation>%1 (R)</translation>
    </message>
    <message>
        <source>by hand</source>
        <translation>à la main</translation>
    </message>
    <message>
        <source>Entered by hand from a reading with a real deck</source>
        <translation>Saisi à la main d&apos;après un tirage fait avec un vrai jeu</translation>
    </message>
    <message>
        <source>Entered by hand</source>
        <translation>Saisi à la main</translation>
    </message>
    <message>
        <source>Returning card</source>
        <translation>Carte qui revient</translation>
    </message>
    <message>
        <source>The journal could not be opened.</source>
        <translation>Le journal n&apos;a pas pu être ouvert.</translation>
    </message>
    <message>
        <source>Journal</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Search the journal</source>
        <translation>Chercher dans le journal</translation>
    </message>
    <message>
        <source>Words in questions, notes or card names</source>
        <translation>Mots des questions, des notes ou des noms de cartes</translation>
    </message>
    <message>
        <source>Any spread</source>
        <translation>Tous les tirages</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Carte</translation>
    </message>
    <message>
        <source>Any card</source>
        <translation>Toutes les cartes</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Sens</translation>
    </message>
    <message>
        <source>Either way</source>
        <translation>Dans les deux sens</translation>
    </message>
    <message>
        <source>Upright</source>
        <translation>À l&apos;endroit</translation>
    </message>
    <message>
        <source>Reversed</source>
        <translation>Renversée</translation>
    </message>
    <message>
        <source>&amp;From</source>
        <translation>&amp;Du</translation>
    </message>
    <message>
        <source>From a date</source>
        <translation>À partir d&apos;une date</translation>
    </message>
    <message>
        <source>From a date date</source>
        <translation>Date de début</translation>
    </message>
    <message>
        <source>&amp;To</source>
        <translation>&amp;Au</translation>
    </message>
    <message>
        <source>To a date</source>
        <translation>Jusqu&apos;à une date</translation>
    </message>
    <message>
        <source>To a date date</source>
        <translation>Date de fin</translation>
    </message>
    <message>
        <source>&amp;Search:</source>
        <translation>&amp;Chercher :</translation>
    </message>
    <message>
        <source>S&amp;pread:</source>
        <translation>&amp;Tirage :</translation>
    </message>
    <message>
        <source>C&amp;ard:</source>
        <translation>Cart&amp;e :</translation>
    </message>
    <message>
        <source>O&amp;rientation:</source>
        <translation>&amp;Sens :</translation>
    </message>
    <message>
        <source>Readin&amp;gs, newest first:</source>
        <translation>Ti&amp;rages, du plus récent au plus ancien :</translation>
    </message>
    <message>
        <source>Readings</source>
        <translation>Tirages</translation>
    </message>
    <message>
        <source>&amp;Open on Table</source>
        <translation>&amp;Ouvrir sur la table</translation>
    </message>
    <message>
        <source>Open on Table</source>
        <translation>Ouvrir sur la table</translation>
    </message>
    <message>
        <source>&amp;Notes...</source>
        <translation>&amp;Notes...</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Save as P&amp;DF...</source>
        <translation>Enregistrer en &amp;PDF...</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Enregistrer en PDF</translation>
    </message>
    <message>
        <source>Save as Pict&amp;ure...</source>
        <translation>Enregistrer en ima&amp;ge...</translation>
    </message>
    <message>
        <source>Save as Picture</source>
        <translation>Enregistrer en image</translation>
    </message>
    <message>
        <source>D&amp;elete...</source>
        <translation>S&amp;upprimer...</translation>
    </message>
    <message>
        <source>Delete the reading</source>
        <translation>Supprimer le tirage</translation>
    </message>
    <message>
        <source>Export &amp;JSON...</source>
        <translation>Exporter en &amp;JSON...</translation>
    </message>
    <message>
        <source>Export JSON</source>
        <translation>Exporter en JSON</translation>
    </message>
    <message>
        <source>Export CS&amp;V...</source>
        <translation>Exporter en CS&amp;V...</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Exporter en CSV</translation>
    </message>
    <message>
        <source>&amp;Import JSON...</source>
        <translation>&amp;Importer un JSON...</translation>
    </message>
    <message>
        <source>Import JSON</source>
        <translation>Importer un JSON</translation>
    </message>
    <message>
        <source>Delete A&amp;ll...</source>
        <translation>Tout suppri&amp;mer...</translation>
    </message>
    <message>
        <source>Delete all readings</source>
        <translation>Supprimer tous les tirages</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>1 reading shown.</source>
        <translation>1 tirage affiché.</translation>
    </message>
    <message numerus="yes">
        <source>%n readings shown.</source>
        <translation>
            <numerusform>%n tirage affiché.</numerusform>
            <numerusform>%n tirages affichés.</numerusform>
        </translation>
    </message>
    <message>
        <source>Delete the reading of %1 (%2) from the journal?

Its note goes with it. This cannot be undone.</source>
        <translation>Supprimer du journal le tirage du %1 (%2) ?

Sa note disparaît avec lui. Impossible de revenir en arrière.</translation>
    </message>
    <message>
        <source>Delete the reading of %1 (%2), “%3” from the journal?

Its note goes with it. This cannot be undone.</source>
        <translation>Supprimer du journal le tirage du %1 (%2), « %3 » ?

Sa note disparaît avec lui. Impossible de revenir en arrière.</translation>
    </message>
    <message>
        <source>Deleting the reading…</source>
        <translation>Suppression du tirage…</translation>
    </message>
    <message>
        <source>The reading could not be deleted.</source>
        <translation>Le tirage n&apos;a pas pu être supprimé.</translation>
    </message>
    <message numerus="yes">
        <source>Delete all %n readings from the journal, with every note?

This cannot be undone. Export JSON... keeps a copy first.</source>
        <translation>
            <numerusform>Supprimer du journal %n tirage, avec sa note ?

Impossible de revenir en arrière. Exporter en JSON... en garde d&apos;abord une copie.</numerusform>
            <numerusform>Supprimer du journal les %n tirages, avec toutes leurs notes ?

Impossible de revenir en arrière. Exporter en JSON... en garde d&apos;abord une copie.</numerusform>
        </translation>
    </message>
    <message>
        <source>Deleting all readings…</source>
        <translation>Suppression de tous les tirages…</translation>
    </message>
    <message>
        <source>The journal could not be emptied.</source>
        <translation>Le journal n&apos;a pas pu être vidé.</translation>
    </message>
    <message>
        <source>That is the journal itself; choose another file.</source>
        <translation>C&apos;est le journal lui-même ; choisissez un autre fichier.</translation>
    </message>
    <message>
        <source>The reading could not be read from the journal.</source>
        <translation>Le tirage n&apos;a pas pu être lu dans le journal.</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Fichiers PDF (*.pdf)</translation>
    </message>
    <message>
        <source>The PDF file could not be written:
%1</source>
        <translation>Le fichier PDF n&apos;a pas pu être écrit :
%1</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>Images PNG (*.png)</translation>
    </message>
    <message>
        <source>The picture could not be written:
%1</source>
        <translation>L&apos;image n&apos;a pas pu être écrite :
%1</translation>
    </message>
    <message>
        <source>JSON files (*.json)</source>
        <translation>Fichiers JSON (*.json)</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message>
        <source>The journal was exported to %1.</source>
        <translation>Le journal a été exporté vers %1.</translation>
    </message>
    <message>
        <source>The file could not be written:
%1</source>
        <translation>Le fichier n&apos;a pas pu être écrit :
%1</translation>
    </message>
    <message>
        <source>Importing %1…</source>
        <translation>Importation de %1…</translation>
    </message>
    <message>
        <source>1 reading was added.</source>
        <translation>1 tirage a été ajouté.</translation>
    </message>
    <message numerus="yes">
        <source>%n readings were added.</source>
        <translation>
            <numerusform>%n tirage a été ajouté.</numerusform>
            <numerusform>%n tirages ont été ajoutés.</numerusform>
        </translation>
    </message>
    <message>
        <source>1 was already in the journal.</source>
        <translation>1 était déjà dans le journal.</translation>
    </message>
    <message numerus="yes">
        <source>%n were already in the journal.</source>
        <translation>
            <numerusform>%n était déjà dans le journal.</numerusform>
            <numerusform>%n étaient déjà dans le journal.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sothmira::MiniatureTable</name>
    <message>
        <source>The table in small</source>
        <translation>La table en miniature</translation>
    </message>
    <message>
        <source>%1 position: %2</source>
        <translation>%1 position : %2</translation>
    </message>
    <message>
        <source>Arrow keys move it on the table</source>
        <translation>Les flèches du clavier la déplacent sur la table</translation>
    </message>
</context>
<context>
    <name>sothmira::ReadingEntryDialog</name>
    <message>
        <source>Enter a Reading</source>
        <translation>Saisir un tirage</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Tirage</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Optional</source>
        <translation>Facultative</translation>
    </message>
    <message>
        <source>&amp;Spread:</source>
        <translation>&amp;Tirage :</translation>
    </message>
    <message>
        <source>&amp;Question:</source>
        <translation>&amp;Question :</translation>
    </message>
    <message>
        <source>(choose a card)</source>
        <translation>(choisissez une carte)</translation>
    </message>
    <message>
        <source>Reversed</source>
        <translation>Renversée</translation>
    </message>
    <message>
        <source>%1 reversed</source>
        <translation>%1 carte renversée</translation>
    </message>
    <message>
        <source>Card for the %1 position, %2</source>
        <translation>Carte de la %1 position, %2</translation>
    </message>
</context>
<context>
    <name>sothmira::ReadingNotesDialog</name>
    <message>
        <source>Notes on a reading</source>
        <translation>Notes sur un tirage</translation>
    </message>
    <message>
        <source>This reading is no longer in the journal.</source>
        <translation>Ce tirage n&apos;est plus dans le journal.</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>What came of it</source>
        <translation>Ce qui en est advenu</translation>
    </message>
    <message>
        <source>Date of what came of it</source>
        <translation>Date de ce qui en est advenu</translation>
    </message>
    <message>
        <source>&amp;Note:</source>
        <translation>&amp;Note :</translation>
    </message>
    <message>
        <source>&amp;What came of it:</source>
        <translation>&amp;Ce qui en est advenu :</translation>
    </message>
    <message>
        <source>&amp;Dated:</source>
        <translation>&amp;Daté du :</translation>
    </message>
    <message>
        <source>The note could not be saved.</source>
        <translation>La note n&apos;a pas pu être enregistrée.</translation>
    </message>
    <message>
        <source>What came of it could not be saved.</source>
        <translation>Ce qui en est advenu n&apos;a pas pu être enregistré.</translation>
    </message>
</context>
<context>
    <name>sothmira::SpreadDesigner</name>
    <message>
        <source>self</source>
        <translation>moi</translation>
    </message>
    <message>
        <source>money</source>
        <translation>argent</translation>
    </message>
    <message>
        <source>relatives, short trips and letters</source>
        <translation>parenté, petits trajets et courrier</translation>
    </message>
    <message>
        <source>home</source>
        <translation>foyer</translation>
    </message>
    <message>
        <source>love and children</source>
        <translation>amour et enfants</translation>
    </message>
    <message>
        <source>work and health</source>
        <translation>travail et santé</translation>
    </message>
    <message>
        <source>partnerships</source>
        <translation>couple et associations</translation>
    </message>
    <message>
        <source>joint finances</source>
        <translation>finances communes</translation>
    </message>
    <message>
        <source>education, law and journeys</source>
        <translation>études, droit et voyages</translation>
    </message>
    <message>
        <source>career</source>
        <translation>carrière</translation>
    </message>
    <message>
        <source>friends and hopes</source>
        <translation>amis et espoirs</translation>
    </message>
    <message>
        <source>secret enemies and restrictions</source>
        <translation>ennemis cachés et contraintes</translation>
    </message>
    <message>
        <source>the overview of the whole reading</source>
        <translation>la vue d&apos;ensemble de tout le tirage</translation>
    </message>
    <message>
        <source>Design a Spread</source>
        <translation>Créer un tirage</translation>
    </message>
    <message>
        <source>Your spreads</source>
        <translation>Vos tirages</translation>
    </message>
    <message>
        <source>Start from</source>
        <translation>Partir de</translation>
    </message>
    <message>
        <source>Name of the spread</source>
        <translation>Nom du tirage</translation>
    </message>
    <message>
        <source>Heading of its printout</source>
        <translation>Titre de son impression</translation>
    </message>
    <message>
        <source>Positions</source>
        <translation>Positions</translation>
    </message>
    <message>
        <source>What the position stands for</source>
        <translation>Ce que représente la position</translation>
    </message>
    <message>
        <source>House the position is read in</source>
        <translation>Maison dans laquelle la position se lit</translation>
    </message>
    <message>
        <source>Drawn at random</source>
        <translation>Tirée au hasard</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>No&amp;uveau</translation>
    </message>
    <message>
        <source>Start &amp;From</source>
        <translation>&amp;Partir de</translation>
    </message>
    <message>
        <source>&amp;Add Position</source>
        <translation>&amp;Ajouter une position</translation>
    </message>
    <message>
        <source>&amp;Remove Position</source>
        <translation>Ret&amp;irer la position</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>Vers le &amp;haut</translation>
    </message>
    <message>
        <source>Move Do&amp;wn</source>
        <translation>Vers le &amp;bas</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>Enre&amp;gistrer</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>Supprim&amp;er</translation>
    </message>
    <message>
        <source>Dup&amp;licate</source>
        <translation>Dup&amp;liquer</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>E&amp;xporter...</translation>
    </message>
    <message>
        <source>Im&amp;port...</source>
        <translation>I&amp;mporter...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>&amp;Your spreads</source>
        <translation>&amp;Vos tirages</translation>
    </message>
    <message>
        <source>S&amp;tart from</source>
        <translation>Partir &amp;de</translation>
    </message>
    <message>
        <source>Na&amp;me</source>
        <translation>&amp;Nom</translation>
    </message>
    <message>
        <source>Printout headin&amp;g</source>
        <translation>&amp;Titre à l&apos;impression</translation>
    </message>
    <message>
        <source>Stands f&amp;or</source>
        <translation>&amp;Représente</translation>
    </message>
    <message>
        <source>&amp;House</source>
        <translation>Mai&amp;son</translation>
    </message>
    <message>
        <source>Pos&amp;itions</source>
        <translation>P&amp;ositions</translation>
    </message>
    <message>
        <source>A copy of &quot;%1&quot;, not yet kept: Save keeps it.</source>
        <translation>Copie de « %1 », pas encore gardée : appuyez sur Enregistrer pour la garder.</translation>
    </message>
    <message>
        <source>%1 (drawn): %2</source>
        <translation>%1 (au hasard) : %2</translation>
    </message>
    <message>
        <source>%1 (house %2): %3</source>
        <translation>%1 (maison %2) : %3</translation>
    </message>
    <message>
        <source>A spread has at most %1 positions.</source>
        <translation>Un tirage a au plus %1 positions.</translation>
    </message>
    <message>
        <source>Nothing was kept.</source>
        <translation>Rien n&apos;a été gardé.</translation>
    </message>
    <message>
        <source>There is no journal to keep spreads in. Nothing was kept.</source>
        <translation>Il n&apos;y a pas de journal où garder les tirages. Rien n&apos;a été gardé.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is kept.</source>
        <translation>« %1 » est gardé.</translation>
    </message>
    <message>
        <source>Delete the spread &quot;%1&quot;? The readings laid in it stay as they were laid.</source>
        <translation>Supprimer le tirage « %1 » ? Ce qui a déjà été étalé avec lui reste tel quel.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is deleted.</source>
        <translation>« %1 » est supprimé.</translation>
    </message>
    <message>
        <source>A copy, &quot;%1&quot;, not yet kept: Save keeps it.</source>
        <translation>Une copie, « %1 », pas encore gardée : appuyez sur Enregistrer pour la garder.</translation>
    </message>
    <message>
        <source>Nothing was exported.</source>
        <translation>Rien n&apos;a été exporté.</translation>
    </message>
    <message>
        <source>Export Spread</source>
        <translation>Exporter le tirage</translation>
    </message>
    <message>
        <source>Spreads (*.json)</source>
        <translation>Tirages (*.json)</translation>
    </message>
    <message>
        <source>A spread cannot be written over the journal itself; choose another file.</source>
        <translation>Un tirage ne peut pas remplacer le journal lui-même ; choisissez un autre fichier.</translation>
    </message>
    <message>
        <source>The file %1 cannot be written.</source>
        <translation>Le fichier %1 ne peut pas être écrit.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is exported to %2.</source>
        <translation>« %1 » est exporté vers %2.</translation>
    </message>
    <message>
        <source>Import Spread</source>
        <translation>Importer un tirage</translation>
    </message>
    <message>
        <source>Nothing was imported.</source>
        <translation>Rien n&apos;a été importé.</translation>
    </message>
    <message>
        <source>There is no journal to keep spreads in. Nothing was imported.</source>
        <translation>Il n&apos;y a pas de journal où garder les tirages. Rien n&apos;a été importé.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is imported.</source>
        <translation>« %1 » est importé.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is among your spreads already; nothing was added.</source>
        <translation>« %1 » est déjà parmi vos tirages ; rien n&apos;a été ajouté.</translation>
    </message>
</context>
<context>
    <name>sothmira::StatisticsWindow</name>
    <message>
        <source>%1 once, %2 reversed</source>
        <translation>%1 une fois, %2 à l&apos;envers</translation>
    </message>
    <message numerus="yes">
        <source>%1 %n times, %2 reversed</source>
        <translation>
            <numerusform>%1 %n fois, %2 à l&apos;envers</numerusform>
            <numerusform>%1 %n fois, %2 à l&apos;envers</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 once, %2 reversed of %3 in readings with reversed cards</source>
        <translation>%1 une fois, %2 à l&apos;envers sur %3 dans les tirages avec cartes renversées</translation>
    </message>
    <message numerus="yes">
        <source>%1 %n times, %2 reversed of %3 in readings with reversed cards</source>
        <translation>
            <numerusform>%1 %n fois, %2 à l&apos;envers sur %3 dans les tirages avec cartes renversées</numerusform>
            <numerusform>%1 %n fois, %2 à l&apos;envers sur %3 dans les tirages avec cartes renversées</numerusform>
        </translation>
    </message>
    <message>
        <source>Cards drawn, last 90 days</source>
        <translation>Cartes tirées, 90 derniers jours</translation>
    </message>
    <message>
        <source>Cards drawn, last 90 days: none.</source>
        <translation>Cartes tirées, 90 derniers jours : aucune.</translation>
    </message>
    <message>
        <source>Cards drawn, last 90 days: %1.</source>
        <translation>Cartes tirées, 90 derniers jours : %1.</translation>
    </message>
    <message>
        <source>Cards drawn, last 30 days</source>
        <translation>Cartes tirées, 30 derniers jours</translation>
    </message>
    <message>
        <source>Cards drawn, last 30 days: none.</source>
        <translation>Cartes tirées, 30 derniers jours : aucune.</translation>
    </message>
    <message>
        <source>Cards drawn, last 30 days: %1.</source>
        <translation>Cartes tirées, 30 derniers jours : %1.</translation>
    </message>
    <message>
        <source>Cards drawn, all time</source>
        <translation>Cartes tirées, depuis le début</translation>
    </message>
    <message>
        <source>Cards drawn, all time: none.</source>
        <translation>Cartes tirées, depuis le début : aucune.</translation>
    </message>
    <message>
        <source>Cards drawn, all time: %1.</source>
        <translation>Cartes tirées, depuis le début : %1.</translation>
    </message>
    <message>
        <source>upright</source>
        <translation>à l&apos;endroit</translation>
    </message>
    <message>
        <source>reversed</source>
        <translation>à l&apos;envers</translation>
    </message>
    <message>
        <source>%1 (%2 R)</source>
        <translation>%1 (%2 R)</translation>
    </message>
    <message>
        <source>Cards drawn</source>
        <translation>Cartes tirées</translation>
    </message>
    <message>
        <source>Never drawn: %1.</source>
        <translation>Jamais tirées : %1.</translation>
    </message>
    <message>
        <source>No card was drawn in this time.</source>
        <translation>Aucune carte n&apos;a été tirée sur cette période.</translation>
    </message>
    <message>
        <source>Readings per month</source>
        <translation>Tirages par mois</translation>
    </message>
    <message>
        <source>MMMM yyyy</source>
        <extracomment>How a month and its year are written, in QLocale&apos;s date format.</extracomment>
        <translation>MMMM yyyy</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>1 reading</source>
        <translation>1 tirage</translation>
    </message>
    <message numerus="yes">
        <source>%n readings</source>
        <translation>
            <numerusform>%n tirage</numerusform>
            <numerusform>%n tirages</numerusform>
        </translation>
    </message>
    <message>
        <source>Readings per month: none yet.</source>
        <translation>Tirages par mois : aucun pour l&apos;instant.</translation>
    </message>
    <message>
        <source>Readings per month: %1.</source>
        <translation>Tirages par mois : %1.</translation>
    </message>
    <message>
        <source>No readings yet.</source>
        <translation>Pas encore de tirage.</translation>
    </message>
    <message>
        <source>Journal statistics</source>
        <translation>Statistiques du journal</translation>
    </message>
    <message>
        <source>What keeps coming back</source>
        <translation>Ce qui revient sans cesse</translation>
    </message>
    <message>
        <source>No readings yet.

Every reading laid is kept in the journal; what keeps coming back will show here.</source>
        <translation>Pas encore de tirage.

Chaque tirage étalé est gardé dans le journal ; ce qui revient sans cesse apparaîtra ici.</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Période</translation>
    </message>
    <message>
        <source>All time</source>
        <translation>Depuis le début</translation>
    </message>
    <message>
        <source>Last 90 days</source>
        <translation>90 derniers jours</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <translation>30 derniers jours</translation>
    </message>
    <message>
        <source>Cards &amp;drawn over:</source>
        <translation>Cartes &amp;tirées :</translation>
    </message>
    <message>
        <source>In at least three of the last five readings</source>
        <translation>Dans au moins trois des cinq derniers tirages</translation>
    </message>
    <message>
        <source>Cards in at least three of the last five readings</source>
        <translation>Cartes présentes dans au moins trois des cinq derniers tirages</translation>
    </message>
    <message>
        <source>1 reading in the journal.</source>
        <translation>1 tirage dans le journal.</translation>
    </message>
    <message numerus="yes">
        <source>%n readings in the journal.</source>
        <translation>
            <numerusform>%n tirage dans le journal.</numerusform>
            <numerusform>%n tirages dans le journal.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Reversed cards are counted over the %n that allowed them.</source>
        <translation>
            <numerusform>Les cartes renversées sont comptées sur %n tirage qui les permettait.</numerusform>
            <numerusform>Les cartes renversées sont comptées sur les %n tirages qui les permettaient.</numerusform>
        </translation>
    </message>
    <message>
        <source>No card keeps coming back.</source>
        <translation>Aucune carte ne revient sans cesse.</translation>
    </message>
</context>
</TS>
