<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AboutPanel</name>
    <message>
        <source>by %1</source>
        <extracomment>Before the maker&apos;s name, a link to the program&apos;s home page.</extracomment>
        <translation>von %1</translation>
    </message>
    <message>
        <source>Reads the recording date and time of DV videos, shows them over the picture, cuts the videos into scenes and converts them.</source>
        <translation>Liest Aufnahmedatum und -uhrzeit von DV-Videos, zeigt sie über dem Bild an, schneidet die Videos in Szenen und wandelt sie um.</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Libraries used</source>
        <translation>Verwendete Bibliotheken</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Close the &quot;About&quot; panel</source>
        <translation>Bereich „Über“ schließen</translation>
    </message>
</context>
<context>
    <name>ActionList</name>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Paste files</source>
        <translation>Dateien einfügen</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Öffnen...</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Alphabetical order</source>
        <translation>Alphabetische Reihenfolge</translation>
    </message>
    <message>
        <source>Open the preferred folder</source>
        <translation>Bevorzugten Ordner öffnen</translation>
    </message>
    <message>
        <source>Parent folder</source>
        <translation>Übergeordneter Ordner</translation>
    </message>
    <message>
        <source>Convert in type 1</source>
        <translation>In Typ 1 umwandeln</translation>
    </message>
    <message>
        <source>Delete the files</source>
        <translation>Dateien löschen</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Open all</source>
        <translation>Alle öffnen</translation>
    </message>
    <message>
        <source>Open a folder...</source>
        <translation>Ordner öffnen...</translation>
    </message>
    <message>
        <source>Abort all</source>
        <translation>Alles abbrechen</translation>
    </message>
    <message>
        <source>Save the list as...</source>
        <translation>Liste speichern unter...</translation>
    </message>
    <message>
        <source>Open a playlist...</source>
        <translation>Wiedergabeliste öffnen...</translation>
    </message>
    <message>
        <source>Open the default playlist</source>
        <translation>Standard-Wiedergabeliste öffnen</translation>
    </message>
    <message>
        <source>Sort by size</source>
        <translation>Nach Größe sortieren</translation>
    </message>
    <message>
        <source>Sort by filedate</source>
        <translation>Nach Dateidatum sortieren</translation>
    </message>
    <message>
        <source>Open with...</source>
        <translation>Öffnen mit...</translation>
    </message>
    <message>
        <source>Launch a script</source>
        <translation>Skript starten</translation>
    </message>
    <message>
        <source>Sort by datecode</source>
        <translation>Nach Datecode sortieren</translation>
    </message>
    <message>
        <source>Empty the list</source>
        <translation>Liste leeren</translation>
    </message>
    <message>
        <source>Show the list</source>
        <translation>Liste anzeigen</translation>
    </message>
    <message>
        <source>Hide the list</source>
        <translation>Liste ausblenden</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Über...</translation>
    </message>
    <message>
        <source>Close the &quot;About&quot; panel</source>
        <translation>Bereich „Über“ schließen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Close the settings panel</source>
        <translation>Einstellungsbereich schließen</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Quit the fullscreen</source>
        <translation>Vollbild verlassen</translation>
    </message>
    <message>
        <source>Select the files when opened</source>
        <translation>Dateien beim Öffnen auswählen</translation>
    </message>
    <message>
        <source>Do not select the files when opened</source>
        <translation>Dateien beim Öffnen nicht auswählen</translation>
    </message>
    <message>
        <source>Remove the files</source>
        <translation>Dateien entfernen</translation>
    </message>
    <message>
        <source>Display the shortcuts</source>
        <translation>Tastenkürzel anzeigen</translation>
    </message>
    <message>
        <source>Hide the shortcuts</source>
        <translation>Tastenkürzel ausblenden</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Increase the volume</source>
        <translation>Lautstärke erhöhen</translation>
    </message>
    <message>
        <source>Decrease the volume</source>
        <translation>Lautstärke verringern</translation>
    </message>
    <message>
        <source>Move forward one frame</source>
        <translation>Ein Bild vorwärts</translation>
    </message>
    <message>
        <source>Move forward one second</source>
        <translation>Eine Sekunde vorwärts</translation>
    </message>
    <message>
        <source>Move forward one minute</source>
        <translation>Eine Minute vorwärts</translation>
    </message>
    <message>
        <source>Move to the end</source>
        <translation>Zum Ende springen</translation>
    </message>
    <message>
        <source>Move forward to next scene</source>
        <translation>Zur nächsten Szene springen</translation>
    </message>
    <message>
        <source>Move back one frame</source>
        <translation>Ein Bild zurück</translation>
    </message>
    <message>
        <source>Move back one second</source>
        <translation>Eine Sekunde zurück</translation>
    </message>
    <message>
        <source>Move back one minute</source>
        <translation>Eine Minute zurück</translation>
    </message>
    <message>
        <source>Move back to start</source>
        <translation>Zum Anfang springen</translation>
    </message>
    <message>
        <source>Move back to previous scene</source>
        <translation>Zur vorherigen Szene springen</translation>
    </message>
    <message>
        <source>Sort by timecode</source>
        <translation>Nach Timecode sortieren</translation>
    </message>
    <message>
        <source>Sorted by duration</source>
        <translation>Nach Dauer sortieren</translation>
    </message>
    <message>
        <source>Turn sound off</source>
        <translation>Ton ausschalten</translation>
    </message>
    <message>
        <source>Turn sound on</source>
        <translation>Ton einschalten</translation>
    </message>
    <message>
        <source>Display the inlay</source>
        <translation>Einblendung anzeigen</translation>
    </message>
    <message>
        <source>Hide  inlay</source>
        <translation>Einblendung ausblenden</translation>
    </message>
    <message>
        <source>Edit the inlay</source>
        <translation>Einblendung bearbeiten</translation>
    </message>
    <message>
        <source>Stop editing the Inlay</source>
        <translation>Bearbeitung der Einblendung beenden</translation>
    </message>
    <message>
        <source>Add a time difference</source>
        <translation>Zeitverschiebung hinzufügen</translation>
    </message>
    <message>
        <source>Edit the scenes</source>
        <translation>Szenen bearbeiten</translation>
    </message>
    <message>
        <source>Quit the Scenes Editor</source>
        <translation>Szeneneditor beenden</translation>
    </message>
    <message>
        <source>Save the scn file</source>
        <translation>Szenendatei speichern</translation>
    </message>
    <message>
        <source>Delete a scene</source>
        <translation>Szene löschen</translation>
    </message>
    <message>
        <source>Insert a scene</source>
        <translation>Szene einfügen</translation>
    </message>
    <message>
        <source>List at right</source>
        <translation>Liste rechts</translation>
    </message>
    <message>
        <source>List at Left</source>
        <translation>Liste links</translation>
    </message>
    <message>
        <source>Display the video only</source>
        <translation>Nur das Video anzeigen</translation>
    </message>
    <message>
        <source>Complete Display</source>
        <translation>Vollständige Anzeige</translation>
    </message>
    <message>
        <source>Create a scn file by datecode</source>
        <translation>Szenendatei nach Datecode erstellen</translation>
    </message>
    <message>
        <source>Split in scenes</source>
        <translation>In Szenen aufteilen</translation>
    </message>
    <message>
        <source>Convert in type 2</source>
        <translation>In Typ 2 umwandeln</translation>
    </message>
    <message>
        <source>Recompress into DV type 2</source>
        <translation>In DV Typ 2 neu komprimieren</translation>
    </message>
    <message>
        <source>Fix the DV type 2</source>
        <translation>DV Typ 2 reparieren</translation>
    </message>
    <message>
        <source>Convert in NTSC</source>
        <translation>In NTSC umwandeln</translation>
    </message>
    <message>
        <source>Convert in Pal</source>
        <translation>In PAL umwandeln</translation>
    </message>
    <message>
        <source>Inlay in the video</source>
        <translation>Einblendung in das Video einbrennen</translation>
    </message>
    <message>
        <source>Fix a time difference</source>
        <translation>Zeitverschiebung korrigieren</translation>
    </message>
    <message>
        <source>Extract audio</source>
        <translation>Audio extrahieren</translation>
    </message>
    <message>
        <source>Create a scn file with content</source>
        <translation>Szenendatei nach Inhalt erstellen</translation>
    </message>
    <message>
        <source>Delete the scn file</source>
        <translation>Szenendatei löschen</translation>
    </message>
    <message>
        <source>Create a srt file with subtitles</source>
        <translation>SRT-Datei mit Untertiteln erstellen</translation>
    </message>
    <message>
        <source>Delete the srt file</source>
        <translation>SRT-Datei löschen</translation>
    </message>
    <message>
        <source>Export the scenes as text</source>
        <translation>Szenen als Text exportieren</translation>
    </message>
    <message>
        <source>Export the scenes to Excel</source>
        <translation>Szenen nach Excel exportieren</translation>
    </message>
    <message>
        <source>Open with Pelnix</source>
        <translation>Mit Pelnix öffnen</translation>
    </message>
    <message>
        <source>Play with the default media player</source>
        <translation>Mit dem Standard-Wiedergabeprogramm abspielen</translation>
    </message>
    <message>
        <source>Read the RIFF header</source>
        <translation>RIFF-Header lesen</translation>
    </message>
    <message>
        <source>Fix the video framerate</source>
        <translation>Bildrate des Videos korrigieren</translation>
    </message>
    <message>
        <source>Change the codec</source>
        <translation>Codec ändern</translation>
    </message>
    <message>
        <source>Add datecode</source>
        <translation>Datecode hinzufügen</translation>
    </message>
    <message>
        <source>Add timecode</source>
        <translation>Timecode hinzufügen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Modify the date of file</source>
        <translation>Dateidatum ändern</translation>
    </message>
    <message>
        <source>Shorten the name</source>
        <translation>Namen kürzen</translation>
    </message>
    <message>
        <source>Export the scenes to OOo.Calc</source>
        <translation>Szenen nach OOo.Calc exportieren</translation>
    </message>
    <message>
        <source>Export the scenes to OOo.Writer</source>
        <translation>Szenen nach OOo.Writer exportieren</translation>
    </message>
    <message>
        <source>Export the scenes to Word</source>
        <translation>Szenen nach Word exportieren</translation>
    </message>
    <message>
        <source>Convert to 16x9</source>
        <translation>In 16x9 umwandeln</translation>
    </message>
    <message>
        <source>Convert to 4x3</source>
        <translation>In 4x3 umwandeln</translation>
    </message>
    <message>
        <source>Copy the current image to the clipboard</source>
        <translation>Aktuelles Bild in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Create a scn file with fixed durations</source>
        <translation>Szenendatei mit festen Zeitabständen erstellen</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Scenes</source>
        <translation>Szenen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Interface</source>
        <translation>Oberfläche</translation>
    </message>
    <message>
        <source>Reduced size</source>
        <translation>Verkleinerte Ansicht</translation>
    </message>
    <message>
        <source>Edit the title</source>
        <translation>Titel bearbeiten</translation>
    </message>
    <message>
        <source>Finish editing titles</source>
        <translation>Bearbeitung der Titel beenden</translation>
    </message>
    <message>
        <source>Deinterlace</source>
        <translation>Deinterlacing aktivieren</translation>
    </message>
    <message>
        <source>Stop deinterlacing</source>
        <translation>Deinterlacing beenden</translation>
    </message>
    <message>
        <source>Total duration of videos</source>
        <translation>Gesamtdauer der Videos</translation>
    </message>
    <message>
        <source>Overwrite a datecode</source>
        <translation>Datecode überschreiben</translation>
    </message>
    <message>
        <source>Export for sharing</source>
        <translation>Zum Teilen exportieren</translation>
    </message>
    <message>
        <source>Rewrap</source>
        <translation>Neu verpacken</translation>
    </message>
    <message>
        <source>Go to the next damaged frame</source>
        <translation>Zum nächsten beschädigten Bild springen</translation>
    </message>
    <message>
        <source>Set the clock of this tape</source>
        <translation>Uhr dieses Bands stellen</translation>
    </message>
    <message>
        <source>Split in recordings</source>
        <translation>In Aufnahmen aufteilen</translation>
    </message>
    <message>
        <source>Export the catalogue</source>
        <translation>Katalog exportieren</translation>
    </message>
    <message>
        <source>Play both sound pairs mixed</source>
        <translation>Beide Tonpaare gemischt abspielen</translation>
    </message>
    <message>
        <source>Play the first sound pair</source>
        <translation>Erstes Tonpaar abspielen</translation>
    </message>
    <message>
        <source>Play the second sound pair</source>
        <translation>Zweites Tonpaar abspielen</translation>
    </message>
</context>
<context>
    <name>AppController</name>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>The current file has been aborted.</source>
        <translation>Die aktuelle Datei wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The command will be aborted.</source>
        <translation>Der Befehl wird abgebrochen.</translation>
    </message>
    <message>
        <source>Restoring the files from the previous session</source>
        <translation>Dateien der vorherigen Sitzung werden wiederhergestellt</translation>
    </message>
    <message>
        <source>Analysing %1</source>
        <translation>%1 wird analysiert</translation>
    </message>
    <message>
        <source>The file %1 is not a playlist: a playlist is a text file naming one video per line.</source>
        <translation>Die Datei %1 ist keine Wiedergabeliste: Eine Wiedergabeliste ist eine Textdatei, die ein Video pro Zeile nennt.</translation>
    </message>
</context>
<context>
    <name>AtomicFile</name>
    <message>
        <source>Cannot create &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht erstellt werden: %2</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Cannot patch &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht geändert werden: %2</translation>
    </message>
    <message>
        <source>Cannot replace &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht ersetzt werden: %2</translation>
    </message>
    <message>
        <source>Cannot create &quot;%1&quot;: a folder of that name is in the way.</source>
        <translation>„%1“ kann nicht erstellt werden: Es gibt bereits einen Ordner mit diesem Namen.</translation>
    </message>
    <message>
        <source>Stopped before its end: what was written is kept as &quot;%1&quot;, and &quot;%2&quot; is left as it was.</source>
        <translation>Vor dem Ende angehalten: Das bisher Geschriebene wird als „%1“ aufbewahrt, und „%2“ bleibt unverändert.</translation>
    </message>
</context>
<context>
    <name>AviMux</name>
    <message>
        <source>The AVI mux is connected to no file writer.</source>
        <translation>Der AVI-Multiplexer ist mit keinem Dateischreiber verbunden.</translation>
    </message>
    <message>
        <source>The AVI mux has no video stream to write.</source>
        <translation>Der AVI-Multiplexer hat keinen Videostream zum Schreiben.</translation>
    </message>
</context>
<context>
    <name>AviReader</name>
    <message>
        <source>The file is a RIFF file but no AVI file.</source>
        <translation>Die Datei ist eine RIFF-Datei, aber keine AVI-Datei.</translation>
    </message>
    <message>
        <source>The file is no AVI file.</source>
        <translation>Die Datei ist keine AVI-Datei.</translation>
    </message>
    <message>
        <source>The AVI file has no complete header list.</source>
        <translation>Die AVI-Datei hat keine vollständige Header-Liste.</translation>
    </message>
    <message>
        <source>The AVI file ends before its media data.</source>
        <translation>Die AVI-Datei endet vor ihren Mediendaten.</translation>
    </message>
    <message>
        <source>Stream %1 has no chunk %2.</source>
        <translation>Datenstrom %1 hat keinen Chunk %2.</translation>
    </message>
    <message>
        <source>The buffer is too small for chunk %1 of stream %2.</source>
        <translation>Der Puffer ist zu klein für Chunk %1 von Datenstrom %2.</translation>
    </message>
    <message>
        <source>Chunk %1 of stream %2 cannot be read: %3</source>
        <translation>Chunk %1 von Datenstrom %2 kann nicht gelesen werden: %3</translation>
    </message>
    <message>
        <source>The file ends inside chunk %1 of stream %2.</source>
        <translation>Die Datei endet innerhalb von Chunk %1 von Datenstrom %2.</translation>
    </message>
    <message>
        <source>The file ends before chunk %1 of stream %2.</source>
        <translation>Die Datei endet vor Chunk %1 von Datenstrom %2.</translation>
    </message>
    <message>
        <source>Chunk %1 of stream %2 is not where the index says.</source>
        <translation>Chunk %1 von Datenstrom %2 liegt nicht an der Stelle, die der Index angibt.</translation>
    </message>
</context>
<context>
    <name>AviSplitter</name>
    <message>
        <source>The AVI splitter reads only from a file source with a file loaded.</source>
        <translation>Der AVI-Splitter liest nur aus einer Dateiquelle, in die eine Datei geladen ist.</translation>
    </message>
    <message>
        <source>The %1 file has no video or sound stream that can be read.</source>
        <translation>Die %1-Datei enthält keinen lesbaren Video- oder Tonstream.</translation>
    </message>
</context>
<context>
    <name>AviWriter</name>
    <message>
        <source>A type 1 file carries its sound inside the DV frames.</source>
        <translation>Bei einer Datei vom Typ 1 steckt der Ton in den DV-Bildern.</translation>
    </message>
    <message>
        <source>A DV file has at most %1 sound streams.</source>
        <translation>Eine DV-Datei hat höchstens %1 Tondatenströme.</translation>
    </message>
    <message>
        <source>The sound format %1 Hz, %2 channels cannot be written.</source>
        <translation>Das Tonformat %1 Hz, %2 Kanäle kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The file is already closed.</source>
        <translation>Die Datei ist bereits geschlossen.</translation>
    </message>
    <message>
        <source>A %1 DV frame has %2 bytes, not %3.</source>
        <translation>Ein DV-Bild in %1 hat %2 Bytes, nicht %3.</translation>
    </message>
    <message>
        <source>The file has %1 sound streams, not %2.</source>
        <translation>Die Datei hat %1 Tondatenströme, nicht %2.</translation>
    </message>
    <message>
        <source>The sound of stream %1 is no whole number of samples.</source>
        <translation>Der Ton von Datenstrom %1 umfasst keine ganzzahlige Anzahl von Samples.</translation>
    </message>
    <message>
        <source>The file has reached the largest size its index can describe.</source>
        <translation>Die Datei hat die maximale Größe erreicht, die ihr Index beschreiben kann.</translation>
    </message>
</context>
<context>
    <name>BatchUser</name>
    <message>
        <source>%1 left</source>
        <translation>noch %1</translation>
    </message>
    <message>
        <source>Skipped: %1</source>
        <translation>Übersprungen: %1</translation>
    </message>
    <message>
        <source>%1 file</source>
        <translation>%1 Datei</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 Dateien</translation>
    </message>
    <message>
        <source>%1 error</source>
        <translation>%1 Fehler</translation>
    </message>
    <message>
        <source>%1 errors</source>
        <translation>%1 Fehler</translation>
    </message>
    <message>
        <source>Summary: %1 worked on, %2 skipped, %3</source>
        <translation>Zusammenfassung: %1 bearbeitet, %2 übersprungen, %3</translation>
    </message>
    <message>
        <source>; no file written.</source>
        <translation>; keine Datei geschrieben.</translation>
    </message>
    <message>
        <source>; written: %1.</source>
        <translation>; geschrieben: %1.</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>%1/%2 frames</source>
        <translation>%1/%2 Bilder</translation>
    </message>
    <message>
        <source>%1 fps</source>
        <translation>%1 fps</translation>
    </message>
    <message>
        <source>run %1%</source>
        <translation>gesamt %1%</translation>
    </message>
    <message>
        <source>file %1/%2</source>
        <translation>Datei %1/%2</translation>
    </message>
