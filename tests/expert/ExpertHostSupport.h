// The expert in the host's windows: a copy of the example project of the edition's language open in
// a headless host, the expert made with the edition's traits, and a registry of the test's own.
#pragma once

#include "IdeHost.h"
#include "IdeMainForm.h"
#include "ExpertTestSupport.h"
#include "IdeTestSupport.h"

#include "expert/mlLangExpert.h"
#include "expert/mlLangWindow.h"

#include "vcl/Registry.h"
#include "vcl/RegistryStore.h"

// Fixture shared by the host tests. SetUp prepares the application, switches the registry to an
// in-memory store and registers the component classes. A test then calls Start and usually
// MakeExpert. TearDown works in reverse: it releases the expert, destroys the host, deletes the
// copied project folder, then resets the registry store and the headless state.
struct ExpertHostTest : ::testing::Test {
    void SetUp() override
    {
        InitApplication();
        RegistryStore::UseMemory();
        RegisterClasses({TmlLang::StaticClass(), TmlLangDispatcher::StaticClass()});
    }
    void TearDown() override
    {
        ReleaseExpert();
        Host.reset();
        if (!Folder.empty())
            RemoveFolder(Folder);
        RegistryStore::Reset();
        Headless::Reset();
    }

    // Copies the example project for the edition's language and opens it in a new host.
    // Environment errors are collected in Errors. Unit adds the language's extension to a base
    // name, for example "Main" becomes "Main.pas" in a Pascal edition and "Main.cpp" otherwise.
    void Start(TIdeEdition Edition)
    {
        const bool Pascal = EditionTraits(Edition).Language == slPascal;
        Folder = CopyExampleProject(Pascal ? "Pascal" : "Cpp");
        Host = std::make_unique<TIdeHost>(Edition);
        Host->Environment().OnError = [this](const String& Message) { Errors.push_back(Message); };
        ASSERT_TRUE(Host->OpenProject(Folder + (Pascal ? "Orders.dpr" : "Orders.bpr")));
        Unit = [Pascal](const String& Name) { return Name + (Pascal ? ".pas" : ".cpp"); };
    }
    TmlLangExpert& MakeExpert(TIdeEdition Edition)
    {
        Expert = new TmlLangExpert(ExpertTraits(Edition));
        return *Expert;
    }
    // std::exchange clears Expert before Release is called. A second call, such as TearDown after
    // a test has already released the expert, therefore does nothing.
    void ReleaseExpert()
    {
        if (Expert)
            std::exchange(Expert, nullptr)->Release();
    }
    TMenuItem* ExpertMenuItem() const
    {
        return dynamic_cast<TMenuItem*>(Host->MainForm()->FindComponent("mlLangExpertMenuItem"));
    }
    // Searches the expert window's list for the row whose caption is the form name and returns
    // nullptr if there is none. The window frmmlLang must already exist.
    TListItem* Row(const String& FormName) const
    {
        TListItems* Rows = frmmlLang->lvFormNames->Items();
        for (Integer I = 0; I < Rows->Count(); ++I)
            if (Rows->Item(I)->Caption() == FormName)
                return Rows->Item(I);
        return nullptr;
    }
    // The row's columns after the form name, joined by "|".
    static String Columns(TListItem* Item)
    {
        String Text;
        // For sub-items "Main", a path, "0" and "" the result is "Main|path|0|", so an empty last
        // column still leaves a trailing bar.
        for (Integer I = 0; I < Item->SubItems()->Count(); ++I)
            Text += (I ? "|" : "") + Item->SubItems()->Strings(I);
        return Text;
    }

    std::unique_ptr<TIdeHost> Host;
    TmlLangExpert* Expert = nullptr;
    String Folder;
    std::function<String(const String&)> Unit;
    std::vector<String> Errors;
};
