// Forms, data modules, the application and the screen.
//
// A form class of a program reads its form definition when it is constructed:
//
//   class TForm1 : public TForm {
//       VCL_CLASS(TForm1, TForm)
//   public:
//       explicit TForm1(TComponent* AOwner) : TForm(AOwner, CreateNew) { ReadFormResource(); }
//       TButton* Button1 = nullptr;            // published field: c.Field("Button1", &TForm1::Button1)
//       void Button1Click(TObject* Sender);    // published method: c.Method("Button1Click", ...)
//   };
//
// ReadFormResource reads the definition registered under the class name (and its ancestors' for
// inherited forms), binding fields and handlers by name, then calls Loaded and OnCreate. A base
// constructor cannot see the derived class, so TCustomForm(AOwner) alone reads nothing (as
// CreateNew): the form class that has a definition asks for it in its own constructor.
#pragma once

#include "vcl/Controls.h"

#include <functional>
#include <memory>
#include <vector>

class TMainMenu;
class TMenuItem;

VCL_ENUM(TFormStyle, fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop)
VCL_ENUM(TPosition, poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
         poMainFormCenter, poOwnerFormCenter)
VCL_ENUM(TWindowState, wsNormal, wsMinimized, wsMaximized)
VCL_ENUM(TCloseAction, caNone, caHide, caFree, caMinimize)
VCL_ENUM(TBorderIcon, biSystemMenu, biMinimize, biMaximize, biHelp)
VCL_SET(TBorderIcons, TBorderIcon)

VCL_EVENT(TCloseEvent, TObject*, TCloseAction&);
VCL_EVENT(TCloseQueryEvent, TObject*, bool&);

// Finds and fires the menu shortcut for a key pressed on Form while Control has the focus (its
// popup menu, its parents' popup menus, then the form's main menu); true when one fired. The
// menu unit installs it, so that forms work without menus.
using TShortCutHandler = std::function<bool(TCustomForm& Form, TWinControl* Control, Word Key, TShiftState Shift)>;
void SetShortCutHandler(TShortCutHandler Handler);
TShortCutHandler GetShortCutHandler();

// Shows the application's hint when Application.OnHint is not assigned (a status bar with
// AutoHint takes it); true when something showed it. The common-controls unit installs it.
using THintActionHandler = std::function<bool(const String& Hint)>;
void SetHintActionHandler(THintActionHandler Handler);

// Raised by the headless backend when a modal window is shown that no test script answers.
VCL_EXCEPTION(EUnexpectedModal, Exception);

// What the user did to a control in design state (a mouse button, the mouse moving, a key). Its
// form's designer sees it before the control does; the position is in the control's client
// coordinates, Key is a virtual key code.
struct TDesignMessage {
    enum TKind { dmMouseDown, dmMouseMove, dmMouseUp, dmDblClick, dmKeyDown };
    TKind Kind = dmMouseDown;
    TMouseButton Button = mbLeft;
    TShiftState Shift;
    TPoint Pos;
    Word Key = 0;
};

// The form designer of a form that a development environment shows in design state.
// - Input: every mouse and key action on the form or on a control of it that is in design state
//   goes to IsDesignMsg first; when it answers true the control sees nothing of it. Typed
//   characters and key releases never reach such controls.
// - The form tells its designer of every component inserted into or removed from it
//   (Notification; an inserted component is still being constructed, so only its address may be
//   kept) and of every rename of a component it owns (ValidateRename, before the new name takes
//   effect; the designer may refuse it by raising).
// - Position and WindowState act at run time only: a form in design state shows where its Left
//   and Top say, and no control of it takes the focus when it is shown.
class IDesigner {
public:
    virtual ~IDesigner() = default;
    virtual bool IsDesignMsg(TControl* Sender, const TDesignMessage& Message) = 0;
    // The form changed: the environment marks it as to be saved.
    virtual void Modified() = 0;
    virtual void Notification(TComponent* AComponent, TOperation Operation) = 0;
    virtual void ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName) = 0;
};

class TCustomForm : public TWinControl {
    VCL_CLASS(TCustomForm, TWinControl)
public:
    explicit TCustomForm(TComponent* AOwner);
    // Creates the form without reading a form definition.
    TCustomForm(TComponent* AOwner, Integer Dummy);
    ~TCustomForm() override;
    void BeforeDestruction() override;

    // Reads the form definition registered for this class (and its ancestors), then fires OnCreate.
    void ReadFormResource();

