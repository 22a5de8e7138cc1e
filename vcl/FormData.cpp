#include "vcl/FormData.h"

#include "vcl/Stream.h"
#include "vcl/SysUtils.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <string_view>

static_assert(std::numeric_limits<long double>::digits == 64 && sizeof(long double) >= 10,
              "the binary form format stores extended floats as the x87 80-bit format");

namespace {

// --- Shared rules ---

bool IntTypeHolds(TValueType Type, Int64 Value)
{
    switch (Type) {
    case vaInt8: return Value >= INT8_MIN && Value <= INT8_MAX;
    case vaInt16: return Value >= INT16_MIN && Value <= INT16_MAX;
    case vaInt32: return Value >= INT32_MIN && Value <= INT32_MAX;
    case vaInt64: return true;
    default: return false;
    }
}

TValueType SmallestIntType(Int64 Value)
{
    for (TValueType Type : {vaInt8, vaInt16, vaInt32})
        if (IntTypeHolds(Type, Value))
            return Type;
    return vaInt64;
}

// Identifiers may hold any non-ASCII character, as UTF-8 bytes (the designer writes such a file as
// UTF-8 with a byte-order mark).
bool IsIdentStart(char C)
{
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_' || static_cast<unsigned char>(C) >= 0x80;
}

bool IsIdentChar(char C)
{
    return IsIdentStart(C) || (C >= '0' && C <= '9');
}

bool IsDigit(char C)
{
    return C >= '0' && C <= '9';
}

// An identifier, or identifiers joined by dots when Dotted ("Font.Name", "Form2.Button1").
bool IsFormIdent(std::string_view S, bool Dotted)
{
    bool AtStart = true;
    for (char C : S) {
        if (AtStart) {
            if (!IsIdentStart(C))
                return false;
            AtStart = false;
        } else if (C == '.' && Dotted)
            AtStart = true;
        else if (!IsIdentChar(C))
            return false;
    }
    return !AtStart;
}

// The length of the valid UTF-8 sequence of two to four bytes starting at S[I]; 0 when the bytes
// there are not one (overlong forms and encoded surrogates are not valid).
size_t Utf8SequenceLength(std::string_view S, size_t I)
{
    auto At = [&](size_t K) -> unsigned { return I + K < S.size() ? static_cast<unsigned char>(S[I + K]) : 0; };
    auto Continuation = [](unsigned B) { return B >= 0x80 && B <= 0xBF; };
    unsigned Lead = At(0);
    unsigned Second = At(1);
    if (Lead >= 0xC2 && Lead <= 0xDF)
        return Continuation(Second) ? 2 : 0;
    if (Lead >= 0xE0 && Lead <= 0xEF) {
        bool SecondOk = Lead == 0xE0 ? (Second >= 0xA0 && Second <= 0xBF)
                        : Lead == 0xED ? (Second >= 0x80 && Second <= 0x9F)
                                       : Continuation(Second);
        return SecondOk && Continuation(At(2)) ? 3 : 0;
    }
    if (Lead >= 0xF0 && Lead <= 0xF4) {
        bool SecondOk = Lead == 0xF0 ? (Second >= 0x90 && Second <= 0xBF)
                        : Lead == 0xF4 ? (Second >= 0x80 && Second <= 0x8F)
                                       : Continuation(Second);
        return SecondOk && Continuation(At(2)) && Continuation(At(3)) ? 4 : 0;
    }
    return 0;
}

bool IsValidUtf8(std::string_view S)
{
    for (size_t I = 0; I < S.size();) {
        if (static_cast<unsigned char>(S[I]) < 0x80) {
            ++I;
            continue;
        }
        size_t Length = Utf8SequenceLength(S, I);
        if (Length == 0)
            return false;
        I += Length;
    }
    return true;
}

// --- Numbers as text ---
//
// Floats are written as the designer writes them: an extended with 16 significant digits and
// 18 decimals ("2.000000000000000000"), a single, a date and a currency with up to 15
// significant digits in the general format ("1.5s", "1E-7s"), a currency as its count of
// 1/10000 units ("15000c" is 1.5). A value that such a text does not give back (more digits
// than it shows, an extended denormal) gets the digits that do, so no conversion loses a value;
// for a value that a double holds, giving back that double is enough.

template <class T> String ToChars(T Value)
{
    char Buffer[128];
    auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
    return String(Buffer, Result.ptr);
}

// |Value| rounded to Precision significant digits: the digits and the power of ten of the first.
struct TDecimal {
    bool Negative = false;
    String Digits;
    int Exponent = 0;
};

TDecimal ToDecimal(long double Value, int Precision)
{
    char Buffer[128];
    auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value, std::chars_format::scientific, Precision - 1);
    std::string_view Text(Buffer, static_cast<size_t>(Result.ptr - Buffer));
    TDecimal Decimal;
    Decimal.Negative = Text.front() == '-';
    size_t E = Text.find('e');
    for (char C : Text.substr(0, E))
        if (IsDigit(C))
            Decimal.Digits += C;
    std::from_chars(Text.data() + E + (Text[E + 1] == '+' ? 2 : 1), Text.data() + Text.size(), Decimal.Exponent);
    return Decimal;
}

// The digits of a decimal written with the point after the first Exponent + 1 of them.
String PlaceDecimalPoint(const TDecimal& Decimal, size_t MinFraction)
{
    String Whole;
    String Fraction;
    if (Decimal.Exponent >= 0) {
        size_t WholeDigits = static_cast<size_t>(Decimal.Exponent) + 1;
        Whole = Decimal.Digits.substr(0, WholeDigits);
        Whole.resize(WholeDigits, '0');
        if (Decimal.Digits.size() > WholeDigits)
            Fraction = Decimal.Digits.substr(WholeDigits);
    } else {
        Whole = "0";
        Fraction = String(static_cast<size_t>(-Decimal.Exponent - 1), '0') + Decimal.Digits;
    }
    if (Fraction.size() < MinFraction)
        Fraction.resize(MinFraction, '0');
    return (Decimal.Negative ? "-" : "") + Whole + (Fraction.empty() ? "" : "." + Fraction);
}

// The general format of at most Precision significant digits: fixed-point from 0.00001 up to
// Precision whole digits, else scientific ("1.5E20", "1E-7").
String GeneralText(long double Value, int Precision)
{
    TDecimal Decimal = ToDecimal(Value, Precision);
    while (Decimal.Digits.size() > 1 && Decimal.Digits.back() == '0')
        Decimal.Digits.pop_back();
    if (Decimal.Digits == "0")
        return Decimal.Negative ? "-0" : "0";
    if (Decimal.Exponent >= Precision || Decimal.Exponent < -5) {
        String Mantissa = Decimal.Digits.substr(0, 1);
        if (Decimal.Digits.size() > 1)
            Mantissa += "." + Decimal.Digits.substr(1);
        return (Decimal.Negative ? "-" : "") + Mantissa + "E" + std::to_string(Decimal.Exponent);
    }
    return PlaceDecimalPoint(Decimal, 0);
}

// 16 significant digits, 18 decimals.
constexpr int ExtendedDigits = 16;
constexpr size_t ExtendedDecimals = 18;

String FixedText(long double Value)
{
    TDecimal Decimal = ToDecimal(Value, ExtendedDigits);
    if (Decimal.Exponent >= ExtendedDigits)
        return GeneralText(Value, ExtendedDigits);
    if (ExtendedDigits - 1 - Decimal.Exponent > static_cast<int>(ExtendedDecimals)) {
        char Buffer[128];
        auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value, std::chars_format::fixed,
                                    static_cast<int>(ExtendedDecimals));
        return String(Buffer, Result.ptr);
    }
    return PlaceDecimalPoint(Decimal, ExtendedDecimals);
}

