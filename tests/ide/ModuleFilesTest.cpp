// A module's files on disk: saved together, so that a save that fails on any of them leaves all of
// them as they were, and checked against each other when the module opens, so that a form file
// and a unit that disagree (a save cut short, an edit outside the environment) are reported.
#include "IdeTestSupport.h"

#include "ide/FormDefinitionFile.h"

#include <algorithm>
#include <csignal>
#include <filesystem>

#include <sys/resource.h>

namespace {

struct ModuleFilesTest : IdeTest {
    std::vector<String> FolderEntries() const
    {
        std::vector<String> Names;
        for (const auto& Entry : std::filesystem::directory_iterator(Folder))
            Names.push_back(Entry.path().filename().string());
        std::sort(Names.begin(), Names.end());
        return Names;
    }
    void ReplaceInFile(const String& Name, const String& Old, const String& New)
    {
        const String Text = ReadFileBytes(FileIn(Name));
        ASSERT_NE(Text.find(Old), String::npos) << Old;
        WriteFileAtomically(FileIn(Name), StringReplace(Text, Old, New, {}));
    }
    void ChangeForm(const String& Name, const std::function<void(TFormObject&)>& Change)
    {
        TFormDefinitionFile File = ReadFormDefinitionFile(FileIn(Name));
        Change(File.Definition);
        WriteFormDefinitionFile(FileIn(Name), File.Definition, File.Format);
    }
};

TEST_F(ModuleFilesTest, AFormAndAUnitThatDisagreeAreReportedWhenTheModuleOpens)
{
    struct Case {
        const char* Name;
        TIdeEdition Edition;
        std::function<void(ModuleFilesTest&)> Change;
        const char* Report; // "" for none
    };
    const Case Cases[] = {
        {"they agree", TIdeEdition::Delphi3, [](ModuleFilesTest&) {}, ""},
        {"a field renamed in the unit only", TIdeEdition::Delphi3,
         [](ModuleFilesTest& T) { T.ReplaceInFile("Main.pas", "    btnNew: TButton;", "    btnAdd: TButton;"); },
         "The form file Main.dfm and Main.pas do not agree:\n"
         "The component btnNew has no field in the class TfrmMain.\n"
         "The field TfrmMain.btnAdd has no component on the form."},
        {"a component renamed in the form only, inside a panel", TIdeEdition::CBuilder5,
         [](ModuleFilesTest& T) {
             T.ChangeForm("Main.dfm", [](TFormObject& Form) { Form.Children[2].Children[0].Name = "btnAdd"; });
         },
         "The form file Main.dfm and Main.h do not agree:\n"
         "The component btnAdd has no field in the class TfrmMain.\n"
         "The field TfrmMain.btnNew has no component on the form."},
        {"the form renamed in the form file only", TIdeEdition::Delphi3,
         [](ModuleFilesTest& T) {
             T.ChangeForm("Main.dfm", [](TFormObject& Form) {
                 Form.ClassName = "TfrmWeek";
                 Form.Name = "frmWeek";
             });
         },
         "Main.pas declares no class TfrmWeek for the form frmWeek in Main.dfm."},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        OpenExample(C.Edition);
        C.Change(*this);
        EXPECT_TRUE(ToolServices->OpenFile(FileIn(C.Edition == TIdeEdition::Delphi3 ? "Main.pas" : "Main.cpp")))
            << "the module opens all the same";
        EXPECT_EQ(Errors, String(C.Report).empty() ? std::vector<String>{} : std::vector<String>{C.Report});
        TearDown();
        Errors.clear();
    }
}

// Files larger than a limit cannot be written while it lasts, as on a full disk.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t Bytes) : FHandler(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &FSaved);
        struct rlimit Small = FSaved;
        Small.rlim_cur = Bytes;
        ::setrlimit(RLIMIT_FSIZE, &Small);
    }
    ~TFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &FSaved);
        std::signal(SIGXFSZ, FHandler);
    }

private:
    struct rlimit FSaved {};
    void (*FHandler)(int);
};

// A save renames the module's files into place only when all are written: one that cannot be
// written, whichever it is, leaves the form file and the unit as they were, and no temporary file.
TEST_F(ModuleFilesTest, ASaveThatFailsOnAnyOfTheFilesLeavesThemAllAsTheyWere)
{
    constexpr rlim_t Limit = 8192;
    struct Case {
        TIdeEdition Edition;
        const char* Unit;
        const char* Failing;
        std::vector<const char*> Files;
    };
    const Case Cases[] = {
        {TIdeEdition::Delphi3, "Main.pas", "Main.pas", {"Main.dfm", "Main.pas"}},
        {TIdeEdition::CBuilder3, "Main.cpp", "Main.h", {"Main.dfm", "Main.h", "Main.cpp"}},
        {TIdeEdition::CBuilder3, "Main.cpp", "Main.cpp", {"Main.dfm", "Main.h", "Main.cpp"}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Failing);
        OpenExample(C.Edition);
        TIdeModule& Module = OpenModule(C.Unit);
        std::vector<String> Before;
        for (const char* File : C.Files)
            Before.push_back(ReadFileBytes(FileIn(File)));
        const std::vector<String> Entries = FolderEntries();

        // A rename changes the form file and the class; the failing file grows past the limit.
        Module.Designer()->GetRoot()->FindComponent("btnNew")->SetName("btnAdd");
        TEditBuffer& Failing = String(C.Failing).ends_with(".h") ? Module.Header() : Module.Unit();
        Failing.SetText(Failing.Text() + "//" + String(Limit, 'x') + "\r\n");
        {
            TFileSizeLimit Full(Limit);
            EXPECT_THROW(Environment->SaveModule(Module), EWriteError);
        }
        for (std::size_t I = 0; I < C.Files.size(); ++I)
            EXPECT_EQ(ReadFileBytes(FileIn(C.Files[I])), Before[I]) << C.Files[I] << " was written";
        EXPECT_EQ(FolderEntries(), Entries) << "no temporary file is left";
        EXPECT_TRUE(Module.Modified());

        Environment->SaveModule(Module);
        EXPECT_NE(ReadFileBytes(FileIn(C.Failing)).find(String(Limit, 'x')), String::npos);
        EXPECT_EQ(ReadFormDefinitionFile(FileIn("Main.dfm")).Definition.Children[2].Children[0].Name, "btnAdd");
        TearDown();
    }
}

} // namespace
