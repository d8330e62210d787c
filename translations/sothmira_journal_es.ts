<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>CsvExport</name>
    <message>
        <source>reading_uid</source>
        <translation>uid_lectura</translation>
    </message>
    <message>
        <source>laid_at</source>
        <translation>fecha</translation>
    </message>
    <message>
        <source>spread</source>
        <translation>tirada</translation>
    </message>
    <message>
        <source>question</source>
        <translation>pregunta</translation>
    </message>
    <message>
        <source>position</source>
        <translation>posición</translation>
    </message>
    <message>
        <source>position_label</source>
        <translation>significado_posición</translation>
    </message>
    <message>
        <source>card</source>
        <translation>carta</translation>
    </message>
    <message>
        <source>card_name</source>
        <translation>nombre_carta</translation>
    </message>
    <message>
        <source>orientation</source>
        <translation>orientación</translation>
    </message>
    <message>
        <source>house</source>
        <translation>casa</translation>
    </message>
    <message>
        <source>note</source>
        <translation>nota</translation>
    </message>
    <message>
        <source>outcome</source>
        <translation>resultado</translation>
    </message>
    <message>
        <source>outcome_date</source>
        <translation>fecha_resultado</translation>
    </message>
    <message>
        <source>origin</source>
        <translation>origen</translation>
    </message>
</context>
<context>
    <name>sothmira::JournalMenu</name>
    <message>
        <source>That is the journal itself; choose another file.</source>
        <translation>Ese es el propio diario; elige otro archivo.</translation>
    </message>
    <message>
        <source>Keep Readings</source>
        <translation>Guardar lecturas</translation>
    </message>
    <message>
        <source>Open Journal...</source>
        <translation>Abrir diario...</translation>
    </message>
    <message>
        <source>Enter a Reading...</source>
        <translation>Anotar una lectura...</translation>
    </message>
    <message>
        <source>Notes on This Reading...</source>
        <translation>Notas sobre esta lectura...</translation>
    </message>
    <message>
        <source>Statistics...</source>
        <translation>Estadísticas...</translation>
    </message>
    <message>
        <source>Save Reading as PDF...</source>
        <translation>Guardar lectura como PDF...</translation>
    </message>
    <message>
        <source>Save Reading as Picture...</source>
        <translation>Guardar lectura como imagen...</translation>
    </message>
    <message>
        <source>Export Journal as JSON...</source>
        <translation>Exportar diario como JSON...</translation>
    </message>
    <message>
        <source>Export Journal as CSV...</source>
        <translation>Exportar diario como CSV...</translation>
    </message>
    <message>
        <source>Import Journal from JSON...</source>
        <translation>Importar diario desde JSON...</translation>
    </message>
    <message>
        <source>Save Reading as PDF</source>
        <translation>Guardar lectura como PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Archivos PDF (*.pdf)</translation>
    </message>
    <message>
        <source>The PDF file could not be written: %1</source>
        <translation>No se pudo escribir el archivo PDF: %1</translation>
    </message>
    <message>
        <source>Save Reading as Picture</source>
        <translation>Guardar lectura como imagen</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>Imágenes PNG (*.png)</translation>
    </message>
    <message>
        <source>The picture could not be written: %1</source>
        <translation>No se pudo escribir la imagen: %1</translation>
    </message>