bool ExtendedFromChars(std::string_view Text, long double& Value);

bool SameExtended(long double A, long double B)
{
    return std::memcmp(&A, &B, 10) == 0;
}

bool IsDoubleValue(long double Value)
{
    return std::isfinite(Value) && std::fabs(Value) <= std::numeric_limits<double>::max() &&
           static_cast<long double>(static_cast<double>(Value)) == Value;
}

// The fewest significant digits that read back as exactly Value, with a point or an exponent so
// that the text does not read as an integer.
String ExactExtendedText(long double Value)
{
    String Text;
    for (int Precision = 17; Precision <= 21; ++Precision) {
        Text = GeneralText(Value, Precision);
        long double Back = 0;
        if (ExtendedFromChars(Text, Back) && SameExtended(Back, Value))
            break;
    }
    if (Text.find_first_of(".E") == String::npos)
        Text += ".0";
    return Text;
}

String ExtendedText(long double Value)
{
    String Text = FixedText(Value);
    long double Back = 0;
    if (ExtendedFromChars(Text, Back) &&
        (SameExtended(Back, Value) ||
         (IsDoubleValue(Value) && static_cast<double>(Back) == static_cast<double>(Value) &&
          std::signbit(Back) == std::signbit(Value))))
        return Text;
    return ExactExtendedText(Value);
}

String SingleText(float Value)
{
    return GeneralText(Value, 15) + "s";
}

String DateText(double Value)
{
    String Text = GeneralText(Value, 15);
    long double Back = 0;
    if (!ExtendedFromChars(Text, Back) || static_cast<double>(Back) != Value)
        Text = GeneralText(Value, 17);
    return Text + "d";
}

String CurrencyText(Int64 Units)
{
    return std::to_string(Units) + "c";
}

// Decimal ("-12") or hexadecimal ("$FF", "-$10") digits; hexadecimal takes all 64 bits
// ("$FFFFFFFFFFFFFFFF" is -1). False when the value does not fit.
bool ParseInteger(std::string_view Text, Int64& Value)
{
    bool Negative = !Text.empty() && Text[0] == '-';
    if (Negative)
        Text.remove_prefix(1);
    std::uint64_t Magnitude = 0;
    if (!Text.empty() && Text[0] == '$') {
        for (char C : Text.substr(1)) {
            if (Magnitude >> 60)
                return false;
            Magnitude = Magnitude << 4 | static_cast<unsigned>(ValueOfHexDigit(C));
        }
        Value = static_cast<Int64>(Negative ? 0 - Magnitude : Magnitude);
        return true;
    }
    const std::uint64_t Limit = Negative ? std::uint64_t(1) << 63 : (std::uint64_t(1) << 63) - 1;
    for (char C : Text) {
        unsigned Digit = static_cast<unsigned>(C - '0');
        if (Magnitude > (Limit - Digit) / 10)
            return false;
        Magnitude = Magnitude * 10 + Digit;
    }
    Value = static_cast<Int64>(Negative ? 0 - Magnitude : Magnitude);
    return true;
}

// The C library's conversion in the "C" locale: the standard library's one refuses extended
// denormals, which a binary may hold and a text must give back.
bool ExtendedFromChars(std::string_view Text, long double& Value)
{
    static const locale_t CLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    String Digits(Text);
    char* End = nullptr;
    Value = strtold_l(Digits.c_str(), &End, CLocale);
    return End == Digits.c_str() + Digits.size() && std::isfinite(Value);
}

template <class T> bool FromChars(std::string_view Text, T& Value)
{
    if constexpr (std::is_same_v<T, long double>)
        return ExtendedFromChars(Text, Value);
    auto Result = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    return Result.ec == std::errc() && Result.ptr == Text.data() + Text.size() && std::isfinite(Value);
}

// A currency's text is its count of units; a fraction of a unit rounds to the nearest, a half
// to the even one.
bool ParseCurrency(std::string_view Text, Int64& Units)
{
    Int64 Whole = 0;
    if (Text.find_first_of(".eE") == std::string_view::npos && ParseInteger(Text, Whole)) {
        Units = Whole;
        return true;
    }
    long double Value = 0;
    if (!FromChars(Text, Value))
        return false;
    long double Rounded = std::nearbyintl(Value);
    if (!(Rounded >= -0x1p63L && Rounded < 0x1p63L))
        return false;
    Units = static_cast<Int64>(Rounded);
    return true;
}

// --- The text format: writing ---
//
// The designer's layout: two blanks of indentation per level, "Name = value" lines, strings in
// pieces of 64 characters (UTF-16 units) joined with " +" at the start of a new line, a string
// longer than one piece starting on the line after "Name = ", binary data of 32 bytes or more in
// lines of 32 bytes, a shorter one on the property's line.

constexpr size_t StringPieceLength = 64;
constexpr size_t BinaryBytesPerLine = 32;

[[noreturn]] void RaiseWriteError(const String& Message)
{
    throw EWriteError(Message);
}

// Printable ASCII other than the quote goes inside quotes; every other character is #n.
bool IsQuotable(char16_t Unit)
{
    return Unit >= u' ' && Unit != u'\'' && Unit <= 127;
}

bool HasNonAscii(std::string_view S)
{
    for (char C : S)
        if (static_cast<unsigned char>(C) >= 0x80)
            return true;
    return false;
}

class TTextFormWriter {
public:
    explicit TTextFormWriter(const TTextFormStyle& Style) : FLineBreak(Style.LineBreak), FBom(Style.ByteOrderMark) {}

    String Write(const TFormObject& Root)
    {
        ConvertObject(Root);
        if (FBom || HasNonAscii(FOut))
            FOut.insert(0, "\xEF\xBB\xBF");
        return std::move(FOut);
    }

private:
    void Indent() { FOut.append(2 * static_cast<size_t>(FNesting), ' '); }
    void NewLine()
    {
        FOut += FLineBreak;
        Indent();
    }

    static const String& CheckedIdent(const String& Name, bool Dotted)
    {
        if (!IsFormIdent(Name, Dotted))
            RaiseWriteError("Invalid identifier '" + Name + "' in a form definition");
        return Name;
    }

    void ConvertObject(const TFormObject& Obj)
    {
        Indent();
        if (Obj.Flags.Contains(ffInline))
            FOut += "inline ";
        else if (Obj.Flags.Contains(ffInherited))
            FOut += "inherited ";
        else
            FOut += "object ";
        if (!Obj.Name.empty())
            FOut += CheckedIdent(Obj.Name, false) + ": ";
        FOut += CheckedIdent(Obj.ClassName, false);
        if (Obj.Flags.Contains(ffChildPos))
            FOut += " [" + IntegerText(Obj.ChildPos) + "]";
        FOut += FLineBreak;
        ++FNesting;
        for (const TFormProperty& Prop : Obj.Properties)
            ConvertProperty(Prop);
        for (const TFormObject& Child : Obj.Children)
            ConvertObject(Child);
        --FNesting;
        Indent();
        FOut += "end" + FLineBreak;
    }

    void ConvertProperty(const TFormProperty& Prop)
    {
        Indent();
        FOut += CheckedIdent(Prop.Name, true) + " = ";
        ConvertValue(Prop.Value);
        FOut += FLineBreak;
    }

    static String IntegerText(const TFormValue& Value)
    {
        if (!Value.IsInteger())
            RaiseWriteError("Invalid property value");
        return std::to_string(Value.Int);
    }

