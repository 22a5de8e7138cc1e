// The modeless find and replace dialogs and their forms.
#include "vcl/DialogForms.h"

VCL_IMPLEMENT_CLASS(TFindDialog);
VCL_IMPLEMENT_CLASS(TReplaceDialog);
VCL_IMPLEMENT_CLASS(TFindDialogForm);
VCL_IMPLEMENT_CLASS(TReplaceDialogForm);

void TFindDialogForm::DeclareProperties(TClassInfo&) {}
void TReplaceDialogForm::DeclareProperties(TClassInfo&) {}

// --- TFindDialog ---

void TFindDialog::DeclareProperties(TClassInfo& c)
{
    // The setter also copies the text into an open form's edit box, so it can be called while the
    // form is showing.
    c.Property("FindText", &TFindDialog::FFindText, &TFindDialog::SetFindText);
    // The default mask holds only frDown, so a new dialog starts with the Down radio checked.
    c.Property("Options", &TFindDialog::FOptions, &TFindDialog::SetOptions)
        .Default(static_cast<Int64>(TFindOptions{frDown}.Mask()));
    c.Property("OnFind", &TFindDialog::OnFind, &TFindDialog::OnFind);
}

TFindDialog::TFindDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

// The open form goes with the dialog, without reporting back to it.
TFindDialog::~TFindDialog()
{
    if (TFindDialogForm* Form = FForm) {
        FForm = nullptr;
        Form->DetachDialog();
        Form->Free();
    }
}

TFindDialogForm* TFindDialog::CreateDialogForm()
{
    return new TFindDialogForm(*this);
}

bool TFindDialog::Execute()
{
    // At most one form exists per dialog, so a second Execute only shows the existing one again.
    // The result is always true: the user's choices arrive later through OnFind or OnReplace.
    if (FForm) {
        FForm->Show();
        return true;
    }
    // TReplaceDialog defines its own CreateDialogForm, which builds the form with the replace row
    // and buttons.
    FForm = CreateDialogForm();
    // A remembered point is used only when both coordinates are non-negative. FormClosed stores
    // the form's last top-left corner, so a reopened form appears where it was closed.
    if (FPosition.X >= 0 && FPosition.Y >= 0) {
        FForm->SetPosition(poDesigned);
        FForm->SetBounds(FPosition.X, FPosition.Y, FForm->Width(), FForm->Height());
    }
    try {
        FForm->Show();
    } catch (...) {
        // If Show throws, the new form is detached and freed as the destructor does, so FForm
        // never points at a dead form. The exception then goes on to the caller.
        if (TFindDialogForm* Form = FForm) {
            FForm = nullptr;
            Form->DetachDialog();
            Form->Free();
        }
        throw;
    }
    return true;
}

void TFindDialog::CloseDialog()
{
    if (FForm)
        FForm->Close();
}

// The form's DoHide calls this after detaching itself. The dialog keeps the last position and
// forgets the form, which frees itself through caFree.
void TFindDialog::FormClosed()
{
    if (FForm)
        FPosition = Point(FForm->Left(), FForm->Top());
    FForm = nullptr;
}

void TFindDialog::SetFindText(const String& Value)
{
    FFindText = Value;
    if (FForm)
        FForm->FindEdit->SetText(Value);
}

TPoint TFindDialog::Position() const
{
    // While a form is open its live corner is returned; otherwise the remembered point is
    // returned.
    return FForm ? Point(FForm->Left(), FForm->Top()) : FPosition;
}

void TFindDialog::SetPosition(TPoint Value)
{
    FPosition = Value;
    if (FForm)
        FForm->SetBounds(Value.X, Value.Y, FForm->Width(), FForm->Height());
}

// OkClick writes FFindText and FOptions before calling this, so OnFind handlers read the user's
// current choice.
void TFindDialog::Find()
{
    OnFind(this);
}

// --- TReplaceDialog ---

void TReplaceDialog::DeclareProperties(TClassInfo& c)
{
    c.Property("ReplaceText", &TReplaceDialog::FReplaceText, &TReplaceDialog::SetReplaceText);
    c.Property("OnReplace", &TReplaceDialog::OnReplace, &TReplaceDialog::OnReplace);
}

void TReplaceDialog::SetReplaceText(const String& Value)
{
    FReplaceText = Value;
    // Only forms built with Replacing true create ReplaceEdit, so it is checked as well as the
    // form.
    if (ShownForm() && ShownForm()->ReplaceEdit)
        ShownForm()->ReplaceEdit->SetText(Value);
}

