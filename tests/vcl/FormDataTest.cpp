/*
 * Tests the form-data layer on its own: conversion between the designer's text layout and the
 * binary stream, the encoding of each kind of value, how strings are escaped and split, the errors
 * each reader reports and where, and the resource headers that may wrap a binary. Most tests build
 * a one-object form with the small helpers below. They run it through
 * ObjectTextToBinary/ObjectBinaryToText or ReadTextForm/WriteTextForm and compare exact bytes, so
 * any change in spacing, line breaks or tag choice fails. Golden fixture files give a larger round
 * trip. The error tests share ExpectErrors, which needs both the right exception type and its
 * exact message.
 */
#include "vcl/FormData.h"
#include "vcl/Stream.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// Fixtures sit in the forms subfolder of the data folder that the build passes in as
// TML_TEST_DATA.
String FixturePath(const String& Name)
{
    return String(TML_TEST_DATA) + "/forms/" + Name;
}

// "02 0A ff" -> the bytes.
String Hex(const String& Digits)
{
    String Bytes;
    // Blanks between pairs are skipped, and every other position starts a two-digit pair read in
    // base 16, so "02 0A" gives the bytes 2 and 10.
    for (size_t I = 0; I < Digits.size();) {
        if (Digits[I] == ' ') {
            ++I;
            continue;
        }
        Bytes += static_cast<char>(std::stoi(Digits.substr(I, 2), nullptr, 16));
        I += 2;
    }
    return Bytes;
}

// One count byte followed by the bytes, which is how the binary stream stores names, so "TA"
// becomes 0x02 'T' 'A'. The count is a single byte, so callers keep S to at most 255 bytes.
String ShortString(const String& S)
{
    return String(1, static_cast<char>(S.size())) + S;
}

// The designer's line breaks: "\n" in the tests' texts stands for CR LF.
String Crlf(const String& Text)
{
    String Out;
    // Each LF becomes CR LF and every other byte is copied, so "a\nb" becomes "a\r\nb". The
    // expected texts can then be written with \n and still match the writer's default output.
    for (char C : Text)
        Out += C == '\n' ? String("\r\n") : String(1, C);
    return Out;
}

// A one-property form "object A: TA / P = <value> / end" in both formats.
String TextWithValue(const String& ValueText)
{
    // Two blanks of indent and " = " match the writer's layout exactly, because the tests compare
    // whole texts.
    return Crlf("object A: TA\n  P = " + ValueText + "\nend\n");
}

String BinaryWithValue(const String& ValueBytes)
{
    // The same one-property object as TextWithValue: signature, class name, object name, property
    // name, then the value's tag and bytes. Two zero bytes follow, one ending the property list
    // and one ending the empty child list.
    return "TPF0" + ShortString("TA") + ShortString("A") + ShortString("P") + ValueBytes + String(2, '\0');
}

String ExtendedBytes(long double Value)
{
    // The first 10 bytes of the long double's storage are taken as the stored extended value, so
    // these tests rely on long double holding the 10-byte extended layout at its start.
    unsigned char Bytes[sizeof(long double)] = {};
    std::memcpy(Bytes, &Value, sizeof Value);
    return String(reinterpret_cast<const char*>(Bytes), 10);
}

// --- The encoding of each kind of value ---

struct TValueCase {
    const char* Name;
    String Text;      // as read
    String Binary;    // the value's bytes
    String Canonical; // as written back; empty: Text
};

