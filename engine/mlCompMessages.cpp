// The message and input boxes of a language component: the framework's boxes and layout, with
// the window title and the button captions taken from the component's dialog captions in the
// active language.
#include "engine/mlComp.h"

#include "vcl/Forms.h"

#include <array>
#include <memory>

namespace {

// The control names of the message buttons, in TMsgDlgBtn order. A button's caption key is its
// name with each '_' read as a space ("No_To_All": "No To All").
constexpr std::array<const char*, 11> MessageButtonNames = {
    "Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore", "All", "No_To_All", "Yes_To_All", "Help"};

// The caption keys of the window titles of mtWarning .. mtConfirmation; mtCustom boxes show the
// application's title.
constexpr std::array<const char*, 4> MessageTitleKeys = {"Warning", "Error", "Information", "Confirm"};

String CaptionKeyOf(String ControlName)
{
    for (char& C : ControlName)
        if (C == '_')
            C = ' ';
    return ControlName;
}

TMsgDlgBtn ButtonKindOf(TModalResult Result)
{
    for (Integer Kind = mbYes; Kind < mbHelp; ++Kind)
        if (MessageDlgButtonResult(static_cast<TMsgDlgBtn>(Kind)) == Result)
            return static_cast<TMsgDlgBtn>(Kind);
    return mbHelp;
}

// A missing key gives an empty text; an empty text of the active language gives language 1's.
String DialogCaption(const TmlCustomLang& Lang, const String& Key)
{
    return Lang.GetTextFrom(Lang.DlgsCaptions(), Key, true);
}

} // namespace

TMessageForm* TmlCustomLang::CreateMessageDialog(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons)
{
    TMessageBoxInfo Info = MessageDlgInfo(Msg, DlgType, Buttons);
    if (DlgType != mtCustom)
        Info.Caption = DialogCaption(*this, MessageTitleKeys[DlgType]);
    for (TMessageButton& Button : Info.Buttons) {
        Button.Name = MessageButtonNames[ButtonKindOf(Button.Result)];
        Button.Caption = DialogCaption(*this, CaptionKeyOf(Button.Name));
    }
    return CreateMessageForm(Info);
}

Integer TmlCustomLang::MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer HelpCtx)
{
    return MessageDlgPosHelp(Msg, DlgType, Buttons, HelpCtx, -1, -1, "");
}

Integer TmlCustomLang::MessageDlgPos(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                     Integer HelpCtx, Integer X, Integer Y)
{
    return MessageDlgPosHelp(Msg, DlgType, Buttons, HelpCtx, X, Y, "");
}

// A help file name given here becomes the application's help file, which the Help button uses.
Integer TmlCustomLang::MessageDlgPosHelp(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                         Integer HelpCtx, Integer X, Integer Y, const String& HelpFileName)
{
    std::unique_ptr<TMessageForm, TFreeDeleter> Form(CreateMessageDialog(Msg, DlgType, Buttons));
    if (!HelpFileName.empty())
        Application->SetHelpFile(HelpFileName);
    return ShowMessageDialogPos(std::move(Form), HelpCtx, X, Y);
}

void TmlCustomLang::ShowMessage(const String& Msg)
{
    ShowMessagePos(Msg, -1, -1);
}

// The framework's Format checks each argument against its directive: a translated format that
// does not fit its arguments raises EConvertError instead of showing garbage.
void TmlCustomLang::ShowMessageFmt(const String& Fmt, std::initializer_list<TVarRec> Args)
{
    ShowMessage(Format(Fmt, Args));
}

void TmlCustomLang::ShowMessagePos(const String& Msg, Integer X, Integer Y)
{
    MessageDlgPos(Msg, mtCustom, {mbOK}, 0, X, Y);
}

bool TmlCustomLang::InputQuery(const String& ACaption, const String& APrompt, String& Value)
{
    return ::InputQuery(ACaption, APrompt, Value, DialogCaption(*this, "OK"), DialogCaption(*this, "Cancel"));
}

String TmlCustomLang::InputBox(const String& ACaption, const String& APrompt, const String& ADefault)
{
    String Value = ADefault;
    InputQuery(ACaption, APrompt, Value);
    return Value;
}