</context>
<context>
    <name>sothmira::JournalWindow</name>
    <message>
        <source>Holds a card that came up in at least three of the last five readings</source>
        <translation>Contiene una carta que salió en al menos tres de las cinco últimas lecturas</translation>
    </message>
    <message>
        <source>Laid</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Tirada</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Pregunta</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>Cards</source>
        <translation>Cartas</translation>
    </message>
    <message>
        <source>Entered</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>%1 (R)</source>
        <translation>%1 (I)</translation>
    </message>
    <message>
        <source>by hand</source>
        <translation>a mano</translation>
    </message>
    <message>
        <source>Entered by hand from a reading with a real deck</source>
        <translation>Anotada a mano a partir de una lectura con una baraja de verdad</translation>
    </message>
    <message>
        <source>Entered by hand</source>
        <translation>Anotada a mano</translation>
    </message>
    <message>
        <source>Returning card</source>
        <translation>Carta que vuelve</translation>
    </message>
    <message>
        <source>The journal could not be opened.</source>
        <translation>No se pudo abrir el diario.</translation>
    </message>
    <message>
        <source>Journal</source>
        <translation>Diario</translation>
    </message>
    <message>
        <source>Search the journal</source>
        <translation>Buscar en el diario</translation>
    </message>
    <message>
        <source>Words in questions, notes or card names</source>
        <translation>Palabras de preguntas, notas o nombres de cartas</translation>
    </message>
    <message>
        <source>Any spread</source>
        <translation>Cualquier tirada</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Carta</translation>
    </message>
    <message>
        <source>Any card</source>
        <translation>Cualquier carta</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientación</translation>
    </message>
    <message>
        <source>Either way</source>
        <translation>En cualquier sentido</translation>
    </message>
    <message>
        <source>Upright</source>
        <translation>Al derecho</translation>
    </message>
    <message>
        <source>Reversed</source>
        <translation>Invertida</translation>
    </message>
    <message>
        <source>&amp;From</source>
        <translation>&amp;Desde</translation>
    </message>
    <message>
        <source>From a date</source>
        <translation>Desde una fecha</translation>
    </message>
    <message>
        <source>From a date date</source>
        <translation>Fecha de inicio</translation>
    </message>
    <message>
        <source>&amp;To</source>
        <translation>&amp;Hasta</translation>
    </message>
    <message>
        <source>To a date</source>
        <translation>Hasta una fecha</translation>
    </message>
    <message>
        <source>To a date date</source>
        <translation>Fecha final</translation>
    </message>
    <message>
        <source>&amp;Search:</source>
        <translation>&amp;Buscar:</translation>
    </message>
    <message>
        <source>S&amp;pread:</source>
        <translation>T&amp;irada:</translation>
    </message>
    <message>
        <source>C&amp;ard:</source>
        <translation>&amp;Carta:</translation>
    </message>
    <message>
        <source>O&amp;rientation:</source>
        <translation>&amp;Orientación:</translation>
    </message>
    <message>
        <source>Readin&amp;gs, newest first:</source>
        <translation>&amp;Lecturas, de la más reciente a la más antigua:</translation>
    </message>
    <message>
        <source>Readings</source>
        <translation>Lecturas</translation>
    </message>
    <message>
        <source>&amp;Open on Table</source>
        <translation>&amp;Abrir en la mesa</translation>
    </message>
    <message>
        <source>Open on Table</source>
        <translation>Abrir en la mesa</translation>
    </message>
    <message>
        <source>&amp;Notes...</source>
        <translation>&amp;Notas...</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notas</translation>
    </message>
    <message>
        <source>Save as P&amp;DF...</source>
        <translation>Guardar como PD&amp;F...</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Guardar como PDF</translation>
    </message>
    <message>
        <source>Save as Pict&amp;ure...</source>
        <translation>Guardar como i&amp;magen...</translation>
    </message>
    <message>
        <source>Save as Picture</source>
        <translation>Guardar como imagen</translation>
    </message>
    <message>
        <source>D&amp;elete...</source>
        <translation>Bo&amp;rrar...</translation>
    </message>
    <message>
        <source>Delete the reading</source>
        <translation>Borrar la lectura</translation>
    </message>
    <message>
        <source>Export &amp;JSON...</source>
        <translation>Exportar &amp;JSON...</translation>
    </message>
    <message>
        <source>Export JSON</source>
        <translation>Exportar JSON</translation>
    </message>
    <message>
        <source>Export CS&amp;V...</source>
        <translation>Exportar CS&amp;V...</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Exportar CSV</translation>
    </message>
    <message>
        <source>&amp;Import JSON...</source>
        <translation>Im&amp;portar JSON...</translation>
    </message>
    <message>
        <source>Import JSON</source>
        <translation>Importar JSON</translation>
    </message>
    <message>
        <source>Delete A&amp;ll...</source>
        <translation>Borrar &amp;todo...</translation>
    </message>
    <message>
        <source>Delete all readings</source>
        <translation>Borrar todas las lecturas</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>C&amp;errar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>1 reading shown.</source>
        <translation>1 lectura mostrada.</translation>
    </message>
    <message numerus="yes">
        <source>%n readings shown.</source>
        <translation>
            <numerusform>%n lectura mostrada.</numerusform>
            <numerusform>%n lecturas mostradas.</numerusform>
        </translation>
    </message>
    <message>
        <source>Delete the reading of %1 (%2) from the journal?