TEST(FormDataTest, ValuesConvertBetweenTextAndBinary)
{
    // Each case must convert both ways. The text parses to exactly Binary, and Binary prints back
    // as Canonical. Canonical differs where the binary keeps nothing of the spelling: hex and
    // lower-case forms, blanks inside binary data, and extendeds, which print with the designer's
    // fixed digits. Integers take the smallest width that holds them, so 127 and -128 take one
    // byte and 128 and -129 take two. "$FFFFFFFFFFFFFFFF" reads as a 64-bit pattern and so prints
    // as -1. "2.5c" rounds half a unit to the even 2.
    const TValueCase Cases[] = {
        {"zero", "0", Hex("02 00"), ""},
        {"int8 max", "127", Hex("02 7F"), ""},
        {"int8 min", "-128", Hex("02 80"), ""},
        {"int16", "128", Hex("03 80 00"), ""},
        {"int16 negative", "-129", Hex("03 7F FF"), ""},
        {"int32", "32768", Hex("04 00 80 00 00"), ""},
        {"int32 min", "-2147483648", Hex("04 00 00 00 80"), ""},
        {"int64", "2147483648", Hex("13 00 00 00 80 00 00 00 00"), ""},
        {"int64 min", "-9223372036854775808", Hex("13 00 00 00 00 00 00 00 80"), ""},
        {"hex", "$FF", Hex("03 FF 00"), "255"},
        {"hex in lower case", "$ff", Hex("03 FF 00"), "255"},
        {"negative hex", "-$10", Hex("02 F0"), "-16"},
        {"hex all bits", "$FFFFFFFFFFFFFFFF", Hex("02 FF"), "-1"},
        {"extended", "1.5", Hex("05 00 00 00 00 00 00 00 C0 FF 3F"), "1.500000000000000000"},
        {"extended integral", "100.0", "\x05" + ExtendedBytes(100), "100.000000000000000000"},
        {"extended exponent", "1e+20", "\x05" + ExtendedBytes(1e20), "1E20"},
        {"extended negative", "-0.25", "\x05" + ExtendedBytes(-0.25), "-0.250000000000000000"},
        {"extended small", "1.5E-7", "\x05" + ExtendedBytes(1.5e-7L), "0.000000150000000000"},
        {"single", "1.5s", Hex("0F 00 00 C0 3F"), ""},
        {"single with digits", "0.1s", Hex("0F CD CC CC 3D"), "0.100000001490116s"},
        {"single denormal", "1e-45s", Hex("0F 01 00 00 00"), "1.40129846432482E-45s"},
        {"currency in units", "125000c", Hex("10 48 E8 01 00 00 00 00 00"), ""},
        {"currency rounds half a unit to even", "2.5c", Hex("10 02 00 00 00 00 00 00 00"), "2c"},
        {"negative currency", "-10000c", Hex("10 F0 D8 FF FF FF FF FF FF"), ""},
        {"date", "2.5d", Hex("11 00 00 00 00 00 00 04 40"), ""},
        {"string", "'abc'", Hex("06 03 61 62 63"), ""},
        {"empty string", "''", Hex("06 00"), ""},
        {"identifier", "clRed", Hex("07 05") + "clRed", ""},
        {"dotted identifier", "Form2.Edit1", Hex("07 0B") + "Form2.Edit1", ""},
        {"false", "False", Hex("08"), ""},
        {"true", "True", Hex("09"), ""},
        {"true in lower case", "true", Hex("09"), "True"},
        {"nil", "nil", Hex("0D"), ""},
        {"set", "[a, bc]", Hex("0B 01 61 02 62 63 00"), ""},
        {"empty set", "[]", Hex("0B 00"), ""},
        {"list", "(\n    'a'\n    1)", Hex("01 06 01 61 02 01 00"), ""},
        {"empty list", "()", Hex("01 00"), ""},
        {"short binary on the property's line", "{0A1B}", Hex("0A 02 00 00 00 0A 1B"), ""},
        {"binary in lower case", "{0a1b}", Hex("0A 02 00 00 00 0A 1B"), "{0A1B}"},
        {"binary with blanks", "{ 0a 1b\n }", Hex("0A 02 00 00 00 0A 1B"), "{0A1B}"},
        {"binary of 32 bytes in lines", "{\n    " + String(64, 'A') + "}", Hex("0A 20 00 00 00") + String(32, '\xAA'), ""},
        {"empty binary", "{}", Hex("0A 00 00 00 00"), ""},
        {"collection", "<\n    item\n      A = 1\n    end>", Hex("0E 01 01 41 02 01 00 00"), ""},
        {"collection with order", "<\n    item [2]\n      A = 1\n    end>", Hex("0E 02 02 01 01 41 02 01 00 00"), ""},
        {"empty collection item", "<\n    item\n    end>", Hex("0E 01 00 00"), ""},
        {"empty collection", "<>", Hex("0E 00"), ""},
    };
    for (const TValueCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Text and binary wrap the value in the same object, so only the value's encoding can
        // differ.
        String Text = TextWithValue(Case.Text);
        String Binary = BinaryWithValue(Case.Binary);
        EXPECT_EQ(ObjectTextToBinary(Text), Binary);
        // An empty Canonical means the input text is already in the written form and must come
        // back unchanged.
        EXPECT_EQ(ObjectBinaryToText(Binary), TextWithValue(Case.Canonical.empty() ? Case.Text : Case.Canonical));
    }
}

struct TStringCase {
    const char* Name;
    String Text;
    String Bytes;
};

TEST(FormDataTest, StringsReadFromQuotesCodesAndPieces)
{
    // Reading joins quoted pieces, #codes and '+' continuations across lines into one UTF-8 byte
    // string. A code below 256 is a character, so #233 gives é as two bytes. A high and a low
    // surrogate code join into one code point even when '+' splits them. A lone code such as
    // #56553 gives the single raw byte 0xE9, which is 56553 minus 56320. That is how bytes that
    // are not UTF-8 get back in.
    const TStringCase Cases[] = {
        {"doubled quote", "'it''s'", "it's"},
        {"codes", "#13#10", "\r\n"},
        {"codes between pieces", "'a'#9'b'", "a\tb"},
        {"hex code", "#$41#$7e", "A~"},
        {"code below 256 is a character", "'Caf'#233' '#1046", "Café Ж"},
        {"surrogate pair", "#55357#56832", "\xF0\x9F\x98\x80"},
        {"surrogate pair split between pieces", "#55357 +\n #56832", "\xF0\x9F\x98\x80"},
        {"code of a byte that is not UTF-8", "#56553", "\xE9"},
        {"code above 255 is UTF-8", "#8364", "\xE2\x82\xAC"},
        {"code beyond the basic plane", "#128512", "\xF0\x9F\x98\x80"},
        {"UTF-8 as is", "'Grüße'", "Grüße"},
        {"plus", "'a' + 'b'", "ab"},
        {"plus across lines", "'a' +\n      #10 +\n  'b'", "a\nb"},
        {"only a quote", "''''", "'"},
    };
    for (const TStringCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TFormObject Obj = ReadTextForm(TextWithValue(Case.Text));
        // ASSERT ends the case before Properties[0] is indexed when the parse gave another count.
        ASSERT_EQ(Obj.Properties.size(), 1u);
        EXPECT_TRUE(Obj.Properties[0].Value.IsString());
        EXPECT_EQ(Obj.Properties[0].Value.Str, Case.Bytes);
    }
}

