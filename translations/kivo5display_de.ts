<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>ButtonPictures</name>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Runde</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Rücksetzen</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>Uhr</translation>
    </message>
    <message>
        <source>Stopwatch</source>
        <translation>Stoppuhr</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>Countdown</source>
        <translation>Countdown</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
</context>
<context>
    <name>CActionsBox</name>
    <message>
        <source>Beep</source>
        <translation>Signalton</translation>
    </message>
    <message>
        <source>Run Program</source>
        <translation>Programm starten</translation>
    </message>
    <message>
        <source>Programs (*)</source>
        <translation>Programme (*)</translation>
    </message>
    <message>
        <source>Play WAV</source>
        <translation>WAV abspielen</translation>
    </message>
    <message>
        <source>WAV File (*.wav)</source>
        <translation>WAV-Datei (*.wav)</translation>
    </message>
    <message>
        <source>Display Message</source>
        <translation>Nachricht anzeigen</translation>
    </message>
</context>
<context>
    <name>CAddBarDlg</name>
    <message>
        <source>Add Display Bar</source>
        <translation>Anzeigeleiste hinzufügen</translation>
    </message>
    <message>
        <source>Select Display Bar Type:</source>
        <translation>Art der Anzeigeleiste wählen:</translation>
    </message>
</context>
<context>
    <name>CAlertPage</name>
    <message>
        <source>Alert</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>&amp;Enable Alert</source>
        <translation>Alarm &amp;einschalten</translation>
    </message>
    <message>
        <source>&amp;Delay Time:</source>
        <translation>&amp;Verzögerung:</translation>
    </message>
    <message>
        <source>When the delay has passed</source>
        <translation>Wenn die Verzögerung abgelaufen ist</translation>
    </message>
</context>
<context>
    <name>CAnalogPage</name>
    <message>
        <source>Analog Display</source>
        <translation>Analoganzeige</translation>
    </message>
    <message>
        <source>&amp;Diameter:</source>
        <translation>&amp;Durchmesser:</translation>
    </message>
    <message>
        <source>B&amp;order</source>
        <translation>&amp;Rahmen</translation>
    </message>
    <message>
        <source>&amp;Hashmarks</source>
        <translation>Strich&amp;marken</translation>
    </message>
    <message>
        <source>&amp;Numbers</source>
        <translation>&amp;Zahlen</translation>
    </message>
    <message>
        <source>Color...</source>
        <translation>Farbe...</translation>
    </message>
    <message>
        <source>&amp;Use Threshold Colors</source>
        <translation>Farben der &amp;Schwellen verwenden</translation>
    </message>
    <message>
        <source>Fa&amp;ce</source>
        <translation>&amp;Zifferblatt</translation>
    </message>
    <message>
        <source>D&amp;ial</source>
        <translation>Zi&amp;fferblatt</translation>
    </message>
</context>
<context>
    <name>CBackgroundPage</name>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>&amp;Bitmap File:</source>
        <translation>&amp;Bilddatei:</translation>
    </message>
    <message>
        <source>Bitmap File (*.bmp)</source>
        <translation>Bitmap-Datei (*.bmp)</translation>
    </message>
    <message>
        <source>&amp;None</source>
        <translation>Kei&amp;ne</translation>
    </message>
    <message>
        <source>&amp;Stretch</source>
        <translation>&amp;Strecken</translation>
    </message>
    <message>
        <source>&amp;Center</source>
        <translation>&amp;Zentrieren</translation>
    </message>
    <message>
        <source>C&amp;olor...</source>
        <translation>&amp;Farbe...</translation>
    </message>
    <message>
        <source>&amp;Transparent</source>
        <translation>&amp;Transparent</translation>
    </message>
    <message>
        <source>T&amp;ile</source>
        <translation>&amp;Kacheln</translation>
    </message>
</context>
<context>
    <name>CBar</name>
    <message>
        <source>Digital time</source>
        <translation>Digitale Zeit</translation>
    </message>
    <message>
        <source>Analog time</source>
        <translation>Analoge Zeit</translation>
    </message>
    <message>
        <source>Font time</source>
        <translation>Zeit in Schrift</translation>
    </message>
    <message>
        <source>Bitmap time</source>
        <translation>Zeit in Bildern</translation>
    </message>
    <message>
        <source>Caption</source>
        <translation>Beschriftung</translation>
    </message>
    <message>
        <source>Day and date</source>
        <translation>Tag und Datum</translation>
    </message>
    <message>
        <source>Indicators</source>
        <translation>Anzeigelampen</translation>
    </message>
    <message>
        <source>Control buttons</source>
        <translation>Bedienknöpfe</translation>
    </message>
    <message>
        <source>Scoreboard</source>
        <translation>Anzeigetafel</translation>
    </message>
    <message>
        <source>Remote Message</source>
        <translation>Fernnachricht</translation>
    </message>
