/*
 * Builds a design-time root from a form definition: a form, or a data module shown in a window of
 * its own. It declares the methods that the unit and the definition name, and shows non-visual
 * components as icons and the selected control with eight grab handles. Creating, deleting and
 * renaming components and creating methods rewrite the module's declaration and implementation
 * buffers through its TUnitSource, then call Modified, which marks the module, redraws the marks
 * and reports the selection. FBusy, set during construction and destruction, makes Notification
 * and ValidateRename ignore the component traffic of loading and teardown. Definition writes the
 * root back as a form object.
 */
#include "ide/FormDesigner.h"

#include "ide/DesignRoot.h"
#include "ide/DesignSurface.h"
#include "ide/Environment.h"
#include "ide/FormDefinitionFile.h"
#include "ide/Module.h"
#include "ide/UnitSource.h"

#include "vcl/ClassUnits.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Filer.h"
#include "vcl/Menus.h"
#include "vcl/SysUtils.h"

#include <algorithm>

namespace {

// Sets a flag for a scope.
class TBusyScope {
public:
    // The destructor restores the earlier value rather than false, so a nested scope leaves an
    // outer one's flag set.
    explicit TBusyScope(bool& Flag) : FFlag(Flag), FWas(Flag) { FFlag = true; }
    ~TBusyScope() { FFlag = FWas; }

private:
    bool& FFlag;
    bool FWas;
};

// The names of the published methods that a definition binds its events to.
void CollectMethodNames(const TFormObject& Object, TClass Class, std::vector<String>& Names)
{
    for (const TFormProperty& Property : Object.Properties) {
        // Only identifier values of plain properties count; dotted names are skipped, and so is
        // every property when the class is unknown.
        if (!Class || Property.Value.Type != vaIdent || Property.Name.find('.') != String::npos)
            continue;
        PPropInfo Prop = GetPropInfo(Class, Property.Name);
        // A method-typed property bound to an identifier names a method, e.g. OnClick =
        // Button1Click adds "Button1Click".
        if (Prop && Prop->Kind() == tkMethod)
            Names.push_back(Property.Value.Str);
    }
    for (const TFormObject& Child : Object.Children)
        CollectMethodNames(Child, GetClass(Child.ClassName), Names);
}

// Where the designer shows a component that is not a control (its DesignInfo: Left in the low
// half, Top in the high one); {0, 0} for none.
TPoint DesignPlace(const TComponent* Component)
{
    // Worked example: DesignInfo 0x00280010 gives Left 16 and Top 40; the SmallInt casts let a
    // half of 0xFFF8 read back as -8.
    const auto Info = static_cast<std::uint32_t>(Component->DesignInfo());
    return {static_cast<SmallInt>(Info & 0xFFFF), static_cast<SmallInt>(Info >> 16)};
}

void SetDesignPlace(TComponent* Component, TPoint Place)
{
    // The inverse of DesignPlace: each coordinate is masked to 16 bits, so X = -8 is stored as
    // 0xFFF8.
    Component->SetDesignInfo(
        static_cast<Integer>((static_cast<std::uint32_t>(Place.Y) & 0xFFFF) << 16 | (static_cast<std::uint32_t>(Place.X) & 0xFFFF)));
}

bool IsNonVisual(const TComponent* Component)
{
    // A component counts as non-visual when it is neither a control nor has a parent.
    return !Component->InheritsFrom(TControl::StaticClass()) && !Component->HasParent();
}

// Where a control's outer rectangle lies in the client area of Window.
TRect RectInWindow(const TControl& Control, const TCustomForm& Window)
{
    TPoint TopLeft{Control.Left(), Control.Top()};
    // A control inside a container converts through screen coordinates, e.g. a control at (5, 5)
    // in a parent whose client origin is at screen (110, 140), with the window's at (100, 100),
    // lands at (15, 45); a control directly on Window keeps its own coordinates.
    if (Control.Parent() && Control.Parent() != &Window) {
        const TPoint Screen = Control.Parent()->ClientToScreen(TopLeft);
        const TPoint Base = Window.ClientToScreen({0, 0});
        TopLeft = {Screen.X - Base.X, Screen.Y - Base.Y};
    }
    return Bounds(TopLeft.X, TopLeft.Y, Control.Width(), Control.Height());
}

} // namespace

// --- Construction ---