TEST(FormDataTest, StringsWrittenReadablyAndAlwaysValidUtf8)
{
    // Printable ASCII is written inside quotes, and a quote, CR, LF, tab and non-ASCII characters
    // are written as #codes. Delete stays inside the quotes. Pieces that follow each other on one
    // line need no '+'. A character beyond the basic plane is written as its surrogate pair. A
    // byte that is not part of valid UTF-8 is written as 56320 plus the byte: 0xFF becomes #56575,
    // and the overlong C0 80 becomes #56512#56448. The bytes ED A0 80 become the single code
    // #55296.
    const TStringCase Cases[] = {
        {"quote", "'it'#39's'", "it's"},
        {"line break", "'one'#13#10'two'", "one\r\ntwo"},
        {"delete and tab", "'\x7F'#9", "\x7F\t"},
        {"non-ASCII as codes", "'Gr'#252#223'e, '#26085#26412#35486", "Grüße, 日本語"},
        {"beyond the basic plane as a pair", "#55357#56832", "\xF0\x9F\x98\x80"},
        {"bytes that are not UTF-8 as escape codes", "'a'#56575'b'#56515", "a\xFF" "b\xC3"},
        {"encoded surrogate as its code", "#55296", "\xED\xA0\x80"},
        {"overlong form as escape codes", "#56512#56448", "\xC0\x80"},
        {"empty", "''", ""},
    };
    for (const TStringCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TFormObject Obj;
        // The name "A" and class "TA" make the header match TextWithValue.
        Obj.ClassName = "TA";
        Obj.Name = "A";
        Obj.Properties.push_back({"P", TFormValue::StringValue(Case.Bytes)});
        EXPECT_EQ(WriteTextForm(Obj), TextWithValue(Case.Text));
    }
}

TEST(FormDataTest, EveryByteValueSurvivesTheText)
{
    String Bytes;
    // All 256 byte values in order, so the bytes that are not valid UTF-8 from 0x80 up are
    // included.
    for (int B = 0; B < 256; ++B)
        Bytes += static_cast<char>(B);
    TFormObject Obj;
    Obj.ClassName = "TA";
    Obj.Properties.push_back({"P", TFormValue::StringValue(Bytes)});
    String Text = WriteTextForm(Obj);
    // Every byte the writer emits must be ASCII, so no raw byte of the value leaks into the text.
    for (char C : Text)
        EXPECT_LT(static_cast<unsigned char>(C), 0x80) << "every character but printable ASCII is a code";
    // Reading the codes back gives all 256 bytes exactly, including those that went through the
    // 56320-based codes.
    EXPECT_EQ(ReadTextForm(Text).Properties[0].Value.Str, Bytes);
}

TEST(FormDataTest, LongStringsAreLaidOutAsTheDesignerDoes)
{
    String Long(150, 'x');
    Long += "ü";
    // 62 letters plus four quotes fill a 64-character piece only if each #39 counts as one
    // character. The piece therefore takes two quotes, and the other two go to the next line.
    const String Quotes = String(62, 'c') + String(4, '\'');
    TFormObject Obj;
    Obj.ClassName = "TA";
    Obj.Properties.push_back({"Hint", TFormValue::StringValue(Long)});
    Obj.Properties.push_back({"Caption", TFormValue::StringValue(Quotes)});
    TFormValue List = TFormValue::ListValue({TFormValue::StringValue(String(70, 'y')), TFormValue::StringValue("z")});
    Obj.Properties.push_back({"Lines.Strings", List});
    // 150 'x' split as 64, 64 and 22, with ü as #252 ending the third piece. The first list item
    // of 70 'y' splits as 64 and 6 and starts after a line holding only the indent.
    String Text = WriteTextForm(Obj);
    // A string longer than a piece starts on the next line (after "Hint = ", blank included); in a
    // list that leaves a line of blanks. A code counts as one character of its piece.
    EXPECT_EQ(Text, Crlf("object TA\n"
                         "  Hint = \n"
                         "    '" + String(64, 'x') + "' +\n"
                         "    '" + String(64, 'x') + "' +\n"
                         "    '" + String(22, 'x') + "'#252\n"
                         "  Caption = \n"
                         "    '" + String(62, 'c') + "'#39#39 +\n"
                         "    #39#39\n"
                         "  Lines.Strings = (\n"
                         "    \n"
                         "      '" + String(64, 'y') + "' +\n"
                         "      'yyyyyy'\n"
                         "    'z')\n"
                         "end\n"));
    TFormObject Back = ReadTextForm(Text);
    // Reading joins the pieces back into the original bytes, including ü from #252.
    EXPECT_EQ(Back.Properties[0].Value.Str, Long);
    EXPECT_EQ(Back.Properties[1].Value.Str, Quotes);
    EXPECT_EQ(Back.Properties[2].Value.Items[0].Str, String(70, 'y'));
    // Writing what was read must reproduce the same layout, so the split points depend only on the
    // value.
    EXPECT_EQ(WriteTextForm(Back), Text);
}

TEST(FormDataTest, StringsTakeTheDesignersBinaryTags)
{
    // The tag depends on the value. ASCII takes the short tag up to what one count byte holds, and
    // the long tag beyond, as for 300 bytes. Valid non-ASCII UTF-8 takes whichever encoding is
    // shorter, with UTF-16 winning a tie. "Café" is 5 bytes in UTF-8 against 8 in UTF-16. "Жук" is
    // 6 against 6. "日本語" is 9 against 6. Bytes that are not valid UTF-8 stay 8-bit.
    const struct {
        const char* Name;
        String Value;
        TValueType Type;
    } Cases[] = {
        {"ASCII", "abc", vaString},
        {"long ASCII", String(300, 'a'), vaLString},
        {"mostly Latin: UTF-8 is shorter", "Café", vaUTF8String},
        {"Cyrillic: UTF-16 is as short", "Жук", vaWString},
        {"Japanese: UTF-16 is shorter", "日本語", vaWString},
        {"bytes of another code page stay 8-bit", "Caf\xE9", vaString},
        {"long bytes of another code page", String(300, '\xE9'), vaLString},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(TFormValue::StringValue(Case.Value).Type, Case.Type);
        // Binary to text to binary gives the same bytes: a wide or UTF-8 string stays one.
        TFormObject Obj;
        Obj.ClassName = "TA";
        Obj.Properties.push_back({"P", TFormValue::StringValue(Case.Value)});
        String Binary = WriteBinaryForm(Obj);
        // The tag follows from the characters alone, so going through the text and back picks the
        // same tag.
        EXPECT_EQ(ObjectTextToBinary(ObjectBinaryToText(Binary)), Binary);
        // Whatever the tag, reading the binary gives back the UTF-8 bytes the value started with.
        EXPECT_EQ(ReadBinaryForm(Binary).Properties[0].Value.Str, Case.Value);
    }
}

