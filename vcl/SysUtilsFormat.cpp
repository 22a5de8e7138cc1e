// Format and the text forms of floating-point numbers: FloatToStr, FloatToStrF, FormatFloat and
// StrToFloat, with the locale's separators and currency settings.
//
// A double is formatted from its shortest decimal form (the digits that read back as the same
// double), rounded half away from zero at the requested place: 2.5 gives "3", 0.125 with two
// decimals "0.13", 1.005 "1.01", as a user reading the number expects. Digits beyond the shortest
// form are zeros.
#include "vcl/SysUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// --- Decimal digits of a double ---

// Value = 0.Digits x 10^Exponent; Digits has no leading or trailing zeros, and is empty for zero.
struct TDecimal {
    // Taken from the sign bit, so it is also set for -0.0; the code that prints the value checks
    // IsZero before writing a minus.
    bool Negative = false;
    String Digits;
    int Exponent = 0;

    bool IsZero() const { return Digits.empty(); }
    // The digit standing for 10^(Exponent - 1 - Index), '0' outside the stored digits.
    char DigitAt(int Index) const
    {
        return (Index >= 0 && Index < static_cast<int>(Digits.size())) ? Digits[static_cast<size_t>(Index)] : '0';
    }
};

// std::to_chars in scientific form with no precision writes the shortest digits that read back as
// the same double. For example, 1234.5 becomes "1.2345e+03". Dropping the point gives Digits
// "12345", and the printed exponent 3 plus one gives Exponent 4, since 0.12345 x 10^4 is 1234.5.
TDecimal ToDecimal(double Value)
{
    TDecimal D;
    D.Negative = std::signbit(Value);
    // Zero, whether positive or negative, keeps Digits empty, which is how IsZero recognises it.
    if (Value == 0)
        return D;
    char Buffer[64];
    const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, std::fabs(Value), std::chars_format::scientific);
    const char* P = Buffer;
    while (P < Result.ptr && *P != 'e') {
        if (*P != '.')
            D.Digits += *P;
        ++P;
    }
    int Exponent = 0;
    // std::from_chars does not accept a leading '+', so it is skipped; a '-' is left for
    // from_chars to read.
    std::from_chars(P + 1 + (P[1] == '+'), Result.ptr, Exponent);
    D.Exponent = Exponent + 1;
    // Trailing zeros are stripped to keep the TDecimal rule that Digits has no trailing zeros.
    while (!D.Digits.empty() && D.Digits.back() == '0')
        D.Digits.pop_back();
    return D;
}

// Keeps the first Keep digits, rounding half away from zero; Keep may be zero or negative.
void RoundAt(TDecimal& D, int Keep)
{
    // Keep counts digits from the first stored one. Keeping at least as many as are stored changes
    // nothing.
    if (Keep >= static_cast<int>(D.Digits.size()))
        return;
    // A negative Keep means the value lies below half of the kept place, so it becomes zero. For
    // example, 0.0004 at two decimals has Exponent -3, which gives Keep -1.
    if (Keep < 0) {
        D.Digits.clear();
        return;
    }
    // Only the first dropped digit decides the rounding. For example, 0.125 (Digits "125",
    // Exponent 0) kept at two digits sees '5', so "12" becomes "13". With Keep 0, 0.5 sees its own
    // '5' and rounds up to 1.
    const bool Up = D.Digits[static_cast<size_t>(Keep)] >= '5';
    D.Digits.resize(static_cast<size_t>(Keep));
    if (Up) {
        // Trailing 9s carry into the digit before them. When every digit was a 9, such as "995"
        // kept at two digits, the value becomes "1" with Exponent one higher: 0.995 becomes 1.0.
        while (!D.Digits.empty() && D.Digits.back() == '9')
            D.Digits.pop_back();
        if (D.Digits.empty()) {
            D.Digits = "1";
            ++D.Exponent;
        } else {
            ++D.Digits.back();
        }
    }
    // Cutting can expose zeros, as when "1204" is kept at three digits to give "120". Those zeros
    // are stripped to keep the invariant.
    while (!D.Digits.empty() && D.Digits.back() == '0')
        D.Digits.pop_back();
}

// Exponent + Decimals is the number of digits before the point plus the wanted decimals. For
// example, 12.345 at one decimal keeps 2 + 1 = 3 digits.
void RoundToDecimals(TDecimal& D, int Decimals)
{
    if (!D.IsZero())
        RoundAt(D, D.Exponent + Decimals);
}

String IntegerDigits(const TDecimal& D)
{
    // A value below 1, or zero, has integer part "0". Otherwise DigitAt supplies zeros past the
    // stored digits: "12" with Exponent 4 gives "1200".
    if (D.Exponent <= 0 || D.IsZero())
        return "0";
    String Out;
    for (int K = 0; K < D.Exponent; ++K)
        Out += D.DigitAt(K);
    return Out;
}

