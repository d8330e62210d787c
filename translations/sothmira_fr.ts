<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>CardTexts</name>
    <message>
        <source>Card title</source>
        <translation>Titre de la carte</translation>
    </message>
    <message>
        <source>First epithet</source>
        <translation>Première épithète</translation>
    </message>
    <message>
        <source>Second epithet</source>
        <translation>Deuxième épithète</translation>
    </message>
    <message>
        <source>Family</source>
        <translation>Famille</translation>
    </message>
    <message>
        <source>Positive attributes</source>
        <translation>Attributs positifs</translation>
    </message>
    <message>
        <source>Reversed attributes</source>
        <translation>Attributs inversés</translation>
    </message>
    <message>
        <source>Interpretation</source>
        <translation>Interprétation</translation>
    </message>
    <message>
        <source>Myth</source>
        <translation>Mythe</translation>
    </message>
</context>
<context>
    <name>MainMenus</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>Card &amp;Myths</source>
        <translation>&amp;Mythes</translation>
    </message>
    <message>
        <source>Card &amp;Spreads</source>
        <translation>&amp;Tirages</translation>
    </message>
    <message>
        <source>&amp;Audio Control</source>
        <translation>&amp;Son</translation>
    </message>
    <message>
        <source>&amp;Print Control</source>
        <translation>Im&amp;pression</translation>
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
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Credits</source>
        <translation>Crédits</translation>
    </message>
    <message>
        <source>Cursor</source>
        <translation>Pointeur</translation>
    </message>
    <message>
        <source>Lace Cursor</source>
        <translation>Pointeur dentelle</translation>
    </message>
    <message>
        <source>Blue Cursor</source>
        <translation>Pointeur bleu</translation>
    </message>
    <message>
        <source>Normal Cursor</source>
        <translation>Pointeur normal</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Desktop Language</source>
        <translation>Langue du bureau</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Music Selections</source>
        <translation>Choix de la musique</translation>
    </message>
    <message>
        <source>Music ON</source>
        <translation>Musique activée</translation>
    </message>
    <message>
        <source>Music OFF</source>
        <translation>Musique désactivée</translation>
    </message>
    <message>
        <source>Speech ON</source>
        <translation>Parole activée</translation>
    </message>
    <message>
        <source>Speech OFF</source>
        <translation>Parole désactivée</translation>
    </message>
    <message>
        <source>Print Reading</source>
        <translation>Imprimer le tirage</translation>
    </message>
    <message>
        <source>Design a Spread...</source>
        <translation>Créer un tirage...</translation>
    </message>
    <message>
        <source>Reversed Cards</source>
        <translation>Cartes renversées</translation>
    </message>
    <message>
        <source>The new language comes with the next reading</source>
        <translation>La nouvelle langue s&apos;appliquera au prochain tirage</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>Questions fréquentes</translation>
    </message>
    <message>
        <source>Program History</source>
        <translation>Histoire du programme</translation>
    </message>
    <message>
        <source>Problem Analysis</source>
        <translation>Dépannage</translation>
    </message>
    <message>
        <source>Program Contents</source>
        <translation>Contenu du programme</translation>
    </message>
    <message>
        <source>Program Installation</source>
        <translation>Installation du programme</translation>
    </message>
    <message>
        <source>Program Help Text</source>
        <translation>Aide du programme</translation>
    </message>
</context>
<context>
    <name>PrintDialogs</name>
    <message>
        <source>Save the Reading as PDF</source>
        <translation>Enregistrer le tirage en PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Fichiers PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>ReadingPicture</name>
    <message>
        <source>%1 (reversed)</source>
        <comment>a card&apos;s name</comment>
        <translation>%1 (renversée)</translation>
    </message>
    <message>
        <source>d MMMM yyyy, HH:mm</source>
        <comment>the date&apos;s form, as QDateTime writes it</comment>
        <translation>d MMMM yyyy, HH:mm</translation>
    </message>
    <message>
        <source>Entered by hand</source>
        <translation>Saisi à la main</translation>
    </message>
    <message>
        <source>%1  –  entered by hand</source>
        <comment>the date, then how the reading was laid</comment>
        <translation>%1  –  saisi à la main</translation>
    </message>