TEST(FormDataTest, NonAsciiIdentifiersMakeAUtf8TextWithAByteOrderMark)
{
    TFormObject Root;
    Root.ClassName = "TFormulář";
    Root.Name = "Formulář";
    Root.Properties.push_back({"Caption", TFormValue::StringValue("Ž")});
    TFormObject Child;
    Child.ClassName = "TButton";
    Child.Name = "Tlačítko";
    Root.Children.push_back(Child);
    // A non-ASCII class or object name puts the UTF-8 byte order mark before the text. The names
    // are written as they are, while the string value is still written as a code (#381).
    String Text = WriteTextForm(Root);
    EXPECT_EQ(Text, "\xEF\xBB\xBF" + Crlf("object Formulář: TFormulář\n"
                                          "  Caption = #381\n"
                                          "  object Tlačítko: TButton\n"
                                          "  end\n"
                                          "end\n"));
    // The reader accepts the text with or without the mark and gives the same object either way.
    EXPECT_EQ(ReadTextForm(Text), ReadTextForm(Text.substr(3)));
    EXPECT_EQ(ReadTextForm(Text).Children[0].Name, "Tlačítko");
    // The binary holds the names as UTF-8.
    String Binary = ObjectTextToBinary(Text);
    // The binary stores the name as a count byte followed by its UTF-8 bytes.
    EXPECT_NE(Binary.find(ShortString("Tlačítko")), String::npos);
    EXPECT_EQ(ObjectBinaryToText(Binary), Text);
    // An ASCII text has a mark only when asked for one; the line break can be chosen.
    TFormObject Plain = ReadTextForm(TextWithValue("1"));
    EXPECT_EQ(WriteTextForm(Plain), TextWithValue("1"));
    // The second argument gives the line break and whether to put the mark before the text even
    // when the text is ASCII.
    EXPECT_EQ(WriteTextForm(Plain, {"\r\n", true}), "\xEF\xBB\xBF" + TextWithValue("1"));
    EXPECT_EQ(WriteTextForm(Plain, {"\n", false}), "object A: TA\n  P = 1\nend\n");
}

// --- Objects ---

TEST(FormDataTest, ObjectHeadersKeepFlagsNamesAndChildPositions)
{
    // An inherited child with a child position, an inline child and a child with a class but no
    // name.
    String Text = Crlf("object Form1: TForm1\n"
                       "  inherited Button1: TButton [3]\n"
                       "  end\n"
                       "  inline Frame1: TFrame1\n"
                       "  end\n"
                       "  object TTimer\n"
                       "  end\n"
                       "end\n");
    TFormObject Root = ReadTextForm(Text);
    ASSERT_EQ(Root.Children.size(), 3u);
    // The bracketed [3] adds ffChildPos to the flags, besides the keyword's own flag.
    EXPECT_EQ(Root.Children[0].Flags, (TFilerFlags{ffInherited, ffChildPos}));
    EXPECT_EQ(Root.Children[0].ChildPos.Int, 3);
    EXPECT_EQ(Root.Children[1].Flags, TFilerFlags{ffInline});
    EXPECT_EQ(Root.Children[2].Name, "");
    EXPECT_EQ(Root.Children[2].ClassName, "TTimer");

    String Binary = ObjectTextToBinary(Text);
    // A flagged object starts with one prefix byte before its class name. A child position follows
    // that byte as an integer value in the property-value encoding. An unnamed child writes an
    // empty name as a zero count byte. The root has no properties, so one zero follows its name.
    // Each child then ends with two zeros, and a last zero ends the root's children.
    EXPECT_EQ(Binary, "TPF0" + ShortString("TForm1") + ShortString("Form1") + '\0' +
                          Hex("F3 02 03") + ShortString("TButton") + ShortString("Button1") + String(2, '\0') +
                          Hex("F4") + ShortString("TFrame1") + ShortString("Frame1") + String(2, '\0') +
                          ShortString("TTimer") + ShortString("") + String(2, '\0') + '\0');
    EXPECT_EQ(ObjectBinaryToText(Binary), Text);
}

TEST(FormDataTest, KeywordsAsPropertyNamesAreProperties)
{
    // Object, End, Inline and Item are read as property names when '=' or a dotted name follows
    // them. They are taken as keywords only in the position of a header, as in "object End: TEnd".
    String Text = Crlf("object A: TA\n"
                       "  Object = 1\n"
                       "  End = 2\n"
                       "  Inline.Item = 3\n"
                       "  C = <\n"
                       "    item\n"
                       "      End = 4\n"
                       "      Item = 5\n"
                       "    end>\n"
                       "  object End: TEnd\n"
                       "  end\n"
                       "end\n");
    TFormObject Root = ReadTextForm(Text);
    // All four lines, including the collection, are properties, and the child named End is not
    // counted.
    ASSERT_EQ(Root.Properties.size(), 4u);
    EXPECT_EQ(Root.Properties[2].Name, "Inline.Item");
    EXPECT_EQ(Root.Properties[3].Value.Collection[0].Properties.size(), 2u);
    EXPECT_EQ(Root.Children[0].Name, "End");
    // Writing gives the same text, so keyword-like names need no quoting.
    EXPECT_EQ(WriteTextForm(Root), Text);
}

TEST(FormDataTest, LongClassNameGetsAFlagByteSoItDoesNotReadAsOne)
{
    TFormObject Obj;
    // A class name of 245 bytes. Its count byte 0xF5 is in the range of flag prefixes, so read
    // bare it would be taken for one.
    Obj.ClassName = "T" + String(244, 'x');
    String Binary = WriteBinaryForm(Obj);
    // Byte 4 is the first byte after the signature. The writer puts a 0xF0 prefix there so the
    // count byte that follows reads as a length.
    EXPECT_EQ(static_cast<unsigned char>(Binary[4]), 0xF0);
    EXPECT_EQ(ReadBinaryForm(Binary), Obj);
}

