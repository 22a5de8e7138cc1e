// Text lookup: the text of a key or of a line in the active language, with the fall-backs to the
// other components of the dispatcher that the options ask for.
#include "engine/mlComp.h"

String TmlCustomLang::TextOfLine(const String& Line, bool Default) const
{
    const TCharSet Delims{Delim()};
    String Text = ExtractWord(FActiveLanguage + 1, Line, Delims);
    if (Text.empty() && Default)
        Text = ExtractWord(2, Line, Delims);
    return Text;
}

// Another component's store is read with this component's delimiter and active language.
bool TmlCustomLang::FindTextByKey(pStrings Store, const String& Key, bool Default, String& Text) const
{
    String Scratch;
    const String* Line = TmlStoreList::FindKeyLine(Store, Key, Delim(), TmlStoreList::krFirstField, Scratch);
    if (!Line)
        return false;
    Text = TextOfLine(*Line, Default);
    return true;
}

String TmlCustomLang::TextByIndex(pStrings Store, Integer Index, bool Default) const
{
    if (Index < 0 || Index >= Store->Count())
        return String();
    String Line;
    try {
        Line = Store->Strings(Index);
    } catch (...) {
        // A line that cannot be read counts as empty.
    }
    return TextOfLine(Line, Default);
}

const TmlCustomLang* TmlCustomLang::OtherWithStore(TStrings* (TmlCustomLang::*StoreOf)() const) const
{
    if (!FLangDispatcher)
        return nullptr;
    for (const TmlCustomLang* Other : FLangDispatcher->References())
        if (Other != this && (Other->*StoreOf)()->Count() > 0)
            return Other;
    return nullptr;
}

String TmlCustomLang::GetTextFrom(pStrings Store, const String& Key, bool Default) const
{
    String Text;
    if (!Store || FindTextByKey(Store, Key, Default, Text))
        return Text;
    // The search through another component goes one level deep: its store is not this
    // component's own, so no further fall-back follows from it.
    if (FOptions.Contains(loUseExtCommonStrings) && Store == FDlgsCaptions.get()) {
        if (!FLangDispatcher)
            return String();
        if (const TmlCustomLang* Other = OtherWithStore(&TmlCustomLang::DlgsCaptions)) {
            FindTextByKey(Other->DlgsCaptions(), Key, Default, Text);
            return Text;
        }
    }
    if (FOptions.Contains(loUseExtUDStrings) && Store == FStrings.get()) {
        if (const TmlCustomLang* Other = OtherWithStore(&TmlCustomLang::Strings))
            FindTextByKey(Other->Strings(), Key, Default, Text);
    }
    return Text;
}

String TmlCustomLang::GetTextFromByIndex(pStrings Store, Integer Index, bool Default) const
{
    if (!Store || Index < 0 || Index >= Store->Count())
        return String();
    // Shared locale settings replace the own ones, also where the own text is not empty.
    if (FOptions.Contains(loUseExtCommonStrings) && Store == FLocales.get())
        if (const TmlCustomLang* Other = OtherWithStore(&TmlCustomLang::Locales))
            return TextByIndex(Other->Locales(), Index, Default);
    return TextByIndex(Store, Index, Default);
}

String TmlCustomLang::GetText(const String& Ident) const
{
    return GetTextFrom(FStrings.get(), Ident, false);
}

String TmlCustomLang::GetTextOrDefault(const String& Ident) const
{
    return GetTextFrom(FStrings.get(), Ident, true);
}

String TmlCustomLang::GetTextbyInt(Integer Ident) const
{
    return GetText(IntToStr(Ident));
}