</context>
<context>
    <name>CatalogueWork</name>
    <message>
        <source>&quot;%1&quot; names no kind of catalogue: give csv, ods, xlsx, odt or docx.</source>
        <translation>„%1“ bezeichnet keine Katalogart: Geben Sie csv, ods, xlsx, odt oder docx an.</translation>
    </message>
</context>
<context>
    <name>ClockFault</name>
    <message>
        <source>(clock not set?)</source>
        <translation>(Uhr nicht gestellt?)</translation>
    </message>
    <message>
        <source>(clock set wrong?)</source>
        <translation>(Uhr falsch gestellt?)</translation>
    </message>
    <message>
        <source>(clock set back?)</source>
        <translation>(Uhr zurückgestellt?)</translation>
    </message>
</context>
<context>
    <name>CodecChoice</name>
    <message>
        <source>Do you want to change the codec &quot;%1&quot; from %2 to &quot;%3&quot; ?</source>
        <translation>Möchten Sie den Codec „%1“ der Datei %2 in „%3“ ändern?</translation>
    </message>
    <message>
        <source>personalized</source>
        <translation>benutzerdefiniert</translation>
    </message>
</context>
<context>
    <name>CodecDialog</name>
    <message>
        <source>Change the video codec</source>
        <translation>Video-Codec ändern</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>&amp;personalized</source>
        <translation>&amp;benutzerdefiniert</translation>
    </message>
    <message>
        <source>Indicate the personalized codec (4 characters)</source>
        <translation>Geben Sie den benutzerdefinierten Codec an (4 Zeichen)</translation>
    </message>
    <message>
        <source>Personalized c&amp;odec</source>
        <translation>Benutzerdefinierter C&amp;odec</translation>
    </message>
    <message>
        <source>Validate the change of codec.</source>
        <translation>Codec-Änderung bestätigen.</translation>
    </message>
    <message>
        <source>&amp;Abort</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>ColorConverter</name>
    <message>
        <source>The colour converter does not know the type of its input.</source>
        <translation>Der Farbraumkonverter kennt den Typ seiner Eingabe nicht.</translation>
    </message>
    <message>
        <source>A picture given to the colour converter is too short.</source>
        <translation>Ein an den Farbraumkonverter übergebenes Bild ist zu kurz.</translation>
    </message>
    <message>
        <source>The colour converter&apos;s buffer is too small.</source>
        <translation>Der Puffer des Farbraumkonverters ist zu klein.</translation>
    </message>
    <message>
        <source>The picture could not be converted.</source>
        <translation>Das Bild konnte nicht umgewandelt werden.</translation>
    </message>
</context>
<context>
    <name>Command</name>
    <message>
        <source>If you answer &quot;Yes to all&quot; or &quot;No to all&quot;, no more confirmation will be requested.</source>
        <translation>Wenn Sie mit „Ja, alle“ oder „Nein, alle“ antworten, wird keine weitere Bestätigung angefordert.</translation>
    </message>
    <message>
        <source>If you answer &quot;All&quot;, then no more confirmation will be requested</source>
        <translation>Wenn Sie mit „Ja, alle“ oder „Nein, alle“ antworten, wird keine weitere Bestätigung angefordert</translation>
    </message>
    <message>
        <source>If you answer &quot;All&quot;, then no more confirmation will be requested.</source>
        <translation>Wenn Sie mit „Ja, alle“ oder „Nein, alle“ antworten, wird keine weitere Bestätigung angefordert.</translation>
    </message>
    <message>
        <source>%1 is incomplete: it holds only the first %2 of %3.</source>
        <translation>%1 ist unvollständig: Die Datei enthält nur die ersten %2 von %3.</translation>
    </message>
    <message>
        <source>%1 failed for %2.</source>
        <translation>„%1“ ist für %2 fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Do you really want to delete the existing file %1?</source>
        <translation>Möchten Sie die vorhandene Datei %1 wirklich löschen?</translation>
    </message>
    <message>
        <source>Do you really want to delete the existing file %1</source>
        <translation>Möchten Sie die vorhandene Datei %1 wirklich löschen</translation>
    </message>
    <message>
        <source>The media graph could not be started.</source>
        <translation>Der Mediengraph konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>The media graph failed.</source>
        <translation>Der Mediengraph ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Do you want to rename %1 to %2 ?</source>
        <translation>Möchten Sie %1 in %2 umbenennen?</translation>
    </message>
</context>
<context>
    <name>CommandEngine</name>
    <message>
        <source>The command met an error it could not describe.</source>
        <translation>Der Befehl ist auf einen Fehler gestoßen, den er nicht beschreiben kann.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 does not apply to %2.</source>
        <translation>„%1“ lässt sich nicht anwenden auf %2.</translation>
    </message>
    <message>
        <source>%1 applies to none of the files:
%2.</source>
        <translation>„%1“ lässt sich auf keine der Dateien anwenden:
%2.</translation>
    </message>
    <message>
        <source>The command has been aborted after the work on %1, which could not be stopped.</source>
        <translation>Der Befehl wurde nach der Bearbeitung von %1 abgebrochen, die nicht angehalten werden konnte.</translation>
    </message>
    <message>
        <source>The work on %1 could not be stopped and has been completed.</source>
        <translation>Die Bearbeitung von %1 konnte nicht angehalten werden und wurde abgeschlossen.</translation>
    </message>
    <message>
        <source>The command has been aborted before the work on %1.</source>
        <translation>Der Befehl wurde vor der Bearbeitung von %1 abgebrochen.</translation>
    </message>
    <message>
        <source>The work on %1 has been aborted before it began.</source>
        <translation>Die Bearbeitung von %1 wurde abgebrochen, bevor sie begonnen hat.</translation>
    </message>
    <message>
        <source>The command has been aborted during the work on %1.</source>
        <translation>Der Befehl wurde während der Bearbeitung von %1 abgebrochen.</translation>
    </message>
    <message>
        <source>The work on %1 has been aborted.</source>
        <translation>Die Bearbeitung von %1 wurde abgebrochen.</translation>
    </message>
    <message>
        <source>%1: left out, as the question was answered No to all.</source>
        <translation>%1: ausgelassen, da die Frage mit „Nein, alle“ beantwortet wurde.</translation>
    </message>
    <message>
        <source>%1 could not be deleted: %2</source>
        <translation>%1 konnte nicht gelöscht werden: %2</translation>
    </message>
    <message>
        <source>%1 could not be renamed to %2: %3</source>
        <translation>%1 konnte nicht in %2 umbenannt werden: %3</translation>
    </message>
    <message>
        <source>%1 is no longer there to be renamed.</source>
        <translation>%1 ist nicht mehr vorhanden und kann daher nicht umbenannt werden.</translation>
    </message>
</context>
<context>
    <name>CommandLineHelp</name>
    <message>
        <source>usage: morvik [ARG...]
       morvik --info [--json] [--prefs FILE] [--set NAME=VALUE]... FILE.avi...
       morvik --frames [--json | --csv] FILE.avi...
       morvik --riff FILE.avi...
       morvik --health [--json] FILE.avi...
       morvik --recordings [--json | --csv] FILE.avi | FOLDER...
       morvik --thumbnail -s SIZE FILE OUTPUT.png
       morvik --completion bash|zsh
       morvik --manual-page
       morvik --batch [--yes | --no] [--prefs FILE] [--set NAME=VALUE]... ARG...
       morvik --help
       morvik --version

--verbose, anywhere among the arguments, shows FFmpeg&apos;s own messages as it writes them;
without it they are counted and summed up once per file (&quot;312 damaged blocks were
concealed in NAME.&quot;).

Without --info, --frames, --riff or --batch the window opens and runs ARG once it is shown.
ARG is what the window&apos;s command line takes: a bare file, folder or playlist to open,
or a switch with its prefix: /switch (run, or switch over), +switch (on), -switch (off),
with a value after &quot;=&quot; (/l=/videos opens that folder); the Switches column shows the
value each switch takes. In a --batch run questions are answered No to all unless
--yes is given.
Preferences for one --batch or --info run, never saved: --prefs FILE reads a preferences
file (the [\Software\Quenlor\Morvik] section of stored keys, as the window reads its own)
in place of yours; --set NAME=VALUE, repeatable, gives one setting over them (see Settings
below); --info takes the date pattern of the list from them (display.datecode_format).
Selection: a command works on the selected files and leaves selected the files it worked on;
a file it skipped or could not take is no longer selected. On the command line and in a
script /a (selectall) selects every file of the list; in the window Ctrl+A switches
between all the files and the focused one.
--json writes one object a line, named and measured alike in every report, as the JSON
Schemas installed in share/morvik/schemas/ (info, frames, recordings, health) describe.
--health sums up what a tape gave: damaged frames, sound errors, missing packs, timecode
and date breaks, and dates a camera&apos;s clock cannot have been right about.
--recordings lists every recording (where the datecode scan cuts) of the DV files given
and of those in the folders given and below: frames, dates, timecodes and format.
--thumbnail writes the first picture of FILE, at its shape and within SIZE x SIZE pixels,
as a PNG file, for file managers (the thumbnailer installed with the program).
--completion prints the shell&apos;s completion of these options, the switches and file names.
--manual-page prints this help as the manual page morvik(1), in roff.
Exit status: 0 everything asked was done, 1 an error was reported, a file could not be
read or a command skipped a file it was given (a question answered No, a file it does not
apply to), or no display for the window; 2 unusable command line (the message names the
argument), 130 interrupted.
</source>
        <translation>Aufruf: morvik [ARG...]
        morvik --info [--json] [--prefs FILE] [--set NAME=VALUE]... FILE.avi...
        morvik --frames [--json | --csv] FILE.avi...
        morvik --riff FILE.avi...
        morvik --health [--json] FILE.avi...
        morvik --recordings [--json | --csv] FILE.avi | FOLDER...
        morvik --thumbnail -s SIZE FILE OUTPUT.png
        morvik --completion bash|zsh
        morvik --manual-page
        morvik --batch [--yes | --no] [--prefs FILE] [--set NAME=VALUE]... ARG...
        morvik --help
        morvik --version

--verbose, an beliebiger Stelle unter den Argumenten, zeigt die eigenen Meldungen von FFmpeg
so, wie es sie schreibt; ohne diese Option werden sie gezählt und einmal pro Datei
zusammengefasst („312 beschädigte Blöcke wurden in NAME verdeckt.“).

Ohne --info, --frames, --riff oder --batch öffnet sich das Fenster und führt ARG aus, sobald
es angezeigt wird. ARG ist, was die Befehlszeile des Fensters annimmt: eine Datei, ein Ordner
oder eine Wiedergabeliste zum Öffnen oder ein Schalter mit seinem Präfix: /schalter
(ausführen oder umschalten), +schalter (ein), -schalter (aus), mit einem Wert nach „=“
(/l=/videos öffnet diesen Ordner); die Spalte Schalter zeigt den Wert, den jeder Schalter
annimmt. Bei einer Stapelverarbeitung (--batch) werden Fragen mit „Nein, alle“ beantwortet,
sofern nicht --yes angegeben ist.
Einstellungen für einen einzelnen --batch- oder --info-Lauf, die nie gespeichert werden:
--prefs FILE liest eine Einstellungsdatei (den Abschnitt [\Software\Quenlor\Morvik] mit
gespeicherten Schlüsseln, so wie das Fenster seine eigene liest) anstelle Ihrer eigenen;
--set NAME=VALUE, wiederholbar, setzt eine Einstellung darüber (siehe Einstellungen unten);
--info übernimmt daraus das Datumsmuster der Liste (display.datecode_format).
Auswahl: Ein Befehl arbeitet mit den ausgewählten Dateien und lässt die Dateien ausgewählt,
die er bearbeitet hat; eine Datei, die er übersprungen hat oder nicht übernehmen konnte, ist
nicht mehr ausgewählt. In der Befehlszeile und in einem Skript wählt /a (selectall) jede
Datei der Liste aus; im Fenster wechselt Strg+A zwischen allen Dateien und der fokussierten.
--json schreibt ein Objekt pro Zeile, in jedem Bericht gleich benannt und gemessen, wie es die
in share/morvik/schemas/ installierten JSON-Schemas (info, frames, recordings, health)
beschreiben.
--health fasst zusammen, was ein Band ergeben hat: beschädigte Bilder, Tonfehler, fehlende
Packs, Timecode- und Datumssprünge sowie Datumsangaben, bei denen die Uhr der Kamera nicht
richtig gegangen sein kann.
--recordings listet jede Aufnahme (dort, wo die Datecode-Analyse schneidet) der angegebenen
DV-Dateien und der Dateien in den angegebenen Ordnern und darunter auf: Bilder,
Datumsangaben, Timecodes und Format.
--thumbnail schreibt das erste Bild von FILE in seinem Seitenverhältnis und innerhalb von
SIZE x SIZE Pixeln als PNG-Datei, für Dateimanager (der mit dem Programm installierte
Vorschaubild-Erzeuger).
--completion gibt die Shell-Vervollständigung dieser Optionen, der Schalter und der
Dateinamen aus.
--manual-page gibt diese Hilfe als Handbuchseite morvik(1) im roff-Format aus.
Rückgabewert: 0 alles Verlangte wurde erledigt, 1 ein Fehler wurde gemeldet, eine Datei
konnte nicht gelesen werden oder ein Befehl hat eine ihm übergebene Datei übersprungen (eine
mit Nein beantwortete Frage, eine Datei, für die er nicht gilt) oder es gibt keine Anzeige
für das Fenster; 2 unbrauchbare Befehlszeile (die Meldung nennt das Argument),
130 unterbrochen.
</translation>
    </message>
    <message>
        <source>Settings (--set NAME=VALUE; the stored key it stands for in a --prefs file):</source>
        <translation>Einstellungen (--set NAME=VALUE; der gespeicherte Schlüssel, für den sie in einer --prefs-Datei steht):</translation>
    </message>
    <message>
        <source>Actions:</source>
        <translation>Aktionen:</translation>
    </message>
