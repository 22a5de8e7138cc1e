// The two small dialogs of the main window that are laid out in code, because their sizes follow
// the texts they show: the multi-line editor of a cell and the Remove language dialog.
#include "_lexdsk.h"

#include "vcl/SysUtils.h"

#include <memory>

// Registers both dialog classes with the framework's class information.
VCL_IMPLEMENT_CLASS(TMultilineEditor);
VCL_IMPLEMENT_CLASS(TRemoveLanguageDialog);

void TMultilineEditor::DeclareProperties(TClassInfo& c)
{
    // The handlers declared by name are the ones the constructor also attaches to the memo's
    // events.
    c.Method("MultilineChange", &TMultilineEditor::MultilineChange);
    c.Method("MultilineKeyPress", &TMultilineEditor::MultilineKeyPress);
}

// Nothing to declare: the dialog's buttons close it through their modal results.
void TRemoveLanguageDialog::DeclareProperties(TClassInfo&) {}

namespace {

const char* const CommaTextCaption = "Return comma separated text";

// A 75 by 25 pixel button owned by Owner on Parent; clicking it closes the modal form with Result.
TButton* NewButton(TWinControl* Parent, TComponent* Owner, const char* Name, const char* Caption,
                   TModalResult Result, Integer Left, Integer Top)
{
    auto* Button = new TButton(Owner);
    Button->SetName(Name);
    Button->SetParent(Parent);
    Button->SetCaption(Caption);
    Button->SetModalResult(Result);
    Button->SetBounds(Left, Top, 75, 25);
    return Button;
}

} // namespace

// --- The multi-line editor ---

TMultilineEditor::TMultilineEditor(TComponent* AOwner, const String& Text, const String& LangName,
                                   const TFont* Font, bool CommaTextMode)
    : TForm(AOwner, CreateNew), FInitialCommaText(CommaTextMode)
{
    SetCaption(Format("Input multiline string value (language = %s).", {LangName}));
    SetPosition(poScreenCenter);
    Canvas()->SetFont(this->Font());
    // Twice the caption's width in the form's font, so a longer language name gives a wider
    // editor.
    SetWidth(2 * Canvas()->TextWidth(Caption()));
    SetHeight(300);
    SetShowHint(true);

    // The bottom panel is aligned first, then the top panel, and the memo fills the space between
    // them.
    pnBottom = new TPanel(this);
    pnBottom->SetName("pnBottom");
    pnBottom->SetParent(this);
    pnBottom->SetCaption("");
    pnBottom->SetBevelInner(bvNone);
    pnBottom->SetBevelOuter(bvNone);
    pnBottom->SetHeight(30);
    pnBottom->SetAlign(alBottom);
    btnOK = NewButton(pnBottom, this, "btnOK", "&OK", mrOk, 6, 4);
    btnOK->SetDefault(true);
    btnCancel = NewButton(pnBottom, this, "btnCancel", "&Cancel", mrCancel, 86, 4);
    btnCancel->SetCancel(true);

    pnTop = new TPanel(this);
    pnTop->SetName("pnTop");
    pnTop->SetParent(this);
    pnTop->SetCaption("");
    pnTop->SetBevelInner(bvRaised);
    pnTop->SetBevelOuter(bvLowered);
    pnTop->SetHeight(22);
    pnTop->SetAlign(alTop);
    lbLines = new TLabel(this);
    lbLines->SetName("lbLines");
    lbLines->SetParent(pnTop);
    lbLines->SetAutoSize(true);
    lbLines->SetLeft(2);
    lbLines->SetTop(4);

    mmText = new TMemo(this);
    mmText->SetName("mmText");
    mmText->SetParent(this);
    mmText->SetAlign(alClient);
    mmText->SetScrollBars(ssBoth);
    mmText->SetWordWrap(false);
    // Font is null when the column has none; the memo then keeps the form's font.
    if (Font)
        mmText->Font()->Assign(const_cast<TFont*>(Font));
    // Comma mode splits the text as comma text, one item per line; otherwise it is split at its
    // line breaks.
    if (CommaTextMode)
        mmText->Lines()->SetCommaText(Text);
    else
        mmText->Lines()->SetText(Text);
    // Cleared after filling so that only the user's edits count in Touched.
    mmText->SetModified(false);
    // Sets the line count once by hand, because OnChange is attached only after this.
    MultilineChange(mmText);
    mmText->OnChange = TNotifyEvent(this, &TMultilineEditor::MultilineChange);
    mmText->OnKeyPress = TKeyPressEvent(this, &TMultilineEditor::MultilineKeyPress);

    // Placed from the label's right edge, which the line count above has set.
    ckbCommaText = new TCheckBox(this);
    ckbCommaText->SetName("ckbCommaText");
    ckbCommaText->SetParent(pnTop);
    ckbCommaText->SetCaption(CommaTextCaption);
    // The caption's width in the form's font plus 20 pixels for the box.
    ckbCommaText->SetBounds(lbLines->Left() + lbLines->Width() + 50, 2,
                            Canvas()->TextWidth(CommaTextCaption) + 20, ckbCommaText->Height());
    ckbCommaText->SetHint("Un-check for returning raw text (CR and LF included)");
    ckbCommaText->SetShowHint(true);
    ckbCommaText->SetChecked(CommaTextMode);

    SetActiveControl(mmText);
}

