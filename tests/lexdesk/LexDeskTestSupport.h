// Shared by the dictionary manager's tests: a scratch folder per test, a registry of its own, and
// the main window created headless on a command line.
#pragma once

#include "_lexdsk.h"

#include "vcl/Headless.h"
#include "vcl/RegistryStore.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

class TTempFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* Info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test programs of other builds may run the same test at the same time.
        FFolder = std::filesystem::temp_directory_path() /
                  (String("lexdesk-") + Info->test_suite_name() + "-" + Info->name() + "-" +
                   std::to_string(std::random_device()()));
        std::filesystem::remove_all(FFolder);
        std::filesystem::create_directories(FFolder);
    }
    void TearDown() override
    {
        std::error_code Ignored;
        std::filesystem::permissions(FFolder, std::filesystem::perms::all, Ignored);
        std::filesystem::remove_all(FFolder, Ignored);
    }
    String Folder() const { return FFolder.string(); }
    String File(const String& Name) const { return (FFolder / Name).string(); }

private:
    std::filesystem::path FFolder;
};

// The main window on a command line, with an empty registry and the headless backend's records
// cleared; the current folder is the test's folder (New names its files there).
class TLexDeskTest : public TTempFolderTest {
protected:
    void SetUp() override
    {
        TTempFolderTest::SetUp();
        InitApplication();
        RegisterLexDeskClasses();
        Headless::Reset();
        Registry = RegistryStore::UseMemory();
        FOldDir = std::filesystem::current_path();
        std::filesystem::current_path(Folder());
    }
    void TearDown() override
    {
        CloseWindow();
        Headless::Reset();
        RegistryStore::Reset();
        std::filesystem::current_path(FOldDir);
        TTempFolderTest::TearDown();
    }
    // Creates the window as the program does for these arguments.
    TfrmLexDesk* Start(const std::vector<String>& Args = {})
    {
        std::vector<String> CommandLine{File("bin/lexdesk")};
        CommandLine.insert(CommandLine.end(), Args.begin(), Args.end());
        SetCommandLine(CommandLine);
        Window.reset(new TfrmLexDesk(nullptr));
        Window->Show();
        return Window.get();
    }
    void CloseWindow()
    {
        Window.reset();
        if (Application)
            Application->OnHint = nullptr;
    }
    // Writes a dictionary through the writer: Rows[0] are the names.
    void WriteDictionary(const String& Path, const std::vector<std::vector<String>>& Rows);
    // Writes Rows to "d.dic", starts the window on it and gives the grid the focus.
    TfrmLexDesk* StartOn(const std::vector<std::vector<String>>& Rows);
    static void SetCurrentCell(TfrmLexDesk* W, Integer ACol, Integer ARow)
    {
        W->sgReposit->SetRow(ARow);
        W->sgReposit->SetCol(ACol);
    }

    std::shared_ptr<TMemoryRegistryStore> Registry;
    std::unique_ptr<TfrmLexDesk, TFreeDeleter> Window;

private:
    std::filesystem::path FOldDir;
};

// The grid's texts, row by row.
std::vector<std::vector<String>> GridRows(const TStringGrid& Grid);
// The grid's column widths (-1 for a hidden column).
std::vector<Integer> ColumnWidths(const TfrmLexDesk& W);
