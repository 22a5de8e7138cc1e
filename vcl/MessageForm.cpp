/*
 * Builds and runs the framework's modal message box. MessageBoxInfoFromFlags turns Win32-style
 * flags into a TMessageBoxInfo. CreateMessageForm makes the form for that box, through the
 * installed factory or directly, and ShowFrameworkMessageBox shows the form and frees it. The
 * constructor switches to the system message font. BuildControls then sizes the window from that
 * font, creates the icon, label and buttons, and records the buttons in FButtons in the order of
 * FInfo.Buttons. Answer, DialogKey and the unattended path of ShowModal all pick a button by its
 * index into that list, so the two lists must stay parallel.
 */
#include "vcl/MessageForm.h"

#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/SysUtils.h"
#include "vcl/Windows.h"

#include <algorithm>
#include <iostream>
#include <memory>

VCL_IMPLEMENT_CLASS(TMessageForm);

void TMessageForm::DeclareProperties(TClassInfo&) {}

TPoint GetAveCharSize(TCanvas* Canvas)
{
    String Alphabet;
    for (char C = 'A'; C <= 'Z'; ++C)
        Alphabet += C;
    for (char C = 'a'; C <= 'z'; ++C)
        Alphabet += C;
    // Measuring all 52 letters in one call averages out their different widths; for example, an
    // extent of 416 x 16 pixels gives a unit base of 8 x 16.
    const TSize Extent = Canvas->TextExtent(Alphabet);
    return Point(Extent.cx / 52, Extent.cy);
}

String MessageButtonName(TModalResult Result)
{
    // These strings double as component names in BuildControls, so each listed result maps to a
    // distinct name; any other result gives an empty name, and its button stays unnamed.
    switch (Result) {
    case mrYes:
        return "Yes";
    case mrNo:
        return "No";
    case mrOk:
        return "OK";
    case mrCancel:
        return "Cancel";
    case mrAbort:
        return "Abort";
    case mrRetry:
        return "Retry";
    case mrIgnore:
        return "Ignore";
    case mrAll:
        return "All";
    case mrNoToAll:
        return "NoToAll";
    case mrYesToAll:
        return "YesToAll";
    case mrNone:
        return "Help";
    default:
        return "";
    }
}

Integer MessageIconId(TMsgDlgType Type)
{
    // BuildControls passes the id to LoadIcon; 0 means no icon, which also removes the icon's
    // width and spacing from the layout.
    switch (Type) {
    case mtWarning:
        return IDI_EXCLAMATION;
    case mtError:
        return IDI_HAND;
    case mtInformation:
        return IDI_ASTERISK;
    case mtConfirmation:
        return IDI_QUESTION;
    default:
        return 0;
    }
}

TMessageForm::TMessageForm(TComponent* AOwner, const TMessageBoxInfo& Info) : TForm(AOwner, CreateNew), FInfo(Info)
{
    // FInfo is copied in the initialiser list and the font is set before BuildControls, because
    // BuildControls reads FInfo and measures text in that font.
    SetBorderStyle(bsDialog);
    SetCaption(Info.Caption);
    UseMessageFont();
    BuildControls();
}

void TMessageForm::UseMessageFont()
{
    NONCLIENTMETRICS Metrics;
    // If the system call fails, the form keeps its default font and the layout is measured in that
    // font instead.
    if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(Metrics), &Metrics, 0))
        AssignLogFont(*Font(), Metrics.lfMessageFont);
}

