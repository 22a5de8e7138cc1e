// The framework's message box: what a box shows (caption, text, kind, buttons) and the modal form
// that shows it. MessageDlg and its relatives (Dialogs.h), Application.MessageBox and the error box
// of Application.ShowException all go through this form. SetMessageFormFactory lets a program put
// a form of its own in place of it; the headless backend recognises any TMessageForm and answers
// it from the test's queue of answers, recording what the box showed.
//
// The layout, in dialog units of the message font's average character size (the width of "A".."Z"
// "a".."z" divided by 52, and its height): margins 8 (horizontal and vertical), spacing 10 between
// icon and text and between text and buttons, buttons 50 x 14 with 4 between them. The text wraps
// at half the screen's width. The icon (32 x 32, a system icon by type) is the image "Image", the
// text the label "Message", the buttons are named after their kind ("Yes", "OK", "NoToAll" ...)
// and stand centred in one row. The window is centred on the screen.
#pragma once

#include "vcl/Forms.h"

#include <functional>
#include <vector>

class TButton;
class TImage;
class TLabel;

VCL_ENUM(TMsgDlgType, mtWarning, mtError, mtInformation, mtConfirmation, mtCustom)

struct TMessageButton {
    String Caption;
    // mrNone: the button does not close the box; it shows the help topic of the box's HelpContext.
    TModalResult Result = mrNone;
    // The control's name; empty: a name made from the result.
    String Name;
};

struct TMessageBoxInfo {
    String Caption;
    String Text;
    TMsgDlgType Type = mtCustom;
    std::vector<TMessageButton> Buttons;
    // Indexes into Buttons: the button Return presses and the one Escape presses (-1: none).
    Integer DefaultButton = 0;
    Integer CancelButton = -1;
};

// Sizes of the message box layout in dialog units.
struct TMessageLayoutUnits {
    static constexpr Integer HorzMargin = 8;
    static constexpr Integer VertMargin = 8;
    static constexpr Integer HorzSpacing = 10;
    static constexpr Integer VertSpacing = 10;
    static constexpr Integer ButtonWidth = 50;
    static constexpr Integer ButtonHeight = 14;
    static constexpr Integer ButtonSpacing = 4;
};

// The average character size of the canvas's font: the horizontal and vertical dialog unit bases.
TPoint GetAveCharSize(TCanvas* Canvas);

// A modal form showing a message box: icon, text and a row of buttons laid out as described above.
// Return answers with the default button, Escape with the cancel button.
class TMessageForm : public TForm {
    VCL_CLASS(TMessageForm, TForm)
public:
    TMessageForm(TComponent* AOwner, const TMessageBoxInfo& Info);
    // The box as it shows now: the window's caption, the message label's text and the buttons'
    // captions (a program may have changed them after construction).
    TMessageBoxInfo Info() const;
    // Closes the box with the result of button Index (a button without a result asks for help).
    void Answer(Integer Index);
    void DialogKey(Word& Key, TShiftState Shift) override;
    // Shows the box; in an unattended program (Application.Unattended) it writes the box to
    // standard error instead and returns its cancel or default answer at once.
    TModalResult ShowModal() override;
    // The answer of a box nobody can answer: its cancel button's, else its default button's
    // (mrCancel when that asks for help).
    static TModalResult UnattendedAnswer(const TMessageBoxInfo& Info);

    TImage* Image() const { return FImage; }
    TLabel* Message() const { return FMessage; }
    const std::vector<TButton*>& Buttons() const { return FButtons; }
    // The help file of the Help button; empty: the application's.
    const String& HelpFile() const { return FHelpFile; }
    void SetHelpFile(const String& Value) { FHelpFile = Value; }

    // The click handler of a button without a result: shows the help topic of HelpContext.
    void HelpButtonClick(TObject* Sender);

private:
    void UseMessageFont();
    void BuildControls();
    TMessageBoxInfo FInfo;
    TImage* FImage = nullptr;
    TLabel* FMessage = nullptr;
    std::vector<TButton*> FButtons;
    String FHelpFile;
};

// The control name of a message button with that result: "Yes", "No", "OK", "Cancel", "Abort",
// "Retry", "Ignore", "All", "NoToAll", "YesToAll"; "Help" for mrNone.
String MessageButtonName(TModalResult Result);
// The system icon of a message type (IDI_EXCLAMATION ...), 0 for mtCustom.
Integer MessageIconId(TMsgDlgType Type);

// Creates the form that shows a box; the caller shows it modally and frees it.
using TMessageFormFactory = std::function<TMessageForm*(const TMessageBoxInfo& Info)>;
// Installs a factory (an empty one restores the framework's form).
void SetMessageFormFactory(TMessageFormFactory Factory);
// The form for a box, from the installed factory or the framework's own; not shown yet.
TMessageForm* CreateMessageForm(const TMessageBoxInfo& Info);
// Shows the box modally; returns the result of the button chosen (mrCancel when closed otherwise).
TModalResult ShowFrameworkMessageBox(const TMessageBoxInfo& Info);
// The box of Application.MessageBox's Win32-style flags (MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2).
TMessageBoxInfo MessageBoxInfoFromFlags(const String& Text, const String& Caption, Cardinal Flags);
