// The framework's message box: what a box shows (caption, text, kind, buttons) and the modal form
// that shows it. Application.MessageBox and the error box of Application.ShowException go through
// ShowFrameworkMessageBox; the dialogs unit builds the full message form (icon, label, buttons)
// and installs it with SetMessageFormFactory. The headless backend recognises any TMessageForm
// and answers it from the test's queue of answers, recording what the box showed.
#pragma once

#include "vcl/Forms.h"

#include <functional>
#include <vector>

VCL_ENUM(TMsgDlgType, mtWarning, mtError, mtInformation, mtConfirmation, mtCustom)

struct TMessageButton {
    String Caption;
    TModalResult Result = mrNone;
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

// A modal form showing a message box. This one has no controls of its own: Return answers with
// the default button, Escape with the cancel button. The dialogs unit derives the full form.
class TMessageForm : public TForm {
    VCL_CLASS(TMessageForm, TForm)
public:
    TMessageForm(TComponent* AOwner, const TMessageBoxInfo& Info);
    const TMessageBoxInfo& Info() const { return FInfo; }
    // Closes the box with the result of button Index.
    void Answer(Integer Index);
    void DialogKey(Word& Key, TShiftState Shift) override;

private:
    TMessageBoxInfo FInfo;
};

// Creates the form that shows a box; the caller shows it modally and frees it.
using TMessageFormFactory = std::function<TMessageForm*(const TMessageBoxInfo& Info)>;
void SetMessageFormFactory(TMessageFormFactory Factory);
// Shows the box modally; returns the result of the button chosen (mrCancel when closed otherwise).
TModalResult ShowFrameworkMessageBox(const TMessageBoxInfo& Info);
// The box of Application.MessageBox's Win32-style flags (MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2).
TMessageBoxInfo MessageBoxInfoFromFlags(const String& Text, const String& Caption, Cardinal Flags);
