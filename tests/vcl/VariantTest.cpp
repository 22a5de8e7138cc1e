/*
 * Checks the variant type's conversions, type codes, special values, shared object references and
 * by-reference variants. The table test runs each value through the four As conversions, and
 * Converted turns an EVariantError into an empty optional, so an empty entry in a row means that
 * conversion must raise. The conversion fixture pins the global decimal separator to '.' for its
 * run and restores it afterwards, so decimal text parses and prints the same whatever an earlier
 * test left behind.
 */
#include "vcl/Variants.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// The result of a conversion, or nothing when it raises EVariantError.
template <class T> std::optional<T> Converted(const std::function<T()>& Convert)
{
    // Only EVariantError is caught; any other exception escapes and fails the calling test, and
    // the message check also fails a conversion error that carries a different text.
    try {
        return Convert();
    } catch (const EVariantError& E) {
        EXPECT_STREQ(E.what(), "Invalid variant type conversion");
        return std::nullopt;
    }
}

// One table row; each optional holds the expected result of that conversion, or is empty when the
// conversion must raise.
struct TConversionCase {
    const char* Name;
    Variant Value;
    std::optional<String> AsString;
    std::optional<Integer> AsInteger;
    std::optional<bool> AsBoolean;
    std::optional<double> AsDouble;
};

class VariantConversionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The separator is global state, so it is saved before the change and put back in
        // TearDown.
        SavedSeparator = DecimalSeparator;
        DecimalSeparator = '.';
    }
    void TearDown() override { DecimalSeparator = SavedSeparator; }
    char SavedSeparator = '.';
};

TEST_F(VariantConversionTest, ConvertsAsThePlatformDoes)
{
    const auto None = std::nullopt;
    // Worked rows: 2.5 becomes 2 and 3.5 becomes 4, rounding half to the even integer; true
    // converts to -1; 1e20 has a double and a string but no Integer, lying outside that range; " 7
    // " converts to 7 while its string keeps the blanks.
    const TConversionCase Cases[] = {
        {"unassigned is empty, zero and false", Unassigned, "", 0, false, 0.0},
        {"null converts to nothing", Null, None, None, None, None},
        {"small integer", Variant(SmallInt(-5)), "-5", -5, true, -5.0},
        {"zero is false", Variant(0), "0", 0, false, 0.0},
        {"true is -1 and True", Variant(true), "True", -1, true, -1.0},
        {"false is 0 and False", Variant(false), "False", 0, false, 0.0},
        {"double rounds half to even", Variant(2.5), "2.5", 2, true, 2.5},
        {"double rounds half to even upwards", Variant(3.5), "3.5", 4, true, 3.5},
        {"double beyond the integers", Variant(1e20), "1E20", None, true, 1e20},
        {"number text", Variant("42"), "42", 42, true, 42.0},
        {"number text with blanks", Variant(" 7 "), " 7 ", 7, true, 7.0},
        {"decimal text rounds", Variant("2.5"), "2.5", 2, true, 2.5},
        {"True text is a Boolean only", Variant("True"), "True", None, true, None},
        {"false text in any case", Variant("fALSE"), "fALSE", None, false, None},
        {"other text converts to nothing else", Variant("abc"), "abc", None, None, None},
        {"empty text", Variant(""), "", None, None, None},
        {"a missing argument converts to nothing", EmptyParam, None, None, None, None},
        {"no object", Variant(IDispatchPtr()), None, None, None, None},
    };
    for (const TConversionCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const Variant& V = Case.Value;
        EXPECT_EQ(Converted<String>([&] { return V.AsString(); }), Case.AsString);
        EXPECT_EQ(Converted<Integer>([&] { return V.AsInteger(); }), Case.AsInteger);
        EXPECT_EQ(Converted<bool>([&] { return V.AsBoolean(); }), Case.AsBoolean);
        EXPECT_EQ(Converted<double>([&] { return V.AsDouble(); }), Case.AsDouble);
    }
}

