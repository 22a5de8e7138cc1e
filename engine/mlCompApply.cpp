// Applying a language: ChangeLanguage writes the texts of the active language from the stores
// into the owner and its components, then fires OnChangeLanguage once.
//
// The free strings and dialog captions are looked up when needed, never applied; the
// character-set store is read while fonts are applied. An empty text leaves a property as it is
// (ttNoChange) or falls back to language 1 (ttGetDefault). String properties are written only
// when their value changes, string lists line by line in place.
#include "engine/mlComp.h"

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace {

// Components that are never written: language components and dispatchers (writing their
// language would start a switch inside this one).
bool IsWritableTarget(const TObject* Object)
{
    return Object && !Object->Is<TmlCustomLang>() && !Object->Is<TmlLangDispatcher>();
}

// Writes a string property when its value differs; an error while reading or writing it is
// ignored, so that one faulty property does not stop the others.
void WriteStringIfChanged(TObject* Object, const String& PropName, const String& Text)
{
    try {
        PPropInfo Prop = FindPublishedProp(Object, PropName);
        if (!Prop || !tkStrings.Contains(Prop->Kind()) || !Prop->IsWritable())
            return;
        if (GetStrProp(Object, Prop) != Text)
            SetStrProp(Object, Prop, Text);
    } catch (...) {
    }
}

// Line I of the list takes line I of Lines, extra lines are appended or deleted from the end: the
// list is never cleared or replaced as a whole, so its holder keeps what hangs on the lines.
void UpdateLinesInPlace(TStrings* List, const TStrings* Lines)
{
    TUpdateScope Update(*List);
    for (Integer I = 0; I < Lines->Count(); ++I) {
        if (I >= List->Count())
            List->Add(Lines->Strings(I));
        else if (List->Strings(I) != Lines->Strings(I))
            List->Put(I, Lines->Strings(I));
    }
    while (List->Count() > Lines->Count())
        List->Delete(List->Count() - 1);
}

void ApplyStringList(TComponent* Target, const String& PropName, const String& CommaText)
{
    PPropInfo Prop = FindPublishedProp(Target, PropName);
    if (!Prop || Prop->Kind() != tkClass)
        return;
    auto* List = dynamic_cast<TStrings*>(GetObjectProp(Target, Prop));
    if (!List)
        return;
    std::unique_ptr<TStringList, TFreeDeleter> Parsed(new TStringList);
    Parsed->SetCommaText(CommaText);
    auto* Combo = dynamic_cast<TCustomComboBox*>(Target);
    const Integer SavedIndex = Combo ? Combo->ItemIndex() : -1;
    UpdateLinesInPlace(List, Parsed.get());
    // The selection stays on the same item, now in the new language.
    if (Combo && Combo->ItemIndex() != SavedIndex && SavedIndex < Combo->Items()->Count())
        Combo->SetItemIndex(SavedIndex);
}

// A combo box's text follows its selected item, which its item list has shown in the new
// language already: writing the stored text would bring back the item chosen at design time.
bool FollowsSelectedItem(const TComponent* Target, TStringsType Type, const String& PropName)
{
    const auto* Combo = dynamic_cast<const TCustomComboBox*>(Target);
    return Combo && Type == stOtherStrings && AnsiSameText(PropName, "Text") && Combo->ItemIndex() >= 0;
}

// The locale settings by line position, whatever a line's key says.
void ApplyLocale(Integer Position, const String& Text)
{
    switch (Position) {
    case 0:
        CurrencyString = Text;
        break;
    case 1:
        ThousandSeparator = Text[0];
        break;
    case 2:
        DecimalSeparator = Text[0];
        break;
    case 3:
        DateSeparator = Text[0];
        break;
    case 4:
        ShortDateFormat = Text;
        break;
    case 5:
        LongDateFormat = Text;
        break;
    case 6:
        TimeSeparator = Text[0];
        break;
    case 7:
        TimeAMString = Text;
        break;
    case 8:
        TimePMString = Text;
        break;
    case 9:
        ShortTimeFormat = Text;
        break;
    case 10:
        LongTimeFormat = Text;
        break;
    default:
        break;
    }
}

} // namespace

// The text of line Index for the active language; an empty one falls back (ttGetDefault) to
// language 1, or for the locale store to the dispatcher's shared settings.
String TmlCustomLang::AppliedText(pStrings Store, Integer Index, const String& Line) const
{
    String Text = ExtractWord(FActiveLanguage + 1, Line, {Delim()});
    if (Text.empty() && FTranslateType == ttGetDefault)
        Text = GetTextFromByIndex(Store, Index, true);
    return Text;
}

