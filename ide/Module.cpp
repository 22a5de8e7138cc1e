#include "ide/Module.h"

#include "ide/Environment.h"
#include "ide/FormDesigner.h"
#include "ide/FormDefinitionFile.h"
#include "ide/Project.h"
#include "ide/UnitSource.h"

#include "vcl/SysUtils.h"

#include <algorithm>
#include <regex>

// --- TEditBuffer ---

void TEditBuffer::SetText(const String& Value)
{
    FText = Value;
    FModified = true;
    if (OnChange)
        OnChange();
}

void TEditBuffer::Load(const String& Value)
{
    FText = Value;
    FModified = false;
    if (OnChange)
        OnChange();
}

Integer TEditBuffer::LineCount() const
{
    return static_cast<Integer>(TSourceLines::Split(FText).Lines.size());
}

// --- TIdeModule ---

TIdeModule::TIdeModule(TIdeEnvironment& Environment, String UnitFile, bool ProjectSource)
    : FEnvironment(Environment), FUnitFile(std::move(UnitFile)), FProjectSource(ProjectSource),
      FSource(TUnitSource::For(Environment.Language()))
{
    FUnit.OnChange = [this] { BufferChanged(FUnit); };
    FHeader.OnChange = [this] { BufferChanged(FHeader); };
}

TIdeModule::~TIdeModule()
{
    FDesigner.reset();
}

String TIdeModule::UnitName() const
{
    return ChangeFileExt(ExtractFileName(FUnitFile), "");
}

bool TIdeModule::Holds(const String& FileName) const
{
    return AnsiSameText(FileName, FUnitFile) || (!FHeaderFile.empty() && AnsiSameText(FileName, FHeaderFile)) ||
           (!FFormFile.empty() && AnsiSameText(FileName, FFormFile));
}

String TIdeModule::FormName() const
{
    return FDesigner ? FDesigner->GetRoot()->Name() : String();
}

void TIdeModule::SetFormModified(bool Value)
{
    if (FFormModified == Value)
        return;
    FFormModified = Value;
    FEnvironment.ModuleChanged(*this);
}

bool TIdeModule::Modified() const
{
    return FFormModified || FUnit.Modified() || FHeader.Modified();
}

void TIdeModule::BufferChanged(TEditBuffer&)
{
    FEnvironment.ModuleChanged(*this);
}

void TIdeModule::Load()
{
    FUnit.Load(ReadFileBytes(FUnitFile));
    if (FProjectSource)
        return;
    if (FEnvironment.Language() == slCpp) {
        FHeaderFile = FindFileIgnoringCase(ChangeFileExt(FUnitFile, ".h"));
        if (!FHeaderFile.empty())
            FHeader.Load(ReadFileBytes(FHeaderFile));
    }
    FFormFile = FindFileIgnoringCase(ChangeFileExt(FUnitFile, ".dfm"));
    if (FFormFile.empty())
        return;
    const TFormDefinitionFile File = ReadFormDefinitionFile(FFormFile);
    const String Ancestor = FSource->Ancestor(Declarations().Text(), File.Definition.ClassName);
    FDesigner = std::make_unique<TFormDesigner>(*this, File.Definition, SameText(Ancestor, "TDataModule"));
    FFormFormat = File.Format;
    FDisagreement = FindDisagreement(File.Definition, !Ancestor.empty());
}

namespace {

// The names of the objects that the form class declares fields for: the root's components at
// every depth, but not those it inherits (their fields are the ancestor's) nor those inside a
// frame (the frame's class declares them).
void CollectDeclaredComponents(const TFormObject& Object, std::vector<String>& Names)
{
    for (const TFormObject& Child : Object.Children) {
        if (!Child.Flags.Contains(ffInherited) && !Child.Name.empty())
            Names.push_back(Child.Name);
        if (!Child.Flags.Contains(ffInline))
            CollectDeclaredComponents(Child, Names);
    }
}

bool Contains(const std::vector<String>& Names, const String& Name)
{
    return std::any_of(Names.begin(), Names.end(), [&](const String& N) { return SameText(N, Name); });
}

} // namespace

