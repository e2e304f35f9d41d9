<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>CColorPickerDlg</name>
    <message>
        <source>Create color</source>
        <translation>Farbe erstellen</translation>
    </message>
    <message>
        <source>Red:</source>
        <translation>Rot:</translation>
    </message>
    <message>
        <source>Green:</source>
        <translation>Grün:</translation>
    </message>
    <message>
        <source>Blue:</source>
        <translation>Blau:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbruch</translation>
    </message>
    <message>
        <source>Red: %1</source>
        <translation>Rot: %1</translation>
    </message>
    <message>
        <source>Green: %1</source>
        <translation>Grün: %1</translation>
    </message>
    <message>
        <source>Blue: %1</source>
        <translation>Blau: %1</translation>
    </message>
</context>
<context>
    <name>CDateTimeDlg</name>
    <message>
        <source>January</source>
        <translation>Januar</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Februar</translation>
    </message>
    <message>
        <source>March</source>
        <translation>März</translation>
    </message>
    <message>
        <source>April</source>
        <translation>April</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Juni</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Juli</translation>
    </message>
    <message>
        <source>August</source>
        <translation>August</translation>
    </message>
    <message>
        <source>September</source>
        <translation>September</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Oktober</translation>
    </message>
    <message>
        <source>November</source>
        <translation>November</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Dezember</translation>
    </message>
    <message>
        <source>Su</source>
        <comment>Sunday, two letters</comment>
        <translation>So</translation>
    </message>
    <message>
        <source>Mo</source>
        <comment>Monday, two letters</comment>
        <translation>Mo</translation>
    </message>
    <message>
        <source>Tu</source>
        <comment>Tuesday, two letters</comment>
        <translation>Di</translation>
    </message>
    <message>
        <source>We</source>
        <comment>Wednesday, two letters</comment>
        <translation>Mi</translation>
    </message>
    <message>
        <source>Th</source>
        <comment>Thursday, two letters</comment>
        <translation>Do</translation>
    </message>
    <message>
        <source>Fr</source>
        <comment>Friday, two letters</comment>
        <translation>Fr</translation>
    </message>
    <message>
        <source>Sa</source>
        <comment>Saturday, two letters</comment>
        <translation>Sa</translation>
    </message>
    <message>
        <source>Select Date and Time</source>
        <translation>Datum und Uhrzeit wählen</translation>
    </message>
    <message>
        <source>Time...</source>
        <translation>Uhrzeit...</translation>
    </message>
    <message>
        <source>&amp;Now</source>
        <translation>&amp;Jetzt</translation>
    </message>
    <message>
        <source>&amp;am</source>
        <translation>&amp;vorm.</translation>
    </message>
    <message>
        <source>&amp;pm</source>
        <translation>&amp;nachm.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CFontPickerDlg</name>
    <message>
        <source>Select Font Attributes</source>
        <translation>Schriftattribute wählen</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Schriftart:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Unterstr.</translation>
    </message>
    <message>
        <source>Strikeout</source>
        <translation>Durchstr.</translation>
    </message>
    <message>
        <source>Sample:</source>
        <translation>Beispiel:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbruch</translation>
    </message>
    <message>
        <source>Sample Text 123</source>
        <translation>Beispieltext 123</translation>
    </message>
</context>
<context>
    <name>CRegistryDump</name>
    <message>
        <source>Unable to open %1.  File may be read only.</source>
        <extracomment>%1 is the file&apos;s name</extracomment>
        <translation>%1 kann nicht geöffnet werden.  Die Datei ist möglicherweise schreibgeschützt.</translation>
    </message>