void TMessageForm::BuildControls()
{
    using U = TMessageLayoutUnits;
    Canvas()->SetFont(Font());
    const TPoint Units = GetAveCharSize(Canvas());
    // Horizontal dialog units are quarters of the average width and vertical ones are eighths of
    // the height. With an 8 x 16 character, the margins are 16 x 16, a button is 100 x 28 and the
    // gap between buttons is 8.
    auto Horz = [&](Integer N) { return MulDiv(N, Units.X, 4); };
    auto Vert = [&](Integer N) { return MulDiv(N, Units.Y, 8); };
    const Integer HorzMargin = Horz(U::HorzMargin);
    const Integer VertMargin = Vert(U::VertMargin);
    const Integer HorzSpacing = Horz(U::HorzSpacing);
    const Integer VertSpacing = Vert(U::VertSpacing);
    const Integer ButtonWidth = Horz(U::ButtonWidth);
    const Integer ButtonHeight = Vert(U::ButtonHeight);
    const Integer ButtonSpacing = Horz(U::ButtonSpacing);

    // The text is shown as written: an '&' in a message is no accelerator.
    TRect TextRect = Rect(0, 0, Screen->Width() / 2, 0);
    // DT_CALCRECT makes DrawText only measure: it wraps the text at the half-screen width limit
    // and writes the size it needs back into TextRect, without drawing.
    DrawText(Canvas(), FInfo.Text, TextRect, DT_EXPANDTABS | DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    const Integer IconId = MessageIconId(FInfo.Type);
    Integer IconTextWidth = TextRect.Right;
    Integer IconTextHeight = TextRect.Bottom;
    // The 32 x 32 icon sits left of the text, so it widens the row by its size plus the spacing
    // and makes the row at least 32 high.
    if (IconId) {
        IconTextWidth += 32 + HorzSpacing;
        IconTextHeight = std::max(IconTextHeight, 32);
    }
    const auto Count = static_cast<Integer>(FInfo.Buttons.size());
    // With the sizes above, three buttons need 3 * 100 + 2 * 8 = 316 pixels; with no buttons the
    // group takes no width.
    const Integer ButtonGroupWidth = Count > 0 ? ButtonWidth * Count + ButtonSpacing * (Count - 1) : 0;
    // The client width is the wider of the icon-and-text row and the button row, plus a margin on
    // each side; the height stacks that row, the spacing and one button row between the two
    // vertical margins.
    SetClientWidth(std::max(IconTextWidth, ButtonGroupWidth) + HorzMargin * 2);
    SetClientHeight(IconTextHeight + ButtonHeight + VertSpacing + VertMargin * 2);
    // Width() and Height() are read only after the client size is set, so the whole window, frame
    // included, is centred.
    SetLeft(Screen->Width() / 2 - Width() / 2);
    SetTop(Screen->Height() / 2 - Height() / 2);

    if (IconId) {
        FImage = new TImage(this);
        FImage->SetName("Image");
        FImage->SetParent(this);
        FImage->Picture()->Icon()->SetHandle(LoadIcon(0, IconId));
        FImage->SetBounds(HorzMargin, VertMargin, 32, 32);
    }
    FMessage = new TLabel(this);
    FMessage->SetName("Message");
    FMessage->SetParent(this);
    FMessage->SetAutoSize(false);
    FMessage->SetWordWrap(true);
    FMessage->SetShowAccelChar(false);
    FMessage->SetCaption(FInfo.Text);
    // The label starts at HorzMargin + 32 + HorzSpacing when there is an icon and at HorzMargin
    // otherwise, and it takes exactly the measured text size.
    FMessage->SetBounds(IconTextWidth - TextRect.Right + HorzMargin, VertMargin, TextRect.Right, TextRect.Bottom);

    // The first button's left edge centres the group; each later button moves right by one button
    // width plus the spacing.
    Integer X = (ClientWidth() - ButtonGroupWidth) / 2;
    const Integer Y = IconTextHeight + VertMargin + VertSpacing;
    for (Integer I = 0; I < Count; ++I) {
        const TMessageButton& Kind = FInfo.Buttons[I];
        auto* Button = new TButton(this);
        // Two buttons of one kind cannot share a name: the second stays unnamed.
        const String Name = Kind.Name.empty() ? MessageButtonName(Kind.Result) : Kind.Name;
        // An empty name, as given for an unlisted result, also leaves the button unnamed.
        if (!Name.empty() && !FindComponent(Name))
            Button->SetName(Name);
        Button->SetParent(this);
        Button->SetCaption(Kind.Caption);
        Button->SetModalResult(Kind.Result);
        // A button with mrNone cannot close the form through its ModalResult, so it gets the help
        // handler instead.
        if (Kind.Result == mrNone)
            Button->OnClick = TNotifyEvent(this, &TMessageForm::HelpButtonClick);
        // An out-of-range DefaultButton or CancelButton, such as -1, matches no index and so marks
        // no button.
        if (I == FInfo.DefaultButton) {
            Button->SetDefault(true);
            SetActiveControl(Button);
        }
        if (I == FInfo.CancelButton)
            Button->SetCancel(true);
        Button->SetBounds(X, Y, ButtonWidth, ButtonHeight);
        X += ButtonWidth + ButtonSpacing;
        FButtons.push_back(Button);
    }
}

TMessageBoxInfo TMessageForm::Info() const
{
    // The copy starts from the stored box so that Type, the indexes and the button names are kept,
    // and then the live texts are laid over it; the loop stops at the shorter of the two lists.
    TMessageBoxInfo Shown = FInfo;
    Shown.Caption = Caption();
    if (FMessage)
        Shown.Text = FMessage->Caption();
    for (size_t I = 0; I < Shown.Buttons.size() && I < FButtons.size(); ++I)
        Shown.Buttons[I].Caption = FButtons[I]->Caption();
    return Shown;
}

void TMessageForm::Answer(Integer Index)
{
    if (Index < 0 || Index >= static_cast<Integer>(FInfo.Buttons.size()))
        return;
    // Clicking the real control follows the same path as a user's click: its ModalResult closes
    // the form, or for mrNone its help handler runs. When there is no control at that index the
    // result is set directly, and a help-only button then does nothing.
    if (Index < static_cast<Integer>(FButtons.size()))
        FButtons[Index]->Click();
    else if (FInfo.Buttons[Index].Result != mrNone)
        SetModalResult(FInfo.Buttons[Index].Result);
}

TModalResult TMessageForm::UnattendedAnswer(const TMessageBoxInfo& Info)
{
    const Integer Count = static_cast<Integer>(Info.Buttons.size());
    // Example: Yes, No, Cancel with CancelButton 2 answers mrCancel; Yes, No with DefaultButton 1
    // and no cancel button answers mrNo.
    Integer Index = Info.CancelButton >= 0 && Info.CancelButton < Count ? Info.CancelButton : Info.DefaultButton;
    if (Index < 0 || Index >= Count || Info.Buttons[Index].Result == mrNone)
        return mrCancel;
    return Info.Buttons[Index].Result;
}

TModalResult TMessageForm::ShowModal()
{
    // With no Application, or in an attended one, the form is shown in the normal way.
    if (!Application || !Application->Unattended())
        return TForm::ShowModal();
    // Info() is used rather than FInfo, so the report and the answer reflect captions changed
    // after construction.
    const TMessageBoxInfo Shown = Info();
    const TModalResult Answer = UnattendedAnswer(Shown);
    // The reported label is the result's control name unless a button has that result; that
    // button's caption replaces it, with the accelerator ampersands removed, and if several
    // buttons share the result the last one counts.
    String Button = MessageButtonName(Answer);
    for (const TMessageButton& Each : Shown.Buttons)
        if (Each.Result == Answer)
            Button = StringReplace(Each.Caption, "&", "", {rfReplaceAll});
    std::cerr << Shown.Caption << ": " << Shown.Text << " [nobody can answer: " << Button << "]\n";
    // Setting the modal result leaves the form in the same state as after an attended answer.
    SetModalResult(Answer);
    return Answer;
}

void TMessageForm::HelpButtonClick(TObject*)
{
    // The form's own help file comes first; otherwise the topic goes through Application, and with
    // neither of them nothing happens.
    if (!FHelpFile.empty())
        WinHelp(Handle(), FHelpFile, HELP_CONTEXT, static_cast<std::uintptr_t>(HelpContext()));
    else if (Application)
        Application->HelpContext(HelpContext());
}

void TMessageForm::DialogKey(Word& Key, TShiftState Shift)
{
    // Only Return and Escape without modifiers are handled here. Setting Key to 0 consumes the
    // key, so the base class does not act on it again; when the key has no valid button it passes
    // on to TForm.
    if (Shift.Empty() && (Key == VK_RETURN || Key == VK_ESCAPE)) {
        Integer Index = Key == VK_RETURN ? FInfo.DefaultButton : FInfo.CancelButton;
        if (Index >= 0 && Index < static_cast<Integer>(FInfo.Buttons.size())) {
            Answer(Index);
            Key = 0;
            return;
        }
    }
    TForm::DialogKey(Key, Shift);
}

namespace {

TMessageFormFactory& InstalledFactory()
{
    // A function-local static is built on its first call, so the factory exists before any caller
    // uses it, whatever the order of static initialisation.
    static TMessageFormFactory Factory;
    return Factory;
}

} // namespace

void SetMessageFormFactory(TMessageFormFactory Factory)
{
    InstalledFactory() = std::move(Factory);
}

TMessageForm* CreateMessageForm(const TMessageBoxInfo& Info)
{
    // InitApplication is called before either branch; the framework's own form is then owned by
    // Application.
    InitApplication();
    // An empty std::function tests false, so only an installed factory is called.
    if (const TMessageFormFactory& Factory = InstalledFactory())
        return Factory(Info);
    return new TMessageForm(Application, Info);
}

TModalResult ShowFrameworkMessageBox(const TMessageBoxInfo& Info)
{
    // The deleter frees the form when the function returns and also when ShowModal throws.
    std::unique_ptr<TMessageForm, TFreeDeleter> Form(CreateMessageForm(Info));
    TModalResult Result = Form->ShowModal();
    // mrNone means the form closed without a button's result, and it is reported as mrCancel.
    return Result == mrNone ? mrCancel : Result;
}

namespace {

// The empty names make BuildControls name each button after its result; OK and Cancel carry no
// accelerator.
const TMessageButton OkButton{"OK", mrOk, ""};
const TMessageButton CancelButton{"Cancel", mrCancel, ""};
const TMessageButton AbortButton{"&Abort", mrAbort, ""};
const TMessageButton RetryButton{"&Retry", mrRetry, ""};
const TMessageButton IgnoreButton{"&Ignore", mrIgnore, ""};
const TMessageButton YesButton{"&Yes", mrYes, ""};
const TMessageButton NoButton{"&No", mrNo, ""};

std::vector<TMessageButton> ButtonsOfFlags(Cardinal Flags)
{
    // The low four bits pick the button set. MB_OK (0) and any unknown value give a single OK
    // button, so every set has at least one button.
    switch (Flags & 0xF) {
    case MB_OKCANCEL:
        return {OkButton, CancelButton};
    case MB_ABORTRETRYIGNORE:
        return {AbortButton, RetryButton, IgnoreButton};
    case MB_YESNOCANCEL:
        return {YesButton, NoButton, CancelButton};
    case MB_YESNO:
        return {YesButton, NoButton};
    case MB_RETRYCANCEL:
        return {RetryButton, CancelButton};
    default:
        return {OkButton};
    }
}

TMsgDlgType TypeOfFlags(Cardinal Flags)
{
    // The next four bits pick the icon; no icon bits, or an unknown value, give mtCustom, which
    // shows no icon.
    switch (Flags & 0xF0) {
    case MB_ICONERROR:
        return mtError;
    case MB_ICONQUESTION:
        return mtConfirmation;
    case MB_ICONWARNING:
        return mtWarning;
    case MB_ICONINFORMATION:
        return mtInformation;
    default:
        return mtCustom;
    }
}

} // namespace

// Escape answers with Cancel where there is one; a box with only OK closes with OK.
TMessageBoxInfo MessageBoxInfoFromFlags(const String& Text, const String& Caption, Cardinal Flags)
{
    TMessageBoxInfo Info;
    Info.Caption = Caption;
    Info.Text = Text;
    Info.Type = TypeOfFlags(Flags);
    Info.Buttons = ButtonsOfFlags(Flags);
    const auto Count = static_cast<Integer>(Info.Buttons.size());
    // Bits 8 to 11 give the default button's position, clamped to the last button. MB_YESNO |
    // MB_DEFBUTTON2 makes No the default, and MB_DEFBUTTON3 on that two-button box also gives No.
    Info.DefaultButton = std::min<Integer>(static_cast<Integer>((Flags >> 8) & 0xF), Count - 1);
    // Each of the sets above holds at most one mrCancel button, and its index becomes the cancel
    // button.
    for (Integer I = 0; I < Count; ++I)
        if (Info.Buttons[I].Result == mrCancel)
            Info.CancelButton = I;
    if (Info.CancelButton < 0 && Count == 1)
        Info.CancelButton = 0;
    return Info;
}