void TmlCustomLang::ChangeLanguage()
{
    // A switch changes many texts at once: the form lays out its controls once, at the end,
    // instead of after every caption that resizes a control.
    auto* Form = dynamic_cast<TWinControl*>(Owner());
    if (Form)
        Form->DisableAlign();
    try {
        ApplyStores();
    } catch (...) {
        if (Form)
            Form->EnableAlign();
        throw;
    }
    if (Form)
        Form->EnableAlign();
    OnChangeLanguage(this);
}

void TmlCustomLang::ApplyStores()
{
    ApplyFormLines();
    struct TApplied {
        TStrings* Store;
        TStringsType Type;
        // The store markers under which this store is applied besides -1 (all stores).
        Integer Marker, OtherMarker;
    };
    // A new character-set store re-applies the fonts.
    const TApplied Applied[] = {
        {FCaptions.get(), stCaptions, stCaptions, stCaptions},
        {FHints.get(), stHints, stHints, stHints},
        {FDisplayLabels.get(), stDisplayLabels, stDisplayLabels, stDisplayLabels},
        {FFonts.get(), stFonts, stFonts, stCharSets},
        {FMultiLines.get(), stMultiLines, stMultiLines, stMultiLines},
        {FOtherStrings.get(), stOtherStrings, stOtherStrings, stOtherStrings},
        {FLocales.get(), stLocales, stLocales, stLocales},
        {FCollections.get(), stCollections, stCollections, stCollections},
    };
    for (const TApplied& Store : Applied) {
        if (FChangedStore != -1 && FChangedStore != Store.Marker && FChangedStore != Store.OtherMarker)
            continue;
        if (Store.Type == stLocales && !FChangeLocales)
            continue;
        ApplyStoreLines(Store.Store, Store.Type);
    }
}

// Line 0 of the caption, hint and font stores is the owner form's, unless its key names one of
// the form's components (a file that lacked the form's line): then the form keeps its texts.
// Any error here is ignored and the stores are applied all the same.
void TmlCustomLang::ApplyFormLines()
{
    auto* Form = dynamic_cast<TCustomForm*>(Owner());
    if (!Form)
        return;
    try {
        if (HasFormLine(FCaptions.get())) {
            const String Text = AppliedText(FCaptions.get(), 0, ReadStoreLine(FCaptions.get(), 0));
            if (!Text.empty() && Text != Form->Caption())
                Form->SetCaption(Text);
        }
        if (HasFormLine(FHints.get())) {
            const String Text = AppliedText(FHints.get(), 0, ReadStoreLine(FHints.get(), 0));
            if (!Text.empty() && Text != Form->Hint())
                Form->SetHint(Text);
        }
        if (HasFormLine(FFonts.get())) {
            const String Text = AppliedText(FFonts.get(), 0, ReadStoreLine(FFonts.get(), 0));
            if (!Text.empty() && Text != Form->Font()->Name())
                Form->Font()->SetName(Text);
        }
        // The form's character-set line is keyed by its class name, else by its name.
        String Line;
        if (TmlStoreList::FindKey(FCharSets.get(), Form->ClassName(), Delim(), TmlStoreList::krBeforeDelimiter, Line) <
            0)
            TmlStoreList::FindKey(FCharSets.get(), Form->Name(), Delim(), TmlStoreList::krBeforeDelimiter, Line);
        Integer CharSet = 0;
        if (NameToCharSet(ExtractWord(FActiveLanguage + 1, Line, {Delim()}), CharSet))
            Form->Font()->SetCharset(static_cast<TFontCharset>(CharSet));
    } catch (...) {
    }
}

void TmlCustomLang::ApplyStoreLines(pStrings Store, TStringsType Type)
{
    if (!Store)
        return;
    DelOldNames(Store, Type);
    if (Type == stLocales) {
        for (Integer I = 0; I < std::min<Integer>(Store->Count(), LocaleCount); ++I) {
            const String Text = AppliedText(Store, I, ReadStoreLine(Store, I));
            if (!Text.empty())
                ApplyLocale(I, Text);
        }
        return;
    }
    TComponent* const Root = Owner();
    if (!Root)
        return;
    // Step 1 has applied the standard form's own lines.
    const bool SkipOwnerLine =
        (Type == stCaptions || Type == stHints || Type == stFonts) && Root->Is<TForm>() && HasFormLine(Store);
    for (Integer I = SkipOwnerLine ? 1 : 0; I < Store->Count(); ++I) {
        const String Line = ReadStoreLine(Store, I);
        try {
            if (Type == stCollections)
                ApplyCollectionLine(Store, I, Line);
            else
                ApplyComponentLine(Store, Type, I, Line);
        } catch (const EListError&) {
            // A list-index error ends the work on this line only.
        }
    }
}

