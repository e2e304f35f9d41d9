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
        <source>Start Lotwick &amp;when I log in</source>
        <translation>Lotwick bei der A&amp;nmeldung starten</translation>
    </message>
</context>
<context>
    <name>CCountryDlg</name>
    <message>
        <source>Select eBay Site Country</source>
        <translation>eBay-Land wählen</translation>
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
    <name>CItemList</name>
    <message>
        <source>Unable to save items.  Lotwk.510 may be read only.</source>
        <translation>Die Artikel können nicht gespeichert werden.  Lotwk.510 ist möglicherweise schreibgeschützt.</translation>
    </message>
    <message>
        <source>The item file %1 is damaged (%2).</source>
        <translation>Die Artikeldatei %1 ist beschädigt (%2).</translation>
    </message>
    <message>
        <source>1 item was read from it.</source>
        <translation>1 Artikel wurde daraus gelesen.</translation>
    </message>
    <message>
        <source>%1 items were read from it.</source>
        <translation>%1 Artikel wurden daraus gelesen.</translation>
    </message>
    <message>
        <source>A copy of the damaged file could not be kept.</source>
        <translation>Eine Kopie der beschädigten Datei konnte nicht aufbewahrt werden.</translation>
    </message>
    <message>
        <source>The damaged file has been kept as %1.</source>
        <translation>Die beschädigte Datei wurde als %1 aufbewahrt.</translation>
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
    <message>
        <source>Ended</source>
        <translation>Beendet</translation>
    </message>
    <message>
        <source>Good &apos;Til Cancelled</source>
        <translation>Gültig bis auf Widerruf</translation>
    </message>
</context>
<context>
    <name>CItemView</name>
    <message>
        <source>Updating: %1</source>
        <extracomment>%1 is the item being updated</extracomment>
        <translation>Aktualisiere: %1</translation>
    </message>
    <message>
        <source>You must first enter your online auction User ID.  Select Tools-&gt;Configure... from the menu and enter your User ID in the box provided.</source>
        <translation>Sie müssen zuerst Ihre Benutzer-ID für Online-Auktionen eingeben.  Wählen Sie im Menü Extras-&gt;Einstellungen... und geben Sie Ihre Benutzer-ID in das vorgesehene Feld ein.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all selected items?</source>
        <translation>Möchten Sie wirklich alle ausgewählten Artikel löschen?</translation>
    </message>
    <message>
        <source>This item does not have a URL set.  Cannot go to web site.</source>
        <translation>Für diesen Artikel ist keine URL festgelegt.  Die Website kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>No web browser could be started to open the page.  Install xdg-utils, or set the BROWSER variable to your browser&apos;s command.</source>
        <translation>Es konnte kein Webbrowser gestartet werden, um die Seite zu öffnen.  Installieren Sie xdg-utils, oder setzen Sie die Variable BROWSER auf den Befehl Ihres Browsers.</translation>
    </message>
    <message>
        <source>You are already watching this item.</source>
        <translation>Sie beobachten diesen Artikel bereits.</translation>
    </message>
    <message>
        <source>Adding: %1</source>
        <extracomment>%1 is the address being added</extracomment>
        <translation>Füge hinzu: %1</translation>
    </message>
    <message>
        <source>Price: %1
Time left: %2</source>
        <extracomment>A desktop notification: %1 is the price, %2 the time left</extracomment>
        <translation>Preis: %1
Restzeit: %2</translation>
    </message>
    <message>
        <source>Lotwick
%1
Time left: %2</source>
        <extracomment>The tray icon&apos;s tip: %1 is the next item to end, %2 its time left</extracomment>
        <translation>Lotwick
%1
Restzeit: %2</translation>
    </message>
    <message>
        <source>dddd, MMM d, yyyy h:mm:ss AP</source>
        <extracomment>How the large display writes an end time, in QDateTime&apos;s format letters</extracomment>
        <translation>dddd, d. MMMM yyyy, HH:mm:ss</translation>
    </message>
    <message>
        <source>Ends %1</source>
        <extracomment>The large display&apos;s caption; %1 is the end date and time</extracomment>
        <translation>Endet %1</translation>
    </message>
</context>
<context>
    <name>CLotwickApp</name>
    <message>
        <source>Lotwick is already running with this data folder.</source>
        <translation>Lotwick läuft bereits mit diesem Datenordner.</translation>
    </message>
    <message>
        <source>Lotwick cannot lock its data folder %s; another copy may be running. Items will not be saved.</source>
        <extracomment>%s is the data folder</extracomment>
        <translation>Lotwick kann seinen Datenordner %s nicht sperren; möglicherweise läuft bereits eine andere Kopie. Die Artikel werden nicht gespeichert.</translation>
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
    <name>CPageRefusal</name>
    <message>
        <source>HTTP status %1</source>
        <extracomment>%1 is an HTTP status such as 403</extracomment>
        <translation>HTTP-Status %1</translation>
    </message>
    <message>
        <source>it asked to check the browser, or it failed</source>
        <translation>sie wollte den Browser prüfen, oder sie ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>The site did not send the item page (%1): 1 item was left as it was.</source>
        <extracomment>%1 is why the page was not sent</extracomment>
        <translation>Die Website hat die Artikelseite nicht gesendet (%1): 1 Artikel blieb unverändert.</translation>
    </message>
    <message>
        <source>The site did not send the item pages (%1): %2 items were left as they were.</source>
        <extracomment>%1 is why the pages were not sent, %2 the number of items</extracomment>
        <translation>Die Website hat die Artikelseiten nicht gesendet (%1): %2 Artikel blieben unverändert.</translation>
    </message>
    <message>
        <source>The site did not send the item page (%1); %2 was not added.</source>
        <extracomment>%1 is why the page was not sent; the pasted address follows the text</extracomment>
        <translation>Die Website hat die Artikelseite nicht gesendet (%1); %2 wurde nicht hinzugefügt.</translation>
    </message>