</context>
<context>
    <name>CBarButtons</name>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Runde</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Clock Mode</source>
        <translation>Uhr-Modus</translation>
    </message>
    <message>
        <source>Stopwatch Mode</source>
        <translation>Stoppuhr-Modus</translation>
    </message>
    <message>
        <source>Timer Mode</source>
        <translation>Timer-Modus</translation>
    </message>
    <message>
        <source>Countdown Mode</source>
        <translation>Countdown-Modus</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>Invalid Digit Bitmap File, using default digit bitmaps.</source>
        <translation>Ungültige Bilddatei der Ziffern, die eingebauten Ziffernbilder werden verwendet.</translation>
    </message>
</context>
<context>
    <name>CBarIndicators</name>
    <message>
        <source>Lap</source>
        <translation>Runde</translation>
    </message>
</context>
<context>
    <name>CBarTimeBitmap</name>
    <message>
        <source>Unable to load digit bitmaps from %1, using default digit bitmaps.</source>
        <extracomment>%1 is the bitmap file</extracomment>
        <translation>Die Ziffernbilder aus %1 können nicht geladen werden, die eingebauten Ziffernbilder werden verwendet.</translation>
    </message>
</context>
<context>
    <name>CBarsPage</name>
    <message>
        <source>Bars</source>
        <translation>Leisten</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <source>&amp;Move Down</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>&amp;Properties...</source>
        <translation>&amp;Eigenschaften...</translation>
    </message>
    <message>
        <source>IMPORTANT:  Pressing Cancel will not undo any changes made on this tab.</source>
        <translation>WICHTIG:  „Abbrechen“ macht die Änderungen auf dieser Registerkarte nicht rückgängig.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected display bar?</source>
        <translation>Möchten Sie die ausgewählte Anzeigeleiste wirklich löschen?</translation>
    </message>
    <message>
        <source>A&amp;dd...</source>
        <translation>&amp;Hinzufügen...</translation>
    </message>
    <message>
        <source>De&amp;lete</source>
        <translation>&amp;Löschen</translation>
    </message>
</context>
<context>
    <name>CBitmapPage</name>
    <message>
        <source>Bitmap Display</source>
        <translation>Bitmap-Anzeige</translation>
    </message>
    <message>
        <source>Use &amp;internal digit bitmaps</source>
        <translation>&amp;Eingebaute Ziffernbilder verwenden</translation>
    </message>
    <message>
        <source>&amp;Digit Bitmap File:</source>
        <translation>Bilddatei der &amp;Ziffern:</translation>
    </message>
    <message>
        <source>Bitmap File (*.bmp)</source>
        <translation>Bitmap-Datei (*.bmp)</translation>
    </message>
    <message>
        <source>&amp;Mask Color...</source>
        <translation>&amp;Maskenfarbe...</translation>
    </message>
    <message>
        <source>&amp;Background...</source>
        <translation>&amp;Hintergrund...</translation>
    </message>
    <message>
        <source>&amp;Transparent</source>
        <translation>&amp;Transparent</translation>
    </message>
    <message>
        <source>&amp;Use Threshold Colors</source>
        <translation>Farben der &amp;Schwellen verwenden</translation>
    </message>
</context>
<context>
    <name>CButtonFilesDlg</name>
    <message>
        <source>Button Bitmap Files</source>
        <translation>Bilddateien der Knöpfe</translation>
    </message>
    <message>
        <source>&amp;Stopwatch Button Bitmap File:</source>
        <translation>Bilddatei des &amp;Stoppuhr-Knopfs:</translation>
    </message>
    <message>
        <source>&amp;Mode Button Bitmap File:</source>
        <translation>Bilddatei des &amp;Modus-Knopfs:</translation>
    </message>
    <message>
        <source>&amp;Log Button Bitmap File:</source>
        <translation>Bilddatei des &amp;Protokoll-Knopfs:</translation>
    </message>
    <message>
        <source>Bitmap File (*.bmp)</source>
        <translation>Bitmap-Datei (*.bmp)</translation>
    </message>
