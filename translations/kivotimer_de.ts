<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>CKivoTimerAboutDlg</name>
    <message>
        <source>About Kivo Timer</source>
        <translation>Über Kivo Timer</translation>
    </message>
    <message>
        <source>A clock, stopwatch, timer or countdown on a screen, for a talk, a match or an exam.</source>
        <translation>Eine Uhr, Stoppuhr, ein Timer oder Countdown auf dem Bildschirm, für einen Vortrag, ein Spiel oder eine Prüfung.</translation>
    </message>
</context>
<context>
    <name>CKivoTimerWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Display</source>
        <translation>&amp;Anzeige</translation>
    </message>
    <message>
        <source>&amp;Properties...</source>
        <translation>&amp;Eigenschaften...</translation>
    </message>
    <message>
        <source>&amp;Clock</source>
        <translation>&amp;Uhr</translation>
    </message>
    <message>
        <source>Stop&amp;watch</source>
        <translation>St&amp;oppuhr</translation>
    </message>
    <message>
        <source>&amp;Timer</source>
        <translation>&amp;Timer</translation>
    </message>
    <message>
        <source>Count&amp;down</source>
        <translation>&amp;Countdown</translation>
    </message>
    <message>
        <source>&amp;Start	Space</source>
        <translation>&amp;Starten	Leertaste</translation>
    </message>
    <message>
        <source>St&amp;op	Space</source>
        <translation>&amp;Anhalten	Leertaste</translation>
    </message>
    <message>
        <source>&amp;Lap	L</source>
        <translation>&amp;Runde	L</translation>
    </message>
    <message>
        <source>&amp;Reset	R</source>
        <translation>&amp;Zurücksetzen	R</translation>
    </message>
    <message>
        <source>&amp;Full Screen</source>
        <translation>&amp;Vollbild</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Kivo Timer &amp;Help</source>
        <translation>Kivo Timer-&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About Kivo Timer</source>
        <translation>Ü&amp;ber Kivo Timer</translation>
    </message>
    <message>
        <source>Open Display</source>
        <translation>Anzeige öffnen</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Save Display As</source>
        <translation>Anzeige speichern unter</translation>
    </message>
    <message>
        <source>Kivo Timer Help</source>
        <translation>Kivo Timer-Hilfe</translation>
    </message>
    <message>
        <source>Lap Times</source>
        <translation>Rundenzeiten</translation>
    </message>
    <message>
        <source>New &amp;Talk Timer...</source>
        <translation>Neuer &amp;Vortragstimer...</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>T&amp;alk Timer...</source>
        <translation>Vortra&amp;gstimer...</translation>
    </message>
    <message>
        <source>Take Off a M&amp;inute	-</source>
        <translation>Eine Minute a&amp;bziehen	-</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>A&amp;nsicht</translation>
    </message>
    <message>
        <source>&amp;Lap Times</source>
        <translation>&amp;Rundenzeiten</translation>
    </message>
    <message>
        <source>Kivo Timer displays (*.kdp);;All files (*)</source>
        <translation>Kivo-Timer-Anzeigen (*.kdp);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Unable to open %1.</source>
        <extracomment>%1 is the file</extracomment>
        <translation>%1 kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>%1 is not a display file, or it is damaged.</source>
        <extracomment>%1 is the file</extracomment>
        <translation>%1 ist keine Anzeigedatei oder ist beschädigt.</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <extracomment>%1 is the display&apos;s file name</extracomment>
        <translation>Änderungen an %1 speichern?</translation>
    </message>
    <message>
        <source>Unable to open the help page %1.</source>
        <extracomment>%1 is the help page&apos;s file</extracomment>
        <translation>Die Hilfeseite %1 kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Add a Mi&amp;nute	+</source>
        <translation>Eine &amp;Minute hinzufügen	+</translation>
    </message>
    <message>
        <source>Add 10 S&amp;econds	Ctrl++</source>
        <translation>10 Se&amp;kunden hinzufügen	Strg++</translation>
    </message>
    <message>
        <source>Take Off &amp;10 Seconds	Ctrl+-</source>
        <translation>10 Sekun&amp;den abziehen	Strg+-</translation>
    </message>
</context>
<context>
    <name>CLapList</name>
    <message>
        <source>Lap</source>
        <translation>Runde</translation>
    </message>
    <message>
        <source>Lap Time</source>
        <translation>Rundenzeit</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>Zwischenzeit</translation>
    </message>
    <message>
        <source>Lap time</source>
        <translation>Rundenzeit</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
</context>
<context>
    <name>CProgramGate</name>
    <message>
        <source>The display&apos;s program %s is not a full path; it will not be run.</source>
        <extracomment>%s is the program&apos;s path</extracomment>
        <translation>Das Programm der Anzeige %s ist kein vollständiger Pfad; es wird nicht gestartet.</translation>
    </message>
    <message>
        <source>The display&apos;s program %s cannot be read; it will not be run.</source>
        <extracomment>%s is the program&apos;s path</extracomment>
        <translation>Das Programm der Anzeige %s kann nicht gelesen werden; es wird nicht gestartet.</translation>
    </message>
    <message>
        <source>The display&apos;s program %s is no longer the one that was allowed; it will not be run.</source>
        <extracomment>%s is the program&apos;s path</extracomment>
        <translation>Das Programm der Anzeige %s ist nicht mehr das erlaubte; es wird nicht gestartet.</translation>
    </message>
    <message>
        <source>This display was not saved by Kivo Timer. At zero it starts the program