// A save cut short between the unit and the form file, or an edit of one of them outside the
// environment, leaves them disagreeing; a later rename would then find no field and change
// nothing, so the developer is told when the module opens.
String TIdeModule::FindDisagreement(const TFormObject& Definition, bool ClassDeclared)
{
    const String Unit = ExtractFileName(HeaderFile().empty() ? FUnitFile : FHeaderFile);
    if (!ClassDeclared)
        return Format("%s declares no class %s for the form %s in %s.",
                      {Unit, Definition.ClassName, Definition.Name, ExtractFileName(FFormFile)});
    std::vector<String> Components;
    CollectDeclaredComponents(Definition, Components);
    const std::vector<String> Fields = FSource->DeclaredFields(Declarations().Text(), Definition.ClassName);
    std::vector<String> Lines;
    for (const String& Component : Components)
        if (!Contains(Fields, Component))
            Lines.push_back(Format("The component %s has no field in the class %s.", {Component, Definition.ClassName}));
    for (const String& Field : Fields)
        if (!Contains(Components, Field))
            Lines.push_back(Format("The field %s.%s has no component on the form.", {Definition.ClassName, Field}));
    if (Lines.empty())
        return String();
    String Report = Format("The form file %s and %s do not agree:", {ExtractFileName(FFormFile), Unit});
    for (const String& Line : Lines)
        Report += "\n" + Line;
    return Report;
}

void TIdeModule::Save()
{
    // Everything that can fail short of writing comes first, so that a form that cannot be written
    // leaves every file as it was.
    const String FormBytes = FDesigner ? FormDefinitionBytes(FDesigner->Definition(), FFormFormat) : String();
    Notify(ncBeforeSave);
    // The files are renamed into place together once all are written, so that the form and its
    // unit disagree for no longer than the moment between two renames.
    std::vector<TFileToWrite> Files;
    if (FDesigner)
        Files.push_back(TFileToWrite::Holding(FFormFile, FormBytes));
    if (!FHeaderFile.empty())
        Files.push_back(TFileToWrite::Holding(FHeaderFile, FHeader.Text()));
    Files.push_back(TFileToWrite::Holding(FUnitFile, FUnit.Text()));
    WriteFilesAtomically(Files);
    FUnit.SetModified(false);
    FHeader.SetModified(false);
    FFormModified = false;
    FEnvironment.ModuleChanged(*this);
    Notify(ncAfterSave);
}

void TIdeModule::Rename(const String& NewUnitFile)
{
    const String OldName = UnitName();
    const String NewName = ChangeFileExt(ExtractFileName(NewUnitFile), "");
    if (!IsValidIdent(NewName))
        throw EProjectError("'" + NewName + "' is not a valid unit name");
    if (FEnvironment.Language() == slPascal) {
        // The unit's heading names it: "unit Main;" becomes "unit Week;".
        const std::regex Heading(R"(^(\s*unit\s+))" + EscapeForRegex(OldName) + R"((\s*;))", std::regex::icase);
        TSourceLines Lines = TSourceLines::Split(FUnit.Text());
        for (String& Line : Lines.Lines)
            if (std::regex_search(Line, Heading)) {
                Line = std::regex_replace(Line, Heading, "$1" + NewName + "$2");
                break;
            }
        FUnit.SetText(Lines.Join());
    } else {
        FUnit.SetText(StringReplace(FUnit.Text(), "#include \"" + OldName + ".h\"", "#include \"" + NewName + ".h\"",
                                    {rfReplaceAll, rfIgnoreCase}));
        if (!FHeaderFile.empty()) {
            FHeader.SetText(ReplaceWord(FHeader.Text(), OldName + "H", NewName + "H"));
            FHeaderFile = DiskFileName(ChangeFileExt(NewUnitFile, ".h"));
        }
    }
    FUnitFile = DiskFileName(NewUnitFile);
    if (!FFormFile.empty())
        FFormFile = DiskFileName(ChangeFileExt(NewUnitFile, ".dfm"));
    if (FDesigner)
        FFormModified = true;
    FEnvironment.ModuleChanged(*this);
}

void TIdeModule::AddNotifier(TIModuleNotifier* Notifier)
{
    if (!FClosed && Notifier && std::find(FNotifiers.begin(), FNotifiers.end(), Notifier) == FNotifiers.end())
        FNotifiers.push_back(Notifier);
}

void TIdeModule::RemoveNotifier(TIModuleNotifier* Notifier)
{
    std::erase(FNotifiers, Notifier);
}

// A notifier may remove itself, or others, while it is told: each is told only while registered.
void TIdeModule::Notify(TNotifyCode Code)
{
    const std::vector<TIModuleNotifier*> Told = FNotifiers;
    for (TIModuleNotifier* Notifier : Told)
        if (std::find(FNotifiers.begin(), FNotifiers.end(), Notifier) != FNotifiers.end())
            Notifier->Notify(Code);
}

void TIdeModule::ComponentRenamed(TComponent* Component, const String& OldName, const String& NewName)
{
    const std::vector<TIModuleNotifier*> Told = FNotifiers;
    for (TIModuleNotifier* Notifier : Told)
        if (std::find(FNotifiers.begin(), FNotifiers.end(), Notifier) != FNotifiers.end())
            Notifier->ComponentRenamed(Component, OldName, NewName);
}

void TIdeModule::Close()
{
    FClosed = true;
    FNotifiers.clear();
    FDesigner.reset();
}