</context>
<context>
    <name>CommandRows</name>
    <message>
        <source>Parent folder</source>
        <translation>Übergeordneter Ordner</translation>
    </message>
    <message>
        <source>Delete the files</source>
        <translation>Dateien löschen</translation>
    </message>
    <message>
        <source>Open with...</source>
        <translation>Öffnen mit...</translation>
    </message>
    <message>
        <source>Add a time difference</source>
        <translation>Zeitverschiebung hinzufügen</translation>
    </message>
    <message>
        <source>Convert in type 1</source>
        <translation>In Typ 1 umwandeln</translation>
    </message>
    <message>
        <source>Converting %s in type 1</source>
        <translation>%s wird in Typ 1 umgewandelt</translation>
    </message>
    <message>
        <source>An error occured while converting %s in type 1</source>
        <translation>Beim Umwandeln von %s in Typ 1 ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>Create a scn file by datecode</source>
        <translation>Szenendatei nach Datecode erstellen</translation>
    </message>
    <message>
        <source>Creating a scn file for %s by datecode</source>
        <translation>Szenendatei für %s wird nach Datecode erstellt</translation>
    </message>
    <message>
        <source>Error while creating a scn file for %s </source>
        <translation>Fehler beim Erstellen einer Szenendatei für %s </translation>
    </message>
    <message>
        <source>Split in scenes</source>
        <translation>In Szenen aufteilen</translation>
    </message>
    <message>
        <source>Extracting from %s the scene %d </source>
        <translation>Aus %s wird die Szene %d extrahiert </translation>
    </message>
    <message>
        <source>An error occured while extracting scenes from %s</source>
        <translation>Beim Extrahieren der Szenen aus %s ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>Convert in type 2</source>
        <translation>In Typ 2 umwandeln</translation>
    </message>
    <message>
        <source>Converting %s in type 2</source>
        <translation>%s wird in Typ 2 umgewandelt</translation>
    </message>
    <message>
        <source>An error occured while converting %s in type 2</source>
        <translation>Beim Umwandeln von %s in Typ 2 ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>Recompress into DV type 2</source>
        <translation>In DV Typ 2 neu komprimieren</translation>
    </message>
    <message>
        <source>Compressing %s in DV type 2</source>
        <translation>%s wird in DV Typ 2 komprimiert</translation>
    </message>
    <message>
        <source>An error occured while compressing %s in DV type 2</source>
        <translation>Beim Komprimieren von %s in DV Typ 2 ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>Fix the DV type 2</source>
        <translation>DV Typ 2 reparieren</translation>
    </message>
    <message>
        <source>Fixing %s as video of type 2</source>
        <translation>%s wird als Video vom Typ 2 repariert</translation>
    </message>
    <message>
        <source>An error occured while fixing %s as video of type 2</source>
        <translation>Beim Reparieren von %s als Video vom Typ 2 ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>Convert in NTSC</source>
        <translation>In NTSC umwandeln</translation>
    </message>
    <message>
        <source>Converting %s in NTSC</source>
        <translation>%s wird in NTSC umgewandelt</translation>
    </message>
    <message>
        <source>An error occured while converting %s in NTSC</source>
        <translation>Beim Umwandeln von %s in NTSC ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>Convert in Pal</source>
        <translation>In PAL umwandeln</translation>
    </message>
    <message>
        <source>Converting %s in Pal</source>
        <translation>%s wird in PAL umgewandelt</translation>
    </message>
    <message>
        <source>An error occured while converting %s in Pal</source>
        <translation>Beim Umwandeln von %s in PAL ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>Inlay in the video</source>
        <translation>Einblendung in das Video einbrennen</translation>
    </message>
    <message>
        <source>Inlaying in %s</source>
        <translation>Einblendung wird in %s eingebrannt</translation>
    </message>
    <message>
        <source>An error occured while inlaying in %s</source>
        <translation>Beim Einbrennen der Einblendung in %s ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>Fix a time difference</source>
        <translation>Zeitverschiebung korrigieren</translation>
    </message>
    <message>
        <source>Setting a time difference in %s</source>
        <translation>Zeitverschiebung wird auf %s angewendet</translation>
    </message>
    <message>
        <source>An eror occured while setting a time difference in %s</source>
        <translation>Beim Anwenden einer Zeitverschiebung auf %s ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>Extract audio</source>
        <translation>Audio extrahieren</translation>
    </message>
    <message>
        <source>Extracting audio from %s</source>
        <translation>Ton wird aus %s extrahiert</translation>
    </message>
    <message>
        <source>An error occured while extracting audio from %s</source>
        <translation>Beim Extrahieren des Tons aus %s ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>Create a scn file with content</source>
        <translation>Szenendatei nach Inhalt erstellen</translation>
    </message>
    <message>
        <source>Creating a scn file by content for %s</source>
        <translation>Szenendatei für %s wird nach Inhalt erstellt</translation>
    </message>
    <message>
        <source>An error occured while creating a scn file by content for %s</source>
        <translation>Beim Erstellen einer Szenendatei nach Inhalt für %s ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>Create a srt file with subtitles</source>
        <translation>SRT-Datei mit Untertiteln erstellen</translation>
    </message>
    <message>
        <source>Creating a srt file for %s</source>
        <translation>SRT-Datei für %s wird erstellt</translation>
    </message>
    <message>
        <source>An error occured while creating a srt file for %s</source>
        <translation>Beim Erstellen einer SRT-Datei für %s ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>Delete the srt file</source>
        <translation>SRT-Datei löschen</translation>
    </message>
    <message>
        <source>Deleting the srt file of %s</source>
        <translation>SRT-Datei von %s wird gelöscht</translation>
    </message>
    <message>
        <source>An error occured while deleting the srt file of %s</source>
        <translation>Beim Löschen der SRT-Datei von %s ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>Delete the scn file</source>
        <translation>Szenendatei löschen</translation>
    </message>
    <message>
        <source>Deleting the scn file of %s</source>
        <translation>Szenendatei von %s wird gelöscht</translation>
    </message>
    <message>
        <source>An error occured while deleting the scn file of %s</source>
        <translation>Beim Löschen der Szenendatei von %s ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>Open with Pelnix</source>
        <translation>Mit Pelnix öffnen</translation>
    </message>
    <message>
        <source>Play with the default media player</source>
        <translation>Mit dem Standard-Wiedergabeprogramm abspielen</translation>
    </message>
    <message>
        <source>Change the codec</source>
        <translation>Codec ändern</translation>
    </message>
    <message>
        <source>Fix the video framerate</source>
        <translation>Bildrate des Videos korrigieren</translation>
    </message>
    <message>
        <source>Shorten the name</source>
        <translation>Namen kürzen</translation>
    </message>
    <message>
        <source>Add datecode</source>
        <translation>Datecode hinzufügen</translation>
    </message>
    <message>
        <source>Add timecode</source>
        <translation>Timecode hinzufügen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Modify the date of file</source>
        <translation>Dateidatum ändern</translation>
    </message>
    <message>
        <source>Export the scenes as text</source>
        <translation>Szenen als Text exportieren</translation>
    </message>
    <message>
        <source>Exporting the scenes of %s  to a  text file</source>
        <translation>Szenen von %s werden in eine Textdatei exportiert</translation>
    </message>
    <message>
        <source>Error while exporting the scenes of %s to a text file</source>
        <translation>Fehler beim Exportieren der Szenen von %s in eine Textdatei</translation>
    </message>
    <message>
        <source>Export the scenes to Excel</source>
        <translation>Szenen nach Excel exportieren</translation>
    </message>
    <message>
        <source>Exporting the scenes of %s to Excel</source>
        <translation>Szenen von %s werden nach Excel exportiert</translation>
    </message>
    <message>
        <source>Error while exporting the scenes of %s to Excel</source>
        <translation>Fehler beim Exportieren der Szenen von %s nach Excel</translation>
    </message>
    <message>
        <source>Export the scenes to Word</source>
        <translation>Szenen nach Word exportieren</translation>
    </message>
    <message>
        <source>Exporting the scenes of %s to Word</source>
        <translation>Szenen von %s werden nach Word exportiert</translation>
    </message>
    <message>
        <source>Error while exporting the scenes of %s to Word</source>
        <translation>Fehler beim Exportieren der Szenen von %s nach Word</translation>
    </message>
    <message>
        <source>Export the scenes to OOo.Calc</source>
        <translation>Szenen nach OOo.Calc exportieren</translation>
    </message>
    <message>
        <source>Exporting the scenes of %s to OOo.Calc</source>
        <translation>Szenen von %s werden nach OOo.Calc exportiert</translation>
    </message>
    <message>
        <source>Error while exporting the scenes of %s to OOo.Calc</source>
        <translation>Fehler beim Exportieren der Szenen von %s nach OOo.Calc</translation>
    </message>
    <message>
        <source>Export the scenes to OOo.Writer</source>
        <translation>Szenen nach OOo.Writer exportieren</translation>
    </message>
    <message>
        <source>Exporting the scenes of %s to OOo.Writer</source>
        <translation>Szenen von %s werden nach OOo.Writer exportiert</translation>
    </message>
    <message>
        <source>Error while exporting the scenes of  %s to OOo.Writer</source>
        <translation>Fehler beim Exportieren der Szenen von %s nach OOo.Writer</translation>
    </message>
    <message>
        <source>Convert to 16x9</source>
        <translation>In 16x9 umwandeln</translation>
    </message>
    <message>
        <source>Converting %s to 16x9</source>
        <translation>%s wird in 16x9 umgewandelt</translation>
    </message>
    <message>
        <source>An error occured while converting %s to 16x9</source>
        <translation>Beim Umwandeln von %s in 16x9 ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>Convert to 4x3</source>
        <translation>In 4x3 umwandeln</translation>
    </message>
    <message>
        <source>Converting %s to 4x3</source>
        <translation>%s wird in 4x3 umgewandelt</translation>
    </message>
    <message>
        <source>Error while converting %s to 4x3</source>
        <translation>Fehler beim Umwandeln von %s in 4x3</translation>
    </message>
    <message>
        <source>Create a scn file with fixed durations</source>
        <translation>Szenendatei mit festen Zeitabständen erstellen</translation>
    </message>
    <message>
        <source>Creating a scn file for %s with fixed durations</source>
        <translation>Szenendatei mit fester Szenendauer für %s wird erstellt</translation>
    </message>
    <message>
        <source>Overwrite a datecode</source>
        <translation>Datecode überschreiben</translation>
    </message>
    <message>
        <source>While overwriting a datecode in %s</source>
        <translation>Datecode in %s wird überschrieben</translation>
    </message>
    <message>
        <source>Error while overwriting a datecode in %s</source>
        <translation>Fehler beim Überschreiben des Datecodes in %s</translation>
    </message>
    <message>
        <source>Export for sharing</source>
        <translation>Zum Teilen exportieren</translation>
    </message>
    <message>
        <source>Exporting %s for sharing</source>
        <translation>%s wird zum Teilen exportiert</translation>
    </message>
    <message>
        <source>An error occurred while exporting %s for sharing</source>
        <translation>Beim Exportieren von %s zum Teilen ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>Rewrap</source>
        <translation>Neu verpacken</translation>
    </message>
    <message>
        <source>Rewrapping %s</source>
        <translation>%s wird neu verpackt</translation>
    </message>
    <message>
        <source>An error occurred while rewrapping %s</source>
        <translation>Beim Neuverpacken von %s ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>Set the clock of this tape</source>
        <translation>Uhr dieses Bands stellen</translation>
    </message>
    <message>
        <source>Setting the clock of %s</source>
        <translation>Uhr von %s wird gestellt</translation>
    </message>
    <message>
        <source>An error occurred while setting the clock of %s</source>
        <translation>Beim Stellen der Uhr von %s ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>Split in recordings</source>
        <translation>In Aufnahmen aufteilen</translation>
    </message>
    <message>
        <source>Splitting %s in its recordings</source>
        <translation>%s wird in seine Aufnahmen aufgeteilt</translation>
    </message>
    <message>
        <source>An error occurred while splitting %s in its recordings</source>
        <translation>Beim Aufteilen von %s in seine Aufnahmen ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>Export the catalogue</source>
        <translation>Katalog exportieren</translation>
    </message>
    <message>
        <source>Adding the recordings of %s to the catalogue</source>
        <translation>Aufnahmen von %s werden in den Katalog aufgenommen</translation>
    </message>
    <message>
        <source>An error occurred while adding the recordings of %s to the catalogue</source>
        <translation>Beim Aufnehmen der Aufnahmen von %s in den Katalog ist ein Fehler aufgetreten</translation>
    </message>
</context>
<context>
    <name>CommandTable</name>
    <message>
        <source>There is no conversion graph to build on.</source>
        <translation>Es gibt keinen Umwandlungsgraphen, auf dem aufgebaut werden kann.</translation>
    </message>
</context>
<context>
    <name>ContainerMux</name>
    <message>
        <source>The container mux is connected to no file writer.</source>
        <translation>Der Container-Multiplexer ist mit keinem Dateischreiber verbunden.</translation>
    </message>
    <message>
        <source>The container mux has no video stream to write.</source>
        <translation>Der Container-Multiplexer hat keinen Videostream zum Schreiben.</translation>
    </message>
    <message>
        <source>The video to write holds no DV frame that FFmpeg knows.</source>
        <translation>Das zu schreibende Video enthält kein DV-Bild, das FFmpeg kennt.</translation>
    </message>
    <message>
        <source>The %1 writer is not available in the media libraries (%2).</source>
        <translation>Der %1-Schreiber ist in den Medienbibliotheken nicht verfügbar (%2).</translation>
    </message>
    <message>
        <source>There is not enough memory to write %1.</source>
        <translation>Zum Schreiben von %1 ist nicht genügend Speicher vorhanden.</translation>
    </message>
    <message>
        <source>%1 could not be begun as a %2 file (%3).</source>
        <translation>%1 konnte nicht als %2-Datei begonnen werden (%3).</translation>
    </message>
    <message>
        <source>%1 could not be written into %2 (%3).</source>
        <translation>%1 konnte nicht in %2 geschrieben werden (%3).</translation>
    </message>
    <message>
        <source>The sound</source>
        <translation>Der Ton</translation>
    </message>
    <message>
        <source>A frame</source>
        <translation>Ein Bild</translation>
    </message>
    <message>
        <source>No DV frame came to be written into %1.</source>
        <translation>Es wurde kein DV-Bild in %1 geschrieben.</translation>
    </message>
    <message>
        <source>%1 could not be finished (%2).</source>
        <translation>%1 konnte nicht abgeschlossen werden (%2).</translation>
    </message>
</context>
<context>
    <name>ContainerOpen</name>
    <message>
        <source>The file is empty.</source>
        <translation>Die Datei ist leer.</translation>
    </message>
    <message>
        <source>The file is an MPEG transport stream, such as HDV, not DV: Morvik reads DV only.</source>
        <translation>Die Datei ist ein MPEG-Transportstrom wie HDV, kein DV: Morvik liest nur DV.</translation>
    </message>
    <message>
        <source>The file is no AVI file and no DV file.</source>
        <translation>Die Datei ist weder eine AVI- noch eine DV-Datei.</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>Die Datei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The file is a %1 file: Morvik reads DV in AVI and raw DV files.</source>
        <translation>Die Datei ist eine %1-Datei: Morvik liest DV aus AVI- und Roh-DV-Dateien.</translation>
    </message>
</context>
<context>
    <name>ConversionGraphs</name>
    <message>
        <source>The file could not be read as an AVI file.</source>
        <translation>Die Datei konnte nicht als AVI-Datei gelesen werden.</translation>
    </message>
    <message>
        <source>The conversion graph could not connect &quot;%1&quot; to &quot;%2&quot;.</source>
        <translation>Der Umwandlungsgraph konnte „%1“ nicht mit „%2“ verbinden.</translation>
    </message>
    <message>
        <source>The conversion graph could not be built.</source>
        <translation>Der Umwandlungsgraph konnte nicht aufgebaut werden.</translation>
    </message>
    <message>
        <source>The conversion graph gives no position to follow.</source>
        <translation>Der Umwandlungsgraph liefert keine Position, die verfolgt werden kann.</translation>
    </message>
    <message>
        <source>The file has no DV video stream.</source>
        <translation>Die Datei enthält keinen DV-Videostream.</translation>
    </message>
    <message>
        <source>The file has no stream to convert.</source>
        <translation>Die Datei enthält keinen umzuwandelnden Stream.</translation>
    </message>
    <message>
        <source>The file has no video stream that can be decoded.</source>
        <translation>Die Datei enthält keinen dekodierbaren Videostream.</translation>
    </message>
    <message>
        <source>The file has no interleaved DV stream.</source>
        <translation>Die Datei enthält keinen verschachtelten DV-Stream (Bild und Ton).</translation>
    </message>
    <message>
        <source>The file has no sound stream.</source>
        <translation>Die Datei enthält keinen Tonstream.</translation>
    </message>
</context>
<context>
    <name>DatecodeDialog</name>
    <message>
        <source>Overwrite a datecode</source>
        <translation>Datecode überschreiben</translation>
    </message>
    <message>
        <source>Date of Start</source>
        <translation>Startdatum</translation>
    </message>
    <message>
        <source>&amp;Date:</source>
        <translation>&amp;Datum:</translation>
    </message>
    <message>
        <source>&amp;Time:</source>
        <translation>&amp;Uhrzeit:</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Launch the conversion for the new datecode</source>
        <translation>Umwandlung für den neuen Datecode starten</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Close this window without launching the conversion</source>
        <translation>Dieses Fenster schließen, ohne die Umwandlung zu starten</translation>
    </message>
    <message>
        <source>The first frame of each copy gets this date and time; the frames after it count on from there.</source>
        <translation>Das erste Bild jeder Kopie erhält dieses Datum und diese Uhrzeit; die folgenden Bilder zählen von dort aus weiter.</translation>
    </message>
</context>
<context>
    <name>DeinterlaceFilter</name>
    <message>
        <source>The deinterlacer cannot take pictures of this size.</source>
        <translation>Der Deinterlacer kann keine Bilder dieser Größe verarbeiten.</translation>
    </message>
    <message>
        <source>A picture given to the deinterlacer is too short.</source>
        <translation>Ein an den Deinterlacer übergebenes Bild ist zu kurz.</translation>
    </message>
</context>
<context>
    <name>DesktopEntry</name>
    <message>
        <source>Shortcut to %1</source>
        <translation>Verknüpfung zu %1</translation>
    </message>
</context>
<context>
    <name>Destinations</name>
    <message>
        <source>If yes, it will be moved to the trash.</source>
        <translation>Wenn ja, wird sie in den Papierkorb verschoben.</translation>
    </message>
    <message>
        <source>Do you really want to delete the file %1 ?</source>
        <translation>Möchten Sie die Datei %1 wirklich löschen?</translation>
    </message>
    <message>
        <source>Do you really want to delete this file?</source>
        <translation>Möchten Sie diese Datei wirklich löschen?</translation>
    </message>
</context>
<context>
    <name>DetailedList</name>
    <message>
        <source>Duration of selected videos  = </source>
        <translation>Dauer der ausgewählten Videos  = </translation>
    </message>
    <message>
        <source>Total duration of all videos listed = </source>
        <translation>Gesamtdauer aller aufgelisteten Videos = </translation>
    </message>
</context>
<context>
    <name>DvEncoderFilter</name>
    <message>
        <source>The DV video encoder does not know the type of its input.</source>
        <translation>Der DV-Videoencoder kennt den Typ seiner Eingabe nicht.</translation>
    </message>
    <message>
        <source>Out of memory while opening the DV video encoder.</source>
        <translation>Nicht genügend Speicher beim Öffnen des DV-Videoencoders.</translation>
    </message>
    <message>
        <source>The DV video encoder is not open.</source>
        <translation>Der DV-Videoencoder ist nicht geöffnet.</translation>
    </message>
    <message>
        <source>The DV video encoder was given a picture decoded only in part.</source>
        <translation>Der DV-Videoencoder hat ein nur teilweise dekodiertes Bild erhalten.</translation>
    </message>
    <message>
        <source>Out of memory in the DV video encoder.</source>
        <translation>Nicht genügend Speicher im DV-Videoencoder.</translation>
    </message>
    <message>
        <source>A picture given to the DV video encoder is too short.</source>
        <translation>Ein an den DV-Videoencoder übergebenes Bild ist zu kurz.</translation>
    </message>
    <message>
        <source>The picture could not be converted for the DV video encoder.</source>
        <translation>Das Bild konnte nicht für den DV-Videoencoder umgewandelt werden.</translation>
    </message>
</context>
<context>
    <name>DvFrameDecoder</name>
    <message>
        <source>The picture buffer is too small for the DV frame.</source>
        <translation>Der Bildpuffer ist zu klein für das DV-Bild.</translation>
    </message>
    <message>
        <source>The DV video decoder is not available in the media libraries.</source>
        <translation>Der DV-Videodecoder ist in den Medienbibliotheken nicht verfügbar.</translation>
    </message>
    <message>
        <source>The DV video decoder could not be opened.</source>
        <translation>Der DV-Videodecoder konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>A DV frame could not be decoded.</source>
        <translation>Ein DV-Bild konnte nicht dekodiert werden.</translation>
    </message>
    <message>
        <source>A DV frame&apos;s picture could not be converted to RGB.</source>
        <translation>Der Bildinhalt eines DV-Bildes konnte nicht in RGB umgewandelt werden.</translation>
    </message>
</context>
<context>
    <name>DvMuxer</name>
    <message>
        <source>The DV muxer has no video stream.</source>
        <translation>Der DV-Multiplexer hat keinen Videostream.</translation>
    </message>
</context>
<context>
    <name>DvVideoEncoder</name>
    <message>
        <source>The DV video encoder is not available in the media libraries.</source>
        <translation>Der DV-Videoencoder ist in den Medienbibliotheken nicht verfügbar.</translation>
    </message>
    <message>
        <source>Out of memory while opening the DV video encoder.</source>
        <translation>Nicht genügend Speicher beim Öffnen des DV-Videoencoders.</translation>
    </message>
    <message>
        <source>The DV video encoder could not be opened: %1</source>
        <translation>Der DV-Videoencoder konnte nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>The DV video encoder is not open.</source>
        <translation>Der DV-Videoencoder ist nicht geöffnet.</translation>
    </message>
    <message>
        <source>The DV frame buffer is too small.</source>
        <translation>Der DV-Bildpuffer ist zu klein.</translation>
    </message>
    <message>
        <source>DV encoding failed: %1</source>
        <translation>DV-Kodierung fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>The DV video encoder gave a frame of an unexpected size.</source>
        <translation>Der DV-Videoencoder hat ein Bild unerwarteter Größe geliefert.</translation>
    </message>
</context>
<context>
    <name>ExcelWriter</name>
    <message>
        <source>No temporary folder for the workbook: %1</source>
        <translation>Kein temporärer Ordner für die Arbeitsmappe: %1</translation>
    </message>
    <message>
        <source>The workbook could not be started in %1.</source>
        <translation>Die Arbeitsmappe konnte in %1 nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The workbook could not be made: %1.</source>
        <translation>Die Arbeitsmappe konnte nicht erstellt werden: %1.</translation>
    </message>
    <message>
        <source>The workbook made in %1 could not be read: %2</source>
        <translation>Die in %1 erstellte Arbeitsmappe konnte nicht gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>FileChoosers</name>
    <message>
        <source>PlayList (*.txt)</source>
        <translation>Wiedergabeliste (*.txt)</translation>
    </message>
    <message>
        <source>DV videos (%1)</source>
        <translation>DV-Videos (%1)</translation>
    </message>
    <message>
        <source>Select the folder containing the images to open</source>
        <translation>Wählen Sie den Ordner mit den zu öffnenden Videos</translation>
    </message>
    <message>
        <source>Scripts (*.txt)</source>
        <translation>Skripte (*.txt)</translation>
    </message>
</context>
<context>
    <name>FileInfoPanel</name>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>No sound: %1</source>
        <translation>Kein Ton: %1</translation>
    </message>
</context>
<context>
    <name>FileInfoTexts</name>
    <message>
        <source>Copy the datecode</source>
        <translation>Datecode kopieren</translation>
    </message>
    <message>
        <source>Copy the timecode</source>
        <translation>Timecode kopieren</translation>
    </message>
    <message>
        <source>Copy the codec</source>
        <translation>Codec kopieren</translation>
    </message>
    <message>
        <source>Copy the size of image</source>
        <translation>Bildgröße kopieren</translation>
    </message>
    <message>
        <source>Copy the duration</source>
        <translation>Dauer kopieren</translation>
    </message>
    <message>
        <source>Copy the framerate</source>
        <translation>Bildrate kopieren</translation>
    </message>
    <message>
        <source>Copy audio</source>
        <translation>Audioangaben kopieren</translation>
    </message>
    <message>
        <source>Copy the full name</source>
        <translation>Vollständigen Namen kopieren</translation>
    </message>
    <message>
        <source>Copy the short name</source>
        <translation>Kurznamen kopieren</translation>
    </message>
    <message>
        <source>Copy the file date</source>
        <translation>Dateidatum kopieren</translation>
    </message>
    <message>
        <source>Copy the size of file</source>
        <translation>Dateigröße kopieren</translation>
    </message>
    <message>
        <source>File     : </source>
        <translation>Datei    : </translation>
    </message>
    <message>
        <source>Size     : </source>
        <translation>Größe    : </translation>
    </message>
    <message>
        <source>Modified : </source>
        <translation>Geändert : </translation>
    </message>
    <message>
        <source>Datecode</source>
        <translation>Datecode</translation>
    </message>
    <message>
        <source>Timecode</source>
        <translation>Timecode</translation>
    </message>
    <message>
        <source>codec</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Fps</source>
        <translation>Bilder/s</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
