// Dialogs: the framework's message and input boxes, and the common dialogs.
//
// Every box and dialog is a framework form, shown modally (the find and replace dialogs: modeless).
// The common dialogs' forms carry the control identifiers and default texts of the system's dialog
// templates, so that code written against those templates reaches their controls through the Win32
// subset (Windows.h): SetDlgItemText / GetDlgItem on the dialog's Handle, and for the Explorer-style
// file dialogs SendMessage(GetParent(Handle), CDM_SETCONTROLTEXT, id, text), because there Handle is
// a child window inside the visible dialog. Handle is valid while the dialog is shown: from DoShow
// (OnShow) to DoClose (OnClose). The controls and their identifiers are listed with each form class
// in DialogForms.h.
//
// The forms by class name, which is what a test's Headless::OnModal matches (or the caption):
//   TMessageForm             MessageDlg, ShowMessage, Application.MessageBox, the error box
//   TInputQueryForm          InputQuery, InputBox (controls "Prompt", "Edit", "OK", "Cancel")
//   TOpenDialogForm          TOpenDialog (Explorer style; with ofOldStyleDialog the old layout)
//   TSaveDialogForm          TSaveDialog
//   TOpenPictureDialogForm   TOpenPictureDialog (ExtDlgs.h); its preview: a form captioned "Preview"
//   TSavePictureDialogForm   TSavePictureDialog
//   TFontDialogForm          TFontDialog
//   TColorDialogForm         TColorDialog
//   TPrintDialogForm         TPrintDialog
//   TPrinterSetupDialogForm  TPrinterSetupDialog
//   TFindDialogForm          TFindDialog (modeless: reach it through FindControl(Dialog->Handle()))
//   TReplaceDialogForm       TReplaceDialog (modeless)
//
//   Headless::OnModal("TOpenDialogForm", [](TCustomForm& F) {
//       auto& Dlg = dynamic_cast<TOpenDialogForm&>(F);
//       Dlg.FileNameEdit->SetText("notes.txt");
//       Headless::Click(Dlg.OkButton);
//   });
//   if (OpenDialog->Execute()) Load(OpenDialog->FileName());
#pragma once

#include "vcl/Forms.h"
#include "vcl/MessageForm.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

#include <initializer_list>
#include <memory>

class TButton;
class TEdit;
class TLabel;

// --- Message boxes ---

VCL_ENUM(TMsgDlgBtn, mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp)
VCL_SET(TMsgDlgButtons, TMsgDlgBtn)

inline constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline constexpr TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};

// The window caption of a message type: "Warning", "Error", "Information", "Confirm"; mtCustom:
// the application's title.
String MessageDlgCaption(TMsgDlgType DlgType);
// The caption of a button kind: "&Yes", "&No", "OK", "Cancel", "&Abort", "&Retry", "&Ignore",
// "&All", "N&o to All", "Yes to &All", "&Help".
String MessageDlgButtonCaption(TMsgDlgBtn Button);
// The modal result of a button kind (mrYes ...); mbHelp: mrNone, it does not close the box.
TModalResult MessageDlgButtonResult(TMsgDlgBtn Button);
// The box that MessageDlg shows: the buttons of the set from left to right in the order of
// TMsgDlgBtn; default button OK, else Yes, else Retry; cancel button Cancel, else No, else OK (a
// role whose button is not in the set stays empty).
TMessageBoxInfo MessageDlgInfo(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons);

// The message form, not shown yet; the caller frees it.
TMessageForm* CreateMessageDialog(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons);
// Shows the box and returns the result of the button chosen. The Help button shows the topic
// HelpCtx of the application's help file (MessageDlgPosHelp: of HelpFileName when not empty).
// X, Y >= 0 place the window's left and top edges there; otherwise it is centred.
Integer MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer HelpCtx);
Integer MessageDlgPos(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer HelpCtx, Integer X,
                      Integer Y);
Integer MessageDlgPosHelp(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer HelpCtx, Integer X,
                          Integer Y, const String& HelpFileName);