</context>
<context>
    <name>CSupportRequestDlg</name>
    <message>
        <source>*Name:</source>
        <translation>*Name:</translation>
    </message>
    <message>
        <source>Company:</source>
        <translation>Firma:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>City, State, Zip:</source>
        <translation>Ort, Region, PLZ:</translation>
    </message>
    <message>
        <source>Country:</source>
        <translation>Land:</translation>
    </message>
    <message>
        <source>Phone:</source>
        <translation>Telefon:</translation>
    </message>
    <message>
        <source>Fax:</source>
        <translation>Fax:</translation>
    </message>
    <message>
        <source>*Email:</source>
        <translation>*E-Mail:</translation>
    </message>
    <message>
        <source>*Product:</source>
        <translation>*Produkt:</translation>
    </message>
    <message>
        <source>*Subject:</source>
        <translation>*Betreff:</translation>
    </message>
    <message>
        <source>Message:</source>
        <translation>Nachricht:</translation>
    </message>
    <message>
        <source>* Required Fields</source>
        <translation>* Pflichtfelder</translation>
    </message>
    <message>
        <source>Any information entered is not distributed outside Marrowfen Software, and is not used for solicitation.</source>
        <translation>Ihre Angaben bleiben bei Marrowfen Software und dienen nicht der Werbung.</translation>
    </message>
    <message>
        <source>Report bug</source>
        <translation>Fehler melden</translation>
    </message>
    <message>
        <source>Suggest new feature</source>
        <translation>Neue Funktion vorschlagen</translation>
    </message>
    <message>
        <source>Need technical assistance</source>
        <translation>Technische Hilfe benötigt</translation>
    </message>
    <message>
        <source>Need sales information</source>
        <translation>Vertriebsinformationen benötigt</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>Support Request</source>
        <translation>Supportanfrage</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Please enter your name on one line, without line breaks.</source>
        <translation>Bitte geben Sie Ihren Namen in einer Zeile ohne Zeilenumbrüche ein.</translation>
    </message>
    <message>
        <source>Please enter your name.</source>
        <translation>Bitte geben Sie Ihren Namen ein.</translation>
    </message>
    <message>
        <source>Please enter your email address.</source>
        <translation>Bitte geben Sie Ihre E-Mail-Adresse ein.</translation>
    </message>
    <message>
        <source>Invalid email address, please fix it.</source>
        <translation>Ungültige E-Mail-Adresse, bitte korrigieren Sie sie.</translation>
    </message>
    <message>
        <source>Please select a subject.</source>
        <translation>Bitte wählen Sie einen Betreff.</translation>
    </message>
    <message>
        <source>Send Failed.  Please check your internet connection.</source>
        <translation>Senden fehlgeschlagen.  Bitte prüfen Sie Ihre Internetverbindung.</translation>
    </message>
    <message>
        <source>Message Sent.  You should receive an automated reply shortly.  If you do not, please contact us at: %1</source>
        <extracomment>%1 is the support mail address</extracomment>
        <translation>Nachricht gesendet.  Sie sollten in Kürze eine automatische Antwort erhalten.  Falls nicht, wenden Sie sich bitte an: %1</translation>
    </message>
    <message>
        <source>Send Failed.  Please contact support via email at: %1.</source>
        <extracomment>%1 is the support mail address</extracomment>
        <translation>Senden fehlgeschlagen.  Bitte wenden Sie sich per E-Mail an den Support: %1.</translation>
    </message>
</context>
<context>
    <name>CTimeEntryDlg</name>
    <message>
        <source>Del</source>
        <translation>Entf</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Set Time (Days HH:MM:SS)</source>
        <translation>Zeit einstellen (Tage HH:MM:SS)</translation>
    </message>
    <message>
        <source>Set Time (Days HH:MM)</source>
        <translation>Zeit einstellen (Tage HH:MM)</translation>
    </message>
    <message>
        <source>Enter Value</source>
        <translation>Wert eingeben</translation>
    </message>
    <message>
        <source>Enter Time (HH:MM:SS)</source>
        <translation>Uhrzeit eingeben (HH:MM:SS)</translation>
    </message>
    <message>
        <source>Hour value is out of range.  Please correct it and try again.</source>
        <translation>Der Stundenwert liegt außerhalb des gültigen Bereichs.  Bitte korrigieren Sie ihn und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Hours value is out of range (0-23).  Do you want to correct it?</source>
        <translation>Der Stundenwert liegt außerhalb des gültigen Bereichs (0-23).  Möchten Sie ihn korrigieren?</translation>
    </message>
    <message>
        <source>Minute value is out of range.  Please correct it and try again.</source>
        <translation>Der Minutenwert liegt außerhalb des gültigen Bereichs.  Bitte korrigieren Sie ihn und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Minutes value is out of range (0-59).  Do you want to correct it?</source>
        <translation>Der Minutenwert liegt außerhalb des gültigen Bereichs (0-59).  Möchten Sie ihn korrigieren?</translation>
    </message>
    <message>
        <source>Second value is out of range.  Please correct it and try again.</source>
        <translation>Der Sekundenwert liegt außerhalb des gültigen Bereichs.  Bitte korrigieren Sie ihn und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Seconds value is out of range (0-59).  Do you want to correct it?</source>
        <translation>Der Sekundenwert liegt außerhalb des gültigen Bereichs (0-59).  Möchten Sie ihn korrigieren?</translation>
    </message>
</context>
<context>
    <name>CVersionCheckDlg</name>
    <message>
        <source>Check Program Version</source>
        <translation>Programmversion prüfen</translation>
    </message>
    <message>
        <source>&amp;Automatically check for new version on startup</source>
        <translation>Beim Start &amp;automatisch prüfen</translation>
    </message>
    <message>
        <source>Check for new version every</source>
        <translation>Prüfen alle</translation>
    </message>
    <message>
        <source>days.</source>
        <translation>Tage.</translation>
    </message>
    <message>
        <source>Check Version Now</source>
        <translation>Jetzt prüfen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
</TS>
