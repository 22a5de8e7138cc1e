// The expert: the package's add-in to the development environment. It reads its settings from the
// registry, puts its menu item into the environment's main menu, listens to the project's
// notifications, opens the expert window (TfrmmlLang) and fills its form list, finds the form
// designer of a listed form, has the designer create event handlers, and passes its own errors to
// the environment.
//
// Everything the expert does differently in a host edition comes from the TExpertTraits record it
// is made with: the package of each edition passes its own.
#pragma once

#include "expert/ExpertTraits.h"

#include "ide/DsgnIntf.h"
#include "ide/EditIntf.h"
#include "ide/ExptIntf.h"

#include "vcl/StringList.h"

#include <array>
#include <memory>
#include <vector>

class TForm;
class TListItem;
class TfrmmlLang;
class TmlLangExpert;

// The five language-component classes, in the order of every list and menu of the expert.
inline constexpr std::array<const char*, 5> NamesArray = {"TmlLang", "TmlLangRTSE", "TmlLangRT", "TmlLangLinked",
                                                          "TmlLangTLV"};
// The entry of NamesArray equal to ClassName ignoring case; -1 for none.
Integer NamesArrayIndex(const String& ClassName);

// The key under HKEY_CURRENT_USER that holds the expert's settings (shared with the translation
// editors, whose values differ).
inline constexpr const char* ExpertSettingsKey = "software\\borland\\TmlLang";
// The bounds of the number of languages given to an inserted language component.
inline constexpr Integer MinDefNumLang = 1;
inline constexpr Integer MaxDefNumLang = 999;

class TmlAddInNotifier : public TIAddInNotifier {
public:
    explicit TmlAddInNotifier(TmlLangExpert* Expert) : FExpert(Expert) {}
    void FileNotification(TFileNotification NotifyCode, const String& FileName, bool& Cancel) override;
    void EventNotification(TEventNotification, bool&) override {}

private:
    TmlLangExpert* FExpert;
};

// Keeps one row of the form list current while its unit is open: the file and unit names after a
// save under a new name, the form name after a rename in the designer. The row owns it through
// its data; it registers itself with the module and unregisters when released.
class TmlModuleNotifier : public TIModuleNotifier {
public:
    TmlModuleNotifier(TListItem* Item, TIModuleInterface* Module);
    void Notify(TNotifyCode NotifyCode) override;
    void ComponentRenamed(TComponent* Component, const String& OldName, const String& NewName) override;

protected:
    ~TmlModuleNotifier() override;

private:
    TListItem* FItem;
    TInterfaceRef<TIModuleInterface> FModule;
};

// Releases the module notifier a row holds (if any) and clears the row's data.
void ReleaseRowNotifier(TListItem* Item);

class TmlLangExpert : public TIExpert {
public:
    explicit TmlLangExpert(const TExpertTraits& Traits);

    String GetName() override { return "TmlLang Expert"; }
    String GetAuthor() override { return "TmlLang team"; }
    String GetComment() override { return String(); }
    String GetPage() override { return String(); }
    HICON GetGlyph() override { return 0; }
    TExpertStyle GetStyle() override { return esAddIn; }
    TExpertState GetState() override { return {}; }
    String GetIDString() override { return "Delphi3.mlLangAddInExpert"; }
    String GetMenuText() override { return String(); }
    // An add-in acts through its own menu item.
    void Execute() override {}

    const TExpertTraits& Traits() const { return FTraits; }

    // --- The menu item ---
    void Configure();
    void RemoveSettings();
    // Inserts an item under the main-menu item named Section at Index; the new item, or null when
    // there is no environment, no main menu or no such section. Errors go to the environment.
    TIMenuItemIntf* AddIdeMenuItem(const String& Section, const String& Caption, const String& Name,
                                   TIMenuClickEvent Handler, Integer Index, TShortCut ShortCut);
    TIMenuItemIntf* MenuItem() const { return FMenuItem; }

