// The design-time entry points of the grid translation editor (editors/NewCapt): the component
// editor of every language component, whose eleven verbs in the designer's context menu open one
// store each (a double click opens the captions), and the Object Inspector's editors of the store
// properties, whose "..." opens the editor on that store.
//
// Every entry point hands the component and the store to the grid editor, collects the owner's
// current texts first (BuildList), and after Apply tells the form designer that the form changed
// and applies the active language (ChangeLanguage). The editors of the dialog-caption and locale
// stores neither collect nor apply: those texts are looked up when needed. Cancel changes
// nothing beyond what collecting brought in. An exception inside the grid editor leaves the entry
// point (the environment, or the expert, shows it) after the window is gone.
#pragma once

#include "engine/mlComp.h"
#include "ide/DsgnIntf.h"

// The eleven verbs, in the order the expert relies on: verb 3 is the free strings, 4 the fonts,
// 9 the character sets, 10 the collections. A number outside 0..10 does nothing.
class TCaptionsEditor : public TComponentEditor {
public:
    using TComponentEditor::TComponentEditor;
    // Runs verb Index on the editor's component; returns when the grid editor has closed. A
    // component that is no language component raises EInvalidCast and nothing else happens.
    void ExecuteVerb(Integer Index) override;
    String GetVerb(Integer Index) override;
    Integer GetVerbCount() override;
};

// The store property editors. Each shows "..." and no sub-properties, and its Edit opens the
// grid editor on its store of the first selected component.
//
// TCaptionsProperty also edits the tree-view and list-view items of TmlLangTLV
// (ListView_TreeView_Items): on a property not named exactly "Captions" it edits that property's
// own list as the grid editor's item list.
class TCaptionsProperty : public TClassProperty {
public:
    TPropertyAttributes GetAttributes() override;
    void Edit() override;
};

class THintsProperty : public TClassProperty {
public:
    TPropertyAttributes GetAttributes() override;
    void Edit() override;
};

class TDisplayLabelsProperty : public TClassProperty {
public:
    TPropertyAttributes GetAttributes() override;
    void Edit() override;
};

class TmlStringsProperty : public TClassProperty {
public:
    TPropertyAttributes GetAttributes() override;
    void Edit() override;
};

class TFontsProperty : public TClassProperty {
public:
    TPropertyAttributes GetAttributes() override;
    void Edit() override;
};

class TMultiLinesProperty : public TClassProperty {
public:
    TPropertyAttributes GetAttributes() override;
    void Edit() override;
};

// Neither collects nor applies.
class TDlgsCaptionsProperty : public TClassProperty {
public:
    TPropertyAttributes GetAttributes() override;
    void Edit() override;
};

class TOthersProperty : public TClassProperty {
public:
    TPropertyAttributes GetAttributes() override;
    void Edit() override;
};

// Neither collects nor applies.
class TLocalesProperty : public TClassProperty {
public:
    TPropertyAttributes GetAttributes() override;
    void Edit() override;
};

class TCharSetsProperty : public TClassProperty {
public:
    TPropertyAttributes GetAttributes() override;
    void Edit() override;
};

class TCollectionsProperty : public TClassProperty {
public:
    TPropertyAttributes GetAttributes() override;
    void Edit() override;
};

// What the list editors of a language component share.
// TClassProperty's attributes with "..." added and the sub-properties taken away.
TPropertyAttributes DialogClassAttributes(TPropertyAttributes Inherited);
// The language component an editor was given: the framework's checked typecast, which refuses
// a missing component too (EInvalidCast).
TmlCustomLang* AsLanguageComponent(TPersistent* Instance);