%s

Do you want to allow it to start this program?</source>
        <extracomment>%s is the program&apos;s path</extracomment>
        <translation>Diese Anzeige wurde nicht von Kivo Timer gespeichert. Bei null startet sie das Programm

%s

Möchten Sie erlauben, dass sie dieses Programm startet?</translation>
    </message>
</context>
<context>
    <name>CTalkTimer</name>
    <message>
        <source>Type h:mm:ss, m:ss or whole minutes, for example 1:30:00, 20:00 or 20; seconds, and minutes after hours, go up to 59.</source>
        <translation>Geben Sie h:mm:ss, m:ss oder ganze Minuten ein, zum Beispiel 1:30:00, 20:00 oder 20; Sekunden, und Minuten nach Stunden, gehen bis 59.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time for %2. %3</source>
        <translation>„%1“ ist keine Zeit für %2. %3</translation>
    </message>
    <message>
        <source>%1 must be more than zero, or left empty for no warning.</source>
        <translation>%1 muss größer als null sein oder für keine Warnung leer bleiben.</translation>
    </message>
    <message>
        <source>Type the duration of the talk. %1</source>
        <translation>Geben Sie die Dauer des Vortrags ein. %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a duration. %2</source>
        <translation>„%1“ ist keine Dauer. %2</translation>
    </message>
    <message>
        <source>The duration of the talk must be more than zero.</source>
        <translation>Die Dauer des Vortrags muss größer als null sein.</translation>
    </message>
    <message>
        <source>A talk lasts at most %1.</source>
        <translation>Ein Vortrag dauert höchstens %1.</translation>
    </message>
    <message>
        <source>&quot;Wrap up at&quot;</source>
        <translation>„Abschluss bei“</translation>
    </message>
    <message>
        <source>&quot;Final at&quot;</source>
        <translation>„Schluss bei“</translation>
    </message>
    <message>
        <source>The wrap-up time (%1 before the end) must be shorter than the talk (%2).</source>
        <translation>Die Abschlusszeit (%1 vor dem Ende) muss kürzer sein als der Vortrag (%2).</translation>
    </message>
    <message>
        <source>The final time (%1 before the end) must be shorter than the talk (%2).</source>
        <translation>Die Schlusszeit (%1 vor dem Ende) muss kürzer sein als der Vortrag (%2).</translation>
    </message>
    <message>
        <source>The final time (%1 before the end) must come after the wrap-up time, with less time left than %2.</source>
        <translation>Die Schlusszeit (%1 vor dem Ende) muss nach der Abschlusszeit kommen, mit weniger verbleibender Zeit als %2.</translation>
    </message>
    <message>
        <source>Talk Timer</source>
        <translation>Vortragstimer</translation>
    </message>
</context>
<context>
    <name>CTalkTimerDlg</name>
    <message>
        <source>Talk Timer</source>
        <translation>Vortragstimer</translation>
    </message>
    <message>
        <source>Shown above the time</source>
        <translation>Wird über der Zeit angezeigt</translation>
    </message>
    <message>
        <source>h:mm:ss, m:ss or minutes</source>
        <translation>h:mm:ss, m:ss oder Minuten</translation>
    </message>
    <message>
        <source>Time left when the digits turn yellow; empty for none.</source>
        <translation>Restzeit, ab der die Ziffern gelb werden; leer für keine.</translation>
    </message>
    <message>
        <source>Time left when the digits turn red; empty for none.</source>
        <translation>Restzeit, ab der die Ziffern rot werden; leer für keine.</translation>
    </message>
    <message>
        <source>&amp;Count on past zero</source>
        <translation>Über null hinaus &amp;weiterzählen</translation>
    </message>
    <message>
        <source>After zero the time goes on as overtime, red and blinking.</source>
        <translation>Nach null läuft die Zeit als Überziehung weiter, rot und blinkend.</translation>
    </message>
    <message>
        <source>F&amp;ull screen on start</source>
        <translation>&amp;Vollbild beim Start</translation>
    </message>
    <message>
        <source>&amp;Title:</source>
        <translation>&amp;Titel:</translation>
    </message>
    <message>
        <source>&amp;Duration:</source>
        <translation>&amp;Dauer:</translation>
    </message>
    <message>
        <source>&amp;Wrap up at:</source>
        <translation>&amp;Abschluss bei:</translation>
    </message>
    <message>
        <source>&amp;Final at:</source>
        <translation>&amp;Schluss bei:</translation>
    </message>
    <message>
        <source>Wrap up and final are the times left before zero.</source>
        <translation>Abschluss und Schluss sind die Restzeiten vor null.</translation>
    </message>
</context>
</TS>
