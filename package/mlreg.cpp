/*
 * Registers the suite with the development environment: eight component classes on one palette
 * page, one component editor for TmlCustomLang and its descendants, and a property editor for each
 * store property by name. Property editors are keyed by the TStrings* type, the class and the
 * property name, so only those published properties of language components get them. The expert is
 * registered between the store editors and the do-not-translate editor.
 */
#include "package/mlreg.h"

#include "package/CaptionsEditor.h"
#include "package/dntcedit.h"

#include "expert/mlLangExpert.h"

#include "engine/mlComp.h"
#include "engine/mlCompFormStorage.h"
#include "engine/mlCompLabel.h"
#include "engine/mlLngLnk.h"
#include "engine/mlLngTLV.h"

#include "editors/mlLangRT.h"
#include "editors/rtimelng.h"

#include "vcl/Palette.h"

namespace mlreg {

// The editors registered for TmlCustomLang serve every kind of language component; the
// dispatcher, the label and the form storage get none.
void Register()
{
    RegisterComponents("Norvexa", {TmlLang::StaticClass(), TmlLangRTSE::StaticClass(), TmlLangRT::StaticClass(),
                                   TmlLangLinked::StaticClass(), TmlLangTLV::StaticClass(),
                                   TmlLangDispatcher::StaticClass(), TmlLabel::StaticClass(),
                                   TmlFormStorage::StaticClass()});
    RegisterComponentEditor(TmlCustomLang::StaticClass(), ComponentEditorClass<TCaptionsEditor>);

    const PTypeInfo StringsType = TypeInfo<TStrings*>();
    TClass Lang = TmlCustomLang::StaticClass();
    RegisterPropertyEditor(StringsType, Lang, "Captions", PropertyEditorClass<TCaptionsProperty>);
    RegisterPropertyEditor(StringsType, Lang, "Hints", PropertyEditorClass<THintsProperty>);
    RegisterPropertyEditor(StringsType, Lang, "DisplayLabels", PropertyEditorClass<TDisplayLabelsProperty>);
    RegisterPropertyEditor(StringsType, Lang, "Strings", PropertyEditorClass<TmlStringsProperty>);
    RegisterPropertyEditor(StringsType, Lang, "Fonts", PropertyEditorClass<TFontsProperty>);
    RegisterPropertyEditor(StringsType, Lang, "MultiLines", PropertyEditorClass<TMultiLinesProperty>);
    RegisterPropertyEditor(StringsType, Lang, "DlgsCaptions", PropertyEditorClass<TDlgsCaptionsProperty>);
    RegisterPropertyEditor(StringsType, Lang, "OtherStrings", PropertyEditorClass<TOthersProperty>);
    RegisterPropertyEditor(StringsType, Lang, "Locales", PropertyEditorClass<TLocalesProperty>);
    RegisterPropertyEditor(StringsType, Lang, "CharSets", PropertyEditorClass<TCharSetsProperty>);
    RegisterPropertyEditor(StringsType, Lang, "Collections", PropertyEditorClass<TCollectionsProperty>);

    // The expert of the environment's edition, with its menu item.
    ExpRegister();

    // Bound like the store editors, on TmlCustomLang, so each language component's DoNotTranslate
    // opens the exclusion dialog.
    RegisterPropertyEditor(StringsType, Lang, "DoNotTranslate", PropertyEditorClass<TDNTProperty>);
    // The item list reuses the captions editor; it is bound on TmlLangTLV rather than on
    // TmlCustomLang.
    RegisterPropertyEditor(StringsType, TmlLangTLV::StaticClass(), "ListView_TreeView_Items",
                           PropertyEditorClass<TCaptionsProperty>);
}

} // namespace mlreg