Its note goes with it. This cannot be undone.</source>
        <translation>¿Borrar del diario la lectura del %1 (%2)?

Su nota se borra con ella. No se puede deshacer.</translation>
    </message>
    <message>
        <source>Delete the reading of %1 (%2), “%3” from the journal?

Its note goes with it. This cannot be undone.</source>
        <translation>¿Borrar del diario la lectura del %1 (%2), “%3”?

Su nota se borra con ella. No se puede deshacer.</translation>
    </message>
    <message>
        <source>Deleting the reading…</source>
        <translation>Borrando la lectura…</translation>
    </message>
    <message>
        <source>The reading could not be deleted.</source>
        <translation>No se pudo borrar la lectura.</translation>
    </message>
    <message numerus="yes">
        <source>Delete all %n readings from the journal, with every note?

This cannot be undone. Export JSON... keeps a copy first.</source>
        <translation>
            <numerusform>¿Borrar del diario %n lectura, con su nota?

No se puede deshacer. Exportar JSON... guarda antes una copia.</numerusform>
            <numerusform>¿Borrar del diario las %n lecturas, con todas sus notas?

No se puede deshacer. Exportar JSON... guarda antes una copia.</numerusform>
        </translation>
    </message>
    <message>
        <source>Deleting all readings…</source>
        <translation>Borrando todas las lecturas…</translation>
    </message>
    <message>
        <source>The journal could not be emptied.</source>
        <translation>No se pudo vaciar el diario.</translation>
    </message>
    <message>
        <source>That is the journal itself; choose another file.</source>
        <translation>Ese es el propio diario; elige otro archivo.</translation>
    </message>
    <message>
        <source>The reading could not be read from the journal.</source>
        <translation>No se pudo cargar la lectura desde el diario.</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Archivos PDF (*.pdf)</translation>
    </message>
    <message>
        <source>The PDF file could not be written:
%1</source>
        <translation>No se pudo escribir el archivo PDF:
%1</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>Imágenes PNG (*.png)</translation>
    </message>
    <message>
        <source>The picture could not be written:
%1</source>
        <translation>No se pudo escribir la imagen:
%1</translation>
    </message>
    <message>
        <source>JSON files (*.json)</source>
        <translation>Archivos JSON (*.json)</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Archivos CSV (*.csv)</translation>
    </message>
    <message>
        <source>The journal was exported to %1.</source>
        <translation>El diario se exportó a %1.</translation>
    </message>
    <message>
        <source>The file could not be written:
%1</source>
        <translation>No se pudo escribir el archivo:
