<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>MainContent</name>
    <message numerus="yes">
        <source>Got %n welds, %1 new</source>
        <translation>
            <numerusform>Got %n weld, %1 new</numerusform>
            <numerusform>Got %n welds, %1 new</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Sent %n welds; the cloud had %1</source>
        <translation>
            <numerusform>Sent %n weld; the cloud had %1</numerusform>
            <numerusform>Sent %n welds; the cloud had %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Sent %n welds</source>
        <translation>
            <numerusform>Sent %n weld</numerusform>
            <numerusform>Sent %n welds</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n welds) is kept in the folder %2; Undo puts it back.</source>
        <translation>
            <numerusform>%1 (%n weld) is kept in the folder %2; Undo puts it back.</numerusform>
            <numerusform>%1 (%n welds) is kept in the folder %2; Undo puts it back.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n welds written to %1</source>
        <translation>
            <numerusform>%n weld written to %1</numerusform>
            <numerusform>%n welds written to %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: stored as %2, %n welds, %3 new</source>
        <translation>
            <numerusform>%1: stored as %2, %n weld, %3 new</numerusform>
            <numerusform>%1: stored as %2, %n welds, %3 new</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %n welds, %2 new</source>
        <translation>
            <numerusform>%1: %n weld, %2 new</numerusform>
            <numerusform>%1: %n welds, %2 new</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The machine now holds %n welds</source>
        <translation>
            <numerusform>The machine now holds %n weld</numerusform>
            <numerusform>The machine now holds %n welds</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Positions of %1 of %n welds, failed welds in red</source>
        <translation>
            <numerusform>Positions of %1 of %n weld, failed welds in red</numerusform>
            <numerusform>Positions of %1 of %n welds, failed welds in red</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>removed %n copies of welds that the cloud held twice</source>
        <translation>
            <numerusform>removed %n copy of a weld that the cloud held twice</numerusform>
            <numerusform>removed %n copies of welds that the cloud held twice</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WelderPage</name>
    <message numerus="yes">
        <source>Filtered: %1 of %n welds</source>
        <translation>
            <numerusform>Filtered: %1 of %n weld</numerusform>
            <numerusform>Filtered: %1 of %n welds</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>main</name>
    <message numerus="yes">
        <source>%1 of %n machines</source>
        <translation>
            <numerusform>%1 of %n machine</numerusform>
            <numerusform>%1 of %n machines</numerusform>
        </translation>
    </message>
</context>
</TS>