    void Show();
    void Hide();
    // Shows the form modally: the other forms are disabled, a nested event loop runs until
    // ModalResult is set, and the result is returned.
    virtual TModalResult ShowModal();
    bool IsModal() const { return FModal; }
    // Asks to close: OnCloseQuery, then OnClose with the action the form's kind suggests.
    void Close();
    // Frees the form from the event loop, after the current event.
    void Release();
    bool CloseQuery();

    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value) { FModalResult = Value; }
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle Value);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons Value) { FBorderIcons = Value; }
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle Value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition Value) { FPosition = Value; }
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState Value);
    // Bounds of the form when not maximised or minimised (read back from the real window).
    TRect NormalBounds() const;
    void SetNormalBounds(const TRect& R) { FNormalBounds = R; }
    TWinControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* Control);
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool Value) { FKeyPreview = Value; }
    TMainMenu* Menu() const { return FMenu; }
    void SetMenu(TMainMenu* Value);
    TCanvas* Canvas() const { return FCanvas.get(); }
    TIcon* Icon() const { return FIcon.get(); }
    void SetIcon(TIcon* Value) { FIcon->Assign(Value); }
    // The form designer while a development environment designs the form; null otherwise.
    IDesigner* Designer() const { return FDesigner; }
    void SetDesigner(IDesigner* Value) { FDesigner = Value; }
    bool Active() const;

    // What the designer keeps of a form beside its controls. OldCreateOrder and PixelsPerInch
    // are written when they were read or set, TextHeight (the height of the form's text on the
    // designer's screen) when it was read: designer versions differ in which they write.
    // AutoScroll makes the form store its outer size instead of its client size. It is True by
    // default, as on the designer's new forms; a form definition without the AutoScroll line that
    // gives the client size was written with AutoScroll False (by a designer whose default that
    // is), and reads so, to be written back the same way.
    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool Value);
    Integer PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(Integer Value);
    Integer TextHeight() const { return FTextHeight; }
    void SetTextHeight(Integer Value) { FTextHeight = Value; }
    bool Scaled() const { return FScaled; }
    void SetScaled(bool Value) { FScaled = Value; }
    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool Value);
    bool Showing() const override { return Visible() && FShown; }

    // Frame sizes around the client area, fixed so that layout arithmetic is deterministic.
    TRect ClientRect() const override;
    TPoint ClientOrigin() const override;
    static constexpr Integer FrameWidth = 4;
    static constexpr Integer CaptionHeight = 19;
    static constexpr Integer MenuHeight = 19;

    // Menu shortcuts of the focused control's popup menus and of the main menu: true when one fired.
    bool IsShortCut(Word Key, TShiftState Shift);
    // Called by the backend when the user activates or deactivates the window.
    void HandleActivate(bool Active);
    // Called by the backend when the user asks to close the window.
    void HandleCloseRequest();
    // Called by the backend when the user moved, resized, maximised or minimised the window.
    void HandleWindowStateChanged(TWindowState State, const TRect& Bounds);
    // Identifies the current modal showing (unique over the program's run); 0 when not modal.
    Integer ModalShowingId() const { return FModalShowingId; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnResize;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnPaint;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;
    void ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName) override;

protected:
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& Action);
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void BoundsChanged() override;
    void VisibleChanged() override;
    void DefineProperties(TFiler* Filer) override;
    bool IsOldCreateOrderStored() const { return FOldCreateOrderSet; }
    bool IsFormSizeStored() const { return FAutoScroll; }
    bool IsClientSizeStored() const { return !FAutoScroll; }

private:
    friend class TControl;
    friend class TWinControl;
    // Declares Menu: TMainMenu is complete only in Menus.h, a later unit (see Forms.cpp).
    static void DeclareMenuProperty(TClassInfo& c);
    void InitForm();
    void ShowWindow();
    void HideWindow();
    void PlaceOnScreen();
    void CreatePeers();
    void RunModalLoop();
    void CloseModal();
    void DoCreate();
    void ClientSizeMaybeChanged();
    // The published ClientWidth and ClientHeight: read from a form definition, they tell the
    // AutoScroll that the definition leaves out.
    void SetStreamedClientWidth(Integer Value);
    void SetStreamedClientHeight(Integer Value);
    void ClientSizeRead();
    void ChangeFocus(TWinControl* Control);
    void DefocusControl(TControl* Control, bool Removing);
    TModalResult FModalResult = mrNone;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
    TFormStyle FFormStyle = fsNormal;
    TPosition FPosition = poDesigned;
    TWindowState FWindowState = wsNormal;
    TRect FNormalBounds;
    TWinControl* FActiveControl = nullptr;
    bool FKeyPreview = false;
    TMainMenu* FMenu = nullptr;
    IDesigner* FDesigner = nullptr;
    std::unique_ptr<TCanvas, TFreeDeleter> FCanvas;
    std::unique_ptr<TIcon, TFreeDeleter> FIcon;
    bool FOldCreateOrder = false;
    bool FOldCreateOrderSet = false;
    Integer FPixelsPerInch = 96;
    bool FPixelsPerInchSet = false;
    Integer FTextHeight = 0;
    bool FScaled = true;
    bool FAutoScroll = true;
    // AutoScroll was read, or set False: a client size read without it leaves it as it is.
    bool FAutoScrollGiven = false;
    bool FModal = false;
    bool FShown = false;
    bool FCreateCalled = false;
    Integer FModalShowingId = 0;
    TSize FLastClientSize;
};

