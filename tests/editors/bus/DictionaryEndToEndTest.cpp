// The grid translation editor with the real dictionary manager on a private session bus
// (tests/vcl/automation/run-bus-tests.sh starts the bus and names the lexdesk program): the
// editor's toggle starts lexdesk, Add all fills its dictionary, Translate all and Get translation
// fill the grid back from it, and the editor closes. The dictionary on disk then holds what was
// added. Nothing registers the server's class in this process, so every call goes over the bus.
#include "_lexdsk.h"
#include "dictintf.h"
#include "mldict.h"

#include "editors/NewCapt.h"

#include "vcl/ComObj.h"
#include "vcl/Headless.h"
#include "vcl/Registry.h"
#include "vcl/StdCtrls.h"

#include "BusTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

class DictionaryEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        Headless::Reset();
        // As an installation does: the program registers itself and its bus activation.
        ASSERT_EQ(WaitForExit(Spawn({ServerProgram(), "/RegServer"}, false).Pid), 0);
        // The dictionary that a start for a client opens, with one unrelated pair.
        File = IncludeTrailingPathDelimiter(std::getenv("XDG_DATA_HOME")) + "default.dic";
        DeleteFile(File);
        std::unique_ptr<TDictionary, TFreeDeleter> Dictionary(new TDictionary(File));
        Dictionary->AddLang(Utf8ToUtf16("EN"));
        Dictionary->AddLang(Utf8ToUtf16("DE"));
        Dictionary->ItemList(0)->Add("Cancel");
        Dictionary->ItemList(1)->Add("Abbrechen");
        Dictionary->SaveFile();
        WriteRegString("", "DefaultDictionary", File);

        Owner.reset(new TForm(nullptr, CreateNew));
        Owner->SetName("Form1");
        for (const char* Name : {"Button1", "Button2"}) {
            auto* Button = new TButton(Owner.get());
            Button->SetName(Name);
            Button->SetParent(Owner.get());
        }
        Lang = new TmlLang(Owner.get());
        Lang->SetName("mlLang1");
        Lang->SetNumLang(3);
        Lang->LangNames()->SetCommaText("EN,DE,FR");
        Lang->Captions()->Clear();
        Lang->Captions()->Add("Button1\tYes\tJa\tOui\t");
        Lang->Captions()->Add("Button2\tNo\tNein\tNon\t");
    }
    void TearDown() override
    {
        Owner.reset();
        NewCapt::ResetHandOver();
        Headless::Reset();
    }

    // Opens the editor on the captions; Act runs while it is shown, and Cancel closes it.
    void Edit(const std::function<void(TDlgForm&)>& Act)
    {
        NewCapt::ResetHandOver();
        NewCapt::Comp = Lang;
        NewCapt::ACaption = "Captions";
        NewCapt::AStringsType = stCaptions;
        bool Acted = false;
        Headless::OnModal("TDlgForm", [&](TCustomForm& Form) {
            Acted = true;
            auto& Editor = dynamic_cast<TDlgForm&>(Form);
            Act(Editor);
            Headless::Click(Editor.sbCancel);
        });
        NewCapt::ShowDesigner(Lang->Captions());
        EXPECT_TRUE(Acted);
    }

    String File;
    std::unique_ptr<TForm, TFreeDeleter> Owner;
    TmlLang* Lang = nullptr;
};

std::vector<String> Texts(const TDlgForm& Form, Integer Row)
{
    std::vector<String> Cells;
    for (Integer Col = 1; Col < Form.Grid1->ColCount(); ++Col)
        Cells.push_back(Form.Grid1->Cells(Col, Row));
    return Cells;
}

TEST_F(DictionaryEndToEnd, AGridEditorStartsLexdeskAddsAllGetsTranslationsAndCloses)
{
    Edit([&](TDlgForm& Form) {
        ASSERT_TRUE(Form.sbDictMan->Enabled()) << "lexdesk registered itself";
        Headless::Click(Form.sbDictMan);
        ASSERT_FALSE(Form.DictServer().IsEmpty());
        EXPECT_EQ(Form.DictServer().Call("GetTranslation", {"EN", "DE", "Cancel"}).AsString(), "Abbrechen")
            << "the started lexdesk opened its default dictionary";

        Headless::Click(Form.sbDictAddAll);
        EXPECT_TRUE(Headless::Boxes().empty());
        EXPECT_EQ(Form.DictServer().Call("GetTranslation", {"DE", "FR", "Nein"}).AsString(), "Non");

        // The translations emptied, and filled back from the dictionary.
        for (Integer Row = 1; Row <= 2; ++Row)
            for (Integer Col = 2; Col <= 3; ++Col)
                Form.Grid1->SetCells(Col, Row, "");
        Headless::Click(Form.sbDictAuto);
        EXPECT_EQ(Texts(Form, 1), (std::vector<String>{"Yes", "Ja", "Oui"}));
        EXPECT_EQ(Texts(Form, 2), (std::vector<String>{"No", "Nein", "Non"}));

        Form.Grid1->SetCells(1, 2, "");
        Form.Grid1->SetCol(1);
        Form.Grid1->SetRow(2);
        Headless::Click(Form.sbDictFind);
        EXPECT_EQ(Form.Grid1->Cells(1, 2), "No");
        EXPECT_TRUE(Headless::Boxes().empty());
    });
    // Every add was saved by lexdesk: the file holds the three languages and the pairs.
    std::unique_ptr<TDictionary, TFreeDeleter> Saved(new TDictionary(File));
    ASSERT_EQ(Saved->LangCount(), 3);
    const Integer En = Saved->Languages()->IndexOf("EN");
    const Integer Fr = Saved->Languages()->IndexOf("FR");
    ASSERT_GE(En, 0);
    ASSERT_GE(Fr, 0);
    const Integer No = TDictionary::IndexOfText(Saved->ItemList(En), "No");
    ASSERT_GE(No, 0);
    EXPECT_EQ(Saved->ItemList(Fr)->Strings(No), "Non");
}

} // namespace

int main(int argc, char** argv)
{
    SetCommandLine(argc, argv);
    if (!RunsOnPrivateBus())
        return 2;
    InitApplication();
    RegisterStdCtrls();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