// Shows a message form (from CreateMessageDialog) modally with the help topic HelpCtx, its left and
// top edges at X and Y where those are not negative, and frees it; the result of the button chosen.
Integer ShowMessageDialogPos(std::unique_ptr<TMessageForm, TFreeDeleter> Form, Integer HelpCtx, Integer X, Integer Y);
// A box with the application's title, no icon and an OK button.
void ShowMessage(const String& Msg);
// ShowMessage of Format(Fmt, Args): an argument that does not fit its directive raises EConvertError.
void ShowMessageFmt(const String& Fmt, std::initializer_list<TVarRec> Args);
void ShowMessagePos(const String& Msg, Integer X, Integer Y);

// --- Input boxes ---

// The form of InputQuery: a prompt ("Prompt"), an edit ("Edit", at most 255 characters) and OK and
// Cancel buttons ("OK", "Cancel"), laid out in dialog units of the form's font.
class TInputQueryForm : public TForm {
    VCL_CLASS(TInputQueryForm, TForm)
public:
    TInputQueryForm(TComponent* AOwner, const String& ACaption, const String& APrompt, const String& Value,
                    const String& OkCaption = MessageDlgButtonCaption(mbOK),
                    const String& CancelCaption = MessageDlgButtonCaption(mbCancel));
    TLabel* Prompt = nullptr;
    TEdit* Edit = nullptr;
    TButton* OkButton = nullptr;
    TButton* CancelButton = nullptr;
};

// Asks for a text: true and Value set when the user chose OK; false and Value unchanged otherwise.
bool InputQuery(const String& ACaption, const String& APrompt, String& Value);
// The same box with captions of its own on the OK and Cancel buttons (a translated box).
bool InputQuery(const String& ACaption, const String& APrompt, String& Value, const String& OkCaption,
                const String& CancelCaption);
// The text the user entered, or ADefault when cancelled.
String InputBox(const String& ACaption, const String& APrompt, const String& ADefault);

// --- Common dialogs ---

class TCommonDialogForm;

// The base of the common dialogs: a component that shows a dialog form when executed.
class TCommonDialog : public TComponent {
    VCL_CLASS(TCommonDialog, TComponent)
public:
    explicit TCommonDialog(TComponent* AOwner);
    ~TCommonDialog() override;

    // Shows the dialog; true when the user confirmed (modeless dialogs: true once shown).
    virtual bool Execute() = 0;
    // The dialog's window while it is shown, 0 otherwise.
    HWND Handle() const { return FHandle; }
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value) { FCtl3D = Value; }
    // The topic the Help button shows.
    Integer HelpContext() const { return FHelpContext; }
    void SetHelpContext(Integer Value) { FHelpContext = Value; }

    TNotifyEvent OnShow;
    TNotifyEvent OnClose;

protected:
    // The dialog's controls exist and Handle is set; it is about to be shown. Fires OnShow.
    virtual void DoShow();
    // The dialog is closing; Handle is still set. Fires OnClose.
    virtual void DoClose();

private:
    friend class TCommonDialogForm;
    void FormShown(HWND DialogWindow);
    void FormHidden();
    HWND FHandle = 0;
    bool FCtl3D = true;
    Integer FHelpContext = 0;
};

// --- Open and save dialogs ---

VCL_ENUM(TOpenOption, ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp, ofNoValidate,
         ofAllowMultiSelect, ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt, ofShareAware,
         ofNoReadOnlyReturn, ofNoTestFileCreate, ofNoNetworkButton, ofNoLongNames, ofOldStyleDialog,
         ofNoDereferenceLinks, ofEnableIncludeNotify, ofEnableSizing)
VCL_SET(TOpenOptions, TOpenOption)

class TOpenDialogForm;

// Picks a file (or several, ofAllowMultiSelect) from the file system.
//
// The dialog lists the folders and the files of the current folder that match the selected
// filter ("Text files (*.txt)|*.txt;*.text|All files|*.*": description and patterns in pairs;
// patterns compare ignoring case). It starts in FileName's folder when FileName has one, else in
// InitialDir, else in the current directory. A name the user types is taken relative to the current folder; a folder's
// name opens that folder. A name without an extension gets the selected filter's extension (its
// first pattern's, when that is a plain "*.ext"), else DefaultExt; an open dialog keeps a name
// without extension that names an existing file. Then:
//   ofFileMustExist (open)   a missing file is refused with a message;
//   ofPathMustExist          a missing folder is refused (a save dialog always refuses one);
//   ofOverwritePrompt (save) an existing file needs a Yes in a Yes/No box.
// On OK: FileName (the first file), Files (all, full paths), FilterIndex, ofReadOnly (the read-only
// box; hidden with ofHideReadOnly) and ofExtensionDifferent are set, and unless ofNoChangeDir the
// current directory becomes the file's folder. ofShowHelp shows the Help button.
class TOpenDialog : public TCommonDialog {
    VCL_CLASS(TOpenDialog, TCommonDialog)
public:
    explicit TOpenDialog(TComponent* AOwner);
    ~TOpenDialog() override;

