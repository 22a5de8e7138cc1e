// What the environment's tests share: a fresh copy of an example project in a folder of its own,
// an environment of the edition that opens it, the errors it reported, and a reference watch.
#pragma once

#include "ide/Environment.h"
#include "ide/FormDesigner.h"

#include "vcl/Headless.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <memory>

// A copy of examples/IdeProjects/<Language> (as the build made it, binary form files included)
// in a new temporary folder; returns the folder with a trailing "/".
String CopyExampleProject(const String& Language);
void RemoveFolder(const String& Folder);

struct IdeTest : ::testing::Test {
    // Opens a copy of the example project of Edition's language.
    void OpenExample(TIdeEdition Edition);
    void TearDown() override;

    TIdeModule& OpenModule(const String& FileName);
    String FileIn(const String& Name) const { return Folder + Name; }

    std::unique_ptr<TIdeEnvironment> Environment;
    String Folder;
    std::vector<String> Errors;
};

// Counts the interface objects made since it was made: a command that released everything it
// was given leaves Made() at 0.
class TInterfaceWatch {
public:
    TInterfaceWatch() : FStart(TInterface::LiveCount()) {}
    Integer Made() const { return TInterface::LiveCount() - FStart; }

private:
    Integer FStart;
};