TEST(FormDataTest, FindPropertyIgnoresCase)
{
    TFormObject Obj = ReadTextForm("object A: TA\n  Font.Name = 'x'\nend");
    ASSERT_NE(Obj.FindProperty("font.name"), nullptr);
    EXPECT_EQ(Obj.FindProperty("FONT.NAME")->Value.Str, "x");
    // The whole dotted name must match, so "Font" finds no prefix of "Font.Name".
    EXPECT_EQ(Obj.FindProperty("Font"), nullptr);
}

// --- What the binary remembers ---

TEST(FormDataTest, BinaryRemembersIntegerWidthsAndStringEncodings)
{
    // Values whose binary tag is wider or other than what the text would choose, so a binary round
    // trip must keep the tags exactly as stored.
    const String Values[] = {
        Hex("04 05 00 00 00"),                // 5 as int32
        Hex("13 FF FF FF FF FF FF FF FF"),    // -1 as int64
        Hex("0C 02 00 00 00") + "ab",         // short string with the long tag
        Hex("14 03 00 00 00") + "\xC3\xBC!",  // UTF-8 string
        Hex("12 02 00 00 00 FC 00 AC 20"),    // wide string "ü€"
    };
    for (const String& Value : Values) {
        String Binary = BinaryWithValue(Value);
        EXPECT_EQ(WriteBinaryForm(ReadBinaryForm(Binary)), Binary);
    }
    // The text has no widths: back from a text, the smallest tags are used; a string's tag follows
    // from its characters.
    EXPECT_EQ(ObjectTextToBinary(ObjectBinaryToText(BinaryWithValue(Values[0]))), BinaryWithValue(Hex("02 05")));
    EXPECT_EQ(ObjectTextToBinary(ObjectBinaryToText(BinaryWithValue(Values[2]))), BinaryWithValue(Hex("06 02") + "ab"));
    // The UTF-8 and wide cases keep their tags through the text because the lengths decide again.
    // "ü!" is 3 bytes in UTF-8 against 4 in UTF-16, and "ü€" is 5 against 4.
    for (const String& Value : {Values[3], Values[4]})
        EXPECT_EQ(ObjectTextToBinary(ObjectBinaryToText(BinaryWithValue(Value))), BinaryWithValue(Value));
    EXPECT_EQ(ReadBinaryForm(BinaryWithValue(Values[4])).Properties[0].Value.Str, "ü€");
}

TEST(FormDataTest, ExtendedsAreWrittenAsTheDesignerDoesWithoutLosingValues)
{
    // The designer's layout shows 18 decimals, with the digits beyond the value's precision
    // written as zeros, so 1/3 is 0.333333333333333300.
    const struct {
        long double Value;
        const char* Text;
    } Layout[] = {
        {2, "2.000000000000000000"},
        {0.1, "0.100000000000000000"},
        {0.1L, "0.100000000000000000"},
        {1.0 / 3, "0.333333333333333300"},
        {12345.678, "12345.678000000000000000"},
        {-0.0L, "-0.000000000000000000"},
        {37566.69214563657, "37566.692145636570000000"},
    };
    for (const auto& Case : Layout)
        EXPECT_EQ(ObjectBinaryToText(BinaryWithValue("\x05" + ExtendedBytes(Case.Value))), TextWithValue(Case.Text));

    // Whatever the designer's digits do not show comes with the digits that give the value back:
    // the same extended, or the same double for a value that a double holds.
    const long double Values[] = {
        0.1L, 1.0L / 3, 0.1, 0.1 + 0.2, 1e-30, 123456789012345678.0L, -2.5L, 1e400L, 1e-4000L, 5e-324,
        0x1.fffffffffffffffep16383L, 0x1p-16445L, 1.12222299614177035e-4938L, -0.0L,
    };
    for (size_t I = 0; I < std::size(Values); ++I) {
        SCOPED_TRACE(I);
        long double Value = Values[I];
        String Text = ObjectBinaryToText(BinaryWithValue("\x05" + ExtendedBytes(Value)));
        long double Back = ReadTextForm(Text).Properties[0].Value.Float;
        // A value that converts to double and back unchanged only needs the same double. Every
        // other value needs its full extended.
        bool IsDouble = static_cast<long double>(static_cast<double>(Value)) == Value;
        if (IsDouble)
            EXPECT_EQ(static_cast<double>(Back), static_cast<double>(Value)) << Text;
        else
            EXPECT_EQ(ExtendedBytes(Back), ExtendedBytes(Value)) << Text;
        // signbit catches -0.0, which compares equal to 0.0.
        EXPECT_EQ(std::signbit(Back), std::signbit(Value));
        // The text written for a value must itself convert through binary back to the same text.
        EXPECT_EQ(ObjectBinaryToText(ObjectTextToBinary(Text)), Text);
    }
}

// --- Golden files ---

TEST(FormDataTest, GoldenTextReadsAndWritesBackByteForByte)
{
    String Text = ReadFileBytes(FixturePath("Golden.dfm"));
    TFormObject Root = ReadTextForm(Text);
    // The whole golden text must come back byte for byte, which covers layout choices the small
    // cases do not reach.
    EXPECT_EQ(WriteTextForm(Root), Text);

    EXPECT_EQ(Root.Name, "Form1");
    ASSERT_NE(Root.FindProperty("Caption"), nullptr);
    // The caption's quoted pieces and codes join into one string with a CR LF inside.
    EXPECT_EQ(Root.FindProperty("Caption")->Value.Str, "It's a form\r\nsecond line");
    EXPECT_EQ(Root.FindProperty("Font.Style")->Value.Names, (std::vector<String>{"fsBold", "fsItalic"}));
    EXPECT_EQ(Root.FindProperty("Items.Strings")->Value.Items.size(), 3u);
    EXPECT_EQ(Root.FindProperty("Data")->Value.Str.size(), 34u);
    ASSERT_EQ(Root.Children.size(), 4u);
    EXPECT_EQ(Root.Children[0].Children[0].Name, "Button1");
}

