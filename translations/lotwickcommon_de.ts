<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>CIODevice</name>
    <message>
        <source>Input %1</source>
        <extracomment>A device&apos;s input; %1 is its number</extracomment>
        <translation>Eingang %1</translation>
    </message>
    <message>
        <source>Output %1</source>
        <extracomment>A device&apos;s output; %1 is its number</extracomment>
        <translation>Ausgang %1</translation>
    </message>
</context>
<context>
    <name>CTranslations</name>
    <message>
        <source>C</source>
        <extracomment>The locale name of this translation (&quot;de&quot; for German)</extracomment>
        <translation>de</translation>
    </message>
</context>
<context>
    <name>CVersionCheck</name>
    <message>
        <source>Error reading %1.  Either you are not connected to the internet, or the file is not available.  Check your connection and/or try again later.</source>
        <extracomment>%1 is the address of the file that tells the latest version</extracomment>
        <translation>Fehler beim Lesen von %1.  Entweder besteht keine Verbindung zum Internet, oder die Datei ist nicht verfügbar.  Prüfen Sie Ihre Verbindung oder versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>Could not determine the latest version number.  %1 may not be available.</source>
        <extracomment>%1 is the address of the file that tells the latest version</extracomment>
        <translation>Die neueste Versionsnummer konnte nicht ermittelt werden.  %1 ist möglicherweise nicht verfügbar.</translation>
    </message>
    <message>
        <source>You are running the latest version of %1.</source>
        <extracomment>%1 is the program&apos;s name</extracomment>
        <translation>Sie verwenden die neueste Version von %1.</translation>
    </message>
    <message>
        <source>ERROR - Unable to open %1, internet connection may not exist, or web site is unavailable.  Check connection or try again later.

%2</source>
        <extracomment>%1 is an internet address, %2 the network library&apos;s description of the error</extracomment>
        <translation>FEHLER - %1 kann nicht geöffnet werden.  Möglicherweise besteht keine Internetverbindung, oder die Website ist nicht erreichbar.  Prüfen Sie die Verbindung oder versuchen Sie es später erneut.

%2</translation>
    </message>
    <message>
        <source>Unable to open %1.  Internet connection may not exist, or web site is unavailable.  Check connection or try again later.</source>
        <extracomment>%1 is an internet address</extracomment>
        <translation>%1 kann nicht geöffnet werden.  Möglicherweise besteht keine Internetverbindung, oder die Website ist nicht erreichbar.  Prüfen Sie die Verbindung oder versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>Unable to open %1.  Read-only file may already exist.</source>
        <extracomment>%1 is a file&apos;s name</extracomment>
        <translation>%1 kann nicht geöffnet werden.  Möglicherweise gibt es bereits eine schreibgeschützte Datei.</translation>
    </message>
    <message>
        <source>You are currently running %1, version %2.  Version %3 is available for download.</source>
        <extracomment>%1 is the program&apos;s name, %2 the version running, %3 the latest version</extracomment>
        <translation>Sie verwenden %1, Version %2.  Version %3 steht zum Herunterladen bereit.</translation>
    </message>
    <message>
        <source>Do you want to download it?</source>
        <translation>Möchten Sie sie herunterladen?</translation>
    </message>
    <message>
        <source>Changes in version %1...</source>
        <extracomment>%1 is the latest version; the list of its changes follows</extracomment>
        <translation>Änderungen in Version %1...</translation>
    </message>
</context>
<context>
    <name>EventCodeNames</name>
    <message>
        <source>Button %1</source>
        <extracomment>A game controller&apos;s button that has only a number (%1)</extracomment>
        <translation>Taste %1</translation>
    </message>
    <message>
        <source>Num Lock</source>
        <translation>Num-Taste</translation>
    </message>
    <message>
        <source>Caps Lock</source>
        <translation>Feststelltaste</translation>
    </message>
    <message>
        <source>Scroll Lock</source>
        <translation>Rollen-Taste</translation>
    </message>
</context>
<context>
    <name>SettingsKeyAccess</name>
    <message>
        <source>Unable to write configuration data to the Registry</source>
        <translation>Die Konfigurationsdaten konnten nicht in den Einstellungsspeicher geschrieben werden</translation>
    </message>
    <message>
        <source>Unable to save registry settings</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Lotwick cannot find your home folder; settings and items will not be kept.</source>
        <translation>Lotwick findet Ihren persönlichen Ordner nicht; Einstellungen und Artikel werden nicht gespeichert.</translation>
    </message>
</context>
</TS>