String FractionDigits(const TDecimal& D, int Count)
{
    String Out;
    for (int K = 0; K < Count; ++K)
        Out += D.IsZero() ? '0' : D.DigitAt(D.Exponent + K);
    return Out;
}

void AppendGrouped(String& Out, const String& Digits, char Separator)
{
    for (size_t K = 0; K < Digits.size(); ++K) {
        Out += Digits[K];
        // Left counts the digits still to come, so a separator goes after every group of three
        // counted from the right: "1234567" becomes "1,234,567". A '\0' separator turns grouping
        // off.
        const size_t Left = Digits.size() - 1 - K;
        if (Separator != '\0' && Left > 0 && Left % 3 == 0)
            Out += Separator;
    }
}

String ExponentText(int Exponent, bool AlwaysSign, int MinDigits)
{
    // The sign comes first, then the magnitude zero-padded to MinDigits. For example, -5 with
    // MinDigits 3 gives "-005", and 7 with AlwaysSign gives "+7".
    String Out = Exponent < 0 ? "-" : (AlwaysSign ? "+" : "");
    String Digits = std::to_string(Exponent < 0 ? -Exponent : Exponent);
    if (static_cast<int>(Digits.size()) < MinDigits)
        Digits.insert(0, static_cast<size_t>(MinDigits) - Digits.size(), '0');
    return Out + Digits;
}

String SpecialValueText(double Value)
{
    // It is only called for non-finite values, so anything that is not NaN is an infinity.
    if (std::isnan(Value))
        return "NAN";
    return Value > 0 ? "INF" : "-INF";
}

// Rounding may turn a negative value into zero, and no minus is written for that zero.
String Signed(const TDecimal& D, const String& Text) { return (D.Negative && !D.IsZero()) ? "-" + Text : Text; }

// --- FloatToStrF ---

constexpr int MaxPrecision = 18;

// D is taken by value, so the caller's copy is not rounded.
String GeneralText(TDecimal D, int Precision, int ExponentDigits)
{
    RoundAt(D, Precision);
    if (D.IsZero())
        return "0";
    String Out;
    // Scientific notation is used when the integer part has more digits than Precision, or when
    // the value is below 0.0001. An Exponent of -3 is still fixed (0.0001), while -4 (0.00001) is
    // not. For example, 1.5e20 at Precision 15 gives "1.5E20".
    if (D.Exponent > Precision || D.Exponent < -3) {
        Out += D.Digits[0];
        if (D.Digits.size() > 1)
            Out += DecimalSeparator + D.Digits.substr(1);
        Out += "E" + ExponentText(D.Exponent - 1, false, ExponentDigits);
    } else {
        Out = IntegerDigits(D);
        // The decimals are the stored digits beyond the integer part. For example, "125" with
        // Exponent 1 gives two decimals, written "1.25".
        const int Decimals = static_cast<int>(D.Digits.size()) - D.Exponent;
        if (Decimals > 0)
            Out += DecimalSeparator + FractionDigits(D, Decimals);
    }
    return Signed(D, Out);
}

String ExponentFormText(TDecimal D, int Precision, int ExponentDigits)
{
    RoundAt(D, Precision);
    // The mantissa always has exactly Precision digits, padded with zeros by DigitAt. For example,
    // 1234.5 at Precision 3 gives "1.23E+003" with three exponent digits, and zero gives
    // "0.00E+000".
    String Out(1, D.DigitAt(0));
    if (Precision > 1) {
        Out += DecimalSeparator;
        for (int K = 1; K < Precision; ++K)
            Out += D.DigitAt(K);
    }
    Out += "E" + ExponentText(D.IsZero() ? 0 : D.Exponent - 1, true, ExponentDigits);
    return Signed(D, Out);
}

// Fixed-point digits, rounded to Precision significant digits and to Decimals decimals; empty when
// the integer part has more digits than Precision (the caller then writes the general form).
bool FixedDigits(TDecimal& D, int Precision, int Decimals, String& Integer, String& Fraction)
{
    // The value is rounded first to Precision significant digits, then to Decimals places. When
    // false is returned, D stays rounded to Precision, and GeneralText's own rounding at the same
    // Precision then changes nothing.
    RoundAt(D, Precision);
    if (!D.IsZero() && D.Exponent > Precision)
        return false;
    RoundToDecimals(D, Decimals);
    Integer = IntegerDigits(D);
    Fraction = FractionDigits(D, Decimals);
    return true;
}

String JoinFixed(const String& Integer, const String& Fraction, bool Grouped)
{
    String Out;
    if (Grouped)
        AppendGrouped(Out, Integer, ThousandSeparator);
    else
        Out = Integer;
    // Decimals 0 leaves Fraction empty, so no separator is written.
    if (!Fraction.empty())
        Out += DecimalSeparator + Fraction;
    return Out;
}

