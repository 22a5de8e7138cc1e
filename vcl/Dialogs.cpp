/*
 * Implements the message boxes, the input boxes and the shared machinery of the common dialogs.
 * Every MessageDlg and ShowMessage variant ends in MessageDlgPosHelp: MessageDlgInfo turns a set
 * of button kinds into a TMessageBoxInfo, a form is built from it, and ShowMessageDialogPos places
 * it, shows it modally and frees it. InputQuery shows a TInputQueryForm owned by the application
 * and copies the edit's text back only on OK. TCommonDialogForm reports its showing and hiding to
 * its TCommonDialog through FormShown and FormHidden, which set and clear Handle. The flag
 * FReported pairs each report of showing with one report of hiding, even when the form is freed
 * while shown.
 */
#include "vcl/Dialogs.h"

#include "vcl/Backend.h"
#include "vcl/DialogForms.h"
#include "vcl/ExtDlgs.h"
#include "vcl/Menus.h"
#include "vcl/Windows.h"

#include <algorithm>
#include <map>
#include <memory>

VCL_IMPLEMENT_CLASS(TInputQueryForm);
VCL_IMPLEMENT_CLASS(TCommonDialog);
VCL_IMPLEMENT_CLASS(TDialogStatic);
VCL_IMPLEMENT_CLASS(TCommonDialogForm);

// These classes add no published properties of their own.
void TInputQueryForm::DeclareProperties(TClassInfo&) {}
void TDialogStatic::DeclareProperties(TClassInfo&) {}
void TCommonDialogForm::DeclareProperties(TClassInfo&) {}

void RegisterDialogs()
{
    RegisterClasses({TOpenDialog::StaticClass(), TSaveDialog::StaticClass(), TOpenPictureDialog::StaticClass(),
                     TSavePictureDialog::StaticClass(), TFontDialog::StaticClass(), TColorDialog::StaticClass(),
                     TPrintDialog::StaticClass(), TPrinterSetupDialog::StaticClass(), TFindDialog::StaticClass(),
                     TReplaceDialog::StaticClass()});
}

namespace {

// The owner of the framework's boxes and dialog forms.
TComponent* ApplicationOwner()
{
    // InitApplication runs on each call, so callers need no setup before Application is read.
    InitApplication();
    return Application;
}

} // namespace

// --- Message boxes ---

String MessageDlgCaption(TMsgDlgType DlgType)
{
    switch (DlgType) {
    case mtWarning:
        return "Warning";
    case mtError:
        return "Error";
    case mtInformation:
        return "Information";
    case mtConfirmation:
        return "Confirm";
    // mtCustom and any other type take the application's title, read only after InitApplication.
    default:
        InitApplication();
        return Application->Title();
    }
}

String MessageDlgButtonCaption(TMsgDlgBtn Button)
{
    // Indexed by TMsgDlgBtn, so the entries must stay in the enum's order, one for each of the
    // eleven kinds.
    static const char* const Captions[] = {"&Yes",    "&No",  "OK",         "Cancel",     "&Abort", "&Retry",
                                           "&Ignore", "&All", "N&o to All", "Yes to &All", "&Help"};
    return Captions[Button];
}

TModalResult MessageDlgButtonResult(TMsgDlgBtn Button)
{
    // Same order as the captions above; the two tables must change together.
    static const TModalResult Results[] = {mrYes,   mrNo,  mrOk,      mrCancel,   mrAbort, mrRetry,
                                           mrIgnore, mrAll, mrNoToAll, mrYesToAll, mrNone};
    return Results[Button];
}

