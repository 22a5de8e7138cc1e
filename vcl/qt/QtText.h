// Text between the framework (UTF-8 in String, positions in bytes, lines broken by CR LF) and Qt
// (UTF-16 in QString, positions in UTF-16 units, lines broken by LF).
#pragma once

#include "vcl/System.h"

#include <QString>

QString ToQt(const String& Text);
String FromQt(const QString& Text);

// A multi-line text for a Qt text widget: each CR LF, lone CR and lone LF becomes one LF.
QString ToQtLines(const String& Text);

// Positions in a framework text and in the QString made from it (ToQt, or ToQtLines when Lines).
// A byte position inside a character counts as the character's start.
int BytesToQtUnits(const String& Text, Integer Bytes, bool Lines);
Integer QtUnitsToBytes(const String& Text, int Units, bool Lines);