</context>
<context>
    <name>CButtonsPage</name>
    <message>
        <source>Control Buttons</source>
        <translation>Bedienknöpfe</translation>
    </message>
    <message>
        <source>Button &amp;Files...</source>
        <translation>&amp;Knopfbilder...</translation>
    </message>
    <message>
        <source>&amp;Transparent</source>
        <translation>&amp;Transparent</translation>
    </message>
    <message>
        <source>&amp;Color...</source>
        <translation>&amp;Farbe...</translation>
    </message>
    <message>
        <source>&amp;Unused Buttons:</source>
        <translation>&amp;Nicht verwendete Knöpfe:</translation>
    </message>
    <message>
        <source>Used &amp;Buttons:</source>
        <translation>&amp;Verwendete Schaltflächen:</translation>
    </message>
</context>
<context>
    <name>CCaptionPage</name>
    <message>
        <source>Caption</source>
        <translation>Beschriftung</translation>
    </message>
    <message>
        <source>&amp;Caption:</source>
        <translation>&amp;Beschriftung:</translation>
    </message>
    <message>
        <source>&amp;Scroll Speed:</source>
        <translation>&amp;Laufgeschwindigkeit:</translation>
    </message>
    <message>
        <source>Scroll one caption &amp;only</source>
        <translation>&amp;Nur eine Beschriftung laufen lassen</translation>
    </message>
    <message>
        <source>&amp;Transparent</source>
        <translation>&amp;Transparent</translation>
    </message>
    <message>
        <source>Show Threshold &amp;Messages</source>
        <translation>&amp;Meldungen der Schwellen anzeigen</translation>
    </message>
    <message>
        <source>&amp;Use Threshold Colors</source>
        <translation>Farben der &amp;Schwellen verwenden</translation>
    </message>
    <message>
        <source>Te&amp;xt...</source>
        <translation>Te&amp;xt...</translation>
    </message>
    <message>
        <source>&amp;Background...</source>
        <translation>&amp;Hintergrund...</translation>
    </message>
</context>
<context>
    <name>CClockPage</name>
    <message>
        <source>Clock</source>
        <translation>Uhr</translation>
    </message>
    <message>
        <source>&amp;Clock Offset:</source>
        <translation>Zeitversatz der &amp;Uhr:</translation>
    </message>
    <message>
        <source> hours</source>
        <translation> Stunden</translation>
    </message>
    <message>
        <source>&amp;24 Hour</source>
        <translation>&amp;24 Stunden</translation>
    </message>
</context>
<context>
    <name>CCountdownPage</name>
    <message>
        <source>Countdown</source>
        <translation>Countdown</translation>
    </message>
    <message>
        <source>&amp;End Date:</source>
        <translation>&amp;Enddatum:</translation>
    </message>
    <message>
        <source>&amp;Stop Timer At Zero</source>
        <translation>Timer bei null an&amp;halten</translation>
    </message>
    <message>
        <source>At zero</source>
        <translation>Bei null</translation>
    </message>
</context>
<context>
    <name>CDayDatePage</name>
    <message>
        <source>Day &amp;&amp; Date</source>
        <translation>Tag &amp;&amp; Datum</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Show Day of &amp;Year</source>
        <translation>&amp;Tag des Jahres anzeigen</translation>
    </message>
    <message>
        <source>&amp;Transparent</source>
        <translation>&amp;Transparent</translation>
    </message>
    <message>
        <source>Te&amp;xt...</source>
        <translation>Te&amp;xt...</translation>
    </message>
    <message>
        <source>&amp;Background...</source>
        <translation>&amp;Hintergrund...</translation>
    </message>
    <message>
        <source>&amp;Day Format:</source>
        <translation>Format des &amp;Tages:</translation>
    </message>
    <message>
        <source>Dat&amp;e Format:</source>
        <translation>Format des &amp;Datums:</translation>
    </message>