</context>
<context>
    <name>FileList</name>
    <message>
        <source>%1 files selected among %2</source>
        <translation>%1 von %2 Dateien ausgewählt</translation>
    </message>
    <message>
        <source>One file selected among %1</source>
        <translation>Eine von %1 Dateien ausgewählt</translation>
    </message>
    <message>
        <source>No file selected among %1</source>
        <translation>Keine von %1 Dateien ausgewählt</translation>
    </message>
</context>
<context>
    <name>FileListModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Datecode</source>
        <translation>Datecode</translation>
    </message>
    <message>
        <source>Timecode</source>
        <translation>Timecode</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>File date</source>
        <translation>Dateidatum</translation>
    </message>
</context>
<context>
    <name>FileListView</name>
    <message>
        <source>%1 files on %2 - %3</source>
        <translation>%1 von %2 Dateien - %3</translation>
    </message>
    <message>
        <source>%1 file on %2 - %3</source>
        <translation>%1 von %2 Dateien - %3</translation>
    </message>
</context>
<context>
    <name>FileNames</name>
    <message>
        <source>the name is too long</source>
        <translation>Der Name ist zu lang</translation>
    </message>
</context>
<context>
    <name>FileRequirements</name>
    <message>
        <source>it is not an AVI file</source>
        <translation>sie ist keine AVI-Datei</translation>
    </message>
    <message>
        <source>it is a %1 file, not an AVI file</source>
        <translation>sie ist eine %1-Datei, keine AVI-Datei</translation>
    </message>
    <message>
        <source>it holds no DV video</source>
        <translation>sie enthält kein DV-Video</translation>
    </message>
    <message>
        <source>it holds DV video already</source>
        <translation>sie enthält bereits DV-Video</translation>
    </message>
    <message>
        <source>it is not of DV type 1</source>
        <translation>sie ist nicht vom DV-Typ 1</translation>
    </message>
    <message>
        <source>it is not of DV type 2</source>
        <translation>sie ist nicht vom DV-Typ 2</translation>
    </message>
    <message>
        <source>its DV type 2 video is not an interleaved stream</source>
        <translation>ihr Video vom DV-Typ 2 ist kein verschachtelter Datenstrom</translation>
    </message>
    <message>
        <source>it is not a PAL (625/50) video</source>
        <translation>sie ist kein PAL-Video (625/50)</translation>
    </message>
    <message>
        <source>it is not an NTSC (525/60) video</source>
        <translation>sie ist kein NTSC-Video (525/60)</translation>
    </message>
    <message>
        <source>its DV is neither of type 2 nor of codec &quot;dvsd&quot;</source>
        <translation>ihr DV ist weder vom Typ 2 noch vom Codec „dvsd“</translation>
    </message>
    <message>
        <source>it is not 16:9</source>
        <translation>sie ist nicht im Format 16:9</translation>
    </message>
    <message>
        <source>it is 16:9 already</source>
        <translation>sie ist bereits im Format 16:9</translation>
    </message>
    <message>
        <source>it has no picture</source>
        <translation>sie hat kein Bild</translation>
    </message>
    <message>
        <source>it has no sound</source>
        <translation>sie hat keinen Ton</translation>
    </message>
    <message>
        <source>it has no scene file</source>
        <translation>sie hat keine Szenendatei</translation>
    </message>
    <message>
        <source>it has no subtitle file</source>
        <translation>sie hat keine Untertiteldatei</translation>
    </message>
    <message>
        <source>it has no datecode</source>
        <translation>sie hat keinen Datecode</translation>
    </message>
    <message>
        <source>it has no datecode and no recording date in its metadata</source>
        <translation>sie hat weder einen Datecode noch ein Aufnahmedatum in ihren Metadaten</translation>
    </message>
    <message>
        <source>it has no timecode</source>
        <translation>sie hat keinen Timecode</translation>
    </message>
    <message>
        <source>its name has no suffix to take off</source>
        <translation>ihr Name hat kein Suffix, das entfernt werden könnte</translation>
    </message>
    <message>
        <source>the frames of a DV type 1 file set its frame rate</source>
        <translation>bei einer Datei vom DV-Typ 1 bestimmen die Bilder die Bildrate</translation>
    </message>
    <message>
        <source>it is read-only</source>
        <translation>sie ist schreibgeschützt</translation>
    </message>
    <message>
        <source>the program of &quot;Pelnix File&quot; cannot be found</source>
        <translation>das unter „Pelnix File“ angegebene Programm wurde nicht gefunden</translation>
    </message>
    <message>
        <source>no program is chosen for F3 (Settings, Files)</source>
        <translation>für F3 ist kein Programm gewählt (Einstellungen, Dateien)</translation>
    </message>
    <message>
        <source>no program is chosen for F4 (Settings, Files)</source>
        <translation>für F4 ist kein Programm gewählt (Einstellungen, Dateien)</translation>
    </message>
</context>
<context>
    <name>FileSource</name>
    <message>
        <source>The file %1 does not exist.</source>
        <translation>Die Datei %1 existiert nicht.</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2</source>
        <translation>Die Datei %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 is not a file.</source>
        <translation>%1 ist keine Datei.</translation>
    </message>
    <message>
        <source>%1 takes no samples on %2</source>
        <translation>%1 nimmt an %2 keine Samples an</translation>
    </message>
</context>
<context>
    <name>FileWork</name>
    <message>
        <source>No program is chosen to open %1 with.</source>
        <translation>Es ist kein Programm gewählt, mit dem %1 geöffnet werden kann.</translation>
    </message>
    <message>
        <source>%1 could not be moved to the trash.</source>
        <translation>%1 konnte nicht in den Papierkorb verschoben werden.</translation>
    </message>
    <message>
        <source>The codec of %1 could not be changed.</source>
        <translation>Der Codec von %1 konnte nicht geändert werden.</translation>
    </message>
    <message>
        <source>The frame rate of %1 could not be changed.</source>
        <translation>Die Bildrate von %1 konnte nicht geändert werden.</translation>
    </message>
    <message>
        <source>The dates of %1 could not be changed.</source>
        <translation>Die Datumsangaben von %1 konnten nicht geändert werden.</translation>
    </message>
</context>
<context>
    <name>FileWriter</name>
    <message>
        <source>The file writer has no file name.</source>
        <translation>Der Dateischreiber hat keinen Dateinamen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder.</source>
        <translation>„%1“ ist ein Ordner.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; already exists.</source>
        <translation>Die Datei „%1“ existiert bereits.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is the file being read; it cannot be its own destination.</source>
        <translation>„%1“ ist die Datei, die gerade gelesen wird; sie kann nicht ihr eigenes Ziel sein.</translation>
    </message>
    <message>
        <source>A write to &quot;%1&quot; would leave a gap of %2 bytes.</source>
        <translation>Ein Schreibvorgang in „%1“ würde eine Lücke von %2 Byte hinterlassen.</translation>
    </message>
    <message>
        <source>A sample names a negative file offset.</source>
        <translation>Ein Sample verweist auf eine negative Dateiposition.</translation>
    </message>
</context>
<context>
    <name>FirstPicture</name>
    <message>
        <source>its picture cannot be scaled</source>
        <translation>das Bild kann nicht skaliert werden</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>nicht genügend Speicher</translation>
    </message>
    <message>
        <source>the size must be a positive number of pixels</source>
        <translation>die Größe muss eine positive Anzahl von Pixeln sein</translation>
    </message>
    <message>
        <source>it cannot be opened as a video</source>
        <translation>die Datei kann nicht als Video geöffnet werden</translation>
    </message>
    <message>
        <source>its streams cannot be read</source>
        <translation>ihre Streams können nicht gelesen werden</translation>
    </message>
    <message>
        <source>it holds no video</source>
        <translation>die Datei enthält kein Video</translation>
    </message>
    <message>
        <source>its video is of a kind that cannot be decoded</source>
        <translation>ihr Video hat ein Format, das nicht dekodiert werden kann</translation>
    </message>
    <message>
        <source>its video decoder cannot be opened</source>
        <translation>ihr Videodecoder kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>it took too long to read</source>
        <translation>das Lesen hat zu lange gedauert</translation>
    </message>
    <message>
        <source>no picture of it can be decoded</source>
        <translation>keines ihrer Bilder kann dekodiert werden</translation>
    </message>
</context>
<context>
    <name>FolderScan</name>
    <message>
        <source>no file matches it</source>
        <translation>keine Datei passt zu diesem Muster</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>die Datei existiert nicht</translation>
    </message>
    <message>
        <source>it is a symbolic link to &quot;%1&quot;, which does not exist</source>
        <translation>es ist ein symbolischer Link auf das nicht vorhandene Ziel „%1“</translation>
    </message>
    <message>
        <source>it is a symbolic link to a folder, which is not followed</source>
        <translation>es ist ein symbolischer Link auf einen Ordner, dem nicht gefolgt wird</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>it is not an AVI or DV file</source>
        <translation>es ist keine AVI- oder DV-Datei</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>es kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>the folder does not exist</source>
        <translation>der Ordner existiert nicht</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>es ist kein Ordner</translation>
    </message>
    <message>
        <source>The folder %1 holds no DV video (%2 %3 looked at).</source>
        <translation>Der Ordner %1 enthält kein DV-Video (%2 %3 durchsucht).</translation>
    </message>
    <message>
        <source>file</source>
        <comment>(1 file looked at)</comment>
        <translation>Datei</translation>
    </message>
    <message>
        <source>files</source>
        <comment>(2 files looked at)</comment>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>the playlist does not exist</source>
        <translation>die Wiedergabeliste existiert nicht</translation>
    </message>
    <message>
        <source>The playlist %1 names no DV video (%2 %3 read).</source>
        <translation>Die Wiedergabeliste %1 nennt kein DV-Video (%2 %3 gelesen).</translation>
    </message>
    <message>
        <source>entry</source>
        <comment>(1 entry read)</comment>
        <translation>Eintrag</translation>
    </message>
    <message>
        <source>entries</source>
        <comment>(2 entries read)</comment>
        <translation>Einträge</translation>
    </message>
</context>
<context>
    <name>FrameRateChoice</name>
    <message>
        <source>Do you want to change the frequency %1 from  %2 to %3 ?</source>
        <translation>Möchten Sie die Bildfrequenz %1 der Datei %2 auf %3 ändern?</translation>
    </message>
    <message>
        <source>25 frames/sec (Pal)</source>
        <translation>25 Bilder/s (Pal)</translation>
    </message>
    <message>
        <source>29.97 frames/sec (NTSC)</source>
        <translation>29,97 Bilder/s (NTSC)</translation>
    </message>
    <message>
        <source>personalized</source>
        <translation>benutzerdefiniert</translation>
    </message>
</context>
<context>
    <name>FrameRateDialog</name>
    <message>
        <source>Fix the video framerate</source>
        <translation>Bildrate des Videos korrigieren</translation>
    </message>
    <message>
        <source>Indicate the new framerate in frames/sec.
The audio frequency will remain unchanged.</source>
        <translation>Geben Sie die neue Bildrate in Bildern pro Sekunde an.
Die Audiofrequenz bleibt unverändert.</translation>
    </message>
    <message>
        <source>Framerate</source>
        <translation>Bildrate</translation>
    </message>
    <message>
        <source>&amp;25 frames/sec (Pal)</source>
        <translation>&amp;25 Bilder/s (PAL)</translation>
    </message>
    <message>
        <source>2&amp;9.97 frames/sec (NTSC)</source>
        <translation>2&amp;9,97 Bilder/s (NTSC)</translation>
    </message>
    <message>
        <source>&amp;personalized</source>
        <translation>&amp;benutzerdefiniert</translation>
    </message>
    <message>
        <source>A decimal number of frames per second</source>
        <translation>Eine Dezimalzahl von Bildern pro Sekunde</translation>
    </message>
    <message>
        <source>Personalized &amp;frequency</source>
        <translation>Benutzerdefinierte Bild&amp;rate</translation>
    </message>
    <message>
        <source>&amp;Abort</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>FrameReadFailure</name>
    <message>
        <source>%1 ended at frame %2 of %3 while it was being read.</source>
        <translation>%1 endete beim Lesen bei Bild %2 von %3.</translation>
    </message>
    <message>
        <source>the file cannot be read.</source>
        <translation>die Datei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>%1 could not be read at frame %2 of %3: %4</source>
        <translation>%1 konnte bei Bild %2 von %3 nicht gelesen werden: %4</translation>
    </message>
</context>
<context>
    <name>FrameReport</name>
    <message>
        <source>The file holds no DV video.</source>
        <translation>Die Datei enthält kein DV-Video.</translation>
    </message>
    <message>
        <source>The file</source>
        <translation>Die Datei</translation>
    </message>
    <message>
        <source>None of its %1 frames could be read: the file is cut short.</source>
        <translation>Keines der %1 Bilder konnte gelesen werden: Die Datei endet vorzeitig.</translation>
    </message>
    <message>
        <source>The DV stream holds no frame.</source>
        <translation>Der DV-Datenstrom enthält kein Bild.</translation>
    </message>
    <message>
        <source>None of its %1 frames could be read.</source>
        <translation>Keines der %1 Bilder konnte gelesen werden.</translation>
    </message>
    <message>
        <source>%1: the report could not be written.</source>
        <translation>%1: Der Bericht konnte nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>GraphBuilds</name>
    <message>
        <source>&quot;%1&quot; asks no change of the dates: %2.</source>
        <translation>„%1“ verlangt keine Änderung der Datumsangaben: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a datecode.</source>
        <translation>„%1“ ist kein Datecode.</translation>
    </message>
    <message>
        <source>The scene file cannot be used. %1</source>
        <translation>Die Szenendatei ist nicht verwendbar. %1</translation>
    </message>
    <message>
        <source>The video has no frame rate to find its scenes by.</source>
        <translation>Das Video hat keine Bildrate, anhand derer seine Szenen gefunden werden könnten.</translation>
    </message>
    <message>
        <source>The scn file holds no scene: there is nothing to split.</source>
        <translation>Die Szenendatei enthält keine Szene: Es gibt nichts aufzuteilen.</translation>
    </message>
    <message>
        <source>The scene file holds no scene %1.</source>
        <translation>Die Szenendatei enthält keine Szene %1.</translation>
    </message>
</context>
<context>
    <name>InlayEditor</name>
    <message>
        <source>%F = name of file (without extension) 
%E = extension of file (in principle .avi)
%P = path of file
%D = datecode - %T = timecode
%C = codec - %U = duration
%I = dimension of image
%A = audio format </source>
        <translation>%F = Dateiname (ohne Endung) 
%E = Dateiendung (normalerweise .avi)
%P = Dateipfad
%D = Datecode - %T = Timecode
%C = Codec - %U = Dauer
%I = Bildgröße
%A = Audioformat </translation>
    </message>
    <message>
        <source>No border</source>
        <translation>Kein Rand</translation>
    </message>
    <message>
        <source>1 pixel</source>
        <translation>1 Pixel</translation>
    </message>
    <message>
        <source>%1 pixels</source>
        <translation>%1 Pixel</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>auto</translation>
    </message>
    <message>
        <source>Edit the inlay</source>
        <translation>Einblendung bearbeiten</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Datecode</source>
        <translation>Datecode</translation>
    </message>
    <message>
        <source>Timecode</source>
        <translation>Timecode</translation>
    </message>
    <message>
        <source>Personal text</source>
        <translation>Eigener Text</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>B</source>
        <extracomment>The letter of the bold button, drawn bold.</extracomment>
        <translation>F</translation>
    </message>
    <message>
        <source>I</source>
        <extracomment>The letter of the italic button, drawn italic.</extracomment>
        <translation>K</translation>
    </message>
    <message>
        <source>U</source>
        <extracomment>The letter of the underline button, drawn underlined.</extracomment>
        <translation>U</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Position and time</source>
        <translation>Position und Anzeigedauer</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>Untertitel</translation>
    </message>
    <message>
        <source>permanently</source>
        <translation>dauerhaft</translation>
    </message>
    <message>
        <source>once</source>
        <translation>einmal</translation>
    </message>
    <message>
        <source>on each new scene</source>
        <translation>bei jeder neuen Szene</translation>
    </message>
    <message>
        <source>on each new day</source>
        <translation>an jedem neuen Tag</translation>
    </message>
    <message>
        <source>Duration (s)</source>
        <translation>Dauer (s)</translation>
    </message>
</context>
<context>
    <name>InlayFilter</name>
    <message>
        <source>The overlay filter has no picture format.</source>
        <translation>Der Einblendungsfilter hat kein Bildformat.</translation>
    </message>
    <message>
        <source>The overlay filter cannot take pictures of this size.</source>
        <translation>Der Einblendungsfilter kann keine Bilder dieser Größe verarbeiten.</translation>
    </message>
    <message>
        <source>Out of memory in the overlay filter.</source>
        <translation>Nicht genügend Speicher im Einblendungsfilter.</translation>
    </message>
    <message>
        <source>A picture given to the overlay filter is too short.</source>
        <translation>Ein an den Einblendungsfilter übergebenes Bild ist zu kurz.</translation>
    </message>
    <message>
        <source>The overlay filter could not write its picture.</source>
        <translation>Der Einblendungsfilter konnte sein Bild nicht schreiben.</translation>
    </message>
</context>
<context>
    <name>IntervalDialog</name>
    <message>
        <source>Split in scenes</source>
        <translation>In Szenen aufteilen</translation>
    </message>
    <message>
        <source>To create a scn file by cutting the video 
at regular intervals, indicate the &amp;duration in seconds:</source>
        <translation>Um eine Szenendatei durch Schneiden des Videos 
in regelmäßigen Abständen zu erstellen, geben Sie die &amp;Dauer in Sekunden an:</translation>
    </message>
    <message>
        <source>A&amp;pply</source>
        <translation>An&amp;wenden</translation>
    </message>
    <message>
        <source>&amp;Abort</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>ItemInfo</name>
    <message>
        <source>%1: not a readable AVI or DV file.</source>
        <translation>%1: keine lesbare AVI- oder DV-Datei.</translation>
    </message>
    <message>
        <source>%1 is cut short: none of its %2 frames could be read.</source>
        <translation>%1 endet vorzeitig: Keines der %2 Bilder konnte gelesen werden.</translation>
    </message>
    <message>
        <source>%1 is cut short: %2 of its %3 frames could be read.</source>
        <translation>%1 endet vorzeitig: %2 der %3 Bilder konnten gelesen werden.</translation>
    </message>
