<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>CardTexts</name>
    <message>
        <source>Card title</source>
        <translation>Título de la carta</translation>
    </message>
    <message>
        <source>First epithet</source>
        <translation>Primer epíteto</translation>
    </message>
    <message>
        <source>Second epithet</source>
        <translation>Segundo epíteto</translation>
    </message>
    <message>
        <source>Family</source>
        <translation>Familia</translation>
    </message>
    <message>
        <source>Positive attributes</source>
        <translation>Atributos positivos</translation>
    </message>
    <message>
        <source>Reversed attributes</source>
        <translation>Atributos invertidos</translation>
    </message>
    <message>
        <source>Interpretation</source>
        <translation>Interpretación</translation>
    </message>
    <message>
        <source>Myth</source>
        <translation>Mito</translation>
    </message>
</context>
<context>
    <name>MainMenus</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>Card &amp;Myths</source>
        <translation>&amp;Mitos</translation>
    </message>
    <message>
        <source>Card &amp;Spreads</source>
        <translation>&amp;Tiradas</translation>
    </message>
    <message>
        <source>&amp;Audio Control</source>
        <translation>&amp;Sonido</translation>
    </message>
    <message>
        <source>&amp;Print Control</source>
        <translation>Im&amp;presión</translation>
    </message>
    <message>
        <source>&amp;Journal</source>
        <translation>&amp;Diario</translation>
    </message>
    <message>
        <source>&amp;Information</source>
        <translation>&amp;Información</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Credits</source>
        <translation>Créditos</translation>
    </message>
    <message>
        <source>Cursor</source>
        <translation>Puntero</translation>
    </message>
    <message>
        <source>Lace Cursor</source>
        <translation>Puntero de encaje</translation>
    </message>
    <message>
        <source>Blue Cursor</source>
        <translation>Puntero azul</translation>
    </message>
    <message>
        <source>Normal Cursor</source>
        <translation>Puntero normal</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Desktop Language</source>
        <translation>Idioma del escritorio</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Music Selections</source>
        <translation>Selección musical</translation>
    </message>
    <message>
        <source>Music ON</source>
        <translation>Música activada</translation>
    </message>
    <message>
        <source>Music OFF</source>
        <translation>Música desactivada</translation>
    </message>
    <message>
        <source>Speech ON</source>
        <translation>Voz activada</translation>
    </message>
    <message>
        <source>Speech OFF</source>
        <translation>Voz desactivada</translation>
    </message>
    <message>
        <source>Print Reading</source>
        <translation>Imprimir lectura</translation>
    </message>
    <message>
        <source>Design a Spread...</source>
        <translation>Diseñar una tirada...</translation>
    </message>
    <message>
        <source>Reversed Cards</source>
        <translation>Cartas invertidas</translation>
    </message>
    <message>
        <source>The new language comes with the next reading</source>
        <translation>El nuevo idioma se aplicará en la próxima lectura</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>Preguntas frecuentes</translation>
    </message>
    <message>
        <source>Program History</source>
        <translation>Historia del programa</translation>
    </message>
    <message>
        <source>Problem Analysis</source>
        <translation>Diagnóstico</translation>
    </message>
    <message>
        <source>Program Contents</source>
        <translation>Contenido del programa</translation>
    </message>
    <message>
        <source>Program Installation</source>
        <translation>Instalación del programa</translation>
    </message>
    <message>
        <source>Program Help Text</source>
        <translation>Ayuda del programa</translation>
    </message>
</context>
<context>
    <name>PrintDialogs</name>
    <message>
        <source>Save the Reading as PDF</source>
        <translation>Guardar la lectura como PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Archivos PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>ReadingPicture</name>
    <message>
        <source>%1 (reversed)</source>
        <comment>a card&apos;s name</comment>
        <translation>%1 (invertida)</translation>
    </message>
    <message>
        <source>d MMMM yyyy, HH:mm</source>
        <comment>the date&apos;s form, as QDateTime writes it</comment>
        <translation>d &apos;de&apos; MMMM &apos;de&apos; yyyy, HH:mm</translation>
    </message>
    <message>
        <source>Entered by hand</source>
        <translation>Anotada a mano</translation>
    </message>
    <message>
        <source>%1  –  entered by hand</source>
        <comment>the date, then how the reading was laid</comment>
        <translation>%1  –  anotada a mano</translation>
    </message>