// Places the currency symbol around an amount as the locale's currency formats say.
String CurrencyText(const String& Amount, bool Negative)
{
    // Amount is the unsigned, grouped magnitude. All signs, spaces and parentheses come from the
    // layout chosen by CurrencyFormat or NegCurrFormat. Values outside the listed cases fall to
    // the default layout.
    const String& C = CurrencyString;
    if (!Negative) {
        switch (CurrencyFormat) {
        case 1: return Amount + C;
        case 2: return C + " " + Amount;
        case 3: return Amount + " " + C;
        default: return C + Amount;
        }
    }
    switch (NegCurrFormat) {
    case 1: return "-" + C + Amount;
    case 2: return C + "-" + Amount;
    case 3: return C + Amount + "-";
    case 4: return "(" + Amount + C + ")";
    case 5: return "-" + Amount + C;
    case 6: return Amount + "-" + C;
    case 7: return Amount + C + "-";
    case 8: return "-" + Amount + " " + C;
    case 9: return "-" + C + " " + Amount;
    case 10: return Amount + " " + C + "-";
    case 11: return C + " " + Amount + "-";
    case 12: return C + " -" + Amount;
    case 13: return Amount + "- " + C;
    case 14: return "(" + C + " " + Amount + ")";
    case 15: return "(" + Amount + " " + C + ")";
    default: return "(" + C + Amount + ")";
    }
}

String FixedText(double Value, TFloatFormat Format, int Precision, int Decimals)
{
    TDecimal D = ToDecimal(Value);
    String Integer, Fraction;
    // The general fallback uses no minimum exponent digits, whatever Digits was.
    if (!FixedDigits(D, Precision, Decimals, Integer, Fraction))
        return GeneralText(D, Precision, 0);
    // The sign is tested after rounding, so -0.001 at two decimals prints "0.00" with no minus.
    const bool Negative = D.Negative && !D.IsZero();
    if (Format == ffCurrency)
        return CurrencyText(JoinFixed(Integer, Fraction, true), Negative);
    // Only ffNumber groups thousands here; ffFixed and any other format print the plain integer
    // part.
    const String Text = JoinFixed(Integer, Fraction, Format == ffNumber);
    return Negative ? "-" + Text : Text;
}

// --- FormatFloat ---

// One section of a FormatFloat pattern, as a sequence of items.
struct TPatternItem {
    // A Digit item holds the placeholder character. An Exponent item holds the 'E' or 'e' and the
    // sign character that followed it.
    enum TKind { Literal, Digit, Point, Exponent } Kind;
    String Text;           // Literal: the text; Digit: "0" or "#"; Exponent: "E+", "e-" ...
    // The count of '0's after the exponent sign, capped at 4.
    int ExponentDigits = 0;
};

struct TFloatPattern {
    std::vector<TPatternItem> Items;
    int IntegerPlaces = 0;     // digit placeholders before the decimal point
    int MinIntegerDigits = 0;  // from the first '0' before the point to the point
    int FractionPlaces = 0;    // digit placeholders after the point
    int MinFractionDigits = 0; // up to the last '0' after the point
    // Set by a ',' anywhere before the exponent. The comma itself is never printed.
    bool Grouped = false;
    // Once set, digit, point and comma characters that come later are read as literal text.
    bool Scientific = false;
};

// Splits a pattern at ';' outside quotes.
std::vector<String> PatternSections(const String& Format)
{
    // Quote characters are copied into the section, because ParsePattern reads them again. An
    // unclosed quote takes the rest of the text, ';' included. "a;;b" gives an empty second
    // section, which FormatFloat treats as absent.
    std::vector<String> Sections(1);
    char Quote = 0;
    for (char C : Format) {
        if (Quote) {
            if (C == Quote)
                Quote = 0;
        } else if (C == '"' || C == '\'') {
            Quote = C;
        } else if (C == ';') {
            Sections.emplace_back();
            continue;
        }
        Sections.back() += C;
    }
    return Sections;
}