    static String FloatText(const TFormValue& Value)
    {
        if (Value.Type == vaCurrency)
            return CurrencyText(Value.Int);
        if (!std::isfinite(Value.Float))
            RaiseWriteError("Invalid floating point value");
        if (Value.Type == vaSingle)
            return SingleText(static_cast<float>(Value.Float));
        if (Value.Type == vaDate)
            return DateText(static_cast<double>(Value.Float));
        return ExtendedText(Value.Float);
    }

    void ConvertValue(const TFormValue& Value)
    {
        switch (Value.Type) {
        case vaInt8: case vaInt16: case vaInt32: case vaInt64:
            FOut += IntegerText(Value);
            return;
        case vaExtended: case vaSingle: case vaCurrency: case vaDate:
            FOut += FloatText(Value);
            return;
        case vaString: case vaLString: case vaWString: case vaUTF8String:
            return ConvertString(Value.Str);
        case vaIdent: case vaFalse: case vaTrue: case vaNil:
            FOut += CheckedIdent(Value.Str, true);
            return;
        case vaSet:
            FOut += '[';
            for (size_t I = 0; I < Value.Names.size(); ++I)
                FOut += (I ? ", " : "") + CheckedIdent(Value.Names[I], false);
            FOut += ']';
            return;
        case vaList:
            FOut += '(';
            ++FNesting;
            for (const TFormValue& Item : Value.Items) {
                NewLine();
                ConvertValue(Item);
            }
            --FNesting;
            FOut += ')';
            return;
        case vaBinary:
            return ConvertBinary(Value.Str);
        case vaCollection:
            return ConvertCollection(Value.Collection);
        case vaNull:
            break;
        }
        RaiseWriteError("Invalid property value");
    }

    void ConvertString(const String& S)
    {
        const WideString Units = Utf8ToUtf16(S);
        const size_t Length = Units.size();
        if (Length == 0) {
            FOut += "''";
            return;
        }
        ++FNesting;
        if (Length > StringPieceLength)
            NewLine();
        size_t LineStart = 0;
        for (size_t I = 0; I < Length;) {
            if (IsQuotable(Units[I])) {
                FOut += '\'';
                do
                    FOut += static_cast<char>(Units[I++]);
                while (I < Length && IsQuotable(Units[I]) && I - LineStart < StringPieceLength);
                FOut += '\'';
            } else
                FOut += '#' + std::to_string(static_cast<unsigned>(Units[I++]));
            if (I - LineStart >= StringPieceLength && I < Length) {
                FOut += " +";
                NewLine();
                LineStart = I;
            }
        }
        --FNesting;
    }

    void ConvertBinary(const String& Bytes)
    {
        static const char Digits[] = "0123456789ABCDEF";
        FOut += '{';
        ++FNesting;
        const bool MultiLine = Bytes.size() >= BinaryBytesPerLine;
        for (size_t I = 0; I < Bytes.size(); ++I) {
            if (MultiLine && I % BinaryBytesPerLine == 0)
                NewLine();
            unsigned char B = static_cast<unsigned char>(Bytes[I]);
            FOut += Digits[B >> 4];
            FOut += Digits[B & 15];
        }
        --FNesting;
        FOut += '}';
    }

    void ConvertCollection(const std::vector<TFormCollectionItem>& Items)
    {
        FOut += '<';
        ++FNesting;
        for (const TFormCollectionItem& Item : Items) {
            NewLine();
            FOut += "item";
            if (Item.Order)
                FOut += " [" + IntegerText(*Item.Order) + "]";
            FOut += FLineBreak;
            ++FNesting;
            for (const TFormProperty& Prop : Item.Properties)
                ConvertProperty(Prop);
            --FNesting;
            Indent();
            FOut += "end";
        }
        --FNesting;
        FOut += '>';
    }

    String FLineBreak;
    bool FBom;
    int FNesting = 0;
    String FOut;
};

// --- The text format: reading ---

enum class TTokenKind { End, Ident, Integer, Float, String, Symbol };

struct TToken {
    TTokenKind Kind = TTokenKind::End;
    // The identifier, the number's digits (without a float's suffix).
    String Text;
    // The string's characters.
    WideString Units;
    char Symbol = 0;
    // 0 for an extended, else 's', 'c' or 'd'.
    char FloatSuffix = 0;
    int Line = 1;
    int Column = 1;
};

[[noreturn]] void RaiseParserError(int Line, int Column, const String& Message)
{
    throw EParserError("Line " + std::to_string(Line) + ", column " + std::to_string(Column) + ": " + Message);
}

class TFormLexer {
public:
    explicit TFormLexer(std::string_view Text) : FText(Text)
    {
        if (FText.substr(0, 3) == "\xEF\xBB\xBF")
            FPos = FLineStart = 3;
    }

    TToken Next()
    {
        SkipBlanks();
        TToken Token;
        Token.Line = FLine;
        Token.Column = Column();
        if (AtEnd())
            return Token;
        char C = Peek();
        if (IsIdentStart(C)) {
            Token.Kind = TTokenKind::Ident;
            Token.Text = TakeWhile(IsIdentChar);
        } else if (IsDigit(C) || C == '$' || (C == '-' && (IsDigit(Peek(1)) || Peek(1) == '$')))
            ReadNumber(Token);
        else if (C == '\'' || C == '#')
            ReadString(Token);
        else if (std::string_view("=:[](){}<>,+.").find(C) != std::string_view::npos) {
            Token.Kind = TTokenKind::Symbol;
            Token.Symbol = C;
            ++FPos;
        } else {
            unsigned char Byte = static_cast<unsigned char>(C);
            Error(Byte > ' ' && Byte < 0x7F ? "Invalid character '" + String(1, C) + "'"
                                            : "Invalid character #" + std::to_string(Byte));
        }
        return Token;
    }

    // The hexadecimal digits of binary data up to the closing '}', which is consumed; blanks
    // between the digits are allowed.
    String ReadBinary()
    {
        String Bytes;
        int High = -1;
        for (;;) {
            SkipBlanks();
            if (AtEnd())
                Error("'}' expected");
            char C = Peek();
            if (C == '}')
                break;
            int Digit = ValueOfHexDigit(C);
            if (Digit < 0)
                Error("Invalid binary value");
            ++FPos;
            if (High < 0)
                High = Digit;
            else {
                Bytes += static_cast<char>(High << 4 | Digit);
                High = -1;
            }
        }
        if (High >= 0)
            Error("Invalid binary value");
        ++FPos;
        return Bytes;
    }

private:
    bool AtEnd() const { return FPos >= FText.size(); }
    char Peek(size_t Ahead = 0) const { return FPos + Ahead < FText.size() ? FText[FPos + Ahead] : '\0'; }
    int Column() const { return static_cast<int>(FPos - FLineStart) + 1; }
    [[noreturn]] void Error(const String& Message) const { RaiseParserError(FLine, Column(), Message); }

    void SkipBlanks()
    {
        while (!AtEnd() && static_cast<unsigned char>(Peek()) <= ' ') {
            if (Peek() == '\n') {
                ++FLine;
                FLineStart = FPos + 1;
            }
            ++FPos;
        }
    }

    String TakeWhile(bool (*Pred)(char))
    {
        size_t Start = FPos;
        while (!AtEnd() && Pred(Peek()))
            ++FPos;
        return String(FText.substr(Start, FPos - Start));
    }