TMessageBoxInfo MessageDlgInfo(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons)
{
    TMessageBoxInfo Info;
    Info.Caption = MessageDlgCaption(DlgType);
    Info.Text = Msg;
    Info.Type = DlgType;
    // Stays -1 when the chosen default kind is not in the set, for example {mbCancel} alone.
    Info.DefaultButton = -1;
    // Example: mbYesNoCancel has no OK, so Yes is the default and Cancel the cancel button;
    // mbAbortRetryIgnore gives Retry as default and OK as cancel kind, which is absent.
    const TMsgDlgBtn DefaultKind = Buttons.Contains(mbOK) ? mbOK : Buttons.Contains(mbYes) ? mbYes : mbRetry;
    const TMsgDlgBtn CancelKind = Buttons.Contains(mbCancel) ? mbCancel : Buttons.Contains(mbNo) ? mbNo : mbOK;
    for (Integer Kind = mbYes; Kind <= mbHelp; ++Kind) {
        const auto Button = static_cast<TMsgDlgBtn>(Kind);
        if (!Buttons.Contains(Button))
            continue;
        // The index counts only the buttons already added: with mbYesNoCancel, Yes is 0, No 1 and
        // Cancel 2.
        const auto Index = static_cast<Integer>(Info.Buttons.size());
        if (Button == DefaultKind)
            Info.DefaultButton = Index;
        if (Button == CancelKind)
            Info.CancelButton = Index;
        const TModalResult Result = MessageDlgButtonResult(Button);
        Info.Buttons.push_back({MessageDlgButtonCaption(Button), Result, MessageButtonName(Result)});
    }
    return Info;
}

TMessageForm* CreateMessageDialog(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons)
{
    return CreateMessageForm(MessageDlgInfo(Msg, DlgType, Buttons));
}

Integer MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer HelpCtx)
{
    // -1 for both coordinates keeps the form's own placement, and the empty name selects no help
    // file of its own.
    return MessageDlgPosHelp(Msg, DlgType, Buttons, HelpCtx, -1, -1, "");
}

Integer MessageDlgPos(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer HelpCtx, Integer X,
                      Integer Y)
{
    return MessageDlgPosHelp(Msg, DlgType, Buttons, HelpCtx, X, Y, "");
}

Integer MessageDlgPosHelp(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer HelpCtx, Integer X,
                          Integer Y, const String& HelpFileName)
{
    // TFreeDeleter frees the form on every exit, including when a later step raises.
    std::unique_ptr<TMessageForm, TFreeDeleter> Form(CreateMessageDialog(Msg, DlgType, Buttons));
    Form->SetHelpFile(HelpFileName);
    // Ownership moves into ShowMessageDialogPos, which frees the form once ShowModal returns or
    // raises.
    return ShowMessageDialogPos(std::move(Form), HelpCtx, X, Y);
}

Integer ShowMessageDialogPos(std::unique_ptr<TMessageForm, TFreeDeleter> Form, Integer HelpCtx, Integer X, Integer Y)
{
    Form->SetHelpContext(HelpCtx);
    // Each axis is tested on its own: X = 10, Y = -1 sets only the left edge.
    if (X >= 0)
        Form->SetLeft(X);
    if (Y >= 0)
        Form->SetTop(Y);
    return Form->ShowModal();
}

void ShowMessage(const String& Msg)
{
    ShowMessagePos(Msg, -1, -1);
}

void ShowMessageFmt(const String& Fmt, std::initializer_list<TVarRec> Args)
{
    ShowMessage(Format(Fmt, Args));
}

void ShowMessagePos(const String& Msg, Integer X, Integer Y)
{
    // mtCustom gives the application's title as caption and no help topic.
    MessageDlgPos(Msg, mtCustom, {mbOK}, 0, X, Y);
}

// --- Input boxes ---

