// The text work of the expert's project-wide commands, apart from the windows: changing the class
// of a form's language component in the form's definition text and in its unit, and finding the
// free-string identifiers that a unit never looks up.
#pragma once

#include "vcl/FormData.h"
#include "vcl/StringList.h"

#include <vector>

// Gives the first object of a form definition whose class is OldClass (exact comparison; the root
// first, then its children in the order written, each before its own children) the class
// NewClass, and takes from it the properties that OldClass publishes and NewClass does not (a
// property "Captions.Strings" counts as "Captions"), whose names go to Removed in the order
// written: the form would not load with them. A property that neither class publishes (one a
// component defines for itself, such as its position) stays, and so does everything when either
// class is not registered. Returns the object changed; nullptr, Root unchanged, when none has
// OldClass.
TFormObject* ChangeClassInForm(TFormObject& Root, const String& OldClass, const String& NewClass,
                               std::vector<String>& Removed);

// Replaces OldClass by NewClass on the first line of a unit that holds ": " and OldClass as a whole
// word (not followed by a character that can continue an identifier), so that a field of
// "TmlLangDispatcher" is never taken for one of "TmlLang". Every other byte stays. False when no
// line fits.
bool ChangeClassInUnitText(String& Text, const String& OldClass, const String& NewClass);

// The look-up that counts as a use of Identifier: the edition's call pattern ("GetText('%s')")
// with the identifier in place, up to its closing delimiter. The parenthesis is left out, so that
// a call written with a comment or a blank before it (as the source scanner writes them) counts.
String IdentifierUse(const String& CallPattern, const String& Identifier);

// One line of the Strings store that the unit never looks up: its identifier and its texts, one
// per language.
struct TUnusedIdentifier {
    String Identifier;
    std::vector<String> Texts;
};

// The lines of Store (identifier, then the texts, separated by Delim) whose identifier the unit
// never looks up, in store order; NumOfLanguages texts each.
std::vector<TUnusedIdentifier> FindUnusedIdentifiers(const TStrings& Store, char Delim, Integer NumOfLanguages,
                                                     const String& UnitText, const String& CallPattern);
