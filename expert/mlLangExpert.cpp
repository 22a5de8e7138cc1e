/*
 * Implements the expert that lists the project's forms and their language components. The single
 * TmlLangExpert, made by ExpRegister, reads its registry settings, places its menu item and
 * listens to the IDE. The menu item and project notifications call RunItemClick, which rebuilds
 * the window's list from the project units. The window, frmmlLang, stands alone or sits inside
 * DockForm when the edition docks. Commands reach a designed form through FindFormTarget, which
 * opens the unit when needed and yields its module, form, root component and designer.
 */
#include "expert/mlLangExpert.h"

#include "expert/mlLangWindow.h"

#include "ide/Environment.h"

#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/Registry.h"
#include "vcl/SysUtils.h"
#include "vcl/TypInfo.h"

// Set by ExpRegister, and cleared by the destructor when it points at the expert being destroyed.
TmlLangExpert* FmlLangExpert = nullptr;
// Owned either by Application or by DockForm, into which it is then parented.
TfrmmlLang* frmmlLang = nullptr;
TForm* DockForm = nullptr;
// Cached once found; while it is null, the next docked attempt looks it up again.
TClass DockableFormClass = nullptr;

namespace {

const char* const MenuItemCaption = "Tml&Lang Expert";
const char* const MenuItemName = "mlLangExpertMenuItem";
const char* const DefaultShortCutText = "CTRL+L";
// Position of the item inside its main-menu section.
constexpr Integer MenuItemIndex = 2;

// The component interfaces of a form's components, in their order.
template <class F> void ForEachFormComponent(TIFormInterface* Form, F&& Action)
{
    TInterfaceRef<TIComponentInterface> Root(Form->GetFormComponent());
    if (!Root)
        return;
    for (Integer I = 0, Count = Root->GetComponentCount(); I < Count; ++I) {
        TInterfaceRef<TIComponentInterface> Component(Root->GetComponent(I));
        // Action returns false to stop the walk; null components are skipped.
        if (Component && !Action(Component.Get()))
            return;
    }
}

// The designer of a designed form, or of the form that hosts a designed data module.
IFormDesigner* DesignerOf(TComponent* Root)
{
    if (auto* Form = dynamic_cast<TCustomForm*>(Root))
        return dynamic_cast<IFormDesigner*>(Form->Designer());
    // A data module is not a form, so its designer is taken from its owner when that owner is a
    // form.
    if (auto* Host = dynamic_cast<TCustomForm*>(Root ? Root->Owner() : nullptr))
        return dynamic_cast<IFormDesigner*>(Host->Designer());
    return nullptr;
}

// Assigns Method to the event property EventName of Instance unless it has a handler already;
// true when it was assigned.
bool AssignUnassignedEvent(TObject* Instance, const String& EventName, IFormDesigner& Designer,
                           const String& MethodName, std::span<const Byte> TypeData)
{
    PPropInfo Prop = GetPropInfo(Instance, EventName);
    if (!Prop)
        return false;
    // An event that already has a handler is left as it is, so existing handler code is never
    // replaced.
    if (GetMethodProp(Instance, Prop).Assigned())
        return false;
    SetMethodProp(Instance, Prop, Designer.CreateMethod(MethodName, TypeData));
    return true;
}

} // namespace

Integer NamesArrayIndex(const String& ClassName)
{
    // The comparison ignores case; -1 when ClassName matches none of the entries.
    for (std::size_t I = 0; I < NamesArray.size(); ++I)
        if (SameText(ClassName, NamesArray[I]))
            return static_cast<Integer>(I);
    return -1;
}

// --- Notifiers ---

void TmlAddInNotifier::FileNotification(TFileNotification NotifyCode, const String&, bool&)
{
    // Nothing happens while the window does not exist.
    if (!frmmlLang)
        return;
    switch (NotifyCode) {
    case fnProjectOpened:
    case fnAddedToProject:
    case fnRemovedFromProject: FExpert->RunItemClick(nullptr); break;
    case fnProjectClosing: FExpert->ProjectClosed(); break;
    default: break;
    }
}

TmlModuleNotifier::TmlModuleNotifier(TListItem* Item, TIModuleInterface* Module) : FItem(Item)
{
    // The notifier takes its own reference on the module.
    Module->AddRef();
    FModule = TInterfaceRef<TIModuleInterface>(Module);
    // The row's Data points back at the notifier so ReleaseRowNotifier can find it.
    FItem->SetData(this);
    FModule->AddNotifier(this);
}