TFormDesigner::TFormDesigner(TIdeModule& Module, const TFormObject& Definition, bool DataModule)
    : FModule(Module), FDataModule(DataModule)
{
    // Set while the root is read, so the component notifications and renames of loading are not
    // taken as edits.
    TBusyScope Busy(FBusy);
    TClassInfo* Class = DesignClass(Definition.ClassName, DataModule ? TDataModule::StaticClass() : TForm::StaticClass());
    if (DataModule) {
        // A data module gets a window of its own; a form is its own window and is owned by
        // FRootOwner, which carries the designer pointer.
        FDataModuleWindow.reset(new TDataModuleWindow(this));
        FRoot = new TDesignDataModule(FDataModuleWindow.get(), Class);
        FWindow = FDataModuleWindow.get();
    } else {
        FRootOwner.reset(new TDesignRootOwner);
        FRootOwner->Designer = this;
        auto* Form = new TDesignForm(FRootOwner.get(), Class);
        FRoot = Form;
        FWindow = Form;
    }
    try {
        // The methods are declared before the root is read, so the definition's event properties
        // find them.
        DeclareMethods(Definition);
        ReadRoot(Definition);
    } catch (...) {
        // On failure the designer pointers are cleared before rethrowing, so the partly built
        // window no longer refers to this designer.
        FWindow->SetDesigner(nullptr);
        if (FRootOwner)
            FRootOwner->Designer = nullptr;
        throw;
    }
    FWindow->SetDesigner(this);
    FWindow->SetDesigning(true);
    if (auto* DM = dynamic_cast<TDataModule*>(FRoot)) {
        const TPoint Place = DesignPlace(DM);
        // The data module window takes the stored place and size, 215 by 150 when the file stored
        // no size.
        FWindow->SetBounds(Place.X, Place.Y, DM->DesignWidth > 0 ? DM->DesignWidth : 215,
                           DM->DesignHeight > 0 ? DM->DesignHeight : 150);
        FWindow->SetCaption(DM->Name());
    }
    // Non-visual components show where the form file puts them; those it places nowhere (0, 0),
    // in the first free places.
    for (Integer I = 0; I < FRoot->ComponentCount(); ++I)
        if (TComponent* C = FRoot->Components(I); IsNonVisual(C) && C->DesignInfo() != 0)
            AddIcon(C, DesignPlace(C));
    // This second pass runs after the placed icons exist, so the free places it picks avoid them.
    for (Integer I = 0; I < FRoot->ComponentCount(); ++I)
        if (TComponent* C = FRoot->Components(I); IsNonVisual(C) && C->DesignInfo() == 0)
            AddIcon(C, FreeIconPlace());
    FSelection = FRoot;
    FVerbs.reset(new TPopupMenu(nullptr));
}

TFormDesigner::~TFormDesigner()
{
    // Set first, so the components freed during teardown are not handled as deletions that edit
    // the unit.
    FBusy = true;
    FWindow->SetDesigner(nullptr);
    if (FRootOwner)
        FRootOwner->Designer = nullptr;
    // The icons and handles are the window's children and go with it.
    FIcons.clear();
    // The vectors only drop their pointers; the controls themselves go with the window.
    FHandles.clear();
    FVerbs.reset();
    FRootOwner.reset();
    FDataModuleWindow.reset();
}

void TFormDesigner::DeclareMethods(const TFormObject& Definition)
{
    // Methods the unit declares for the class plus those the definition's events name; repeats are
    // folded in DeclareMethod.
    std::vector<String> Names = FModule.Source().DeclaredMethods(FModule.Declarations().Text(), Definition.ClassName);
    CollectMethodNames(Definition, &RootClass(), Names);
    for (const String& Name : Names)
        DeclareMethod(Name);
}

TMethodKey TFormDesigner::DeclareMethod(const String& Name)
{
    // FMethodNames keeps each name once, ignoring case; RenameRoot carries them onto a renamed
    // class.
    if (std::none_of(FMethodNames.begin(), FMethodNames.end(), [&](const String& M) { return SameText(M, Name); }))
        FMethodNames.push_back(Name);
    return AddDesignMethod(RootClass(), Name);
}

void TFormDesigner::ReadRoot(const TFormObject& Definition)
{
    ReadFormDefinition(Definition, FRoot);
}

