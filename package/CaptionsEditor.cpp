#include "package/CaptionsEditor.h"

#include "editors/NewCapt.h"

#include "vcl/SysUtils.h"

#include <array>

namespace {

// One store as the grid editor is handed it: the caption that selects the store and titles the
// window, the type that selects the translation-file section, and the component's store.
struct TStoreEntry {
    const char* ACaption;
    TStringsType AStringsType;
    TStrings* (TmlCustomLang::*Store)() const;
};

struct TVerb {
    const char* Caption;
    TStoreEntry Store;
};

// The verbs in their fixed order; 8, 9 and 10 have no accelerator, and the other strings'
// caption is "Other strings" with a blank.
const std::array<TVerb, 11> Verbs{{
    {"Ca&ptions Editor...", {"Captions", stCaptions, &TmlCustomLang::Captions}},
    {"&Hints Editor...", {"Hints", stHints, &TmlCustomLang::Hints}},
    {"&DisplayLabels Editor...", {"DisplayLabels", stDisplayLabels, &TmlCustomLang::DisplayLabels}},
    {"S&trings Editor...", {"Strings", stStrings, &TmlCustomLang::Strings}},
    {"Fo&nts Editor...", {"Fonts", stFonts, &TmlCustomLang::Fonts}},
    {"M&ultiLines Editor...", {"MultiLines", stMultiLines, &TmlCustomLang::MultiLines}},
    {"D&lgsCaptions Editor...", {"DlgsCaptions", stDlgsCaptions, &TmlCustomLang::DlgsCaptions}},
    {"Other str&ings Editor...", {"Other strings", stOtherStrings, &TmlCustomLang::OtherStrings}},
    {"System locales Editor...", {"Locales", stLocales, &TmlCustomLang::Locales}},
    {"CharSet Editor...", {"CharSets", stCharSets, &TmlCustomLang::CharSets}},
    {"Collections Editor...", {"Collections", stCollections, &TmlCustomLang::Collections}},
}};

// The verbs that the property editors share with the component editor.
enum TVerbNumber {
    vnCaptions, vnHints, vnDisplayLabels, vnStrings, vnFonts, vnMultiLines, vnDlgsCaptions, vnOtherStrings,
    vnLocales, vnCharSets, vnCollections
};

enum TEditScope { esCollectAndApply, esEditOnly };

// Opens the grid editor on Store of Lang; after Apply, Designer hears that the form changed and,
// unless the scope is the store alone, the active language is applied. The hand-over is set
// anew, so that nothing of an earlier edit (OK, the item list) leaks in.
void EditStore(TmlCustomLang* Lang, const String& ACaption, TStringsType AStringsType, TStrings* Store,
               IFormDesigner* Designer, TEditScope Scope, TStrings* TLVItems = nullptr)
{
    NewCapt::ResetHandOver();
    NewCapt::Comp = Lang;
    if (Scope == esCollectAndApply)
        Lang->BuildList();
    NewCapt::ACaption = ACaption;
    NewCapt::AStringsType = AStringsType;
    NewCapt::TLVItems = TLVItems;
    NewCapt::ShowDesigner(Store);
    if (!NewCapt::OK)
        return;
    if (Designer)
        Designer->Modified();
    if (Scope == esCollectAndApply)
        Lang->ChangeLanguage();
}

// A property editor's Edit on the store of a verb.
void EditVerbStore(TPropertyEditor& Editor, TVerbNumber Verb, TEditScope Scope)
{
    TmlCustomLang* Lang = AsLanguageComponent(Editor.GetComponent(0));
    const TStoreEntry& Entry = Verbs[Verb].Store;
    EditStore(Lang, Entry.ACaption, Entry.AStringsType, (Lang->*Entry.Store)(), Editor.Designer(), Scope);
}

} // namespace

TPropertyAttributes DialogClassAttributes(TPropertyAttributes Inherited)
{
    return (Inherited + TPropertyAttributes{paDialog}) - TPropertyAttributes{paSubProperties};
}

TmlCustomLang* AsLanguageComponent(TPersistent* Instance)
{
    if (!Instance)
        throw EInvalidCast("Invalid class typecast");
    return As<TmlCustomLang>(Instance);
}

// --- TCaptionsEditor ---

void TCaptionsEditor::ExecuteVerb(Integer Index)
{
    NewCapt::ResetHandOver();
    if (Index < 0 || Index >= GetVerbCount())
        return;
    TmlCustomLang* Lang = AsLanguageComponent(Component());
    const TStoreEntry& Entry = Verbs[Index].Store;
    EditStore(Lang, Entry.ACaption, Entry.AStringsType, (Lang->*Entry.Store)(), Designer(), esCollectAndApply);
}

String TCaptionsEditor::GetVerb(Integer Index)
{
    return Index >= 0 && Index < GetVerbCount() ? String(Verbs[Index].Caption) : String();
}

Integer TCaptionsEditor::GetVerbCount()
{
    return static_cast<Integer>(Verbs.size());
}

// --- The store property editors ---

TPropertyAttributes TCaptionsProperty::GetAttributes()
{
    return DialogClassAttributes(TClassProperty::GetAttributes());
}

// The name decides, with case: "Captions" is the caption store, any other name (the item list
// of TmlLangTLV) is edited as the grid editor's item list, on that very list object.
void TCaptionsProperty::Edit()
{
    TmlCustomLang* Lang = AsLanguageComponent(GetComponent(0));
    const String Name = GetName();
    if (Name == "Captions") {
        EditStore(Lang, Name, stCaptions, Lang->Captions(), Designer(), esCollectAndApply);
        return;
    }
    TStrings* Items = As<TStrings>(GetObjectValue());
    EditStore(Lang, Name, stCollections, Items, Designer(), esCollectAndApply, Items);
}

#define STORE_PROPERTY_EDITOR(ClassName, Verb, Scope)                                                   \
    TPropertyAttributes ClassName::GetAttributes()                                                      \
    {                                                                                                   \
        return DialogClassAttributes(TClassProperty::GetAttributes());                                 \
    }                                                                                                   \
    void ClassName::Edit()                                                                              \
    {                                                                                                   \
        EditVerbStore(*this, Verb, Scope);                                                              \
    }

STORE_PROPERTY_EDITOR(THintsProperty, vnHints, esCollectAndApply)
STORE_PROPERTY_EDITOR(TDisplayLabelsProperty, vnDisplayLabels, esCollectAndApply)
STORE_PROPERTY_EDITOR(TmlStringsProperty, vnStrings, esCollectAndApply)
STORE_PROPERTY_EDITOR(TFontsProperty, vnFonts, esCollectAndApply)
STORE_PROPERTY_EDITOR(TMultiLinesProperty, vnMultiLines, esCollectAndApply)
STORE_PROPERTY_EDITOR(TDlgsCaptionsProperty, vnDlgsCaptions, esEditOnly)
STORE_PROPERTY_EDITOR(TOthersProperty, vnOtherStrings, esCollectAndApply)
STORE_PROPERTY_EDITOR(TLocalesProperty, vnLocales, esEditOnly)
STORE_PROPERTY_EDITOR(TCharSetsProperty, vnCharSets, esCollectAndApply)
STORE_PROPERTY_EDITOR(TCollectionsProperty, vnCollections, esCollectAndApply)
