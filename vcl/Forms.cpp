#include "vcl/Forms.h"

#include "vcl/Filer.h"

#include "vcl/Backend.h"
#include "vcl/FormResources.h"
#include "vcl/Menus.h"
#include "vcl/MessageForm.h"
#include "vcl/SysUtils.h"
#include "vcl/Windows.h"

#include <algorithm>
#include <exception>

VCL_IMPLEMENT_CLASS(TCustomForm);
VCL_IMPLEMENT_CLASS(TForm);
VCL_IMPLEMENT_CLASS(TDataModule);

TApplication* Application = nullptr;
TScreen* Screen = nullptr;

void InitApplication()
{
    if (!Application)
        Application = new TApplication(nullptr);
    if (!Screen)
        Screen = new TScreen(nullptr);
}

namespace {

TShortCutHandler& InstalledShortCutHandler()
{
    static TShortCutHandler Handler;
    return Handler;
}

THintActionHandler& InstalledHintActionHandler()
{
    static THintActionHandler Handler;
    return Handler;
}

Integer LastModalShowingId = 0;

// Exceptions of a form's OnCreate and OnDestroy are shown and the program goes on; the headless
// backend's complaint about an unanswered window is the test's business and goes through.
template <class F> void RunHandled(F&& Handler)
{
    try {
        Handler();
    } catch (const EUnexpectedModal&) {
        throw;
    } catch (const Exception& E) {
        if (Application)
            Application->HandleException(E);
    }
}

// Runs OnDestroy of a form or data module, then the rest of its destruction: an exception of the
// handler is shown and the object goes all the same. Nothing may stop it from going; the headless
// backend's complaint about an unanswered window reaches the test once the object is gone.
template <class F> void RunOnDestroy(const TNotifyEvent& OnDestroy, TObject* Sender, F&& RestOfDestruction)
{
    std::exception_ptr Unanswered;
    try {
        RunHandled([&] { OnDestroy(Sender); });
    } catch (const EUnexpectedModal&) {
        Unanswered = std::current_exception();
    } catch (...) {
    }
    RestOfDestruction();
    if (Unanswered)
        std::rethrow_exception(Unanswered);
}

bool ScreenHasForm(TCustomForm* Form)
{
    for (Integer I = 0; Screen && I < Screen->FormCount(); ++I)
        if (Screen->Forms(I) == Form)
            return true;
    return false;
}

} // namespace

void SetShortCutHandler(TShortCutHandler Handler)
{
    InstalledShortCutHandler() = std::move(Handler);
}

TShortCutHandler GetShortCutHandler()
{
    return InstalledShortCutHandler();
}

void SetHintActionHandler(THintActionHandler Handler)
{
    InstalledHintActionHandler() = std::move(Handler);
}

// --- Published properties ---