%1</translation>
    </message>
    <message>
        <source>Importing %1…</source>
        <translation>Importando %1…</translation>
    </message>
    <message>
        <source>1 reading was added.</source>
        <translation>Se añadió 1 lectura.</translation>
    </message>
    <message numerus="yes">
        <source>%n readings were added.</source>
        <translation>
            <numerusform>Se añadió %n lectura.</numerusform>
            <numerusform>Se añadieron %n lecturas.</numerusform>
        </translation>
    </message>
    <message>
        <source>1 was already in the journal.</source>
        <translation>1 ya estaba en el diario.</translation>
    </message>
    <message numerus="yes">
        <source>%n were already in the journal.</source>
        <translation>
            <numerusform>%n ya estaba en el diario.</numerusform>
            <numerusform>%n ya estaban en el diario.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sothmira::MiniatureTable</name>
    <message>
        <source>The table in small</source>
        <translation>La mesa en miniatura</translation>
    </message>
    <message>
        <source>%1 position: %2</source>
        <translation>%1 posición: %2</translation>
    </message>
    <message>
        <source>Arrow keys move it on the table</source>
        <translation>Las flechas del teclado la mueven por la mesa</translation>
    </message>
</context>
<context>
    <name>sothmira::ReadingEntryDialog</name>
    <message>
        <source>Enter a Reading</source>
        <translation>Anotar una lectura</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Tirada</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Pregunta</translation>
    </message>
    <message>
        <source>Optional</source>
        <translation>Opcional</translation>
    </message>
    <message>
        <source>&amp;Spread:</source>
        <translation>&amp;Tirada:</translation>
    </message>
    <message>
        <source>&amp;Question:</source>
        <translation>&amp;Pregunta:</translation>
    </message>
    <message>
        <source>(choose a card)</source>
        <translation>(elige una carta)</translation>
    </message>
    <message>
        <source>Reversed</source>
        <translation>Invertida</translation>
    </message>
    <message>
        <source>%1 reversed</source>
        <translation>%1 carta invertida</translation>
    </message>
    <message>
        <source>Card for the %1 position, %2</source>
        <translation>Carta de la %1 posición, %2</translation>
    </message>
</context>
<context>
    <name>sothmira::ReadingNotesDialog</name>
    <message>
        <source>Notes on a reading</source>
        <translation>Notas sobre una lectura</translation>
    </message>
    <message>
        <source>This reading is no longer in the journal.</source>
        <translation>Esta lectura ya no está en el diario.</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>What came of it</source>
        <translation>Lo que salió de ella</translation>
    </message>
    <message>
        <source>Date of what came of it</source>
        <translation>Fecha de lo que salió de ella</translation>
    </message>
    <message>
        <source>&amp;Note:</source>
        <translation>&amp;Nota:</translation>
    </message>
    <message>
        <source>&amp;What came of it:</source>
        <translation>&amp;Lo que salió de ella:</translation>
    </message>
    <message>
        <source>&amp;Dated:</source>
        <translation>Con &amp;fecha:</translation>
    </message>
    <message>
        <source>The note could not be saved.</source>
        <translation>No se pudo guardar la nota.</translation>
    </message>
    <message>
        <source>What came of it could not be saved.</source>
        <translation>No se pudo guardar lo que salió de ella.</translation>
    </message>
