// A module: a file open in the environment, with its editor buffers and, for a unit with a form,
// the form in its designer. The project source is a module too (without a form).
//
// A unit's buffers: the unit's source (the ".pas", or the ".cpp" of a C++ unit) and, for C++, its
// header. The form lives in the form file beside the unit (".dfm"). Saving writes what the
// module holds to those files, together and atomically; closing drops the module, and every
// interface handed out for it goes inert (EditIntf.h).
#pragma once

#include "ide/EditIntf.h"
#include "ide/FormDefinitionFile.h"
#include "ide/Edition.h"

#include <functional>
#include <memory>
#include <vector>

class TFormDesigner;
class TIdeEnvironment;
class TUnitSource;

// The text of one file as the environment holds it.
class TEditBuffer {
public:
    const String& Text() const { return FText; }
    // Replaces the text and marks the buffer modified.
    void SetText(const String& Value);
    // Sets the text read from the file (not modified).
    void Load(const String& Value);
    bool Modified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }
    Integer LineCount() const;

    // The text changed (any way).
    std::function<void()> OnChange;

private:
    String FText;
    bool FModified = false;
};

class TIdeModule : public std::enable_shared_from_this<TIdeModule> {
public:
    TIdeModule(TIdeEnvironment& Environment, String UnitFile, bool ProjectSource);
    ~TIdeModule();

    TIdeEnvironment& Environment() const { return FEnvironment; }
    // The unit's source file (a full path as on disk).
    const String& UnitFile() const { return FUnitFile; }
    // The C++ header, "" for Pascal and for the project source.
    const String& HeaderFile() const { return FHeaderFile; }
    // The form file, "" for a unit without a form.
    const String& FormFile() const { return FFormFile; }
    String UnitName() const;
    bool IsProjectSource() const { return FProjectSource; }
    // Whether FileName names one of the module's files (ignoring case).
    bool Holds(const String& FileName) const;

    TEditBuffer& Unit() { return FUnit; }
    TEditBuffer& Header() { return FHeader; }
    // Where the form class is declared: the header of a C++ unit, the unit itself in Pascal.
    TEditBuffer& Declarations() { return FHeaderFile.empty() ? FUnit : FHeader; }
    TEditBuffer& Implementation() { return FUnit; }
    const TUnitSource& Source() const { return *FSource; }

    // The form's designer; null for a unit without a form.
    TFormDesigner* Designer() const { return FDesigner.get(); }
    // The name of the form or data module ("" without a form).
    String FormName() const;

    bool FormModified() const { return FFormModified; }
    void SetFormModified(bool Value);
    // Whether anything of the module differs from its files.
    bool Modified() const;

    // Reads the unit (its header and form too) from its files; raises on failure.
    void Load();
    // What the form file and the unit's form class disagree on, as found by Load: components of
    // the form without a field in the class and fields without a component, or a class the unit
    // does not declare. "" when they agree.
    const String& Disagreement() const { return FDisagreement; }
    // Writes the module's files (the form file, the header, the unit) together: raises on
    // failure, leaving every file as it was when the failure came before the files were renamed
    // into place. Notifies ncBeforeSave and ncAfterSave.
    void Save();
    // Takes new file names (Save As): the unit is saved under NewUnitFile, its header and form
    // beside it, with the unit's name changed in its text. Notifies ncModuleRenamed.
    void Rename(const String& NewUnitFile);

    // --- Notifiers ---
    void AddNotifier(TIModuleNotifier* Notifier);
    void RemoveNotifier(TIModuleNotifier* Notifier);
    void Notify(TNotifyCode Code);
    void ComponentRenamed(TComponent* Component, const String& OldName, const String& NewName);

    // The module was closed: its notifiers hear nothing more, its form is gone.
    void Close();
    bool Closed() const { return FClosed; }

private:
    void BufferChanged(TEditBuffer& Buffer);
    String FindDisagreement(const TFormObject& Definition, bool ClassDeclared);

    TIdeEnvironment& FEnvironment;
    String FUnitFile;
    String FHeaderFile;
    String FFormFile;
    bool FProjectSource;
    TEditBuffer FUnit;
    TEditBuffer FHeader;
    std::unique_ptr<TUnitSource> FSource;
    std::unique_ptr<TFormDesigner> FDesigner;
    // How the form file was stored: it is written back alike.
    TFormFileFormat FFormFormat = TFormFileFormat::Binary();
    bool FFormModified = false;
    String FDisagreement;
    std::vector<TIModuleNotifier*> FNotifiers;
    bool FClosed = false;
};