</context>
<context>
    <name>LibavContainerReader</name>
    <message>
        <source>The file is a %1 file with MPEG-2 video, such as HDV, not DV: Morvik reads DV only.</source>
        <translation>Die Datei ist eine %1-Datei mit MPEG-2-Video, etwa HDV, nicht DV: Morvik liest nur DV.</translation>
    </message>
    <message>
        <source>an unknown kind</source>
        <translation>von unbekannter Art</translation>
    </message>
    <message>
        <source>The file is a %1 file with %2 video, not DV: Morvik reads DV only.</source>
        <translation>Die Datei ist eine %1-Datei, deren Video %2 ist, nicht DV: Morvik liest nur DV.</translation>
    </message>
    <message>
        <source>The QuickTime file cannot be read: the index of its frames (its moov atom) is missing or damaged, as in a file cut short.</source>
        <translation>Die QuickTime-Datei kann nicht gelesen werden: Der Index ihrer Bilder (ihr moov-Atom) fehlt oder ist beschädigt, wie bei einer abgeschnittenen Datei.</translation>
    </message>
    <message>
        <source>The Matroska file cannot be read: its header is damaged.</source>
        <translation>Die Matroska-Datei kann nicht gelesen werden: Ihr Header ist beschädigt.</translation>
    </message>
    <message>
        <source>The %1 file cannot be read: %2.</source>
        <translation>Die %1-Datei kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>The %1 file has no video track.</source>
        <translation>Die %1-Datei enthält keine Videospur.</translation>
    </message>
    <message>
        <source>The %1 file stores its frames in laced or compressed blocks, which Morvik does not read.</source>
        <translation>Die %1-Datei speichert ihre Bilder in gebündelten (Lacing) oder komprimierten Blöcken, die Morvik nicht liest.</translation>
    </message>
    <message>
        <source>The %1 file holds no whole DV frame.</source>
        <translation>Die %1-Datei enthält kein vollständiges DV-Bild.</translation>
    </message>
    <message>
        <source>The first frame of the %1 file cannot be read.</source>
        <translation>Das erste Bild der %1-Datei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The video of the %1 file is no DV of 25 Mbit/s: its frames have %2 bytes.</source>
        <translation>Das Video der %1-Datei ist kein DV mit 25 Mbit/s: Seine Bilder haben %2 Byte.</translation>
    </message>
    <message>
        <source>Chunk %1 is past the end of its track.</source>
        <translation>Chunk %1 liegt hinter dem Ende seiner Spur.</translation>
    </message>
    <message>
        <source>The buffer is too small for chunk %1.</source>
        <translation>Der Puffer ist zu klein für Chunk %1.</translation>
    </message>
    <message>
        <source>Chunk %1 cannot be read: %2</source>
        <translation>Chunk %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The %1 file ends inside chunk %2.</source>
        <translation>Die %1-Datei endet mitten in Chunk %2.</translation>
    </message>
</context>
<context>
    <name>LibavLog</name>
    <message>
        <source>1 damaged block was concealed in %1.</source>
        <translation>In %1 wurde 1 beschädigter Block kaschiert.</translation>
    </message>
    <message>
        <source>%1 damaged blocks were concealed in %2.</source>
        <translation>In %2 wurden %1 beschädigte Blöcke kaschiert.</translation>
    </message>
    <message>
        <source>FFmpeg reported 1 other problem with %1.</source>
        <translation>FFmpeg meldete 1 weiteres Problem mit %1.</translation>
    </message>
    <message>
        <source>FFmpeg reported %1 other problems with %2.</source>
        <translation>FFmpeg meldete %1 weitere Probleme mit %2.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>morvik: the window needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set.
Start it from a desktop session, or work without a window:
  morvik --batch ARG...       runs the window&apos;s command line headless (see morvik --help)
  morvik --info FILE.avi...   tells what is read from each video
</source>
        <translation>morvik: Das Fenster benötigt eine Anzeige, aber weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt.
Starten Sie das Programm aus einer Desktop-Sitzung oder arbeiten Sie ohne Fenster:
  morvik --batch ARG...       führt die Befehlszeile des Fensters ohne Oberfläche aus (siehe morvik --help)
  morvik --info FILE.avi...   zeigt, was aus jedem Video gelesen wird
</translation>
    </message>
    <message>
        <source>--set needs NAME=VALUE after it (see morvik --help).</source>
        <translation>--set erwartet danach NAME=VALUE (siehe morvik --help).</translation>
    </message>
    <message>
        <source>--prefs needs the preferences file after it.</source>
        <translation>--prefs erwartet danach die Einstellungsdatei.</translation>
    </message>
    <message>
        <source>--prefs %1: &quot;%2&quot; is no preference key; it is passed over</source>
        <translation>--prefs %1: „%2“ ist kein Einstellungsschlüssel; er wird übergangen</translation>
    </message>
    <message>
        <source>%1 is no option of %2 (see morvik --help)</source>
        <translation>%1 ist keine Option von %2 (siehe morvik --help)</translation>
    </message>
    <message>
        <source>%1 needs at least one file</source>
        <translation>%1 benötigt mindestens eine Datei</translation>
    </message>
    <message>
        <source>--thumbnail takes -s SIZE FILE OUTPUT.png (see morvik --help)</source>
        <translation>--thumbnail erwartet -s SIZE FILE OUTPUT.png (siehe morvik --help)</translation>
    </message>
    <message>
        <source>-s %1: the size is a positive number of pixels</source>
        <translation>-s %1: Die Größe ist eine positive Anzahl von Pixeln</translation>
    </message>
    <message>
        <source>no thumbnail of %1: %2</source>
        <translation>kein Vorschaubild für %1: %2</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>--completion takes bash or zsh</source>
        <translation>--completion erwartet bash oder zsh</translation>
    </message>
    <message>
        <source>%1 gives its preferences to a --batch or --info run alone (morvik --batch %1 ... ARG...).</source>
        <translation>%1 gibt seine Einstellungen nur an einen --batch- oder --info-Lauf weiter (morvik --batch %1 ... ARG...).</translation>
    </message>
    <message>
        <source>%1 is no option of morvik (see morvik --help).</source>
        <translation>%1 ist keine Option von morvik (siehe morvik --help).</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
</context>
<context>
    <name>MarkedTrackBar</name>
    <message>
        <source>Red under the bar: damaged frames; yellow over it: a new recording starts</source>
        <translation>Rot unter der Leiste: beschädigte Bilder; gelb darüber: Beginn einer neuen Aufnahme</translation>
    </message>
</context>
<context>
    <name>MediaInfo</name>
    <message>
        <source>the header of stream %1 holds %2 of its %3 bytes</source>
        <translation>der Header von Datenstrom %1 enthält nur %2 seiner %3 Bytes</translation>
    </message>
    <message>
        <source>its header gives no frame rate (rate %1 over scale %2)</source>
        <translation>sein Header gibt keine Bildrate an (rate %1 / scale %2)</translation>
    </message>
    <message>
        <source>its header gives %1 frames a second (rate %2 over scale %3), which no video has</source>
        <translation>sein Header gibt %1 Bilder pro Sekunde an (rate %2 / scale %3), was kein Video hat</translation>
    </message>
    <message>
        <source>its format holds no picture description</source>
        <translation>sein Format enthält keine Bildbeschreibung</translation>
    </message>
    <message>
        <source>its picture would be %1 x %2 pixels</source>
        <translation>sein Bild wäre %1 x %2 Pixel groß</translation>
    </message>
    <message>
        <source>The DV stream holds no frame.</source>
        <translation>Der DV-Datenstrom enthält kein Bild.</translation>
    </message>
    <message>
        <source>The first DV frame is damaged: it holds %1 bytes, where a DV frame holds %2 or %3.</source>
        <translation>Das erste DV-Bild ist beschädigt: Es enthält %1 Bytes, ein DV-Bild enthält jedoch %2 oder %3.</translation>
    </message>
    <message>
        <source>The first DV frame cannot be read. %1</source>
        <translation>Das erste DV-Bild kann nicht gelesen werden. %1</translation>
    </message>
    <message>
        <source>The video stream cannot be read: %1.</source>
        <translation>Der Videodatenstrom kann nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>The %1 file has no video or sound stream that can be read.</source>
        <translation>Die %1-Datei enthält keinen lesbaren Video- oder Tonstream.</translation>
    </message>
</context>
<context>
    <name>MenusAndToolBars</name>
    <message>
        <source>Open files</source>
        <translation>Dateien öffnen</translation>
    </message>
    <message>
        <source>Change the Video</source>
        <translation>Video ändern</translation>
    </message>
    <message>
        <source>Scenes</source>
        <translation>Szenen</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Interface</source>
        <translation>Oberfläche</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Sort the list</source>
        <translation>Liste sortieren</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Tool bars</source>
        <translation>Werkzeugleisten</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Sound pairs</source>
        <translation>Stereopaare</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Umwandeln</translation>
    </message>
    <message>
        <source>Inlay</source>
        <translation>Einblendung</translation>
    </message>
    <message>
        <source>?</source>
        <extracomment>The help menu.</extracomment>
        <translation>?</translation>
    </message>
    <message>
        <source>&amp;Menu</source>
        <translation>&amp;Menü</translation>
    </message>
</context>
<context>
    <name>MimeAssociations</name>
    <message>
        <source>The list of your applications for file types (%1) could not be read: %2.</source>
        <translation>Die Liste Ihrer Anwendungen für Dateitypen (%1) konnte nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>The folder of %1 could not be made.</source>
        <translation>Der Ordner von %1 konnte nicht erstellt werden.</translation>
    </message>
</context>
<context>
    <name>Mp4TrackFlags</name>
    <message>
        <source>The new file could not be opened again: %1</source>
        <translation>Die neue Datei konnte nicht erneut geöffnet werden: %1</translation>
    </message>
    <message>
        <source>The new file has no readable movie header.</source>
        <translation>Die neue Datei hat keinen lesbaren Movie-Header.</translation>
    </message>
    <message>
        <source>The new file&apos;s movie header could not be read.</source>
        <translation>Der Movie-Header der neuen Datei konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The new file could not be written: %1</source>
        <translation>Die neue Datei konnte nicht geschrieben werden: %1</translation>
    </message>
</context>
<context>
    <name>NameTemplates</name>
    <message>
        <source>%1 could not be renamed to %2: %3</source>
        <translation>%1 konnte nicht in %2 umbenannt werden: %3</translation>
    </message>
    <message>
        <source>%1 could not follow its video to %2: %3</source>
        <translation>%1 konnte dem Video nicht nach %2 folgen: %3</translation>
    </message>
    <message>
        <source>Old creation date: </source>
        <translation>Altes Erstellungsdatum: </translation>
    </message>
    <message>
        <source>Old modified date:  </source>
        <translation>Altes Änderungsdatum:  </translation>
    </message>
    <message>
        <source>New date : </source>
        <translation>Neues Datum: </translation>
    </message>
    <message>
        <source>Do you really want to modify the dates of the file &apos;%1&apos;</source>
        <translation>Möchten Sie die Datumsangaben der Datei „%1“ wirklich ändern</translation>
    </message>
    <message>
        <source>Do you really want to change the dates of this file?</source>
        <translation>Möchten Sie die Datumsangaben dieser Datei wirklich ändern?</translation>
    </message>
</context>
<context>
    <name>OfficeTable</name>
    <message>
        <source>No temporary folder for the workbook: %1</source>
        <translation>Kein temporärer Ordner für die Arbeitsmappe: %1</translation>
    </message>
    <message>
        <source>The workbook could not be started in %1.</source>
        <translation>Die Arbeitsmappe konnte in %1 nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The workbook could not be made: %1.</source>
        <translation>Die Arbeitsmappe konnte nicht erstellt werden: %1.</translation>
    </message>
    <message>
        <source>The workbook made in %1 could not be read: %2</source>
        <translation>Die in %1 erstellte Arbeitsmappe konnte nicht gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>PathEdit</name>
    <message>
        <source>Choose the folder</source>
        <translation>Ordner wählen</translation>
    </message>
    <message>
        <source>Choose the program</source>
        <translation>Programm wählen</translation>
    </message>
</context>
<context>
    <name>PlayerMessages</name>
    <message>
        <source>&lt;br&gt;&lt;br&gt;&lt;br&gt;&lt;b&gt;&lt;i&gt;&lt;SIZE 14&gt;Video not available&lt;/size&gt;&lt;/i&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;</source>
        <translation>&lt;br&gt;&lt;br&gt;&lt;br&gt;&lt;b&gt;&lt;i&gt;&lt;SIZE 14&gt;Video nicht verfügbar&lt;/size&gt;&lt;/i&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>The file&lt;br&gt;&lt;br&gt;&lt;b&gt;&lt;color blue&gt;</source>
        <translation>Die Datei&lt;br&gt;&lt;br&gt;&lt;b&gt;&lt;color blue&gt;</translation>
    </message>
    <message>
        <source>There is no decoder on your system (FFmpeg) that can decompress the&lt;br&gt;&lt;B&gt;&lt;COLOR BLUE&gt;codec </source>
        <translation>Auf Ihrem System gibt es keinen Decoder (FFmpeg) zum Dekomprimieren des&lt;br&gt;&lt;B&gt;&lt;COLOR BLUE&gt;Codecs </translation>
    </message>
    <message>
        <source>&lt;/color&gt;&lt;/b&gt;&lt;br&gt;is not found.</source>
        <translation>&lt;/color&gt;&lt;/b&gt;&lt;br&gt;wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>&lt;/color&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;seems to have a non standard DV codec.&lt;br&gt;To show the video, try to change the codec &quot;%s&quot; to &quot;dvsd&quot;.</source>
        <translation>&lt;/color&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;scheint einen nicht standardkonformen DV-Codec zu haben.&lt;br&gt;Um das Video anzuzeigen, versuchen Sie, den Codec „%s“ in „dvsd“ zu ändern.</translation>
    </message>
    <message>
        <source>&lt;/color&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;has only audio streams</source>
        <translation>&lt;/color&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;enthält nur Audiostreams</translation>
    </message>
    <message>
        <source>&lt;/color&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;seems not to be a correct AVI file.</source>
        <translation>&lt;/color&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;scheint keine gültige AVI-Datei zu sein.</translation>
    </message>
    <message>
        <source>&lt;/color&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;seems not to be a correct DV file.</source>
        <translation>&lt;/color&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;scheint keine gültige DV-Datei zu sein.</translation>
    </message>
    <message>
        <source>&lt;/COLOR&gt;&lt;/B&gt;&lt;br&gt;&lt;br&gt;&lt;i&gt;You can play the Audio&lt;/i&gt;</source>
        <translation>&lt;/COLOR&gt;&lt;/B&gt;&lt;br&gt;&lt;br&gt;&lt;i&gt;Sie können den Ton abspielen&lt;/i&gt;</translation>
    </message>
    <message>
        <source>&lt;/COLOR&gt;&lt;/B&gt;&lt;br&gt;&lt;br&gt;&lt;i&gt;Unknown audio&lt;/i&gt;</source>
        <translation>&lt;/COLOR&gt;&lt;/B&gt;&lt;br&gt;&lt;br&gt;&lt;i&gt;Unbekanntes Audioformat&lt;/i&gt;</translation>
    </message>
    <message>
        <source>&lt;/COLOR&gt;&lt;/B&gt;&lt;br&gt;&lt;br&gt;&lt;i&gt;No Audio&lt;/i&gt;</source>
        <translation>&lt;/COLOR&gt;&lt;/B&gt;&lt;br&gt;&lt;br&gt;&lt;i&gt;Kein Ton&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Temporary break of the video&lt;br&gt;to execute a command&lt;br&gt;&lt;br&gt;&lt;b&gt;&lt;color blue&gt;</source>
        <translation>Vorübergehende Unterbrechung des Videos&lt;br&gt;zum Ausführen eines Befehls&lt;br&gt;&lt;br&gt;&lt;b&gt;&lt;color blue&gt;</translation>
    </message>
    <message>
        <source>Please tell Quenlor that occured the failure: Error in AfficherCode</source>
        <translation>Bitte teilen Sie Quenlor mit, dass folgender Fehler aufgetreten ist: Error in AfficherCode</translation>
    </message>
    <message>
        <source>&lt;/color&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;could not be read to its end:&lt;br&gt;</source>
        <translation>&lt;/color&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;konnte nicht bis zum Ende gelesen werden:&lt;br&gt;</translation>
    </message>
</context>
<context>
    <name>PlayerRenderers</name>
    <message>
        <source>The video window has no picture format.</source>
        <translation>Das Videofenster hat kein Bildformat.</translation>
    </message>
</context>
<context>
    <name>PlayerStatus</name>
    <message>
        <source>N/A</source>
        <translation>k. A.</translation>
    </message>
    <message>
        <source> mono</source>
        <translation> Mono</translation>
    </message>
    <message>
        <source> stereo</source>
        <translation> Stereo</translation>
    </message>
    <message>
        <source> 3  channels</source>
        <translation> 3  Kanäle</translation>
    </message>
    <message>
        <source> stereo(2x)</source>
        <translation> Stereo(2x)</translation>
    </message>
    <message>
        <source>Bits</source>
        <translation>Bit</translation>
    </message>
    <message>
        <source> %1  channels</source>
        <translation> %1  Kanäle</translation>
    </message>
    <message>
        <source> bytes/s</source>
        <translation> Byte/s</translation>
    </message>
</context>
<context>
    <name>QtSoundDevice</name>
    <message>
        <source>No sound output found: videos play without sound. Is the sound server running?</source>
        <translation>Keine Tonausgabe gefunden: Videos werden ohne Ton abgespielt. Läuft der Soundserver?</translation>
    </message>
    <message>
        <source>The sound output %1 cannot play %2 Hz on %3 channels: videos play without sound.</source>
        <translation>Die Tonausgabe %1 kann %2 Hz auf %3 Kanälen nicht wiedergeben: Videos werden ohne Ton abgespielt.</translation>
    </message>
    <message>
        <source>The sound output %1 could not be opened: videos play without sound. Check the sound settings.</source>
        <translation>Die Tonausgabe %1 konnte nicht geöffnet werden: Videos werden ohne Ton abgespielt. Prüfen Sie die Toneinstellungen.</translation>
    </message>
</context>
<context>
    <name>RawDvReader</name>
    <message>
        <source>The file is empty.</source>
        <translation>Die Datei ist leer.</translation>
    </message>
    <message>
        <source>The file is no DV file: it does not begin with the header of a DV frame.</source>
        <translation>Die Datei ist keine DV-Datei: Sie beginnt nicht mit dem Header eines DV-Bildes.</translation>
    </message>
    <message>
        <source>The file holds no whole DV frame: it has %1 bytes, and a %2 frame has %3.</source>
        <translation>Die Datei enthält kein vollständiges DV-Bild: Sie hat %1 Bytes, ein Bild in %2 hat %3.</translation>
    </message>
    <message>
        <source>The file is no DV file: its first frame has no second DIF sequence.</source>
        <translation>Die Datei ist keine DV-Datei: Ihr erstes Bild hat keine zweite DIF-Sequenz.</translation>
    </message>
    <message>
        <source>The file is DVCPRO HD, not DV: Morvik reads DV of 25 Mbit/s only.</source>
        <translation>Die Datei ist DVCPRO HD, kein DV: Morvik liest nur DV mit 25 Mbit/s.</translation>
    </message>
    <message>
        <source>The file is DVCPRO50, not DV: Morvik reads DV of 25 Mbit/s only.</source>
        <translation>Die Datei ist DVCPRO50, kein DV: Morvik liest nur DV mit 25 Mbit/s.</translation>
    </message>
    <message>
        <source>The file cannot be read: %1</source>
        <translation>Die Datei kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Frame %1 is past the end of the DV file.</source>
        <translation>Bild %1 liegt hinter dem Ende der DV-Datei.</translation>
    </message>
    <message>
        <source>The buffer is too small for a DV frame.</source>
        <translation>Der Puffer ist zu klein für ein DV-Bild.</translation>
    </message>
    <message>
        <source>Frame %1 cannot be read: %2</source>
        <translation>Bild %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The DV file ends inside frame %1.</source>
        <translation>Die DV-Datei endet innerhalb von Bild %1.</translation>
    </message>
