// A project on disk, as the environment opens it.
//
// Pascal (the Delphi 3 edition): the project file is the project source "Project1.dpr"; its uses
// clause names the project's units with their files and forms:
//
//   uses
//     Forms,
//     Unit1 in 'Unit1.pas' {Form1},
//     Unit3 in 'Unit3.pas' {DataModule1: TDataModule},
//     Unit4 in 'Unit4.pas';
//
// C++ (the C++Builder editions): the project file "Project1.bpr" stands beside the project source
// "Project1.cpp", whose lines name the units, their forms and the resource file:
//
//   USERES("Project1.res");
//   USEFORM("Unit1.cpp", Form1);
//   USEFORM("Unit3.cpp", DataModule1); /* TDataModule: File Type */
//   USEUNIT("Unit4.cpp");
//
// Either project source also creates the forms (Application.CreateForm / Application->CreateForm)
// before the application runs. The project keeps no copy of the source: the environment holds it
// in the project source's editor buffer, and every question here reads the text it is given.
//
// File names are taken as the platform takes them: relative to the project's folder, "\" as a
// folder separator, and without regard to case (FindFileIgnoringCase).
#pragma once

#include "ide/Edition.h"

#include <vector>

VCL_EXCEPTION(EProjectError, Exception);

// The file on disk whose name equals FileName ignoring case, folder by folder (the name itself
// when it exists as given); "" when there is none.
String FindFileIgnoringCase(const String& FileName);
// FindFileIgnoringCase, or FileName itself for a file that does not exist yet.
String DiskFileName(const String& FileName);

struct TProjectUnit {
    String UnitName;
    // The unit's source file, a full path.
    String FileName;
    // "" for a unit without a form.
    String FormName;
    bool DataModule = false;
};

// One answer of the environment's enumeration of the project's units.
struct TProjectEntry {
    String FileName;
    String UnitName;
    String FormName;
};

class TProject {
public:
    // Opens the project of the file a user chose: the ".dpr" (Pascal); the ".bpr" or the project's
    // ".cpp" (C++). Raises EProjectError when the project source is missing or is not of the
    // language's kind.
    TProject(const String& FileName, TSourceLanguage Language);

    // The file opened: the ".dpr" or the ".bpr".
    const String& FileName() const { return FFileName; }
    // The project source: the ".dpr" or the project's ".cpp".
    const String& SourceFile() const { return FSourceFile; }
    String Folder() const;
    // "Project1".
    String Name() const;
    TSourceLanguage Language() const { return FLanguage; }

    // Raises EProjectError when Source is no project source (an empty file, other bytes, a
    // picture): a Pascal one begins with "program" or "library", a C++ one names its units
    // (USEFORM, USEUNIT ...) or holds the program's entry point.
    void CheckSource(const String& Source) const;
    // The units the project source Source names, in its order.
    std::vector<TProjectUnit> Units(const String& Source) const;
    // The project source, then each unit in order (C++: each unit followed by its header, the
    // resource file where the source names it, and the project file last).
    std::vector<TProjectEntry> Entries(const String& Source) const;
    // The full path of a file the project names.
    String FullName(const String& Named) const;

    // The project source with a unit added (and its form created at start), or removed.
    String AddUnit(const String& Source, const TProjectUnit& Unit, const String& FormClass) const;
    String RemoveUnit(const String& Source, const TProjectUnit& Unit, const String& FormClass) const;
    // The project source after a form (and its class) got a new name.
    String RenameForm(const String& Source, const String& OldForm, const String& NewForm, const String& OldClass,
                      const String& NewClass) const;
    // The project source after a unit was saved under a new file name.
    String RenameUnitFile(const String& Source, const TProjectUnit& Unit, const String& NewFileName) const;

private:
    String RelativeName(const String& FullName) const;

    String FFileName;
    String FSourceFile;
    TSourceLanguage FLanguage;
};