TmlModuleNotifier::~TmlModuleNotifier()
{
    FModule->RemoveNotifier(this);
}

void TmlModuleNotifier::Notify(TNotifyCode NotifyCode)
{
    if (NotifyCode != ncModuleRenamed && NotifyCode != ncAfterSave)
        return;
    // Rows without a file column are left alone.
    if (FItem->SubItems()->Count() <= TfrmmlLang::ColFile)
        return;
    TInterfaceRef<TIEditorInterface> Editor(FModule->GetEditorInterface());
    if (!Editor)
        return;
    const String FileName = Editor->FileName();
    FItem->SubItems()->Put(TfrmmlLang::ColFile, FileName);
    // The unit column is the file name without folder and extension, so "src\Main.pas" gives
    // "Main".
    FItem->SubItems()->Put(TfrmmlLang::ColUnit, ChangeFileExt(ExtractFileName(FileName), ""));
    if (FItem->ListView())
        FItem->ListView()->Repaint();
}

void TmlModuleNotifier::ComponentRenamed(TComponent*, const String& OldName, const String& NewName)
{
    // Only a rename of the component named in the row's caption changes the row.
    if (!OldName.empty() && !NewName.empty() && OldName == FItem->Caption())
        FItem->SetCaption(NewName);
}

void ReleaseRowNotifier(TListItem* Item)
{
    if (auto* Notifier = static_cast<TmlModuleNotifier*>(Item->Data())) {
        // Data is cleared before the release, so the row never points at a released notifier.
        Item->SetData(nullptr);
        Notifier->Release();
    }
}

// --- The expert ---

TmlLangExpert::TmlLangExpert(const TExpertTraits& Traits)
    : FTraits(Traits), FToolServices(ToolServices), FShortCut(TextToShortCut(DefaultShortCutText)),
      FUnitNames(new TStringList), FUnitFiles(new TStringList)
{
    // Settings are read before Configure, so the menu item goes under the stored section with the
    // stored shortcut; missing settings keep the defaults set above.
    ReadSettings();
    Configure();
    FAddInNotifier = new TmlAddInNotifier(this);
    if (FToolServices)
        FToolServices->AddNotifier(FAddInNotifier);
}

TmlLangExpert::~TmlLangExpert()
{
    try {
        // The teardown runs in order: the rows are cleared; the window is freed unless DockForm
        // owns it; the host is freed, taking an owned window with it; the menu item is destroyed;
        // then the notifier is removed.
        ProjectClosed();
        if (frmmlLang) {
            TForm* Window = frmmlLang;
            frmmlLang = nullptr;
            if (!DockForm || Window->Owner() != DockForm)
                Window->Free();
        }
        if (DockForm) {
            TForm* Host = DockForm;
            DockForm = nullptr;
            Host->Free();
        }
        RemoveSettings();
        if (FToolServices)
            FToolServices->RemoveNotifier(FAddInNotifier);
    } catch (...) {
        // Exceptions during teardown are handed to the IDE instead of leaving the destructor.
        HandleToolException();
    }
    ReleaseInterface(FAddInNotifier);
    FDesigner = nullptr;
    FToolServices = nullptr;
    if (FmlLangExpert == this)
        FmlLangExpert = nullptr;
}

void ExpRegister(const TExpertTraits& Traits)
{
    FmlLangExpert = new TmlLangExpert(Traits);
    RegisterLibraryExpert(FmlLangExpert);
}

void ExpRegister()
{
    // Without a current environment, no expert is registered.
    if (TIdeEnvironment* Environment = TIdeEnvironment::Current())
        ExpRegister(ExpertTraits(Environment->Traits().Edition));
}

void TmlLangExpert::HandleToolException()
{
    // Without tool services, nothing is raised.
    if (FToolServices)
        FToolServices->RaiseException(ReleaseException());
}

// --- The menu item ---

void TmlLangExpert::Configure()
{
    FMenuItem = AddIdeMenuItem(FMenuSection, MenuItemCaption, MenuItemName,
                               [this](TIMenuItemIntf* Item) { RunItemClick(Item); }, MenuItemIndex, FShortCut);
}