</context>
<context>
    <name>CDigitalPage</name>
    <message>
        <source>Digital Display</source>
        <translation>Digitalanzeige</translation>
    </message>
    <message>
        <source>&amp;Maximize</source>
        <translation>&amp;Maximieren</translation>
    </message>
    <message>
        <source>&amp;Bright...</source>
        <translation>&amp;Hell...</translation>
    </message>
    <message>
        <source>&amp;Dim...</source>
        <translation>&amp;Gedämpft...</translation>
    </message>
    <message>
        <source>Bac&amp;kground...</source>
        <translation>Hinter&amp;grund...</translation>
    </message>
    <message>
        <source>&amp;Transparent</source>
        <translation>&amp;Transparent</translation>
    </message>
    <message>
        <source>&amp;Use Threshold Colors</source>
        <translation>Farben der &amp;Schwellen verwenden</translation>
    </message>
    <message>
        <source>&amp;Height (%1-%2):</source>
        <translation>&amp;Höhe (%1-%2):</translation>
    </message>
    <message>
        <source>&amp;Width (%1-%2):</source>
        <translation>&amp;Breite (%1-%2):</translation>
    </message>
    <message>
        <source>B&amp;order (%1-%2):</source>
        <translation>&amp;Rand (%1-%2):</translation>
    </message>
    <message>
        <source>W&amp;eight (%1-%2):</source>
        <translation>&amp;Stärke (%1-%2):</translation>
    </message>
    <message>
        <source>&amp;Gap (%1-%2)</source>
        <translation>&amp;Abstand (%1-%2)</translation>
    </message>
    <message>
        <source>De&amp;fault</source>
        <translation>&amp;Standard</translation>
    </message>
</context>
<context>
    <name>CDisplayMgr</name>
    <message>
        <source>Unable to save display.  %1 may be read only.</source>
        <extracomment>%1 is the display file</extracomment>
        <translation>Die Anzeige kann nicht gespeichert werden.  %1 ist möglicherweise schreibgeschützt.</translation>
    </message>
</context>
<context>
    <name>CDisplayPage</name>
    <message>
        <source>Display</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>&amp;Display Name:</source>
        <translation>&amp;Name der Anzeige:</translation>
    </message>
    <message>
        <source>&amp;Minimum Display Width:</source>
        <translation>&amp;Mindestbreite der Anzeige:</translation>
    </message>
</context>
<context>
    <name>CEditThresholdDlg</name>
    <message>
        <source>Edit Threshold</source>
        <translation>Schwelle bearbeiten</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Zeit:</translation>
    </message>
    <message>
        <source>T&amp;ransparent</source>
        <translation>T&amp;ransparent</translation>
    </message>
    <message>
        <source>&amp;Play a WAV file</source>
        <translation>WAV-Datei &amp;abspielen</translation>
    </message>
    <message>
        <source>WAV File (*.wav)</source>
        <translation>WAV-Datei (*.wav)</translation>
    </message>
    <message>
        <source>Display a Caption Bar &amp;message</source>
        <translation>&amp;Nachricht in der Beschriftungsleiste anzeigen</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>&amp;Bright...</source>
        <translation>&amp;Hell...</translation>
    </message>
    <message>
        <source>&amp;Dim...</source>
        <translation>&amp;Gedämpft...</translation>
    </message>
    <message>
        <source>Bac&amp;kground...</source>
        <translation>Hinter&amp;grund...</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>Verwenden</translation>
    </message>
    <message>
        <source>Hardware Outputs...</source>
        <translation>Hardware-Ausgänge...</translation>
    </message>
    <message>
        <source>Bli&amp;nk</source>
        <translation>Blin&amp;ken</translation>
    </message>
</context>
<context>
    <name>CFileField</name>
    <message>
        <source>The file %1 is not a program that can be run. Choose a file with permission to execute.</source>
        <extracomment>%1 is the chosen file</extracomment>
        <translation>Die Datei %1 ist kein ausführbares Programm. Wählen Sie eine Datei mit Ausführungsrecht.</translation>
    </message>
</context>
<context>
    <name>CFontButton</name>
    <message>
        <source>&amp;Font...</source>
        <translation>&amp;Schriftart...</translation>
    </message>
    <message>
        <source>%1, %2 pixels</source>
        <translation>%1, %2 Pixel</translation>
    </message>
</context>
<context>
    <name>CFontTimePage</name>
    <message>
        <source>Font Display</source>
        <translation>Schriftanzeige</translation>
    </message>
    <message>
        <source>&amp;Transparent</source>
        <translation>&amp;Transparent</translation>
    </message>
    <message>
        <source>&amp;Use Threshold Colors</source>
        <translation>Farben der &amp;Schwellen verwenden</translation>
    </message>
    <message>
        <source>Text &amp;Color...</source>
        <translation>Text&amp;farbe...</translation>
    </message>
    <message>
        <source>&amp;Background...</source>
        <translation>&amp;Hintergrund...</translation>
    </message>