    void ReadNumber(TToken& Token)
    {
        size_t Start = FPos;
        Token.Kind = TTokenKind::Integer;
        if (Peek() == '-')
            ++FPos;
        if (Peek() == '$') {
            ++FPos;
            if (ValueOfHexDigit(Peek()) < 0)
                Error("Invalid number");
            while (ValueOfHexDigit(Peek()) >= 0)
                ++FPos;
        } else {
            TakeWhile(IsDigit);
            if (Peek() == '.' && IsDigit(Peek(1))) {
                Token.Kind = TTokenKind::Float;
                ++FPos;
                TakeWhile(IsDigit);
            }
            bool SignedExponent = (Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2));
            if ((Peek() == 'e' || Peek() == 'E') && (IsDigit(Peek(1)) || SignedExponent)) {
                Token.Kind = TTokenKind::Float;
                FPos += SignedExponent ? 2 : 1;
                TakeWhile(IsDigit);
            }
        }
        Token.Text = String(FText.substr(Start, FPos - Start));
        char Suffix = static_cast<char>(Peek() | 0x20);
        if (Token.Text.find('$') == String::npos && (Suffix == 's' || Suffix == 'c' || Suffix == 'd') &&
            !IsIdentChar(Peek(1))) {
            Token.Kind = TTokenKind::Float;
            Token.FloatSuffix = Suffix;
            ++FPos;
        }
        if (IsIdentChar(Peek()))
            Error("Invalid number");
    }

    // Quoted pieces and #n codes written next to each other form one string. A code is a
    // character (a UTF-16 unit, or a code point beyond them); quoted bytes are taken as they
    // are. The units are kept until the whole string is read, so that a surrogate pair split
    // between two pieces joins again.
    void ReadString(TToken& Token)
    {
        Token.Kind = TTokenKind::String;
        for (;;) {
            if (Peek() == '\'')
                ReadQuoted(Token.Units);
            else if (Peek() == '#')
                ReadCharCode(Token.Units);
            else
                break;
        }
    }

    void ReadQuoted(WideString& Out)
    {
        ++FPos;
        String Bytes;
        for (;;) {
            if (AtEnd() || Peek() == '\n' || Peek() == '\r')
                Error("Unterminated string");
            if (Peek() == '\'') {
                if (Peek(1) != '\'')
                    break;
                ++FPos;
            }
            Bytes += Peek();
            ++FPos;
        }
        ++FPos;
        Out += Utf8ToUtf16(Bytes);
    }

    void ReadCharCode(WideString& Out)
    {
        ++FPos;
        std::uint32_t Code = 0;
        bool Hex = Peek() == '$';
        if (Hex)
            ++FPos;
        size_t DigitsStart = FPos;
        for (;;) {
            int Digit = Hex ? ValueOfHexDigit(Peek()) : (IsDigit(Peek()) ? Peek() - '0' : -1);
            if (Digit < 0)
                break;
            Code = Code * (Hex ? 16 : 10) + static_cast<std::uint32_t>(Digit);
            if (Code > 0x10FFFF)
                Error("Invalid character code");
            ++FPos;
        }
        if (FPos == DigitsStart)
            Error("Invalid character code");
        if (Code < 0x10000)
            Out += static_cast<char16_t>(Code);
        else {
            Code -= 0x10000;
            Out += static_cast<char16_t>(0xD800 + (Code >> 10));
            Out += static_cast<char16_t>(0xDC00 + (Code & 0x3FF));
        }
    }

    std::string_view FText;
    size_t FPos = 0;
    size_t FLineStart = 0;
    int FLine = 1;
};

class TTextFormParser {
public:
    explicit TTextFormParser(std::string_view Text) : FLexer(Text) { Next(); }

    TFormObject ParseRoot()
    {
        TFormObject Root = ParseObject(0);
        if (FToken.Kind != TTokenKind::End)
            Error("End of file expected");
        return Root;
    }

private:
    void Next() { FToken = FLexer.Next(); }
    TToken PeekNext() const { return TFormLexer(FLexer).Next(); }
    [[noreturn]] void Error(const String& Message) const { RaiseParserError(FToken.Line, FToken.Column, Message); }

    bool IsSymbol(char C) const { return FToken.Kind == TTokenKind::Symbol && FToken.Symbol == C; }
    void ExpectSymbol(char C)
    {
        if (!IsSymbol(C))
            Error(String("'") + C + "' expected");
        Next();
    }

    bool IsIdent(const char* Word) const { return FToken.Kind == TTokenKind::Ident && SameText(FToken.Text, Word); }
    // A word that starts an object or ends one, as opposed to a property of that name.
    bool IsKeyword(const char* Word) const
    {
        if (!IsIdent(Word))
            return false;
        TToken After = PeekNext();
        return !(After.Kind == TTokenKind::Symbol && (After.Symbol == '=' || After.Symbol == '.'));
    }
    bool AtObjectStart() const { return IsKeyword("object") || IsKeyword("inherited") || IsKeyword("inline"); }

    String ExpectIdent()
    {
        if (FToken.Kind != TTokenKind::Ident)
            Error("Identifier expected");
        String Name = FToken.Text;
        Next();
        return Name;
    }

    String ParseDottedName()
    {
        String Name = ExpectIdent();
        while (IsSymbol('.')) {
            Next();
            Name += '.' + ExpectIdent();
        }
        return Name;
    }

    void CheckDepth(int Depth) const
    {
        if (Depth > MaxFormNesting)
            Error("Form definition nested too deeply");
    }

    TFormObject ParseObject(int Depth)
    {
        CheckDepth(Depth);
        TFormObject Obj;
        if (IsIdent("inherited"))
            Obj.Flags.Include(ffInherited);
        else if (IsIdent("inline"))
            Obj.Flags.Include(ffInline);
        else if (!IsIdent("object"))
            Error("'object' expected");
        Next();
        Obj.ClassName = ExpectIdent();
        if (IsSymbol(':')) {
            Next();
            Obj.Name = std::move(Obj.ClassName);
            Obj.ClassName = ExpectIdent();
        }
        if (IsSymbol('[')) {
            Next();
            Obj.Flags.Include(ffChildPos);
            Obj.ChildPos = ParseIntegerToken();
            ExpectSymbol(']');
        }
        while (FToken.Kind == TTokenKind::Ident && !IsKeyword("end") && !AtObjectStart())
            Obj.Properties.push_back(ParseProperty(Depth));
        while (AtObjectStart())
            Obj.Children.push_back(ParseObject(Depth + 1));
        if (!IsKeyword("end"))
            Error("'end' expected");
        Next();
        return Obj;
    }

    TFormProperty ParseProperty(int Depth)
    {
        TFormProperty Prop;
        Prop.Name = ParseDottedName();
        ExpectSymbol('=');
        Prop.Value = ParseValue(Depth);
        return Prop;
    }

    TFormValue ParseIntegerToken()
    {
        if (FToken.Kind != TTokenKind::Integer)
            Error("Integer expected");
        Int64 Value = 0;
        if (!ParseInteger(FToken.Text, Value))
            Error("Integer value out of range");
        Next();
        return TFormValue::IntValue(Value);
    }

    TFormValue ParseFloatToken()
    {
        const String& Text = FToken.Text;
        TFormValue Value;
        bool Ok = false;
        switch (FToken.FloatSuffix) {
        case 's': {
            float F = 0;
            Ok = FromChars(Text, F);
            Value = TFormValue::FloatValue(F, vaSingle);
            break;
        }
        case 'd': {
            double D = 0;
            Ok = FromChars(Text, D);
            Value = TFormValue::FloatValue(D, vaDate);
            break;
        }
        case 'c': {
            Int64 Units = 0;
            Ok = ParseCurrency(Text, Units);
            Value = TFormValue::CurrencyValue(Units);
            break;
        }
        default: {
            long double E = 0;
            Ok = FromChars(Text, E);
            Value = TFormValue::FloatValue(E);
        }
        }
        if (!Ok)
            Error("Invalid floating point value");
        Next();
        return Value;
    }