TFloatPattern ParsePattern(const String& Section)
{
    TFloatPattern P;
    bool AfterPoint = false;
    int FirstZero = -1;
    // Adjacent literal characters are merged into a single item.
    const auto AddLiteral = [&P](const String& Text) {
        if (!P.Items.empty() && P.Items.back().Kind == TPatternItem::Literal)
            P.Items.back().Text += Text;
        else
            P.Items.push_back({TPatternItem::Literal, Text});
    };
    for (size_t I = 0; I < Section.size(); ++I) {
        const char C = Section[I];
        if (C == '"' || C == '\'') {
            const size_t Close = Section.find(C, I + 1);
            const size_t End = Close == String::npos ? Section.size() : Close;
            AddLiteral(Section.substr(I + 1, End - I - 1));
            I = End;
        } else if ((C == '0' || C == '#') && !P.Scientific) {
            P.Items.push_back({TPatternItem::Digit, String(1, C)});
            if (AfterPoint) {
                ++P.FractionPlaces;
                // This records the position of the last '0'. For example, "0.0#0#" gives
                // FractionPlaces 4 and MinFractionDigits 3.
                if (C == '0')
                    P.MinFractionDigits = P.FractionPlaces;
            } else {
                if (C == '0' && FirstZero < 0)
                    FirstZero = P.IntegerPlaces;
                ++P.IntegerPlaces;
            }
        } else if (C == '.' && !AfterPoint && !P.Scientific) {
            P.Items.push_back({TPatternItem::Point, ""});
            AfterPoint = true;
        } else if (C == ',' && !P.Scientific) {
            P.Grouped = true;
        } else if ((C == 'E' || C == 'e') && !P.Scientific && I + 1 < Section.size() &&
                   (Section[I + 1] == '+' || Section[I + 1] == '-')) {
            TPatternItem Item{TPatternItem::Exponent, Section.substr(I, 2)};
            I += 2;
            while (I < Section.size() && Section[I] == '0') {
                ++Item.ExponentDigits;
                ++I;
            }
            --I;
            Item.ExponentDigits = std::min(Item.ExponentDigits, 4);
            P.Items.push_back(Item);
            P.Scientific = true;
        } else {
            AddLiteral(String(1, C));
        }
    }
    // For example, "#,##0.00" has IntegerPlaces 4 and its first '0' at place 3, so one integer
    // digit is always printed.
    if (FirstZero >= 0)
        P.MinIntegerDigits = P.IntegerPlaces - FirstZero;
    return P;
}

// A pattern made only of literals never prints a minus.
bool HasDigitPlaces(const TFloatPattern& P) { return P.IntegerPlaces + P.FractionPlaces > 0; }

// Rounds the magnitude for the pattern; for the scientific form returns the exponent to print and
// turns D into the mantissa.
int RoundForPattern(TDecimal& D, const TFloatPattern& P)
{
    if (!P.Scientific) {
        RoundToDecimals(D, P.FractionPlaces);
        return 0;
    }
    // The mantissa keeps as many significant digits as the pattern has placeholders, with at least
    // one before the point. For example, 12345 with "0.00E+00" rounds to "123" with Exponent 5.
    // The printed exponent is then 5 - 1 = 4, and the mantissa becomes 1.23, giving "1.23E+04".
    const int MantissaIntegerDigits = std::max(P.IntegerPlaces, 1);
    RoundAt(D, MantissaIntegerDigits + P.FractionPlaces);
    if (D.IsZero())
        return 0;
    const int Exponent = D.Exponent - MantissaIntegerDigits;
    D.Exponent = MantissaIntegerDigits;
    return Exponent;
}

String RenderPattern(const TFloatPattern& P, const TDecimal& D, int Exponent, bool Minus)
{
    // A value below 1 has no integer digits at all, so "#.##" prints 0.5 as ".5". Zeros are added
    // only up to MinIntegerDigits.
    String Integer = D.Exponent > 0 && !D.IsZero() ? IntegerDigits(D) : String();
    if (static_cast<int>(Integer.size()) < P.MinIntegerDigits)
        Integer.insert(0, static_cast<size_t>(P.MinIntegerDigits) - Integer.size(), '0');
    String Fraction = FractionDigits(D, P.FractionPlaces);
    // Trailing zeros are dropped down to the last '0' placeholder, so '#' places that end up
    // beyond the fraction print nothing.
    while (static_cast<int>(Fraction.size()) > P.MinFractionDigits && Fraction.back() == '0')
        Fraction.pop_back();

    String Out = Minus ? "-" : "";
    const int Total = static_cast<int>(Integer.size());
    // Digits beyond the placeholders go to the first one; placeholders beyond the digits stay empty.
    const int Offset = Total - P.IntegerPlaces;
    const auto AppendIntegerDigit = [&](int K) {
        Out += Integer[static_cast<size_t>(K)];
        const int Left = Total - 1 - K;
        // Left counts over all the integer digits, so separators fall correctly even when the
        // leading digits were all written at the first placeholder.
        if (P.Grouped && ThousandSeparator != '\0' && Left > 0 && Left % 3 == 0)
            Out += ThousandSeparator;
    };
    int IntegerPlace = 0;
    int FractionPlace = 0;
    bool AfterPoint = false;
    for (const TPatternItem& Item : P.Items) {
        switch (Item.Kind) {
        case TPatternItem::Literal:
            Out += Item.Text;
            break;
        case TPatternItem::Digit:
            if (AfterPoint) {
                if (FractionPlace < static_cast<int>(Fraction.size()))
                    Out += Fraction[static_cast<size_t>(FractionPlace)];
                ++FractionPlace;
            } else {
                if (IntegerPlace == 0)
                    for (int K = 0; K < Offset; ++K)
                        AppendIntegerDigit(K);
                const int K = IntegerPlace + Offset;
                if (K >= 0)
                    AppendIntegerDigit(K);
                ++IntegerPlace;
            }
            break;
        case TPatternItem::Point:
            // A pattern with no integer placeholders, such as ".00", writes all integer digits at
            // the point.
            if (P.IntegerPlaces == 0)
                for (int K = 0; K < Total; ++K)
                    AppendIntegerDigit(K);
            // The separator is left out when nothing follows it, so "#.##" prints 3 as "3".
            if (!Fraction.empty())
                Out += DecimalSeparator;
            AfterPoint = true;
            break;
        case TPatternItem::Exponent:
            // The exponent keeps the pattern's 'E' or 'e', and always shows its sign when the
            // pattern had '+'.
            Out += Item.Text[0] + ExponentText(Exponent, Item.Text[1] == '+', Item.ExponentDigits);
            break;
        }
    }
    return Out;
}