void TCustomForm::DeclareProperties(TClassInfo& c)
{
    c.Declare("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl);
    c.Declare("BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons)
        .Default(TBorderIcons{biSystemMenu, biMinimize, biMaximize}.Mask());
    c.Declare("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle).Default(bsSizeable);
    c.Declare("ClientHeight", &TCustomForm::ClientHeight, &TCustomForm::SetStreamedClientHeight);
    c.Declare("ClientWidth", &TCustomForm::ClientWidth, &TCustomForm::SetStreamedClientWidth);
    c.Declare("FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle).Default(fsNormal);
    c.Declare("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview).Default(false);
    DeclareMenuProperty(c);
    c.Declare("Position", &TCustomForm::Position, &TCustomForm::SetPosition).Default(poDesigned);
    c.Declare("AutoScroll", &TCustomForm::AutoScroll, &TCustomForm::SetAutoScroll).Default(true);
    c.Declare("Icon", &TCustomForm::Icon, &TCustomForm::SetIcon);
    c.Declare("OldCreateOrder", &TCustomForm::OldCreateOrder, &TCustomForm::SetOldCreateOrder)
        .Stored(&TCustomForm::IsOldCreateOrderStored);
    c.Declare("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch).Stored(false);
    c.Declare("Scaled", &TCustomForm::Scaled, &TCustomForm::SetScaled).Default(true);
    c.Declare("WindowState", &TCustomForm::WindowState, &TCustomForm::SetWindowState).Default(wsNormal);
    c.Declare("OnActivate", &TCustomForm::OnActivate, &TCustomForm::OnActivate);
    c.Declare("OnClose", &TCustomForm::OnClose, &TCustomForm::OnClose);
    c.Declare("OnCloseQuery", &TCustomForm::OnCloseQuery, &TCustomForm::OnCloseQuery);
    c.Declare("OnCreate", &TCustomForm::OnCreate, &TCustomForm::OnCreate);
    c.Declare("OnDeactivate", &TCustomForm::OnDeactivate, &TCustomForm::OnDeactivate);
    c.Declare("OnDestroy", &TCustomForm::OnDestroy, &TCustomForm::OnDestroy);
    c.Declare("OnHide", &TCustomForm::OnHide, &TCustomForm::OnHide);
    c.Declare("OnPaint", &TCustomForm::OnPaint, &TCustomForm::OnPaint);
    c.Declare("OnResize", &TCustomForm::OnResize, &TCustomForm::OnResize);
    c.Declare("OnShow", &TCustomForm::OnShow, &TCustomForm::OnShow);
}

// A form stores its client size, not its outer size (the frame belongs to the border style),
// unless it scrolls. The order is the designer's.
void TForm::DeclareProperties(TClassInfo& c)
{
    c.Publish("Width").Stored(&TForm::IsFormSizeStored);
    c.Publish("Height").Stored(&TForm::IsFormSizeStored);
    c.Publish("HelpContext");
    c.Publish("ActiveControl");
    c.Publish("AutoScroll");
    c.Publish("BorderIcons");
    c.Publish("BorderStyle");
    c.Publish("BorderWidth");
    c.Publish("Caption");
    c.Publish("ClientHeight").Stored(&TForm::IsClientSizeStored);
    c.Publish("ClientWidth").Stored(&TForm::IsClientSizeStored);
    // Written whatever its value, as the designer writes every form's colour.
    c.Publish("Color").NoDefault();
    c.Publish("Constraints");
    c.Publish("Ctl3D");
    c.Publish("Enabled");
    c.Publish("ParentFont").Default(false);
    c.Publish("Font");
    c.Publish("FormStyle");
    c.Publish("Icon");
    c.Publish("KeyPreview");
    if (c.FindDeclared("Menu"))
        c.Publish("Menu");
    c.Publish("OldCreateOrder");
    c.Publish("PixelsPerInch");
    c.Publish("PopupMenu");
    c.Publish("Position");
    c.Publish("Scaled");
    c.Publish("ShowHint");
    c.Publish("Visible").Default(false);
    c.Publish("WindowState");
    for (const char* Event : {"OnActivate", "OnClick", "OnClose", "OnCloseQuery", "OnCreate", "OnDblClick",
                              "OnDestroy", "OnDeactivate", "OnHide", "OnKeyDown", "OnKeyPress", "OnKeyUp",
                              "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnPaint", "OnResize", "OnShow"})
        c.Publish(Event);
}

void TCustomForm::SetAutoScroll(bool Value)
{
    FAutoScroll = Value;
    FAutoScrollGiven = IsLoading() || !Value;
}

void TCustomForm::SetStreamedClientWidth(Integer Value)
{
    ClientSizeRead();
    SetClientWidth(Value);
}

void TCustomForm::SetStreamedClientHeight(Integer Value)
{
    ClientSizeRead();
    SetClientHeight(Value);
}

// The designer writes AutoScroll before the size; a client size without it is a form whose
// designer had AutoScroll False by default.
void TCustomForm::ClientSizeRead()
{
    if (IsLoading() && !FAutoScrollGiven)
        FAutoScroll = false;
}

void TCustomForm::SetOldCreateOrder(bool Value)
{
    FOldCreateOrder = Value;
    FOldCreateOrderSet = true;
}

void TCustomForm::SetPixelsPerInch(Integer Value)
{
    FPixelsPerInch = Value;
    FPixelsPerInchSet = true;
}

// After the published properties and events, as the designer writes them.
void TCustomForm::DefineProperties(TFiler* Filer)
{
    TWinControl::DefineProperties(Filer);
    Filer->DefineProperty(
        "PixelsPerInch", [this](TReader& Reader) { SetPixelsPerInch(static_cast<Integer>(Reader.ReadInteger())); },
        [this](TWriter& Writer) { Writer.WriteInteger(FPixelsPerInch); }, FPixelsPerInchSet);
    Filer->DefineProperty(
        "TextHeight", [this](TReader& Reader) { FTextHeight = static_cast<Integer>(Reader.ReadInteger()); },
        [this](TWriter& Writer) { Writer.WriteInteger(FTextHeight); }, FTextHeight != 0);
}

// The main menu: TMainMenu is declared by Menus.h, a later unit that this file includes for it.
void TCustomForm::DeclareMenuProperty(TClassInfo& c)
{
    c.Declare("Menu", &TCustomForm::Menu, &TCustomForm::SetMenu);
}

// --- Construction and destruction ---

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner)
{
    InitForm();
}

TCustomForm::TCustomForm(TComponent* AOwner, Integer) : TWinControl(AOwner)
{
    InitForm();
}

void TCustomForm::InitForm()
{
    InitApplication();
    FCanvas.reset(new TCanvas);
    FIcon.reset(new TIcon);
    SetVisible(false);
    SetParentFont(false);
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
    FLastClientSize = {ClientWidth(), ClientHeight()};
    Screen->AddForm(this);
}

TCustomForm::~TCustomForm()
{
    if (Screen)
        Screen->RemoveForm(this);
    if (Application && Application->FMainForm == this)
        Application->FMainForm = nullptr;
}

// OnDestroy runs while the form and its components are whole.
void TCustomForm::BeforeDestruction()
{
    FShown = false;
    if (Active())
        Screen->SetActiveForm(nullptr);
    RunOnDestroy(OnDestroy, this, [this] { TWinControl::BeforeDestruction(); });
}

void TCustomForm::ReadFormResource()
{
    if (!InitInheritedComponent(this, TCustomForm::StaticClass()))
        throw EResNotFound(Format("Resource %s not found", {ClassName()}));
    DoCreate();
    if (Visible() && !FShown)
        ShowWindow();
}

void TCustomForm::DoCreate()
{
    if (FCreateCalled)
        return;
    FCreateCalled = true;
    RunHandled([this] { OnCreate(this); });
}

void TCustomForm::Loaded()
{
    TWinControl::Loaded();
    FLastClientSize = {ClientWidth(), ClientHeight()};
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation)
{
    TWinControl::Notification(AComponent, Operation);
    if (FDesigner)
        FDesigner->Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    if (AComponent == FActiveControl)
        FActiveControl = nullptr;
    if (AComponent == FMenu) {
        FMenu = nullptr;
        ClientSizeMaybeChanged();
    }
}

void TCustomForm::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root)
{
    TWinControl::GetChildren(Proc, Root);
}

// --- Showing and hiding ---

void TCustomForm::Show()
{
    if (!Visible())
        SetVisible(true);
    else if (!FShown && !IsLoading())
        ShowWindow();
    BringToFront();
}

void TCustomForm::Hide()
{
    SetVisible(false);
}

void TCustomForm::VisibleChanged()
{
    if (IsLoading())
        return;
    if (Visible() && !FShown)
        ShowWindow();
    else if (!Visible() && FShown)
        HideWindow();
}

// OnShow sees the form showing; the backend's windows come after it, then the activation and the
// focus of the first control in tab order when the form has no active control yet.
void TCustomForm::ShowWindow()
{
    PlaceOnScreen();
    FShown = true;
    DoShow();
    CreatePeers();
    HandleActivate(true);
    if (FActiveControl) {
        if (FActiveControl->Peer())
            FActiveControl->Peer()->SetFocus();
    } else if (IsDesigning()) {
        // The controls of a form in design state are its designer's, not the user's to type into:
        // none takes the focus (and ActiveControl stays what the developer set).
    } else if (TWinControl* First = FindNextControl(nullptr, true, true, false)) {
        SetActiveControl(First);
    }
}

void TCustomForm::HideWindow()
{
    FShown = false;
    DoHide();
    HandleActivate(false);
}

void TCustomForm::ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName)
{
    TWinControl::ValidateRename(AComponent, CurName, NewName);
    if (FDesigner && CurName != NewName)
        FDesigner->ValidateRename(AComponent, CurName, NewName);
}

void TCustomForm::PlaceOnScreen()
{
    if (IsDesigning())
        return;
    if (FPosition != poScreenCenter && FPosition != poDesktopCenter)
        return;
    SetBounds((Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2, Width(), Height());
}

void TCustomForm::CreatePeers()
{
    ::CreatePeers(*this);
}

void TCustomForm::DoShow()
{
    OnShow(this);
}

void TCustomForm::DoHide()
{
    OnHide(this);
}

// --- Modal showing ---

// The other visible forms are disabled while this one runs its own loop; whatever ends the loop
// (a result, the application terminating, an exception, a handler freeing the form) gives them
// back. Hidden forms stay enabled, so that a modal form can show another one modally. A form freed
// while it runs answers mrCancel.
TModalResult TCustomForm::ShowModal()
{
    if (Visible() || !Enabled() || FModal)
        throw EInvalidOperation("Cannot make a visible window modal");
    TCustomForm* PreviousActive = Screen->ActiveForm();
    std::vector<TCustomForm*> Disabled;
    for (Integer I = 0; I < Screen->FormCount(); ++I) {
        TCustomForm* Other = Screen->Forms(I);
        if (Other != this && Other->Visible() && Other->Enabled()) {
            Other->SetEnabled(false);
            Disabled.push_back(Other);
        }
    }
    TControlGuard Guard(*this);
    auto GiveBack = [&] {
        if (!Guard.Gone()) {
            FModal = false;
            FModalShowingId = 0;
        }
        for (TCustomForm* Other : Disabled)
            if (ScreenHasForm(Other))
                Other->SetEnabled(true);
        if (PreviousActive && ScreenHasForm(PreviousActive) && PreviousActive->Showing())
            PreviousActive->HandleActivate(true);
    };
    FModal = true;
    FModalShowingId = ++LastModalShowingId;
    FModalResult = mrNone;
    try {
        Show();
        RunModalLoop();
        if (!Guard.Gone())
            Hide();
    } catch (...) {
        try {
            if (!Guard.Gone())
                Hide();
        } catch (...) {
        }
        GiveBack();
        throw;
    }
    GiveBack();
    return Guard.Gone() ? mrCancel : FModalResult;
}

// Ends when a result is set, or when a handler freed the form.
void TCustomForm::RunModalLoop()
{
    TControlGuard Guard(*this);
    for (;;) {
        if (Application->Terminated())
            FModalResult = mrCancel;
        else if (FModalResult != mrNone)
            CloseModal();
        if (Guard.Gone() || FModalResult != mrNone)
            return;
        Application->HandleMessage();
        if (Guard.Gone())
            return;
    }
}

// A result closes the form unless OnCloseQuery refuses or OnClose answers caNone: then the loop
// goes on.
void TCustomForm::CloseModal()
{
    TControlGuard Guard(*this);
    TCloseAction Action = caNone;
    if (CloseQuery() && !Guard.Gone()) {
        Action = caHide;
        DoClose(Action);
    }
    if (Guard.Gone())
        return;
    if (Action == caNone)
        FModalResult = mrNone;
    else if (Action == caFree)
        Release();
}

// --- Closing ---

bool TCustomForm::CloseQuery()
{
    bool CanClose = true;
    OnCloseQuery(this, CanClose);
    return CanClose;
}

void TCustomForm::DoClose(TCloseAction& Action)
{
    OnClose(this, Action);
}

void TCustomForm::Close()
{
    if (FModal) {
        FModalResult = mrCancel;
        return;
    }
    // OnCloseQuery and OnClose may free the form.
    TControlGuard Guard(*this);
    if (!CloseQuery() || Guard.Gone())
        return;
    TCloseAction Action = FFormStyle == fsMDIChild ? caFree : caHide;
    DoClose(Action);
    if (Action == caNone || Guard.Gone())
        return;
    if (Application && Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    switch (Action) {
    case caHide:
        Hide();
        break;
    case caMinimize:
        SetWindowState(wsMinimized);
        break;
    case caFree:
        Release();
        break;
    default:
        break;
    }
}

// The posted call frees the form only when it still exists: an owner may have freed it first.
void TCustomForm::Release()
{
    TControlGuard Guard(*this);
    Application->Post([this, Guard] {
        if (!Guard.Gone())
            Free();
    });
}

// --- Properties ---

void TCustomForm::SetBorderStyle(TFormBorderStyle Value)
{
    if (FBorderStyle == Value)
        return;
    FBorderStyle = Value;
    NotifyPeer(pcBorder);
    ClientSizeMaybeChanged();
    Realign();
}

void TCustomForm::SetFormStyle(TFormStyle Value)
{
    if (FFormStyle == Value)
        return;
    FFormStyle = Value;
    NotifyPeer(pcBorder);
}

void TCustomForm::SetWindowState(TWindowState Value)
{
    if (FWindowState == Value)
        return;
    if (FWindowState == wsNormal)
        FNormalBounds = BoundsRect();
    FWindowState = Value;
    NotifyPeer(pcWindowState);
}

TRect TCustomForm::NormalBounds() const
{
    if (FWindowState == wsNormal || FNormalBounds.IsEmpty())
        return BoundsRect();
    return FNormalBounds;
}

void TCustomForm::SetMenu(TMainMenu* Value)
{
    if (FMenu == Value)
        return;
    // A form definition's ClientHeight is the height under the menu bar, read before the menu
    // reference is resolved: while loading, the menu bar adds to the form instead. A form that
    // stores its outer size (AutoScroll) keeps it, the menu bar taking from the client area.
    Integer LoadedClientHeight = ClientHeight();
    FMenu = Value;
    if (Value)
        Value->FreeNotification(this);
    if (IsLoading() && !FAutoScroll)
        SetClientHeight(LoadedClientHeight);
    NotifyPeer(pcMenu);
    ClientSizeMaybeChanged();
    Realign();
}

bool TCustomForm::Active() const
{
    return Screen && Screen->ActiveForm() == this;
}

TRect TCustomForm::ClientRect() const
{
    bool Framed = FBorderStyle != bsNone;
    Integer Frame = Framed ? FrameWidth : 0;
    Integer Caption = Framed ? CaptionHeight : 0;
    Integer Menu = FMenu ? MenuHeight : 0;
    return Rect(0, 0, std::max(0, Width() - 2 * Frame), std::max(0, Height() - 2 * Frame - Caption - Menu));
}

TPoint TCustomForm::ClientOrigin() const
{
    if (Peer())
        return Peer()->ClientOrigin();
    bool Framed = FBorderStyle != bsNone;
    Integer Frame = Framed ? FrameWidth : 0;
    Integer Caption = Framed ? CaptionHeight : 0;
    Integer Menu = FMenu ? MenuHeight : 0;
    return {Left() + Frame, Top() + Frame + Caption + Menu};
}

void TCustomForm::BoundsChanged()
{
    TWinControl::BoundsChanged();
    ClientSizeMaybeChanged();
}

void TCustomForm::ClientSizeMaybeChanged()
{
    TSize Size{ClientWidth(), ClientHeight()};
    if (Size == FLastClientSize)
        return;
    FLastClientSize = Size;
    if (!IsLoading())
        OnResize(this);
}

// --- Focus ---

void TCustomForm::SetActiveControl(TWinControl* Control)
{
    if (FActiveControl == Control)
        return;
    if (IsLoading() || IsDestroying()) {
        FActiveControl = Control;
        return;
    }
    if (Control && (Control == this || Control->GetParentForm() != this || !Control->CanFocus()))
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    ChangeFocus(Control);
}

// OnExit goes from the old control out to the container that holds both; OnEnter from there in to
// the new control. An OnExit that raises keeps the focus where it was.
void TCustomForm::ChangeFocus(TWinControl* Control)
{
    TWinControl* Old = FActiveControl;
    for (TWinControl* C = Old; C && C != this && !C->ContainsControl(Control); C = C->Parent())
        C->DoExit();
    FActiveControl = Control;
    std::vector<TWinControl*> Entered;
    for (TWinControl* C = Control; C && C != this && !C->ContainsControl(Old); C = C->Parent())
        Entered.push_back(C);
    for (auto It = Entered.rbegin(); It != Entered.rend(); ++It)
        (*It)->DoEnter();
    if (Control && Control == FActiveControl && Control->Peer())
        Control->Peer()->SetFocus();
}

void TCustomForm::DefocusControl(TControl* Control, bool Removing)
{
    bool Inside = false;
    for (const TControl* C = FActiveControl; C && !Inside; C = C->Parent())
        Inside = C == Control;
    if (!Inside)
        return;
    if (Removing || IsDestroying())
        FActiveControl = nullptr;
    else
        SetActiveControl(nullptr);
}

bool TCustomForm::IsShortCut(Word Key, TShiftState Shift)
{
    const TShortCutHandler& Handler = InstalledShortCutHandler();
    return Handler && Handler(*this, FActiveControl, Key, Shift);
}

// --- Calls from the backend ---

void TCustomForm::HandleActivate(bool Activate)
{
    if (Activate) {
        if (Active() || !Enabled())
            return;
        if (TCustomForm* Previous = Screen->ActiveForm())
            Previous->HandleActivate(false);
        Screen->SetActiveForm(this);
        OnActivate(this);
    } else {
        if (!Active())
            return;
        Screen->SetActiveForm(nullptr);
        OnDeactivate(this);
    }
}

void TCustomForm::HandleCloseRequest()
{
    if (Enabled())
        Close();
}

void TCustomForm::HandleWindowStateChanged(TWindowState State, const TRect& Bounds)
{
    // The window of a form in design state is moved and sized by the developer; its WindowState
    // is what the developer gave it for run time.
    if (IsDesigning()) {
        if (State == wsNormal)
            SetBoundsRect(Bounds);
        return;
    }
    if (FWindowState == wsNormal && State != wsNormal)
        FNormalBounds = BoundsRect();
    FWindowState = State;
    if (State == wsMinimized)
        return;
    if (State == wsNormal)
        FNormalBounds = Bounds;
    SetBoundsRect(Bounds);
}

// --- TDataModule ---

void TDataModule::DeclareProperties(TClassInfo& c)
{
    c.Property("OldCreateOrder", &TDataModule::OldCreateOrder, &TDataModule::SetOldCreateOrder)
        .Stored(&TDataModule::IsOldCreateOrderStored);
    c.Property("OnCreate", &TDataModule::OnCreate, &TDataModule::OnCreate);
    c.Property("OnDestroy", &TDataModule::OnDestroy, &TDataModule::OnDestroy);
}

void TDataModule::SetOldCreateOrder(bool Value)
{
    FOldCreateOrder = Value;
    FOldCreateOrderSet = true;
}

// Left and Top (TComponent's), then the designer's Height and Width.
void TDataModule::DefineProperties(TFiler* Filer)
{
    TComponent::DefineProperties(Filer);
    for (Integer TDataModule::*Size : {&TDataModule::DesignHeight, &TDataModule::DesignWidth})
        Filer->DefineProperty(
            Size == &TDataModule::DesignHeight ? "Height" : "Width",
            [this, Size](TReader& Reader) { this->*Size = static_cast<Integer>(Reader.ReadInteger()); },
            [this, Size](TWriter& Writer) { Writer.WriteInteger(this->*Size); }, this->*Size != 0);
}

TDataModule::TDataModule(TComponent* AOwner) : TComponent(AOwner)
{
    InitApplication();
    Screen->AddDataModule(this);
}

TDataModule::TDataModule(TComponent* AOwner, Integer) : TDataModule(AOwner) {}

TDataModule::~TDataModule()
{
    if (Screen)
        Screen->RemoveDataModule(this);
}

void TDataModule::BeforeDestruction()
{
    RunOnDestroy(OnDestroy, this, [this] { TComponent::BeforeDestruction(); });
}

void TDataModule::ReadFormResource()
{
    if (!InitInheritedComponent(this, TDataModule::StaticClass()))
        throw EResNotFound(Format("Resource %s not found", {ClassName()}));
    RunHandled([this] { OnCreate(this); });
}

// --- TApplication ---

VCL_IMPLEMENT_CLASS(TApplication);
VCL_IMPLEMENT_CLASS(TScreen);

void TApplication::DeclareProperties(TClassInfo&) {}
void TScreen::DeclareProperties(TClassInfo&) {}

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner)
{
    FTitle = ChangeFileExt(ExtractFileName(ParamStr(0)), "");
}

TApplication::~TApplication()
{
    if (Application == this)
        Application = nullptr;
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FMainForm)
        FMainForm = nullptr;
}

// Application and Screen exist from InitApplication on; nothing else needs setting up.
void TApplication::Initialize() {}

void TApplication::AddCreatedForm(TCustomForm* Form)
{
    if (!FMainForm)
        FMainForm = Form;
}

void TApplication::Run()
{
    if (FMainForm && ShowMainForm)
        FMainForm->Show();
    // A hidden main form keeps the program running (a server hides its window and goes on
    // serving); closing the main form terminates, and freeing it ends the loop too.
    while (!FTerminated && FMainForm)
        HandleMessage();
}

namespace {

// Runs one turn of the event loop; an exception escaping an event handler is shown and the loop
// goes on. The headless backend's complaint about an unanswered window ends the test instead.
template <class F> void DispatchEvents(TApplication& App, F&& Turn)
{
    try {
        Turn();
    } catch (const EUnexpectedModal&) {
        throw;
    } catch (const Exception& E) {
        App.HandleException(E);
    } catch (const std::exception& E) {
        App.HandleException(Exception(E.what()));
    }
}

} // namespace

void TApplication::ProcessMessages()
{
    DispatchEvents(*this, [] { Backend().ProcessMessages(); });
}

void TApplication::HandleMessage()
{
    DispatchEvents(*this, [] { Backend().WaitMessage(); });
}

void TApplication::Terminate()
{
    FTerminated = true;
    Backend().Quit();
}

String TApplication::ExeName() const
{
    return ParamStr(0);
}

bool TApplication::HelpContext(Integer Context)
{
    return HelpCommand(HELP_CONTEXT, static_cast<std::uintptr_t>(Context));
}

bool TApplication::HelpCommand(Cardinal Command, std::uintptr_t Data)
{
    if (FHelpFile.empty())
        return false;
    return Backend().ShowHelp(FHelpFile, Command, Data);
}

void TApplication::SetHint(const String& Value)
{
    if (FHint == Value)
        return;
    FHint = Value;
    if (OnHint)
        OnHint(this);
    else if (const THintActionHandler& Handler = InstalledHintActionHandler())
        Handler(FHint);
}

// EAbort is the silent exception: it ends an action without a message.
void TApplication::HandleException(const Exception& E)
{
    if (dynamic_cast<const EAbort*>(&E))
        return;
    if (OnException)
        OnException(this, E);
    else
        ShowException(E);
}

// The error box: the message as a sentence, the application's title as caption.
void TApplication::ShowException(const Exception& E)
{
    String Text = E.Message();
    if (!Text.empty() && static_cast<unsigned char>(Text.back()) > '.')
        Text += '.';
    MessageBox(Text, FTitle, MB_OK | MB_ICONERROR);
}

Integer TApplication::MessageBox(const String& Text, const String& Caption, Cardinal Flags)
{
    // Modal results and the Win32 button identifiers share their numbers.
    return ShowFrameworkMessageBox(MessageBoxInfoFromFlags(Text, Caption, Flags));
}

void TApplication::Post(std::function<void()> Call)
{
    Backend().Post(std::move(Call));
}

// --- TScreen ---

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}

TCustomForm* TScreen::Forms(Integer Index) const
{
    if (Index < 0 || Index >= FormCount())
        ListIndexError(Index);
    return FForms[Index];
}

TDataModule* TScreen::DataModules(Integer Index) const
{
    if (Index < 0 || Index >= DataModuleCount())
        ListIndexError(Index);
    return FDataModules[Index];
}

TCustomForm* TScreen::TopModalForm() const
{
    TCustomForm* Top = nullptr;
    for (TCustomForm* Form : FForms)
        if (Form->IsModal() && Form->Showing() && (!Top || Form->ModalShowingId() > Top->ModalShowingId()))
            Top = Form;
    return Top;
}

TWinControl* TScreen::ActiveControl() const
{
    return FActiveForm ? FActiveForm->ActiveControl() : nullptr;
}

void TScreen::SetCursor(TCursor Value)
{
    FCursor = Value;
    Backend().SetScreenCursor(Value);
}

Integer TScreen::Width() const
{
    return Backend().ScreenRect().Width();
}

Integer TScreen::Height() const
{
    return Backend().ScreenRect().Height();
}

const std::vector<String>& TScreen::Fonts() const
{
    if (FFonts.empty()) {
        FFonts = Backend().ScreenFonts();
        std::sort(FFonts.begin(), FFonts.end(),
                  [](const String& A, const String& B) { return AnsiCompareText(A, B) < 0; });
    }
    return FFonts;
}

void TScreen::AddForm(TCustomForm* Form)
{
    if (std::find(FForms.begin(), FForms.end(), Form) == FForms.end())
        FForms.push_back(Form);
}

void TScreen::RemoveForm(TCustomForm* Form)
{
    std::erase(FForms, Form);
    if (FActiveForm == Form)
        FActiveForm = nullptr;
}

void TScreen::AddDataModule(TDataModule* Module)
{
    if (std::find(FDataModules.begin(), FDataModules.end(), Module) == FDataModules.end())
        FDataModules.push_back(Module);
}

void TScreen::RemoveDataModule(TDataModule* Module)
{
    std::erase(FDataModules, Module);
}