TEST(FormDataTest, GoldenBinaryConvertsBothWays)
{
    String Text = ReadFileBytes(FixturePath("Golden.dfm"));
    String Binary = ReadFileBytes(FixturePath("Golden.bin"));
    // Both directions must give the fixed files exactly.
    EXPECT_EQ(ObjectTextToBinary(Text), Binary);
    EXPECT_EQ(ObjectBinaryToText(Binary), Text);
    // Binary to text to binary must also give back the binary's own bytes.
    EXPECT_EQ(ObjectTextToBinary(ObjectBinaryToText(Binary)), Binary);
}

TEST(FormDataTest, GoldenBinaryTruncatedAnywhereFailsCleanly)
{
    String Binary = ReadFileBytes(FixturePath("Golden.bin"));
    // Every proper prefix, from empty up to one byte short, must end in EReadError rather than in
    // a result or in an exception of another type.
    for (size_t Length = 0; Length < Binary.size(); ++Length)
        EXPECT_THROW(ReadBinaryForm(Binary.substr(0, Length)), EReadError) << Length;
}

// Inputs the fuzz harness found; each must convert the way the harness checks.
TEST(FormDataTest, FuzzFindingsConvertWithoutLoss)
{
    // An extended denormal, which the standard library's conversion refuses to read back.
    String Binary = WriteBinaryForm(ReadBinaryForm(ReadFileBytes(FixturePath("FuzzExtendedDenormal.bin"))));
    // Reading the file and writing it back gives the form the writer emits. That form's denormal
    // extended must pass through the text and back to the same bytes.
    EXPECT_EQ(ObjectTextToBinary(ObjectBinaryToText(Binary)), Binary);
}

// --- Errors ---

struct TErrorCase {
    const char* Name;
    String Input;
    String Message;
};

// Only exceptions of type E are caught here. An exception of another type leaves the test, and
// gtest reports it as a failure.
template <class E, size_t N, class F> void ExpectErrors(const TErrorCase (&Cases)[N], F Read)
{
    for (const TErrorCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        try {
            Read(Case.Input);
            // Reached only when Read returned normally for an input that must fail.
            ADD_FAILURE() << "no error";
        } catch (const E& Error) {
            EXPECT_EQ(Error.Message(), Case.Message);
        }
    }
}

TEST(FormDataTest, TextErrorsSayWhere)
{
    // Lines and columns count from 1. At the end of the input the position is the start of the
    // line after the last one. In "object A TA end" the error is at column 13, the "end". Without
    // a colon A is taken as the class of an unnamed object and TA as a property, so '=' is
    // expected there.
    const TErrorCase Cases[] = {
        {"empty", "", "Line 1, column 1: 'object' expected"},
        {"no colon", "object A TA end", "Line 1, column 13: '=' expected"},
        {"unclosed list", "object A: TA\n  L = ('a' 'b'\n", "Line 3, column 1: ')' expected"},
        {"unterminated string", "object A: TA\n  S = 'abc\nend", "Line 2, column 11: Unterminated string"},
        {"odd binary digits", "object A: TA\n  B = {0A1}\nend", "Line 2, column 11: Invalid binary value"},
        {"bad binary digit", "object A: TA\n  B = {0G}\nend", "Line 2, column 9: Invalid binary value"},
        {"integer too large", "object A: TA\n  N = 99999999999999999999\nend", "Line 2, column 7: Integer value out of range"},
        {"trailing object", "object A: TA\nend\nobject", "Line 3, column 1: End of file expected"},
        {"property after child", "object A: TA\n  object B: TB\n  end\n  Y = 2\nend", "Line 4, column 3: 'end' expected"},
        {"bad character", "object A: TA\n  X = @\nend", "Line 2, column 7: Invalid character '@'"},
        {"bad child position", "object A: TA [x]\nend", "Line 1, column 15: Integer expected"},
        {"not an item", "object A: TA\n  C = <foo end>\nend", "Line 2, column 8: 'item' expected"},
        {"plus without string", "object A: TA\n  S = 'a' +\nend", "Line 3, column 1: String expected"},
        {"code too large", "object A: TA\n  S = #99999999\nend", "Line 2, column 14: Invalid character code"},
        {"missing value", "object A: TA\n  S = )\nend", "Line 2, column 7: Invalid property value"},
        {"number glued to a name", "object A: TA\n  S = 12ab\nend", "Line 2, column 9: Invalid number"},
        {"unclosed set", "object A: TA\n  S = [a b]\nend", "Line 2, column 10: ']' expected"},
        {"missing end", "object A: TA\n  S = 1\n", "Line 3, column 1: 'end' expected"},
        {"single out of range", "object A: TA\n  S = 1e50s\nend", "Line 2, column 7: Invalid floating point value"},
        {"delete character", "object A: TA\x7F", "Line 1, column 13: Invalid character #127"},
    };
    ExpectErrors<EParserError>(Cases, [](const String& Input) { ReadTextForm(Input); });
}

