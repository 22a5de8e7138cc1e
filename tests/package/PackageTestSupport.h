// The package's tests: an owner form with a few controls and a language component whose
// collecting and applying are written into a log, as are the form designer's modified notices
// and the stores that receive lines after an edit; the grid editor and the exclusion window are
// answered by the headless backend while they are shown.
#pragma once

#include "engine/mlComp.h"

#include "ide/DsgnIntf.h"

#include "vcl/Headless.h"
#include "vcl/RegistryStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using TLog = std::vector<String>;

// A designer that writes its modified notices into the log.
struct TLoggingDesigner : IFormDesigner {
    explicit TLoggingDesigner(TLog& ALog) : Log(ALog) {}
    TLog& Log;
    bool IsDesignMsg(TControl*, const TDesignMessage&) override { return false; }
    void Modified() override { Log.push_back("modified"); }
    void Notification(TComponent*, TOperation) override {}
    void ValidateRename(TComponent*, const String&, const String&) override {}
    TMethod CreateMethod(const String&, std::span<const Byte>) override { return {}; }
    bool MethodExists(const String&) override { return false; }
    void ShowMethod(const String&) override {}
    String GetMethodName(const TMethod&) override { return ""; }
    TComponent* GetRoot() override { return nullptr; }
    String UniqueName(const String&) override { return ""; }
    void SelectComponent(TComponent*) override {}
    TComponent* GetSelection() override { return nullptr; }
};

// Gives every empty store of Lang a line, so that writing the edited lines back shows.
void FillEmptyStores(TmlCustomLang* Lang);

// A language component of class Base that logs "collect" and "apply"; after collecting, every
// store holds a line. Applying ends the edit (Editing), so that what the engine does to the
// stores while it applies is not taken for the editor's writing.
template <class Base> class TLoggingLang : public Base {
public:
    TLoggingLang(TComponent* AOwner, TLog& ALog, bool& AEditing) : Base(AOwner), FLog(ALog), FEditing(AEditing) {}
    void BuildList() override
    {
        FLog.push_back("collect");
        Base::BuildList();
        FillEmptyStores(this);
    }
    void ChangeLanguage() override
    {
        FLog.push_back("apply");
        FEditing = false;
        Base::ChangeLanguage();
    }

private:
    TLog& FLog;
    bool& FEditing;
};

class PackageTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts a language component of class Base on the owner, each store holding a line, with the stores' changes logged
    // ("Hints assigned") while an editor window is shown or after it closed.
    template <class Base> Base* AddLang(const String& Name)
    {
        auto* Result = new TLoggingLang<Base>(Owner.get(), Log, Editing);
        Result->SetDesigning(true);
        Result->SetName(Name);
        Result->SetNumLang(2);
        WatchStores(Result);
        return Result;
    }
    void WatchStores(TmlCustomLang* Lang);
    // Answers the next grid editor: logs "edit <ACaption>" and the section type, then Apply or Cancel.
    void AnswerGridEditor(bool Applying);
    // The store edits logged after the component was collected.
    bool Editing = false;

    std::unique_ptr<TForm, TFreeDeleter> Owner;
    TLog Log;
    TLoggingDesigner Designer{Log};
    std::shared_ptr<TMemoryRegistryStore> Registry;
};

// The published string-list properties of Instance's class, by name.
std::vector<String> StringsProperties(const TObject* Instance);
