#include "editors/rtimelng.h"

#include "engine/mlTranslationFile.h"

#include "vcl/Backend.h"
#include "vcl/ClassUnits.h"
#include "vcl/ComObj.h"
#include "vcl/Windows.h"

#include <utility>
#include <vector>

VCL_IMPLEMENT_CLASS(TmlLangRTSE);
VCL_CLASS_UNIT(TmlLangRTSE, "rtimelng");

namespace {

// The enabled state of every form's window, given back when the scope ends.
class TFormsEnabledScope {
public:
    TFormsEnabledScope()
    {
        for (Integer I = 0; I < Screen->FormCount(); ++I) {
            const HWND Window = Screen->Forms(I)->Handle();
            FStates.emplace_back(Window, IsWindowEnabled(Window));
        }
    }
    // A form freed meanwhile has a handle that names nothing any more, which is passed over.
    ~TFormsEnabledScope()
    {
        for (const auto& [Window, Enabled] : FStates)
            EnableWindow(Window, Enabled);
    }
    TFormsEnabledScope(const TFormsEnabledScope&) = delete;
    TFormsEnabledScope& operator=(const TFormsEnabledScope&) = delete;

private:
    std::vector<std::pair<HWND, bool>> FStates;
};

// A timer that wakes the event loop at least every interval while it lives.
class TWakeUpTimer {
public:
    explicit TWakeUpTimer(Cardinal IntervalMs) : FId(Backend().StartTimer(IntervalMs, [] {})) {}
    ~TWakeUpTimer() { Backend().StopTimer(FId); }
    TWakeUpTimer(const TWakeUpTimer&) = delete;
    TWakeUpTimer& operator=(const TWakeUpTimer&) = delete;

private:
    Integer FId;
};

// Releases the editor's object however the edit ends.
class TReleaseScope {
public:
    explicit TReleaseScope(Variant& Object) : FObject(Object) {}
    ~TReleaseScope() { FObject = Unassigned; }
    TReleaseScope(const TReleaseScope&) = delete;
    TReleaseScope& operator=(const TReleaseScope&) = delete;

private:
    Variant& FObject;
};

} // namespace

// Every published property of TmlLang, then the file and the editor.
void TmlLangRTSE::DeclareProperties(TClassInfo& c)
{
    TmlLang::PublishLangProperties(c);
    c.Property("LTFFile", &TmlLangRTSE::FLTFFile, &TmlLangRTSE::SetLTFFile);
    c.Property("LTFEditor", &TmlLangRTSE::FLTFEditor, &TmlLangRTSE::SetLTFEditor);
    c.Property("LoadOnCreate", &TmlLangRTSE::FLoadOnCreate, &TmlLangRTSE::FLoadOnCreate).Default(false);
}

TmlLangRTSE::TmlLangRTSE(TComponent* AOwner) : TmlCustomLang(AOwner) {}

TmlLangRTSE::~TmlLangRTSE()
{
    if (!FEditorObject.IsEmpty())
        FEditorObject = Unassigned;
}

void TmlLangRTSE::SetLTFEditor(const String&)
{
    FLTFEditor = EditorProgID;
}

void TmlLangRTSE::Loaded()
{
    TmlCustomLang::Loaded();
    if (FLoadOnCreate)
        LoadAllFromFile(FLTFFile, true);
}

void TmlLangRTSE::ChangeEnable(bool Enable)
{
    for (Integer I = 0; I < Screen->FormCount(); ++I)
        EnableWindow(Screen->Forms(I)->Handle(), Enable);
}

void TmlLangRTSE::EditStrings(const String& Section, char Delim)
{
    const String OpenAt = Section.empty() ? String("Captions") : Section;
    RefuseTextsHoldingFileDelim(*this, Delim);
    SaveAllToFile(FLTFFile, Delim);
    // The other program has a working folder of its own.
    const String FileName = ExpandFileName(FLTFFile);
    bool Finished = false;
    {
        // Left in reverse: the object is released first, then the forms get their states back.
        TFormsEnabledScope Restore;
        TReleaseScope Release(FEditorObject);
        FEditorObject = CreateOleObject(FLTFEditor);
        FEditorObject.Exec("EditFile", {FileName, OpenAt, false});
        ChangeEnable(false);
        Finished = WaitForEditor();
    }
    if (Finished)
        LoadAllFromFile(FileName, true);
}

bool TmlLangRTSE::WaitForEditor()
{
    TWakeUpTimer WakeUp(PollIntervalMs);
    while (!Application->Terminated()) {
        if (FEditorObject.Call("EditingFinished").AsBoolean())
            return true;
        Application->ProcessMessages();
        if (!Application->Terminated())
            Application->HandleMessage();
    }
    return false;
}
