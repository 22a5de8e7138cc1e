// Unit mlLangRT: TmlLangRT, the language component whose end user edits its translations while the
// application runs. EditProperty opens the run-time grid editor on one store and, when the user
// applies, saves every store to StorageFile; with LoadOnCreate the application loads that file
// back when the component is loaded, so the user's translations show from the start.
#pragma once

#include "engine/mlComp.h"

class TmlLangRT : public TmlCustomLang {
    VCL_CLASS(TmlLangRT, TmlCustomLang)
public:
    explicit TmlLangRT(TComponent* AOwner);

    // Loads StorageFile (replacing the stores and applying the active language) when
    // LoadOnCreate is set, except in the form designer.
    void Loaded() override;

    // Edits the store of AType in the run-time grid editor; true when the user applied, the
    // stores then saved to StorageFile with StorageDelimiter. A type without a store of this
    // component (stListView_TreeView_Items) returns false, opening nothing and touching no file.
    // A text of any store holding StorageDelimiter (collected from the form or typed) raises
    // EUnwritableText after the edit was applied, the file left as it was: it would split at the
    // next start. A failing write raises too.
    bool EditProperty(TStringsType AType);

    bool LoadOnCreate() const { return FLoadOnCreate; }
    void SetLoadOnCreate(bool Value) { FLoadOnCreate = Value; }
    const String& StorageFile() const { return FStorageFile; }
    void SetStorageFile(const String& Value) { FStorageFile = Value; }
    char StorageDelimiter() const { return FStorageDelimiter; }
    void SetStorageDelimiter(char Value) { FStorageDelimiter = Value; }

private:
    bool FLoadOnCreate = false;
    String FStorageFile;
    char FStorageDelimiter = '`';
};