void TmlLangExpert::RemoveSettings()
{
    if (!FMenuItem)
        return;
    // FMenuItem is cleared before the item is destroyed, so a second call finds nothing to do.
    TInterfaceRef<TIMenuItemIntf> Item(std::exchange(FMenuItem, nullptr));
    Item->DestroyMenuItem();
}

TIMenuItemIntf* TmlLangExpert::AddIdeMenuItem(const String& Section, const String& Caption, const String& Name,
                                              TIMenuClickEvent Handler, Integer Index, TShortCut ShortCut)
{
    // Returns null when the services, the main menu or the named section are missing, or when
    // inserting throws; the expert then has no menu item.
    if (!FToolServices)
        return nullptr;
    try {
        TInterfaceRef<TIMainMenuIntf> Menu(FToolServices->GetMainMenu());
        if (!Menu)
            return nullptr;
        TInterfaceRef<TIMenuItemIntf> SectionItem(Menu->FindMenuItem(Section));
        if (!SectionItem)
            return nullptr;
        return SectionItem->InsertItem(Index, Caption, Name, String(), ShortCut, 0, 0,
                                       TIMenuFlags{mfEnabled, mfVisible}, std::move(Handler));
    } catch (...) {
        HandleToolException();
        return nullptr;
    }
}

// --- Settings ---

// Every value is read on its own: one that is missing, empty or not of its kind keeps what the
// field holds, and the values after it are still read.
void TmlLangExpert::ReadSettings()
{
    try {
        TRegistry Reg;
        // OpenKey creates the key when it is missing; if that fails, every field keeps its
        // default.
        if (!Reg.OpenKey(ExpertSettingsKey, true))
            return;
        auto ReadText = [&Reg](const char* Name) {
            return Reg.GetDataType(Name) == rdString ? Reg.ReadString(Name) : String();
        };
        if (String Section = ReadText("MenuSection"); !Section.empty())
            FMenuSection = Section;
        if (String Text = ReadText("ShortCut"); !Text.empty())
            if (TShortCut Key = TextToShortCut(Text); Key != 0)
                FShortCut = Key;
        if (Reg.GetDataType("DefNumLang") == rdInteger)
            FDefNumLang = std::clamp(Reg.ReadInteger("DefNumLang"), MinDefNumLang, MaxDefNumLang);
        if (Reg.GetDataType("OpenAllForms") == rdInteger)
            FOpenAllForms = Reg.ReadBool("OpenAllForms");
        // Only a listed class name is accepted, and it is stored as spelled in NamesArray.
        if (String Comp = ReadText("DefaultComponent"); NamesArrayIndex(Comp) >= 0)
            FDefaultComponent = NamesArray[NamesArrayIndex(Comp)];
    } catch (...) {
        // Reading the settings never reports: what could not be read keeps its default.
    }
}

void TmlLangExpert::WriteSetting(const std::function<void(TRegistry&)>& Write)
{
    TRegistry Reg;
    if (!Reg.OpenKey(ExpertSettingsKey, true))
        throw ERegistryException("Failed to create key " + String(ExpertSettingsKey));
    Write(Reg);
}

void TmlLangExpert::SetNumLang(Integer Value)
{
    // Clamping comes before the comparison, so a value that clamps to the current one writes
    // nothing.
    Value = std::clamp(Value, MinDefNumLang, MaxDefNumLang);
    if (Value == FDefNumLang)
        return;
    FDefNumLang = Value;
    WriteSetting([Value](TRegistry& Reg) { Reg.WriteInteger("DefNumLang", Value); });
}

void TmlLangExpert::SetShortCut(TShortCut Value)
{
    if (Value == FShortCut)
        return;
    FShortCut = Value;
    WriteSetting([Value](TRegistry& Reg) { Reg.WriteString("ShortCut", ShortCutToText(Value)); });
}

void TmlLangExpert::SetMenuSection(const String& Value)
{
    if (Value == FMenuSection)
        return;
    FMenuSection = Value;
    WriteSetting([&Value](TRegistry& Reg) { Reg.WriteString("MenuSection", Value); });
}

void TmlLangExpert::SetDefaultComp(const String& Value)
{
    if (Value == FDefaultComponent)
        return;
    FDefaultComponent = Value;
    WriteSetting([&Value](TRegistry& Reg) { Reg.WriteString("DefaultComponent", Value); });
}

