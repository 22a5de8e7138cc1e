/*
 * Fills the highlight combo box and keeps FColors parallel to its items, index for index: item 0
 * "No highlighting" holding clNone, then the named colours, then "Custom" in the last place.
 * SelectHighlightColor turns a colour into a selected item, GetHighlightColor turns the selected
 * item back into a colour, and the drawing handler paints each swatch from the same vector.
 * SelectHighlightColor and cbHighlightChange index FColors directly, so they rely on FormCreate
 * having filled it. Browsing for the dictionary borrows the main window's open dialog.
 */
#include "_options.h"

#include "_lexdsk.h"

#include "vcl/SysUtils.h"

VCL_IMPLEMENT_CLASS(TfrmOptions);

// Each name is both an item's text and the identifier IdentToColor resolves. Its place in the
// list, plus one, is that item's index.
const char* const HighlightColorNames[42] = {
    "clBlack",        "clMaroon",        "clGreen",         "clOlive",          "clNavy",
    "clPurple",       "clTeal",          "clGray",          "clSilver",         "clRed",
    "clLime",         "clYellow",        "clBlue",          "clFuchsia",        "clAqua",
    "clWhite",        "clScrollBar",     "clBackground",    "clActiveCaption",  "clInactiveCaption",
    "clMenu",         "clWindow",        "clWindowFrame",   "clMenuText",       "clWindowText",
    "clCaptionText",  "clActiveBorder",  "clInactiveBorder", "clAppWorkSpace",  "clHighlight",
    "clHighlightText", "clBtnFace",      "clBtnShadow",     "clGrayText",       "clBtnText",
    "clInactiveCaptionText", "clBtnHighlight", "cl3DDkShadow", "cl3DLight",    "clInfoText",
    "clInfoBk",       "clNone",
};

// The names bind the form resource's components and event handlers by name. A name that differs
// from the resource leaves that member unbound.
void TfrmOptions::DeclareProperties(TClassInfo& c)
{
    c.Field("GroupBox1", &TfrmOptions::GroupBox1);
    c.Field("Label1", &TfrmOptions::Label1);
    c.Field("edFileName", &TfrmOptions::edFileName);
    c.Field("bbFileName", &TfrmOptions::bbFileName);
    c.Field("ckbColWidth", &TfrmOptions::ckbColWidth);
    c.Field("Label2", &TfrmOptions::Label2);
    c.Field("cbHighlight", &TfrmOptions::cbHighlight);
    c.Field("bbOK", &TfrmOptions::bbOK);
    c.Field("bbCancel", &TfrmOptions::bbCancel);
    c.Field("bbHelp", &TfrmOptions::bbHelp);
    c.Field("ColorDialog1", &TfrmOptions::ColorDialog1);
    c.Method("FormCreate", &TfrmOptions::FormCreate);
    c.Method("cbHighlightDrawItem", &TfrmOptions::cbHighlightDrawItem);
    c.Method("cbHighlightChange", &TfrmOptions::cbHighlightChange);
    c.Method("bbFileNameClick", &TfrmOptions::bbFileNameClick);
    c.Method("edFileNameKeyDown", &TfrmOptions::edFileNameKeyDown);
    c.Method("bbHelpClick", &TfrmOptions::bbHelpClick);
}

TfrmOptions::TfrmOptions(TComponent* AOwner) : TForm(AOwner, CreateNew)
{
    ReadFormResource();
}

// "No highlighting", the 42 identifiers with their colours, and "Custom", black until chosen.
void TfrmOptions::FormCreate(TObject*)
{
    TStrings* Items = cbHighlight->Items();
    Items->BeginUpdate();
    Items->Clear();
    FColors.clear();
    Items->Add("No highlighting");
    FColors.push_back(clNone);
    for (const char* Name : HighlightColorNames) {
        // An identifier IdentToColor does not know still gets an item, with a black swatch.
        Integer Color = clBlack;
        IdentToColor(Name, Color);
        Items->Add(Name);
        FColors.push_back(Color);
    }
    Items->Add("Custom");
    FColors.push_back(clBlack);
    Items->EndUpdate();
}

