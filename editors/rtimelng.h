// Unit rtimelng: TmlLangRTSE, the language component that hands its translations to an outside
// translation editor program while the application runs.
//
// EditStrings saves every store to LTFFile, creates the editor's automation object by the ProgID
// in LTFEditor, asks it to edit the file (EditFile with the file's absolute path, the section to
// open and false), disables every form of the application and polls EditingFinished, processing
// the application's events between the polls, until the editor reports the end of editing; then
// it releases the object, gives every form back its enabled state and loads the edited file.
//
// Whatever ends the wait, the object is released and every form gets back the state it had
// before (a call from a modal dialog leaves the forms behind it disabled): a failing call to the
// editor is raised afterwards and the file is not reloaded; an application that terminates ends
// the wait without reloading. Between polls the wait sleeps until the next event or a short
// interval, so an idle wait costs no processor.
#pragma once

#include "engine/mlComp.h"

#include "vcl/Variants.h"

class TmlLangRTSE : public TmlCustomLang {
    VCL_CLASS(TmlLangRTSE, TmlCustomLang)
public:
    // The one ProgID the component starts: a form definition or a program cannot make it start
    // another one.
    static constexpr const char* EditorProgID = "LTFEditor.LtfEditorIntf";

    explicit TmlLangRTSE(TComponent* AOwner);
    ~TmlLangRTSE() override;

    // Loads LTFFile when LoadOnCreate is set, in the form designer too.
    void Loaded() override;

    // Edits the translation file in the outside editor, opened at the file section Section
    // ("Captions" when empty); Delim is the file delimiter the save writes. Raises, with every
    // form as it was, when the save, the creation of the editor (a ProgID not registered) or a
    // call to it fails. A text of any store holding Delim raises EUnwritableText before anything
    // is written or handed over: it would split when the file is loaded back.
    void EditStrings(const String& Section, char Delim);
    // Enables or disables the windows of all forms of the application.
    void ChangeEnable(bool Enable);

    const String& LTFFile() const { return FLTFFile; }
    void SetLTFFile(const String& Value) { FLTFFile = Value; }
    const String& LTFEditor() const { return FLTFEditor; }
    // Stores EditorProgID whatever it is given.
    void SetLTFEditor(const String& Value);
    bool LoadOnCreate() const { return FLoadOnCreate; }
    void SetLoadOnCreate(bool Value) { FLoadOnCreate = Value; }

    // The interval, in milliseconds, after which an idle wait polls the editor again.
    static constexpr Cardinal PollIntervalMs = 50;

private:
    // Polls EditingFinished until it returns true (true) or the application terminates (false).
    bool WaitForEditor();

    String FLTFFile;
    String FLTFEditor = EditorProgID;
    bool FLoadOnCreate = false;
    // The editor's automation object while an edit runs; empty otherwise.
    Variant FEditorObject;
};