TEST(FormDataTest, BinaryErrorsSayWhere)
{
    // These 11 bytes are 4 of signature and 3, 2 and 2 for the three counted names, so a value's
    // tag is at offset 11.
    const String Header = "TPF0" + ShortString("TA") + ShortString("A") + ShortString("P");
    // Offsets count from the start of the input. A length of 4 GB is read from bytes 12 to 15, and
    // the read of the data fails at 16 because only 3 bytes remain. The errors for an extended
    // point at 12, its first byte. In "TPF0" followed by F0 00, the empty class name is at offset
    // 5, right after the prefix byte.
    const TErrorCase Cases[] = {
        {"empty", "", "Invalid stream format at offset 0"},
        {"wrong signature", "TPF1" + ShortString("TA"), "Invalid stream format at offset 0"},
        {"signature only", "TPF0", "Stream read error at offset 4"},
        {"unknown tag", Header + Hex("63"), "Invalid property value at offset 11"},
        {"null as a value", Header + Hex("00"), "Invalid property value at offset 11"},
        {"string of 4 GB", Header + Hex("0C FF FF FF FF") + "abc", "Stream read error at offset 16"},
        {"binary of 4 GB", Header + Hex("0A FF FF FF FF") + "abc", "Stream read error at offset 16"},
        {"wide string of 4 G units", Header + Hex("12 FF FF FF FF") + "abc", "Stream read error at offset 16"},
        {"empty class name", "TPF0" + Hex("F0 00"), "Invalid stream format at offset 5"},
        {"child position not an integer", "TPF0" + Hex("F2 06 00"), "Invalid property value at offset 5"},
        {"collection item not a list", Header + Hex("0E 06"), "Invalid property value at offset 12"},
        {"empty identifier", Header + Hex("07 00"), "Invalid property value at offset 11"},
        {"unnormal extended", Header + Hex("05 00 00 00 00 00 00 00 40 FF 3F"), "Invalid floating point value at offset 12"},
        {"pseudo-denormal extended", Header + Hex("05 00 00 00 00 00 00 00 80 00 00"), "Invalid floating point value at offset 12"},
    };
    ExpectErrors<EReadError>(Cases, [](const String& Input) { ReadBinaryForm(Input); });
}

TEST(FormDataTest, DeepNestingIsRefused)
{
    // 5000 nested lists in text and binary, and 5000 nested object headers, must all be refused
    // with the reader's own exception.
    String DeepText = TextWithValue(String(5000, '(') + String(5000, ')'));
    EXPECT_THROW(ReadTextForm(DeepText), EParserError);
    // The byte 0x01 is the list tag of the "list" value case, and each zero ends one level.
    String DeepBinary = BinaryWithValue(String(5000, '\x01') + String(5000, '\0'));
    EXPECT_THROW(ReadBinaryForm(DeepBinary), EReadError);

    String DeepObjects;
    for (int I = 0; I < 5000; ++I)
        DeepObjects += "object TA\n";
    EXPECT_THROW(ReadTextForm(DeepObjects), EParserError);

    // Sane depths read.
    String Nested = TextWithValue(String(100, '(') + String(100, ')'));
    // 100 levels are accepted, and converting through binary gives what the text writer writes for
    // them.
    EXPECT_EQ(ObjectBinaryToText(ObjectTextToBinary(Nested)), WriteTextForm(ReadTextForm(Nested)));
}

TEST(FormDataTest, WritersRefuseWhatTheirFormatCannotHold)
{
    TFormObject Obj;
    Obj.ClassName = "TA";
    // A blank cannot stand in a property name of the text.
    Obj.Properties.push_back({"Bad Name", TFormValue::IntValue(1)});
    EXPECT_THROW(WriteTextForm(Obj), EWriteError);

    Obj.Properties[0] = {"P", TFormValue::IdentValue("not an identifier")};
    EXPECT_THROW(WriteTextForm(Obj), EWriteError);

    // NaN has no text form, but the binary stores the extended's bytes as they are, so only the
    // text writer refuses it.
    Obj.Properties[0] = {"P", TFormValue::FloatValue(std::numeric_limits<long double>::quiet_NaN())};
    EXPECT_THROW(WriteTextForm(Obj), EWriteError);
    EXPECT_NO_THROW(WriteBinaryForm(Obj));

    // 256 bytes do not fit the binary's one-byte count.
    Obj.Properties[0] = {String(256, 'P'), TFormValue::IntValue(1)};
    EXPECT_THROW(WriteBinaryForm(Obj), EWriteError);

    // A default TFormValue carries no value, and both writers refuse it.
    Obj.Properties[0] = {"P", TFormValue()};
    EXPECT_THROW(WriteBinaryForm(Obj), EWriteError);
    EXPECT_THROW(WriteTextForm(Obj), EWriteError);
}

// --- Resource headers ---

String LittleEndian32(size_t Value)
{
    // Lowest byte first, keeping only the low 32 bits, so 0x01020304 gives 04 03 02 01.
    String Bytes;
    for (int I = 0; I < 4; ++I)
        Bytes += static_cast<char>(Value >> (8 * I) & 0xFF);
    return Bytes;
}

TEST(FormDataTest, TheDesignersResourceHeaderIsWrittenAndRead)
{
    const String Text = Crlf("object Form1: TForm1\n  Caption = 'x'\nend\n");
    const String Binary = ObjectTextToBinary(Text);
    const String File = ObjectTextToResource(Text);
    // The header is a fixed start, the class name upper-cased and ended by a zero, the two bytes
    // 30 10, then the binary's length as 32 bits. The binary follows directly.
    EXPECT_EQ(File, Hex("FF 0A 00") + "TFORM1" + Hex("00 30 10") + LittleEndian32(Binary.size()) + Binary);
    EXPECT_EQ(ObjectResourceToText(File), Text);
    // The binary reader passes over the header.
    EXPECT_EQ(ReadBinaryForm(File), ReadTextForm(Text));
    EXPECT_EQ(ObjectBinaryToText(File), Text);

    TStringStream In(File + "after");
    TStringStream Out;
    ObjectResourceToText(In, Out);
    EXPECT_EQ(Out.DataString(), Text);
    // The stream conversion stops right after the object, leaving "after" unread.
    EXPECT_EQ(In.Position(), static_cast<Int64>(File.size()));
}

