<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About Lotwick</source>
        <translation>Über Lotwick</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Lotwick keeps watch over the eBay auctions you follow and counts down to the end of each one.</source>
        <translation>Lotwick behält die eBay-Auktionen im Blick, die Sie verfolgen, und zählt jede bis zu ihrem Ende herunter.</translation>
    </message>
    <message>
        <source>Copyright © Marrowfen Software. All rights reserved.</source>
        <translation>Copyright © Marrowfen Software. Alle Rechte vorbehalten.</translation>
    </message>
</context>
<context>
    <name>CColorsDlg</name>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Short Time Color</source>
        <translation>Farbe bei kurzer Restzeit</translation>
    </message>
    <message>
        <source>Long Time Color</source>
        <translation>Farbe bei langer Restzeit</translation>
    </message>
    <message>
        <source>&amp;Background...</source>
        <translation>Hinter&amp;grund...</translation>
    </message>
    <message>
        <source>&amp;Expired...</source>
        <translation>&amp;Abgelaufen...</translation>
    </message>
    <message>
        <source>&amp;Updating...</source>
        <translation>A&amp;ktualisierung...</translation>
    </message>
    <message>
        <source>&amp;Font...</source>
        <translation>&amp;Schriftart...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help...</source>
        <translation>&amp;Hilfe...</translation>
    </message>
</context>
<context>
    <name>CConfigureDlg</name>
    <message>
        <source>&amp;Small</source>
        <translation>&amp;Klein</translation>
    </message>
    <message>
        <source>&amp;Medium</source>
        <translation>&amp;Mittel</translation>
    </message>
    <message>
        <source>&amp;Large</source>
        <translation>&amp;Groß</translation>
    </message>
    <message>
        <source>&amp;Huge</source>
        <translation>&amp;Riesig</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>&amp;On startup, update all open items</source>
        <translation>Beim Start alle &amp;offenen Artikel aktualisieren</translation>
    </message>
    <message>
        <source>On startup, update items that have ended</source>
        <translation>Beim Start beendete Artikel aktualisieren</translation>
    </message>
    <message>
        <source>Update item when auction &amp;ends</source>
        <translation>Artikel bei Auktions&amp;ende aktualisieren</translation>
    </message>
    <message>
        <source>&amp;Automatically paste items from the clipboard</source>
        <translation>Artikel &amp;automatisch aus der Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>Minimize to &amp;Timer Window</source>
        <translation>In das &amp;Timerfenster minimieren</translation>
    </message>
    <message>
        <source>Desktop &amp;notifications</source>
        <translation>Desktop-&amp;Benachrichtigungen</translation>
    </message>
    <message>
        <source>Show in the system tra&amp;y</source>
        <translation>Im &amp;Systembereich der Kontrollleiste anzeigen</translation>
    </message>
    <message>
        <source>Auto update the next</source>
        <translation>Automatisch die nächsten</translation>
    </message>
    <message>
        <source>Enable Alarm</source>
        <translation>Alarm einschalten</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help...</source>
        <translation>&amp;Hilfe...</translation>
    </message>
    <message>
        <source>Digit Height</source>
        <translation>Ziffernhöhe</translation>
    </message>
    <message>
        <source>items every</source>
        <translation>Artikel alle</translation>
    </message>
    <message>
        <source>minutes.</source>
        <translation>Minuten aktualisieren.</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Alarm Time:</source>
        <translation>Alarmzeit:</translation>
    </message>
    <message>
        <source>Alarm WAV file path:</source>
        <translation>WAV-Datei des Alarms:</translation>
    </message>
    <message>
        <source>&amp;Local to eBay time difference:</source>
        <translation>Zeit&amp;unterschied lokal zu eBay:</translation>
    </message>
    <message>
        <source>&amp;eBay Site Country:</source>
        <translation>&amp;Land der eBay-Website:</translation>
    </message>
    <message>
        <source>&amp;Online Auction User ID:</source>
        <translation>Benutzer-I&amp;D bei Online-Auktionen:</translation>
    </message>
    <message>
        <source>List &amp;Columns:</source>
        <translation>Listens&amp;palten:</translation>
    </message>
    <message>
        <source>WAV File (*.wav)</source>
        <translation>WAV-Datei (*.wav)</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>Bitte geben Sie eine ganze Zahl ein.</translation>
    </message>