    // A string: pieces joined with '+'.
    TFormValue ParseStringToken()
    {
        WideString Units = FToken.Units;
        Next();
        while (IsSymbol('+')) {
            Next();
            if (FToken.Kind != TTokenKind::String)
                Error("String expected");
            Units += FToken.Units;
            Next();
        }
        return TFormValue::StringValue(Utf16ToUtf8(Units));
    }

    TFormValue ParseValue(int Depth)
    {
        switch (FToken.Kind) {
        case TTokenKind::Integer:
            return ParseIntegerToken();
        case TTokenKind::Float:
            return ParseFloatToken();
        case TTokenKind::String:
            return ParseStringToken();
        case TTokenKind::Ident:
            return TFormValue::IdentValue(ParseDottedName());
        case TTokenKind::Symbol:
            if (IsSymbol('['))
                return ParseSet();
            if (IsSymbol('('))
                return ParseList(Depth + 1);
            if (IsSymbol('{'))
                return ParseBinary();
            if (IsSymbol('<'))
                return ParseCollection(Depth + 1);
            break;
        case TTokenKind::End:
            break;
        }
        Error("Invalid property value");
    }

    TFormValue ParseSet()
    {
        Next();
        std::vector<String> Names;
        if (!IsSymbol(']')) {
            Names.push_back(ExpectIdent());
            while (IsSymbol(',')) {
                Next();
                Names.push_back(ExpectIdent());
            }
        }
        ExpectSymbol(']');
        return TFormValue::SetValue(std::move(Names));
    }

    TFormValue ParseList(int Depth)
    {
        CheckDepth(Depth);
        Next();
        std::vector<TFormValue> Items;
        while (!IsSymbol(')')) {
            if (FToken.Kind == TTokenKind::End)
                Error("')' expected");
            Items.push_back(ParseValue(Depth));
        }
        Next();
        return TFormValue::ListValue(std::move(Items));
    }

    TFormValue ParseBinary()
    {
        String Bytes = FLexer.ReadBinary();
        Next();
        return TFormValue::BinaryValue(std::move(Bytes));
    }

    TFormValue ParseCollection(int Depth)
    {
        CheckDepth(Depth);
        Next();
        std::vector<TFormCollectionItem> Items;
        while (!IsSymbol('>')) {
            if (!IsIdent("item"))
                Error("'item' expected");
            Next();
            TFormCollectionItem Item;
            if (IsSymbol('[')) {
                Next();
                Item.Order = ParseIntegerToken();
                ExpectSymbol(']');
            }
            while (FToken.Kind == TTokenKind::Ident && !IsKeyword("end"))
                Item.Properties.push_back(ParseProperty(Depth));
            if (!IsKeyword("end"))
                Error("'end' expected");
            Next();
            Items.push_back(std::move(Item));
        }
        Next();
        return TFormValue::CollectionValue(std::move(Items));
    }

    TFormLexer FLexer;
    TToken FToken;
};

// --- The binary format ---

constexpr std::string_view BinarySignature = "TPF0";
constexpr Byte FlagsPrefix = 0xF0;

class TBinaryFormWriter {
public:
    String Write(const TFormObject& Root)
    {
        FOut.append(BinarySignature);
        WriteObject(Root);
        return std::move(FOut);
    }

private:
    void WriteByte(unsigned Value) { FOut += static_cast<char>(Value & 0xFF); }

    void WriteLittleEndian(std::uint64_t Value, int Bytes)
    {
        for (int I = 0; I < Bytes; ++I)
            WriteByte(static_cast<unsigned>(Value >> (8 * I)));
    }

    void WriteShortString(const String& S)
    {
        if (S.size() > 255)
            RaiseWriteError("Name '" + S.substr(0, 64) + "...' is longer than 255 bytes");
        WriteByte(static_cast<unsigned>(S.size()));
        FOut += S;
    }

    void WriteLength(size_t Length)
    {
        if (Length > std::numeric_limits<std::uint32_t>::max())
            RaiseWriteError("Value too large for a form definition");
        WriteLittleEndian(Length, 4);
    }

    // A name that the reader would take for the end of a list (empty) is refused.
    void WriteName(const String& Name)
    {
        if (Name.empty())
            RaiseWriteError("Empty name in a form definition");
        WriteShortString(Name);
    }

    void WriteObject(const TFormObject& Obj)
    {
        // A class name of 240 bytes or more would read as a flag byte, so it gets one.
        if (!Obj.Flags.Empty() || Obj.ClassName.size() >= FlagsPrefix) {
            WriteByte(FlagsPrefix | static_cast<unsigned>(Obj.Flags.Mask()));
            if (Obj.Flags.Contains(ffChildPos))
                WriteInteger(Obj.ChildPos);
        }
        WriteName(Obj.ClassName);
        WriteShortString(Obj.Name);
        WriteProperties(Obj.Properties);
        for (const TFormObject& Child : Obj.Children)
            WriteObject(Child);
        WriteByte(0);
    }

    void WriteProperties(const std::vector<TFormProperty>& Properties)
    {
        for (const TFormProperty& Prop : Properties) {
            WriteName(Prop.Name);
            WriteValue(Prop.Value);
        }
        WriteByte(0);
    }

    void WriteInteger(const TFormValue& Value)
    {
        if (!Value.IsInteger())
            RaiseWriteError("Invalid property value");
        TValueType Type = IntTypeHolds(Value.Type, Value.Int) ? Value.Type : SmallestIntType(Value.Int);
        WriteByte(Type);
        static constexpr int Sizes[] = {0, 0, 1, 2, 4};
        WriteLittleEndian(static_cast<std::uint64_t>(Value.Int), Type == vaInt64 ? 8 : Sizes[Type]);
    }

    void WriteString(const TFormValue& Value)
    {
        const String& S = Value.Str;
        if (Value.Type == vaWString) {
            WideString Units = Utf8ToUtf16(S);
            WriteByte(vaWString);
            WriteLength(Units.size());
            for (char16_t Unit : Units)
                WriteLittleEndian(Unit, 2);
            return;
        }
        if (Value.Type == vaString && S.size() <= 255) {
            WriteByte(vaString);
            WriteShortString(S);
            return;
        }
        WriteByte(Value.Type == vaUTF8String ? vaUTF8String : vaLString);
        WriteLength(S.size());
        FOut += S;
    }

    void WriteIdent(const String& Name)
    {
        if (SameText(Name, "False"))
            WriteByte(vaFalse);
        else if (SameText(Name, "True"))
            WriteByte(vaTrue);
        else if (SameText(Name, "nil"))
            WriteByte(vaNil);
        else {
            WriteByte(vaIdent);
            WriteName(Name);
        }
    }

    void WriteFloat(const TFormValue& Value)
    {
        WriteByte(Value.Type);
        switch (Value.Type) {
        case vaExtended: {
            unsigned char Bytes[sizeof(long double)];
            long double Float = Value.Float;
            std::memcpy(Bytes, &Float, sizeof Float);
            FOut.append(reinterpret_cast<const char*>(Bytes), 10);
            break;
        }
        case vaSingle: {
            float Single = static_cast<float>(Value.Float);
            std::uint32_t Bits = 0;
            std::memcpy(&Bits, &Single, 4);
            WriteLittleEndian(Bits, 4);
            break;
        }
        case vaDate: {
            double Date = static_cast<double>(Value.Float);
            std::uint64_t Bits = 0;
            std::memcpy(&Bits, &Date, 8);
            WriteLittleEndian(Bits, 8);
            break;
        }
        default: // vaCurrency
            WriteLittleEndian(static_cast<std::uint64_t>(Value.Int), 8);
        }
    }