</context>
<context>
    <name>CFormatPage</name>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>&amp;Leading Zeros</source>
        <translation>&amp;Führende Nullen</translation>
    </message>
    <message>
        <source>&amp;Blink On Negative</source>
        <translation>Bei negativer Zeit &amp;blinken</translation>
    </message>
    <message>
        <source>Taxi</source>
        <translation>Taxi</translation>
    </message>
    <message>
        <source>&amp;Taxi Mode (show a fare)</source>
        <translation>&amp;Taxi-Modus (Fahrpreis anzeigen)</translation>
    </message>
    <message>
        <source>per hour</source>
        <translation>pro Stunde</translation>
    </message>
    <message>
        <source>per minute</source>
        <translation>pro Minute</translation>
    </message>
    <message>
        <source>per second</source>
        <translation>pro Sekunde</translation>
    </message>
    <message>
        <source>&amp;Rate:</source>
        <translation>&amp;Tarif:</translation>
    </message>
    <message>
        <source>Decimal &amp;Places:</source>
        <translation>&amp;Nachkommastellen:</translation>
    </message>
    <message>
        <source>&amp;Digits:</source>
        <translation>&amp;Ziffern:</translation>
    </message>
    <message>
        <source>Ticks per &amp;Second:</source>
        <translation>Takte pro &amp;Sekunde:</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>&amp;Format:</translation>
    </message>
</context>
<context>
    <name>CHandsPage</name>
    <message>
        <source>Hands</source>
        <translation>Zeiger</translation>
    </message>
    <message>
        <source>&amp;Hour</source>
        <translation>S&amp;tunde</translation>
    </message>
    <message>
        <source>&amp;Minute</source>
        <translation>&amp;Minute</translation>
    </message>
    <message>
        <source>&amp;Second</source>
        <translation>&amp;Sekunde</translation>
    </message>
    <message>
        <source>Hand Length (% of face radius):</source>
        <translation>Zeigerlänge (in % vom Zifferblattradius):</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Color...</source>
        <translation>Farbe...</translation>
    </message>
</context>
<context>
    <name>CHardwareOutputsDlg</name>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Configure Hardware Outputs</source>
        <translation>Hardware-Ausgänge einrichten</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>Hardware Output</source>
        <translation>Hardware-Ausgang</translation>
    </message>
    <message>
        <source>Turn On</source>
        <translation>Einschalten</translation>
    </message>
    <message>
        <source>Turn Off</source>
        <translation>Ausschalten</translation>
    </message>
    <message>
        <source>No Change</source>
        <translation>Keine Änderung</translation>
    </message>
    <message>
        <source>Output %1 - Unavailable Device (%2)</source>
        <translation>Ausgang %1 - Nicht verfügbares Gerät (%2)</translation>
    </message>
</context>
<context>
    <name>CHardwarePage</name>
    <message>
        <source>Hardware Control</source>
        <translation>Hardware-Steuerung</translation>
    </message>
    <message>
        <source>&amp;Hardware Device:</source>
        <translation>&amp;Hardware-Gerät:</translation>
    </message>
    <message>
        <source>Start/Stop Mode:</source>
        <translation>Start/Stopp-Modus:</translation>
    </message>
    <message>
        <source>Press to start, press to &amp;stop</source>
        <translation>Drücken zum Starten, Drücken zum &amp;Stoppen</translation>
    </message>
    <message>
        <source>Press to start, &amp;release to stop</source>
        <translation>Drücken zum Starten, &amp;Loslassen zum Stoppen</translation>
    </message>
    <message>
        <source>Start &amp;on lap or snapshot if not running</source>
        <translation>Bei Runde oder Momentaufnahme starten, &amp;wenn angehalten</translation>
    </message>
    <message>
        <source>Start/Stop</source>
        <translation>Start/Stopp</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Runde</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Momentaufnahme</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>Inc Score 1</source>
        <translation>Punkte 1 erhöhen</translation>
    </message>
    <message>
        <source>Inc Score 2</source>
        <translation>Punkte 2 erhöhen</translation>
    </message>
    <message>
        <source>Inc Score 3</source>
        <translation>Punkte 3 erhöhen</translation>
    </message>
    <message>
        <source>Inc Score 4</source>
        <translation>Punkte 4 erhöhen</translation>
    </message>
    <message>
        <source>Dec Score 1</source>
        <translation>Punkte 1 verringern</translation>
    </message>
    <message>
        <source>Dec Score 2</source>
        <translation>Punkte 2 verringern</translation>
    </message>
    <message>
        <source>Dec Score 3</source>
        <translation>Punkte 3 verringern</translation>
    </message>
    <message>
        <source>Dec Score 4</source>
        <translation>Punkte 4 verringern</translation>
    </message>
    <message>
        <source>Input %1 - Unavailable Device (%2)</source>
        <extracomment>%1 is the input&apos;s number, %2 the device&apos;s identifier</extracomment>
        <translation>Eingang %1 - Nicht verfügbares Gerät (%2)</translation>
    </message>
    <message>
        <source>A&amp;ction:</source>
        <translation>&amp;Aktion:</translation>
    </message>