</context>
<context>
    <name>CCountryDlg</name>
    <message>
        <source>Select eBay Site Country</source>
        <translation>Land der eBay-Website wählen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Help...</source>
        <translation>&amp;Hilfe...</translation>
    </message>
    <message>
        <source>You must select a country.</source>
        <translation>Sie müssen ein Land auswählen.</translation>
    </message>
</context>
<context>
    <name>CHelp</name>
    <message>
        <source>HELP FAILED: Make sure help file exists (%s), and that you have Internet Explorer 5.0 or greater installed on your computer.</source>
        <translation>HILFE FEHLGESCHLAGEN: Stellen Sie sicher, dass die Hilfedatei vorhanden ist (%s) und dass auf Ihrem Computer Internet Explorer 5.0 oder höher installiert ist.</translation>
    </message>
</context>
<context>
    <name>CHelpWindow</name>
    <message>
        <source>Lotwick Help</source>
        <translation>Lotwick-Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vorwärts</translation>
    </message>
</context>
<context>
    <name>CHyperlink</name>
    <message>
        <source>The operating system is out
of memory or resources.</source>
        <translation>Das Betriebssystem hat keinen freien
Speicher oder keine Ressourcen mehr.</translation>
    </message>
    <message>
        <source>The specified file was not found.</source>
        <translation>Die angegebene Datei wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The specified path was not found.</source>
        <translation>Der angegebene Pfad wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The operating system denied
access to the specified file.</source>
        <translation>Das Betriebssystem hat den Zugriff
auf die angegebene Datei verweigert.</translation>
    </message>
    <message>
        <source>There was not enough memory to complete the operation.</source>
        <translation>Für den Vorgang war nicht genügend Speicher vorhanden.</translation>
    </message>
    <message>
        <source>The .EXE file is invalid
(non-Win32 .EXE or error in .EXE image).</source>
        <translation>Die .EXE-Datei ist ungültig
(keine Win32-.EXE oder Fehler im .EXE-Abbild).</translation>
    </message>
    <message>
        <source>A sharing violation occurred.</source>
        <translation>Eine Freigabeverletzung ist aufgetreten.</translation>
    </message>
    <message>
        <source>The filename association is
incomplete or invalid.</source>
        <translation>Die Dateizuordnung ist
unvollständig oder ungültig.</translation>
    </message>
    <message>
        <source>The DDE transaction could not
be completed because the request timed out.</source>
        <translation>Die DDE-Transaktion konnte nicht
abgeschlossen werden, weil die Anfrage zu lange dauerte.</translation>
    </message>
    <message>
        <source>The DDE transaction failed.</source>
        <translation>Die DDE-Transaktion ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The DDE transaction could not
be completed because other DDE transactions
were being processed.</source>
        <translation>Die DDE-Transaktion konnte nicht
abgeschlossen werden, weil andere DDE-Transaktionen
bearbeitet wurden.</translation>
    </message>
    <message>
        <source>There is no application associated
with the given filename extension.</source>
        <translation>Der angegebenen Dateiendung ist
kein Programm zugeordnet.</translation>
    </message>
    <message>
        <source>The specified dynamic-link library was not found.</source>
        <translation>Die angegebene Programmbibliothek wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Unknown Error (%1) occurred.</source>
        <extracomment>%1 is the number of the error</extracomment>
        <translation>Unbekannter Fehler (%1) aufgetreten.</translation>
    </message>