// --- StrToFloat ---

// Rewrites the locale's number text as the C form ("-12.5e3"); false when it is not a number.
bool CanonicalNumber(const String& S, String& Canonical, int& Magnitude)
{
    size_t I = 0;
    size_t End = S.size();
    // Bytes up to and including the space, control characters among them, are trimmed from both
    // ends.
    while (I < End && static_cast<unsigned char>(S[I]) <= ' ')
        ++I;
    while (End > I && static_cast<unsigned char>(S[End - 1]) <= ' ')
        --End;
    // A '+' is accepted but not copied; a '-' is copied.
    if (I < End && (S[I] == '+' || S[I] == '-')) {
        if (S[I] == '-')
            Canonical += '-';
        ++I;
    }
    const auto IsDigit = [](char C) { return C >= '0' && C <= '9'; };
    int Digits = 0;
    int SignificantIntegerDigits = 0;
    int LeadingFractionZeros = 0;
    bool NonZeroSeen = false;
    for (; I < End && IsDigit(S[I]); ++I, ++Digits) {
        NonZeroSeen = NonZeroSeen || S[I] != '0';
        // Integer digits are counted from the first nonzero one, so "007" counts one.
        SignificantIntegerDigits += NonZeroSeen;
        Canonical += S[I];
    }
    if (I < End && S[I] == DecimalSeparator) {
        Canonical += '.';
        for (++I; I < End && IsDigit(S[I]); ++I, ++Digits) {
            if (!NonZeroSeen && S[I] == '0')
                ++LeadingFractionZeros;
            NonZeroSeen = NonZeroSeen || S[I] != '0';
            Canonical += S[I];
        }
    }
    // At least one digit is required before or after the separator, so ".", "-" or an empty text
    // fails.
    if (Digits == 0)
        return false;
    long long Exponent = 0;
    if (I < End && (S[I] == 'e' || S[I] == 'E')) {
        Canonical += 'e';
        ++I;
        bool NegativeExponent = false;
        if (I < End && (S[I] == '+' || S[I] == '-'))
            NegativeExponent = S[I++] == '-';
        if (I == End || !IsDigit(S[I]))
            return false;
        for (; I < End && IsDigit(S[I]); ++I)
            Exponent = std::min<long long>(Exponent * 10 + (S[I] - '0'), 100000);
        if (NegativeExponent)
            Exponent = -Exponent;
        // The exponent is rewritten from its value, so "1e+005" becomes "1e5".
        Canonical += std::to_string(Exponent);
    }
    // Magnitude is the decimal order of the number. For example, "123.4e2" gives 3 + 2 = 5 and
    // "0.00012" gives -3. TryStrToFloat uses its sign to tell an overflow from an underflow.
    Magnitude = static_cast<int>(Exponent) + (SignificantIntegerDigits > 0 ? SignificantIntegerDigits : -LeadingFractionZeros);
    // Text left over, such as a thousands separator or trailing letters, makes the text fail.
    return I == End;
}

// --- Format ---

constexpr int MaxFieldWidth = 1 << 16;

// One directive: %[index:][-][width][.precision]type.
struct TDirective {
    bool LeftAlign = false;
    int Width = 0;
    // -1 means no precision was given. A negative '*' precision is also treated as none.
    int Precision = -1;
    // The type letter is stored in lower case, so "%D" acts as "%d".
    char Type = 0;
};

