// Buttons: the bitmap button (a TButton with a glyph and a kind) and the speed button (a graphic
// control that paints itself, with a down state shared by a group).
//
// A backend shows a TBitBtn as a push button with its Glyph and hands the user's click to Click().
// A TSpeedButton has no window: it is painted through Paint and follows the mouse through the
// Handle... input methods of Controls.h.
#pragma once

#include "vcl/StdCtrls.h"

#include <memory>

VCL_ENUM(TBitBtnKind, bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll)
VCL_ENUM(TButtonLayout, blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom)
VCL_ENUM(TButtonState, bsUp, bsDisabled, bsDown, bsExclusive)

void RegisterButtons();

// The caption and modal result a kind of bitmap button gives itself.
String BitBtnCaption(TBitBtnKind Kind);
TModalResult BitBtnModalResult(TBitBtnKind Kind);

// Where a button's glyph and caption go in its client area: the glyph's and the text's rectangles
// for the layout, margin (-1: centred) and spacing (-1: the glyph and text spread out evenly).
struct TButtonLayoutRects {
    TRect Glyph;
    TRect Text;
};
TButtonLayoutRects CalcButtonLayout(const TRect& Client, TSize GlyphSize, TSize TextSize, TButtonLayout Layout,
                                    Integer Margin, Integer Spacing);

class TBitBtn : public TButton {
    VCL_CLASS(TBitBtn, TButton)
public:
    explicit TBitBtn(TComponent* AOwner);
    ~TBitBtn() override;

    // A kind other than bkCustom sets the caption (while a form is read: only an empty one), the
    // modal result, Default (bkOK, bkYes) and Cancel (bkCancel, bkNo). bkClose closes the form
    // and bkHelp shows the help topic of the nearest control with a HelpContext instead of OnClick.
    // A button whose Default, Cancel, ModalResult or Glyph was changed from its kind's is bkCustom
    // again, so that what was changed is streamed.
    TBitBtnKind Kind() const;
    void SetKind(TBitBtnKind Value);
    TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(TBitmap* Value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout Value);
    Integer Margin() const { return FMargin; }
    void SetMargin(Integer Value);
    Integer Spacing() const { return FSpacing; }
    void SetSpacing(Integer Value);
    // How many images side by side the glyph holds: up, disabled, down (1..4).
    Integer NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(Integer Value);

    void Click() override;

private:
    bool IsCustom() const { return Kind() == bkCustom; }
    bool IsCustomCaption() const;
    void GlyphChanged(TObject* Sender);
    TBitBtnKind FKind = bkCustom;
    std::unique_ptr<TBitmap, TFreeDeleter> FGlyph;
    bool FModifiedGlyph = false;
    TButtonLayout FLayout = blGlyphLeft;
    Integer FMargin = -1;
    Integer FSpacing = 4;
    Integer FNumGlyphs = 1;
};

class TSpeedButton : public TGraphicControl {
    VCL_CLASS(TSpeedButton, TGraphicControl)
public:
    explicit TSpeedButton(TComponent* AOwner);
    ~TSpeedButton() override;

    // Buttons of one parent with the same GroupIndex (> 0) are a group: at most one is down, and
    // pressing one releases the others. AllowAllUp lets the down one be released; the group
    // shares the setting. A button of GroupIndex 0 is never down.
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool Value);
    Integer GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(Integer Value);
    bool Down() const { return FDown; }
    void SetDown(bool Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(TBitmap* Value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout Value);
    Integer Margin() const { return FMargin; }
    void SetMargin(Integer Value);
    Integer Spacing() const { return FSpacing; }
    void SetSpacing(Integer Value);
    Integer NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(Integer Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    // The look: up, disabled, pressed (the mouse is down on it) or exclusive (down in a group).
    TButtonState State() const;

    // A click of the user's toggles Down in a group before OnClick fires; Click from code only
    // fires OnClick.
    void Click() override;
    void Paint() override;
    // Alt + the caption's accelerator clicks the button.
    void DialogKey(Word& Key, TShiftState Shift) override;

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
    // Tells the other buttons of the group that this one went down or changed AllowAllUp.
    void UpdateExclusive();
    void GlyphChanged(TObject* Sender);
    // The part of the glyph for the state (the first when the glyph holds fewer images).
    TRect GlyphSourceRect(TButtonState ForState) const;
    bool FAllowAllUp = false;
    Integer FGroupIndex = 0;
    bool FDown = false;
    bool FFlat = false;
    std::unique_ptr<TBitmap, TFreeDeleter> FGlyph;
    TButtonLayout FLayout = blGlyphLeft;
    Integer FMargin = -1;
    Integer FSpacing = 4;
    Integer FNumGlyphs = 1;
    bool FTransparent = true;
    // The left button went down on the button and has not come up yet.
    bool FPressed = false;
};