</context>
<context>
    <name>ReadingPrint</name>
    <message>
        <source>The reading could not be printed. You can save it as a PDF file instead.</source>
        <translation>Le tirage n&apos;a pas pu être imprimé. Vous pouvez plutôt l&apos;enregistrer dans un fichier PDF.</translation>
    </message>
    <message>
        <source>The PDF file could not be written: %1</source>
        <translation>Le fichier PDF n&apos;a pas pu être écrit : %1</translation>
    </message>
</context>
<context>
    <name>ReadingTable</name>
    <message>
        <source>End Reading</source>
        <translation>Terminer le tirage</translation>
    </message>
    <message>
        <source>Return to Card Spread</source>
        <translation>Retour au tirage</translation>
    </message>
    <message>
        <source>The Reading as a Whole</source>
        <translation>Lecture d&apos;ensemble</translation>
    </message>
</context>
<context>
    <name>sothmira::MainWindow</name>
    <message>
        <source>The Reading as a Whole</source>
        <translation>Le tirage dans son ensemble</translation>
    </message>
    <message>
        <source>Falcon</source>
        <translation>Faucon</translation>
    </message>
    <message>
        <source>Card picture</source>
        <translation>Image de la carte</translation>
    </message>
    <message>
        <source>Speech panel</source>
        <translation>Panneau de la parole</translation>
    </message>
    <message>
        <source>Music switch</source>
        <translation>Interrupteur de musique</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Heading</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>The reading as a whole</source>
        <translation>Le tirage dans son ensemble</translation>
    </message>
    <message>
        <source> Speech Control</source>
        <translation> Parole</translation>
    </message>
    <message>
        <source>Isis On</source>
        <translation>Avec Isis</translation>
    </message>
    <message>
        <source>Isis Off</source>
        <translation>Sans Isis</translation>
    </message>
    <message>
        <source>Isis Read</source>
        <translation>Isis lit</translation>
    </message>
    <message>
        <source>Isis Quiet</source>
        <translation>Isis se tait</translation>
    </message>
    <message>
        <source>Yes / No</source>
        <translation>Oui / Non</translation>
    </message>
    <message>
        <source>Spread: %1</source>
        <translation>Tirage : %1</translation>
    </message>
</context>
<context>
    <name>sothmira::MythWindow</name>
    <message>
        <source>Card picture</source>
        <translation>Image de la carte</translation>
    </message>
</context>
<context>
    <name>sothmira::ReadingTable</name>
    <message>
        <source>Reading panel</source>
        <translation>Panneau du tirage</translation>
    </message>
    <message>
        <source>Spread choice</source>
        <translation>Choix du tirage</translation>
    </message>
    <message>
        <source>Your question</source>
        <translation>Votre question</translation>
    </message>
    <message>
        <source>Reading from the journal</source>
        <translation>Tirage du journal</translation>
    </message>
    <message>
        <source>1.  Think about your question or horoscope time frame.</source>
        <translation>1.  Pensez à votre question ou à la période de l&apos;horoscope.</translation>
    </message>
    <message>
        <source>2.  Write your question below.  (optional)</source>
        <translation>2.  Écrivez votre question ci-dessous.  (facultatif)</translation>
    </message>
    <message>
        <source>3.  Press the Shuffle Command Button when ready.</source>
        <translation>3.  Cliquez ensuite sur « Battre et étaler les cartes ».</translation>
    </message>
    <message>
        <source>Shuffle and Lay Cards</source>
        <translation>Battre et étaler les cartes</translation>
    </message>
    <message>
        <source>Entered by hand; laid on %1 at %2</source>
        <translation>Saisi à la main ; étalé le %1 à %2</translation>
    </message>
    <message>
        <source>Laid on %1 at %2</source>
        <translation>Étalé le %1 à %2</translation>
    </message>
    <message>
        <source>No question was written.</source>
        <translation>Aucune question n&apos;a été écrite.</translation>
    </message>
    <message>
        <source>Question: %1</source>
        <translation>Question : %1</translation>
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
        <translation>Cliquez n&apos;importe où pour commencer votre tirage</translation>
    </message>
</context>
<context>
    <name>sothmira::WordBalloon</name>
    <message>
        <source>What Isis says</source>
        <translation>Ce que dit Isis</translation>
    </message>
    <message>
        <source>Isis says: %1</source>
        <translation>Isis dit : %1</translation>
    </message>
</context>
</TS>