</context>
<context>
    <name>ReadingPrint</name>
    <message>
        <source>The reading could not be printed. You can save it as a PDF file instead.</source>
        <translation>No se pudo imprimir la lectura. Puedes guardarla como archivo PDF.</translation>
    </message>
    <message>
        <source>The PDF file could not be written: %1</source>
        <translation>No se pudo escribir el archivo PDF: %1</translation>
    </message>
</context>
<context>
    <name>ReadingTable</name>
    <message>
        <source>End Reading</source>
        <translation>Terminar lectura</translation>
    </message>
    <message>
        <source>Return to Card Spread</source>
        <translation>Volver a la tirada</translation>
    </message>
    <message>
        <source>The Reading as a Whole</source>
        <translation>La lectura en su conjunto</translation>
    </message>
</context>
<context>
    <name>sothmira::MainWindow</name>
    <message>
        <source>The Reading as a Whole</source>
        <translation>La lectura en su conjunto</translation>
    </message>
    <message>
        <source>Falcon</source>
        <translation>Halcón</translation>
    </message>
    <message>
        <source>Card picture</source>
        <translation>Imagen de la carta</translation>
    </message>
    <message>
        <source>Speech panel</source>
        <translation>Panel de voz</translation>
    </message>
    <message>
        <source>Music switch</source>
        <translation>Interruptor de música</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>Heading</source>
        <translation>Encabezado</translation>
    </message>
    <message>
        <source>The reading as a whole</source>
        <translation>La lectura en su conjunto</translation>
    </message>
    <message>
        <source> Speech Control</source>
        <translation> Control de voz</translation>
    </message>
    <message>
        <source>Isis On</source>
        <translation>Con Isis</translation>
    </message>
    <message>
        <source>Isis Off</source>
        <translation>Sin Isis</translation>
    </message>
    <message>
        <source>Isis Read</source>
        <translation>Isis lee</translation>
    </message>
    <message>
        <source>Isis Quiet</source>
        <translation>Isis calla</translation>
    </message>
    <message>
        <source>Yes / No</source>
        <translation>Sí / No</translation>
    </message>
    <message>
        <source>Spread: %1</source>
        <translation>Tirada: %1</translation>
    </message>
</context>
<context>
    <name>sothmira::MythWindow</name>
    <message>
        <source>Card picture</source>
        <translation>Imagen de la carta</translation>
    </message>
</context>
<context>
    <name>sothmira::ReadingTable</name>
    <message>
        <source>Reading panel</source>
        <translation>Panel de la lectura</translation>
    </message>
    <message>
        <source>Spread choice</source>
        <translation>Elección de tirada</translation>
    </message>
    <message>
        <source>Your question</source>
        <translation>Tu pregunta</translation>
    </message>
    <message>
        <source>Reading from the journal</source>
        <translation>Lectura del diario</translation>
    </message>
    <message>
        <source>1.  Think about your question or horoscope time frame.</source>
        <translation>1.  Piensa en tu pregunta o en el periodo del horóscopo.</translation>
    </message>
    <message>
        <source>2.  Write your question below.  (optional)</source>
        <translation>2.  Escribe tu pregunta debajo.  (opcional)</translation>
    </message>
    <message>
        <source>3.  Press the Shuffle Command Button when ready.</source>
        <translation>3.  Cuando quieras, pulsa &quot;Barajar y echar las cartas&quot;.</translation>
    </message>
    <message>
        <source>Shuffle and Lay Cards</source>
        <translation>Barajar y echar las cartas</translation>
    </message>
    <message>
        <source>Entered by hand; laid on %1 at %2</source>
        <translation>Anotada a mano; echada el %1 a las %2</translation>
    </message>
    <message>
        <source>Laid on %1 at %2</source>
        <translation>Echada el %1 a las %2</translation>
    </message>
    <message>
        <source>No question was written.</source>
        <translation>No se escribió ninguna pregunta.</translation>
    </message>
    <message>
        <source>Question: %1</source>
        <translation>Pregunta: %1</translation>
    </message>
</context>
<context>
    <name>sothmira::SplashScreen</name>
    <message>
        <source>Sothmira  Version 6.0</source>
        <translation>Sothmira  Versión 6.0</translation>
    </message>
    <message>
        <source>Click anywhere to begin your reading</source>
        <translation>Haz clic donde quieras para empezar tu lectura</translation>
    </message>
</context>
<context>
    <name>sothmira::WordBalloon</name>
    <message>
        <source>What Isis says</source>
        <translation>Lo que dice Isis</translation>
    </message>
    <message>
        <source>Isis says: %1</source>
        <translation>Isis dice: %1</translation>
    </message>
</context>
</TS>