void TMultilineEditor::MultilineChange(TObject*)
{
    lbLines->SetCaption(Format("%d lines", {mmText->Lines()->Count()}));
}

void TMultilineEditor::MultilineKeyPress(TObject*, char& Key)
{
    // Escape in the memo is swallowed and closes the dialog as Cancel does.
    if (Key == '\x1b') {
        Key = '\0';
        SetModalResult(mrCancel);
    }
}

String TMultilineEditor::ResultText() const
{
    const TStrings* Lines = mmText->Lines();
    // Checked returns comma text; unchecked joins the lines with CR LF after each, so lines "a"
    // and "b" give "a\r\nb\r\n".
    if (ckbCommaText->Checked())
        return Lines->CommaText();
    String Text;
    for (Integer I = 0; I < Lines->Count(); ++I)
        Text += Lines->Strings(I) + "\r\n";
    return Text;
}

bool TMultilineEditor::Touched() const
{
    // Also counts as changed when only the comma box was flipped, so a change of mode alone
    // returns new text.
    return mmText->Modified() || ckbCommaText->Checked() != FInitialCommaText;
}

bool EditMultiline(String& Text, const String& LangName, const TFont* Font, bool CommaTextMode)
{
    // Owned by Application and freed when the function returns.
    std::unique_ptr<TMultilineEditor, TFreeDeleter> Dialog(
        new TMultilineEditor(Application, Text, LangName, Font, CommaTextMode));
    // Text stays as passed when the dialog is cancelled, or closed with OK after no change.
    if (Dialog->ShowModal() != mrOk || !Dialog->Touched())
        return false;
    Text = Dialog->ResultText();
    return true;
}

// --- The Remove language dialog ---

TRemoveLanguageDialog::TRemoveLanguageDialog(TComponent* AOwner, const std::vector<String>& Names,
                                             Integer Selected)
    : TForm(AOwner, CreateNew)
{
    SetCaption("Remove language");
    SetPosition(poScreenCenter);
    // Help context 60 is the same one the confirmation in Removelanguage1Click uses.
    SetBorderStyle(bsDialog);
    SetHelpContext(60);
    Font()->SetName("MS Sans Serif");
    Font()->SetSize(8);
    Canvas()->SetFont(Font());
    // The height follows the label text's height: two lines of it plus 90 pixels.
    const Integer TextHeight = Canvas()->TextHeight("Select language:");
    SetWidth(200);
    SetHeight(2 * TextHeight + 90);

    lbSelect = new TLabel(this);
    lbSelect->SetName("lbSelect");
    lbSelect->SetParent(this);
    lbSelect->SetAutoSize(true);
    lbSelect->SetLeft(4);
    lbSelect->SetTop(2);
    lbSelect->SetCaption("Select language:");

    cbLanguages = new TComboBox(this);
    cbLanguages->SetName("cbLanguages");
    cbLanguages->SetParent(this);
    cbLanguages->SetStyle(csDropDownList);
    // Below the label, spanning the client width less 4 pixels on each side.
    cbLanguages->SetBounds(4, TextHeight + 4, ClientWidth() - 8, cbLanguages->Height());
    for (const String& Name : Names)
        cbLanguages->Items()->Add(Name);
    // Preselects Selected; csDropDownList allows only listed names to be chosen.
    cbLanguages->SetItemIndex(Selected);
    lbSelect->SetFocusControl(cbLanguages);

    // Buttons 29 pixels above the client bottom, a 4-pixel gap between them at the centre: OK ends
    // 2 pixels left of it and Cancel starts 2 pixels right.
    const Integer ButtonTop = ClientHeight() - 29;
    btnOK = NewButton(this, this, "btnOK", "&OK", mrOk, ClientWidth() / 2 - 77, ButtonTop);
    btnOK->SetDefault(true);
    btnCancel = NewButton(this, this, "btnCancel", "&Cancel", mrCancel, ClientWidth() / 2 + 2, ButtonTop);
    btnCancel->SetCancel(true);
    SetActiveControl(cbLanguages);
}
