// The scanner's reading and writing of an editor buffer, over a module of the environment.
#include "ExpertTestSupport.h"

#include "expert/EditorText.h"

#include "ide/Environment.h"
#include "ide/ModuleIntf.h"

#include <gtest/gtest.h>

namespace {

struct EditorTextTest : ::testing::Test {
    TIdeEnvironment Environment{TIdeEdition::Delphi3};
    std::shared_ptr<TIdeModule> Module = std::make_shared<TIdeModule>(Environment, "/nowhere/Unit1.pas", false);
    TInterfaceRef<TIModuleInterface> Intf{NewModuleInterface(Module)};
    TInterfaceRef<TIEditorInterface> Editor{Intf->GetEditorInterface()};
};

TEST_F(EditorTextTest, ReadsTheWholeBufferInChunks)
{
    // Around the chunk size, with a multi-byte character across the first chunk's end.
    for (int Size : {0, 1, 199, 200, 201, 1000}) {
        String Text(static_cast<std::size_t>(Size), 'x');
        if (Size > 200)
            Text.replace(199, 2, "\xC3\xA9");
        Module->Unit().Load(Text);
        String Read = "stale";
        ASSERT_TRUE(ReadEditorText(*Editor, Read));
        EXPECT_EQ(Read, Text) << Size << " bytes";
    }
}

TEST_F(EditorTextTest, WritesTheEditsOfAScanThroughOneWriter)
{
    TFormWithLang Form;
    const String Unit = "procedure TForm1.Button1Click(Sender: TObject);\r\nbegin\r\n  A('one'); B('two');\r\n"
                        "  C('three');\r\nend;\r\n";
    Module->Unit().Load(Unit);
    String Read;
    ASSERT_TRUE(ReadEditorText(*Editor, Read));
    const TSourceScan Scan = ScanSource(Read, Delphi3(), "Form1", *Form.Lang);
    ASSERT_EQ(Scan.Rows.size(), 3u);
    // The middle row deleted in the review.
    const TSourceRewrite Plan = RewriteSource(Scan, {Scan.Rows[0], Scan.Rows[2]}, *Form.Lang);
    ASSERT_TRUE(WriteSourceEdits(*Editor, Plan.Edits));
    EXPECT_EQ(Module->Unit().Text(), "procedure TForm1.Button1Click(Sender: TObject);\r\nbegin\r\n  A(" +
                                         Scan.Rows[0].Replacement + "); B('two');\r\n  C(" + Scan.Rows[2].Replacement +
                                         ");\r\nend;\r\n");
    EXPECT_TRUE(Module->Unit().Modified());

    // An edit list out of order is refused by the writer, and the buffer stays as it was.
    Module->Unit().Load(Unit);
    EXPECT_THROW(WriteSourceEdits(*Editor, {{20, 1, "X"}, {10, 1, "Y"}}), EEditWriterError);
    EXPECT_EQ(Module->Unit().Text(), Unit);

    // A closed module gives no reader and no writer.
    Module.reset();
    String Nothing;
    EXPECT_FALSE(ReadEditorText(*Editor, Nothing));
    EXPECT_FALSE(WriteSourceEdits(*Editor, Plan.Edits));
}

} // namespace
