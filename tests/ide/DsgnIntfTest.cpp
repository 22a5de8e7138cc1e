// The design-time interface on its own: which editor a component and a property get, the values
// of the property editors by kind, and method type data.
#include "ide/DsgnIntf.h"

#include "vcl/Graphics.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The Mood editor lists these values in declaration order (gmCalm, gmBusy, gmAsleep).
VCL_ENUM(TGadgetMood, gmCalm, gmBusy, gmAsleep)

class TBaseGadget : public TComponent {
    VCL_CLASS(TBaseGadget, TComponent)
public:
    // The gadget owns both lists and frees them; the setters copy with Assign, so the list that
    // GetObjectValue returns stays the gadget's own.
    explicit TBaseGadget(TComponent* AOwner) : TComponent(AOwner), FItems(new TStringList), FLines(new TStringList) {}
    ~TBaseGadget() override
    {
        FItems->Free();
        FLines->Free();
    }
    TStrings* Items() const { return FItems; }
    void SetItems(TStrings* Value) { FItems->Assign(Value); }
    TStringList* Lines() const { return FLines; }
    void SetLines(TStringList* Value) { FLines->Assign(Value); }
    TGadgetMood Mood = gmCalm;
    TColor Color = clBtnFace;
    Integer Count = 0;
    char Delim = '\t';
    bool Active = false;
    // The Partner editor resolves a typed name among the components of the designer's root, so
    // "Buddy" finds the gadget that Root owns.
    TBaseGadget* Partner = nullptr;

private:
    TStringList* FItems;
    TStringList* FLines;
};

class TDerivedGadget : public TBaseGadget {
    VCL_CLASS(TDerivedGadget, TBaseGadget)
public:
    using TBaseGadget::TBaseGadget;
};

class TOtherGadget : public TComponent {
    VCL_CLASS(TOtherGadget, TComponent)
public:
    using TComponent::TComponent;
};

VCL_IMPLEMENT_CLASS(TBaseGadget);
VCL_IMPLEMENT_CLASS(TDerivedGadget);
VCL_IMPLEMENT_CLASS(TOtherGadget);

void TBaseGadget::DeclareProperties(TClassInfo& c)
{
    c.Property("Items", &TBaseGadget::Items, &TBaseGadget::SetItems);
    c.Property("Lines", &TBaseGadget::Lines, &TBaseGadget::SetLines);
    c.Property("Mood", &TBaseGadget::Mood, &TBaseGadget::Mood).Default(gmCalm);
    // With colour type info the editor shows colour names, so a typed 255 is shown as clRed.
    c.Property("Color", &TBaseGadget::Color, &TBaseGadget::Color).Type(TColorTypeInfo());
    c.Property("Count", &TBaseGadget::Count, &TBaseGadget::Count);
    c.Property("Delim", &TBaseGadget::Delim, &TBaseGadget::Delim);
    c.Property("Active", &TBaseGadget::Active, &TBaseGadget::Active);
    c.Property("Partner", &TBaseGadget::Partner, &TBaseGadget::Partner);
}
// Declares nothing of its own; the tests still find Items and Lines on it through TBaseGadget.
void TDerivedGadget::DeclareProperties(TClassInfo&) {}
void TOtherGadget::DeclareProperties(TClassInfo&) {}

// Its single verb is the Tag character, so GetVerb(0) tells which registration was chosen.
template <char Tag> class TTaggedEditor : public TComponentEditor {
public:
    using TComponentEditor::TComponentEditor;
    Integer GetVerbCount() override { return 1; }
    String GetVerb(Integer) override { return String(1, Tag); }
};

// GetValue gives only the Tag character, to tell which property registration was chosen.
template <char Tag> class TTaggedProperty : public TClassProperty {
public:
    String GetValue() override { return String(1, Tag); }
};

// A designer that only counts its modified notices and knows its root.
struct TCountingDesigner : IFormDesigner {
    // Handed back by GetRoot, and GetSelection returns it too.
    TComponent* Root = nullptr;
    int Modifications = 0;
    bool IsDesignMsg(TControl*, const TDesignMessage&) override { return false; }
    void Modified() override { ++Modifications; }
    void Notification(TComponent*, TOperation) override {}
    void ValidateRename(TComponent*, const String&, const String&) override {}
    TMethod CreateMethod(const String&, std::span<const Byte>) override { return {}; }
    bool MethodExists(const String&) override { return false; }
    void ShowMethod(const String&) override {}
    String GetMethodName(const TMethod&) override { return ""; }
    TComponent* GetRoot() override { return Root; }
    String UniqueName(const String&) override { return ""; }
    void SelectComponent(TComponent*) override {}
    TComponent* GetSelection() override { return Root; }
};