</context>
<context>
    <name>CIndicatorsPage</name>
    <message>
        <source>Indicators</source>
        <translation>Anzeigelampen</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>T&amp;ransparent</source>
        <translation>T&amp;ransparent</translation>
    </message>
    <message>
        <source>&amp;Bright...</source>
        <translation>&amp;Hell...</translation>
    </message>
    <message>
        <source>&amp;Dim...</source>
        <translation>&amp;Gedämpft...</translation>
    </message>
    <message>
        <source>Bac&amp;kground...</source>
        <translation>Hinter&amp;grund...</translation>
    </message>
    <message>
        <source>Current &amp;User</source>
        <translation>Aktueller &amp;Benutzer</translation>
    </message>
    <message>
        <source>&amp;Lap</source>
        <translation>&amp;Runde</translation>
    </message>
    <message>
        <source>Lo&amp;g</source>
        <translation>&amp;Protokoll</translation>
    </message>
    <message>
        <source>Log A&amp;ccount</source>
        <translation>Protokoll&amp;konto</translation>
    </message>
    <message>
        <source>Log C&amp;ost</source>
        <translation>Protokollkos&amp;ten</translation>
    </message>
    <message>
        <source>Log T&amp;ime</source>
        <translation>Protokoll&amp;zeit</translation>
    </message>
    <message>
        <source>T&amp;ime</source>
        <translation>&amp;Uhrzeit</translation>
    </message>
    <message>
        <source>Time Logged &amp;Today</source>
        <translation>&amp;Heute protokolliert</translation>
    </message>
    <message>
        <source>Total Account Unbilled Log Cost</source>
        <translation>Nicht abgerechnete Protokollkosten des Kontos</translation>
    </message>
    <message>
        <source>Total Account Log Time</source>
        <translation>Protokollzeit des Kontos gesamt</translation>
    </message>
    <message>
        <source>&amp;Hide Inactive Items</source>
        <translation>Inaktive Einträge &amp;ausblenden</translation>
    </message>
    <message>
        <source>A&amp;M/PM</source>
        <translation>&amp;Vorm./Nachm.</translation>
    </message>
</context>
<context>
    <name>CKivoPropertySheet</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Übernehmen</translation>
    </message>
    <message>
        <source>Unable to save registry settings</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden</translation>
    </message>
</context>
<context>
    <name>CMessagePage</name>
    <message>
        <source>Remote Message</source>
        <translation>Fernnachricht</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>&amp;Transparent</source>
        <translation>&amp;Transparent</translation>
    </message>
    <message>
        <source>Te&amp;xt...</source>
        <translation>Te&amp;xt...</translation>
    </message>
    <message>
        <source>&amp;Background...</source>
        <translation>&amp;Hintergrund...</translation>
    </message>
    <message>
        <source>lines of text.</source>
        <translation>Textzeilen.</translation>
    </message>
</context>
<context>
    <name>CScoreboardPage</name>
    <message>
        <source>Scoreboard</source>
        <translation>Anzeigetafel</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Color...</source>
        <translation>Farbe...</translation>
    </message>
    <message>
        <source>&amp;Transparent</source>
        <translation>&amp;Transparent</translation>
    </message>
    <message>
        <source>&amp;Background...</source>
        <translation>&amp;Hintergrund...</translation>
    </message>
</context>
<context>
    <name>CSheetServices</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