    bool Execute() override;

    // While the dialog is shown: the file selected in it (full path), "" when none.
    String FileName() const;
    void SetFileName(const String& Value) { FFileName = Value; }
    TStrings* Files() const { return FFiles.get(); }
    const String& Filter() const { return FFilter; }
    void SetFilter(const String& Value) { FFilter = Value; }
    // 1-based; an index outside the filter selects the first pair.
    Integer FilterIndex() const { return FFilterIndex; }
    void SetFilterIndex(Integer Value) { FFilterIndex = Value; }
    // Without the dot: "txt".
    const String& DefaultExt() const { return FDefaultExt; }
    void SetDefaultExt(const String& Value) { FDefaultExt = Value; }
    const String& InitialDir() const { return FInitialDir; }
    void SetInitialDir(const String& Value) { FInitialDir = Value; }
    // The window caption; empty: "Open" ("Save As" for a save dialog).
    const String& Title() const { return FTitle; }
    void SetTitle(const String& Value) { FTitle = Value; }
    TOpenOptions Options() const { return FOptions; }
    void SetOptions(TOpenOptions Value) { FOptions = Value; }

    TNotifyEvent OnSelectionChange;

protected:
    friend class TOpenDialogForm;
    // The form to show, not shown yet; descendants make their own kind.
    virtual TOpenDialogForm* CreateDialogForm();
    // The selected file changed (also once when the dialog is shown). Fires OnSelectionChange.
    virtual void DoSelectionChange();
    // Runs the dialog's form and takes its results.
    bool ExecuteForm(TOpenDialogForm& Form);

private:
    void TakeResults(const TOpenDialogForm& Form);
    String FFileName;
    std::unique_ptr<TStringList, TFreeDeleter> FFiles;
    String FFilter;
    Integer FFilterIndex = 1;
    String FDefaultExt;
    String FInitialDir;
    String FTitle;
    TOpenOptions FOptions{ofHideReadOnly, ofEnableSizing};
    TOpenDialogForm* FShownForm = nullptr;
};

class TSaveDialog : public TOpenDialog {
    VCL_CLASS(TSaveDialog, TOpenDialog)
public:
    using TOpenDialog::TOpenDialog;

protected:
    TOpenDialogForm* CreateDialogForm() override;
};

// --- Font dialog ---

VCL_ENUM(TFontDialogOption, fdAnsiOnly, fdTrueTypeOnly, fdEffects, fdFixedPitchOnly, fdForceFontExist, fdNoFaceSel,
         fdNoOEMFonts, fdNoSimulations, fdNoSizeSel, fdNoStyleSel, fdNoVectorFonts, fdShowHelp, fdWysiwyg,
         fdLimitSize, fdScalableOnly, fdApplyButton)
VCL_SET(TFontDialogOptions, TFontDialogOption)
VCL_ENUM(TFontDialogDevice, fdScreen, fdPrinter, fdBoth)
VCL_EVENT(TFDApplyEvent, TObject*, HWND);

// Picks a font: name (from Screen->Fonts(); with fdForceFontExist no other), style, size (with
// fdLimitSize between MinFontSize and MaxFontSize), and with fdEffects strikeout, underline and
// colour; the script sets the character set. The Apply button (fdApplyButton, or an OnApply
// handler) puts the choice into Font and fires OnApply without closing.
class TFontDialog : public TCommonDialog {
    VCL_CLASS(TFontDialog, TCommonDialog)
public:
    explicit TFontDialog(TComponent* AOwner);
    ~TFontDialog() override;