TClassInfo& TFormDesigner::RootClass() const
{
    // The root's class info is handed out mutable so that methods can be added to it.
    return *const_cast<TClassInfo*>(FRoot->ClassType());
}

void TFormDesigner::SetRootClass(TClassInfo* Class)
{
    // Only the two design root types take a declared class; any other root is left unchanged.
    if (auto* Form = dynamic_cast<TDesignForm*>(FRoot))
        Form->SetDeclaredClass(Class);
    else if (auto* DM = dynamic_cast<TDesignDataModule*>(FRoot))
        DM->SetDeclaredClass(Class);
}

String TFormDesigner::FormClassName() const
{
    return FRoot->ClassName();
}

TFormObject TFormDesigner::Definition()
{
    // The window, not the module, was moved and sized, so its place and size are stored into the
    // data module before writing.
    if (auto* DM = dynamic_cast<TDataModule*>(FRoot)) {
        SetDesignPlace(DM, {FWindow->Left(), FWindow->Top()});
        DM->DesignWidth = FWindow->Width();
        DM->DesignHeight = FWindow->Height();
    }
    TWriter Writer;
    Writer.WriteRootComponent(FRoot);
    return Writer.Tree();
}

void TFormDesigner::ShowWindow()
{
    FWindow->Show();
    UpdateMarks();
}

bool TFormDesigner::DesignVisible() const
{
    auto* Form = dynamic_cast<TDesignForm*>(FRoot);
    return Form && Form->DesignVisible();
}

void TFormDesigner::SetDesignVisible(bool Value)
{
    // Only a form root has design visibility; setting the same value does not mark the module
    // modified.
    if (auto* Form = dynamic_cast<TDesignForm*>(FRoot); Form && Form->DesignVisible() != Value) {
        Form->SetDesignVisible(Value);
        Modified();
    }
}

// --- Components ---

bool TFormDesigner::OwnsComponent(const TComponent* Component) const
{
    for (Integer I = 0; I < FRoot->ComponentCount(); ++I)
        if (FRoot->Components(I) == Component)
            return true;
    return false;
}

TComponent* TFormDesigner::DesignedComponentOf(TControl* Control) const
{
    // Climbs the parents to the root or the first control the root owns, so a click on a control's
    // inner child selects that control; falls back to the root.
    for (TControl* C = Control; C; C = C->Parent())
        if (C == FRoot || C->Owner() == FRoot)
            return C;
    return FRoot;
}

String TFormDesigner::UniqueName(const String& ClassName)
{
    String Base = ClassName;
    // A leading T is dropped only from names longer than one character: TButton gives Button1,
    // Button2 and so on, while T gives T1.
    if (Base.size() > 1 && (Base[0] == 'T' || Base[0] == 't'))
        Base.erase(0, 1);
    for (Integer Number = 1;; ++Number) {
        const String Name = Base + IntToStr(Number);
        // The root's own name is skipped too, so a form named Button1 is never given to a
        // component.
        if (!FRoot->FindComponent(Name) && !SameText(FRoot->Name(), Name))
            return Name;
    }
}

namespace {

// The controls that take other controls dropped into them, as the platform's designer has them:
// the form, panels, group boxes (a radio group lays out its own buttons) and tab sheets.
bool AcceptsControls(const TWinControl* Control)
{
    return dynamic_cast<const TCustomForm*>(Control) || dynamic_cast<const TCustomPanel*>(Control) ||
           (dynamic_cast<const TCustomGroupBox*>(Control) && !dynamic_cast<const TCustomRadioGroup*>(Control)) ||
           dynamic_cast<const TTabSheet*>(Control);
}

} // namespace

// The container a new control goes into: Container, or the nearest of its parents that takes
// controls; the form when there is none.
TWinControl* TFormDesigner::ContainerFor(TComponent* Container) const
{
    // Only the root itself or a windowed control the root owns can be the container.
    for (auto* Control = dynamic_cast<TControl*>(Container); Control; Control = Control->Parent())
        if (auto* Win = dynamic_cast<TWinControl*>(Control);
            Win && (Win == FRoot || Win->Owner() == FRoot) && AcceptsControls(Win))
            return Win;
    // FWindow is the form itself, or the data module's window.
    return FWindow;
}

