// Unit mlDialog: the framework's common dialogs in the application's languages.
//
// Each dialog names a language component in mlLang. When the dialog is shown, the texts of the
// system dialog's own controls (labels, buttons, group boxes, check boxes, radio buttons) are
// looked up in that component's DlgsCaptions store for the active language, with language 1's
// text where that one is empty, under fixed keys: the default English captions without their
// "&" ("File name:", "Cancel"). A key shared by several dialogs is one line of the store. A text
// that comes out empty leaves the control with the system's own text, and without mlLang the
// dialog is its base class.
//
// The texts reach the controls by the control identifiers of the system's dialog templates,
// through the Win32 subset (Windows.h): the Explorer-style file dialogs take them as
// CDM_SETCONTROLTEXT sent to the parent of Handle (the visible dialog), all others through
// SetDlgItemText on Handle. The colour and replace dialogs carry two unnamed labels with the
// identifier 65535; the first is given 65534 before the texts are set, so both can be reached.
//
// Texts are set at every showing from the current active language; nothing is cached, so a
// modeless find or replace dialog that is open while the language changes keeps its texts until
// it is shown again.
//
// mlLang is cleared when its language component is destroyed, also when that component belongs
// to another owner (a shared data module) or the dialog was put on another owner after mlLang was
// set: the dialog asks for free notification. The dialog never owns the language component.
//
// mlDialog::Register puts the ten classes on the palette page "mlDialogs" (vcl/Palette.h).
#pragma once

#include "engine/mlComp.h"

#include "vcl/Dialogs.h"
#include "vcl/ExtDlgs.h"

// What the ten dialogs share: the published language component and its removal.
template <class TDialog> class TmlLocalizedDialog : public TDialog {
public:
    explicit TmlLocalizedDialog(TComponent* AOwner) : TDialog(AOwner) {}

    TmlCustomLang* mlLang() const { return FmlLang; }
    void SetmlLang(TmlCustomLang* Value);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TmlCustomLang* FmlLang = nullptr;
};

class TmlOpenDialog : public TmlLocalizedDialog<TOpenDialog> {
    VCL_CLASS(TmlOpenDialog, TmlLocalizedDialog<TOpenDialog>)
public:
    explicit TmlOpenDialog(TComponent* AOwner) : inherited(AOwner) {}

protected:
    void DoShow() override;
};

class TmlSaveDialog : public TmlLocalizedDialog<TSaveDialog> {
    VCL_CLASS(TmlSaveDialog, TmlLocalizedDialog<TSaveDialog>)
public:
    explicit TmlSaveDialog(TComponent* AOwner) : inherited(AOwner) {}

protected:
    void DoShow() override;
};

class TmlColorDialog : public TmlLocalizedDialog<TColorDialog> {
    VCL_CLASS(TmlColorDialog, TmlLocalizedDialog<TColorDialog>)
public:
    explicit TmlColorDialog(TComponent* AOwner) : inherited(AOwner) {}

protected:
    void DoShow() override;
};

class TmlFontDialog : public TmlLocalizedDialog<TFontDialog> {
    VCL_CLASS(TmlFontDialog, TmlLocalizedDialog<TFontDialog>)
public:
    explicit TmlFontDialog(TComponent* AOwner) : inherited(AOwner) {}

protected:
    void DoShow() override;
};

class TmlPrinterSetupDialog : public TmlLocalizedDialog<TPrinterSetupDialog> {
    VCL_CLASS(TmlPrinterSetupDialog, TmlLocalizedDialog<TPrinterSetupDialog>)
public:
    explicit TmlPrinterSetupDialog(TComponent* AOwner) : inherited(AOwner) {}

protected:
    void DoShow() override;
};

class TmlPrintDialog : public TmlLocalizedDialog<TPrintDialog> {
    VCL_CLASS(TmlPrintDialog, TmlLocalizedDialog<TPrintDialog>)
public:
    explicit TmlPrintDialog(TComponent* AOwner) : inherited(AOwner) {}

protected:
    void DoShow() override;
};

class TmlFindDialog : public TmlLocalizedDialog<TFindDialog> {
    VCL_CLASS(TmlFindDialog, TmlLocalizedDialog<TFindDialog>)
public:
    explicit TmlFindDialog(TComponent* AOwner) : inherited(AOwner) {}

protected:
    void DoShow() override;
};

class TmlReplaceDialog : public TmlLocalizedDialog<TReplaceDialog> {
    VCL_CLASS(TmlReplaceDialog, TmlLocalizedDialog<TReplaceDialog>)
public:
    explicit TmlReplaceDialog(TComponent* AOwner) : inherited(AOwner) {}

protected:
    void DoShow() override;
};

// The picture dialogs also translate the hint of "PreviewButton" ("Preview") when shown, and
// "PictureLabel" ("Picture:") whenever the selection leaves it at the framework's text for no
// picture; a picture's description stays as the framework writes it.
class TmlOpenPictureDialog : public TmlLocalizedDialog<TOpenPictureDialog> {
    VCL_CLASS(TmlOpenPictureDialog, TmlLocalizedDialog<TOpenPictureDialog>)
public:
    explicit TmlOpenPictureDialog(TComponent* AOwner) : inherited(AOwner) {}

protected:
    void DoShow() override;
    void DoSelectionChange() override;
};

class TmlSavePictureDialog : public TmlLocalizedDialog<TSavePictureDialog> {
    VCL_CLASS(TmlSavePictureDialog, TmlLocalizedDialog<TSavePictureDialog>)
public:
    explicit TmlSavePictureDialog(TComponent* AOwner) : inherited(AOwner) {}

protected:
    void DoShow() override;
    void DoSelectionChange() override;
};

namespace mlDialog {
// Registers the ten dialogs on the palette page "mlDialogs" (and so with the class registry), in
// the order open, save, open picture, save picture, font, colour, print, printer setup, find,
// replace.
void Register();
} // namespace mlDialog
