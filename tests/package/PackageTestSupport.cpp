/*
 * Sets up and tears down the world the package tests share: an in-memory registry and a designing
 * form holding Button1 and Label1, each with a caption. The helpers find a component's string-list
 * properties, put a line in every empty store and log store changes. WatchStores fills the stores
 * through FillEmptyStores before it hooks them. AnswerGridEditor turns Editing on, so store
 * changes are logged only after the grid editor's answer.
 */
#include "PackageTestSupport.h"

#include "editors/NewCapt.h"

#include "ide/LibIntf.h"

#include "vcl/StdCtrls.h"
#include "vcl/StringList.h"

void PackageTest::SetUp()
{
    InitApplication();
    RegisterStdCtrls();
    Headless::Reset();
    // Kept in the fixture so the memory store lasts for the whole test.
    Registry = RegistryStore::UseMemory();
    Owner.reset(new TForm(nullptr, CreateNew));
    Owner->SetName("Form1");
    for (const char* Name : {"Button1", "Label1"}) {
        TControl* Control = String(Name) == "Button1" ? static_cast<TControl*>(new TButton(Owner.get()))
                                                      : new TLabel(Owner.get());
        Control->SetName(Name);
        Control->SetCaption(String(Name) + " text");
        Control->SetParent(Owner.get());
    }
    // The editors work on a form in the designer.
    Owner->SetDesigning(true);
    // The hand-over state is reset both here and in TearDown, so no test sees a value left by
    // another.
    NewCapt::ResetHandOver();
}

void PackageTest::TearDown()
{
    // The form and its components go before the backends and stores they used are reset.
    Owner.reset();
    NewCapt::ResetHandOver();
    InstallDelphiIDE(nullptr);
    Headless::Reset();
    RegistryStore::Reset();
}

std::vector<String> StringsProperties(const TObject* Instance)
{
    std::vector<String> Names;
    for (PPropInfo Prop : GetPropList(Instance, TTypeKinds{tkClass}))
        if (dynamic_cast<TStrings*>(GetObjectProp(Instance, Prop)))
            Names.push_back(Prop->Name);
    return Names;
}

namespace {

// LangNames and DoNotTranslate are string lists, but they are not filled or watched like the
// stores.
bool IsStore(const String& Property)
{
    return Property != "LangNames" && Property != "DoNotTranslate";
}

} // namespace

void FillEmptyStores(TmlCustomLang* Lang)
{
    for (const String& Name : StringsProperties(Lang))
        if (auto* Store = static_cast<TStrings*>(GetObjectProp(Lang, Name)); IsStore(Name) && Store->Count() == 0)
            Store->Add("Key1\tone\ttwo\t");
}

void PackageTest::WatchStores(TmlCustomLang* Lang)
{
    FillEmptyStores(Lang);
    for (const String& Name : StringsProperties(Lang)) {
        if (!IsStore(Name))
            continue;
        auto* Store = static_cast<TStringList*>(GetObjectProp(Lang, Name));
        // Name is captured by value; each handler logs its own store's name, and only while
        // Editing is set.
        Store->OnChange = [this, Name](TObject*) {
            if (Editing)
                Log.push_back(Name + " assigned");
        };
    }
}

void PackageTest::AnswerGridEditor(bool Applying)
{
    Headless::OnModal("TDlgForm", [this, Applying](TCustomForm& Form) {
        Log.push_back("edit " + NewCapt::ACaption);
        Log.push_back("type " + GetEnumName(TypeInfo<TStringsType>(), NewCapt::AStringsType));
        // Set before the click, so store changes caused by the answer are logged, until
        // ChangeLanguage clears the flag.
        Editing = true;
        Headless::Click(Applying ? static_cast<TDlgForm&>(Form).sbOK : static_cast<TDlgForm&>(Form).sbCancel);
    });
}