// The middle of the parent's client area, moved down and right past the new things already there.
TPoint TFormDesigner::DefaultPlace(TWinControl* Parent, TSize Size) const
{
    // Worked example: a client area of 400 by 300 and a size of 75 by 25 give (162, 137); if a
    // control already sits there, (170, 145).
    TPoint Place{std::max<Integer>((Parent->ClientWidth() - Size.cx) / 2, 0),
                 std::max<Integer>((Parent->ClientHeight() - Size.cy) / 2, 0)};
    auto Taken = [&](TPoint P) {
        for (Integer I = 0; I < Parent->ControlCount(); ++I) {
            const TControl* C = Parent->Controls(I);
            // Grab handles also sit on the window and do not count.
            if (C->Left() == P.X && C->Top() == P.Y && !dynamic_cast<const TGrabHandle*>(C))
                return true;
        }
        return false;
    };
    while (Taken(Place)) {
        Place.X += 8;
        Place.Y += 8;
    }
    return Place;
}

TComponent* TFormDesigner::CreateComponent(TClass ComponentClass, TComponent* Container, Integer X, Integer Y,
                                           Integer W, Integer H)
{
    // Null, non-component and non-creatable classes are refused.
    if (!ComponentClass || !ComponentClass->InheritsFrom(TComponent::StaticClass()) || !ComponentClass->CanCreate())
        throw EDesignError("Cannot create a component of class " + (ComponentClass ? ComponentClass->Name() : String("(none)")));
    const bool IsControl = ComponentClass->InheritsFrom(TControl::StaticClass());
    if (IsControl && FDataModule)
        throw EDesignError("Controls cannot be added to a data module");
    const String Name = UniqueName(ComponentClass->Name());
    TEditBuffer& Declarations = FModule.Declarations();
    const TUnitSource& Source = FModule.Source();
    // The new declarations text is worked out first but applied only after the component is
    // placed, so a failure leaves the unit's text unchanged.
    String Declared = Source.AddField(Declarations.Text(), FormClassName(), Name, ComponentClass->Name());
    // The unit that declares the class comes with the field, or the developer's unit would not compile.
    if (const String Unit = ClassUnitName(ComponentClass); !Unit.empty())
        Declared = Source.AddUsedUnit(Declared, FormClassName(), Unit);
    // All four at -1 asks for the default place, and for a control, its own default size.
    const bool DefaultPlaceWanted = X == -1 && Y == -1 && W == -1 && H == -1;

    TComponent* Component = ::CreateComponent(ComponentClass, FRoot);
    try {
        Component->SetName(Name);
        if (auto* Control = dynamic_cast<TControl*>(Component)) {
            TWinControl* Parent = ContainerFor(Container);
            Control->SetParent(Parent);
            // A width or height that is not positive keeps the control's own size.
            const Integer Width = W > 0 ? W : Control->Width();
            const Integer Height = H > 0 ? H : Control->Height();
            const TPoint Place = DefaultPlaceWanted ? DefaultPlace(Parent, {Width, Height}) : TPoint{X, Y};
            Control->SetBounds(Place.X, Place.Y, Width, Height);
        } else {
            const TPoint Place =
                DefaultPlaceWanted ? DefaultPlace(FWindow, {TComponentIcon::Size, TComponentIcon::Size}) : TPoint{X, Y};
            AddIcon(Component, Place);
            // Kept in DesignInfo so the place is written with the form.
            SetDesignPlace(Component, Place);
        }
    } catch (...) {
        // Freed before the declarations were applied.
        Component->Free();
        throw;
    }
    Declarations.SetText(Declared);
    Modified();
    SelectComponent(Component);
    return Component;
}

void TFormDesigner::DeleteSelection()
{
    TComponent* Doomed = GetSelection();
    // The root and components it does not own are never deleted.
    if (Doomed == FRoot || !OwnsComponent(Doomed))
        return;
    // The selection moves off first; freeing the component brings Notification, which removes its
    // field and icon.
    SelectComponent(FRoot);
    Doomed->Free();
}

void TFormDesigner::EditSelection()
{
    GetComponentEditor(GetSelection(), this)->Edit();
}