// Marker argument: construct a form without reading a form definition.
inline constexpr Integer CreateNew = 0;

class TForm : public TCustomForm {
    VCL_CLASS(TForm, TCustomForm)
public:
    using TCustomForm::TCustomForm;
};

// --- Scroll boxes and frames (vcl/Frames.cpp) ---

// A windowed container whose children may lie beyond its client area. Scrolling to them is not
// done: AutoScroll is kept for the form definition.
class TScrollingWinControl : public TCustomControl {
    VCL_CLASS(TScrollingWinControl, TCustomControl)
public:
    explicit TScrollingWinControl(TComponent* AOwner);
    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool Value) { FAutoScroll = Value; }

private:
    bool FAutoScroll = true;
};

class TScrollBox : public TScrollingWinControl {
    VCL_CLASS(TScrollBox, TScrollingWinControl)
public:
    explicit TScrollBox(TComponent* AOwner);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    // Inside the border: 2 pixels of a sunken frame on every side.
    TRect ClientRect() const override;
    void Paint() override;

private:
    TBorderStyle FBorderStyle = bsSingle;
};

// A part of a form designed on its own: the root of its own form file, or placed on forms.
class TCustomFrame : public TScrollingWinControl {
    VCL_CLASS(TCustomFrame, TScrollingWinControl)
public:
    explicit TCustomFrame(TComponent* AOwner);
    void Paint() override;
};

class TFrame : public TCustomFrame {
    VCL_CLASS(TFrame, TCustomFrame)
public:
    using TCustomFrame::TCustomFrame;
};

// Registers TScrollBox and TFrame with the class registry.
void RegisterFrames();

// A non-visual owner of components, created from a form definition like a form.
class TDataModule : public TComponent {
    VCL_CLASS(TDataModule, TComponent)
public:
    explicit TDataModule(TComponent* AOwner);
    TDataModule(TComponent* AOwner, Integer Dummy);
    ~TDataModule() override;
    void BeforeDestruction() override;
    void ReadFormResource();
    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    // As a form's (see TCustomForm).
    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool Value);
    // The size the designer shows the data module in, written when not 0; its position is the
    // DesignInfo of any component.
    Integer DesignWidth = 0, DesignHeight = 0;

protected:
    void DefineProperties(TFiler* Filer) override;

private:
    bool IsOldCreateOrderStored() const { return FOldCreateOrderSet; }
    bool FOldCreateOrder = false;
    bool FOldCreateOrderSet = false;
};

VCL_EVENT(TExceptionEvent, TObject*, const Exception&);
VCL_EVENT(TMessageEvent, TObject*, bool&);

class TApplication : public TComponent {
    VCL_CLASS(TApplication, TComponent)
public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    void Initialize();
    // Creates a form of the given class owned by the application; the first becomes the main form.
    template <class T> T* CreateForm()
    {
        T* Form = new T(this);
        AddCreatedForm(Form);
        return Form;
    }
    void AddCreatedForm(TCustomForm* Form);
    // Shows the main form (unless ShowMainForm is false) and runs the event loop until Terminate
    // (closing the main form calls it) or until the main form is freed; a hidden main form keeps
    // the loop running.
    void Run();
    void ProcessMessages();
    // Waits for the next event and handles it (one turn of the loop).
    void HandleMessage();
    void Terminate();
    bool Terminated() const { return FTerminated; }

    TCustomForm* MainForm() const { return FMainForm; }
    const String& Title() const { return FTitle; }
    void SetTitle(const String& Value) { FTitle = Value; }
    const String& HelpFile() const { return FHelpFile; }
    void SetHelpFile(const String& Value) { FHelpFile = Value; }
    String ExeName() const;
    bool ShowMainForm = true;