TEST(FormDataTest, ResourceFileEntriesOfBothLayoutsReadAndWriteBack)
{
    const String Binary = ObjectTextToBinary("object Form1: TForm1\nend\n");
    // An empty 32-byte entry that may come first in a resource file. The loop below tries the
    // form's entry with and without it.
    const String EmptyEntry = Hex("00 00 00 00 20 00 00 00 FF FF 00 00 FF FF 00 00") + String(16, '\0');
    // "TFORM1" in UTF-16 and its zero end are 14 bytes: the name ends on a multiple of 4 after 2
    // bytes of padding.
    String Name;
    for (char C : String("TFORM1"))
        Name += String(1, C) + '\0';
    // The 44 is the entry's own length: 8 bytes of sizes, 4 of type, 14 of name with its zero end,
    // 2 of padding and 16 more bytes.
    const String Entry = LittleEndian32(Binary.size()) + LittleEndian32(44) + Hex("FF FF 0A 00") + Name +
                         Hex("00 00  00 00") + Hex("00 00 00 00  30 10  09 04  00 00 00 00  00 00 00 00");
    // The binary is padded up to a multiple of 4, so a length of 30 gets 2 zero bytes.
    const String Padding(((Binary.size() + 3) & ~size_t(3)) - Binary.size(), '\0');
    for (const String& Prefix : {EmptyEntry, String()}) {
        SCOPED_TRACE(Prefix.empty() ? "entry only" : "resource file");
        const String File = Prefix + Entry + Binary + Padding;
        TFormResourceHeader Header;
        size_t Length = 0;
        ASSERT_TRUE(ReadFormResourceHeader(File, Header, Length));
        // Length is where the binary starts, after any empty entry and the form's entry.
        EXPECT_EQ(Length, Prefix.size() + Entry.size());
        EXPECT_TRUE(Header.Wide);
        EXPECT_EQ(Header.EmptyEntry, !Prefix.empty());
        EXPECT_EQ(Header.Name, "TFORM1");
        EXPECT_EQ(Header.MemoryFlags, 0x1030);
        EXPECT_EQ(Header.LanguageId, 0x0409);
        // Writing the header, the binary and the padding from what was read must rebuild the file
        // exactly.
        EXPECT_EQ(WriteFormResourceHeader(Header, Binary.size()) + Binary + FormResourcePadding(Header, Binary.size()),
                  File);
        EXPECT_EQ(ReadBinaryForm(File).ClassName, "TForm1");
    }
}

TEST(FormDataTest, ResourceHeadersThatAreCutOffOrOfAnotherKindAreRefused)
{
    // In the cut-off cases the offset is the end of the input, for example 6 after 3 fixed bytes
    // and "TFO". In the bitmap case the second entry starts at 32, and its type at 40 is not the
    // form's. The wrong header size is reported at 4, where that size is stored.
    const TErrorCase Cases[] = {
        {"name without its end", Hex("FF 0A 00") + "TFO", "Stream read error at offset 6"},
        {"no size", Hex("FF 0A 00") + "T" + Hex("00 30 10"), "Stream read error at offset 7"},
        {"32-bit file whose entry is a bitmap",
         Hex("00 00 00 00 20 00 00 00 FF FF 00 00 FF FF 00 00") + String(16, '\0') +
             Hex("10 00 00 00 20 00 00 00 FF FF 02 00 FF FF 01 00") + String(16, '\0'),
         "Invalid stream format at offset 40"},
        {"32-bit entry with a wrong header size",
         Hex("10 00 00 00 99 00 00 00 FF FF 0A 00 41 00 00 00") + String(16, '\0'),
         "Invalid stream format at offset 4"},
        {"no header at all", ObjectTextToBinary("object A: TA\nend\n"), "Invalid stream format at offset 0"},
    };
    ExpectErrors<EReadError>(Cases, [](const String& Input) { ObjectResourceToText(Input); });
}

TEST(FormDataTest, ResourceNamesAreUpperCaseAndAtMost63Bytes)
{
    EXPECT_EQ(FormResourceName("TfrmMain"), "TFRMMAIN");
    // Only ASCII letters are upper-cased, and ř keeps its case.
    EXPECT_EQ(FormResourceName("TFormulář"), "TFORMULář");
    // A name is cut to 63 bytes, so "T" plus 70 letters keeps "T" and 62 letters.
    EXPECT_EQ(FormResourceName("T" + String(70, 'a')), "T" + String(62, 'A'));
    // A character is never cut in two.
    EXPECT_EQ(FormResourceName(String(62, 'A') + "ř"), String(62, 'A'));
}

// --- Streams ---

TEST(FormDataTest, StreamConversionsReadFromThePositionAndStopAfterTheObject)
{
    String Text = TextWithValue("'x'");
    TStringStream TextIn("junk" + Text);
    // The conversion starts at the stream's current position, so the 4 bytes of "junk" are never
    // read.
    TextIn.SetPosition(4);
    TMemoryStream BinaryOut;
    ObjectTextToBinary(TextIn, BinaryOut);
    String Binary = BinaryWithValue(Hex("06 01 78"));
    ASSERT_EQ(BinaryOut.Size(), static_cast<Int64>(Binary.size()));
    EXPECT_EQ(String(static_cast<const char*>(BinaryOut.Memory()), Binary.size()), Binary);

    TStringStream BinaryIn(Binary + "after");
    TStringStream TextOut;
    ObjectBinaryToText(BinaryIn, TextOut);
    EXPECT_EQ(TextOut.DataString(), Text);
    // The binary reader leaves the input just past the object, so "after" is still there for the
    // caller.
    EXPECT_EQ(BinaryIn.Position(), static_cast<Int64>(Binary.size()));
}

} // namespace