</context>
<context>
    <name>CProgramSettings</name>
    <message>
        <source>IMPORTANT: In order for the item time remaining readings to be accurate, Lotwick needs to know the difference between your computer time and the current eBay time.  It will now attempt to retrive the current eBay time from the internet and calculate the time difference.  Make sure you verify that it has been set correctly by comparing the time left on any item in Lotwick to the time left on the same item in eBay.  If the time left values are not the same or close, you can make adjustments it in the Configuration Dialog.  Select Tools-&gt;Configure... from the menu to bring up the Configuration dialog.  See the online help for more information.</source>
        <translation>WICHTIG: Damit die Restzeiten der Artikel stimmen, muss Lotwick den Unterschied zwischen der Zeit Ihres Computers und der aktuellen eBay-Zeit kennen.  Lotwick ruft jetzt die aktuelle eBay-Zeit aus dem Internet ab und berechnet den Zeitunterschied.  Prüfen Sie, ob er richtig eingestellt ist, indem Sie die Restzeit eines Artikels in Lotwick mit der Restzeit desselben Artikels bei eBay vergleichen.  Wenn die Restzeiten nicht gleich oder ähnlich sind, können Sie sie im Dialog Einstellungen anpassen.  Wählen Sie dazu im Menü Extras-&gt;Einstellungen....  Weitere Informationen finden Sie in der Online-Hilfe.</translation>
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
    <name>CSavedSearches</name>
    <message>
        <source>The search file %1 is damaged (%2).</source>
        <translation>Die Suchdatei %1 ist beschädigt (%2).</translation>
    </message>
    <message>
        <source>1 search was read from it.</source>
        <translation>1 Suche wurde daraus gelesen.</translation>
    </message>
    <message>
        <source>%1 searches were read from it.</source>
        <translation>%1 Suchen wurden daraus gelesen.</translation>
    </message>
    <message>
        <source>A copy of the damaged file could not be kept.</source>
        <translation>Eine Kopie der beschädigten Datei konnte nicht aufbewahrt werden.</translation>
    </message>
    <message>
        <source>The damaged file has been kept as %1.</source>
        <translation>Die beschädigte Datei wurde als %1 aufbewahrt.</translation>
    </message>
    <message>
        <source>Unable to save searches.  %s may be read only.</source>
        <translation>Die Suchen können nicht gespeichert werden.  %s ist möglicherweise schreibgeschützt.</translation>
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
    <name>CTimeSync</name>
    <message>
        <source>Lotwick was not able to connect to eBay to calculate the time offset.  Lotwick will now run in offline mode.  No internet operations will be available.  To go back into online mode, first make sure you are connected to the internet, then select Tools-&gt;Refresh Time Offset.</source>
        <translation>Lotwick konnte keine Verbindung zu eBay herstellen, um den Zeitunterschied zu berechnen.  Lotwick arbeitet jetzt offline.  Es sind keine Internetfunktionen verfügbar.  Um wieder online zu arbeiten, stellen Sie zuerst sicher, dass Sie mit dem Internet verbunden sind, und wählen Sie dann Extras-&gt;Zeitunterschied aktualisieren.</translation>
    </message>
    <message>
        <source>Time Offset adjusted by %1.</source>
        <extracomment>%1 is the change as hours:minutes:seconds</extracomment>
        <translation>Zeitunterschied um %1 angepasst.</translation>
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
<context>
    <name>FetchPage</name>
    <message>
        <source>ERROR - Unable to open %1, internet connection may not exist, or web site is unavailable.  Check connection or try again later.

%2</source>
        <extracomment>%1 is the address, %2 the network library&apos;s description of the error</extracomment>
        <translation>FEHLER - %1 kann nicht geöffnet werden.  Möglicherweise besteht keine Internetverbindung, oder die Website ist nicht erreichbar.  Prüfen Sie die Verbindung oder versuchen Sie es später erneut.

%2</translation>
    </message>
    <message>
        <source>Unable to open %1.  Internet connection may not exist, or web site is unavailable.  Check connection or try again later.</source>
        <extracomment>%1 is the address</extracomment>
        <translation>%1 kann nicht geöffnet werden.  Möglicherweise besteht keine Internetverbindung, oder die Website ist nicht erreichbar.  Prüfen Sie die Verbindung oder versuchen Sie es später erneut.</translation>
    </message>
</context>
</TS>
