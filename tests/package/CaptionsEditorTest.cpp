// The captions component editor and the store property editors: which store each verb and each
// property opens, and what happens around the grid editor (collecting, the modified notice,
// applying the language) on Apply, on Cancel and when something goes wrong.
#include "PackageTestSupport.h"

#include "package/CaptionsEditor.h"

#include "editors/NewCapt.h"
#include "engine/mlLngTLV.h"

#include "vcl/StdCtrls.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

#include <algorithm>

namespace {

// One verb per row: its index and menu caption, then the caption, section type and store name the
// grid editor is expected to log.
struct TVerbCase {
    Integer Verb;
    const char* Caption;
    const char* ACaption;
    const char* SectionType;
    const char* Store;
};

// Eleven entries in verb order, so verbs 0 to 10 are valid and GetVerbCount must say 11.
const TVerbCase VerbCases[] = {
    {0, "Ca&ptions Editor...", "Captions", "stCaptions", "Captions"},
    {1, "&Hints Editor...", "Hints", "stHints", "Hints"},
    {2, "&DisplayLabels Editor...", "DisplayLabels", "stDisplayLabels", "DisplayLabels"},
    {3, "S&trings Editor...", "Strings", "stStrings", "Strings"},
    {4, "Fo&nts Editor...", "Fonts", "stFonts", "Fonts"},
    {5, "M&ultiLines Editor...", "MultiLines", "stMultiLines", "MultiLines"},
    {6, "D&lgsCaptions Editor...", "DlgsCaptions", "stDlgsCaptions", "DlgsCaptions"},
    {7, "Other str&ings Editor...", "Other strings", "stOtherStrings", "OtherStrings"},
    {8, "System locales Editor...", "Locales", "stLocales", "Locales"},
    {9, "CharSet Editor...", "CharSets", "stCharSets", "CharSets"},
    {10, "Collections Editor...", "Collections", "stCollections", "Collections"},
};

// The log of a successful edit: collect, the editor opened with caption and section type, the
// store assigned, the modified notice, apply; with Collecting false the first and last entries are
// left out.
TLog Applied(const String& ACaption, const String& SectionType, const String& Store, bool Collecting = true)
{
    TLog Expected;
    if (Collecting)
        Expected.push_back("collect");
    Expected.insert(Expected.end(), {"edit " + ACaption, "type " + SectionType, Store + " assigned", "modified"});
    if (Collecting)
        Expected.push_back("apply");
    return Expected;
}

using CaptionsEditorTest = PackageTest;

TEST_F(CaptionsEditorTest, EachVerbOpensItsStoreAndApplyMarksTheFormAndAppliesTheLanguage)
{
    TmlLang* Lang = AddLang<TmlLang>("mlLang1");
    TCaptionsEditor Editor(Lang, &Designer);
    ASSERT_EQ(Editor.GetVerbCount(), 11);
    for (const TVerbCase& C : VerbCases) {
        SCOPED_TRACE(C.Caption);
        EXPECT_EQ(Editor.GetVerb(C.Verb), C.Caption);
        Log.clear();
        // The log and the Editing flag are reset before each verb so nothing carries over from the
        // previous run.
        Editing = false;
        AnswerGridEditor(true);
        Editor.ExecuteVerb(C.Verb);
        // Every verb collects and applies, dialog captions and locales included, unlike their
        // property editors further down.
        EXPECT_EQ(Log, Applied(C.ACaption, C.SectionType, C.Store)) << "dialog captions and locales alike";
    }
}

TEST_F(CaptionsEditorTest, ADoubleClickOpensTheCaptions)
{
    TmlLang* Lang = AddLang<TmlLang>("mlLang1");
    TCaptionsEditor Editor(Lang, &Designer);
    AnswerGridEditor(true);
    // Edit, the double-click action, runs the same way as verb 0.
    Editor.Edit();
    EXPECT_EQ(Log, Applied("Captions", "stCaptions", "Captions"));
}

TEST_F(CaptionsEditorTest, CancelNeitherMarksNorAppliesAndKeepsWhatWasCollected)
{
    TmlLang* Lang = AddLang<TmlLang>("mlLang1");
    TCaptionsEditor Editor(Lang, &Designer);
    // The grid editor is answered with Cancel.
    AnswerGridEditor(false);
    Editor.ExecuteVerb(0);
    // Collecting happens before the editor opens, so its lines stay in the store though nothing is
    // assigned, marked or applied.
    EXPECT_EQ(Log, (TLog{"collect", "edit Captions", "type stCaptions"}));
    const std::vector<String> Lines = Lang->Captions()->ToVector();
    EXPECT_TRUE(std::any_of(Lines.begin(), Lines.end(), [](const String& Line) { return Line.starts_with("Button1\t"); }))
        << "the line collected for Button1 stays";
}

TEST_F(CaptionsEditorTest, AVerbOutsideTheTableDoesNothingAndForgetsAnEarlierApply)
{
    TmlLang* Lang = AddLang<TmlLang>("mlLang1");
    TCaptionsEditor Editor(Lang, &Designer);
    // -1 is below the verb table, 11 just past it, 1000 far past it.
    for (Integer Verb : {-1, 11, 1000}) {
        // OK is set beforehand; ExecuteVerb clears it even for a verb out of range, so an earlier
        // Apply is not acted on.
        NewCapt::OK = true;
        Editor.ExecuteVerb(Verb);
        EXPECT_FALSE(NewCapt::OK) << Verb;
        EXPECT_EQ(Editor.GetVerb(Verb), "");
    }
    // No collecting, editor or notice for any of them.
    EXPECT_TRUE(Log.empty());
}

TEST_F(CaptionsEditorTest, AComponentThatIsNoLanguageComponentIsRefusedBeforeAnythingRuns)
{
    AddLang<TmlLang>("mlLang1");
    TComponent* NotALanguage = Owner->FindComponent("Button1");
    // A component of another class and a null pointer both fail the cast to the language class.
    for (TComponent* Component : {NotALanguage, static_cast<TComponent*>(nullptr)}) {
        TCaptionsEditor Editor(Component, &Designer);
        try {
            Editor.ExecuteVerb(0);
            ADD_FAILURE() << "no exception";
        } catch (const EInvalidCast& E) {
            EXPECT_EQ(E.Message(), "Invalid class typecast");
        }
    }
    // The property editor on a component that is no language component fails the same way.
    THintsProperty Property;
    Property.Initialize(&Designer, {NotALanguage}, GetPropInfo(NotALanguage, "Font"));
    EXPECT_THROW(Property.Edit(), EInvalidCast);
    EXPECT_TRUE(Log.empty()) << "no collecting, no editor, no notice";
}

TEST_F(CaptionsEditorTest, AnExceptionInTheGridEditorLeavesTheVerbAfterTheWindowIsGone)
{
    TmlLang* Lang = AddLang<TmlLang>("mlLang1");
    TCaptionsEditor Editor(Lang, &Designer);
    const Integer Forms = Screen->FormCount();
    // Taking the applied lines fails.
    static_cast<TStringList*>(Lang->Hints())->OnChange = [this](TObject*) {
        if (Editing)
            throw EStringListError("The store refused the lines");
    };
    AnswerGridEditor(true);
    try {
        Editor.ExecuteVerb(1);
        ADD_FAILURE() << "no exception";
    } catch (const EStringListError& E) {
        EXPECT_EQ(E.Message(), "The store refused the lines");
    }
    // The exception ends the verb before the notice and before applying.
    EXPECT_EQ(Log, (TLog{"collect", "edit Hints", "type stHints"})) << "no notice, no applying";
    // The grid editor's form is gone again although the verb ended with an exception.
    EXPECT_EQ(Screen->FormCount(), Forms);
}

// --- The property editors ---

struct TPropertyCase {
    const char* Property;
    TPropertyEditorClass EditorClass;
    const char* ACaption;
    const char* SectionType;
    // False for the two stores whose property editors neither collect nor apply.
    bool CollectsAndApplies;
};

// The logged store name is the property name, so "OtherStrings" is assigned while the editor opens
// with the caption "Other strings".
const TPropertyCase PropertyCases[] = {
    {"Captions", PropertyEditorClass<TCaptionsProperty>, "Captions", "stCaptions", true},
    {"Hints", PropertyEditorClass<THintsProperty>, "Hints", "stHints", true},
    {"DisplayLabels", PropertyEditorClass<TDisplayLabelsProperty>, "DisplayLabels", "stDisplayLabels", true},
    {"Strings", PropertyEditorClass<TmlStringsProperty>, "Strings", "stStrings", true},
    {"Fonts", PropertyEditorClass<TFontsProperty>, "Fonts", "stFonts", true},
    {"MultiLines", PropertyEditorClass<TMultiLinesProperty>, "MultiLines", "stMultiLines", true},
    {"DlgsCaptions", PropertyEditorClass<TDlgsCaptionsProperty>, "DlgsCaptions", "stDlgsCaptions", false},
    {"OtherStrings", PropertyEditorClass<TOthersProperty>, "Other strings", "stOtherStrings", true},
    {"Locales", PropertyEditorClass<TLocalesProperty>, "Locales", "stLocales", false},
    {"CharSets", PropertyEditorClass<TCharSetsProperty>, "CharSets", "stCharSets", true},
    {"Collections", PropertyEditorClass<TCollectionsProperty>, "Collections", "stCollections", true},
};

// Creates an editor of the given class on one instance and the named property; TFreeDeleter frees
// it when the pointer goes out of scope.
std::unique_ptr<TPropertyEditor, TFreeDeleter> MakeEditor(TPropertyEditorClass EditorClass, IFormDesigner* Designer,
                                                         TPersistent* Instance, const String& Property)
{
    std::unique_ptr<TPropertyEditor, TFreeDeleter> Editor(EditorClass());
    Editor->Initialize(Designer, {Instance}, GetPropInfo(Instance, Property));
    return Editor;
}

using StorePropertyTest = PackageTest;

TEST_F(StorePropertyTest, EachEditorOpensItsStoreAndOnlyDialogCaptionsAndLocalesSkipCollectingAndApplying)
{
    TmlLang* Lang = AddLang<TmlLang>("mlLang1");
    for (const TPropertyCase& C : PropertyCases) {
        SCOPED_TRACE(C.Property);
        auto Editor = MakeEditor(C.EditorClass, &Designer, Lang, C.Property);
        const TPropertyAttributes Attributes = Editor->GetAttributes();
        TClassProperty Plain;
        Plain.Initialize(&Designer, {Lang}, GetPropInfo(Lang, C.Property));
        EXPECT_TRUE(Attributes.Contains(paDialog));
        EXPECT_FALSE(Attributes.Contains(paSubProperties));
        // Each store editor adds the dialog attribute and drops subproperties; its other
        // attributes must equal those a plain class property editor reports for the same property.
        EXPECT_EQ(Attributes - TPropertyAttributes{paDialog},
                  Plain.GetAttributes() - TPropertyAttributes{paSubProperties})
            << "the rest is the class property's";
        Log.clear();
        Editing = false;
        AnswerGridEditor(true);
        Editor->Edit();
        // Dialog captions and locales log without collect and apply; every other editor logs both.
        EXPECT_EQ(Log, Applied(C.ACaption, C.SectionType, C.Property, C.CollectsAndApplies));
    }
}

TEST_F(StorePropertyTest, CancelGivesNoNotice)
{
    TmlLang* Lang = AddLang<TmlLang>("mlLang1");
    // Hints collects and applies on OK and Locales does not, so Cancel is checked on one of each
    // kind.
    for (const char* Property : {"Hints", "Locales"}) {
        Log.clear();
        auto Editor = MakeEditor(Property == String("Hints") ? PropertyEditorClass<THintsProperty>
                                                             : PropertyEditorClass<TLocalesProperty>,
                                 &Designer, Lang, Property);
        AnswerGridEditor(false);
        Editor->Edit();
        EXPECT_EQ(std::count(Log.begin(), Log.end(), "modified"), 0) << Property;
        EXPECT_EQ(std::count(Log.begin(), Log.end(), "apply"), 0) << Property;
    }
}

TEST_F(StorePropertyTest, TheItemListOfTheTreeAndListComponentIsEditedOnItsOwnList)
{
    TmlLangTLV* Lang = AddLang<TmlLangTLV>("mlLangTLV1");
    TStrings* Items = Lang->ListView_TreeView_Items();
    TStrings* SeenItems = nullptr;
    // Replaces the usual grid editor answer: records the caption, the section type and the item
    // list the dialog was given, then clicks OK with Editing set.
    Headless::OnModal("TDlgForm", [&](TCustomForm& Form) {
        Log.push_back("edit " + NewCapt::ACaption);
        Log.push_back("type " + GetEnumName(TypeInfo<TStringsType>(), NewCapt::AStringsType));
        SeenItems = NewCapt::TLVItems;
        Editing = true;
        Headless::Click(static_cast<TDlgForm&>(Form).sbOK);
    });
    // The captions editor on the item list property opens with section type stCollections and
    // assigns the list itself.
    MakeEditor(PropertyEditorClass<TCaptionsProperty>, &Designer, Lang, "ListView_TreeView_Items")->Edit();
    EXPECT_EQ(Log, Applied("ListView_TreeView_Items", "stCollections", "ListView_TreeView_Items"))
        << "neither the captions nor the collections get the lines";
    // The dialog gets the component's own list object, as the pointers are equal.
    EXPECT_EQ(SeenItems, Items);

    Log.clear();
    Editing = false;
    AnswerGridEditor(true);
    // The same editor class on Captions opens the captions store as usual.
    MakeEditor(PropertyEditorClass<TCaptionsProperty>, &Designer, Lang, "Captions")->Edit();
    EXPECT_EQ(Log, Applied("Captions", "stCaptions", "Captions")) << "the same editor on the captions";
}

} // namespace