class TFormatter {
public:
    // Only a reference to Fmt is held, so the formatter must not outlive the format string. Both
    // Format overloads use it within a single expression.
    TFormatter(const String& Fmt, const TVarRec* Args, size_t Count) : FFmt(Fmt), FArgs(Args), FCount(Count) {}

    String Run()
    {
        String Out;
        size_t I = 0;
        while (I < FFmt.size()) {
            const size_t Percent = FFmt.find('%', I);
            if (Percent == String::npos) {
                Append(Out, std::string_view(FFmt).substr(I));
                break;
            }
            Append(Out, std::string_view(FFmt).substr(I, Percent - I));
            I = Percent + 1;
            // "%%" writes one '%' and takes no argument.
            if (I < FFmt.size() && FFmt[I] == '%') {
                Append(Out, "%");
                ++I;
                continue;
            }
            // The directive is parsed before its value argument is taken, so any '*' arguments
            // come first in the list.
            const TDirective D = ParseDirective(I);
            Append(Out, Pad(Convert(D, TakeArgument()), D));
        }
        return Out;
    }

private:
    // Each field's width is bounded, but a format string may hold any number of fields.
    void Append(String& Out, std::string_view Piece) const
    {
        // The check is written as a subtraction to avoid overflowing the sum. It relies on Out
        // never exceeding MaxFormatLength, which this method itself ensures.
        if (Piece.size() > MaxFormatLength - Out.size())
            TooLong();
        Out += Piece;
    }

    [[noreturn]] void TooLong() const
    {
        throw EConvertError("Format '" + FFmt + "' gives a text longer than " + std::to_string(MaxFormatLength) +
                            " bytes");
    }

    [[noreturn]] void Invalid() const
    {
        throw EConvertError("Format '" + FFmt + "' invalid or incompatible with argument");
    }

    const TVarRec& TakeArgument()
    {
        if (FNext >= FCount)
            throw EConvertError("No argument for format '" + FFmt + "'");
        // FNext may have been moved by an "index:" prefix, so arguments can be reused or skipped.
        return FArgs[FNext++];
    }

    bool AtDigit(size_t I) const { return I < FFmt.size() && FFmt[I] >= '0' && FFmt[I] <= '9'; }

    int ReadNumber(size_t& I) const
    {
        int Value = 0;
        for (; AtDigit(I); ++I) {
            Value = Value * 10 + (FFmt[I] - '0');
            if (Value > MaxFieldWidth)
                Invalid();
        }
        return Value;
    }

    // A width or precision: digits, or '*' for the next argument, which must be an integer.
    int ReadCount(size_t& I)
    {
        if (I < FFmt.size() && FFmt[I] == '*') {
            ++I;
            const TVarRec& Arg = TakeArgument();
            // Widths and precisions taken from arguments get the same bound as ones written as
            // digits.
            if ((Arg.Kind != TVarRec::vtInteger && Arg.Kind != TVarRec::vtInt64) || Arg.I > MaxFieldWidth ||
                Arg.I < -MaxFieldWidth)
                Invalid();
            return static_cast<int>(Arg.I);
        }
        return ReadNumber(I);
    }

    TDirective ParseDirective(size_t& I)
    {
        TDirective D;
        if (AtDigit(I)) {
            size_t After = I;
            const int Index = ReadNumber(After);
            if (After < FFmt.size() && FFmt[After] == ':') {
                // Later directives without an index continue from this one. For example, "%1:s %s"
                // uses the arguments at indexes 1 and 2.
                FNext = static_cast<size_t>(Index);
                I = After + 1;
            }
        }
        if (I < FFmt.size() && FFmt[I] == '-') {
            D.LeftAlign = true;
            ++I;
        }
        D.Width = ReadCount(I);
        // A negative width taken through '*' means left alignment.
        if (D.Width < 0) {
            D.LeftAlign = true;
            D.Width = -D.Width;
        }
        if (I < FFmt.size() && FFmt[I] == '.') {
            ++I;
            D.Precision = ReadCount(I);
        }
        // A '%' at the end of the format, or one that ends after its width or precision, has no
        // type.
        if (I >= FFmt.size())
            Invalid();
        const char Type = FFmt[I++];
        D.Type = (Type >= 'A' && Type <= 'Z') ? static_cast<char>(Type - 'A' + 'a') : Type;
        return D;
    }

    static String Pad(String Text, const TDirective& D)
    {
        // Padding uses spaces only. A text already at least as wide as Width is returned
        // unchanged.
        if (static_cast<int>(Text.size()) < D.Width) {
            const size_t Fill = static_cast<size_t>(D.Width) - Text.size();
            if (D.LeftAlign)
                Text.append(Fill, ' ');
            else
                Text.insert(0, Fill, ' ');
        }
        return Text;
    }