struct DsgnIntfTest : ::testing::Test {
    // Everything registered during a test is recorded under this package number, and TearDown
    // removes it with UnregisterPackageEditors, so no registration reaches the next test.
    static constexpr Integer Registrations = 9999;
    void SetUp() override { SetRegisteringPackage(Registrations); }
    void TearDown() override
    {
        SetRegisteringPackage(0);
        UnregisterPackageEditors(Registrations);
    }
    // Only for components that get a tagged editor: the default editor has no verbs, so GetVerb(0)
    // would ask for a verb that does not exist.
    String EditorOf(TComponent* Component) { return GetComponentEditor(Component, nullptr)->GetVerb(0); }
    String PropertyEditorOf(TComponent* Component, const char* Property)
    {
        return GetPropertyEditor({Component}, Component->ClassType(), GetPropInfo(Component, Property), nullptr)->GetValue();
    }
};

TEST_F(DsgnIntfTest, TheLatestMatchingRegistrationWinsAndDescendantsMatch)
{
    TBaseGadget Base(nullptr);
    TDerivedGadget Derived(nullptr);
    TOtherGadget Other(nullptr);
    // Trace: A for TBaseGadget, then B for TDerivedGadget, then C for TBaseGadget again; Derived
    // gets A, then B, then C, because the newest registration that matches its class or an
    // ancestor wins.
    RegisterComponentEditor(TBaseGadget::StaticClass(), ComponentEditorClass<TTaggedEditor<'A'>>);
    EXPECT_EQ(EditorOf(&Derived), "A") << "a descendant takes its ancestor's editor";
    RegisterComponentEditor(TDerivedGadget::StaticClass(), ComponentEditorClass<TTaggedEditor<'B'>>);
    EXPECT_EQ(EditorOf(&Derived), "B");
    EXPECT_EQ(EditorOf(&Base), "A");
    RegisterComponentEditor(TBaseGadget::StaticClass(), ComponentEditorClass<TTaggedEditor<'C'>>);
    EXPECT_EQ(EditorOf(&Derived), "C") << "the latest matching registration wins";
    EXPECT_EQ(GetComponentEditor(&Other, nullptr)->GetVerbCount(), 0) << "the default editor has no verbs";

    struct TPropertyCase {
        PTypeInfo Type;
        TClass Class;
        const char* Name;
        char Tag;
    };
    // 'i' is for TStrings properties named Items on TBaseGadget; 'd' is for any TStrings property
    // of TDerivedGadget (empty name); 'l' is for TStringList properties named Lines on any class
    // (null class).
    const TPropertyCase Registered[] = {
        {TypeInfo<TStrings*>(), TBaseGadget::StaticClass(), "Items", 'i'},
        {TypeInfo<TStrings*>(), TDerivedGadget::StaticClass(), "", 'd'},
        {TypeInfo<TStringList*>(), nullptr, "Lines", 'l'},
    };
    for (const TPropertyCase& Case : Registered) {
        // The tag chooses a template instance by hand, because a template argument must be a
        // compile-time constant.
        TPropertyEditorClass Class = Case.Tag == 'i'   ? PropertyEditorClass<TTaggedProperty<'i'>>
                                     : Case.Tag == 'd' ? PropertyEditorClass<TTaggedProperty<'d'>>
                                                       : PropertyEditorClass<TTaggedProperty<'l'>>;
        RegisterPropertyEditor(Case.Type, Case.Class, Case.Name, Class);
    }
    EXPECT_EQ(PropertyEditorOf(&Base, "Items"), "i");
    EXPECT_EQ(PropertyEditorOf(&Derived, "Items"), "d") << "every property of the type on that class";
    // The 'd' entry is bound to TDerivedGadget and so does not match the base gadget; only 'l'
    // matches.
    EXPECT_EQ(PropertyEditorOf(&Base, "Lines"), "l") << "every class; a TStringList is no TStrings editor's match here";
    // Both 'd' and 'l' match here, and 'l' was registered after 'd'.
    EXPECT_EQ(PropertyEditorOf(&Derived, "Lines"), "l") << "the latest: a TStringList property matches TStrings too";
    // Registered with TStrings, no class and the name in lower case, this entry still matches the
    // TStringList property Lines, and as the newest it wins.
    RegisterPropertyEditor(TypeInfo<TStrings*>(), nullptr, "lines", PropertyEditorClass<TTaggedProperty<'x'>>);
    EXPECT_EQ(PropertyEditorOf(&Base, "Lines"), "x") << "names compare ignoring case, descendant types match";
}

