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
// Text rules, as the platform's designer writes a form file: two blanks of indentation per level,
// CR LF line breaks; strings quoted with printable ASCII inside quotes and every other character,
// the quote included, as #n (n the UTF-16 unit: "'Caf'#233' '#1046"), in pieces of 64 characters
// joined with " +" on the next line; floats as the designer writes them (see FormData.cpp); binary
// data of 32 bytes or more in lines of 32 bytes. The reader takes #n as a character in any case,
// and quoted bytes as they are. Bytes that are not valid UTF-8 travel as the lone surrogates
// U+DC80-U+DCFF (see Utf8ToUtf16), so any byte string reads back as it was written. A text whose
// identifiers are not ASCII is UTF-8 with a byte-order mark. An object both inline and inherited is
// written as inline, the way the text format knows it.
//
// Binary strings: ASCII as an 8-bit string, other text as UTF-8 or UTF-16, whichever is shorter,
// bytes that are not UTF-8 as an 8-bit string. A binary form file on disk starts with a resource
// header (16-bit: FF 0A 00, the upper-cased class name, flags, size; or a 32-bit resource file
// entry); ObjectResourceToText and ObjectTextToResource convert such files.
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
//   vaString, vaLString,          Str (UTF-8 bytes; a wide string is converted on reading, see
//                                 StringValue for the tag a string is written with)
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
    // ASCII and bytes that are not UTF-8: vaString up to 255 bytes, vaLString beyond; other text
    // vaUTF8String when its UTF-8 is shorter than its UTF-16, else vaWString.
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

// The line break of a text form, and whether it starts with a UTF-8 byte-order mark also when all
// of it is ASCII (the designer marks a file it read as UTF-8 that way).
struct TTextFormStyle {
    String LineBreak = "\r\n";
    bool ByteOrderMark = false;
};

TFormObject ReadTextForm(const String& Text);
String WriteTextForm(const TFormObject& Root, const TTextFormStyle& Style = {});
// Reads the definition at the start of Bytes, after a form file's resource header if there is one;
// bytes after the root object's end are ignored.
TFormObject ReadBinaryForm(const String& Bytes);
String WriteBinaryForm(const TFormObject& Root);

// Convert a definition from one format to the other. The stream forms read from the input's
// position (the binary one stops after the root object, leaving the position there) and write at
// the output's position.
String ObjectTextToBinary(const String& Text);
String ObjectBinaryToText(const String& Bytes);
void ObjectTextToBinary(TStream& Input, TStream& Output);
void ObjectBinaryToText(TStream& Input, TStream& Output);

// --- Resource headers: binary form files on disk ---

// The header of the resource that holds a binary form in a form file. The designer writes the
// 16-bit layout (FF, resource type 10, the name ending in a zero byte, memory flags, data size);
// a 32-bit resource file (.res) has an empty entry first and then an entry of its own layout.
struct TFormResourceHeader {
    bool Wide = false;
    // A 32-bit file: it starts with the empty entry.
    bool EmptyEntry = true;
    // The resource name as stored: the root's class name in upper case (FormResourceName).
    String Name;
    Word MemoryFlags = 0x1030;
    // 32-bit only.
    Word LanguageId = 0;
    Cardinal DataVersion = 0;
    Cardinal Version = 0;
    Cardinal Characteristics = 0;
    bool operator==(const TFormResourceHeader&) const = default;
};

// The resource name of a form of that class: ASCII letters upper-cased, at most 63 bytes.
String FormResourceName(const String& ClassName);
// Whether Bytes start with a resource header; if so it is read into Header and its length, up to
// the form data, into Length. EReadError for a header that is cut off or holds another resource type.
bool ReadFormResourceHeader(const String& Bytes, TFormResourceHeader& Header, size_t& Length);
// The header for DataSize bytes of form data; a 32-bit resource's data is followed by
// FormResourcePadding up to a multiple of 4 bytes.
String WriteFormResourceHeader(const TFormResourceHeader& Header, size_t DataSize);
String FormResourcePadding(const TFormResourceHeader& Header, size_t DataSize);

// A binary form file (resource header, then "TPF0") to a text definition, and a text definition
// to a binary form file with the designer's 16-bit header naming the root's class. The first
// raises EReadError "Invalid stream format" for input without a header. The stream forms read from
// the input's position; the first leaves it after the root object.
String ObjectResourceToText(const String& Bytes);
String ObjectTextToResource(const String& Text);
void ObjectResourceToText(TStream& Input, TStream& Output);
void ObjectTextToResource(TStream& Input, TStream& Output);