    static String ZeroPadded(const String& Digits, int Precision)
    {
        if (static_cast<int>(Digits.size()) >= Precision)
            return Digits;
        return String(static_cast<size_t>(Precision) - Digits.size(), '0') + Digits;
    }

    static String UnsignedText(std::uint64_t Value, int Base)
    {
        // 24 bytes hold the 20 decimal or 16 hex digits of any 64-bit value.
        char Buffer[24];
        const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value, Base);
        String Text(Buffer, Result.ptr);
        for (char& C : Text)
            if (C >= 'a' && C <= 'f')
                C = static_cast<char>(C - 'a' + 'A');
        return Text;
    }

    // An integer argument as unsigned bits: 32 of them for an Integer, 64 for an Int64.
    static std::uint64_t UnsignedBits(const TVarRec& Arg)
    {
        if (Arg.Kind == TVarRec::vtInteger)
            return static_cast<std::uint32_t>(Arg.I);
        return static_cast<std::uint64_t>(Arg.I);
    }

    // A cut within Limit bytes that does not split a UTF-8 sequence.
    static size_t CharacterBoundary(const String& S, size_t Limit)
    {
        if (Limit >= S.size())
            return S.size();
        size_t Lead = Limit;
        // It backs up over at most three continuation bytes to reach the lead byte at or before
        // Limit.
        while (Lead > 0 && Limit - Lead < 3 && (static_cast<unsigned char>(S[Lead]) & 0xC0) == 0x80)
            --Lead;
        const auto B = static_cast<unsigned char>(S[Lead]);
        const size_t Len = B >= 0xF0 ? 4 : B >= 0xE0 ? 3 : B >= 0xC0 ? 2 : 1;
        // The cut moves back to the lead byte only when its sequence would run past Limit. For
        // example, in "a" followed by the two-byte "é", Limit 2 lands inside "é" and Lead 1, and
        // since the two bytes would end past Limit, the cut falls at 1, leaving "a".
        return (Lead < Limit && Lead + Len > Limit) ? Lead : Limit;
    }

    String Convert(const TDirective& D, const TVarRec& Arg) const
    {
        const bool IsInteger = Arg.Kind == TVarRec::vtInteger || Arg.Kind == TVarRec::vtInt64;
        const bool IsFloat = Arg.Kind == TVarRec::vtExtended;
        const int Precision = D.Precision;
        switch (D.Type) {
        case 'd': {
            if (!IsInteger)
                Invalid();
            // The magnitude is taken in unsigned arithmetic, so the most negative Int64 does not
            // overflow. The precision then pads the digits, and the minus goes outside the
            // padding.
            const std::uint64_t Magnitude = Arg.I < 0 ? 0 - static_cast<std::uint64_t>(Arg.I) : static_cast<std::uint64_t>(Arg.I);
            const String Digits = ZeroPadded(UnsignedText(Magnitude, 10), Precision);
            return Arg.I < 0 ? "-" + Digits : Digits;
        }
        case 'u':
            if (!IsInteger)
                Invalid();
            return ZeroPadded(UnsignedText(UnsignedBits(Arg), 10), Precision);
        case 'x':
            if (!IsInteger)
                Invalid();
            return ZeroPadded(UnsignedText(UnsignedBits(Arg), 16), Precision);
        case 'p':
            if (Arg.Kind != TVarRec::vtPointer)
                Invalid();
            // A pointer is always printed with two hex digits per byte, whatever the precision.
            return ZeroPadded(UnsignedText(reinterpret_cast<std::uintptr_t>(Arg.P), 16), 2 * sizeof(void*));
        case 's':
            if (Arg.Kind != TVarRec::vtString && Arg.Kind != TVarRec::vtChar)
                Invalid();
            // Precision limits the string in bytes, cut back where needed so a UTF-8 character is
            // not split.
            if (Precision >= 0)
                return Arg.S.substr(0, CharacterBoundary(Arg.S, static_cast<size_t>(Precision)));
            return Arg.S;
        case 'e':
        case 'f':
        case 'g':
        case 'n':
        case 'm':
            if (!IsFloat)
                Invalid();
            return FloatText(D.Type, Arg.F, Precision);
        default:
            Invalid();
        }
    }

    static String FloatText(char Type, double Value, int Precision)
    {
        switch (Type) {
        case 'e':
            // With no precision given, 'e' and 'g' use 15 significant digits, and 'e' uses three
            // exponent digits. The fixed forms use 18 significant digits with two decimals, or
            // CurrencyDecimals for 'm'.
            return FloatToStrF(Value, ffExponent, Precision < 0 ? 15 : Precision, 3);
        case 'f':
            return FloatToStrF(Value, ffFixed, MaxPrecision, Precision < 0 ? 2 : Precision);
        case 'g':
            return FloatToStrF(Value, ffGeneral, Precision < 0 ? 15 : Precision, 0);
        case 'n':
            return FloatToStrF(Value, ffNumber, MaxPrecision, Precision < 0 ? 2 : Precision);
        default:
            return FloatToStrF(Value, ffCurrency, MaxPrecision, Precision < 0 ? CurrencyDecimals : Precision);
        }
    }

    const String& FFmt;
    const TVarRec* FArgs;
    size_t FCount;
    size_t FNext = 0;
};

} // namespace