TFindDialogForm* TReplaceDialog::CreateDialogForm()
{
    return new TReplaceDialogForm(*this);
}

void TReplaceDialog::Replace()
{
    OnReplace(this);
}

// --- TFindDialogForm ---

TFindDialogForm::TFindDialogForm(TFindDialog& Dialog, bool Replacing)
    : TCommonDialogForm(Dialog, Replacing ? "Replace" : "Find")
{
    SetClientWidth(356);
    // Row moves the lower controls down to make room for the "Replace with" row. For example, the
    // whole-word box moves from y 44 to 72.
    const Integer Row = Replacing ? 28 : 0;
    FindLabel = AddStatic(this, IDC_STATIC, Bounds(8, 12, 72, 13), "Fi&nd what:");
    FindEdit = Add<TEdit>(this, edt1, Bounds(84, 8, 176, 21));
    if (Replacing) {
        ReplaceLabel = AddStatic(this, IDC_STATIC, Bounds(8, 40, 72, 13), "Re&place with:");
        ReplaceEdit = Add<TEdit>(this, edt2, Bounds(84, 36, 176, 21));
    }
    WholeWordCheck = Add<TCheckBox>(this, chx1, Bounds(8, 44 + Row, 152, 17), "Match &whole words only");
    MatchCaseCheck = Add<TCheckBox>(this, chx2, Bounds(8, 68 + Row, 152, 17), "Match &case");
    DirectionGroup = Add<TGroupBox>(this, grp1, Bounds(164, 36 + Row, 96, 52), "Direction");
    // Room for the captions in the fonts the desktop maps the dialog font to.
    UpRadio = Add<TRadioButton>(DirectionGroup, rad1, Bounds(6, 22, 36, 17), "&Up");
    DownRadio = Add<TRadioButton>(DirectionGroup, rad2, Bounds(42, 22, 52, 17), "&Down");
    const Integer Step = 28;
    // With Step 28, CancelTop is 36 for find and 92 for replace, which leaves room for Replace at
    // 36 and Replace All at 64. The help button sits one step below Cancel, at 64 or 120.
    const Integer CancelTop = Replacing ? 8 + 3 * Step : 8 + Step;
    AddStandardButtons(this, "&Find Next", Bounds(268, 8, 80, 23), Bounds(268, CancelTop, 80, 23),
                       Bounds(268, CancelTop + Step, 80, 23));
    if (Replacing) {
        ReplaceButton = Add<TButton>(this, psh1, Bounds(268, 8 + Step, 80, 23), "&Replace");
        ReplaceAllButton = Add<TButton>(this, psh2, Bounds(268, 8 + 2 * Step, 80, 23), "Replace &All");
        ReplaceButton->OnClick = TNotifyEvent(this, &TFindDialogForm::ReplaceClick);
        ReplaceAllButton->OnClick = TNotifyEvent(this, &TFindDialogForm::ReplaceClick);
    }
    // The height is 96 for find and 152 for replace. The help button ends at CancelTop + Step +
    // 23, so 1 pixel is left below it.
    SetClientHeight(CancelTop + 2 * Step + 4);
    CancelButton->OnClick = TNotifyEvent(this, &TFindDialogForm::CancelClick);
    FindEdit->OnChange = TNotifyEvent(this, &TFindDialogForm::FindTextChange);

    FindEdit->SetText(Dialog.FindText());
    // Only a TReplaceDialog has replace text to preload; the name Replacing here is the cast
    // dialog, not the bool parameter.
    if (auto* Replacing = dynamic_cast<TReplaceDialog*>(&Dialog); Replacing && ReplaceEdit)
        ReplaceEdit->SetText(Replacing->ReplaceText());
    ApplyOptions(Dialog.Options());
    // This call makes the buttons' enabled state match the preloaded text, whether or not SetText
    // raised OnChange.
    FindTextChange(nullptr);
    SetActiveControl(FindEdit);
}

TFindDialog& TFindDialogForm::FindDialog() const
{
    return static_cast<TFindDialog&>(*Dialog());
}