TInputQueryForm::TInputQueryForm(TComponent* AOwner, const String& ACaption, const String& APrompt,
                                 const String& Value, const String& OkCaption, const String& CancelCaption)
    : TForm(AOwner, CreateNew)
{
    SetBorderStyle(bsDialog);
    SetCaption(ACaption);
    SetPosition(poScreenCenter);
    Canvas()->SetFont(Font());
    // Layout uses dialog units of the form's font: a horizontal unit is a quarter, a vertical unit
    // an eighth, of the average character size.
    const TPoint Units = GetAveCharSize(Canvas());
    auto Horz = [&](Integer N) { return MulDiv(N, Units.X, 4); };
    auto Vert = [&](Integer N) { return MulDiv(N, Units.Y, 8); };
    // Example: with characters averaging 6 by 13 pixels, Horz(180) = 270 and Vert(63) = MulDiv(63,
    // 13, 8) = 102.
    SetClientWidth(Horz(180));
    SetClientHeight(Vert(63));

    Prompt = new TLabel(this);
    Prompt->SetName("Prompt");
    Prompt->SetParent(this);
    Prompt->SetAutoSize(true);
    // The label's current size is kept here; AutoSize resizes it once the caption is set below.
    Prompt->SetBounds(Horz(8), Vert(8), Prompt->Width(), Prompt->Height());
    Prompt->SetCaption(APrompt);

    Edit = new TEdit(this);
    Edit->SetName("Edit");
    Edit->SetParent(this);
    // The edit lines up with the prompt's left edge.
    Edit->SetBounds(Prompt->Left(), Vert(19), Horz(164), Edit->Height());
    Edit->SetMaxLength(255);
    Edit->SetText(Value);
    // The initial value is selected, so typing replaces it.
    Edit->SelectAll();

    const Integer ButtonTop = Vert(41);
    const Integer ButtonWidth = Horz(50);
    const Integer ButtonHeight = Vert(14);
    OkButton = new TButton(this);
    OkButton->SetName("OK");
    OkButton->SetParent(this);
    OkButton->SetCaption(OkCaption);
    OkButton->SetModalResult(mrOk);
    // Default and Cancel let Enter and Escape press these buttons, whose modal results close the
    // form.
    OkButton->SetDefault(true);
    OkButton->SetBounds(Horz(38), ButtonTop, ButtonWidth, ButtonHeight);
    CancelButton = new TButton(this);
    CancelButton->SetName("Cancel");
    CancelButton->SetParent(this);
    CancelButton->SetCaption(CancelCaption);
    CancelButton->SetModalResult(mrCancel);
    CancelButton->SetCancel(true);
    CancelButton->SetBounds(Horz(92), ButtonTop, ButtonWidth, ButtonHeight);
    // The edit has focus when the form appears.
    SetActiveControl(Edit);
}

bool InputQuery(const String& ACaption, const String& APrompt, String& Value)
{
    return InputQuery(ACaption, APrompt, Value, MessageDlgButtonCaption(mbOK), MessageDlgButtonCaption(mbCancel));
}

bool InputQuery(const String& ACaption, const String& APrompt, String& Value, const String& OkCaption,
                const String& CancelCaption)
{
    // Owned by the application and freed by the pointer on every return.
    std::unique_ptr<TInputQueryForm, TFreeDeleter> Form(
        new TInputQueryForm(ApplicationOwner(), ACaption, APrompt, Value, OkCaption, CancelCaption));
    // Any result but mrOk, such as closing the window, leaves Value untouched.
    if (Form->ShowModal() != mrOk)
        return false;
    Value = Form->Edit->Text();
    return true;
}

String InputBox(const String& ACaption, const String& APrompt, const String& ADefault)
{
    String Value = ADefault;
    // The result is ignored: after a cancel Value still holds ADefault.
    InputQuery(ACaption, APrompt, Value);
    return Value;
}

// --- TCommonDialog ---

void TCommonDialog::DeclareProperties(TClassInfo& c)
{
    // The defaults match the fields' initial values.
    c.Property("Ctl3D", &TCommonDialog::Ctl3D, &TCommonDialog::SetCtl3D).Default(true);
    c.Property("HelpContext", &TCommonDialog::HelpContext, &TCommonDialog::SetHelpContext).Default(0);
    c.Property("OnClose", &TCommonDialog::OnClose, &TCommonDialog::OnClose);
    c.Property("OnShow", &TCommonDialog::OnShow, &TCommonDialog::OnShow);
}

TCommonDialog::TCommonDialog(TComponent* AOwner) : TComponent(AOwner) {}

TCommonDialog::~TCommonDialog() = default;

void TCommonDialog::DoShow()
{
    OnShow(this);
}

void TCommonDialog::DoClose()
{
    OnClose(this);
}

void TCommonDialog::FormShown(HWND DialogWindow)
{
    // Handle is set before DoShow, so OnShow handlers can already reach the controls through it.
    FHandle = DialogWindow;
    DoShow();
}

// The handle goes only after OnClose, which may still read the dialog's controls.
void TCommonDialog::FormHidden()
{
    // Handle is cleared whether OnClose returns or raises; the exception then goes on to the
    // caller.
    try {
        DoClose();
    } catch (...) {
        FHandle = 0;
        throw;
    }
    FHandle = 0;
}

// --- TDialogStatic ---

TDialogStatic::TDialogStatic(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetParentColor(true);
    // Default size 65 by 13 pixels until a layout sets its bounds.
    SetBounds(0, 0, 65, 13);
}

