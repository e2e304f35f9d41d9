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
    <name>CCommandTable</name>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents</source>
        <translation>Beendet das Programm; fragt, ob Dokumente gespeichert werden sollen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>&amp;Paste	Ctrl+V</source>
        <translation>&amp;Einfügen	Strg+V</translation>
    </message>
    <message>
        <source>Insert Clipboard contents</source>
        <translation>Inhalt der Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>&amp;Hinzufügen...</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Add a new item to the list</source>
        <translation>Einen neuen Artikel zur Liste hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Bearbeiten...</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Edit an exisiting item</source>
        <translation>Einen vorhandenen Artikel bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete all selected items</source>
        <translation>Alle ausgewählten Artikel löschen</translation>
    </message>
    <message>
        <source>&amp;Red Flag</source>
        <translation>&amp;Rote Fahne</translation>
    </message>
    <message>
        <source>Red Flag Item</source>
        <translation>Artikel rot markieren</translation>
    </message>
    <message>
        <source>Toggle red flag on the currently selected item</source>
        <translation>Rote Fahne am ausgewählten Artikel setzen oder entfernen</translation>
    </message>
    <message>
        <source>&amp;White Flag</source>
        <translation>&amp;Weiße Fahne</translation>
    </message>
    <message>
        <source>White Flag Item</source>
        <translation>Artikel weiß markieren</translation>
    </message>
    <message>
        <source>Toggle white flag on the currently selected item</source>
        <translation>Weiße Fahne am ausgewählten Artikel setzen oder entfernen</translation>
    </message>
    <message>
        <source>&amp;Blue Flag</source>
        <translation>Bla&amp;ue Fahne</translation>
    </message>
    <message>
        <source>Blue Flag Item</source>
        <translation>Artikel blau markieren</translation>
    </message>
    <message>
        <source>Toggle blue flag on the currently selected item</source>
        <translation>Blaue Fahne am ausgewählten Artikel setzen oder entfernen</translation>
    </message>
    <message>
        <source>&amp;Notes...</source>
        <translation>&amp;Notizen...</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Edit item notes</source>
        <translation>Notizen zum Artikel bearbeiten</translation>
    </message>
    <message>
        <source>Select All &amp;Items</source>
        <translation>&amp;Alle Artikel auswählen</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Select all items in the list</source>
        <translation>Alle Artikel der Liste auswählen</translation>
    </message>
    <message>
        <source>Select &amp;Open Items</source>
        <translation>&amp;Offene Artikel auswählen</translation>
    </message>
    <message>
        <source>Select Open Items</source>
        <translation>Offene Artikel auswählen</translation>
    </message>
    <message>
        <source>Select all items that have not ended</source>
        <translation>Alle noch nicht beendeten Artikel auswählen</translation>
    </message>
    <message>
        <source>Select Ended Ite&amp;ms</source>
        <translation>B&amp;eendete Artikel auswählen</translation>
    </message>
    <message>
        <source>Select Ended Items</source>
        <translation>Beendete Artikel auswählen</translation>
    </message>
    <message>
        <source>Select all items that have ended</source>
        <translation>Alle beendeten Artikel auswählen</translation>
    </message>
    <message>
        <source>&amp;Goto...</source>
        <translation>&amp;Gehe zu...</translation>
    </message>
    <message>
        <source>Goto item page</source>
        <translation>Gehe zur Artikelseite</translation>
    </message>
    <message>
        <source>Go to the selected item&apos;s web page</source>
        <translation>Die Webseite des ausgewählten Artikels öffnen</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>Aktuali&amp;sieren</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Update all selected items from the internet</source>
        <translation>Alle ausgewählten Artikel aus dem Internet aktualisieren</translation>
    </message>
    <message>
        <source>Update &amp;5</source>
        <translation>&amp;5 aktualisieren</translation>
    </message>
    <message>
        <source>Update 5</source>
        <translation>5 aktualisieren</translation>
    </message>
    <message>
        <source>Update the next 5 items to end from the internet</source>
        <translation>Die nächsten 5 endenden Artikel aus dem Internet aktualisieren</translation>
    </message>
    <message>
        <source>&amp;Stop Update</source>
        <translation>Aktualisierung s&amp;toppen</translation>
    </message>
    <message>
        <source>Stop Update</source>
        <translation>Aktualisierung stoppen</translation>
    </message>
    <message>
        <source>Stop updating items from the internet</source>
        <translation>Das Aktualisieren der Artikel aus dem Internet beenden</translation>
    </message>
    <message>
        <source>&amp;Configure...</source>
        <translation>&amp;Einstellungen...</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Configure program</source>
        <translation>Programm einstellen</translation>
    </message>
    <message>
        <source>&amp;Font &amp;&amp; Colors...</source>
        <translation>&amp;Schrift &amp;&amp; Farben...</translation>
    </message>
    <message>
        <source>Font &amp;&amp; Colors</source>
        <translation>Schrift &amp;&amp; Farben</translation>
    </message>
    <message>
        <source>Configure list font and colors</source>
        <translation>Schrift und Farben der Liste einstellen</translation>
    </message>
    <message>
        <source>Soun&amp;ds...</source>
        <translation>&amp;Klänge...</translation>
    </message>
    <message>
        <source>Configure Sounds</source>
        <translation>Klänge einstellen</translation>
    </message>
    <message>
        <source>&amp;Goto eBay...</source>
        <translation>&amp;Gehe zu eBay...</translation>
    </message>
    <message>
        <source>Goto eBay</source>
        <translation>Gehe zu eBay</translation>
    </message>
    <message>
        <source>Open eBay up in your internet browser</source>
        <translation>eBay in Ihrem Webbrowser öffnen</translation>
    </message>
    <message>
        <source>&amp;Search...</source>
        <translation>S&amp;uchen...</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Search for items for sale</source>
        <translation>Nach angebotenen Artikeln suchen</translation>
    </message>
    <message>
        <source>&amp;Refresh Time Offset</source>
        <translation>&amp;Zeitunterschied aktualisieren</translation>
    </message>
    <message>
        <source>Refresh Time Offset</source>
        <translation>Zeitunterschied aktualisieren</translation>
    </message>
    <message>
        <source>Force a refresh of the time offset between your computer and eBay</source>
        <translation>Den Zeitunterschied zwischen Ihrem Computer und eBay neu ermitteln</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;Symbolleiste</translation>
    </message>
    <message>
        <source>Show or hide the toolbar</source>
        <translation>Symbolleiste ein- oder ausblenden</translation>
    </message>
    <message>
        <source>Toggle ToolBar</source>
        <translation>Symbolleiste ein/aus</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>Status&amp;leiste</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Item</source>
        <translation>A&amp;rtikel</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Display</source>
        <translation>&amp;Anzeige</translation>
    </message>
    <message>
        <source>Show Display</source>
        <translation>Anzeige zeigen</translation>
    </message>
    <message>
        <source>Show large digital display</source>
        <translation>Große Digitalanzeige zeigen</translation>
    </message>
    <message>
        <source>Tim&amp;er Window...</source>
        <translation>&amp;Timerfenster...</translation>
    </message>
    <message>
        <source>View Timer</source>
        <translation>Timer anzeigen</translation>
    </message>
    <message>
        <source>View small Lotwick window</source>
        <translation>Kleines Lotwick-Fenster anzeigen</translation>
    </message>
    <message>
        <source>&amp;Open Items</source>
        <translation>&amp;Offene Artikel</translation>
    </message>
    <message>
        <source>Show Open Items</source>
        <translation>Offene Artikel zeigen</translation>
    </message>
    <message>
        <source>Show open items in the list</source>
        <translation>Offene Artikel in der Liste zeigen</translation>
    </message>
    <message>
        <source>E&amp;nded Items</source>
        <translation>&amp;Beendete Artikel</translation>
    </message>
    <message>
        <source>Show Ended Items</source>
        <translation>Beendete Artikel zeigen</translation>
    </message>
    <message>
        <source>Show ended items in the list</source>
        <translation>Beendete Artikel in der Liste zeigen</translation>
    </message>
    <message>
        <source>&amp;My Items</source>
        <translation>&amp;Meine Artikel</translation>
    </message>
    <message>
        <source>Show My Items</source>
        <translation>Meine Artikel zeigen</translation>
    </message>
    <message>
        <source>Only show items that I have bid on or am selling</source>
        <translation>Nur Artikel zeigen, auf die ich geboten habe oder die ich verkaufe</translation>
    </message>
    <message>
        <source>&amp;Help Topics...</source>
        <translation>&amp;Hilfethemen...</translation>
    </message>
    <message>
        <source>Display help for current task or command</source>
        <translation>Hilfe zur aktuellen Aufgabe oder zum Befehl anzeigen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>&amp;Check Version</source>
        <translation>Version &amp;prüfen</translation>
    </message>
    <message>
        <source>Re&amp;quest Support...</source>
        <translation>&amp;Support anfordern...</translation>
    </message>
    <message>
        <source>&amp;About Lotwick...</source>
        <translation>Ü&amp;ber Lotwick...</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright</source>
        <translation>Programminformationen, Versionsnummer und Copyright anzeigen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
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
    <message>
        <source>Start Lotwick when I &amp;log in</source>
        <translation>Lotwick bei der A&amp;nmeldung starten</translation>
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
    <name>CDesktopNotifier</name>
    <message>
        <source>Open item page</source>
        <translation>Artikelseite öffnen</translation>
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
    <name>CItemModel</name>
    <message>
        <source>Flags</source>
        <translation>Fahnen</translation>
    </message>
    <message>
        <source>Item #</source>
        <translation>Artikelnr.</translation>
    </message>
    <message>
        <source>Time Left</source>
        <translation>Restzeit</translation>
    </message>
    <message>
        <source>Ends</source>
        <translation>Endet</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Preis</translation>
    </message>
    <message>
        <source>Buy It Now</source>
        <translation>Sofort-Kaufen</translation>
    </message>
    <message>
        <source>Shipping</source>
        <translation>Versand</translation>
    </message>
    <message>
        <source>Bidder</source>
        <translation>Bieter</translation>
    </message>
    <message>
        <source>Seller</source>
        <translation>Verkäufer</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>CAP</source>
        <comment>Caps Lock indicator in the status bar</comment>
        <translation>UF</translation>
    </message>
    <message>
        <source>NUM</source>
        <comment>Num Lock indicator in the status bar</comment>
        <translation>NUM</translation>
    </message>
    <message>
        <source>SCRL</source>
        <comment>Scroll Lock indicator in the status bar</comment>
        <translation>RF</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Symbolleiste</translation>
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
<context>
    <name>CTrayIcon</name>
    <message>
        <source>&amp;Show</source>
        <translation>&amp;Anzeigen</translation>
    </message>
    <message>
        <source>&amp;Timer Window</source>
        <translation>&amp;Timerfenster</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
</context>
</TS>
