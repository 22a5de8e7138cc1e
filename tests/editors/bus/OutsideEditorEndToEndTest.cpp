// TmlLangRTSE with the real outside translation editor on a private session bus
// (tests/ltfeditor/run-ltfeditor-tests.sh starts the bus, names the ltfeditor program and the file
// of the script the started editor runs): the component saves its stores, the bus starts the
// editor, the script changes a text and closes, and the component loads the file back. Nothing
// registers the editor's class in this process, so every call goes over the bus.
#include "editors/rtimelng.h"

#include "engine/mlTranslationFile.h"

#include "vcl/Headless.h"
#include "vcl/StdCtrls.h"

#include "BusTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using Lines = std::vector<String>;

class OutsideEditorEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        Headless::Reset();
        // As an installation does: the program registers itself and its bus activation.
        ASSERT_EQ(WaitForExit(Spawn({ServerProgram(), "/RegServer"}, false).Pid), 0);
        char Template[] = "/tmp/outside-editor-test.XXXXXX";
        ASSERT_NE(mkdtemp(Template), nullptr);
        Folder = Template;

        Owner.reset(new TForm(nullptr, CreateNew));
        Owner->SetName("Form1");
        auto* Button = new TButton(Owner.get());
        Button->SetName("Button1");
        Button->SetParent(Owner.get());
        Lang = new TmlLangRTSE(Owner.get());
        Lang->SetName("mlLang1");
        Lang->SetNumLang(2);
        Lang->LangNames()->SetCommaText("ENGLISH,GERMAN");
        Lang->SetLTFFile(Folder + "/app.ltf");
        Lang->Captions()->Clear();
        Lang->Captions()->Add("TForm\tMain\tHaupt\t");
        Lang->Captions()->Add("Button1\tOK\tJa\t");
    }
    void TearDown() override
    {
        Owner.reset();
        std::filesystem::remove_all(Folder);
        Headless::Reset();
    }

    static void WriteScript(const String& Script) { WriteFileAtomically(std::getenv("LTFEDITOR_SCRIPT"), Script); }

    // Every store, in type order.
    std::vector<Lines> Stores() const
    {
        std::vector<Lines> Result;
        for (Integer Type = 0; Type < StringsTypeCount; ++Type)
            if (TStrings* Store = Lang->GetPropListByType(static_cast<TStringsType>(Type)))
                Result.push_back(Store->ToVector());
        return Result;
    }

    String Folder;
    std::unique_ptr<TForm, TFreeDeleter> Owner;
    TmlLangRTSE* Lang = nullptr;
};

TEST_F(OutsideEditorEndToEnd, ATextHoldingTheDelimiterIsRefusedAndEveryOtherComesBackFromTheEditor)
{
    WriteScript("set Captions TForm.Button1 2 Jawohl\n"
                "save\n"
                "close\n");
    Lang->Strings()->Add("SChoice\tYes~No\tJa\t");
    try {
        Lang->EditStrings("Strings", '~');
        ADD_FAILURE() << "handed over";
    } catch (const EUnwritableText& E) {
        EXPECT_NE(E.Message().find("language 1 of \"SChoice\" in the store \"Strings\" holds the file delimiter \"~\""),
                  String::npos)
            << E.Message();
    }
    EXPECT_FALSE(FileExists(Lang->LTFFile())) << "nothing written";

    // The awkward texts a file can carry, each in its place (the default dialog captions hold
    // "|Solid").
    Lang->Strings()->Clear();
    for (const char* Line :
         {"SChoice\tYes|No\tJa oder Nein\t", "SQuote\tIt`s \"OK\"\t100% sicher\t", "SEquals\ta=b\t[x]\t",
          "SBreak\tTwo\r\nlines\tZwei\nZeilen\t", "SUnicode\tGr\xC3\xBC\xC3\x9F" "e \xE2\x9C\x93\t\t"})
        Lang->Strings()->Add(Line);
    Lang->Hints()->Add("Button1\tPress; it's safe\t#1 Taste\t");
    std::vector<Lines> Expected = Stores();
    Expected[0][1] = "Button1\tOK\tJawohl\t";

    Lang->EditStrings("Strings", '~');
    EXPECT_EQ(Stores(), Expected) << "the text the editor changed, and every other as it was";
    EXPECT_NE(ReadFileBytes(Lang->LTFFile()).find("TForm.Button1=OK~Jawohl~"), String::npos);
}

} // namespace

int main(int argc, char** argv)
{
    SetCommandLine(argc, argv);
    if (!RunsOnPrivateBus() || !std::getenv("LTFEDITOR_SCRIPT")) {
        std::fprintf(stderr, "Run through tests/ltfeditor/run-ltfeditor-tests.sh, which starts a private session bus.\n");
        return 2;
    }
    InitApplication();
    RegisterStdCtrls();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