</context>
<context>
    <name>sothmira::SpreadDesigner</name>
    <message>
        <source>self</source>
        <translation>uno mismo</translation>
    </message>
    <message>
        <source>money</source>
        <translation>dinero</translation>
    </message>
    <message>
        <source>relatives, short trips and letters</source>
        <translation>parientes, viajes cortos y correspondencia</translation>
    </message>
    <message>
        <source>home</source>
        <translation>hogar</translation>
    </message>
    <message>
        <source>love and children</source>
        <translation>amor e hijos</translation>
    </message>
    <message>
        <source>work and health</source>
        <translation>trabajo y salud</translation>
    </message>
    <message>
        <source>partnerships</source>
        <translation>pareja y asociaciones</translation>
    </message>
    <message>
        <source>joint finances</source>
        <translation>finanzas comunes</translation>
    </message>
    <message>
        <source>education, law and journeys</source>
        <translation>estudios, leyes y viajes</translation>
    </message>
    <message>
        <source>career</source>
        <translation>carrera</translation>
    </message>
    <message>
        <source>friends and hopes</source>
        <translation>amigos y esperanzas</translation>
    </message>
    <message>
        <source>secret enemies and restrictions</source>
        <translation>enemigos ocultos y restricciones</translation>
    </message>
    <message>
        <source>the overview of the whole reading</source>
        <translation>la visión de conjunto de toda la lectura</translation>
    </message>
    <message>
        <source>Design a Spread</source>
        <translation>Diseñar una tirada</translation>
    </message>
    <message>
        <source>Your spreads</source>
        <translation>Tus tiradas</translation>
    </message>
    <message>
        <source>Start from</source>
        <translation>Partir de</translation>
    </message>
    <message>
        <source>Name of the spread</source>
        <translation>Nombre de la tirada</translation>
    </message>
    <message>
        <source>Heading of its printout</source>
        <translation>Encabezado de su impresión</translation>
    </message>
    <message>
        <source>Positions</source>
        <translation>Posiciones</translation>
    </message>
    <message>
        <source>What the position stands for</source>
        <translation>Lo que representa la posición</translation>
    </message>
    <message>
        <source>House the position is read in</source>
        <translation>Casa en la que se lee la posición</translation>
    </message>
    <message>
        <source>Drawn at random</source>
        <translation>Al azar</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>N&amp;ueva</translation>
    </message>
    <message>
        <source>Start &amp;From</source>
        <translation>&amp;Partir de</translation>
    </message>
    <message>
        <source>&amp;Add Position</source>
        <translation>&amp;Añadir posición</translation>
    </message>
    <message>
        <source>&amp;Remove Position</source>
        <translation>&amp;Quitar posición</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>&amp;Subir</translation>
    </message>
    <message>
        <source>Move Do&amp;wn</source>
        <translation>Ba&amp;jar</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Borrar</translation>
    </message>
    <message>
        <source>Dup&amp;licate</source>
        <translation>Dup&amp;licar</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>E&amp;xportar...</translation>
    </message>
    <message>
        <source>Im&amp;port...</source>
        <translation>&amp;Importar...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>C&amp;errar</translation>
    </message>
    <message>
        <source>&amp;Your spreads</source>
        <translation>&amp;Tus tiradas</translation>
    </message>
    <message>
        <source>S&amp;tart from</source>
        <translation>Partir &amp;de</translation>
    </message>
    <message>
        <source>Na&amp;me</source>
        <translation>&amp;Nombre</translation>
    </message>
    <message>
        <source>Printout headin&amp;g</source>
        <translation>Encabe&amp;zado de la impresión</translation>
    </message>
    <message>
        <source>Stands f&amp;or</source>
        <translation>&amp;Representa</translation>
    </message>
    <message>
        <source>&amp;House</source>
        <translation>&amp;Casa</translation>
    </message>
    <message>
        <source>Pos&amp;itions</source>
        <translation>P&amp;osiciones</translation>
    </message>
    <message>
        <source>A copy of &quot;%1&quot;, not yet kept: Save keeps it.</source>
        <translation>Copia de &quot;%1&quot;, todavía sin guardar: pulsa Guardar para guardarla.</translation>
    </message>
    <message>
        <source>%1 (drawn): %2</source>
        <translation>%1 (al azar): %2</translation>
    </message>
    <message>
        <source>%1 (house %2): %3</source>
        <translation>%1 (casa %2): %3</translation>
    </message>
    <message>
        <source>A spread has at most %1 positions.</source>
        <translation>Una tirada tiene como mucho %1 posiciones.</translation>
    </message>
    <message>
        <source>Nothing was kept.</source>
        <translation>No se guardó nada.</translation>
    </message>
    <message>
        <source>There is no journal to keep spreads in. Nothing was kept.</source>
        <translation>No hay ningún diario donde guardar tiradas. No se guardó nada.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is kept.</source>
        <translation>&quot;%1&quot; se guardó.</translation>
    </message>
    <message>
        <source>Delete the spread &quot;%1&quot;? The readings laid in it stay as they were laid.</source>
        <translation>¿Borrar la tirada &quot;%1&quot;? Las lecturas echadas con ella se quedan tal como se echaron.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is deleted.</source>
        <translation>&quot;%1&quot; se borró.</translation>
    </message>
    <message>
        <source>A copy, &quot;%1&quot;, not yet kept: Save keeps it.</source>
        <translation>Una copia, &quot;%1&quot;, todavía sin guardar: pulsa Guardar para guardarla.</translation>
    </message>
    <message>
        <source>Nothing was exported.</source>
        <translation>No se exportó nada.</translation>
    </message>
    <message>
        <source>Export Spread</source>
        <translation>Exportar tirada</translation>
    </message>
    <message>
        <source>Spreads (*.json)</source>
        <translation>Tiradas (*.json)</translation>
    </message>
    <message>
        <source>A spread cannot be written over the journal itself; choose another file.</source>
        <translation>Una tirada no puede escribirse encima del propio diario; elige otro archivo.</translation>
    </message>
    <message>
        <source>The file %1 cannot be written.</source>
        <translation>No se puede escribir el archivo %1.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is exported to %2.</source>
        <translation>&quot;%1&quot; se exportó a %2.</translation>
    </message>
    <message>
        <source>Import Spread</source>
        <translation>Importar tirada</translation>
    </message>
    <message>
        <source>Nothing was imported.</source>
        <translation>No se importó nada.</translation>
    </message>
    <message>
        <source>There is no journal to keep spreads in. Nothing was imported.</source>
        <translation>No hay ningún diario donde guardar tiradas. No se importó nada.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is imported.</source>
        <translation>&quot;%1&quot; se importó.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is among your spreads already; nothing was added.</source>
        <translation>&quot;%1&quot; ya está entre tus tiradas; no se añadió nada.</translation>
    </message>
