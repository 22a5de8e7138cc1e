/*
 * Gives each test its own copy of an example project and opens it in an environment of the chosen
 * edition, collecting the errors that environment reports. TearDown undoes this in order: it frees
 * the environment, deletes the copied folder, then resets the headless framework. OpenModule
 * throws when the environment opens nothing, so a test can use the module it gets without checking
 * it.
 */
#include "IdeTestSupport.h"

#include <filesystem>
#include <random>

namespace fs = std::filesystem;

String CopyExampleProject(const String& Language)
{
    // Seeded once per run and shared by every call, so successive calls get different folder
    // names.
    static std::mt19937_64 Random(std::random_device{}());
    const fs::path Folder = fs::temp_directory_path() / ("ide-test-" + std::to_string(Random()));
    fs::create_directories(Folder);
    // The destination already exists, so the recursive copy puts the language folder's contents
    // directly into Folder.
    fs::copy(fs::path(IDE_EXAMPLE_PROJECTS) / Language, Folder, fs::copy_options::recursive);
    // The trailing slash lets callers build paths by appending a bare file name, as FileIn does.
    return Folder.string() + "/";
}

void RemoveFolder(const String& Folder)
{
    std::error_code Ignored;
    fs::remove_all(fs::path(Folder), Ignored);
}

void IdeTest::OpenExample(TIdeEdition Edition)
{
    InitApplication();
    const bool Pascal = EditionTraits(Edition).Language == slPascal;
    Folder = CopyExampleProject(Pascal ? "Pascal" : "Cpp");
    Environment = std::make_unique<TIdeEnvironment>(Edition);
    Environment->OnError = [this](const String& Message) { Errors.push_back(Message); };
    Environment->OpenProject(Folder + (Pascal ? "Orders.dpr" : "Orders.bpr"));
}

void IdeTest::TearDown()
{
    // The environment is freed before its project's files are deleted.
    Environment.reset();
    // Folder is empty only when OpenExample never ran.
    if (!Folder.empty())
        RemoveFolder(Folder);
    Headless::Reset();
}

TIdeModule& IdeTest::OpenModule(const String& FileName)
{
    TIdeModule* Module = Environment->OpenModule(FileIn(FileName));
    if (!Module)
        throw Exception("not opened: " + FileName);
    return *Module;
}
