#include "editors/mlLangRT.h"

#include "editors/rteditor.h"

VCL_IMPLEMENT_CLASS(TmlLangRT);

// Every published property of TmlLang, then the storage settings.
void TmlLangRT::DeclareProperties(TClassInfo& c)
{
    for (const char* Name : {"Captions", "Hints", "DisplayLabels", "Strings", "Fonts", "MultiLines", "DlgsCaptions",
                             "OtherStrings", "Locales", "CharSets", "Collections", "NumOfLanguages", "ActiveLanguage",
                             "ChangeLocales", "LangDispatcher", "OnChangeLanguage", "LangDelim", "DoNotTranslate",
                             "LangNames", "Language", "TranslateType", "Options"})
        c.Publish(Name);
    c.Property("LoadOnCreate", &TmlLangRT::FLoadOnCreate, &TmlLangRT::FLoadOnCreate).Default(false);
    c.Property("StorageFile", &TmlLangRT::FStorageFile, &TmlLangRT::FStorageFile);
    c.Property("StorageDelimiter", &TmlLangRT::FStorageDelimiter, &TmlLangRT::FStorageDelimiter).Default('`');
}

TmlLangRT::TmlLangRT(TComponent* AOwner) : TmlCustomLang(AOwner) {}

void TmlLangRT::Loaded()
{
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
    SaveAllToFile(FStorageFile, FStorageDelimiter);
    return true;
}
