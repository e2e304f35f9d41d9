<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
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
</context>
</TS>
