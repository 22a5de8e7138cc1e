// Compiling a unit that a test has rewritten with the compilers of the machine, to show that the
// rewrite left a unit the language still takes: g++ for C++ (syntax only), Free Pascal in its
// Delphi mode for Pascal (no assembler, no linker). Each compile runs in a folder of its own.
#pragma once

#include "vcl/System.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct TCompiler {
    const char* Program;
    const char* Arguments; // before the unit's file name
    const char* FileName;
};

inline const TCompiler GppSyntax{"g++", "-fsyntax-only -x c++", "Unit1.cpp"};
inline const TCompiler FpcDelphi{"fpc", "-Mdelphi -s -FE.", "Fixture.pas"};

inline bool CompilerInstalled(const TCompiler& Compiler)
{
    return std::system(("command -v " + String(Compiler.Program) + " >/dev/null 2>&1").c_str()) == 0;
}

struct TSideFile {
    String Name;
    String Text;
};

// Compiles Source with the side files beside it; empty when it compiled, else the compiler's
// output (or its exit status when it printed nothing).
inline String CompileErrors(const TCompiler& Compiler, const String& Source, const std::vector<TSideFile>& Side = {})
{
    namespace fs = std::filesystem;
    String Pattern = (fs::temp_directory_path() / "tml-compile-XXXXXX").string();
    if (!mkdtemp(Pattern.data()))
        return "cannot make a folder for the compile";
    const fs::path Folder(Pattern);
    std::ofstream(Folder / Compiler.FileName, std::ios::binary) << Source;
    for (const TSideFile& File : Side)
        std::ofstream(Folder / File.Name, std::ios::binary) << File.Text;
    const String Command = "cd '" + Folder.string() + "' && " + Compiler.Program + " " + Compiler.Arguments + " " +
                           Compiler.FileName + " 2>&1";
    String Output;
    int Status = -1;
    if (FILE* Pipe = popen(Command.c_str(), "r")) {
        char Buffer[4096];
        while (const std::size_t Read = std::fread(Buffer, 1, sizeof Buffer, Pipe))
            Output.append(Buffer, Read);
        Status = pclose(Pipe);
    }
    fs::remove_all(Folder);
    if (Status == 0)
        return String();
    return Output.empty() ? "exit status " + std::to_string(Status) : Output;
}
