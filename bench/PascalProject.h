// A Pascal project of closed units for the expert's benchmarks, written into a folder of its own
// under the temporary folder: Unit1 ... UnitN, each with its form file, in a project that uses them.
#pragma once

#include "vcl/SysUtils.h"

#include <filesystem>
#include <functional>
#include <string>

// Writes the project and returns its project file. UnitText and FormFile give unit N's source and
// the bytes of its form file.
inline String WritePascalProject(const String& FolderName, int Units, const std::function<String(int)>& UnitText,
                                 const std::function<String(int)>& FormFile)
{
    namespace fs = std::filesystem;
    const fs::path Folder = fs::temp_directory_path() / FolderName;
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    String Project = "program Bench;\r\n\r\nuses\r\n  Forms";
    for (int I = 1; I <= Units; ++I) {
        const String N = std::to_string(I);
        Project += ",\r\n  Unit" + N + " in 'Unit" + N + ".pas' {Form" + N + "}";
        WriteFileAtomically((Folder / ("Unit" + N + ".pas")).string(), UnitText(I));
        WriteFileAtomically((Folder / ("Unit" + N + ".dfm")).string(), FormFile(I));
    }
    Project += ";\r\n\r\n{$R *.RES}\r\n\r\nbegin\r\n  Application.Initialize;\r\n  Application.Run;\r\nend.\r\n";
    const String File = (Folder / "Bench.dpr").string();
    WriteFileAtomically(File, Project);
    return File;
}