    // Help: shows the topic through the backend's help service; true when help was shown.
    bool HelpContext(Integer Context);
    bool HelpCommand(Cardinal Command, std::uintptr_t Data);
    // The hint of the control under the mouse (the long part goes here for the status bar).
    String Hint() const { return FHint; }
    void SetHint(const String& Value);
    TNotifyEvent OnHint;
    TExceptionEvent OnException;

    // Shows an escaping exception's message in the framework's error box; the program goes on.
    void HandleException(const Exception& E);
    void ShowException(const Exception& E);
    // A message box with Win32-style flags (MB_OK, MB_YESNO, MB_ICONERROR...); returns IDOK etc.
    Integer MessageBox(const String& Text, const String& Caption, Cardinal Flags);

    // Runs Call on the GUI thread from the event loop.
    void Post(std::function<void()> Call);

    // Nobody is there to answer a modal box: the program runs under the headless backend (outside
    // a test, which answers boxes through its script) or only takes screenshots. A message box then
    // writes its caption and text to standard error and takes its cancel answer (its default one
    // when it has none) instead of waiting for an answer that never comes.
    bool Unattended() const { return FUnattended; }
    void SetUnattended(bool Value) { FUnattended = Value; }

private:
    friend class TCustomForm;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    TCustomForm* FMainForm = nullptr;
    String FTitle;
    String FHelpFile;
    String FHint;
    bool FTerminated = false;
    bool FUnattended = false;
};

class TScreen : public TComponent {
    VCL_CLASS(TScreen, TComponent)
public:
    explicit TScreen(TComponent* AOwner);
    Integer FormCount() const { return static_cast<Integer>(FForms.size()); }
    TCustomForm* Forms(Integer Index) const;
    Integer DataModuleCount() const { return static_cast<Integer>(FDataModules.size()); }
    TDataModule* DataModules(Integer Index) const;
    TCustomForm* ActiveForm() const { return FActiveForm; }
    // The showing modal form whose loop runs innermost (the one made modal last); null when none.
    TCustomForm* TopModalForm() const;
    TWinControl* ActiveControl() const;
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value);
    Integer Width() const;
    Integer Height() const;
    // The names of the fonts installed on the system, sorted.
    const std::vector<String>& Fonts() const;
    Integer PixelsPerInch() const { return ScreenPixelsPerInch; }

    // Bookkeeping by forms and data modules.
    void AddForm(TCustomForm* Form);
    void RemoveForm(TCustomForm* Form);
    void AddDataModule(TDataModule* Module);
    void RemoveDataModule(TDataModule* Module);
    void SetActiveForm(TCustomForm* Form) { FActiveForm = Form; }

private:
    std::vector<TCustomForm*> FForms;
    std::vector<TDataModule*> FDataModules;
    TCustomForm* FActiveForm = nullptr;
    TCursor FCursor = crDefault;
    mutable std::vector<String> FFonts;
};

extern TApplication* Application;
extern TScreen* Screen;

// Creates Application and Screen when they do not exist yet (programs call it first; tests too).
void InitApplication();

// Message box flags and results of Application.MessageBox.
inline constexpr Cardinal MB_OK = 0x0;
inline constexpr Cardinal MB_OKCANCEL = 0x1;
inline constexpr Cardinal MB_ABORTRETRYIGNORE = 0x2;
inline constexpr Cardinal MB_YESNOCANCEL = 0x3;
inline constexpr Cardinal MB_YESNO = 0x4;
inline constexpr Cardinal MB_RETRYCANCEL = 0x5;
inline constexpr Cardinal MB_ICONHAND = 0x10;
inline constexpr Cardinal MB_ICONERROR = 0x10;
inline constexpr Cardinal MB_ICONQUESTION = 0x20;
inline constexpr Cardinal MB_ICONEXCLAMATION = 0x30;
inline constexpr Cardinal MB_ICONWARNING = 0x30;
inline constexpr Cardinal MB_ICONINFORMATION = 0x40;
inline constexpr Cardinal MB_DEFBUTTON1 = 0x000;
inline constexpr Cardinal MB_DEFBUTTON2 = 0x100;
inline constexpr Cardinal MB_DEFBUTTON3 = 0x200;
inline constexpr Integer IDOK = 1;
inline constexpr Integer IDCANCEL = 2;
inline constexpr Integer IDABORT = 3;
inline constexpr Integer IDRETRY = 4;
inline constexpr Integer IDIGNORE = 5;
inline constexpr Integer IDYES = 6;
inline constexpr Integer IDNO = 7;