    bool Execute() override;

    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    TFontDialogDevice Device() const { return FDevice; }
    void SetDevice(TFontDialogDevice Value) { FDevice = Value; }
    Integer MinFontSize() const { return FMinFontSize; }
    void SetMinFontSize(Integer Value) { FMinFontSize = Value; }
    Integer MaxFontSize() const { return FMaxFontSize; }
    void SetMaxFontSize(Integer Value) { FMaxFontSize = Value; }
    TFontDialogOptions Options() const { return FOptions; }
    void SetOptions(TFontDialogOptions Value) { FOptions = Value; }

    TFDApplyEvent OnApply;

protected:
    friend class TFontDialogForm;
    // The Apply button: fires OnApply with the dialog's window.
    virtual void Apply(HWND Wnd);

private:
    std::unique_ptr<TFont, TFreeDeleter> FFont;
    TFontDialogDevice FDevice = fdScreen;
    Integer FMinFontSize = 0;
    Integer FMaxFontSize = 0;
    TFontDialogOptions FOptions{fdEffects};
};

// --- Colour dialog ---

VCL_ENUM(TColorDialogOption, cdFullOpen, cdPreventFullOpen, cdShowHelp, cdSolidColor, cdAnyColor)
VCL_SET(TColorDialogOptions, TColorDialogOption)

// Picks a colour from the basic colours, the 16 custom colours, or by its red, green and blue (or
// hue, saturation and luminosity, 0..240) values in the full-open part. CustomColors holds the
// custom colours as lines "ColorA=RRGGBB" .. "ColorP=..." (the colour value in hexadecimal, as a
// TColor: blue in the high byte); other lines are ignored, and on OK all 16 are written back.
class TColorDialog : public TCommonDialog {
    VCL_CLASS(TColorDialog, TCommonDialog)
public:
    explicit TColorDialog(TComponent* AOwner);
    ~TColorDialog() override;

    bool Execute() override;

    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    TStrings* CustomColors() const { return FCustomColors.get(); }
    void SetCustomColors(TStrings* Value) { FCustomColors->Assign(Value); }
    TColorDialogOptions Options() const { return FOptions; }
    void SetOptions(TColorDialogOptions Value) { FOptions = Value; }

private:
    TColor FColor = clBlack;
    std::unique_ptr<TStringList, TFreeDeleter> FCustomColors;
    TColorDialogOptions FOptions;
};

// The number of custom colours and the name of custom colour Index in CustomColors ("ColorA").
inline constexpr Integer MaxCustomColors = 16;
String CustomColorName(Integer Index);

// --- Print dialogs ---

VCL_ENUM(TPrintRange, prAllPages, prSelection, prPageNums)
VCL_ENUM(TPrintDialogOption, poPrintToFile, poPageNums, poSelection, poWarning, poHelp, poDisablePrintToFile)
VCL_SET(TPrintDialogOptions, TPrintDialogOption)
VCL_ENUM(TPrinterOrientation, poPortrait, poLandscape)

// Asks what to print: the range (all, the selection with poSelection, pages FromPage..ToPage with
// poPageNums, within MinPage..MaxPage), the copies and collation, and printing to a file
// (poPrintToFile shows the box, poDisablePrintToFile disables it). Nothing is printed here: the
// dialog returns the choices.
class TPrintDialog : public TCommonDialog {
    VCL_CLASS(TPrintDialog, TCommonDialog)
public:
    using TCommonDialog::TCommonDialog;

    bool Execute() override;

    bool Collate() const { return FCollate; }
    void SetCollate(bool Value) { FCollate = Value; }
    // 0 shows as 1.
    Integer Copies() const { return FCopies; }
    void SetCopies(Integer Value) { FCopies = Value; }
    Integer FromPage() const { return FFromPage; }
    void SetFromPage(Integer Value) { FFromPage = Value; }
    Integer ToPage() const { return FToPage; }
    void SetToPage(Integer Value) { FToPage = Value; }
    Integer MinPage() const { return FMinPage; }
    void SetMinPage(Integer Value) { FMinPage = Value; }
    Integer MaxPage() const { return FMaxPage; }
    void SetMaxPage(Integer Value) { FMaxPage = Value; }
    TPrintDialogOptions Options() const { return FOptions; }
    void SetOptions(TPrintDialogOptions Value) { FOptions = Value; }
    bool PrintToFile() const { return FPrintToFile; }
    void SetPrintToFile(bool Value) { FPrintToFile = Value; }
    TPrintRange PrintRange() const { return FPrintRange; }
    void SetPrintRange(TPrintRange Value) { FPrintRange = Value; }

private:
    friend class TPrintDialogForm;
    bool FCollate = false;
    Integer FCopies = 0;
    Integer FFromPage = 0;
    Integer FToPage = 0;
    Integer FMinPage = 0;
    Integer FMaxPage = 0;
    TPrintDialogOptions FOptions;
    bool FPrintToFile = false;
    TPrintRange FPrintRange = prAllPages;
};