</context>
<context>
    <name>CItemDlg</name>
    <message>
        <source>Edit Auction Item Data</source>
        <translation>Auktionsartikel bearbeiten</translation>
    </message>
    <message>
        <source>&amp;My Item</source>
        <translation>&amp;Mein Artikel</translation>
    </message>
    <message>
        <source>Don&apos;t &amp;update this item from eBay</source>
        <translation>Diesen Artikel nicht von eBay &amp;aktualisieren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Help...</source>
        <translation>Hilfe...</translation>
    </message>
    <message>
        <source>&amp;Web Page (URL):</source>
        <translation>&amp;Webseite (URL):</translation>
    </message>
    <message>
        <source>&amp;Description:</source>
        <translation>&amp;Beschreibung:</translation>
    </message>
    <message>
        <source>&amp;Notes:</source>
        <translation>&amp;Notizen:</translation>
    </message>
    <message>
        <source>&amp;End Time (in Pacific Time):</source>
        <translation>&amp;Endzeit (pazifische Zeit):</translation>
    </message>
    <message>
        <source>&amp;Price:</source>
        <translation>&amp;Preis:</translation>
    </message>
    <message>
        <source>&amp;Buy It Now:</source>
        <translation>So&amp;fort-Kaufen:</translation>
    </message>
    <message>
        <source>S&amp;hipping:</source>
        <translation>&amp;Versand:</translation>
    </message>
    <message>
        <source>&amp;High Bidder:</source>
        <translation>&amp;Höchstbietender:</translation>
    </message>
    <message>
        <source>&amp;Seller:</source>
        <translation>Ver&amp;käufer:</translation>
    </message>
</context>
<context>
    <name>CNotesDlg</name>
    <message>
        <source>Edit Item Notes</source>
        <translation>Notizen zum Artikel bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Notes:</source>
        <translation>&amp;Notizen:</translation>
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
    <name>CQuickStartDlg</name>
    <message>
        <source>How to add eBay items to Lotwick</source>
        <translation>So fügen Sie Lotwick eBay-Artikel hinzu</translation>
    </message>
    <message>
        <source>Don&apos;t show this message on startup.</source>
        <translation>Diese Meldung beim Start nicht mehr anzeigen.</translation>
    </message>
    <message>
        <source>1) Go to eBay using your internet browsing software.</source>
        <translation>1) Öffnen Sie eBay in Ihrem Webbrowser.</translation>
    </message>
    <message>
        <source>2) Bring up a list of auction items.</source>
        <translation>2) Rufen Sie eine Liste von Auktionsartikeln auf.</translation>
    </message>
    <message>
        <source>3) Right-click on an item link and select &quot;Copy Shortcut&quot;.</source>
        <translation>3) Klicken Sie mit der rechten Maustaste auf den Link eines Artikels und wählen Sie „Link-Adresse kopieren“.</translation>
    </message>
    <message>
        <source>4) Run Lotwick.</source>
        <translation>4) Starten Sie Lotwick.</translation>
    </message>
    <message>
        <source>5) Press the Clipboard button or select Edit-&gt;Paste.</source>
        <translation>5) Klicken Sie auf die Schaltfläche Zwischenablage oder wählen Sie Bearbeiten-&gt;Einfügen.</translation>
    </message>
    <message>
        <source>You can now monitor the selected item.</source>
        <translation>Jetzt können Sie den gewählten Artikel beobachten.</translation>
    </message>
</context>
<context>
    <name>CSearchDlg</name>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>Search Strings:</source>
        <translation>Suchbegriffe:</translation>
    </message>
    <message>
        <source>&amp;Search...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Help...</source>
        <translation>Hilfe...</translation>
    </message>
    <message>
        <source>Search in &amp;titles and descriptions</source>
        <translation>In &amp;Titeln und Beschreibungen suchen</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
</context>
<context>
    <name>CSiteTable</name>
    <message>
        <source>United States</source>
        <translation>Vereinigte Staaten</translation>
    </message>
    <message>
        <source>Australia</source>
        <translation>Australien</translation>
    </message>
    <message>
        <source>United Kingdom</source>
        <translation>Vereinigtes Königreich</translation>
    </message>
    <message>
        <source>Canada</source>
        <translation>Kanada</translation>
    </message>
</context>
<context>
    <name>CSoundsDlg</name>
    <message>
        <source>Sounds</source>
        <translation>Klänge</translation>
    </message>
    <message>
        <source>&amp;Successful URL paste:</source>
        <translation>&amp;Erfolgreich eingefügte URL:</translation>
    </message>
    <message>
        <source>&amp;Unsuccessful URL paste:</source>
        <translation>&amp;Fehlgeschlagenes Einfügen einer URL:</translation>
    </message>
    <message>
        <source>&amp;Existing URL paste:</source>
        <translation>&amp;Vorhandene URL eingefügt:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help...</source>
        <translation>&amp;Hilfe...</translation>
    </message>
    <message>
        <source>WAV (*.wav);;All Files (*)</source>
        <translation>WAV (*.wav);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
</context>
</TS>
