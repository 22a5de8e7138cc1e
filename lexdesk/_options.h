// The options dialog: the default dictionary, whether column widths are stored, and the
// highlighting of empty cells, chosen from an owner-drawn list of colours with a swatch each.
#pragma once

#include "vcl/Buttons.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <vector>

class TfrmOptions : public TForm {
    VCL_CLASS(TfrmOptions, TForm)
public:
    explicit TfrmOptions(TComponent* AOwner);

    TGroupBox* GroupBox1 = nullptr;
    TLabel* Label1 = nullptr;
    TEdit* edFileName = nullptr;
    TBitBtn* bbFileName = nullptr;
    TCheckBox* ckbColWidth = nullptr;
    TLabel* Label2 = nullptr;
    TComboBox* cbHighlight = nullptr;
    TBitBtn* bbOK = nullptr;
    TBitBtn* bbCancel = nullptr;
    TBitBtn* bbHelp = nullptr;
    TColorDialog* ColorDialog1 = nullptr;

    // Selects the item of the colour: the one whose text is the colour's identifier or "$" form,
    // else the first with that colour, else "Custom", which then holds the colour.
    void SelectHighlightColor(TColor Color);
    // The colour of the selected item.
    TColor GetHighlightColor() const;
    // The colour stored with an item ("No highlighting" has none: clNone).
    TColor ItemColor(Integer Index) const;
    Integer CustomIndex() const { return static_cast<Integer>(FColors.size()) - 1; }

    void FormCreate(TObject* Sender);
    void cbHighlightDrawItem(TWinControl* Control, Integer Index, TRect Rect, TOwnerDrawState State);
    void cbHighlightChange(TObject* Sender);
    void bbFileNameClick(TObject* Sender);
    void edFileNameKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void bbHelpClick(TObject* Sender);

private:
    std::vector<TColor> FColors;
};

// The colour identifiers the highlight list offers, in the framework's order.
extern const char* const HighlightColorNames[42];