void TmlLangExpert::SetOpenAllForms(bool Value)
{
    if (Value == FOpenAllForms)
        return;
    FOpenAllForms = Value;
    WriteSetting([Value](TRegistry& Reg) { Reg.WriteBool("OpenAllForms", Value); });
}

// --- The window ---

TClass FindDockableFormClass()
{
    for (Integer I = 0; I < Screen->FormCount(); ++I) {
        TCustomForm* Form = Screen->Forms(I);
        // Only the first form named ProjectManagerForm is examined. Its class's parent must be
        // TDockableToolbarForm, and that class's own parent is returned.
        if (Form->Name() != "ProjectManagerForm")
            continue;
        TClass Parent = Form->ClassType()->Parent();
        if (Parent && Parent->Name() == "TDockableToolbarForm" && Parent->Parent() &&
            Parent->Parent()->Name() == "TDockableForm")
            return Parent->Parent();
        return nullptr;
    }
    return nullptr;
}

bool TmlLangExpert::CreateDockedWindow()
{
    if (!DockableFormClass)
        DockableFormClass = FindDockableFormClass();
    if (!DockableFormClass)
        return false;
    // The host is created by class and without an owner; the holder frees it when it is not a
    // form.
    std::unique_ptr<TObject, TFreeDeleter> Made(DockableFormClass->Create(nullptr));
    auto* Host = dynamic_cast<TForm*>(Made.get());
    if (!Host)
        return false;
    Made.release();
    DockForm = Host;
    frmmlLang = new TfrmmlLang(Host, *this);
    Host->SetName("MyDockForm");
    Host->SetCaption(frmmlLang->Caption());
    // The window's menu moves to the host, which shows it.
    frmmlLang->SetMenu(nullptr);
    Host->SetMenu(frmmlLang->MainMenu1);
    // Closing the host runs the window's close handler while the window still exists.
    Host->OnClose = [](TObject* Sender, TCloseAction& Action) {
        if (frmmlLang)
            frmmlLang->FormClose(Sender, Action);
    };
    Host->SetPosition(poScreenCenter);
    // The host's client area takes the window's size before the window fills it without a border.
    Host->SetClientWidth(frmmlLang->Width());
    Host->SetClientHeight(frmmlLang->Height());
    frmmlLang->SetBorderStyle(bsNone);
    frmmlLang->SetParent(Host);
    frmmlLang->SetAlign(alClient);
    frmmlLang->SetVisible(true);
    return true;
}

void TmlLangExpert::MakeWindowAvailable()
{
    // A docking edition reuses the host, or builds one when no window exists yet. If building
    // fails, or a window exists without a host, the stand-alone path is taken.
    if (FTraits.DockHost && (DockForm || (!frmmlLang && CreateDockedWindow())))
        return;
    // Without the environment's dockable class the window stands alone, as in the other editions.
    if (!frmmlLang)
        frmmlLang = new TfrmmlLang(Application, *this);
    else
        frmmlLang->BringToFront();
}

TForm* TmlLangExpert::ShownWindow() const
{
    return DockForm ? DockForm : frmmlLang;
}

void TmlLangExpert::RunItemClick(TIMenuItemIntf*)
{
    if (!FToolServices || FToolServices->GetProjectName().empty())
        return;
    FDesigner = nullptr;
    FUnitNames->Clear();
    FUnitFiles->Clear();
    MakeWindowAvailable();
    // Rows are cleared before enumeration, so the list is rebuilt rather than appended to.
    ProjectClosed();
    TfrmmlLang* Window = frmmlLang;
    FToolServices->EnumProjectUnits(
        [Window](void*, const String& FileName, const String& UnitName, const String& FormName) {
            return Window->AddProjectUnit(Window->lvFormNames, FileName, UnitName, FormName);
        },
        Window->lvFormNames);
    if (FOpenAllForms)
        OpenAllListedForms();
    // The host is shown when the window is docked; otherwise the window itself is shown.
    if (TForm* Shown = ShownWindow(); !Shown->Visible())
        Shown->Show();
}