void TFormDesigner::ShowVerbs(TPoint ScreenPoint)
{
    TComponent* Component = GetSelection();
    auto Editor = GetComponentEditor(Component, this);
    FVerbs->Items()->Clear();
    for (Integer I = 0; I < Editor->GetVerbCount(); ++I) {
        auto* Item = new TMenuItem(FVerbs.get());
        Item->SetCaption(Editor->GetVerb(I));
        Item->OnClick = [this, Component, I](TObject*) {
            // The menu can outlive the component, so it is checked to still belong to the root
            // before its verb runs.
            if (Component == FRoot || OwnsComponent(Component))
                GetComponentEditor(Component, this)->ExecuteVerb(I);
        };
        FVerbs->Items()->Add(Item);
    }
    // A component without verbs shows no menu.
    if (FVerbs->Items()->Count() > 0)
        FVerbs->Popup(ScreenPoint.X, ScreenPoint.Y);
}

// --- Icons of non-visual components and the selection's handles ---

TComponentIcon* TFormDesigner::IconOf(TComponent* Component) const
{
    auto Found = std::find_if(FIcons.begin(), FIcons.end(), [&](TComponentIcon* I) { return I->Component() == Component; });
    return Found == FIcons.end() ? nullptr : *Found;
}

TPoint TFormDesigner::ComponentPosition(TComponent* Component) const
{
    TComponentIcon* Icon = IconOf(Component);
    return Icon ? TPoint{Icon->Left(), Icon->Top()} : TPoint{};
}

void TFormDesigner::AddIcon(TComponent* Component, TPoint Place)
{
    auto* Icon = new TComponentIcon(*this, Component);
    Icon->SetLeft(Place.X);
    Icon->SetTop(Place.Y);
    Icon->SetHint(Component->Name());
    Icon->SetParent(FWindow);
    Icon->BringToFront();
    FIcons.push_back(Icon);
}

// The first place of a grid from the top left that no icon takes.
TPoint TFormDesigner::FreeIconPlace() const
{
    // Slot k lies at (8 + (k % Columns) × Step, 8 + (k / Columns) × Step), with at least one
    // column even in a window narrower than a step.
    const Integer Step = TComponentIcon::Size + 8;
    const Integer Columns = std::max<Integer>(FWindow->ClientWidth() / Step, 1);
    for (Integer Slot = 0;; ++Slot) {
        const TPoint Place{8 + (Slot % Columns) * Step, 8 + (Slot / Columns) * Step};
        if (std::none_of(FIcons.begin(), FIcons.end(),
                         [&](TComponentIcon* I) { return I->Left() == Place.X && I->Top() == Place.Y; }))
            return Place;
    }
}

void TFormDesigner::RemoveIcon(TComponent* Component)
{
    if (TComponentIcon* Icon = IconOf(Component)) {
        std::erase(FIcons, Icon);
        Icon->Free();
    }
}

void TFormDesigner::UpdateMarks()
{
    // Components that others put on the form (not through the designer) get their icons here.
    for (Integer I = 0; I < FRoot->ComponentCount(); ++I)
        if (TComponent* C = FRoot->Components(I); IsNonVisual(C) && !IconOf(C))
            AddIcon(C, FreeIconPlace());
    TComponent* Selected = GetSelection();
    for (TComponentIcon* Icon : FIcons)
        Icon->SetSelected(Icon->Component() == Selected);
    auto* Control = dynamic_cast<TControl*>(Selected);
    // Handles show only for a visible control other than the root; otherwise all are hidden.
    const bool Marked = Control && Selected != FRoot && Control->Visible();
    if (!Marked) {
        for (TGrabHandle* Handle : FHandles)
            Handle->SetVisible(false);
        return;
    }
    // The eight handles are made once and reused for every selection.
    while (FHandles.size() < 8) {
        auto* Handle = new TGrabHandle;
        Handle->SetParent(FWindow);
        FHandles.push_back(Handle);
    }
    const TRect R = RectInWindow(*Control, *FWindow);
    const Integer Half = TGrabHandle::Size / 2;
    const Integer MidX = (R.Left + R.Right) / 2, MidY = (R.Top + R.Bottom) / 2;
    // Corners and edge midpoints clockwise from the top left; each handle is centred on its point
    // by Half.
    const TPoint Points[8] = {{R.Left, R.Top},    {MidX, R.Top},    {R.Right, R.Top}, {R.Right, MidY},
                              {R.Right, R.Bottom}, {MidX, R.Bottom}, {R.Left, R.Bottom}, {R.Left, MidY}};
    for (std::size_t I = 0; I < 8; ++I) {
        FHandles[I]->SetBounds(Points[I].X - Half, Points[I].Y - Half, TGrabHandle::Size, TGrabHandle::Size);
        FHandles[I]->SetVisible(true);
        FHandles[I]->BringToFront();
    }
}