TEST_F(DsgnIntfTest, DefaultEditorsShowAndTakeValuesByKind)
{
    TComponent Root(nullptr);
    Root.SetName("Form1");
    (new TBaseGadget(&Root))->SetName("Buddy");
    // Not owned by Root; Partner names resolve through the designer's root, not through the
    // gadget's owner.
    TBaseGadget Gadget(nullptr);
    TCountingDesigner Designer;
    Designer.Root = &Root;
    auto Editor = [&](const char* Name) {
        return GetPropertyEditor({&Gadget}, Gadget.ClassType(), GetPropInfo(&Gadget, Name), &Designer);
    };
    struct TValueCase {
        const char* Property;
        const char* Typed;
        const char* Shown;
    };
    // Each typed value is shown back in canonical form: GMASLEEP as gmAsleep, 255 as clRed, " 42 "
    // as 42, and the tab character as #9; an empty Partner clears it.
    const TValueCase Cases[] = {
        {"Mood", "gmBusy", "gmBusy"},       {"Mood", "GMASLEEP", "gmAsleep"}, {"Color", "clRed", "clRed"},
        {"Color", "255", "clRed"},          {"Count", " 42 ", "42"},          {"Delim", ";", ";"},
        {"Delim", "#9", "#9"},              {"Active", "True", "True"},       {"Partner", "Buddy", "Buddy"},
        {"Partner", "", ""},
    };
    for (const TValueCase& Case : Cases) {
        auto E = Editor(Case.Property);
        E->SetValue(Case.Typed);
        EXPECT_EQ(E->GetValue(), Case.Shown) << Case.Property << " = " << Case.Typed;
    }
    // Ten cases, and each successful SetValue calls Modified once.
    EXPECT_EQ(Designer.Modifications, 10) << "every change tells the designer";
    // An unknown enum name, a non-number, two characters for a char, and a name that is not among
    // the root's components are all refused with EPropertyError.
    for (auto [Property, Bad] : {std::pair{"Mood", "gmHungry"}, {"Count", "many"}, {"Delim", "ab"}, {"Partner", "Nobody"}})
        EXPECT_THROW(Editor(Property)->SetValue(Bad), EPropertyError) << Property << " = " << Bad;

    std::vector<String> Moods;
    Editor("Mood")->GetValues([&](const String& Name) { Moods.push_back(Name); });
    EXPECT_EQ(Moods, (std::vector<String>{"gmCalm", "gmBusy", "gmAsleep"}));
    EXPECT_TRUE(Editor("Mood")->GetAttributes().Contains(paValueList));
    auto Items = Editor("Items");
    // A class-type property shows its type name in parentheses and offers sub-properties, not a
    // dialog.
    EXPECT_EQ(Items->GetValue(), "(TStrings)");
    EXPECT_TRUE(Items->GetAttributes().Contains(paSubProperties));
    EXPECT_FALSE(Items->GetAttributes().Contains(paDialog));
    EXPECT_EQ(Items->GetComponent(0), &Gadget);
    EXPECT_EQ(Items->GetName(), "Items");
    EXPECT_EQ(Items->GetObjectValue(), Gadget.Items());
}

TEST_F(DsgnIntfTest, MethodTypeDataRoundTripsAndBadDataIsRefused)
{
    const TMethodSignature Event{mkProcedure, {{{}, "Sender", "TObject"}}, ""};
    const std::vector<Byte> Data = MethodTypeData(Event);
    // The first 17 bytes are compared: a kind byte, a parameter count, then for the parameter a
    // flags byte, a length-prefixed name and the start of a length-prefixed type name.
    EXPECT_EQ(std::vector<Byte>(Data.begin(), Data.begin() + 17),
              (std::vector<Byte>{0, 1, 0, 6, 'S', 'e', 'n', 'd', 'e', 'r', 7, 'T', 'O', 'b', 'j', 'e', 'c'}));
    const TMethodSignature Key{mkFunction, {{{}, "Sender", "TObject"}, {{pfVar}, "Key", "Word"}}, "Boolean"};
    const TMethodSignature Read = ParseMethodTypeData(MethodTypeData(Key));
    EXPECT_EQ(Read.Kind, mkFunction);
    ASSERT_EQ(Read.Params.size(), 2u);
    EXPECT_TRUE(Read.Params[1].Flags.Contains(pfVar));
    EXPECT_EQ(Read.Params[1].Name, "Key");
    EXPECT_EQ(Read.ResultType, "Boolean");
    // A default signature turns into data that parses back with no parameters.
    EXPECT_TRUE(ParseMethodTypeData(MethodTypeData({})).Params.empty());

    // Refused: empty data, a kind alone, a count of one with no parameter, a name cut off after
    // one of its six letters, a zero-length name, and the two bytes 3, 0.
    const std::vector<std::vector<Byte>> Bad = {
        {}, {0}, {0, 1}, {0, 1, 0, 6, 'S'}, {0, 1, 0, 0, 7, 'T', 'O', 'b', 'j', 'e', 'c', 't'}, {3, 0},
    };
    for (const std::vector<Byte>& Data : Bad)
        EXPECT_THROW(ParseMethodTypeData(Data), EDesignError) << Data.size() << " bytes";
}

} // namespace