// For example, 0.1 + 0.2 has shortest digits "30000000000000004", which round at 15 digits to "3"
// and print as "0.3".
String FloatToStr(double Value) { return FloatToStrF(Value, ffGeneral, 15, 0); }

// Precision counts significant digits (1..18); Digits is the minimum number of exponent digits for
// ffGeneral and ffExponent (0..4) and the number of decimals for the others (0..18). A fixed form
// whose integer part has more digits than Precision is written in the general form.
String FloatToStrF(double Value, TFloatFormat Format, Integer Precision, Integer Digits)
{
    if (!std::isfinite(Value))
        return SpecialValueText(Value);
    // Out-of-range arguments are clamped, not rejected.
    Precision = std::clamp(Precision, 1, MaxPrecision);
    switch (Format) {
    case ffGeneral:
        return GeneralText(ToDecimal(Value), Precision, std::clamp(Digits, 0, 4));
    case ffExponent:
        return ExponentFormText(ToDecimal(Value), Precision, std::clamp(Digits, 0, 4));
    default:
        return FixedText(Value, Format, Precision, std::clamp(Digits, 0, MaxPrecision));
    }
}

// Sections: positive;negative;zero. The negative section prints the magnitude without a sign; a
// value that rounds to zero takes the zero section when there is one, else the positive section.
String FormatFloat(const String& Format, double Value)
{
    if (!std::isfinite(Value))
        return SpecialValueText(Value);
    if (Format.empty())
        return FloatToStr(Value);
    const std::vector<String> Sections = PatternSections(Format);
    const auto HasSection = [&](size_t K) { return Sections.size() > K && !Sections[K].empty(); };

    TDecimal D = ToDecimal(Value);
    const bool Negative = D.Negative;
    // The magnitude is formatted without a sign, and Minus decides whether a '-' is written.
    D.Negative = false;
    const bool UseNegativeSection = Negative && HasSection(1);
    TFloatPattern Pattern = ParsePattern(Sections[UseNegativeSection ? 1 : 0]);
    int Exponent = RoundForPattern(D, Pattern);
    // For example, -0.004 with "0.00;(0.00);zero" rounds to zero in the negative section and
    // prints "zero". Without a zero section, it prints "0.00" from the positive section with no
    // minus. D is already zero, so the second rounding changes nothing.
    if (D.IsZero()) {
        Pattern = ParsePattern(Sections[HasSection(2) ? 2 : 0]);
        Exponent = RoundForPattern(D, Pattern);
    }
    // A negative value that has no non-empty negative section, as in "0.00;;zero", gets a '-' in
    // front of the positive section's output.
    const bool Minus = Negative && !UseNegativeSection && !D.IsZero() && HasDigitPlaces(Pattern);
    return RenderPattern(Pattern, D, Exponent, Minus);
}

bool TryStrToFloat(const String& S, double& Value)
{
    String Canonical;
    int Magnitude = 0;
    if (!CanonicalNumber(S, Canonical, Magnitude))
        return false;
    double Parsed = 0;
    // Canonical is never empty here, because CanonicalNumber requires at least one digit.
    const auto Result = std::from_chars(Canonical.data(), Canonical.data() + Canonical.size(), Parsed);
    if (Result.ec == std::errc::result_out_of_range) {
        // Too small for a double reads as zero; too large is no number.
        if (Magnitude > 0)
            return false;
        // An underflow keeps the sign of the text, giving -0.0 for "-1e-400".
        Parsed = Canonical[0] == '-' ? -0.0 : 0.0;
    } else if (Result.ec != std::errc() || Result.ptr != Canonical.data() + Canonical.size()) {
        return false;
    }
    // Value is written only on success; a failed parse leaves it unchanged.
    Value = Parsed;
    return true;
}

double StrToFloat(const String& S)
{
    double Value;
    if (!TryStrToFloat(S, Value))
        throw EConvertError("'" + S + "' is not a valid floating point value");
    return Value;
}

String Format(const String& Fmt, std::initializer_list<TVarRec> Args)
{
    // The initializer list keeps its arguments alive for the whole call.
    return TFormatter(Fmt, Args.begin(), Args.size()).Run();
}

String Format(const String& Fmt, const std::vector<TVarRec>& Args)
{
    return TFormatter(Fmt, Args.data(), Args.size()).Run();
}