</context>
<context>
    <name>sothmira::StatisticsWindow</name>
    <message>
        <source>%1 once, %2 reversed</source>
        <translation>%1 una vez, %2 al revés</translation>
    </message>
    <message numerus="yes">
        <source>%1 %n times, %2 reversed</source>
        <translation>
            <numerusform>%1 %n vez, %2 al revés</numerusform>
            <numerusform>%1 %n veces, %2 al revés</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 once, %2 reversed of %3 in readings with reversed cards</source>
        <translation>%1 una vez, %2 al revés de %3 en lecturas con cartas invertidas</translation>
    </message>
    <message numerus="yes">
        <source>%1 %n times, %2 reversed of %3 in readings with reversed cards</source>
        <translation>
            <numerusform>%1 %n vez, %2 al revés de %3 en lecturas con cartas invertidas</numerusform>
            <numerusform>%1 %n veces, %2 al revés de %3 en lecturas con cartas invertidas</numerusform>
        </translation>
    </message>
    <message>
        <source>Cards drawn, last 90 days</source>
        <translation>Cartas salidas, últimos 90 días</translation>
    </message>
    <message>
        <source>Cards drawn, last 90 days: none.</source>
        <translation>Cartas salidas, últimos 90 días: ninguna.</translation>
    </message>
    <message>
        <source>Cards drawn, last 90 days: %1.</source>
        <translation>Cartas salidas, últimos 90 días: %1.</translation>
    </message>
    <message>
        <source>Cards drawn, last 30 days</source>
        <translation>Cartas salidas, últimos 30 días</translation>
    </message>
    <message>
        <source>Cards drawn, last 30 days: none.</source>
        <translation>Cartas salidas, últimos 30 días: ninguna.</translation>
    </message>
    <message>
        <source>Cards drawn, last 30 days: %1.</source>
        <translation>Cartas salidas, últimos 30 días: %1.</translation>
    </message>
    <message>
        <source>Cards drawn, all time</source>
        <translation>Cartas salidas, en total</translation>
    </message>
    <message>
        <source>Cards drawn, all time: none.</source>
        <translation>Cartas salidas, en total: ninguna.</translation>
    </message>
    <message>
        <source>Cards drawn, all time: %1.</source>
        <translation>Cartas salidas, en total: %1.</translation>
    </message>
    <message>
        <source>upright</source>
        <translation>al derecho</translation>
    </message>
    <message>
        <source>reversed</source>
        <translation>invertida</translation>
    </message>
    <message>
        <source>%1 (%2 R)</source>
        <translation>%1 (%2 I)</translation>
    </message>
    <message>
        <source>Cards drawn</source>
        <translation>Cartas salidas</translation>
    </message>
    <message>
        <source>Never drawn: %1.</source>
        <translation>Nunca salieron: %1.</translation>
    </message>
    <message>
        <source>No card was drawn in this time.</source>
        <translation>En este periodo no salió ninguna carta.</translation>
    </message>
    <message>
        <source>Readings per month</source>
        <translation>Lecturas por mes</translation>
    </message>
    <message>
        <source>MMMM yyyy</source>
        <extracomment>How a month and its year are written, in QLocale&apos;s date format.</extracomment>
        <translation>MMMM &apos;de&apos; yyyy</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>1 reading</source>
        <translation>1 lectura</translation>
    </message>
    <message numerus="yes">
        <source>%n readings</source>
        <translation>
            <numerusform>%n lectura</numerusform>
            <numerusform>%n lecturas</numerusform>
        </translation>
    </message>
    <message>
        <source>Readings per month: none yet.</source>
        <translation>Lecturas por mes: todavía ninguna.</translation>
    </message>
    <message>
        <source>Readings per month: %1.</source>
        <translation>Lecturas por mes: %1.</translation>
    </message>
    <message>
        <source>No readings yet.</source>
        <translation>Todavía no hay lecturas.</translation>
    </message>
    <message>
        <source>Journal statistics</source>
        <translation>Estadísticas del diario</translation>
    </message>
    <message>
        <source>What keeps coming back</source>
        <translation>Lo que vuelve una y otra vez</translation>
    </message>
    <message>
        <source>No readings yet.