    void WriteValue(const TFormValue& Value)
    {
        switch (Value.Type) {
        case vaInt8: case vaInt16: case vaInt32: case vaInt64:
            return WriteInteger(Value);
        case vaExtended: case vaSingle: case vaCurrency: case vaDate:
            return WriteFloat(Value);
        case vaString: case vaLString: case vaWString: case vaUTF8String:
            return WriteString(Value);
        case vaIdent: case vaFalse: case vaTrue: case vaNil:
            return WriteIdent(Value.Str);
        case vaSet:
            WriteByte(vaSet);
            for (const String& Name : Value.Names)
                WriteName(Name);
            return WriteByte(0);
        case vaList:
            WriteByte(vaList);
            for (const TFormValue& Item : Value.Items)
                WriteValue(Item);
            return WriteByte(0);
        case vaBinary:
            WriteByte(vaBinary);
            WriteLength(Value.Str.size());
            FOut += Value.Str;
            return;
        case vaCollection:
            WriteByte(vaCollection);
            for (const TFormCollectionItem& Item : Value.Collection) {
                if (Item.Order)
                    WriteInteger(*Item.Order);
                WriteByte(vaList);
                WriteProperties(Item.Properties);
            }
            return WriteByte(0);
        case vaNull:
            break;
        }
        RaiseWriteError("Invalid property value");
    }

    String FOut;
};

class TBinaryFormReader {
public:
    explicit TBinaryFormReader(std::string_view Data) : FData(Data) {}

    TFormObject ReadRoot()
    {
        if (FData.substr(0, BinarySignature.size()) != BinarySignature)
            Error("Invalid stream format", 0);
        FPos = BinarySignature.size();
        return ReadObject(0);
    }

    size_t Position() const { return FPos; }

private:
    [[noreturn]] void Error(const String& Message, size_t Offset) const
    {
        throw EReadError(Message + " at offset " + std::to_string(Offset));
    }
    [[noreturn]] void Error(const String& Message) const { Error(Message, FPos); }

    void Need(std::uint64_t Count) const
    {
        if (Count > FData.size() - FPos)
            Error("Stream read error");
    }

    unsigned PeekByte() const
    {
        Need(1);
        return static_cast<unsigned char>(FData[FPos]);
    }

    unsigned ReadByte()
    {
        unsigned B = PeekByte();
        ++FPos;
        return B;
    }

    std::uint64_t ReadLittleEndian(int Bytes)
    {
        Need(static_cast<std::uint64_t>(Bytes));
        std::uint64_t Value = 0;
        for (int I = 0; I < Bytes; ++I)
            Value |= static_cast<std::uint64_t>(static_cast<unsigned char>(FData[FPos + I])) << (8 * I);
        FPos += static_cast<size_t>(Bytes);
        return Value;
    }

    String ReadBytes(std::uint64_t Count)
    {
        Need(Count);
        String Bytes(FData.substr(FPos, static_cast<size_t>(Count)));
        FPos += static_cast<size_t>(Count);
        return Bytes;
    }

    String ReadShortString() { return ReadBytes(ReadByte()); }

    void CheckDepth(int Depth) const
    {
        if (Depth > MaxFormNesting)
            Error("Form definition nested too deeply");
    }

    TFormObject ReadObject(int Depth)
    {
        CheckDepth(Depth);
        TFormObject Obj;
        if ((PeekByte() & 0xF0) == FlagsPrefix) {
            Obj.Flags = TFilerFlags::FromMask(ReadByte() & 0x07);
            if (Obj.Flags.Contains(ffChildPos)) {
                size_t At = FPos;
                Obj.ChildPos = ReadValue(Depth);
                if (!Obj.ChildPos.IsInteger())
                    Error("Invalid property value", At);
            }
        }
        size_t ClassAt = FPos;
        Obj.ClassName = ReadShortString();
        if (Obj.ClassName.empty())
            Error("Invalid stream format", ClassAt);
        Obj.Name = ReadShortString();
        Obj.Properties = ReadProperties(Depth);
        while (PeekByte() != 0)
            Obj.Children.push_back(ReadObject(Depth + 1));
        ++FPos;
        return Obj;
    }

    std::vector<TFormProperty> ReadProperties(int Depth)
    {
        std::vector<TFormProperty> Properties;
        while (PeekByte() != 0) {
            TFormProperty Prop;
            Prop.Name = ReadShortString();
            Prop.Value = ReadValue(Depth);
            Properties.push_back(std::move(Prop));
        }
        ++FPos;
        return Properties;
    }

    template <class T, int Bytes> T ReadRaw()
    {
        static_assert(sizeof(T) == Bytes);
        auto Bits = ReadLittleEndian(Bytes);
        T Value;
        if constexpr (Bytes == 4) {
            auto Narrow = static_cast<std::uint32_t>(Bits);
            std::memcpy(&Value, &Narrow, Bytes);
        } else
            std::memcpy(&Value, &Bits, Bytes);
        return Value;
    }

    TFormValue ReadValue(int Depth)
    {
        size_t TagAt = FPos;
        auto Type = static_cast<TValueType>(ReadByte());
        TFormValue Value;
        Value.Type = Type;
        switch (Type) {
        case vaInt8: Value.Int = static_cast<std::int8_t>(ReadLittleEndian(1)); break;
        case vaInt16: Value.Int = static_cast<std::int16_t>(ReadLittleEndian(2)); break;
        case vaInt32: Value.Int = static_cast<std::int32_t>(ReadLittleEndian(4)); break;
        case vaInt64: Value.Int = static_cast<Int64>(ReadLittleEndian(8)); break;
        case vaCurrency: Value.Int = static_cast<Int64>(ReadLittleEndian(8)); break;
        case vaSingle: Value.Float = ReadRaw<float, 4>(); break;
        case vaDate: Value.Float = ReadRaw<double, 8>(); break;
        case vaExtended: Value.Float = ReadExtended(); break;
        case vaString: Value.Str = ReadShortString(); break;
        case vaLString:
        case vaUTF8String: Value.Str = ReadBytes(ReadLittleEndian(4)); break;
        case vaWString: Value.Str = ReadWideString(); break;
        case vaIdent:
            Value = TFormValue::IdentValue(ReadShortString());
            if (Value.Str.empty())
                Error("Invalid property value", TagAt);
            break;
        case vaFalse: Value.Str = "False"; break;
        case vaTrue: Value.Str = "True"; break;
        case vaNil: Value.Str = "nil"; break;
        case vaBinary: Value.Str = ReadBytes(ReadLittleEndian(4)); break;
        case vaSet:
            for (String Name = ReadShortString(); !Name.empty(); Name = ReadShortString())
                Value.Names.push_back(std::move(Name));
            break;
        case vaList:
            CheckDepth(Depth + 1);
            while (PeekByte() != 0)
                Value.Items.push_back(ReadValue(Depth + 1));
            ++FPos;
            break;
        case vaCollection:
            CheckDepth(Depth + 1);
            while (PeekByte() != 0)
                Value.Collection.push_back(ReadCollectionItem(Depth + 1));
            ++FPos;
            break;
        default:
            Error("Invalid property value", TagAt);
        }
        return Value;
    }