// --- Selection ---

void TFormDesigner::SelectComponent(TComponent* Instance)
{
    // Null selects the root; a component the root does not own is ignored.
    if (!Instance)
        Instance = FRoot;
    if (Instance != FRoot && !OwnsComponent(Instance))
        return;
    FSelection = Instance;
    UpdateMarks();
    SelectionChanged();
}

TComponent* TFormDesigner::GetSelection()
{
    return FSelection ? FSelection : FRoot;
}

void TFormDesigner::SelectionChanged()
{
    TIdeEnvironment& Environment = FModule.Environment();
    if (Environment.OnSelectionChanged)
        Environment.OnSelectionChanged(*this);
}

// --- IDesigner ---

bool TFormDesigner::IsDesignMsg(TControl* Sender, const TDesignMessage& Message)
{
    // Each handled kind is consumed by answering true; only other kinds go to the control's own
    // handling.
    switch (Message.Kind) {
    case TDesignMessage::dmMouseDown:
        SelectComponent(DesignedComponentOf(Sender));
        return true;
    case TDesignMessage::dmMouseUp:
        if (Message.Button == mbRight)
            ShowVerbs(Sender->ClientToScreen(Message.Pos));
        return true;
    case TDesignMessage::dmDblClick:
        SelectComponent(DesignedComponentOf(Sender));
        EditSelection();
        return true;
    case TDesignMessage::dmMouseMove:
        return true;
    case TDesignMessage::dmKeyDown:
        if (Message.Key == VK_DELETE && Message.Shift.Empty())
            DeleteSelection();
        else if (Message.Key == VK_ESCAPE && Message.Shift.Empty()) {
            auto* Control = dynamic_cast<TControl*>(GetSelection());
            // Escape climbs one level, to the designed component holding the selection's parent.
            SelectComponent(Control && Control->Parent() ? DesignedComponentOf(Control->Parent()) : FRoot);
        } else
            FModule.Environment().IsShortCut(Message.Key, Message.Shift);
        return true;
    }
    return false;
}

void TFormDesigner::Modified()
{
    FModule.SetFormModified(true);
    FModule.Unit().SetModified(true);
    UpdateMarks();
    SelectionChanged();
}

// A component of the root going away (deleted, or freed by anyone) loses its field and its icon.
void TFormDesigner::Notification(TComponent* AComponent, TOperation Operation)
{
    // Reacts only to removals of components the root owns, and never while FBusy is set.
    if (FBusy || Operation != opRemove || AComponent == FRoot || AComponent->Owner() != FRoot)
        return;
    const String Name = AComponent->Name();
    if (FSelection == AComponent)
        FSelection = FRoot;
    RemoveIcon(AComponent);
    if (!Name.empty()) {
        TEditBuffer& Declarations = FModule.Declarations();
        try {
            Declarations.SetText(FModule.Source().RemoveField(Declarations.Text(), FormClassName(), Name));
        } catch (const EDesignError&) {
            // A unit that does not declare the class has no field to remove.
        }
        // The empty new name tells the module the name is gone.
        FModule.ComponentRenamed(AComponent, Name, "");
        Modified();
    }
}

void TFormDesigner::ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName)
{
    if (FBusy || !AComponent)
        return;
    if (AComponent == FRoot) {
        RenameRoot(CurName, NewName);
        FModule.ComponentRenamed(AComponent, CurName, NewName);
        Modified();
        return;
    }
    if (AComponent->Owner() != FRoot)
        return;
    // A component getting its first name has no field yet, so nothing is rewritten and the module
    // is not marked modified.
    if (!CurName.empty()) {
        TEditBuffer& Declarations = FModule.Declarations();
        const TUnitSource& Source = FModule.Source();
        Declarations.SetText(NewName.empty()
                                 ? Source.RemoveField(Declarations.Text(), FormClassName(), CurName)
                                 : Source.RenameField(Declarations.Text(), FormClassName(), CurName, NewName));
    }
    if (TComponentIcon* Icon = IconOf(AComponent))
        Icon->SetHint(NewName);
    FModule.ComponentRenamed(AComponent, CurName, NewName);
    if (!CurName.empty())
        Modified();
}