// An index out of range gives clNone, so no highlight colour. ItemIndex is -1 when nothing is
// selected.
TColor TfrmOptions::ItemColor(Integer Index) const
{
    return Index >= 0 && Index < static_cast<Integer>(FColors.size()) ? FColors[Index] : clNone;
}

void TfrmOptions::SelectHighlightColor(TColor Color)
{
    // Matching by name first means the item named after the colour wins over an earlier item with
    // the same value. The second pass catches a colour given only as a number that equals a named
    // colour's value.
    const String Text = HighlightColorToText(Color);
    for (Integer I = 1; I < CustomIndex(); ++I)
        if (cbHighlight->Items()->Strings(I) == Text) {
            cbHighlight->SetItemIndex(I);
            return;
        }
    for (Integer I = 1; I < CustomIndex(); ++I)
        if (FColors[I] == Color) {
            cbHighlight->SetItemIndex(I);
            return;
        }
    // Any other colour becomes the Custom item's colour, which cbHighlightChange then offers as
    // the dialog's starting colour.
    FColors[CustomIndex()] = Color;
    cbHighlight->SetItemIndex(CustomIndex());
}

TColor TfrmOptions::GetHighlightColor() const
{
    return ItemColor(cbHighlight->ItemIndex());
}

void TfrmOptions::cbHighlightDrawItem(TWinControl*, Integer Index, TRect Rect, TOwnerDrawState State)
{
    TCanvas* C = cbHighlight->Canvas();
    if (State.Contains(odSelected)) {
        C->Brush()->SetColor(clHighlight);
        C->Font()->SetColor(clHighlightText);
    } else {
        C->Brush()->SetColor(clBtnFace);
        C->Font()->SetColor(clWindowText);
    }
    C->FillRect(Rect);
    if (Index >= 0 && Index < cbHighlight->Items()->Count())
        C->TextOut(Rect.Left + 45, Rect.Top + 2, cbHighlight->Items()->Strings(Index));
    // Item 0 gets no swatch. Every other item gets a 38-pixel box at the left, and its text begins
    // at 45 pixels.
    if (Index > 0) {
        C->Pen()->SetColor(clBlack);
        C->Brush()->SetColor(ItemColor(Index));
        C->Rectangle(Rect.Left + 2, Rect.Top + 2, Rect.Left + 40, Rect.Bottom - 2);
    }
    // Restores the button-face brush after the swatch, so the next paint does not start with the
    // swatch's colour.
    C->Brush()->SetColor(clBtnFace);
}

// Choosing "Custom" asks for its colour; Cancel keeps the one it had.
void TfrmOptions::cbHighlightChange(TObject*)
{
    if (cbHighlight->ItemIndex() != CustomIndex())
        return;
    // The dialog opens on the current custom colour. Invalidate repaints the combo so the new
    // swatch shows.
    ColorDialog1->SetColor(FColors[CustomIndex()]);
    if (ColorDialog1->Execute()) {
        FColors[CustomIndex()] = ColorDialog1->Color();
        cbHighlight->Invalidate();
    }
}

// The main window's open dialog, starting at the file the edit names when it exists.
void TfrmOptions::bbFileNameClick(TObject*)
{
    // With no main window there is nothing to browse with, and the click does nothing.
    if (!frmLexDesk)
        return;
    TOpenDialog* Dialog = frmLexDesk->odOpen;
    // The filter is set on the main window's dialog object and stays set there after this call.
    Dialog->SetFilter("Dictionaries (*.dic)|*.dic|All Files (*.*)|*.*");
    if (FileExists(edFileName->Text()))
        Dialog->SetFileName(edFileName->Text());
    if (Dialog->Execute()) {
        edFileName->SetText(Dialog->FileName());
        edFileName->SetFocus();
    }
}

void TfrmOptions::edFileNameKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    // Ctrl+Enter browses like the button. Setting Key to 0 keeps the edit from handling the
    // keystroke itself.
    if (Key == VK_RETURN && Shift.Contains(ssCtrl)) {
        Key = 0;
        bbFileNameClick(this);
    }
}

void TfrmOptions::bbHelpClick(TObject*)
{
    // Shows the help topic given by this form's own help context.
    Application->HelpContext(HelpContext());
}