    // Encodings of the 80-bit format that no writer produces (unnormals, pseudo-denormals,
    // pseudo-infinities) are refused: they would not come back from a text unchanged.
    long double ReadExtended()
    {
        Need(10);
        unsigned char Bytes[sizeof(long double)] = {};
        std::memcpy(Bytes, FData.data() + FPos, 10);
        unsigned Exponent = (Bytes[8] | Bytes[9] << 8) & 0x7FFF;
        bool IntegerBit = (Bytes[7] & 0x80) != 0;
        if (IntegerBit != (Exponent != 0))
            Error("Invalid floating point value");
        long double Value;
        std::memcpy(&Value, Bytes, sizeof Value);
        FPos += 10;
        return Value;
    }

    String ReadWideString()
    {
        std::uint64_t Count = ReadLittleEndian(4);
        Need(2 * Count);
        WideString Units(static_cast<size_t>(Count), u'\0');
        for (char16_t& Unit : Units)
            Unit = static_cast<char16_t>(ReadLittleEndian(2));
        return Utf16ToUtf8(Units);
    }

    TFormCollectionItem ReadCollectionItem(int Depth)
    {
        TFormCollectionItem Item;
        unsigned Next = PeekByte();
        if (Next == vaInt8 || Next == vaInt16 || Next == vaInt32 || Next == vaInt64)
            Item.Order = ReadValue(Depth);
        if (PeekByte() != vaList)
            Error("Invalid property value");
        ++FPos;
        Item.Properties = ReadProperties(Depth);
        return Item;
    }

    std::string_view FData;
    size_t FPos = 0;
};

} // namespace

// --- TFormValue ---

TFormValue TFormValue::IntValue(Int64 Value)
{
    TFormValue V;
    V.Type = SmallestIntType(Value);
    V.Int = Value;
    return V;
}

TFormValue TFormValue::FloatValue(long double Value, TValueType Type)
{
    TFormValue V;
    V.Type = Type;
    V.Float = Value;
    return V;
}

TFormValue TFormValue::CurrencyValue(Int64 Units)
{
    TFormValue V;
    V.Type = vaCurrency;
    V.Int = Units;
    return V;
}

// The designer's choice: ASCII as an 8-bit string, other text as UTF-8 when that is shorter than
// UTF-16, else as a wide string. Bytes that are not UTF-8 (text of another code page) stay an
// 8-bit string, byte for byte.
TFormValue TFormValue::StringValue(String Value)
{
    TFormValue V;
    V.Type = Value.size() <= 255 ? vaString : vaLString;
    if (HasNonAscii(Value) && IsValidUtf8(Value))
        V.Type = Value.size() < 2 * Utf8ToUtf16(Value).size() ? vaUTF8String : vaWString;
    V.Str = std::move(Value);
    return V;
}

TFormValue TFormValue::IdentValue(String Name)
{
    TFormValue V;
    static const std::pair<TValueType, const char*> Special[] = {{vaFalse, "False"}, {vaTrue, "True"}, {vaNil, "nil"}};
    V.Type = vaIdent;
    V.Str = std::move(Name);
    for (const auto& [Type, Spelling] : Special)
        if (SameText(V.Str, Spelling)) {
            V.Type = Type;
            V.Str = Spelling;
        }
    return V;
}

TFormValue TFormValue::SetValue(std::vector<String> Names)
{
    TFormValue V;
    V.Type = vaSet;
    V.Names = std::move(Names);
    return V;
}

TFormValue TFormValue::ListValue(std::vector<TFormValue> Items)
{
    TFormValue V;
    V.Type = vaList;
    V.Items = std::move(Items);
    return V;
}

TFormValue TFormValue::BinaryValue(String Bytes)
{
    TFormValue V;
    V.Type = vaBinary;
    V.Str = std::move(Bytes);
    return V;
}

TFormValue TFormValue::CollectionValue(std::vector<TFormCollectionItem> Items)
{
    TFormValue V;
    V.Type = vaCollection;
    V.Collection = std::move(Items);
    return V;
}

bool TFormValue::IsInteger() const
{
    return Type == vaInt8 || Type == vaInt16 || Type == vaInt32 || Type == vaInt64;
}

bool TFormValue::IsFloat() const
{
    return Type == vaExtended || Type == vaSingle || Type == vaCurrency || Type == vaDate;
}

bool TFormValue::IsString() const
{
    return Type == vaString || Type == vaLString || Type == vaWString || Type == vaUTF8String;
}

bool TFormValue::IsIdent() const
{
    return Type == vaIdent || Type == vaFalse || Type == vaTrue || Type == vaNil;
}

long double TFormValue::AsFloat() const
{
    return Type == vaCurrency ? static_cast<long double>(Int) / 10000 : Float;
}

bool TFormValue::operator==(const TFormValue& Other) const
{
    return Type == Other.Type && Int == Other.Int && Float == Other.Float && Str == Other.Str &&
           Names == Other.Names && Items == Other.Items && Collection == Other.Collection;
}

const TFormProperty* TFormObject::FindProperty(const String& PropName) const
{
    for (const TFormProperty& Prop : Properties)
        if (SameText(Prop.Name, PropName))
            return &Prop;
    return nullptr;
}

// --- Reading, writing, converting ---

TFormObject ReadTextForm(const String& Text)
{
    return TTextFormParser(Text).ParseRoot();
}

String WriteTextForm(const TFormObject& Root, const TTextFormStyle& Style)
{
    return TTextFormWriter(Style).Write(Root);
}

// A form file's resource header before the signature is passed over.
TFormObject ReadBinaryForm(const String& Bytes)
{
    TFormResourceHeader Header;
    size_t Length = 0;
    if (Bytes.compare(0, BinarySignature.size(), BinarySignature) != 0 && ReadFormResourceHeader(Bytes, Header, Length))
        return TBinaryFormReader(std::string_view(Bytes).substr(Length)).ReadRoot();
    return TBinaryFormReader(Bytes).ReadRoot();
}

String WriteBinaryForm(const TFormObject& Root)
{
    return TBinaryFormWriter().Write(Root);
}

String ObjectTextToBinary(const String& Text)
{
    return WriteBinaryForm(ReadTextForm(Text));
}

String ObjectBinaryToText(const String& Bytes)
{
    return WriteTextForm(ReadBinaryForm(Bytes));
}

namespace {
String ReadToEnd(TStream& Input)
{
    String Bytes;
    char Buffer[16384];
    for (Int64 Count; (Count = Input.Read(Buffer, sizeof Buffer)) > 0;)
        Bytes.append(Buffer, static_cast<size_t>(Count));
    return Bytes;
}

void WriteAll(TStream& Output, const String& Bytes)
{
    Output.WriteBuffer(Bytes.data(), static_cast<Int64>(Bytes.size()));
}
} // namespace

void ObjectTextToBinary(TStream& Input, TStream& Output)
{
    WriteAll(Output, ObjectTextToBinary(ReadToEnd(Input)));
}

void ObjectBinaryToText(TStream& Input, TStream& Output)
{
    Int64 Start = Input.Position();
    String Bytes = ReadToEnd(Input);
    TBinaryFormReader Reader(Bytes);
    TFormObject Root = Reader.ReadRoot();
    Input.SetPosition(Start + static_cast<Int64>(Reader.Position()));
    WriteAll(Output, WriteTextForm(Root));
}

// --- Resource headers ---