// Asks for the printer's paper size and source and the orientation; returns the choices.
class TPrinterSetupDialog : public TCommonDialog {
    VCL_CLASS(TPrinterSetupDialog, TCommonDialog)
public:
    using TCommonDialog::TCommonDialog;

    bool Execute() override;

    TPrinterOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TPrinterOrientation Value) { FOrientation = Value; }
    // One of the names the dialog lists ("Letter", "A4" ...).
    const String& PaperSize() const { return FPaperSize; }
    void SetPaperSize(const String& Value) { FPaperSize = Value; }
    const String& PaperSource() const { return FPaperSource; }
    void SetPaperSource(const String& Value) { FPaperSource = Value; }

private:
    TPrinterOrientation FOrientation = poPortrait;
    String FPaperSize = "Letter";
    String FPaperSource = "Automatically Select";
};

// --- Find and replace dialogs ---

VCL_ENUM(TFindOption, frDown, frFindNext, frHideMatchCase, frHideWholeWord, frHideUpDown, frMatchCase,
         frDisableMatchCase, frDisableUpDown, frDisableWholeWord, frReplace, frReplaceAll, frWholeWord, frShowHelp)
VCL_SET(TFindOptions, TFindOption)

class TFindDialogForm;

// A modeless dialog: Execute shows it and returns at once (true); while it is open, Find Next puts
// the search text into FindText and the choices into Options (frFindNext set, frReplace and
// frReplaceAll cleared) and fires OnFind. Cancel, Escape or CloseDialog close it. Position is the
// window's top-left corner; (-1, -1), the default, centres it on the screen.
class TFindDialog : public TCommonDialog {
    VCL_CLASS(TFindDialog, TCommonDialog)
public:
    explicit TFindDialog(TComponent* AOwner);
    ~TFindDialog() override;

    bool Execute() override;
    void CloseDialog();

    const String& FindText() const { return FFindText; }
    // Also changes the text in the open dialog.
    void SetFindText(const String& Value);
    TFindOptions Options() const { return FOptions; }
    void SetOptions(TFindOptions Value) { FOptions = Value; }
    TPoint Position() const;
    void SetPosition(TPoint Value);
    Integer Left() const { return Position().X; }
    void SetLeft(Integer Value) { SetPosition(Point(Value, Position().Y)); }
    Integer Top() const { return Position().Y; }
    void SetTop(Integer Value) { SetPosition(Point(Position().X, Value)); }

    TNotifyEvent OnFind;

protected:
    friend class TFindDialogForm;
    // Fires OnFind.
    virtual void Find();
    virtual TFindDialogForm* CreateDialogForm();
    TFindDialogForm* ShownForm() const { return FForm; }

private:
    void FormClosed();
    String FFindText;
    TFindOptions FOptions{frDown};
    TPoint FPosition{-1, -1};
    TFindDialogForm* FForm = nullptr;
};

// The find dialog with a replacement text: Replace fires OnReplace with frReplace, Replace All with
// frReplaceAll in Options (ReplaceText set from the dialog).
class TReplaceDialog : public TFindDialog {
    VCL_CLASS(TReplaceDialog, TFindDialog)
public:
    using TFindDialog::TFindDialog;

    const String& ReplaceText() const { return FReplaceText; }
    void SetReplaceText(const String& Value);

    TNotifyEvent OnReplace;

protected:
    friend class TFindDialogForm;
    // Fires OnReplace.
    virtual void Replace();
    TFindDialogForm* CreateDialogForm() override;

private:
    String FReplaceText;
};

// Registers the dialog components with the class registry (a static library would otherwise drop
// the object files that nothing references).
void RegisterDialogs();
