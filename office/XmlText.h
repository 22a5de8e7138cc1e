// Text in XML documents written by the stand-ins: the markup characters escaped, CR, LF and TAB
// as character references where asked, and what XML 1.0 cannot hold replaced by U+FFFD.
#pragma once

#include "vcl/System.h"

// Appends Text escaped for element content (Attribute false) or for a double-quoted attribute
// value; with KeepBreaks, CR and LF (and in attributes TAB) become character references, so that
// a reader gets them back exactly.
void AppendXmlText(String& Out, const String& Text, bool Attribute, bool KeepBreaks);