void TmlLangExpert::OpenAllListedForms()
{
    TListItems* Rows = frmmlLang->lvFormNames->Items();
    for (Integer I = 0; I < Rows->Count(); ++I) {
        TListItem* Row = Rows->Item(I);
        const String FileName = Row->SubItems()->Strings(TfrmmlLang::ColFile);
        // Each listed file is opened so that its form's components can be read.
        FToolServices->OpenFile(FileName);
        TInterfaceRef<TIModuleInterface> Module(FToolServices->GetModuleInterface(FileName));
        if (!Module)
            continue;
        TInterfaceRef<TIFormInterface> Form(Module->GetFormInterface());
        if (!Form)
            continue;
        const String Type = Row->SubItems()->Strings(TfrmmlLang::ColType);
        ForEachFormComponent(Form.Get(), [&](TIComponentInterface* Component) {
            if (SameText(Component->GetComponentType(), Type))
                if (auto* Lang = dynamic_cast<TmlCustomLang*>(Component->GetComponentHandle()))
                    TfrmmlLang::ShowRowLang(Row, Lang->NumOfLanguages(), Type);
            // Returning true visits every component of the row's class; the last one found sets
            // the shown count.
            return true;
        });
    }
}

void TmlLangExpert::ProjectClosed()
{
    if (!frmmlLang)
        return;
    try {
        frmmlLang->ClearRows();
    } catch (...) {
    }
}

void TmlLangExpert::SetUpLang(Integer Count, TListItem* Row)
{
    if (!Row || !frmmlLang)
        return;
    const String FormName = Row->Caption();
    // A language count of "0" means the form has no language component yet, so one is inserted.
    // Otherwise the form's module is sought, and its file is opened when the module is missing.
    if (Row->SubItems()->Strings(TfrmmlLang::ColLanguages) == "0") {
        frmmlLang->InsertTmlLang(Row);
    } else if (TInterfaceRef<TIModuleInterface> Module(FToolServices->GetFormModuleInterface(FormName)); !Module) {
        FToolServices->OpenFile(Row->SubItems()->Strings(TfrmmlLang::ColFile));
        if (TInterfaceRef<TIModuleInterface> Opened(FToolServices->GetFormModuleInterface(FormName)); !Opened)
            return;
    }
    TInterfaceRef<TIModuleInterface> Module(FToolServices->GetFormModuleInterface(FormName));
    if (!Module)
        return;
    TInterfaceRef<TIFormInterface> Form(Module->GetFormInterface());
    if (!Form)
        return;
    const String Type = Row->SubItems()->Strings(TfrmmlLang::ColType);
    ForEachFormComponent(Form.Get(), [&](TIComponentInterface* Component) {
        if (!SameText(Component->GetComponentType(), Type))
            return true;
        if (auto* Lang = dynamic_cast<TmlCustomLang*>(Component->GetComponentHandle())) {
            Lang->SetNumLang(Count);
            TfrmmlLang::ShowRowLang(Row, Count, Type);
        }
        // Stops at the first component of the row's class, whether or not it is a language
        // component.
        return false;
    });
}

// --- The form designer ---

void TmlLangExpert::GetDesigner(TListItem* Row)
{
    FDesigner = nullptr;
    // The designer stays null unless the row has a file column, its file is open and the form's
    // root has a designer.
    if (!Row || !FToolServices || Row->SubItems()->Count() <= TfrmmlLang::ColFile)
        return;
    if (!FToolServices->IsFileOpen(Row->SubItems()->Strings(TfrmmlLang::ColFile)))
        return;
    TInterfaceRef<TIModuleInterface> Module(FToolServices->GetFormModuleInterface(Row->Caption()));
    if (!Module)
        return;
    TInterfaceRef<TIFormInterface> Form(Module->GetFormInterface());
    if (!Form)
        return;
    TInterfaceRef<TIComponentInterface> Root(Form->GetFormComponent());
    if (Root)
        FDesigner = DesignerOf(Root->GetComponentHandle());
}

struct TmlLangExpert::TFormTarget {
    TInterfaceRef<TIModuleInterface> Module;
    TInterfaceRef<TIFormInterface> Form;
    TInterfaceRef<TIComponentInterface> Root;
    TComponent* Object = nullptr;
    IFormDesigner* Designer = nullptr;
};

