// Form definitions: the in-memory tree of a component's definition (its class, name, properties
// and children), the text form format ("object Form1: TForm1 ... end") and the binary form format
// (signature "TPF0", tagged values), both read and written, and the conversions between them.
//
// The tree keeps what a reader saw, so that a definition converts between the formats without
// loss: an integer remembers the width it was read with, a float its kind, a string its encoding.
// A binary written from a tree uses those widths and encodings where they hold the value, and the
// smallest integer tag and the 8-bit string tags otherwise; the text format has no widths, so a
// text read gives the smallest. Both readers refuse hostile input cleanly: lengths are checked
// against the bytes that are there before anything is allocated, and nesting deeper than
// MaxFormNesting raises.
//
// Text rules: strings are quoted with '' for a quote and #nnn for a control character or a byte
// that is not part of valid UTF-8, so the text of any byte string is valid UTF-8 and reads back to
// the same bytes; #nnn with nnn >= 256 reads as the UTF-8 of that code point. Strings longer than
// a line are split into pieces joined with '+'. Floats use '.', carry the suffix s (single),
// c (currency) or d (date) when they are not extended, and an extended always shows a '.' or an
// exponent so that it does not read back as an integer. An object both inline and inherited is
// written as inline, the way the text format knows it.
//
// Errors: the text reader raises EParserError "Line 12, column 5: ')' expected"; the binary reader
// raises EReadError with the byte offset ("Stream read error at offset 17"); the writers raise
// EWriteError for a tree their format cannot hold (a name that is not an identifier, a name longer
// than 255 bytes in a binary, a float that is not finite in a text).
#pragma once

#include "vcl/System.h"

#include <optional>
#include <vector>

class TStream;

// The value tags of the binary format.
enum TValueType : Byte {
    vaNull, vaList, vaInt8, vaInt16, vaInt32, vaExtended, vaString, vaIdent, vaFalse, vaTrue,
    vaBinary, vaSet, vaLString, vaNil, vaCollection, vaSingle, vaCurrency, vaDate, vaWString,
    vaInt64, vaUTF8String
};

// Flags of an object in a definition; the mask of the set is the flag bits of the binary format.
enum TFilerFlag { ffInherited, ffChildPos, ffInline };
using TFilerFlags = Set<TFilerFlag>;

// Deeper nesting of objects, lists and collections than this is refused by both readers.
inline constexpr int MaxFormNesting = 1000;

struct TFormCollectionItem;

// One value of a definition. Type is the binary tag the value was read with or is to be written
// with; it also says what the value is:
//   vaInt8 .. vaInt32, vaInt64    Int
//   vaExtended, vaSingle, vaDate  Float
//   vaCurrency                    Int, in units of 1/10000
//   vaString, vaLString,          Str (UTF-8 bytes; a wide string is converted on reading)
//   vaWString, vaUTF8String
//   vaIdent, vaFalse, vaTrue,     Str: the identifier as written ("clRed", "True", "nil",
//   vaNil                         "Form2.Button1", "Button1Click")
//   vaSet                         Names
//   vaList                        Items
//   vaBinary                      Str (the bytes)
//   vaCollection                  Collection
struct TFormValue {
    TValueType Type = vaNull;
    Int64 Int = 0;
    long double Float = 0;
    String Str;
    std::vector<String> Names;
    std::vector<TFormValue> Items;
    std::vector<TFormCollectionItem> Collection;

    // An integer with the smallest tag that holds it.
    static TFormValue IntValue(Int64 Value);
    // Type is vaExtended, vaSingle or vaDate.
    static TFormValue FloatValue(long double Value, TValueType Type = vaExtended);
    static TFormValue CurrencyValue(Int64 Units);
    // vaString up to 255 bytes, vaLString beyond.
    static TFormValue StringValue(String Value);
    // vaFalse, vaTrue and vaNil for False, True and nil in any letter case, spelt so; else vaIdent.
    static TFormValue IdentValue(String Name);
    static TFormValue SetValue(std::vector<String> Names);
    static TFormValue ListValue(std::vector<TFormValue> Items);
    static TFormValue BinaryValue(String Bytes);
    static TFormValue CollectionValue(std::vector<TFormCollectionItem> Items);

    bool IsInteger() const;
    bool IsFloat() const;
    bool IsString() const;
    bool IsIdent() const;
    // Any float kind as a number; currency converted from its units.
    long double AsFloat() const;

    bool operator==(const TFormValue& Other) const;
};

// A property of an object or collection item: a name ("Caption", "Font.Name", "Lines.Strings")
// and its value.
struct TFormProperty {
    String Name;
    TFormValue Value;
    bool operator==(const TFormProperty&) const = default;
};

// An item of a collection value: its properties, and the order value an inherited collection
// may carry (an integer).
struct TFormCollectionItem {
    std::optional<TFormValue> Order;
    std::vector<TFormProperty> Properties;
    bool operator==(const TFormCollectionItem&) const = default;
};

// An object of a definition: a component with its properties, in the order they are written, and
// its child objects.
struct TFormObject {
    TFilerFlags Flags;
    // The child position, an integer; only with ffChildPos.
    TFormValue ChildPos;
    String ClassName;
    String Name;
    std::vector<TFormProperty> Properties;
    std::vector<TFormObject> Children;

    // The property of that name, ignoring case; nullptr when there is none.
    const TFormProperty* FindProperty(const String& PropName) const;
    bool operator==(const TFormObject&) const = default;
};

TFormObject ReadTextForm(const String& Text);
String WriteTextForm(const TFormObject& Root);
// Reads the definition at the start of Bytes; bytes after the root object's end are ignored.
TFormObject ReadBinaryForm(const String& Bytes);
String WriteBinaryForm(const TFormObject& Root);

// Convert a definition from one format to the other. The stream forms read from the input's
// position (the binary one stops after the root object, leaving the position there) and write at
// the output's position.
String ObjectTextToBinary(const String& Text);
String ObjectBinaryToText(const String& Bytes);
void ObjectTextToBinary(TStream& Input, TStream& Output);
void ObjectBinaryToText(TStream& Input, TStream& Output);
