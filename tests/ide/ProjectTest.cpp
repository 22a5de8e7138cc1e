// Projects on disk in both languages: what the tool services enumerate, file names that differ
// in case, and units added to and removed from the project source.
#include "IdeTestSupport.h"

#include "ide/FormDefinitionFile.h"
#include "ide/UnitSource.h"

namespace {

struct ProjectTest : IdeTest {
    // The vector is passed as the callback's Param and reaches the callback unchanged; returning
    // true continues the enumeration.
    std::vector<TProjectEntry> Enumerated()
    {
        std::vector<TProjectEntry> Entries;
        ToolServices->EnumProjectUnits(
            [](void* Param, const String& File, const String& Unit, const String& Form) {
                static_cast<std::vector<TProjectEntry>*>(Param)->push_back({File, Unit, Form});
                return true;
            },
            &Entries);
        return Entries;
    }
    // One line per entry: the bare file name, the unit name and the form name in quotes, which is
    // empty for units without a form.
    String Described(const std::vector<TProjectEntry>& Entries)
    {
        String Text;
        for (const TProjectEntry& E : Entries)
            Text += ExtractFileName(E.FileName) + " " + E.UnitName + " '" + E.FormName + "'\n";
        return Text;
    }
    String ProjectSourceText() const { return Environment->ProjectSource()->Unit().Text(); }
};

TEST_F(ProjectTest, PascalProjectUnitsAreTheUsesClausesFiles)
{
    OpenExample(TIdeEdition::Delphi3);
    EXPECT_EQ(ToolServices->GetProjectName(), FileIn("Orders.dpr"));
    // The project source comes first, then the units in the order the project lists them. Notices
    // has no form.
    EXPECT_EQ(Described(Enumerated()), "Orders.dpr Orders ''\n"
                                       "Main.pas Main 'frmMain'\n"
                                       "Customer.pas Customer 'frmCustomer'\n"
                                       "Data.pas Data 'dmOrders'\n"
                                       "Notices.pas Notices ''\n");
    EXPECT_EQ(Enumerated()[1].FileName, FileIn("Main.pas")) << "full paths";
    const std::vector<TProjectUnit> Units = Environment->ProjectUnits();
    EXPECT_TRUE(Units[2].DataModule);
    EXPECT_FALSE(Units[0].DataModule);
    EXPECT_TRUE(ToolServices->IsFileOpen(FileIn("Orders.dpr"))) << "the project source is always open";
    // The project source cannot be closed, so CloseFile returns false.
    EXPECT_FALSE(ToolServices->CloseFile(FileIn("Orders.dpr")));
}

// A file that is no project source opens nothing, in either language, and says why.
TEST_F(ProjectTest, AFileThatIsNoProjectIsRefused)
{
    // The length is given explicitly so that the embedded NUL bytes stay in the string.
    const String Picture = String("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    const struct {
        const char* Case;
        TIdeEdition Edition;
        String Source;
    } Cases[] = {
        {"empty Pascal source", TIdeEdition::Delphi3, ""},
        {"a picture as Pascal source", TIdeEdition::Delphi3, Picture},
        {"a unit, not a program", TIdeEdition::Delphi3, "unit Main;\ninterface\nuses Forms;\nimplementation\nend.\n"},
        {"empty C++ source", TIdeEdition::CBuilder5, ""},
        {"random bytes as C++ source", TIdeEdition::CBuilder5, String("\x13\xfe\0\x7f#include x", 14)},
    };
    for (const auto& Row : Cases) {
        OpenExample(Row.Edition);
        // The project is closed before its source is overwritten, so the reopen below reads the
        // new text.
        Environment->CloseProject();
        const bool Pascal = EditionTraits(Row.Edition).Language == slPascal;
        WriteFileAtomically(FileIn(Pascal ? "Orders.dpr" : "Orders.cpp"), Row.Source);
        try {
            // A C++ project is opened through Orders.bpr even though the bad text went into
            // Orders.cpp.
            Environment->OpenProject(FileIn(Pascal ? "Orders.dpr" : "Orders.bpr"));
            ADD_FAILURE() << Row.Case << ": opened";
        } catch (const EProjectError& E) {
            EXPECT_NE(E.Message().find("is not a project"), String::npos) << Row.Case << ": " << E.Message();
        }
        // A refused open leaves no project name and no project source.
        EXPECT_EQ(ToolServices->GetProjectName(), "") << Row.Case;
        EXPECT_EQ(Environment->ProjectSource(), nullptr) << Row.Case;
        // Each row tears down, so the next OpenExample copies a fresh project into a new folder.
        TearDown();
    }
}

TEST_F(ProjectTest, CppProjectUnitsComeWithTheirHeadersTheResourceAndTheProjectFile)
{
    OpenExample(TIdeEdition::CBuilder3);
    EXPECT_EQ(ToolServices->GetProjectName(), FileIn("Orders.bpr"));
    // A C++ project lists each unit followed by its header, puts the resource right after the
    // project source, and lists the .bpr last.
    EXPECT_EQ(Described(Enumerated()), "Orders.cpp Orders ''\n"
                                       "Orders.res Orders ''\n"
                                       "Main.cpp Main 'frmMain'\n"
                                       "Main.h Main ''\n"
                                       "Customer.cpp Customer 'frmCustomer'\n"
                                       "Customer.h Customer ''\n"
                                       "Data.cpp Data 'dmOrders'\n"
                                       "Data.h Data ''\n"
                                       "Notices.cpp Notices ''\n"
                                       "Notices.h Notices ''\n"
                                       "Orders.bpr Orders ''\n");
    EXPECT_TRUE(Environment->ProjectUnits()[2].DataModule);

    int Calls = 0;
    // The callback returns false on its third call; that ends the enumeration and makes
    // EnumProjectUnits return false.
    EXPECT_FALSE(ToolServices->EnumProjectUnits([&](void*, const String&, const String&, const String&) {
        return ++Calls < 3;
    }, nullptr));
    EXPECT_EQ(Calls, 3) << "false ends the enumeration";
}

TEST_F(ProjectTest, FileNamesCompareIgnoringCaseAndKeepTheirNameOnDisk)
{
    OpenExample(TIdeEdition::Delphi3);
    // The name comes back as it is spelled on disk, and as empty when no file matches.
    EXPECT_EQ(FindFileIgnoringCase(FileIn("MAIN.DFM")), FileIn("Main.dfm"));
    EXPECT_EQ(FindFileIgnoringCase(FileIn("main.PAS")), FileIn("Main.pas"));
    EXPECT_EQ(FindFileIgnoringCase(FileIn("NoSuch.pas")), "");

    // Opening a form file opens its unit, so the unit counts as open under any spelling.
    ASSERT_TRUE(ToolServices->OpenFile(FileIn("CUSTOMER.DFM"))) << "a form file stands for its unit";
    EXPECT_TRUE(ToolServices->IsFileOpen(FileIn("customer.pas")));
    // A name without a folder is resolved against the project's folder.
    EXPECT_TRUE(ToolServices->IsFileOpen("Customer.PAS")) << "a name relative to the project's folder";
    // The form name is matched without regard to case.
    TInterfaceRef<TIModuleInterface> Module(ToolServices->GetFormModuleInterface("FRMCUSTOMER"));
    ASSERT_TRUE(Module);
    EXPECT_EQ(TInterfaceRef<TIEditorInterface>(Module->GetEditorInterface())->FileName(), FileIn("Customer.pas"));

    Environment->FindModule(FileIn("Customer.pas"))->Unit().SetText("unit Customer;\r\n");
    // Saving under an upper-case name writes the existing Customer.pas rather than creating a new
    // file.
    ASSERT_TRUE(ToolServices->SaveFile(FileIn("CUSTOMER.PAS")));
    EXPECT_EQ(ReadFileBytes(FileIn("Customer.pas")), "unit Customer;\r\n");
    EXPECT_EQ(FindFileIgnoringCase(FileIn("CUSTOMER.PAS")), FileIn("Customer.pas")) << "no second file";
}

// A unit of its own beside the example's: Customer's files with the names changed.
void WriteExtraUnit(const String& Folder, bool Pascal)
{
    // Copies Customer's form under new names, then writes Extra's sources: only .pas for Pascal,
    // only .cpp and .h for C++.
    TFormObject Form = ReadFormDefinitionFile(Folder + "Customer.dfm").Definition;
    Form.Name = "frmExtra";
    Form.ClassName = "TfrmExtra";
    WriteFormDefinitionFile(Folder + "Extra.dfm", Form);
    for (const char* Ext : {".pas", ".cpp", ".h"}) {
        // Skips .pas for C++ and the two C++ extensions for Pascal.
        if ((Ext == String(".pas")) != Pascal)
            continue;
        String Text = ReadFileBytes(Folder + "Customer" + Ext);
        // Replaces the unit name, the class name and the form name in turn.
        for (auto [Old, New] : {std::pair<const char*, const char*>{"Customer", "Extra"}, {"TfrmCustomer", "TfrmExtra"},
                                {"frmCustomer", "frmExtra"}})
            Text = ReplaceWord(Text, Old, New);
        WriteFileAtomically(Folder + "Extra" + Ext, Text);
    }
}

TEST_F(ProjectTest, AddingAndRemovingUnitsRewritesTheProjectSource)
{
    for (TIdeEdition Edition : {TIdeEdition::Delphi3, TIdeEdition::CBuilder5}) {
        OpenExample(Edition);
        const bool Pascal = Edition == TIdeEdition::Delphi3;
        const String Original = ProjectSourceText();
        WriteExtraUnit(Folder, Pascal);
        // The C++ unit is named in the wrong case; the project still records it as Extra.cpp, as
        // spelled on disk.
        const String Unit = FileIn(Pascal ? "Extra.pas" : "extra.CPP");
        Environment->AddUnitToProject(Unit);
        String Expected = Original;
        // In Pascal the last uses entry's semicolon becomes a comma, followed by the Extra entry
        // with its form, and a CreateForm call goes in just before Application.Run.
        if (Pascal) {
            Expected = StringReplace(Expected, "  Notices in 'Notices.pas';",
                                     "  Notices in 'Notices.pas',\r\n  Extra in 'Extra.pas' {frmExtra};", {});
            Expected = StringReplace(Expected, "  Application.Run;",
                                     "  Application.CreateForm(TfrmExtra, frmExtra);\r\n  Application.Run;", {});
        } else {
            // In C++ a USEFORM line follows the last USEUNIT, and a CreateForm call goes in just
            // before Application->Run.
            Expected = StringReplace(Expected, "USEUNIT(\"Notices.cpp\");\r\n",
                                     "USEUNIT(\"Notices.cpp\");\r\nUSEFORM(\"Extra.cpp\", frmExtra);\r\n", {});
            Expected = StringReplace(Expected, "        Application->Run();",
                                     "        Application->CreateForm(__classid(TfrmExtra), &frmExtra);\r\n"
                                     "        Application->Run();",
                                     {});
        }
        EXPECT_EQ(ProjectSourceText(), Expected);
        EXPECT_EQ(Environment->ProjectUnits().back().FileName, FileIn(Pascal ? "Extra.pas" : "Extra.cpp"));
        EXPECT_EQ(Environment->ProjectUnits().back().FormName, "frmExtra");
        // Adding a unit that is already in the project throws.
        EXPECT_THROW(Environment->AddUnitToProject(Unit), EProjectError) << "a unit goes in once";

        Environment->RemoveUnitFromProject(Unit);
        // Removing the unit restores the project source exactly.
        EXPECT_EQ(ProjectSourceText(), Original);
        // Removing a unit that is not in the project throws.
        EXPECT_THROW(Environment->RemoveUnitFromProject(Unit), EProjectError);
        TearDown();
    }
}

TEST_F(ProjectTest, CloseFileSavesChangesFirstAndATestHookCanRefuse)
{
    OpenExample(TIdeEdition::Delphi3);
    ASSERT_TRUE(ToolServices->OpenFile(FileIn("Notices.pas")));
    Environment->FindModule(FileIn("Notices.pas"))->Unit().SetText("unit Notices;\r\nend.\r\n");

    std::vector<String> Asked;
    // The hook refuses every close and records which file it was asked about.
    Environment->OnCloseQuery = [&](const String& File) {
        Asked.push_back(ExtractFileName(File));
        return false;
    };
    // A refused close returns false, leaves the file open and writes nothing to disk.
    EXPECT_FALSE(ToolServices->CloseFile(FileIn("Notices.pas")));
    EXPECT_TRUE(ToolServices->IsFileOpen(FileIn("Notices.pas")));
    EXPECT_EQ(Asked, std::vector<String>{"Notices.pas"});
    EXPECT_NE(ReadFileBytes(FileIn("Notices.pas")), "unit Notices;\r\nend.\r\n") << "refused: nothing written";

    Environment->OnCloseQuery = nullptr;
    // Without a hook the close goes ahead and saves the changed buffer first.
    EXPECT_TRUE(ToolServices->CloseFile(FileIn("Notices.pas")));
    EXPECT_FALSE(ToolServices->IsFileOpen(FileIn("Notices.pas")));
    EXPECT_EQ(ReadFileBytes(FileIn("Notices.pas")), "unit Notices;\r\nend.\r\n") << "the changes were saved";
    // Closing a file that is not open still counts as success.
    EXPECT_TRUE(ToolServices->CloseFile(FileIn("Notices.pas"))) << "a file that is not open is closed";
    // A missing file fails to open, and the failure reaches Errors through the OnError handler
    // that OpenExample installed.
    EXPECT_FALSE(ToolServices->OpenFile(FileIn("NoSuchUnit.pas")));
    ASSERT_EQ(Errors.size(), 1u) << "the failure is reported";
    EXPECT_NE(Errors[0].find("NoSuchUnit.pas"), String::npos);
}

} // namespace