</context>
<context>
    <name>ReadOnlyFile</name>
    <message>
        <source>The file cannot be opened: %1</source>
        <translation>Die Datei kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>It is a named pipe, not a file.</source>
        <translation>Es ist eine benannte Pipe, keine Datei.</translation>
    </message>
    <message>
        <source>It is a folder, not a file.</source>
        <translation>Es ist ein Ordner, keine Datei.</translation>
    </message>
    <message>
        <source>It is a device, not a file.</source>
        <translation>Es ist ein Gerät, keine Datei.</translation>
    </message>
</context>
<context>
    <name>RecordingCopy</name>
    <message>
        <source>The file holds no DV video.</source>
        <translation>Die Datei enthält kein DV-Video.</translation>
    </message>
    <message>
        <source>Frames %1 to %2 are not in the video.</source>
        <translation>Die Bilder %1 bis %2 sind nicht im Video enthalten.</translation>
    </message>
    <message>
        <source>None of frames %1 to %2 is a whole DV frame.</source>
        <translation>Keines der Bilder %1 bis %2 ist ein vollständiges DV-Bild.</translation>
    </message>
</context>
<context>
    <name>RecordingSplit</name>
    <message>
        <source>&quot;%1&quot; names no container to split into: give mp4 or mkv, or nothing to keep the frames as they are.</source>
        <translation>„%1“ bezeichnet keinen Container zum Aufteilen: Geben Sie mp4 oder mkv an oder nichts, um die Bilder unverändert zu übernehmen.</translation>
    </message>
    <message>
        <source>Splitting %1: recording %2 of %3, %4</source>
        <translation>%1 wird aufgeteilt: Aufnahme %2 von %3, %4</translation>
    </message>
</context>
<context>
    <name>RiffReport</name>
    <message>
        <source>The file %1 does not exist.</source>
        <translation>Die Datei %1 existiert nicht.</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2.</source>
        <translation>Die Datei %1 kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>it is a named pipe, not a file</source>
        <translation>es ist eine benannte Pipe, keine Datei</translation>
    </message>
    <message>
        <source>it is a device, not a file</source>
        <translation>es ist ein Gerät, keine Datei</translation>
    </message>
