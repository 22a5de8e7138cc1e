#include "LtfEditorIntf.h"

#include "LtfEditorScript.h"

namespace {

Integer OpenWindows = 0;

} // namespace

const TAutoClass& LtfEditorClass()
{
    static const TAutoClass Class = TAutoClass("LTFEditor.LtfEditorIntf")
                                        .ClassID("{5B1D7E42-93C6-4F0A-8D27-6E4A1C3B9F10}")
                                        .Description("LtfEditorIntf Object")
                                        .TypeLibrary("{5B1D7E42-93C6-4F0A-8D27-6E4A1C3B9F11}", "LTFEditor Library", 1, 0)
                                        .Interface("ILtfEditorIntf", "{5B1D7E42-93C6-4F0A-8D27-6E4A1C3B9F12}",
                                                   "Dispatch interface for LtfEditorIntf Object")
                                        .Method("EditFile", 1, &TLtfEditorIntf::EditFile, {"FileName", "Section", "ReadOnly"})
                                        .Method("EditingFinished", 2, &TLtfEditorIntf::EditingFinished);
    return Class;
}

TLtfEditorIntf::TLtfEditorIntf() : TAutoObject(LtfEditorClass()) {}

void TLtfEditorIntf::EditFile(const String& FileName, const String& Section, bool ReadOnly)
{
    if (FEditing && *FEditing)
        throw ELtfDocumentError("A file is being edited already; EditFile waits until its window is closed.");
    auto Editing = std::make_shared<bool>(true);
    OpenEditorWindow(FileName, Section, ReadOnly, [Editing] { *Editing = false; });
    FEditing = Editing;
}

bool TLtfEditorIntf::EditingFinished()
{
    return !FEditing || !*FEditing;
}

TfrmLtfEditor* OpenEditorWindow(const String& FileName, const String& Section, bool ReadOnly,
                                std::function<void()> OnFinished)
{
    // Read before any window exists, so that a file that cannot be edited opens nothing.
    auto Document = std::make_unique<TLtfDocument>(FileName);
    auto* Form = new TfrmLtfEditor(Application);
    Form->Open(std::move(Document), Section, ReadOnly);
    ++OpenWindows;
    Form->OnFinished = [Finished = std::move(OnFinished)] {
        --OpenWindows;
        if (Finished)
            Finished();
        // The program ends once the window that closed was the last thing it was doing (a client
        // that still holds an object ends it at its release). A window freed while the program
        // ends already has nothing to ask.
        if (!Application || Application->Terminated())
            return;
        Application->Post([] {
            if (OpenWindows == 0 && ComServer().ObjectCount() == 0)
                Application->Terminate();
        });
    };
    Form->Show();
    RunEditorScriptOn(Form);
    return Form;
}

Integer OpenEditorWindows()
{
    return OpenWindows;
}
