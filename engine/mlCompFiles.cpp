// Translation files: saving, loading and merging the stores.
//
// The file format and these operations belong to the translation-file unit, which replaces the
// bodies below. Until it is built every operation reports failure the way its callers expect a
// failure: -1 for a count, false for a merge, and the all-stores operations leave the stores
// as they are.
#include "engine/mlComp.h"

Integer TmlCustomLang::LoadFromFile(TStringsType, const String&, bool)
{
    return -1;
}

Integer TmlCustomLang::SaveToFile(TStringsType, const String&, char)
{
    return -1;
}

void TmlCustomLang::LoadAllFromFile(const String&, bool) {}

void TmlCustomLang::SaveAllToFile(const String&, char) {}

Integer TmlCustomLang::LoadStringsFromFile(const String& FileName, bool Clear)
{
    return LoadFromFile(stStrings, FileName, Clear);
}

Integer TmlCustomLang::SaveStringsToFile(const String& FileName, char FileDelim)
{
    return SaveToFile(stStrings, FileName, FileDelim);
}

bool TmlCustomLang::MergeFromFile(TStringsType, const String&)
{
    return false;
}

bool TmlCustomLang::MergeAllFromFile(const String&)
{
    return false;
}

void TmlCustomLang::LoadAllFromFileDNC(const String&, bool) {}

bool TmlCustomLang::MergeAllFromFileDNC(const String&)
{
    return false;
}