void TDialogStatic::Paint()
{
    TCanvas& C = *Canvas();
    TRect R = ClientRect();
    C.Brush()->SetColor(Color());
    C.Brush()->SetStyle(bsSolid);
    C.FillRect(R);
    // The background is filled solid first, then the caption is drawn transparent, left-aligned
    // and word-wrapped.
    C.Brush()->SetStyle(bsClear);
    C.SetFont(Font());
    DrawText(&C, Caption(), R, DT_LEFT | DT_WORDBREAK);
}

void TDialogStatic::DialogKey(Word& Key, TShiftState Shift)
{
    // Only Alt with no other modifier: Alt+Shift does not count.
    const bool AltOnly = Shift.Mask() == TShiftState{ssAlt}.Mask();
    if (AltOnly && FocusControl && IsAccel(Key, Caption()) && FocusControl->CanFocus()) {
        FocusControl->SetFocus();
        // Zeroing Key stops the base class from handling the accelerator again.
        Key = 0;
        return;
    }
    TCustomControl::DialogKey(Key, Shift);
}

// --- TCommonDialogForm ---

TCommonDialogForm::TCommonDialogForm(TCommonDialog& Dialog, const String& ACaption)
    : TForm(ApplicationOwner(), CreateNew), FDialog(&Dialog)
{
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetCaption(ACaption);
    // Copied once at construction; changes to the dialog afterwards do not reach the form.
    SetCtl3D(Dialog.Ctl3D());
    SetHelpContext(Dialog.HelpContext());
}

// A dialog form freed while showing still closes its dialog.
void TCommonDialogForm::BeforeDestruction()
{
    // FReported is set only between FormShown and FormHidden; it is cleared before the call, and
    // errors are swallowed so destruction always continues.
    if (FReported && FDialog) {
        FReported = false;
        try {
            FDialog->FormHidden();
        } catch (...) {
        }
    }
    TForm::BeforeDestruction();
}

void TCommonDialogForm::DoShow()
{
    TForm::DoShow();
    // Repeated DoShow calls report once until the form is hidden.
    if (FDialog && !FReported) {
        FReported = true;
        FDialog->FormShown(DialogWindow());
    }
    // Fitting runs after the OnShow report, so captions that handlers changed there are measured.
    FitLabels();
}

namespace {

bool SameRow(const TControl& A, const TControl& B)
{
    // The vertical spans must overlap: a control from top 10, height 13 and one at top 23 are not
    // on the same row.
    return A.Top() < B.Top() + B.Height() && B.Top() < A.Top() + A.Height();
}

// The control nearest to the right of Label on its row within its parent; null when none.
TControl* ControlBeside(const TControl& Label)
{
    const TWinControl* Parent = Label.Parent();
    TControl* Nearest = nullptr;
    for (Integer I = 0; Parent && I < Parent->ControlCount(); ++I) {
        TControl* C = Parent->Controls(I);
        // Controls starting left of the label's midpoint are skipped: for a label at 8 with width
        // 60, any control left of 38.
        if (C == &Label || !C->Visible() || !SameRow(*C, Label) || C->Left() < Label.Left() + Label.Width() / 2)
            continue;
        if (!Nearest || C->Left() < Nearest->Left())
            Nearest = C;
    }
    return Nearest;
}

} // namespace

