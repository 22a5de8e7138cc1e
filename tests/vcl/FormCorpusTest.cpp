// The corpus of form files (tests/data/forms/corpus/, or the folder VCL_FORM_CORPUS names, to try
// one's own): each file is read, loaded into components (placeholders for unknown classes), written
// back in the layout it was stored in and compared byte for byte; a text form converted to a
// binary form file and back gives its own text again. The root is a form, a frame or a data module
// as the file's subfolder says (forms/, frames/, datamodules/), as the unit would on the platform.
#include "FormClassesTestSupport.h"
#include "vcl/ActnList.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/FormFiles.h"
#include "vcl/Forms.h"
#include "vcl/Grids.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

fs::path CorpusFolder()
{
    const char* Own = std::getenv("VCL_FORM_CORPUS");
    return Own && *Own ? fs::path(Own) : fs::path(TML_TEST_DATA) / "forms" / "corpus";
}

TComponent* NewRoot(const fs::path& File)
{
    const String Kind = File.parent_path().filename().string();
    if (Kind == "frames")
        return new TFrame(nullptr);
    if (Kind == "datamodules")
        return new TDataModule(nullptr, 0);
    return new TForm(nullptr, 0);
}

// The offset and a few bytes either side of the first difference, for the failure message.
String FirstDifference(const String& Expected, const String& Actual)
{
    size_t At = 0;
    while (At < Expected.size() && At < Actual.size() && Expected[At] == Actual[At])
        ++At;
    const size_t From = At > 40 ? At - 40 : 0;
    return "first difference at byte " + IntToStr(Int64(At)) + "\nexpected: " + Expected.substr(From, 100) +
           "\nwritten:  " + Actual.substr(From, 100);
}

class FormCorpusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterFormClasses();
    }
};

TEST_F(FormCorpusTest, EveryFormFileLoadsIntoComponentsAndWritesBackByteForByte)
{
    int Files = 0;
    for (const fs::directory_entry& Entry : fs::recursive_directory_iterator(CorpusFolder())) {
        if (!Entry.is_regular_file() || !SameText(Entry.path().extension().string(), ".dfm"))
            continue;
        ++Files;
        SCOPED_TRACE(Entry.path().string());
        const String Bytes = ReadFileBytes(Entry.path().string());
        std::unique_ptr<TComponent, TFreeDeleter> Root(NewRoot(Entry.path()));
        TFormFileLayout Layout;
        std::vector<String> Errors;
        try {
            Layout = LoadComponentFromFile(Entry.path().string(), Root.get(),
                                           [&](TReader*, const String& Message, bool&) { Errors.push_back(Message); });
        } catch (const Exception& E) {
            ADD_FAILURE() << E.Message();
            continue;
        }
        EXPECT_TRUE(Errors.empty()) << Errors.front();
        const String Written = ComponentFormFileBytes(Root.get(), Layout);
        EXPECT_TRUE(Written == Bytes) << FirstDifference(Bytes, Written);

        // Converting an unchanged form between the two formats gives the same bytes back.
        if (Layout.Format != sofBinary) {
            const String Text = WriteTextForm(ParseFormFile(Bytes).Root);
            EXPECT_EQ(ObjectResourceToText(ObjectTextToResource(Text)), Text) << "text to binary and back";
        } else if (Layout.ResourceHeader) {
            const String Binary = ObjectTextToResource(ObjectResourceToText(Bytes));
            EXPECT_TRUE(Binary == Bytes) << "binary to text and back: " << FirstDifference(Bytes, Binary);
        }
    }
    EXPECT_GT(Files, 0) << "no form files in " << CorpusFolder().string();
}

} // namespace