void TFindDialogForm::ApplyOptions(TFindOptions Options)
{
    (Options.Contains(frDown) ? DownRadio : UpRadio)->SetChecked(true);
    MatchCaseCheck->SetChecked(Options.Contains(frMatchCase));
    WholeWordCheck->SetChecked(Options.Contains(frWholeWord));
    MatchCaseCheck->SetVisible(!Options.Contains(frHideMatchCase));
    WholeWordCheck->SetVisible(!Options.Contains(frHideWholeWord));
    DirectionGroup->SetVisible(!Options.Contains(frHideUpDown));
    MatchCaseCheck->SetEnabled(!Options.Contains(frDisableMatchCase));
    WholeWordCheck->SetEnabled(!Options.Contains(frDisableWholeWord));
    UpRadio->SetEnabled(!Options.Contains(frDisableUpDown));
    DownRadio->SetEnabled(!Options.Contains(frDisableUpDown));
    // The help button works the opposite way to the hide flags above: it is shown only when
    // frShowHelp is set.
    HelpButton->SetVisible(Options.Contains(frShowHelp));
}

TFindOptions TFindDialogForm::ChosenOptions() const
{
    // The six flags the form decides itself are removed, so the hide, disable and help flags carry
    // through unchanged. For example, {frDown, frHideUpDown, frFindNext} with Up and Match case
    // checked gives {frHideUpDown, frMatchCase}.
    TFindOptions Options =
        Dialog() ? FindDialog().Options() - TFindOptions{frDown, frMatchCase, frWholeWord, frFindNext, frReplace,
                                                         frReplaceAll}
                 : TFindOptions{};
    if (DownRadio->Checked())
        Options.Include(frDown);
    if (MatchCaseCheck->Checked())
        Options.Include(frMatchCase);
    if (WholeWordCheck->Checked())
        Options.Include(frWholeWord);
    return Options;
}

void TFindDialogForm::FindTextChange(TObject*)
{
    const bool HasText = !FindEdit->Text().empty();
    // The find form has no replace buttons, so those pointers are null and skipped. Every action
    // button is disabled while the search text is empty.
    for (TButton* Button : {OkButton, ReplaceButton, ReplaceAllButton})
        if (Button)
            Button->SetEnabled(HasText);
}

void TFindDialogForm::OkClick(TObject*)
{
    // A form that has been detached from its dialog ignores clicks.
    if (!Dialog() || FindEdit->Text().empty())
        return;
    TFindDialog& Dialog = FindDialog();
    Dialog.FFindText = FindEdit->Text();
    // frFindNext tells the handler which action the user took. ChosenOptions has already removed
    // any earlier frReplace or frReplaceAll.
    Dialog.FOptions = ChosenOptions() + TFindOptions{frFindNext};
    if (auto* Replacing = dynamic_cast<TReplaceDialog*>(&Dialog); Replacing && ReplaceEdit)
        Replacing->FReplaceText = ReplaceEdit->Text();
    Dialog.Find();
}

void TFindDialogForm::ReplaceClick(TObject* Sender)
{
    auto* Dialog = dynamic_cast<TReplaceDialog*>(this->Dialog());
    if (!Dialog || !ReplaceEdit || FindEdit->Text().empty())
        return;
    Dialog->FFindText = FindEdit->Text();
    Dialog->FReplaceText = ReplaceEdit->Text();
    // Both replace buttons share this handler, and the sender decides which action flag is set.
    Dialog->FOptions = ChosenOptions() + TFindOptions{Sender == ReplaceButton ? frReplace : frReplaceAll};
    Dialog->Replace();
}

void TFindDialogForm::CancelClick(TObject*)
{
    Close();
}

void TFindDialogForm::DoClose(TCloseAction& Action)
{
    TCommonDialogForm::DoClose(Action);
    if (Action == caNone)
        return;
    // Unless an OnClose handler vetoed the close with caNone, the form is freed after closing.
    // Hide runs first, so DoHide reports the position to the dialog before the form goes.
    Action = caFree;
    Hide();
}

void TFindDialogForm::DoHide()
{
    TCommonDialogForm::DoHide();
    // Detaching first makes a later DoHide find no dialog, so FormClosed runs only once per form.
    if (TCommonDialog* Owner = Dialog()) {
        DetachDialog();
        static_cast<TFindDialog*>(Owner)->FormClosed();
    }
}

// --- TReplaceDialogForm ---

TReplaceDialogForm::TReplaceDialogForm(TReplaceDialog& Dialog) : TFindDialogForm(Dialog, true) {}