namespace {

constexpr Word RT_RCDATA = 10;
constexpr size_t MaxResourceName = 63;
// The empty entry a 32-bit resource file starts with.
const std::string_view EmptyResourceEntry("\0\0\0\0\x20\0\0\0\xFF\xFF\0\0\xFF\xFF\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 32);

std::uint32_t LittleEndianAt(std::string_view Bytes, size_t At, int Count)
{
    if (At + static_cast<size_t>(Count) > Bytes.size())
        throw EReadError("Stream read error at offset " + std::to_string(Bytes.size()));
    std::uint32_t Value = 0;
    for (int I = 0; I < Count; ++I)
        Value |= static_cast<std::uint32_t>(static_cast<unsigned char>(Bytes[At + I])) << (8 * I);
    return Value;
}

void AppendLittleEndian(String& Out, std::uint32_t Value, int Count)
{
    for (int I = 0; I < Count; ++I)
        Out += static_cast<char>(Value >> (8 * I) & 0xFF);
}

size_t Align4(size_t N)
{
    return (N + 3) & ~size_t(3);
}

[[noreturn]] void InvalidResource(size_t Offset)
{
    throw EReadError("Invalid stream format at offset " + std::to_string(Offset));
}

size_t ReadNarrowHeader(std::string_view Bytes, TFormResourceHeader& Header)
{
    size_t End = Bytes.find('\0', 3);
    if (End == std::string_view::npos)
        throw EReadError("Stream read error at offset " + std::to_string(Bytes.size()));
    Header = TFormResourceHeader();
    Header.Name = String(Bytes.substr(3, End - 3));
    Header.MemoryFlags = static_cast<Word>(LittleEndianAt(Bytes, End + 1, 2));
    LittleEndianAt(Bytes, End + 3, 4);
    return End + 7;
}

// One entry of a 32-bit resource file starting at At: sizes, type, name, fixed fields.
size_t ReadWideEntry(std::string_view Bytes, size_t At, TFormResourceHeader& Header)
{
    std::uint32_t HeaderSize = LittleEndianAt(Bytes, At + 4, 4);
    if (LittleEndianAt(Bytes, At + 8, 4) != (0xFFFFu | RT_RCDATA << 16))
        InvalidResource(At + 8);
    if (LittleEndianAt(Bytes, At + 12, 2) == 0xFFFF)
        InvalidResource(At + 12);
    WideString Name;
    size_t Pos = At + 12;
    for (char16_t Unit; (Unit = static_cast<char16_t>(LittleEndianAt(Bytes, Pos, 2))) != 0; Pos += 2)
        Name += Unit;
    Pos = At + Align4(Pos + 2 - At);
    if (HeaderSize != Pos + 16 - At)
        InvalidResource(At + 4);
    Header.Wide = true;
    Header.Name = Utf16ToUtf8(Name);
    Header.DataVersion = LittleEndianAt(Bytes, Pos, 4);
    Header.MemoryFlags = static_cast<Word>(LittleEndianAt(Bytes, Pos + 4, 2));
    Header.LanguageId = static_cast<Word>(LittleEndianAt(Bytes, Pos + 6, 2));
    Header.Version = LittleEndianAt(Bytes, Pos + 8, 4);
    Header.Characteristics = LittleEndianAt(Bytes, Pos + 12, 4);
    return Pos + 16;
}

} // namespace

String FormResourceName(const String& ClassName)
{
    String Name = ClassName;
    for (char& C : Name)
        if (C >= 'a' && C <= 'z')
            C = static_cast<char>(C - 'a' + 'A');
    if (Name.size() > MaxResourceName) {
        size_t Cut = MaxResourceName;
        while (Cut > 0 && (static_cast<unsigned char>(Name[Cut]) & 0xC0) == 0x80)
            --Cut;
        Name.resize(Cut);
    }
    return Name;
}

bool ReadFormResourceHeader(const String& Bytes, TFormResourceHeader& Header, size_t& Length)
{
    std::string_view Data(Bytes);
    if (Data.substr(0, 3) == std::string_view("\xFF\x0A\0", 3)) {
        Length = ReadNarrowHeader(Data, Header);
        return true;
    }
    if (Data.substr(0, 16) == EmptyResourceEntry.substr(0, 16)) {
        Header = TFormResourceHeader();
        Header.EmptyEntry = true;
        Length = ReadWideEntry(Data, EmptyResourceEntry.size(), Header);
        return true;
    }
    if (Data.size() >= 12 && Data.substr(8, 4) == std::string_view("\xFF\xFF\x0A\0", 4)) {
        Header = TFormResourceHeader();
        Header.EmptyEntry = false;
        Length = ReadWideEntry(Data, 0, Header);
        return true;
    }
    return false;
}

String WriteFormResourceHeader(const TFormResourceHeader& Header, size_t DataSize)
{
    if (DataSize > std::numeric_limits<std::uint32_t>::max())
        RaiseWriteError("Value too large for a form definition");
    String Out;
    if (!Header.Wide) {
        if (Header.Name.find('\0') != String::npos)
            RaiseWriteError("Invalid resource name");
        Out = String("\xFF\x0A\0", 3) + Header.Name + '\0';
        AppendLittleEndian(Out, Header.MemoryFlags, 2);
        AppendLittleEndian(Out, static_cast<std::uint32_t>(DataSize), 4);
        return Out;
    }
    if (Header.EmptyEntry)
        Out.append(EmptyResourceEntry);
    WideString Name = Utf8ToUtf16(Header.Name);
    size_t NameBytes = 2 * (Name.size() + 1);
    size_t HeaderSize = Align4(12 + NameBytes) + 16;
    AppendLittleEndian(Out, static_cast<std::uint32_t>(DataSize), 4);
    AppendLittleEndian(Out, static_cast<std::uint32_t>(HeaderSize), 4);
    AppendLittleEndian(Out, 0xFFFFu | RT_RCDATA << 16, 4);
    for (char16_t Unit : Name)
        AppendLittleEndian(Out, Unit, 2);
    AppendLittleEndian(Out, 0, 2);
    Out.append(Align4(12 + NameBytes) - 12 - NameBytes, '\0');
    AppendLittleEndian(Out, Header.DataVersion, 4);
    AppendLittleEndian(Out, Header.MemoryFlags, 2);
    AppendLittleEndian(Out, Header.LanguageId, 2);
    AppendLittleEndian(Out, Header.Version, 4);
    AppendLittleEndian(Out, Header.Characteristics, 4);
    return Out;
}

String FormResourcePadding(const TFormResourceHeader& Header, size_t DataSize)
{
    return Header.Wide ? String(Align4(DataSize) - DataSize, '\0') : String();
}

String ObjectResourceToText(const String& Bytes)
{
    TFormResourceHeader Header;
    size_t Length = 0;
    if (!ReadFormResourceHeader(Bytes, Header, Length))
        InvalidResource(0);
    return ObjectBinaryToText(Bytes.substr(Length));
}

String ObjectTextToResource(const String& Text)
{
    TFormObject Root = ReadTextForm(Text);
    String Binary = WriteBinaryForm(Root);
    TFormResourceHeader Header;
    Header.Name = FormResourceName(Root.ClassName);
    return WriteFormResourceHeader(Header, Binary.size()) + Binary;
}

void ObjectResourceToText(TStream& Input, TStream& Output)
{
    Int64 Start = Input.Position();
    String Bytes = ReadToEnd(Input);
    TFormResourceHeader Header;
    size_t Length = 0;
    if (!ReadFormResourceHeader(Bytes, Header, Length))
        InvalidResource(0);
    TBinaryFormReader Reader(std::string_view(Bytes).substr(Length));
    TFormObject Root = Reader.ReadRoot();
    Input.SetPosition(Start + static_cast<Int64>(Length + Reader.Position()));
    WriteAll(Output, WriteTextForm(Root));
}

void ObjectTextToResource(TStream& Input, TStream& Output)
{
    WriteAll(Output, ObjectTextToResource(ReadToEnd(Input)));
}