</context>
<context>
    <name>RiffReportWindow</name>
    <message>
        <source>Rich text files (*.rtf)</source>
        <translation>Rich-Text-Dateien (*.rtf)</translation>
    </message>
    <message>
        <source>Txt files(*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>Log files (*.log)</source>
        <translation>Protokolldateien (*.log)</translation>
    </message>
    <message>
        <source>All files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>Analyse an AVI file</source>
        <translation>AVI-Datei analysieren</translation>
    </message>
    <message>
        <source>rich text</source>
        <translation>Rich Text</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save a  LOG file...</source>
        <translation>Protokolldatei speichern...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Header of the file %1</source>
        <translation>Header der Datei %1</translation>
    </message>
</context>
<context>
    <name>RunSettings</name>
    <message>
        <source>the container of Export for sharing</source>
        <translation>der Container von „Zum Teilen exportieren“</translation>
    </message>
    <message>
        <source>its H.264 quality (x264&apos;s CRF: lower is better)</source>
        <translation>dessen H.264-Qualität (CRF von x264: niedriger ist besser)</translation>
    </message>
    <message>
        <source>its encoding speed (x264&apos;s preset)</source>
        <translation>dessen Kodiergeschwindigkeit (Preset von x264)</translation>
    </message>
    <message>
        <source>the inlay burnt into its picture</source>
        <translation>die in sein Bild eingebrannte Einblendung</translation>
    </message>
    <message>
        <source>its picture widened to square pixels</source>
        <translation>sein Bild auf quadratische Pixel verbreitert</translation>
    </message>
    <message>
        <source>what the inlay shows</source>
        <translation>was die Einblendung zeigt</translation>
    </message>
    <message>
        <source>when it shows: always, once, at each scene, at each new day</source>
        <translation>wann sie erscheint: immer, einmal, bei jeder Szene, an jedem neuen Tag</translation>
    </message>
    <message>
        <source>the seconds it stays when timed</source>
        <translation>die Sekunden, die sie bei begrenzter Dauer sichtbar bleibt</translation>
    </message>
    <message>
        <source>the date pattern of its first line</source>
        <translation>das Datumsmuster ihrer ersten Zeile</translation>
    </message>
    <message>
        <source>the date pattern of its second line</source>
        <translation>das Datumsmuster ihrer zweiten Zeile</translation>
    </message>
    <message>
        <source>the first line of a text inlay</source>
        <translation>die erste Zeile einer Texteinblendung</translation>
    </message>
    <message>
        <source>the second line of a text inlay</source>
        <translation>die zweite Zeile einer Texteinblendung</translation>
    </message>
    <message>
        <source>how its lines sit</source>
        <translation>wie ihre Zeilen ausgerichtet sind</translation>
    </message>
    <message>
        <source>its position across, in thousandths of the width</source>
        <translation>ihre waagerechte Position, in Tausendsteln der Breite</translation>
    </message>
    <message>
        <source>its position down, in thousandths of the height</source>
        <translation>ihre senkrechte Position, in Tausendsteln der Höhe</translation>
    </message>
    <message>
        <source>the outline of its letters, in pixels</source>
        <translation>der Umriss ihrer Buchstaben, in Pixeln</translation>
    </message>
    <message>
        <source>the font family of its letters</source>
        <translation>die Schriftfamilie ihrer Buchstaben</translation>
    </message>
    <message>
        <source>the size of its letters, in points</source>
        <translation>die Größe ihrer Buchstaben, in Punkt</translation>
    </message>
    <message>
        <source>the colour of its letters</source>
        <translation>die Farbe ihrer Buchstaben</translation>
    </message>
    <message>
        <source>its letters in bold</source>
        <translation>ihre Buchstaben fett</translation>
    </message>
    <message>
        <source>its letters in italics</source>
        <translation>ihre Buchstaben kursiv</translation>
    </message>
    <message>
        <source>the name template of Rename</source>
        <translation>die Namensvorlage von „Umbenennen“</translation>
    </message>
    <message>
        <source>the date pattern of %D in it</source>
        <translation>das Datumsmuster von %D darin</translation>
    </message>
    <message>
        <source>the pattern of what Add datecode puts in the name</source>
        <translation>das Muster dessen, was „Datecode hinzufügen“ in den Namen schreibt</translation>
    </message>
    <message>
        <source>the pattern of what Add timecode puts in the name</source>
        <translation>das Muster dessen, was „Timecode hinzufügen“ in den Namen schreibt</translation>
    </message>
    <message>
        <source>the name template of Split in recordings (no extension)</source>
        <translation>die Namensvorlage von „In Aufnahmen aufteilen“ (ohne Dateiendung)</translation>
    </message>
    <message>
        <source>split at the scenes of the scn file where one exists</source>
        <translation>an den Szenen der Szenendatei aufteilen, wo es eine gibt</translation>
    </message>
    <message>
        <source>what Export the catalogue writes: CSV, a spreadsheet or a text document</source>
        <translation>was „Katalog exportieren“ schreibt: CSV, eine Tabelle oder ein Textdokument</translation>
    </message>
    <message>
        <source>the folder new files are written to</source>
        <translation>der Ordner, in den neue Dateien geschrieben werden</translation>
    </message>
    <message>
        <source>new files beside their video instead</source>
        <translation>neue Dateien stattdessen neben ihrem Video</translation>
    </message>
    <message>
        <source>the date pattern of the list and the text exports</source>
        <translation>das Datumsmuster der Liste und der Textexporte</translation>
    </message>
    <message>
        <source>the AVI type Rewrap writes</source>
        <translation>der AVI-Typ, den „Neu verpacken“ schreibt</translation>
    </message>
    <message>
        <source>what Extract audio makes of two stereo pairs: one four-channel WAV, or two stereo WAVs</source>
        <translation>was „Audio extrahieren“ aus zwei Stereopaaren macht: eine Vierkanal-WAV oder zwei Stereo-WAVs</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 oder %2</translation>
    </message>
    <message>
        <source>on or off</source>
        <translation>on oder off</translation>
    </message>
    <message>
        <source>a whole number from %1 to %2</source>
        <translation>eine ganze Zahl von %1 bis %2</translation>
    </message>
    <message>
        <source>any text</source>
        <translation>beliebiger Text</translation>
    </message>
    <message>
        <source>a text that is not empty</source>
        <translation>ein nicht leerer Text</translation>
    </message>
    <message>
        <source>an existing folder</source>
        <translation>ein vorhandener Ordner</translation>
    </message>
    <message>
        <source>a colour as #rrggbb or by its name (white, yellow…)</source>
        <translation>eine Farbe als #rrggbb oder mit ihrem Namen (white, yellow…)</translation>
    </message>
    <message>
        <source>--set %1: %2 is no setting; the settings are %3 (see morvik --help).</source>
        <translation>--set %1: %2 ist keine Einstellung; die Einstellungen sind %3 (siehe morvik --help).</translation>
    </message>
    <message>
        <source>--set %1: give the value after &quot;=&quot; (%1=VALUE, VALUE being %2).</source>
        <translation>--set %1: Geben Sie den Wert nach „=“ an (%1=VALUE, wobei VALUE %2 ist).</translation>
    </message>
    <message>
        <source>--set %1: %2 takes %3, and %4 is none.</source>
        <translation>--set %1: %2 erwartet %3, und %4 ist keiner.</translation>
    </message>
    <message>
        <source>--set %1: %2 takes %3.</source>
        <translation>--set %1: %2 erwartet %3.</translation>
    </message>
    <message>
        <source>--prefs %1: the file cannot be read: %2</source>
        <translation>--prefs %1: Die Datei kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>--prefs %1: the file holds no section %2, where the preferences are.</source>
        <translation>--prefs %1: Die Datei enthält keinen Abschnitt %2, in dem die Einstellungen stehen.</translation>
    </message>
</context>
<context>
    <name>SavePreferences</name>
    <message>
        <source>Do you really want to delete the Preferences of %s</source>
        <translation>Möchten Sie die Einstellungen von %s wirklich löschen</translation>
    </message>
    <message>
        <source>The preferences of %s have been deleted.</source>
        <translation>Die Einstellungen von %s wurden gelöscht.</translation>
    </message>
    <message>
        <source>The preferences of %s were not found on your system.</source>
        <translation>Die Einstellungen von %s wurden auf Ihrem System nicht gefunden.</translation>
    </message>
</context>
<context>
    <name>SavePreferencesDialog</name>
    <message>
        <source>&lt;br&gt;&lt;size 10&gt;&lt;i&gt;Do you want to save your preferences and find them again on next start?&lt;br&gt;&lt;br&gt;Click on your choice:&lt;/i&gt;&lt;br&gt;&lt;br&gt;* either to save them in your configuration folder (normal mode).&lt;br&gt;* either to save them in a file beside the program (portable mode).&lt;br&gt;* either not to save them. In the last case, all preferences will be lost, and the default values will be loaded on the next start.&lt;br&gt;&lt;/size&gt;</source>
        <extracomment>Rich text of the program&apos;s tag language: keep every tag; &quot;&lt;size 10&gt;&quot; is replaced by the size shown.</extracomment>
        <translation>&lt;br&gt;&lt;size 10&gt;&lt;i&gt;Möchten Sie Ihre Einstellungen speichern, um sie beim nächsten Start wiederzufinden?&lt;br&gt;&lt;br&gt;Klicken Sie auf Ihre Wahl:&lt;/i&gt;&lt;br&gt;&lt;br&gt;* im Konfigurationsordner speichern (normaler Modus),&lt;br&gt;* in einer Datei neben dem Programm speichern (portabler Modus),&lt;br&gt;* nicht speichern. In diesem Fall gehen alle Einstellungen verloren, und beim nächsten Start werden die Standardwerte geladen.&lt;br&gt;&lt;/size&gt;</translation>
    </message>
    <message>
        <source>Saving the preferences of Morvik</source>
        <translation>Speichern der Einstellungen von Morvik</translation>
    </message>
    <message>
        <source>&amp;Normal</source>
        <translation>&amp;Normal</translation>
    </message>
    <message>
        <source>&amp;Portable</source>
        <translation>&amp;Portabel</translation>
    </message>
    <message>
        <source>N&amp;one</source>
        <translation>&amp;Keine</translation>
    </message>
    <message>
        <source>Keep nothing: the next start has the default settings</source>
        <translation>Nichts behalten: Der nächste Start verwendet die Standardeinstellungen</translation>
    </message>
    <message>
        <source>Save them in %1</source>
        <translation>In %1 speichern</translation>
    </message>
</context>
<context>
    <name>SceneCommands</name>
    <message>
        <source>The scene file cannot be used. %1</source>
        <translation>Die Szenendatei ist nicht verwendbar. %1</translation>
    </message>
    <message>
        <source>The scn file holds no scene: there is nothing to export.</source>
        <translation>Die Szenendatei enthält keine Szene: Es gibt nichts zu exportieren.</translation>
    </message>
    <message>
        <source>The scene list holds no scene: there is nothing to export.</source>
        <translation>Die Szenenliste enthält keine Szene: Es gibt nichts zu exportieren.</translation>
    </message>
</context>
<context>
    <name>SceneEditing</name>
    <message>
        <source>Do you want to save the scenes in the scn file associated with %1?<byte value="xd"/>
If no, then all changes will be lost.</source>
        <translation>Möchten Sie die Szenen in der zu %1 gehörenden Szenendatei speichern?</translation>
    </message>
</context>
<context>
    <name>ScenePanel</name>
    <message>
        <source>Scenes Editor</source>
        <translation>Szeneneditor</translation>
    </message>
    <message>
        <source>Datecode of the first frame</source>
        <translation>Datecode des ersten Bildes</translation>
    </message>
    <message>
        <source>Timecode of the first frame</source>
        <translation>Timecode des ersten Bildes</translation>
    </message>
    <message>
        <source>Position of the first frame</source>
        <translation>Position des ersten Bildes</translation>
    </message>
    <message>
        <source>Click to edit the title</source>
        <translation>Klicken Sie, um den Titel zu bearbeiten</translation>
    </message>
    <message>
        <source>Scene %1</source>
        <translation>Szene %1</translation>
    </message>
    <message>
        <source>Duration %1</source>
        <translation>Dauer %1</translation>
    </message>
</context>
<context>
    <name>Scenes</name>
    <message>
        <source>Error in the scn file</source>
        <translation>Fehler in der Szenendatei</translation>
    </message>
    <message>
        <source>Unique Scene</source>
        <translation>Einzige Szene</translation>
    </message>
    <message>
        <source>representing a video not yet analyzed</source>
        <translation>für ein noch nicht analysiertes Video</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>Szene</translation>
    </message>
</context>
<context>
    <name>ScnFile</name>
    <message>
        <source>A scene file holds at most %1 scenes: &quot;%2&quot; holds the first %1 only.</source>
        <translation>Eine Szenendatei enthält höchstens %1 Szenen: „%2“ enthält nur die ersten %1.</translation>
    </message>
    <message>
        <source>The scene file ends before its first scene is whole.</source>
        <translation>Die Szenendatei endet, bevor ihre erste Szene vollständig ist.</translation>
    </message>
    <message>
        <source>The scene file ends inside scene %1.</source>
        <translation>Die Szenendatei endet mitten in Szene %1.</translation>
    </message>
    <message>
        <source>Scene %1 of the scene file is damaged: its record does not read as one.</source>
        <translation>Szene %1 der Szenendatei ist beschädigt: Ihr Datensatz hat nicht die erwartete Form.</translation>
    </message>
    <message>
        <source>The file is no scene file: it does not begin as one.</source>
        <translation>Die Datei ist keine Szenendatei: Sie beginnt nicht wie eine Szenendatei.</translation>
    </message>
    <message>
        <source>The scene file holds no scene.</source>
        <translation>Die Szenendatei enthält keine Szene.</translation>
    </message>
    <message>
        <source>Scene 1 of the scene file ends at frame %1, before the video begins.</source>
        <translation>Szene 1 der Szenendatei endet bei Bild %1, vor dem Beginn des Videos.</translation>
    </message>
    <message>
        <source>The scene file claims %1 scenes, where its %2 bytes hold at most %3.</source>
        <translation>Die Szenendatei gibt %1 Szenen an, ihre %2 Bytes fassen aber höchstens %3.</translation>
    </message>
    <message>
        <source>Scene %1 of the scene file runs from frame %2 for %3 frames, where the scenes before it end at frame %4: the scenes are out of order.</source>
        <translation>Szene %1 der Szenendatei beginnt bei Bild %2 und dauert %3 Bilder, während die Szenen davor bei Bild %4 enden: Die Szenen sind nicht in der richtigen Reihenfolge.</translation>
    </message>
    <message>
        <source>Cannot open the scene file &quot;%1&quot;: %2</source>
        <translation>Die Szenendatei „%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The scene file &quot;%1&quot; is not a file.</source>
        <translation>Die Szenendatei „%1“ ist keine Datei.</translation>
    </message>
    <message>
        <source>The scene file &quot;%1&quot; is too large to be one.</source>
        <translation>Die Szenendatei „%1“ ist zu groß für eine Szenendatei.</translation>
    </message>
    <message>
        <source>it is shorter than it was</source>
        <translation>Die Datei ist kürzer geworden</translation>
    </message>
    <message>
        <source>Cannot read the scene file &quot;%1&quot;: %2</source>
        <translation>Die Szenendatei „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Scene %1 of the scene file ends at frame %2, past the end of the video, which has %3 frames.</source>
        <translation>Szene %1 der Szenendatei endet bei Bild %2, nach dem Ende des Videos, das %3 Bilder hat.</translation>
    </message>
</context>
<context>
    <name>Script</name>
    <message>
        <source>The script &quot;%1&quot; does not exist.</source>
        <translation>Das Skript „%1“ existiert nicht.</translation>
    </message>
    <message>
        <source>The script %1 was not run: %2</source>
        <translation>Das Skript %1 wurde nicht ausgeführt: %2</translation>
    </message>
    <message>
        <source>The script %1 is already running: a script cannot run itself, directly or through other scripts.</source>
        <translation>Das Skript %1 läuft bereits: Ein Skript kann sich nicht selbst ausführen, weder direkt noch über andere Skripte.</translation>
    </message>
</context>
<context>
    <name>SettingsPanel</name>
    <message>
        <source>Example: %1</source>
        <translation>Beispiel: %1</translation>
    </message>
    <message>
        <source>Open with...</source>
        <translation>Öffnen mit...</translation>
    </message>
    <message>
        <source>Open with %1</source>
        <translation>Mit %1 öffnen</translation>
    </message>
    <message>
        <source>&amp;Preferences</source>
        <translation>&amp;Allgemein</translation>
    </message>
    <message>
        <source>F&amp;ormats</source>
        <translation>F&amp;ormate</translation>
    </message>
    <message>
        <source>Fol&amp;ders</source>
        <translation>Or&amp;dner</translation>
    </message>
    <message>
        <source>F&amp;iles</source>
        <translation>Da&amp;teien</translation>
    </message>
    <message>
        <source>D&amp;V</source>
        <translation>D&amp;V</translation>
    </message>
    <message>
        <source>S&amp;haring</source>
        <translation>Tei&amp;len</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Close the settings panel</source>
        <translation>Einstellungsbereich schließen</translation>
    </message>
    <message>
        <source>&amp;Select when opening</source>
        <translation>Beim Öffnen &amp;auswählen</translation>
    </message>
    <message>
        <source>Save the play&amp;list when quit</source>
        <translation>Wiedergabeliste beim Beenden s&amp;peichern</translation>
    </message>
    <message>
        <source>Shortcut in &quot;&amp;Open with&quot;...</source>
        <translation>Verknüpfung in „Öffnen &amp;mit“...</translation>
    </message>
    <message>
        <source>Offer Morvik in the file manager&apos;s &quot;Open with&quot; menu for AVI files</source>
        <translation>Morvik im Menü „Öffnen mit“ der Dateiverwaltung für AVI-Dateien anbieten</translation>
    </message>
    <message>
        <source>D&amp;einterlace the video</source>
        <translation>Video dei&amp;nterlacen</translation>
    </message>
    <message>
        <source>How to save the preferences when quit</source>
        <translation>Speichern der Einstellungen beim Beenden</translation>
    </message>
    <message>
        <source>&amp;Normal Mode (configuration file)</source>
        <translation>No&amp;rmaler Modus (Konfigurationsdatei)</translation>
    </message>
    <message>
        <source>Porta&amp;ble Mode ( USB key)</source>
        <translation>Porta&amp;bler Modus (USB-Stick)</translation>
    </message>
    <message>
        <source>Do not save &amp;when quit</source>
        <translation>Beim Beenden ni&amp;cht speichern</translation>
    </message>
    <message>
        <source>The preferences are lost when the program ends</source>
        <translation>Die Einstellungen gehen beim Beenden des Programms verloren</translation>
    </message>
    <message>
        <source>The preferences are kept in %1</source>
        <translation>Die Einstellungen werden in %1 gespeichert</translation>
    </message>
    <message>
        <source>S&amp;ave the preferences now</source>
        <translation>Einstellungen &amp;jetzt speichern</translation>
    </message>
    <message>
        <source>Save the current preferences into their configuration file.</source>
        <translation>Die aktuellen Einstellungen in ihrer Konfigurationsdatei speichern.</translation>
    </message>
    <message>
        <source>Delete the p&amp;references</source>
        <translation>Einstellungen lösc&amp;hen</translation>
    </message>
    <message>
        <source>Delete the configuration file of the preferences.
At next start, the application will be launched with default settings.</source>
        <translation>Die Konfigurationsdatei der Einstellungen löschen.
Beim nächsten Start wird die Anwendung mit den Standardeinstellungen gestartet.</translation>
    </message>
    <message>
        <source>Choose a format, or type one: d, dd, ddddd, m, mm, mmm, yy, yyyy, h, hh, n, nn, s, ss, t, tt, am/pm and &apos;quoted text&apos;</source>
        <translation>Wählen Sie ein Format oder geben Sie eines ein: d, dd, ddddd, m, mm, mmm, yy, yyyy, h, hh, n, nn, s, ss, t, tt, am/pm und &apos;Text in Hochkommas&apos;</translation>
    </message>
    <message>
        <source>Datecodes on show</source>
        <translation>Angezeigte Datecodes</translation>
    </message>
    <message>
        <source>Format to displa&amp;y the datecode:</source>
        <translation>Anzeige&amp;format des Datecodes:</translation>
    </message>
    <message>
        <source>Add datecode, add timecode</source>
        <translation>Datecode hinzufügen, Timecode hinzufügen</translation>
    </message>
    <message>
        <source>Format to &amp;add the datecode:</source>
        <translation>Format zum &amp;Hinzufügen des Datecodes:</translation>
    </message>
    <message>
        <source>Datecode &amp;before the name</source>
        <translation>Datecode vor dem Na&amp;men</translation>
    </message>
    <message>
        <source>&amp;Timecode before the name</source>
        <translation>T&amp;imecode vor dem Namen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>%F the name, %E the extension, %D the datecode, %T the timecode, %C the codec, %I the picture, %A the sound, %U the duration</source>
        <translation>%F der Name, %E die Endung, %D der Datecode, %T der Timecode, %C der Codec, %I das Bild, %A der Ton, %U die Dauer</translation>
    </message>
    <message>
        <source>Te&amp;mplate for renaming</source>
        <translation>Vorla&amp;ge zum Umbenennen</translation>
    </message>
    <message>
        <source>Format for re&amp;naming:</source>
        <translation>Format zum &amp;Umbenennen:</translation>
    </message>
    <message>
        <source>Defa&amp;ult</source>
        <translation>Standa&amp;rd</translation>
    </message>
    <message>
        <source>Put back the usual formats of this tab</source>
        <translation>Die üblichen Formate dieses Reiters wiederherstellen</translation>
    </message>
    <message>
        <source>Default folder to op&amp;en videos</source>
        <translation>Standardordner zum Öff&amp;nen von Videos</translation>
    </message>
    <message>
        <source>P&amp;referred folder ( open with F7)</source>
        <translation>Bevorzugter Ordner (geöffnet mit F&amp;7)</translation>
    </message>
    <message>
        <source>Default folder for the P&amp;layLists </source>
        <translation>Standardordner für &amp;Wiedergabelisten </translation>
    </message>
    <message>
        <source>Convert in the &amp;same folder</source>
        <translation>Im selben Ordner &amp;umwandeln</translation>
    </message>
    <message>
        <source>Convert in the &amp;following folder:</source>
        <translation>In &amp;folgendem Ordner umwandeln:</translation>
    </message>
    <message>
        <source>Application launched with F&amp;3</source>
        <translation>Mit F&amp;3 gestartete Anwendung</translation>
    </message>
    <message>
        <source>Application lauched with F&amp;4</source>
        <translation>Mit F&amp;4 gestartete Anwendung</translation>
    </message>
    <message>
        <source>File Pelnix or similar launched with F&amp;2</source>
        <translation>Pelnix-Datei oder Ähnliches, gestartet mit F&amp;2</translation>
    </message>
    <message>
        <source>&amp;Load Pelnix</source>
        <translation>Pelnix l&amp;aden</translation>
    </message>
    <message>
        <source>Split in recordings</source>
        <translation>In Aufnahmen aufteilen</translation>
    </message>
    <message>
        <source>Template for the recordings&apos; na&amp;mes</source>
        <translation>Vorlage für die &amp;Namen der Aufnahmen</translation>
    </message>
    <message>
        <source>%D the recording&apos;s start; of the video: %F its name, %T its timecode, %C its codec, %I its picture, %A its sound, %U its duration</source>
        <translation>%D der Beginn der Aufnahme; vom Video: %F der Name, %T der Timecode, %C der Codec, %I das Bild, %A der Ton, %U die Dauer</translation>
    </message>
    <message>
        <source>Date &amp;format of %D</source>
        <translation>Datums&amp;format von %D</translation>
    </message>
    <message>
        <source>d, dd, m, mm, mmm, yy, yyyy, h, hh, n, nn, s, ss and &apos;quoted text&apos;</source>
        <translation>d, dd, m, mm, mmm, yy, yyyy, h, hh, n, nn, s, ss und &apos;Text in Hochkommas&apos;</translation>
    </message>
    <message>
        <source>Cut at the scenes of the scn file where one e&amp;xists</source>
        <translation>An den Szenen der Szenendatei schneiden, falls eine e&amp;xistiert</translation>
    </message>
    <message>
        <source>CSV text (.csv)</source>
        <translation>CSV-Text (.csv)</translation>
    </message>
    <message>
        <source>OpenDocument spreadsheet (.ods)</source>
        <translation>OpenDocument-Tabelle (.ods)</translation>
    </message>
    <message>
        <source>Excel workbook (.xlsx)</source>
        <translation>Excel-Arbeitsmappe (.xlsx)</translation>
    </message>
    <message>
        <source>OpenDocument text (.odt)</source>
        <translation>OpenDocument-Text (.odt)</translation>
    </message>
    <message>
        <source>Word document (.docx)</source>
        <translation>Word-Dokument (.docx)</translation>
    </message>
    <message>
        <source>Catalo&amp;gue of recordings written by &quot;Export the catalogue&quot;</source>
        <translation>&amp;Katalog der Aufnahmen, geschrieben von „Katalog exportieren“</translation>
    </message>
    <message>
        <source>Recompress into DV type 2</source>
        <translation>In DV Typ 2 neu komprimieren</translation>
    </message>
    <message>
        <source>DV &amp;Frequency</source>
        <translation>DV-&amp;Frequenz</translation>
    </message>
    <message>
        <source>Default &amp;standard</source>
        <translation>Standard&amp;norm</translation>
    </message>
    <message>
        <source>Image &amp;Ratio=</source>
        <translation>Seitenver&amp;hältnis=</translation>
    </message>
    <message>
        <source>Re&amp;wrap</source>
        <translation>Neu verpac&amp;ken</translation>
    </message>
    <message>
        <source>AVI type 2</source>
        <translation>AVI Typ 2</translation>
    </message>
    <message>
        <source>AVI type 1</source>
        <translation>AVI Typ 1</translation>
    </message>
    <message>
        <source>E&amp;xtract audio of four-channel sound (two stereo pairs)</source>
        <translation>Audio von Vierkanalton e&amp;xtrahieren (zwei Stereopaare)</translation>
    </message>
    <message>
        <source>One four-channel WAV</source>
        <translation>Eine Vierkanal-WAV-Datei</translation>
    </message>
    <message>
        <source>Two stereo WAVs, the second pair in NAME_pair2.wav</source>
        <translation>Zwei Stereo-WAV-Dateien, das zweite Paar in NAME_pair2.wav</translation>
    </message>
    <message>
        <source>Length in seconds of the scenes of &quot;Create a scn file with fixed durations&quot;</source>
        <translation>Länge der Szenen von „Szenendatei mit festen Dauern erstellen“ in Sekunden</translation>
    </message>
    <message>
        <source>in&amp;terval to create scenes </source>
        <translation>&amp;Intervall zum Erstellen von Szenen </translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>Format for d&amp;uration of scenes</source>
        <translation>Format der S&amp;zenendauer</translation>
    </message>
    <message>
        <source>hhours mminutes sseconds fframes</source>
        <translation>hStunden mMinuten sSekunden fBilder</translation>
    </message>
    <message>
        <source>&quot;Export for sharing&quot; writes each video as H.264 with AAC sound, for phones, televisions and photo libraries, with the recording date as the file&apos;s date, as subtitles and as chapters.</source>
        <translation>„Zum Teilen exportieren“ schreibt jedes Video als H.264 mit AAC-Ton, für Telefone, Fernseher und Fotobibliotheken, mit dem Aufnahmedatum als Dateidatum, als Untertitel und als Kapitel.</translation>
    </message>
    <message>
        <source>Con&amp;tainer</source>
        <translation>Contai&amp;ner</translation>
    </message>
    <message>
        <source>The switch share=mp4 or share=mkv chooses for one run</source>
        <translation>Der Schalter share=mp4 oder share=mkv wählt ihn für einen einzelnen Lauf</translation>
    </message>
    <message>
        <source>The encoder&apos;s constant rate factor, 0 to 51: lower keeps more detail in a larger file; 18 to 23 suits home videos</source>
        <translation>Der Constant Rate Factor des Encoders, 0 bis 51: niedriger erhält mehr Details in einer größeren Datei; 18 bis 23 eignet sich für Heimvideos</translation>
    </message>
    <message>
        <source>&amp;Quality (lower is better):</source>
        <translation>&amp;Qualität (niedriger ist besser):</translation>
    </message>
    <message>
        <source>Slower presets make smaller files of the same quality</source>
        <translation>Langsamere Voreinstellungen erzeugen kleinere Dateien gleicher Qualität</translation>
    </message>
    <message>
        <source>Sp&amp;eed:</source>
        <translation>&amp;Geschwindigkeit:</translation>
    </message>
    <message>
        <source>Burn the inla&amp;y into the picture</source>
        <translation>Einblendung ins Bild ein&amp;brennen</translation>
    </message>
    <message>
        <source>The date as &quot;Inlay in the video&quot; draws it, with the inlay&apos;s settings</source>
        <translation>Das Datum, wie „Einblendung im Video“ es zeichnet, mit den Einstellungen der Einblendung</translation>
    </message>
    <message>
        <source>&amp;Square pixels</source>
        <translation>Quadratische &amp;Pixel</translation>
    </message>
    <message>
        <source>768 × 576 or 1024 × 576 (640 × 480 or 854 × 480), as every player shows them; else the 720 columns of DV with their pixel shape</source>
        <translation>768 × 576 oder 1024 × 576 (640 × 480 oder 854 × 480), wie jeder Player sie anzeigt; sonst die 720 Spalten von DV mit ihrer Pixelform</translation>
    </message>
    <message>
        <source>The preferences were saved in %1.</source>
        <translation>Die Einstellungen wurden in %1 gespeichert.</translation>
    </message>
    <message>
        <source>The preferences could not be saved in %1. Check that its folder exists and can be written.</source>
        <translation>Die Einstellungen konnten nicht in %1 gespeichert werden. Prüfen Sie, ob der Ordner existiert und beschreibbar ist.</translation>
    </message>
</context>
<context>
    <name>ShareAudio</name>
    <message>
        <source>The AAC encoder is not available in the media libraries.</source>
        <translation>Der AAC-Encoder ist in den Medienbibliotheken nicht verfügbar.</translation>
    </message>
    <message>
        <source>Out of memory while preparing the export.</source>
        <translation>Nicht genügend Speicher beim Vorbereiten des Exports.</translation>
    </message>
    <message>
        <source>The AAC encoder could not be set up</source>
        <translation>Der AAC-Encoder konnte nicht eingerichtet werden</translation>
    </message>
    <message>
        <source>The AAC encoder could not be opened</source>
        <translation>Der AAC-Encoder konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>The sound could not be resampled</source>
        <translation>Der Ton konnte nicht neu abgetastet werden</translation>
    </message>
    <message>
        <source>Out of memory while exporting the sound.</source>
        <translation>Nicht genügend Speicher beim Exportieren des Tons.</translation>
    </message>
    <message>
        <source>The sound resampler could not be set up</source>
        <translation>Der Resampler für den Ton konnte nicht eingerichtet werden</translation>
    </message>
    <message>
        <source>The sound could not be exported</source>
        <translation>Der Ton konnte nicht exportiert werden</translation>
    </message>
    <message>
        <source>The sound could not be encoded</source>
        <translation>Der Ton konnte nicht kodiert werden</translation>
    </message>
</context>
<context>
    <name>ShareExport</name>
    <message>
        <source>The export would replace its own source, &quot;%1&quot;.</source>
        <translation>Der Export würde seine eigene Quelle „%1“ ersetzen.</translation>
    </message>
    <message>
        <source>The frames to export are not in the video.</source>
        <translation>Die zu exportierenden Bilder sind nicht im Video enthalten.</translation>
    </message>
</context>
<context>
    <name>ShareMuxer</name>
    <message>
        <source>The %1 writer is not available in the media libraries</source>
        <translation>Der %1-Schreiber ist in den Medienbibliotheken nicht verfügbar</translation>
    </message>
    <message>
        <source>Out of memory while preparing the export.</source>
        <translation>Nicht genügend Speicher beim Vorbereiten des Exports.</translation>
    </message>
    <message>
        <source>The video stream could not be described</source>
        <translation>Der Videostream konnte nicht beschrieben werden</translation>
    </message>
    <message>
        <source>The sound stream could not be described</source>
        <translation>Der Tonstream konnte nicht beschrieben werden</translation>
    </message>
    <message>
        <source>The new file could not be opened</source>
        <translation>Die neue Datei konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>The beginning of the new file could not be written</source>
        <translation>Der Anfang der neuen Datei konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>The new file could not be written</source>
        <translation>Die neue Datei konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Out of memory while exporting the subtitles.</source>
        <translation>Nicht genügend Speicher beim Exportieren der Untertitel.</translation>
    </message>
    <message>
        <source>The new file was never begun.</source>
        <translation>Die neue Datei wurde nie begonnen.</translation>
    </message>
    <message>
        <source>The end of the new file could not be written</source>
        <translation>Das Ende der neuen Datei konnte nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>SharePictures</name>
    <message>
        <source>Out of memory while preparing the export.</source>
        <translation>Nicht genügend Speicher beim Vorbereiten des Exports.</translation>
    </message>
    <message>
        <source>The DV video decoder is not available in the media libraries.</source>
        <translation>Der DV-Videodecoder ist in den Medienbibliotheken nicht verfügbar.</translation>
    </message>
    <message>
        <source>The DV video decoder could not be opened</source>
        <translation>Der DV-Videodecoder konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>The picture filters could not be made</source>
        <translation>Die Bildfilter konnten nicht erstellt werden</translation>
    </message>
    <message>
        <source>The deinterlacing and scaling filters could not be set up</source>
        <translation>Die Filter für Deinterlacing und Skalierung konnten nicht eingerichtet werden</translation>
    </message>
    <message>
        <source>Out of memory while exporting a picture.</source>
        <translation>Nicht genügend Speicher beim Exportieren eines Bildes.</translation>
    </message>
    <message>
        <source>A picture could not be deinterlaced or scaled</source>
        <translation>Deinterlacing oder Skalierung eines Bildes ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>The picture filters could not be ended</source>
        <translation>Die Bildfilter konnten nicht beendet werden</translation>
    </message>
    <message>
        <source>A picture could not be exported</source>
        <translation>Ein Bild konnte nicht exportiert werden</translation>
    </message>
    <message>
        <source>A picture could not be deinterlaced</source>
        <translation>Das Deinterlacing eines Bildes ist fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>ShareScan</name>
    <message>
        <source>No frame of the file is a whole DV frame.</source>
        <translation>Kein Bild der Datei ist ein vollständiges DV-Bild.</translation>
    </message>
</context>
<context>
    <name>ShareSource</name>
    <message>
        <source>The file holds no DV video.</source>
        <translation>Die Datei enthält kein DV-Video.</translation>
    </message>
    <message>
        <source>The file&apos;s DV video has no frame.</source>
        <translation>Das DV-Video der Datei enthält kein Bild.</translation>
    </message>
</context>
<context>
    <name>ShareVideo</name>
    <message>
        <source>The H.264 encoder (libx264) is not available in the media libraries.</source>
        <translation>Der H.264-Encoder (libx264) ist in den Medienbibliotheken nicht verfügbar.</translation>
    </message>
    <message>
        <source>Out of memory while preparing the export.</source>
        <translation>Nicht genügend Speicher beim Vorbereiten des Exports.</translation>
    </message>
    <message>
        <source>The H.264 encoder could not be opened</source>
        <translation>Der H.264-Encoder konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>A picture could not be encoded</source>
        <translation>Ein Bild konnte nicht kodiert werden</translation>
    </message>
</context>
<context>
    <name>ShareWork</name>
    <message>
        <source>&quot;%1&quot; names no container to export to: give mp4 or mkv.</source>
        <translation>„%1“ bezeichnet keinen Container für den Export: Geben Sie mp4 oder mkv an.</translation>
    </message>
</context>
<context>
    <name>ShellOpen</name>
    <message>
        <source>%1 could not be opened: the desktop has no program to open files with (xdg-open, from xdg-utils, is missing).</source>
        <translation>%1 konnte nicht geöffnet werden: Die Arbeitsumgebung hat kein Programm zum Öffnen von Dateien (xdg-open aus xdg-utils fehlt).</translation>
    </message>
    <message>
        <source>%1 could not be opened: the desktop&apos;s program for it stopped at once (%2).</source>
        <translation>%1 konnte nicht geöffnet werden: Das dafür vorgesehene Programm der Arbeitsumgebung wurde sofort beendet (%2).</translation>
    </message>
    <message>
        <source>%1 could not be opened: the desktop could not tell its type (xdg-mime, from xdg-utils, is missing or failed).</source>
        <translation>%1 konnte nicht geöffnet werden: Die Arbeitsumgebung konnte den Dateityp nicht ermitteln (xdg-mime aus xdg-utils fehlt oder ist fehlgeschlagen).</translation>
    </message>
    <message>
        <source>%1 could not be opened: no program of the desktop is set to open files of the type %2. Choose one with &quot;Open with&quot; in the file manager.</source>
        <translation>%1 konnte nicht geöffnet werden: In der Arbeitsumgebung ist kein Programm zum Öffnen von Dateien des Typs %2 festgelegt. Wählen Sie eines über „Öffnen mit“ im Dateimanager.</translation>
    </message>
    <message>
        <source>%1 was not opened: %2 is itself the default program for files of the type %3. Choose another player with &quot;Open with&quot; in the file manager.</source>
        <translation>%1 wurde nicht geöffnet: %2 ist selbst das Standardprogramm für Dateien des Typs %3. Wählen Sie über „Öffnen mit“ im Dateimanager ein anderes Wiedergabeprogramm.</translation>
    </message>
    <message>
        <source>No program is chosen.</source>
        <translation>Es ist kein Programm ausgewählt.</translation>
    </message>
    <message>
        <source>The program %1 does not exist.</source>
        <translation>Das Programm %1 existiert nicht.</translation>
    </message>
    <message>
        <source>%1 is not a program that can be started (it is not executable).</source>
        <translation>%1 ist kein Programm, das gestartet werden kann (es ist nicht ausführbar).</translation>
    </message>
    <message>
        <source>The program %1 stopped at once (%2).</source>
        <translation>Das Programm %1 wurde sofort beendet (%2).</translation>
    </message>
</context>
<context>
    <name>ShortcutTable</name>
    <message>
        <source>Functions</source>
        <translation>Funktionen</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Tasten</translation>
    </message>
    <message>
        <source>Switches</source>
        <translation>Schalter</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>Skript</translation>
    </message>
    <message>
        <source>The commands of %1 %2 %3</source>
        <translation>Die Befehle von %1 %2 %3</translation>
    </message>
    <message>
        <source>Double-click a command, or press Return on it, to run it; click a header to sort by that column</source>
        <translation>Doppelklicken Sie auf einen Befehl oder drücken Sie darauf die Eingabetaste, um ihn auszuführen; klicken Sie auf einen Spaltenkopf, um nach dieser Spalte zu sortieren</translation>
    </message>
</context>
<context>
    <name>SortIndex</name>
    <message>
        <source>Sort alphabetically</source>
        <translation>alphabetisch sortiert</translation>
    </message>
    <message>
        <source>sorted by size of file</source>
        <translation>nach Dateigröße sortiert</translation>
    </message>
    <message>
        <source>sorted by date of file</source>
        <translation>nach Dateidatum sortiert</translation>
    </message>
    <message>
        <source>sorted by extension</source>
        <translation>nach Dateiendung sortiert</translation>
    </message>
    <message>
        <source>sorted by path</source>
        <translation>nach Pfad sortiert</translation>
    </message>
    <message>
        <source>sorted by datecode</source>
        <translation>nach Datecode sortiert</translation>
    </message>
    <message>
        <source>Sort by timecode</source>
        <translation>nach Timecode sortiert</translation>
    </message>
    <message>
        <source>sorted by duration</source>
        <translation>nach Dauer sortiert</translation>
    </message>
</context>
<context>
    <name>SoundConverter</name>
    <message>
        <source>The sound converter&apos;s input has no wave format.</source>
        <translation>Die Eingabe des Tonkonverters hat kein Wave-Format.</translation>
    </message>
    <message>
        <source>The sound cannot be converted from %1 Hz to %2 Hz.</source>
        <translation>Der Ton kann nicht von %1 Hz in %2 Hz umgewandelt werden.</translation>
    </message>
    <message>
        <source>The sound converter is not streaming.</source>
        <translation>Der Tonkonverter verarbeitet keinen Stream.</translation>
    </message>
    <message>
        <source>The sound could not be converted.</source>
        <translation>Der Ton konnte nicht umgewandelt werden.</translation>
    </message>
</context>
<context>
    <name>SoundDevice</name>
    <message>
        <source>The sound device could not be opened.</source>
        <translation>Das Audiogerät konnte nicht geöffnet werden.</translation>
    </message>
</context>
<context>
    <name>SourceFilter</name>
    <message>
        <source>%1 takes no samples on %2</source>
        <translation>%1 nimmt an %2 keine Samples an</translation>
    </message>
</context>
<context>
    <name>StatusNote</name>
    <message>
        <source>Wrote %1 in </source>
        <extracomment>The folder follows, as a link that opens it.</extracomment>
        <translation>%1 geschrieben in </translation>
    </message>
    <message>
        <source>Wrote %1
Click the folder to open it.</source>
        <translation>%1 geschrieben
Klicken Sie auf den Ordner, um ihn zu öffnen.</translation>
    </message>
</context>
<context>
    <name>SwitchValues</name>
    <message>
        <source>DAYS is a number of days, negative to go back, such as 1, -0.5 or 0.0416667 for an hour</source>
        <translation>DAYS ist eine Anzahl von Tagen, negativ zum Zurückgehen, etwa 1, -0.5 oder 0.0416667 für eine Stunde</translation>
    </message>
    <message>
        <source>SECONDS is a whole number of seconds above 0, such as 60</source>
        <translation>SECONDS ist eine ganze Zahl von Sekunden größer als 0, etwa 60</translation>
    </message>
    <message>
        <source>FPS is a frame rate above 0, such as 25 or 29.97</source>
        <translation>FPS ist eine Bildrate größer als 0, etwa 25 oder 29.97</translation>
    </message>
    <message>
        <source>FOURCC is a codec&apos;s code of up to four letters, such as dvsd</source>
        <translation>FOURCC ist der Code eines Codecs aus höchstens vier Buchstaben, etwa dvsd</translation>
    </message>
    <message>
        <source>the container is mp4 or mkv</source>
        <translation>der Container ist mp4 oder mkv</translation>
    </message>
    <message>
        <source>the container is avi or dv</source>
        <translation>der Container ist avi oder dv</translation>
    </message>
    <message>
        <source>the catalogue is csv, ods, xlsx, odt or docx</source>
        <translation>der Katalog ist csv, ods, xlsx, odt oder docx</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not of the form %2: %3.</source>
        <translation>„%1“ hat nicht die Form %2: %3.</translation>
    </message>
    <message>
        <source>%1 is no option of morvik (see morvik --help).</source>
        <translation>%1 ist keine Option von morvik (siehe morvik --help).</translation>
    </message>
    <message>
        <source>%1 names no action (see morvik --help).</source>
        <translation>%1 bezeichnet keine Aktion (siehe morvik --help).</translation>
    </message>
    <message>
        <source>%1 needs a value: %2.</source>
        <translation>%1 benötigt einen Wert: %2.</translation>
    </message>
</context>
<context>
    <name>SystemInfo</name>
    <message>
        <source>&lt;i&gt;  My operating system is: &lt;/i&gt;&lt;br&gt;&lt;b&gt;  %s.&lt;/b&gt;&lt;br&gt;&lt;br&gt;&lt;i&gt;  I use: &lt;/i&gt;&lt;br&gt;&lt;b&gt;  media libraries version %s.&lt;/b&gt;</source>
        <translation>&lt;i&gt;  Mein Betriebssystem ist: &lt;/i&gt;&lt;br&gt;&lt;b&gt;  %s.&lt;/b&gt;&lt;br&gt;&lt;br&gt;&lt;i&gt;  Ich verwende: &lt;/i&gt;&lt;br&gt;&lt;b&gt;  Multimedia-Bibliotheken Version %s.&lt;/b&gt;</translation>
    </message>
    <message>
        <source>%1 - kernel %2</source>
        <translation>%1 - Kernel %2</translation>
    </message>
</context>
<context>
    <name>TapeClock</name>
    <message>
        <source>The file has no frame %1.</source>
        <translation>Die Datei hat kein Bild %1.</translation>
    </message>
    <message>
        <source>Frame %1 cannot be read.</source>
        <translation>Bild %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Frame %1 has no recording date to count the new dates from.</source>
        <translation>Bild %1 hat kein Aufnahmedatum, von dem aus die neuen Datumsangaben berechnet werden könnten.</translation>
    </message>
    <message>
        <source>SHIFT is a shift such as +2h, -30m, +10s or +365d, or the date and time the first frame is to carry, such as &quot;2004-07-14 10:32:06&quot;; after it, @FRAME moves only the frames from that one on</source>
        <translation>SHIFT ist eine Verschiebung wie +2h, -30m, +10s oder +365d oder das Datum mit Uhrzeit, das das erste Bild tragen soll, etwa „2004-07-14 10:32:06“; danach verschiebt @FRAME nur die Bilder ab diesem Bild</translation>
    </message>
</context>
<context>
    <name>TapeClockDialog</name>
    <message>
        <source>Set the clock of this tape</source>
        <translation>Uhr dieses Bands stellen</translation>
    </message>
    <message>
        <source>Every date moves by the same time, so that a tape filmed with a camera whose clock was wrong gets its true dates back. A copy is written; its pictures and sound are those of the tape.</source>
        <translation>Alle Daten werden um dieselbe Zeit verschoben, damit ein Band, das mit einer Kamera mit falsch gestellter Uhr gefilmt wurde, seine richtigen Daten zurückerhält. Es wird eine Kopie geschrieben; Bild und Ton sind die des Bandes.</translation>
    </message>
    <message>
        <source>&amp;Move every date</source>
        <translation>Alle Daten &amp;verschieben</translation>
    </message>
    <message>
        <source>later by</source>
        <translation>später um</translation>
    </message>
    <message>
        <source>earlier by</source>
        <translation>früher um</translation>
    </message>
    <message>
        <source> days</source>
        <translation> Tage</translation>
    </message>
    <message>
        <source>Hours, minutes and seconds</source>
        <translation>Stunden, Minuten und Sekunden</translation>
    </message>
    <message>
        <source>&amp;Start the dates at</source>
        <translation>Daten &amp;beginnen am</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Write the copy with the new dates</source>
        <translation>Die Kopie mit den neuen Daten schreiben</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Close this window without changing anything</source>
        <translation>Dieses Fenster schließen, ohne etwas zu ändern</translation>
    </message>
    <message>
        <source>Only from the frame shown (frame %1) on</source>
        <translation>Erst ab dem angezeigten Bild (Bild %1)</translation>
    </message>
    <message>
        <source>Only from the frame shown on</source>
        <translation>Erst ab dem angezeigten Bild</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>Cannot open the file &quot;%1&quot;: %2</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: it is not a file.</source>
        <translation>„%1“ kann nicht gelesen werden: Es ist keine Datei.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is too large to be read as text.</source>
        <translation>Die Datei „%1“ ist zu groß, um als Text gelesen zu werden.</translation>
    </message>
    <message>
        <source>Cannot read the file &quot;%1&quot;: %2</source>
        <translation>Die Datei „%1“ kann nicht gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>TimeDifference</name>
    <message>
        <source>%d hours</source>
        <translation>%d Stunden</translation>
    </message>
    <message>
        <source>%d days %.2dh %.2dm %.2ds</source>
        <translation>%d Tage %.2d h %.2d min %.2d s</translation>
    </message>
</context>
<context>
    <name>TimeDifferenceDialog</name>
    <message>
        <source>Fix a time difference</source>
        <translation>Zeitverschiebung korrigieren</translation>
    </message>
    <message>
        <source>&amp;Advanced</source>
        <translation>&amp;Erweitert</translation>
    </message>
    <message>
        <source>Give the new date and time instead of a number of hours</source>
        <translation>Neues Datum und neue Uhrzeit statt einer Anzahl von Stunden angeben</translation>
    </message>
    <message>
        <source>Time difference</source>
        <translation>Zeitverschiebung</translation>
    </message>
    <message>
        <source> h</source>
        <translation> h</translation>
    </message>
    <message>
        <source>&amp;Hours to add:</source>
        <translation>Hinzuzufügende &amp;Stunden:</translation>
    </message>
    <message>
        <source>New date</source>
        <translation>Neues Datum</translation>
    </message>
    <message>
        <source>&amp;Date:</source>
        <translation>&amp;Datum:</translation>
    </message>
    <message>
        <source>&amp;Time:</source>
        <translation>&amp;Uhrzeit:</translation>
    </message>
    <message>
        <source>Difference between fixed time and original time</source>
        <translation>Differenz zwischen korrigierter und ursprünglicher Zeit</translation>
    </message>
    <message>
        <source>Difference:</source>
        <translation>Differenz:</translation>
    </message>
    <message>
        <source>New datecode:</source>
        <translation>Neuer Datecode:</translation>
    </message>
    <message>
        <source>&amp;Reset to zero</source>
        <translation>Auf &amp;null zurücksetzen</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Recorded datecode: %1</source>
        <translation>Aufgezeichneter Datecode: %1</translation>
    </message>
    <message>
        <source>Present time: %1</source>
        <translation>Aktuelle Zeit: %1</translation>
    </message>
</context>
<context>
    <name>TitleEditor</name>
    <message>
        <source>When this panel is visible, add CTRL to the keys like Space, +, -, del to launch the corresponding commands. </source>
        <translation>Solange dieser Bereich sichtbar ist, nehmen Sie CTRL zu Tasten wie Space, +, -, del hinzu, um die zugehörigen Befehle auszuführen. </translation>
    </message>
    <message>
        <source>%N&#xa0;number, %D&#xa0;datecode, %T&#xa0;timecode, %U&#xa0;duration, %F&#xa0;file&#xa0;name, %P&#xa0;folder, %E&#xa0;extension, %C&#xa0;codec, %I&#xa0;picture, %A&#xa0;sound</source>
        <extracomment>Keep a no-break space between each placeholder and its meaning.</extracomment>
        <translation>%N&#xa0;Nummer, %D&#xa0;Datecode, %T&#xa0;Timecode, %U&#xa0;Dauer, %F&#xa0;Dateiname, %P&#xa0;Ordner, %E&#xa0;Endung, %C&#xa0;Codec, %I&#xa0;Bild, %A&#xa0;Ton</translation>
    </message>
    <message>
        <source>Edit the title of a scene</source>
        <translation>Titel einer Szene bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Title</source>
        <translation>&amp;Titel</translation>
    </message>
    <message>
        <source>&amp;Subtitle</source>
        <translation>&amp;Untertitel</translation>
    </message>
    <message>
        <source>&amp;Empty</source>
        <translation>&amp;Leeren</translation>
    </message>
    <message>
        <source>St&amp;udio</source>
        <translation>&amp;Studio</translation>
    </message>
    <message>
        <source>A&amp;bort</source>
        <translation>A&amp;bbrechen</translation>
    </message>
    <message>
        <source>A&amp;ll</source>
        <translation>&amp;Alle</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>An&amp;wenden</translation>
    </message>
</context>
<context>
    <name>VideoArea</name>
    <message>
        <source>Horizontal position of the inlay</source>
        <translation>Horizontale Position der Einblendung</translation>
    </message>
    <message>
        <source>Vertical position of the inlay</source>
        <translation>Vertikale Position der Einblendung</translation>
    </message>
</context>
<context>
    <name>VideoDecoder</name>
    <message>
        <source>The video decoder does not know the type of its input.</source>
        <translation>Der Videodecoder kennt den Typ seiner Eingabe nicht.</translation>
    </message>
    <message>
        <source>The video codec is not available in the media libraries.</source>
        <translation>Der Videocodec ist in den Medienbibliotheken nicht verfügbar.</translation>
    </message>
    <message>
        <source>Out of memory while opening the video decoder.</source>
        <translation>Nicht genügend Speicher beim Öffnen des Videodecoders.</translation>
    </message>
    <message>
        <source>The video decoder could not be opened: %1</source>
        <translation>Der Videodecoder konnte nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>The video decoder is not open.</source>
        <translation>Der Videodecoder ist nicht geöffnet.</translation>
    </message>
    <message>
        <source>Video decoding failed: %1</source>
        <translation>Videodekodierung fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>The decoded picture could not be converted to RGB.</source>
        <translation>Das dekodierte Bild konnte nicht in RGB umgewandelt werden.</translation>
    </message>
</context>
<context>
    <name>VideoItem</name>
    <message>
        <source>The AVI file is cut short: its first RIFF chunk claims more than the file holds.</source>
        <translation>Die AVI-Datei endet vorzeitig: Ihr erster RIFF-Chunk gibt mehr an, als die Datei enthält.</translation>
    </message>
</context>
<context>
    <name>WatchedProgram</name>
    <message>
        <source>killed by the signal %1 (%2)</source>
        <translation>durch das Signal %1 beendet (%2)</translation>
    </message>
    <message>
        <source>exit status %1</source>
        <translation>Exit-Status %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The program %1 could not be started: %2</source>
        <translation>Das Programm %1 konnte nicht gestartet werden: %2</translation>
    </message>
</context>
<context>
    <name>WavWriterFilter</name>
    <message>
        <source>The sound does not fit in a WAV file of 4 GB.</source>
        <translation>Der Ton passt nicht in eine WAV-Datei von 4 GB.</translation>
    </message>
    <message>
        <source>The WAV writer&apos;s output is not connected.</source>
        <translation>Der Ausgang des WAV-Schreibers ist nicht verbunden.</translation>
    </message>
    <message>
        <source>The WAV writer&apos;s output does not lead to a file.</source>
        <translation>Der Ausgang des WAV-Schreibers führt zu keiner Datei.</translation>
    </message>
</context>
<context>
    <name>WindowTexts</name>
    <message>
        <source> by </source>
        <extracomment>Between the product&apos;s title and its maker&apos;s name, in the window&apos;s caption.</extracomment>
        <translation> von </translation>
    </message>
    <message>
        <source>Quit %s</source>
        <translation>%s beenden</translation>
    </message>
    <message>
        <source>The commands of %s</source>
        <translation>Die Befehle von %s</translation>
    </message>
    <message>
        <source>Drag and drop one or several files to this window.&lt;br&gt;&lt;br&gt;</source>
        <translation>Ziehen Sie eine oder mehrere Dateien in dieses Fenster.&lt;br&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>You may also open or paste files with speed buttons or menus. &lt;br&gt;&lt;br&gt;</source>
        <translation>Sie können Dateien auch über die Schaltflächen der Werkzeugleisten oder die Menüs öffnen oder einfügen. &lt;br&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>Open all the videos of your computer with Ctrl+F7.&lt;br&gt;&lt;br&gt;</source>
        <translation>Öffnen Sie alle Videos Ihres Computers mit Ctrl+F7.&lt;br&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>Only the files with extension %s will be processed.&lt;br&gt;&lt;br&gt;</source>
        <translation>Nur Dateien mit der Endung %s werden verarbeitet.&lt;br&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>Type F10 to change the Settings, F1 to show the &quot;About&quot; panel.&lt;br&gt;&lt;br&gt;</source>
        <translation>Drücken Sie F10, um die Einstellungen zu ändern, und F1, um den Bereich „Über“ anzuzeigen.&lt;br&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>Type F11 to display the list of available commands with all keyboard shortcuts and switches.</source>
        <translation>Drücken Sie F11, um die Liste der verfügbaren Befehle mit allen Tastenkürzeln und Schaltern anzuzeigen.</translation>
    </message>
</context>
<context>
    <name>ZipPackage</name>
    <message>
        <source>The document could not be packed: %1.</source>
        <translation>Das Dokument konnte nicht gepackt werden: %1.</translation>
    </message>
</context>
</TS>