// The form's rename renames its class "T" + name and its variable, in the unit, its header and
// the project source; the root takes the renamed class with its methods.
void TFormDesigner::RenameRoot(const String& OldName, const String& NewName)
{
    if (OldName.empty() || NewName.empty())
        return;
    const String OldClass = FormClassName();
    const String NewClass = "T" + NewName;
    const TUnitSource& Source = FModule.Source();
    // Every new text is worked out before any buffer changes, so a throw here leaves them all as
    // they were.
    const String Unit = Source.RenameFormClass(FModule.Unit().Text(), OldClass, NewClass, OldName, NewName);
    const String Header = FModule.HeaderFile().empty()
                              ? String()
                              : Source.RenameFormClass(FModule.Header().Text(), OldClass, NewClass, OldName, NewName);
    TIdeEnvironment& Environment = FModule.Environment();
    TIdeModule* ProjectSource = Environment.ProjectSource();
    String Project;
    if (ProjectSource && Environment.Project())
        Project = Environment.Project()->RenameForm(ProjectSource->Unit().Text(), OldName, NewName, OldClass, NewClass);

    // A new class with the old one's parent; the remembered methods are added again so bound
    // events still find them.
    TClassInfo* Renamed = DesignClass(NewClass, RootClass().Parent());
    for (const String& Method : FMethodNames)
        AddDesignMethod(*Renamed, Method);

    FModule.Unit().SetText(Unit);
    if (!FModule.HeaderFile().empty())
        FModule.Header().SetText(Header);
    // The project source is set only when its text differs.
    if (ProjectSource && Environment.Project() && Project != ProjectSource->Unit().Text())
        ProjectSource->Unit().SetText(Project);
    SetRootClass(Renamed);
    if (FDataModule)
        FWindow->SetCaption(NewName);
}

// --- Methods ---

TMethod TFormDesigner::CreateMethod(const String& Name, std::span<const Byte> TypeData)
{
    const TMethodSignature Signature = ParseMethodTypeData(TypeData);
    if (!IsValidIdent(Name))
        throw EDesignError("'" + Name + "' is not a valid method name");
    // A method the unit already declares gets no source change, only a declaration with the
    // designer.
    if (!MethodExists(Name)) {
        const TUnitSource& Source = FModule.Source();
        TEditBuffer& Declarations = FModule.Declarations();
        TEditBuffer& Implementation = FModule.Implementation();
        const String Declared = Source.AddMethodDeclaration(Declarations.Text(), FormClassName(), Name, Signature);
        // When declarations and implementation are one buffer, the body is added to the text that
        // already holds the declaration; otherwise both texts are worked out before either buffer
        // is set.
        if (&Declarations == &Implementation)
            Implementation.SetText(Source.AddMethodBody(Declared, FormClassName(), Name, Signature));
        else {
            const String Body = Source.AddMethodBody(Implementation.Text(), FormClassName(), Name, Signature);
            Declarations.SetText(Declared);
            Implementation.SetText(Body);
        }
    }
    const TMethodKey Key = DeclareMethod(Name);
    Modified();
    return TMethod{FRoot, Key};
}

bool TFormDesigner::MethodExists(const String& Name)
{
    const std::vector<String> Methods =
        FModule.Source().DeclaredMethods(FModule.Declarations().Text(), FormClassName());
    return std::any_of(Methods.begin(), Methods.end(), [&](const String& M) { return SameText(M, Name); });
}

void TFormDesigner::ShowMethod(const String& Name)
{
    // The line is negative when no body is found, and then nothing is shown.
    const Integer Line = FModule.Source().MethodBodyLine(FModule.Implementation().Text(), FormClassName(), Name);
    TIdeEnvironment& Environment = FModule.Environment();
    if (Line >= 0 && Environment.OnShowSource)
        Environment.OnShowSource(FModule, Line);
}

String TFormDesigner::GetMethodName(const TMethod& Method)
{
    if (!Method.Assigned())
        return String();
    // The method's code is looked up among the root class's methods; an unknown code gives an
    // empty name.
    const TMethodEntry* Entry = RootClass().FindMethod(Method.Code);
    return Entry ? Entry->Name : String();
}