TEST(VariantTest, TypesAndSpecialValues)
{
    EXPECT_EQ(VarType(Unassigned), varEmpty);
    EXPECT_TRUE(VarIsEmpty(Variant()));
    EXPECT_TRUE(VarIsNull(Null));
    EXPECT_FALSE(VarIsEmpty(Null));
    EXPECT_EQ(VarType(Variant(SmallInt(1))), varSmallint);
    EXPECT_EQ(VarType(Variant(1)), varInteger);
    EXPECT_EQ(VarType(Variant(1.0)), varDouble);
    EXPECT_EQ(VarType(Variant(true)), varBoolean);
    EXPECT_EQ(VarType(Variant("x")), varString);
    EXPECT_EQ(VarType(Variant(WideString(u"x"))), varOleStr);
    EXPECT_EQ(VarType(EmptyParam), varError);
    EXPECT_EQ(EmptyParam.ErrorCode(), VariantParamNotFound);
    // VarToStr gives empty text for Null even though AsString on Null raises, as the table shows.
    EXPECT_EQ(VarToStr(Null), "");
    EXPECT_EQ(VarToStr(Variant(12)), "12");

    Variant V = 5;
    V = Unassigned;
    EXPECT_TRUE(VarIsEmpty(V));
}

TEST(VariantTest, SmallIntegersAreRangeChecked)
{
    // -32768 is the lowest value that fits; 40000 lies above the upper end and raises.
    EXPECT_EQ(Variant(-32768).AsSmallInt(), -32768);
    EXPECT_THROW(Variant(40000).AsSmallInt(), EVariantError);
}

TEST(VariantTest, WideTextConvertsLosslessly)
{
    const WideString Umlauts = u"Gr\u00FC\u00DFe \U0001F600";
    EXPECT_EQ(Variant(Umlauts).AsString(), "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80");
    // Bytes that are no UTF-8 survive the way through UTF-16 and back.
    const String Bytes = "Fran\xE7" "ais \xFF\x80";
    EXPECT_EQ(Variant(Variant(Bytes).AsWideString()).AsString(), Bytes);
}

// An object that reports its release.
class TProbeObject : public IDispatch {
public:
    // Keeps a reference to the caller's flag, so the flag must outlive the object.
    explicit TProbeObject(bool& Released) : FReleased(Released) {}
    ~TProbeObject() override { FReleased = true; }
    Variant Invoke(const String& Name, TInvokeKind, const std::vector<Variant>& Args,
                   const std::vector<TNamedArg>&) override
    {
        // The result names the member and the number of arguments, so a call to Ping with two
        // arguments yields Ping:2.
        return Name + ":" + IntToStr(static_cast<Int64>(Args.size()));
    }

private:
    bool& FReleased;
};

TEST(VariantTest, ObjectReferencesAreCountedAndReleasedByTheLastCopy)
{
    bool Released = false;
    Variant First = std::make_shared<TProbeObject>(Released);
    Variant Second = First;
    EXPECT_EQ(VarType(Second), varDispatch);
    EXPECT_EQ(Second.Call("Ping", {1, 2}).AsString(), "Ping:2");
    // Clearing one copy leaves the other holding the object, so it is not destroyed yet; only
    // clearing the last copy runs the destructor.
    First = Unassigned;
    EXPECT_FALSE(Released);
    Second = Unassigned;
    EXPECT_TRUE(Released);
}

TEST(VariantTest, CallsNeedAnObject)
{
    // Empty, an integer and a variant holding a null object pointer all raise with the same
    // message; a call that returns normally is reported as a failure.
    for (const Variant& NoObject : {Unassigned, Variant(3), Variant(IDispatchPtr())}) {
        try {
            NoObject.Call("Anything");
            ADD_FAILURE() << "no error";
        } catch (const EVariantError& E) {
            EXPECT_STREQ(E.what(), "Variant does not reference an automation object");
        }
    }
}

TEST(VariantReference, ReadsTheVariableItRefersTo)
{
    Variant Target = "first";
    const Variant Reference = Variant::ByRef(Target);
    // A reference to a reference; Deref follows both steps down to Target.
    const Variant OfReference = Variant::ByRef(const_cast<Variant&>(Reference));
    // Target changes after both references exist, so the reads below must see the new value rather
    // than one taken at construction.
    Target = 42;
    EXPECT_EQ(Reference.VType(), varByRef | varVariant);
    EXPECT_EQ(Reference.AsInteger(), 42);
    EXPECT_EQ(OfReference.AsString(), "42");
    EXPECT_EQ(&OfReference.Deref(), &Target);
    // Through the reference, Null behaves as Null itself: empty text from VarToStr and an error
    // from AsInteger.
    Target = Null;
    EXPECT_EQ(VarToStr(Reference), "");
    EXPECT_THROW(Reference.AsInteger(), EVariantError);
}

} // namespace