Every reading laid is kept in the journal; what keeps coming back will show here.</source>
        <translation>Todavía no hay lecturas.

Cada lectura que se echa se guarda en el diario; lo que vuelve una y otra vez aparecerá aquí.</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Periodo</translation>
    </message>
    <message>
        <source>All time</source>
        <translation>En total</translation>
    </message>
    <message>
        <source>Last 90 days</source>
        <translation>Últimos 90 días</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <translation>Últimos 30 días</translation>
    </message>
    <message>
        <source>Cards &amp;drawn over:</source>
        <translation>Cartas &amp;salidas:</translation>
    </message>
    <message>
        <source>In at least three of the last five readings</source>
        <translation>En al menos tres de las cinco últimas lecturas</translation>
    </message>
    <message>
        <source>Cards in at least three of the last five readings</source>
        <translation>Cartas en al menos tres de las cinco últimas lecturas</translation>
    </message>
    <message>
        <source>1 reading in the journal.</source>
        <translation>1 lectura en el diario.</translation>
    </message>
    <message numerus="yes">
        <source>%n readings in the journal.</source>
        <translation>
            <numerusform>%n lectura en el diario.</numerusform>
            <numerusform>%n lecturas en el diario.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Reversed cards are counted over the %n that allowed them.</source>
        <translation>
            <numerusform>Las cartas invertidas se cuentan sobre %n lectura, la única que las permitía.</numerusform>
            <numerusform>Las cartas invertidas se cuentan sobre las %n lecturas que las permitían.</numerusform>
        </translation>
    </message>
    <message>
        <source>No card keeps coming back.</source>
        <translation>Ninguna carta vuelve una y otra vez.</translation>
    </message>
</context>
</TS>
