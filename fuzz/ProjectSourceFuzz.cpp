// The environment's project readers under the fuzzer: the first byte picks the language ("0":
// the rest is a Pascal project's .dpr and its uses clause; anything else: a C++ project's .cpp
// beside its .bpr, read line by line), the rest is the project source. Any source is refused
// with EProjectError or read into units whose files are full paths; a unit added to a source
// that reads is among its units afterwards, and removing it again gives the units read before.
#include "fuzz/FuzzSupport.h"

#include "ide/Project.h"

#include "vcl/SysUtils.h"

#include <algorithm>
#include <cstdint>

using fuzz::Require;

namespace {

bool SameUnits(const std::vector<TProjectUnit>& A, const std::vector<TProjectUnit>& B)
{
    return std::equal(A.begin(), A.end(), B.begin(), B.end(), [](const TProjectUnit& X, const TProjectUnit& Y) {
        return X.FileName == Y.FileName && X.FormName == Y.FormName && X.UnitName == Y.UnitName;
    });
}

std::vector<TProjectUnit> UnitsWithout(std::vector<TProjectUnit> Units, const String& FileName)
{
    Units.erase(std::remove_if(Units.begin(), Units.end(), [&](const TProjectUnit& U) { return U.FileName == FileName; }),
                Units.end());
    return Units;
}

void CheckAddAndRemove(const TProject& Project, const String& Source, const std::vector<TProjectUnit>& Units)
{
    const bool Pascal = Project.Language() == slPascal;
    TProjectUnit Added;
    Added.UnitName = "Fuzzadded";
    Added.FileName = Project.FullName(Pascal ? "Fuzzadded.pas" : "Fuzzadded.cpp");
    Added.FormName = "frmFuzzadded";
    String With;
    try {
        With = Project.AddUnit(Source, Added, "TfrmFuzzadded");
    } catch (const EProjectError&) {
        return;
    }
    const std::vector<TProjectUnit> After = Project.Units(With);
    Require(std::any_of(After.begin(), After.end(), [&](const TProjectUnit& U) { return U.FileName == Added.FileName; }),
            "an added unit is among the project's units");
    const String Without = Project.RemoveUnit(With, Added, "TfrmFuzzadded");
    Require(SameUnits(Project.Units(Without), UnitsWithout(Units, Added.FileName)),
            "removing the added unit gives the units read before");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    if (Size == 0)
        return 0;
    static const fuzz::TScratchFolder Folder("project-fuzz");
    const bool Pascal = Data[0] == '0';
    const String Source(reinterpret_cast<const char*>(Data) + 1, Size - 1);
    const String ProjectFile = Folder.File(Pascal ? "Fuzz.dpr" : "Fuzz.bpr");
    WriteFileAtomically(ProjectFile, Pascal ? Source : String("PROJECT = Fuzz.exe\r\n"));
    if (!Pascal)
        WriteFileAtomically(Folder.File("Fuzz.cpp"), Source);
    try {
        const TProject Project(ProjectFile, Pascal ? slPascal : slCpp);
        try {
            Project.CheckSource(Source);
        } catch (const EProjectError&) {
        }
        const std::vector<TProjectUnit> Units = Project.Units(Source);
        for (const TProjectUnit& Unit : Units)
            Require(!Unit.FileName.empty() && Unit.FileName[0] == '/', "a unit's file is a full path");
        Require(Project.Entries(Source).size() >= Units.size() + 1, "the entries hold the source and every unit");
        CheckAddAndRemove(Project, Source, Units);
    } catch (const EProjectError&) {
    }
    return 0;
}