bool TmlLangExpert::FindFormTarget(const String& FormName, const String& UnitFile, TFormTarget& Target)
{
    if (!FToolServices)
        return false;
    // The unit is opened only when no module for it exists yet.
    if (TInterfaceRef<TIModuleInterface> Open(FToolServices->GetModuleInterface(UnitFile)); !Open)
        FToolServices->OpenFile(UnitFile);
    Target.Module = TInterfaceRef<TIModuleInterface>(FToolServices->GetFormModuleInterface(FormName));
    if (!Target.Module)
        return false;
    Target.Form = TInterfaceRef<TIFormInterface>(Target.Module->GetFormInterface());
    if (!Target.Form)
        return false;
    Target.Root = TInterfaceRef<TIComponentInterface>(Target.Form->GetFormComponent());
    if (!Target.Root)
        return false;
    Target.Object = Target.Root->GetComponentHandle();
    Target.Designer = DesignerOf(Target.Object);
    // Fails without a designer, so callers always get one.
    return Target.Designer != nullptr;
}

std::vector<Byte> TmlLangExpert::EventTypeData() const
{
    TMethodSignature Signature;
    // The only parameter is the sender, named and typed by the edition traits.
    Signature.Params.push_back({{}, FTraits.EventSenderName, FTraits.EventSenderType});
    return MethodTypeData(Signature);
}

std::vector<Byte> TmlLangExpert::PlainMethodTypeData()
{
    return MethodTypeData(TMethodSignature{});
}

void TmlLangExpert::InsertFormEvent(const String& FormName, const String&, const String& UnitFile,
                                    const String& MethodName, bool Show)
{
    TFormTarget Target;
    if (!FindFormTarget(FormName, UnitFile, Target))
        return;
    Target.Root->Select();
    const std::vector<Byte> TypeData = EventTypeData();
    // OnCreate is assigned only when it is empty, and only then is the designer told of a change.
    if (AssignUnassignedEvent(Target.Object, "OnCreate", *Target.Designer, MethodName, TypeData))
        Target.Designer->Modified();
    // The method is shown only when it exists, whether it was just created or was already there.
    if (Show && Target.Designer->MethodExists(MethodName))
        Target.Designer->ShowMethod(MethodName);
}

void TmlLangExpert::InsertmlLangEvent(const String& FormName, const String&, const String& UnitFile,
                                      const String& MethodName, bool Show)
{
    TFormTarget Target;
    if (!FindFormTarget(FormName, UnitFile, Target))
        return;
    // The form's row names the class of its language component; without a row any of the five.
    String RowType;
    if (frmmlLang)
        if (TListItem* Row = frmmlLang->lvFormNames->FindCaption(0, FormName, false, true, false);
            Row && Row->Caption() == FormName && Row->SubItems()->Count() > TfrmmlLang::ColType)
            RowType = Row->SubItems()->Strings(TfrmmlLang::ColType);
    TComponent* Lang = nullptr;
    ForEachFormComponent(Target.Form.Get(), [&](TIComponentInterface* Component) {
        const String Type = Component->GetComponentType();
        // Without the row's class, any listed class matches; with it, only that class matches.
        if (RowType.empty() ? NamesArrayIndex(Type) < 0 : !SameText(Type, RowType))
            return true;
        // The first matching component ends the search; it is used only when it could be selected.
        if (Component->Select())
            Lang = Component->GetComponentHandle();
        return false;
    });
    if (!Lang)
        return;
    // The handler name is the component's name followed by MethodName, so "mlLang1" and
    // "ChangeLanguage" give "mlLang1ChangeLanguage".
    const String Name = Lang->Name() + MethodName;
    if (AssignUnassignedEvent(Lang, "OnChangeLanguage", *Target.Designer, Name, EventTypeData()))
        Target.Designer->Modified();
    if (Show && Target.Designer->MethodExists(Name))
        Target.Designer->ShowMethod(Name);
}

void TmlLangExpert::InsertFormMethod(const String& FormName, const String&, const String& UnitFile,
                                     const String& MethodName, bool Show)
{
    TFormTarget Target;
    if (!FindFormTarget(FormName, UnitFile, Target))
        return;
    Target.Root->Select();
    // Unlike the events, the method is created on every call, and the form is always marked
    // modified.
    Target.Designer->CreateMethod(MethodName, PlainMethodTypeData());
    Target.Designer->Modified();
    if (Show && Target.Designer->MethodExists(MethodName))
        Target.Designer->ShowMethod(MethodName);
}