void TCommonDialogForm::FitLabels()
{
    // Spacing is the gap kept before the next control; NarrowestControl is the width a partner
    // never shrinks below.
    constexpr Integer Spacing = 4, NarrowestControl = 40;
    struct TRow {
        TDialogStatic* Label;
        // The control the label names, when it stands beside the label: it gives way.
        TControl* Partner;
        Integer TextWidth;
    };
    // Labels sharing a parent and a left edge form a column and are widened by the same shortfall.
    std::map<std::pair<const TWinControl*, Integer>, std::vector<TRow>> Columns;
    for (Integer I = 0; I < ComponentCount(); ++I) {
        auto* Label = dynamic_cast<TDialogStatic*>(Components(I));
        if (!Label || !Label->Visible() || !Label->Parent() || Label->Caption().empty())
            continue;
        // A label of several lines wraps its text instead.
        if (Label->Height() >= 2 * Backend().TextExtent("Wg", *Label->Font()).cy)
            continue;
        TControl* Partner = Label->FocusControl;
        // A partner counts only if it shares the label's parent and row and starts at or beyond
        // the label's right edge.
        if (Partner && (Partner->Parent() != Label->Parent() || !SameRow(*Partner, *Label) ||
                        Partner->Left() < Label->Left() + Label->Width()))
            Partner = nullptr;
        // The hotkey marker is stripped because it is not drawn; 2 pixels are added as margin.
        const Integer TextWidth = Backend().TextExtent(StripHotkey(Label->Caption()), *Label->Font()).cx + 2;
        Columns[{Label->Parent(), Label->Left()}].push_back({Label, Partner, TextWidth});
    }
    for (auto& [Where, Rows] : Columns) {
        Integer Shortfall = 0;
        for (const TRow& Row : Rows)
            Shortfall = std::max(Shortfall, Row.TextWidth - Row.Label->Width());
        if (Shortfall <= 0)
            continue;
        for (const TRow& Row : Rows) {
            TDialogStatic& Label = *Row.Label;
            if (TControl* Partner = Row.Partner) {
                // The control gives way as far as it stays usable.
                const Integer Shift = std::min(Shortfall, std::max(0, Partner->Width() - NarrowestControl));
                Partner->SetBounds(Partner->Left() + Shift, Partner->Top(), Partner->Width() - Shift, Partner->Height());
                Label.SetWidth(Label.Width() + Shift);
                continue;
            }
            TControl* Next = ControlBeside(Label);
            // Example: a label at 8 with the next control at 100 has room 88; a 120-pixel text
            // makes it 88 wide, and a label never shrinks.
            const Integer Room = (Next ? Next->Left() - Spacing : Label.Parent()->ClientWidth() - Spacing) - Label.Left();
            Label.SetWidth(std::max(Label.Width(), std::min(Row.TextWidth, Room)));
        }
    }
}

void TCommonDialogForm::DoHide()
{
    TForm::DoHide();
    // The flag is cleared first, so BeforeDestruction does not report the hiding again.
    if (FDialog && FReported) {
        FReported = false;
        FDialog->FormHidden();
    }
}

void TCommonDialogForm::Place(TWinControl* Control, TWinControl* Parent, Integer Id, const TRect& R,
                              const String& Text)
{
    Control->SetParent(Parent);
    Control->SetCtlID(Id);
    Control->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    // An empty text keeps the control's own text.
    if (!Text.empty())
        Control->SetText(Text);
    // Labels queue until the next control that is not a group box, which becomes their
    // FocusControl; the order of Place calls decides the pairing.
    if (auto* Static = dynamic_cast<TDialogStatic*>(Control)) {
        FPendingStatics.push_back(Static);
    } else if (!dynamic_cast<TGroupBox*>(Control)) {
        for (TDialogStatic* Static : FPendingStatics)
            Static->FocusControl = Control;
        FPendingStatics.clear();
    }
}

void TCommonDialogForm::AddStandardButtons(TWinControl* Parent, const String& OkText, const TRect& Ok,
                                           const TRect& Cancel, const TRect& Help)
{
    OkButton = Add<TButton>(Parent, IDOK, Ok, OkText);
    OkButton->SetDefault(true);
    OkButton->OnClick = TNotifyEvent(this, &TCommonDialogForm::OkButtonClick);
    CancelButton = Add<TButton>(Parent, IDCANCEL, Cancel, "Cancel");
    CancelButton->SetCancel(true);
    // Cancel closes through its modal result, while OK closes only through its click handler.
    CancelButton->SetModalResult(mrCancel);
    HelpButton = Add<TButton>(Parent, pshHelp, Help, "&Help");
    HelpButton->OnClick = TNotifyEvent(this, &TCommonDialogForm::HelpClick);
}

void TCommonDialogForm::OkClick(TObject*)
{
    SetModalResult(mrOk);
}

void TCommonDialogForm::HelpClick(TObject*)
{
    // Without a dialog Help does nothing; the topic is read when the button is clicked.
    if (FDialog)
        Application->HelpContext(FDialog->HelpContext());
}

TModalResult TCommonDialogForm::ShowDialogMessage(const String& Text, Cardinal Flags)
{
    // The box takes the form's caption; the flags are converted by MessageBoxInfoFromFlags.
    return ShowFrameworkMessageBox(MessageBoxInfoFromFlags(Text, Caption(), Flags));
}
