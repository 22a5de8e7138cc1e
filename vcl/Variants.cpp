/*
 * Implements the conversions and automation calls of Variant. Each accessor first follows a
 * by-reference variant to its target, then converts according to the stored type tag. Empty
 * converts to zero, false or an empty string, and numbers and booleans convert among themselves.
 * Strings are parsed as numbers, and any other type raises EVariantError through ConversionError.
 * The Invoke overloads forward method calls and property gets and puts to the referenced
 * automation object, and Call, Exec, Get and Set build the argument vectors for them.
 */
#include "vcl/Variants.h"

#include <cmath>
#include <limits>

namespace {

const char* const InvalidConversionText = "Invalid variant type conversion";

// Doubles become integers rounded half to even, as the platform's variant conversion does.
bool RoundToInteger(double Value, Int64 Low, Int64 High, Int64& Result)
{
    // NaN and infinities fail before rounding, since they have no integer value.
    if (!std::isfinite(Value))
        return false;
    // Under the default rounding mode, 2.5 becomes 2 and 3.5 becomes 4.
    const double Rounded = std::nearbyint(Value);
    // The range is checked after rounding, so 2147483647.4 passes for Integer and 2147483647.6
    // fails.
    if (Rounded < static_cast<double>(Low) || Rounded > static_cast<double>(High))
        return false;
    Result = static_cast<Int64>(Rounded);
    return true;
}

// The text is trimmed, then read as an integer and failing that as a float: " 12 " gives 12, "1.5"
// gives 1.5, and "abc" fails.
bool ParseNumber(const String& Text, double& Value)
{
    Integer Whole;
    if (TryStrToInt(Trim(Text), Whole)) {
        Value = Whole;
        return true;
    }
    return TryStrToFloat(Trim(Text), Value);
}

} // namespace

// Wide text is kept as UTF-8 in FString, so the string conversions treat varOleStr exactly like
// varString.
Variant::Variant(const WideString& Value) : FType(varOleStr), FString(Utf16ToUtf8(Value))
{
}

// Deref makes a reference to a reference point straight at the final variant. The reference
// neither owns nor copies Target, so Target must outlive it.
Variant Variant::ByRef(Variant& Target)
{
    Variant Reference;
    Reference.FType = varByRef | varVariant;
    Reference.FRef = const_cast<Variant*>(&Target.Deref());
    return Reference;
}

void Variant::ConversionError() const
{
    throw EVariantError(InvalidConversionText);
}

Integer Variant::ErrorCode() const
{
    // Only a varError variant carries a code, stored in FNumber.
    if (IsByRef())
        return FRef->ErrorCode();
    if (FType != varError)
        ConversionError();
    return static_cast<Integer>(FNumber);
}

bool Variant::AsBoolean() const
{
    if (IsByRef())
        return FRef->AsBoolean();
    switch (FType) {
    case varEmpty:
        return false;
    case varSmallint:
    case varInteger:
    case varBoolean:
        return FNumber != 0;
    case varDouble:
        return FDouble != 0;
    case varString:
    case varOleStr: {
        // "True" and "False" match ignoring case; otherwise numeric text decides, so "0" is false,
        // " 2.5 " is true, and other text raises.
        const String Text = Trim(FString);
        if (SameText(Text, "True"))
            return true;
        if (SameText(Text, "False"))
            return false;
        double Number;
        if (ParseNumber(Text, Number))
            return Number != 0;
        break;
    }
    default:
        break;
    }
    ConversionError();
}

Integer Variant::AsInteger() const
{
    if (IsByRef())
        return FRef->AsInteger();
    Int64 Result = 0;
    switch (FType) {
    case varEmpty:
        return 0;
    case varSmallint:
    case varInteger:
    case varBoolean:
        return static_cast<Integer>(FNumber);
    case varDouble:
        // A double 2.5 gives 2, and 1e10 is outside Integer and raises.
        if (RoundToInteger(FDouble, std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max(), Result))
            return static_cast<Integer>(Result);
        break;
    case varString:
    case varOleStr: {
        double Number;
        // The string "3.5" parses to 3.5 and rounds to 4.
        if (ParseNumber(FString, Number) &&
            RoundToInteger(Number, std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max(), Result))
            return static_cast<Integer>(Result);
        break;
    }
    default:
        break;
    }
    ConversionError();
}