// Comp.Coll[Index].ItemProp: a line whose component, collection, item or item property cannot
// be resolved (an index that is no number included) is passed over.
void TmlCustomLang::ApplyCollectionLine(pStrings Store, Integer Index, const String& Line)
{
    const String Key = LineKeyOrLine(Line, Delim());
    const std::size_t Dot = Key.find('.');
    const std::size_t Open = Key.find('[');
    const std::size_t Close = Key.find(']');
    if (Dot == String::npos || Open == String::npos || Close == String::npos || Open < Dot || Close < Open ||
        Key.compare(Close, 2, "].") != 0)
        return;
    const String CompName = Key.substr(0, Dot);
    const String CollectionName = Key.substr(Dot + 1, Open - Dot - 1);
    const String ItemPropName = Key.substr(Close + 2);
    Integer ItemIndex = 0;
    if (!TryStrToInt(Key.substr(Open + 1, Close - Open - 1), ItemIndex) || IsListedNotToTranslate(CompName) ||
        IsUntranslatableProp(CollectionName) || IsUntranslatableProp(ItemPropName))
        return;
    const String Text = AppliedText(Store, Index, Line);
    TComponent* Comp = Owner()->FindComponent(CompName);
    if (Text.empty() || !IsWritableTarget(Comp))
        return;
    PPropInfo Prop = FindPublishedProp(Comp, CollectionName);
    auto* Collection =
        Prop && Prop->Kind() == tkClass ? dynamic_cast<TCollection*>(GetObjectProp(Comp, Prop)) : nullptr;
    if (!Collection || ItemIndex < 0 || ItemIndex >= Collection->Count())
        return;
    WriteStringIfChanged(Collection->Items(ItemIndex), ItemPropName, Text);
}

void TmlCustomLang::ApplyComponentLine(pStrings Store, TStringsType Type, Integer Index, const String& Line)
{
    const char D = Delim();
    const String Key = LineKeyOrLine(Line, D);
    String CompName = Key;
    String PropName = StorePropNames[Type];
    if (Type == stMultiLines || Type == stOtherStrings) {
        const std::size_t Dot = Key.find('.');
        if (Dot == String::npos)
            return;
        CompName = Key.substr(0, Dot);
        PropName = Key.substr(Dot + 1);
    }
    if (IsListedNotToTranslate(CompName) || IsUntranslatableProp(PropName))
        return;
    TComponent* Target = Owner()->FindComponent(CompName);
    if (!Target && CompName == Owner()->ClassName())
        Target = Owner();
    if (!IsWritableTarget(Target) || FollowsSelectedItem(Target, Type, PropName))
        return;
    const String Text = AppliedText(Store, Index, Line);
    switch (Type) {
    case stFonts:
        ApplyFont(Target, CompName, Text);
        break;
    case stMultiLines:
        if (!Text.empty())
            ApplyStringList(Target, PropName, Text);
        break;
    default:
        if (!Text.empty())
            WriteStringIfChanged(Target, PropName, Text);
        break;
    }
}

// The character set comes first, from the character-set line of the same key; an empty or
// unknown name leaves it. The changed font is written back only when it differs, so that a
// control following its parent's font keeps doing so when nothing changed.
void TmlCustomLang::ApplyFont(TComponent* Target, const String& Key, const String& FontName)
{
    PPropInfo Prop = FindPublishedProp(Target, StorePropNames[stFonts]);
    auto* Font = Prop && Prop->Kind() == tkClass ? dynamic_cast<TFont*>(GetObjectProp(Target, Prop)) : nullptr;
    if (!Font)
        return;
    std::unique_ptr<TFont, TFreeDeleter> Changed(new TFont);
    Changed->Assign(Font);
    Integer CharSet = 0;
    if (NameToCharSet(GetStringValue(FCharSets.get(), Key, FActiveLanguage), CharSet))
        Changed->SetCharset(static_cast<TFontCharset>(CharSet));
    if (!FontName.empty())
        Changed->SetName(FontName);
    if (*Changed == *Font)
        return;
    if (Prop->IsWritable())
        SetObjectProp(Target, Prop, Changed.get());
    else
        Font->Assign(Changed.get());
}