    // --- Settings ---
    void ReadSettings();
    void SetNumLang(Integer Value);
    void SetShortCut(TShortCut Value);
    void SetMenuSection(const String& Value);
    void SetDefaultComp(const String& Value);
    void SetOpenAllForms(bool Value);
    Integer DefNumLang() const { return FDefNumLang; }
    TShortCut ShortCut() const { return FShortCut; }
    const String& MenuSection() const { return FMenuSection; }
    const String& DefaultComponent() const { return FDefaultComponent; }
    bool OpenAllForms() const { return FOpenAllForms; }

    // --- The window and its list ---
    // The menu command: opens the window (or brings it forward) and builds the list anew.
    void RunItemClick(TIMenuItemIntf* Item);
    // Empties the window's list, releasing the rows' module notifiers.
    void ProjectClosed();
    // Units of the project without a form, filled while the list is built.
    TStringList* UnitNames() const { return FUnitNames.get(); }
    TStringList* UnitFiles() const { return FUnitFiles.get(); }
    // Gives the row's language component Count languages, inserting one first when it has none.
    void SetUpLang(Integer Count, TListItem* Row);

    // --- The form designer ---
    // Sets Designer() to the designer of the row's form when its unit is open, else null.
    void GetDesigner(TListItem* Row);
    IFormDesigner* Designer() const { return FDesigner; }
    // Designer-made methods: an OnCreate handler of the form, an OnChangeLanguage handler of the
    // form's language component (named after it), a parameterless method. An event that has a
    // handler keeps it; a new method is made only for an unassigned event.
    void InsertFormEvent(const String& FormName, const String& UnitName, const String& UnitFile,
                         const String& MethodName, bool Show);
    void InsertmlLangEvent(const String& FormName, const String& UnitName, const String& UnitFile,
                           const String& MethodName, bool Show);
    void InsertFormMethod(const String& FormName, const String& UnitName, const String& UnitFile,
                          const String& MethodName, bool Show);
    // The type data of an event handler (one sender parameter, named as the edition does) and of a
    // plain method.
    std::vector<Byte> EventTypeData() const;
    static std::vector<Byte> PlainMethodTypeData();

    // Passes the exception being handled to the environment; call it from a catch block.
    void HandleToolException();

protected:
    ~TmlLangExpert() override;

private:
    struct TFormTarget;
    // The designed form of FormName, opening UnitFile first when it is not open; false when the
    // form has no open module.
    bool FindFormTarget(const String& FormName, const String& UnitFile, TFormTarget& Target);
    void OpenAllListedForms();
    // Makes the window exist: the top-level one, or the docked one in its host.
    void MakeWindowAvailable();
    bool CreateDockedWindow();
    TForm* ShownWindow() const;
    void WriteSetting(const std::function<void(class TRegistry&)>& Write);

    TExpertTraits FTraits;
    TIMenuItemIntf* FMenuItem = nullptr;
    TIToolServices* FToolServices = nullptr;
    IFormDesigner* FDesigner = nullptr;
    TmlAddInNotifier* FAddInNotifier = nullptr;
    Integer FDefNumLang = 2;
    TShortCut FShortCut = 0;
    String FMenuSection = "ToolsMenu";
    std::unique_ptr<TStringList, TFreeDeleter> FUnitNames;
    std::unique_ptr<TStringList, TFreeDeleter> FUnitFiles;
    bool FOpenAllForms = false;
    String FDefaultComponent = "TmlLang";
};

// The one expert object, while it exists.
extern TmlLangExpert* FmlLangExpert;
// The expert window; null while none exists.
extern TfrmmlLang* frmmlLang;
// The dockable host of the window (editions with a dock host); null while none exists.
extern TForm* DockForm;
// The environment's dockable form class as found when the first host was made.
extern TClass DockableFormClass;

// Creates the expert with the edition's traits and hands it to the environment.
void ExpRegister(const TExpertTraits& Traits);
// The package's registration step: the expert with the traits of the environment's edition, which
// is the edition the package was built for (the environment refuses a package of another one).
// Outside the environment nothing is registered.
void ExpRegister();
// The environment's dockable form class: the grandparent class of the project manager
// ("ProjectManagerForm", a TDockableToolbarForm of class TDockableForm); null when not found.
TClass FindDockableFormClass();