SmallInt Variant::AsSmallInt() const
{
    // The range check follows the Integer conversion, so 40000 passes AsInteger but raises here.
    const Integer Value = AsInteger();
    if (Value < std::numeric_limits<SmallInt>::min() || Value > std::numeric_limits<SmallInt>::max())
        ConversionError();
    return static_cast<SmallInt>(Value);
}

double Variant::AsDouble() const
{
    if (IsByRef())
        return FRef->AsDouble();
    switch (FType) {
    case varEmpty:
        return 0;
    case varSmallint:
    case varInteger:
    case varBoolean:
        return static_cast<double>(FNumber);
    case varDouble:
        return FDouble;
    case varString:
    case varOleStr: {
        double Number;
        if (ParseNumber(FString, Number))
            return Number;
        break;
    }
    default:
        break;
    }
    ConversionError();
}

String Variant::AsString() const
{
    if (IsByRef())
        return FRef->AsString();
    switch (FType) {
    case varEmpty:
        return "";
    case varSmallint:
    case varInteger:
        return IntToStr(FNumber);
    case varBoolean:
        // Booleans become "True" or "False", which AsBoolean reads back.
        return FNumber != 0 ? "True" : "False";
    case varDouble:
        return FloatToStr(FDouble);
    case varString:
    case varOleStr:
        return FString;
    default:
        ConversionError();
    }
}

WideString Variant::AsWideString() const
{
    return Utf8ToUtf16(AsString());
}

IDispatchPtr Variant::AsDispatch() const
{
    if (IsByRef())
        return FRef->AsDispatch();
    // An empty variant yields a null interface rather than an error.
    if (FType == varEmpty)
        return nullptr;
    if (FType != varDispatch)
        ConversionError();
    return FDispatch;
}

Variant Variant::Invoke(const String& Name, TInvokeKind Kind, const std::vector<Variant>& Args) const
{
    return Invoke(Name, Kind, Args, std::vector<TNamedArg>());
}

Variant Variant::Invoke(const String& Name, TInvokeKind Kind, const std::vector<Variant>& Args,
                        const std::vector<TNamedArg>& NamedArgs) const
{
    if (IsByRef())
        return FRef->Invoke(Name, Kind, Args, NamedArgs);
    // A dispatch variant that holds a null object is rejected the same way as a non-dispatch
    // variant.
    if (FType != varDispatch || !FDispatch)
        throw EVariantError("Variant does not reference an automation object");
    // The call may release this variant (a handler assigning Unassigned to it); the object
    // stays alive until the call returns.
    const IDispatchPtr Object = FDispatch;
    return Object->Invoke(Name, Kind, Args, NamedArgs);
}

Variant Variant::Call(const String& Name, std::initializer_list<Variant> Args,
                      std::initializer_list<TNamedArg> NamedArgs) const
{
    return Invoke(Name, TInvokeKind::Method, std::vector<Variant>(Args), std::vector<TNamedArg>(NamedArgs));
}

void Variant::Exec(const String& Name, std::initializer_list<Variant> Args,
                   std::initializer_list<TNamedArg> NamedArgs) const
{
    // Runs as a method call and discards the result.
    Call(Name, Args, NamedArgs);
}

Variant Variant::Get(const String& Name, std::initializer_list<Variant> Index) const
{
    return Invoke(Name, TInvokeKind::PropertyGet, std::vector<Variant>(Index));
}

void Variant::Set(const String& Name, const Variant& Value) const
{
    Invoke(Name, TInvokeKind::PropertyPut, {Value});
}

void Variant::Set(const String& Name, std::initializer_list<Variant> Index, const Variant& Value) const
{
    std::vector<Variant> Args(Index);
    // The assigned value goes after the index arguments as the last argument of the put.
    Args.push_back(Value);
    Invoke(Name, TInvokeKind::PropertyPut, Args);
}

String VarToStr(const Variant& V)
{
    // Null gives an empty string instead of a conversion error, and the test is made on the
    // dereferenced variant.
    return V.Deref().IsNull() ? String() : V.AsString();
}