</context>
<context>
    <name>CSoundsPage</name>
    <message>
        <source>Sounds</source>
        <translation>Klänge</translation>
    </message>
    <message>
        <source>WAV (*.wav);;All Files (*)</source>
        <translation>WAV (*.wav);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Button &amp;Down Sound:</source>
        <translation>Klang beim &amp;Drücken:</translation>
    </message>
    <message>
        <source>Button &amp;Up Sound:</source>
        <translation>Klang beim &amp;Loslassen:</translation>
    </message>
</context>
<context>
    <name>CStopwatchPage</name>
    <message>
        <source>Stopwatch</source>
        <translation>Stoppuhr</translation>
    </message>
    <message>
        <source>Start &amp;Time:</source>
        <translation>Start&amp;zeit:</translation>
    </message>
    <message>
        <source>&amp;Reset on Start</source>
        <translation>Beim Start zu&amp;rücksetzen</translation>
    </message>
</context>
<context>
    <name>CThresholdsPage</name>
    <message>
        <source>Thresholds</source>
        <translation>Schwellen</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Bearbeiten...</translation>
    </message>
    <message>
        <source>Blink:</source>
        <translation>Blinken:</translation>
    </message>
    <message>
        <source>Transparent:</source>
        <translation>Transparent:</translation>
    </message>
    <message>
        <source>WAV File:</source>
        <translation>WAV-Datei:</translation>
    </message>
    <message>
        <source>Message:</source>
        <translation>Nachricht:</translation>
    </message>
    <message>
        <source>Outputs:</source>
        <translation>Ausgänge:</translation>
    </message>
    <message>
        <source>Bright</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Dim</source>
        <translation>Gedämpft</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>EIN</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>AUS</translation>
    </message>
    <message>
        <source>%1 outputs configured</source>
        <translation>%1 Ausgänge eingerichtet</translation>
    </message>
    <message>
        <source>No outputs configured</source>
        <translation>Keine Ausgänge eingerichtet</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this threshold?</source>
        <translation>Möchten Sie diese Schwelle wirklich löschen?</translation>
    </message>
    <message>
        <source>A&amp;dd...</source>
        <translation>&amp;Hinzufügen...</translation>
    </message>
    <message>
        <source>De&amp;lete</source>
        <translation>&amp;Löschen</translation>
    </message>
</context>
<context>
    <name>CTimerPage</name>
    <message>
        <source>Timer</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>Start &amp;Time:</source>
        <translation>Start&amp;zeit:</translation>
    </message>
    <message>
        <source>&amp;Continuous Loop Timer</source>
        <translation>&amp;Endlos wiederholender Timer</translation>
    </message>
    <message>
        <source>&amp;Reset on Start</source>
        <translation>Beim Start zu&amp;rücksetzen</translation>
    </message>
    <message>
        <source>&amp;Stop Timer At Zero</source>
        <translation>Timer bei null an&amp;halten</translation>
    </message>
    <message>
        <source>Shutdown App At Zero</source>
        <translation>Programm bei null beenden</translation>
    </message>
    <message>
        <source>At zero</source>
        <translation>Bei null</translation>
    </message>
</context>
<context>
    <name>SheetFactory</name>
    <message>
        <source>Display Properties</source>
        <translation>Anzeigeeigenschaften</translation>
    </message>
    <message>
        <source>Digital Display Properties</source>
        <translation>Eigenschaften der Digitalanzeige</translation>
    </message>
    <message>
        <source>Analog Display Properties</source>
        <translation>Eigenschaften der Analoganzeige</translation>
    </message>
    <message>
        <source>Font Display Properties</source>
        <translation>Eigenschaften der Schriftanzeige</translation>
    </message>
    <message>
        <source>Bitmap Display Properties</source>
        <translation>Eigenschaften der Bitmap-Anzeige</translation>
    </message>
    <message>
        <source>Caption Properties</source>
        <translation>Eigenschaften der Beschriftung</translation>
    </message>
    <message>
        <source>Remote Message Properties</source>
        <translation>Eigenschaften der Fernnachricht</translation>
    </message>
    <message>
        <source>Day &amp; Date Properties</source>
        <translation>Eigenschaften von Tag &amp; Datum</translation>
    </message>
    <message>
        <source>Indicators Properties</source>
        <translation>Eigenschaften der Anzeigelampen</translation>
    </message>
    <message>
        <source>Button Properties</source>
        <translation>Eigenschaften der Knöpfe</translation>
    </message>
    <message>
        <source>Scoreboard Properties</source>
        <translation>Eigenschaften der Anzeigetafel</translation>
    </message>
</context>
</TS>
