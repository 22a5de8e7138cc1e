/*
 * Exercises a runtime type-information layer over TComponent descendants. VCL_CLASS and
 * VCL_IMPLEMENT_CLASS register each class, and each class's DeclareProperties hook defines its
 * properties: Declare defines a property, Publish makes an inherited one visible in the chosen
 * order, Property defines and publishes in one step, and Method registers callable methods by
 * name. The free functions then find properties by name and read or write them by kind. Event
 * properties bind an object to a method key, so a method found by name and one bound in code
 * compare equal. GetClass and CreateComponent let a class chosen by name be constructed.
 */
#include "vcl/Component.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

namespace {

// TShape gets names and ordinals 0 to 2, and TShapes is a set of it; EnumAndSetNames checks both.
VCL_ENUM(TShape, shCircle, shSquare, shTriangle)
VCL_SET(TShapes, TShape)

// A base that declares everything and publishes only Kind, and a descendant that publishes a subset
// in its own order: the way a custom base class and its ready-to-use descendant split the work.
class TGadgetBase : public TComponent {
    VCL_CLASS(TGadgetBase, TComponent)
public:
    using TComponent::TComponent;
    // Fields are public so tests can check what a setter stored without going through the
    // property.
    String FTitle;
    Integer FCount = 3;
    bool FActive = false;
    TShape FShape = shSquare;
    TShapes FShapes;
    double FRatio = 0;
    char FDelim = '\t';
    TNotifyEvent FOnPing;
    String Kind() const { return "gadget"; }
    // The setter appends "!", so a test can tell that it ran, not a direct field store.
    void SetTitle(const String& V) { FTitle = V + "!"; }
    void SetCount(Integer V)
    {
        // The check comes before the store, so a rejected value leaves FCount at 3.
        if (V < 0)
            throw EConvertError("negative");
        FCount = V;
    }
};

class TGadget : public TGadgetBase {
    VCL_CLASS(TGadget, TGadgetBase)
public:
    using TGadgetBase::TGadgetBase;
    void Ping(TObject*) { ++Pings; }
    // Exists only so an event bound to it can be shown unequal to one bound to Ping.
    void Other(TObject*) {}
    int Pings = 0;
};

VCL_IMPLEMENT_CLASS(TGadgetBase);
VCL_IMPLEMENT_CLASS(TGadget);

void TGadgetBase::DeclareProperties(TClassInfo& c)
{
    // A null setter makes Kind read-only; Property also publishes it, which is why Kind appears in
    // the base class's list.
    c.Property("Kind", &TGadgetBase::Kind, nullptr);
    c.Declare("Title", &TGadgetBase::FTitle, &TGadgetBase::SetTitle);
    // Default(3) matches the field's initial value and is recorded on the property info.
    c.Declare("Count", &TGadgetBase::FCount, &TGadgetBase::SetCount).Default(3);
    c.Declare("Active", &TGadgetBase::FActive, &TGadgetBase::FActive).Default(0);
    c.Declare("Shape", &TGadgetBase::FShape, &TGadgetBase::FShape).Default(shSquare);
    c.Declare("Shapes", &TGadgetBase::FShapes, &TGadgetBase::FShapes);
    c.Declare("Ratio", &TGadgetBase::FRatio, &TGadgetBase::FRatio);
    c.Declare("Delim", &TGadgetBase::FDelim, &TGadgetBase::FDelim);
    c.Declare("OnPing", &TGadgetBase::FOnPing, &TGadgetBase::FOnPing);
}

void TGadget::DeclareProperties(TClassInfo& c)
{
    // The base class declares these properties without publishing them; the list follows this
    // Publish order, with Count before Title.
    c.Publish("Count");
    c.Publish("Title");
    c.Publish("Active");
    c.Publish("Shape");
    c.Publish("Shapes");
    c.Publish("Ratio");
    c.Publish("Delim");
    c.Publish("OnPing");
    // Registers Ping under its name so an event can be bound to it by name.
    c.Method("Ping", &TGadget::Ping);
}

std::vector<String> Names(const TPropList& List)
{
    std::vector<String> Result;
    for (PPropInfo P : List)
        Result.push_back(P->Name);
    return Result;
}

TEST(TypInfo, PublishedOrderIsAncestorsFirstThenOwnInDeclarationOrder)
{
    // Name and Tag come from TComponent and always lead the list.
    EXPECT_EQ(Names(GetPropList(TGadgetBase::StaticClass())), (std::vector<String>{"Name", "Tag", "Kind"}));
    EXPECT_EQ(Names(GetPropList(TGadget::StaticClass())),
              (std::vector<String>{"Name", "Tag", "Kind", "Count", "Title", "Active", "Shape", "Shapes", "Ratio",
                                   "Delim", "OnPing"}));
}

TEST(TypInfo, KindsAndFilters)
{
    struct Row {
        const char* Name;
        TTypeKind Kind;
        const char* TypeName;
    } Rows[] = {
        {"Name", tkLString, "string"}, {"Tag", tkInteger, "Integer"},  {"Active", tkEnumeration, "Boolean"},
        {"Shape", tkEnumeration, "TShape"}, {"Shapes", tkSet, "TShapes"}, {"Ratio", tkFloat, "Double"},
        {"Delim", tkChar, "Char"},          {"OnPing", tkMethod, "TNotifyEvent"},
    };
    TGadget G(nullptr);
    for (const Row& R : Rows) {
        // Property lookup ignores case, so the lower-cased names still resolve.
        PPropInfo P = GetPropInfo(&G, AnsiLowerCase(R.Name));
        ASSERT_NE(P, nullptr) << R.Name;
        EXPECT_EQ(P->Kind(), R.Kind) << R.Name;
        EXPECT_EQ(P->PropType->Name, R.TypeName) << R.Name;
    }
    // The string filter keeps Name, Kind and Title in published order.
    EXPECT_EQ(Names(GetPropList(&G, tkStrings)), (std::vector<String>{"Name", "Kind", "Title"}));
    // tkProperties filters out exactly one of the eleven published properties.
    EXPECT_EQ(GetPropList(&G, tkProperties).size(), GetPropList(&G).size() - 1);
}

TEST(TypInfo, ReadAndWriteByKind)
{
    TGadget G(nullptr);
    SetStrProp(&G, "Title", "Hello");
    EXPECT_EQ(G.FTitle, "Hello!") << "the setter runs";
    SetOrdProp(&G, "Count", 7);
    EXPECT_EQ(GetOrdProp(&G, "Count"), 7);
    // Enum value names match case-insensitively.
    SetEnumProp(&G, GetPropInfo(&G, "Shape"), "shtriangle");
    EXPECT_EQ(G.FShape, shTriangle);
    SetSetProp(&G, GetPropInfo(&G, "Shapes"), "[shCircle, shTriangle]");
    EXPECT_EQ(G.FShapes, (TShapes{shCircle, shTriangle}));
    // Parsing accepts spaces after commas; output has none and keeps the brackets when the last
    // argument is true.
    EXPECT_EQ(GetSetProp(&G, GetPropInfo(&G, "Shapes"), true), "[shCircle,shTriangle]");
    SetOrdProp(&G, "Active", 1);
    EXPECT_TRUE(G.FActive);
    SetFloatProp(&G, GetPropInfo(&G, "Ratio"), 1.5);
    EXPECT_DOUBLE_EQ(G.FRatio, 1.5);
    // A char property is read as a one-character string.
    EXPECT_EQ(GetStrProp(&G, "Delim"), "\t");
    EXPECT_EQ(GetStrProp(&G, "Kind"), "gadget");
}

TEST(TypInfo, ErrorsReachTheCaller)
{
    TGadget G(nullptr);
    EXPECT_THROW(SetOrdProp(&G, "Count", -1), EConvertError) << "a throwing setter";
    // The setter threw, so the field keeps its default.
    EXPECT_EQ(G.FCount, 3);
    EXPECT_THROW(SetStrProp(&G, "Kind", "x"), EPropertyError) << "read-only";
    EXPECT_THROW(SetStrProp(&G, "Count", "x"), EPropertyError) << "wrong kind";
    EXPECT_THROW(GetStrProp(&G, "Missing"), EPropertyError);
    EXPECT_THROW(SetEnumProp(&G, GetPropInfo(&G, "Shape"), "shHexagon"), EPropertyError);
    // A kind filter that excludes the property gives nullptr rather than an exception.
    EXPECT_EQ(GetPropInfo(&G, "Count", tkStrings), nullptr) << "kind filter";
}

TEST(TypInfo, DefaultsAreCopiedPerPublisher)
{
    PPropInfo Count = GetPropInfo(TGadget::StaticClass(), "Count");
    // TGadget's entry carries the default declared in the base class.
    ASSERT_TRUE(Count->HasDefault);
    EXPECT_EQ(Count->DefaultValue, 3);
    EXPECT_FALSE(GetPropInfo(TGadget::StaticClass(), "Title")->HasDefault);
}

TEST(TypInfo, EventsBindByNameCompareAndRoundTripThroughTheProperty)
{
    TGadget G(nullptr);
    // Method names are found case-insensitively.
    const TMethodEntry* Ping = TGadget::StaticClass()->FindMethod("PING");
    ASSERT_NE(Ping, nullptr);
    PPropInfo OnPing = GetPropInfo(&G, "OnPing");
    SetMethodProp(&G, OnPing, TMethod{&G, Ping->Key});
    G.FOnPing(&G);
    EXPECT_EQ(G.Pings, 1);

    TMethod Read = GetMethodProp(&G, OnPing);
    EXPECT_EQ(Read.Data, &G);
    EXPECT_EQ(G.ClassType()->FindMethod(Read.Code)->Name, "Ping") << "a method maps back to its name";

    // Equality compares both the object and the method, so a binding made in code equals one made
    // by name.
    EXPECT_TRUE(G.FOnPing == TNotifyEvent(&G, &TGadget::Ping)) << "bound in code equals bound by name";
    EXPECT_FALSE(G.FOnPing == TNotifyEvent(&G, &TGadget::Other));
    TGadget H(nullptr);
    EXPECT_FALSE(G.FOnPing == TNotifyEvent(&H, &TGadget::Ping));

    int Calls = 0;
    TNotifyEvent Lambda([&](TObject*) { ++Calls; });
    TNotifyEvent Copy = Lambda;
    EXPECT_TRUE(Copy == Lambda);
    // A function object equals only its own copies; an identical lambda is still different.
    EXPECT_FALSE(Lambda == TNotifyEvent([&](TObject*) { ++Calls; }));
    Copy(nullptr);
    EXPECT_EQ(Calls, 1);
    EXPECT_FALSE(G.ClassType()->FindMethod(Lambda.AsMethod().Code)) << "a function object has no name";

    // An empty TMethod clears the event, which then tests false.
    SetMethodProp(&G, OnPing, TMethod{});
    EXPECT_FALSE(G.FOnPing);
}

// A class declared while the program runs, as a form designer declares a developer's form class:
// its methods have no code, bind to any event and do nothing when fired.
class TRunTimeGadget : public TGadget {
public:
    // ClassType reports the class built at run time, while the C++ object underneath stays a
    // TGadget.
    TRunTimeGadget(TClass Declared) : TGadget(nullptr), FDeclared(Declared) {}
    TClass ClassType() const override { return FDeclared; }

private:
    TClass FDeclared;
};

TEST(TypInfo, MethodsAddedAtRunTimeBindByNameAndDoNothing)
{
    TClassInfo Declared("TMyGadget", TGadget::StaticClass());
    const TMethodKey Key = TMethodKey::Unique();
    Declared.AddMethod({"GadgetPing", Key, {}});
    // A second name differing only in case is ignored; FindMethod keeps the first.
    Declared.AddMethod({"gadgetping", TMethodKey::Unique(), {}});
    TRunTimeGadget G(&Declared);
    EXPECT_EQ(G.ClassName(), "TMyGadget");
    EXPECT_TRUE(G.InheritsFrom(TGadget::StaticClass()));

    PPropInfo OnPing = GetPropInfo(&G, "OnPing");
    SetMethodProp(&G, OnPing, TMethod{&G, Key});
    G.FOnPing(&G);
    // A method added with no code does nothing when fired, so Pings stays 0.
    EXPECT_EQ(G.Pings, 0);
    EXPECT_EQ(G.ClassType()->FindMethod(GetMethodProp(&G, OnPing).Code)->Name, "GadgetPing")
        << "a name added twice keeps its first method";
    EXPECT_EQ(G.ClassType()->FindMethod("Ping")->Name, "Ping") << "the ancestors' methods stay";
}

TEST(TypInfo, ClassRegistryCreatesThroughTheMostDerivedConstructor)
{
    EXPECT_EQ(GetClass("tgadget"), TGadget::StaticClass());
    EXPECT_EQ(GetClass("TNoSuchThing"), nullptr);
    EXPECT_THROW(FindClass("TNoSuchThing"), EClassNotFound);

    TComponent Owner(nullptr);
    // CreateComponent builds the class found by name with its most derived constructor and passes
    // the owner on.
    TComponent* Made = CreateComponent(GetClass("TGadget"), &Owner);
    EXPECT_EQ(Made->ClassName(), "TGadget");
    EXPECT_TRUE(Made->Is<TGadgetBase>());
    EXPECT_FALSE(Owner.Is<TGadget>());
    EXPECT_EQ(Made->Owner(), &Owner);
    EXPECT_TRUE(TGadget::StaticClass()->InheritsFrom(TComponent::StaticClass()));
}

TEST(TypInfo, EnumAndSetNames)
{
    PTypeInfo Shape = TypeInfo<TShape>();
    EXPECT_EQ(GetEnumName(Shape, 2), "shTriangle");
    // An index past the last value gives "", and an unknown name gives -1.
    EXPECT_EQ(GetEnumName(Shape, 3), "");
    EXPECT_EQ(GetEnumValue(Shape, "SHSQUARE"), 1);
    EXPECT_EQ(GetEnumValue(Shape, "nope"), -1);
    EXPECT_EQ(GetEnumName(TypeInfo<bool>(), 1), "True");
    // The empty set and "[]" convert into each other.
    EXPECT_EQ(SetToString(TypeInfo<TShapes>(), 0, true), "[]");
    EXPECT_EQ(StringToSet(TypeInfo<TShapes>(), "[]"), 0u);
}

} // namespace

namespace {
// A class whose published property is typed as the class itself: its class information must
// exist before its properties are declared.
class TLinkNode : public TComponent {
    VCL_CLASS(TLinkNode, TComponent)
public:
    using TComponent::TComponent;
    TLinkNode* FNext = nullptr;
};
VCL_IMPLEMENT_CLASS(TLinkNode);
void TLinkNode::DeclareProperties(TClassInfo& c)
{
    // The property's type is the class being declared, so its class information must exist before
    // this line runs.
    c.Property("Next", &TLinkNode::FNext, &TLinkNode::FNext);
}

TEST(TypInfo, APropertyTypedAsItsOwnClass)
{
    PPropInfo Next = GetPropInfo(TLinkNode::StaticClass(), "Next");
    ASSERT_NE(Next, nullptr);
    EXPECT_EQ(Next->PropType->ClassType, TLinkNode::StaticClass());
    EXPECT_EQ(Next->PropType->Name, "TLinkNode");
}
} // namespace
