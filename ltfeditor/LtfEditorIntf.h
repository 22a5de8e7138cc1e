// Unit LtfEditorIntf: the editor's automation class "LTFEditor.LtfEditorIntf", through which a
// program hands it a translation file:
//
//   Variant Editor = CreateOleObject("LTFEditor.LtfEditorIntf");
//   Editor.Exec("EditFile", {FileName, "Captions", false});   // opens the file in a window
//   while (!Editor.Call("EditingFinished").AsBoolean())      // until the window is closed
//       Application->ProcessMessages();
//   Editor = Unassigned;                                     // the file holds what was saved
//
// Each object edits one file in a window of its own. EditFile returns once the window shows;
// EditingFinished is true when the window has closed (and before EditFile, or after a failed
// one: nothing is being edited then).
#pragma once

#include "LtfEditorForm.h"

#include "vcl/ComServ.h"

const TAutoClass& LtfEditorClass();

class TLtfEditorIntf : public TAutoObject {
public:
    TLtfEditorIntf();

    // Opens FileName in a new window at the first entry of the section named Section; ReadOnly
    // shows it without letting it change. Raises, with nothing opened, when the file is missing,
    // unreadable or no translation file, or when this object's window is still open.
    void EditFile(const String& FileName, const String& Section, bool ReadOnly);
    bool EditingFinished();

private:
    // Set to false when the window closes; shared with the window, which may outlive the object.
    std::shared_ptr<bool> FEditing;
};

// Opens FileName in a new editor window (see EditFile); OnFinished runs when it closes, and the
// program ends then when no other window is open and no client holds an object. The scripted
// mode's script runs on every window opened.
TfrmLtfEditor* OpenEditorWindow(const String& FileName, const String& Section, bool ReadOnly,
                                std::function<void()> OnFinished);
// The editor windows open now.
Integer OpenEditorWindows();
