/*
 * Registers TmlLangRT's class and unit and ties the component to its storage file and to the
 * run-time grid editor. Loaded reads the file once the component has finished loading, and
 * EditProperty saves every store after a successful edit.
 */
#include "editors/mlLangRT.h"

#include "editors/rteditor.h"

#include "engine/mlTranslationFile.h"
#include "vcl/ClassUnits.h"

VCL_IMPLEMENT_CLASS(TmlLangRT);
VCL_CLASS_UNIT(TmlLangRT, "mlLangRT");

// Every published property of TmlLang, then the storage settings.
void TmlLangRT::DeclareProperties(TClassInfo& c)
{
    TmlLang::PublishLangProperties(c);
    c.Property("LoadOnCreate", &TmlLangRT::FLoadOnCreate, &TmlLangRT::FLoadOnCreate).Default(false);
    c.Property("StorageFile", &TmlLangRT::FStorageFile, &TmlLangRT::FStorageFile);
    c.Property("StorageDelimiter", &TmlLangRT::FStorageDelimiter, &TmlLangRT::FStorageDelimiter).Default('`');
}

TmlLangRT::TmlLangRT(TComponent* AOwner) : TmlCustomLang(AOwner) {}

void TmlLangRT::Loaded()
{
    // The base class finishes its own loading first, so the file is read only after that.
    TmlCustomLang::Loaded();
    if (FLoadOnCreate && !IsDesigning())
        LoadAllFromFile(FStorageFile, true);
}

bool TmlLangRT::EditProperty(TStringsType AType)
{
    TStrings* List = GetPropListByType(AType);
    if (!List)
        return false;
    if (rteditor::ShowDesigner(this, List, AType) != mrYes)
        return false;
    // The check runs before SaveAllToFile, so a raise here leaves the file untouched, although
    // ShowDesigner has already assigned the edited store.
    RefuseTextsHoldingFileDelim(*this, FStorageDelimiter);
    SaveAllToFile(FStorageFile, FStorageDelimiter);
    return true;
}
