// Editor buffers through the tool services: chunked reading at byte offsets, the forward-only
// writer, and modules that went inert.
#include "IdeTestSupport.h"

#include "ide/EditIntf.h"

namespace {

// Each test opens the Delphi 3 example and loads Notices.pas with twenty known characters, so
// every byte offset is easy to check.
struct EditBufferTest : IdeTest {
    void SetUp() override
    {
        OpenExample(TIdeEdition::Delphi3);
        Module = &OpenModule("Notices.pas");
        Module->Unit().Load("0123456789abcdefghij");
        Intf = TInterfaceRef<TIModuleInterface>(ToolServices->GetModuleInterface(FileIn("Notices.pas")));
        Editor = TInterfaceRef<TIEditorInterface>(Intf->GetEditorInterface());
    }
    String Text() const { return Module->Unit().Text(); }

    TIdeModule* Module = nullptr;
    TInterfaceRef<TIModuleInterface> Intf;
    TInterfaceRef<TIEditorInterface> Editor;
};

// Reads the whole buffer in chunks of Size, the way the expert's scanner does.
String ReadInChunks(TIEditorInterface& Editor, Integer Size)
{
    TInterfaceRef<TIEditReader> Reader(Editor.CreateReader());
    String Text;
    std::vector<char> Buffer(Size);
    // The read position is the number of bytes read so far, and the loop ends when GetText returns
    // 0; with Size 7 the reads return 7, 7, 6 and then 0.
    for (Integer Got; (Got = Reader->GetText(static_cast<Integer>(Text.size()), Buffer.data(), Size)) > 0;)
        Text.append(Buffer.data(), Got);
    return Text;
}

TEST_F(EditBufferTest, ReadsInChunksAtByteOffsets)
{
    for (Integer Size : {1, 3, 7, 20, 200})
        EXPECT_EQ(ReadInChunks(*Editor, Size), "0123456789abcdefghij") << "chunks of " << Size;

    TInterfaceRef<TIEditReader> Reader(Editor->CreateReader());
    char Buffer[8] = {};
    // From offset 17 only three bytes remain, so fewer than the buffer's 8 are returned.
    EXPECT_EQ(Reader->GetText(17, Buffer, 8), 3);
    EXPECT_EQ(String(Buffer, 3), "hij");
    EXPECT_EQ(Reader->GetText(20, Buffer, 8), 0) << "at the end";
    // A negative offset and a zero size both read nothing.
    EXPECT_EQ(Reader->GetText(-1, Buffer, 8), 0);
    EXPECT_EQ(Reader->GetText(0, Buffer, 0), 0);

    // UTF-8 text is read as bytes; a chunk may end inside a character and the next goes on.
    Module->Unit().Load("Caf\xC3\xA9 Zo\xC3\xAB");
    // These are 10 bytes; chunks of 4 split the first é after its lead byte, and the next chunk
    // goes on with the second byte.
    EXPECT_EQ(ReadInChunks(*Editor, 4), "Caf\xC3\xA9 Zo\xC3\xAB");
}

struct TWriterCase {
    const char* Name;
    std::vector<std::pair<char, Integer>> Steps; // 'c' CopyTo, 'd' DeleteTo, 'i' Insert (text from Texts)
    std::vector<String> Texts;
    const char* Expected;
};

TEST_F(EditBufferTest, WriterMovesForwardOverTheTextAsItWas)
{
    // First case: copy to 3 writes "012", delete to 6 drops "345", copy to 10 writes "6789", and
    // the rest "abcdefghij" is copied when the writer is released.
    const TWriterCase Cases[] = {
        {"a deleted span between two kept ones", {{'c', 3}, {'d', 6}, {'c', 10}}, {}, "012" "6789abcdefghij"},
        {"a replacement", {{'c', 10}, {'d', 13}, {'i', 0}}, {"ABC"}, "0123456789ABCdefghij"},
        {"inserts go where the cursor is, one after the other", {{'c', 2}, {'i', 0}, {'i', 1}}, {"x", "y"},
         "01xy23456789abcdefghij"},
        {"offsets refer to the text as it was, not as written", {{'c', 1}, {'i', 0}, {'c', 4}, {'d', 5}}, {"LONG TEXT"},
         "0LONG TEXT12356789abcdefghij"},
        {"copying beyond the end stops there", {{'c', 1000}, {'i', 0}}, {"!"}, "0123456789abcdefghij!"},
        {"deleting beyond the end deletes the rest", {{'c', 5}, {'d', 2147483647}}, {}, "01234"},
        {"the whole text replaced", {{'c', 0}, {'d', 2147483647}, {'i', 0}}, {"new"}, "new"},
        {"nothing done keeps the text", {}, {}, "0123456789abcdefghij"},
    };
    for (const TWriterCase& Case : Cases) {
        Module->Unit().Load("0123456789abcdefghij");
        {
            TInterfaceRef<TIEditWriter> Writer(Editor->CreateWriter());
            for (auto [Step, Value] : Case.Steps) {
                if (Step == 'c')
                    Writer->CopyTo(Value);
                else if (Step == 'd')
                    Writer->DeleteTo(Value);
                else
                    Writer->Insert(Case.Texts[Value]);
            }
            // The edits are applied only when the writer is released at the end of this block.
            EXPECT_EQ(Text(), "0123456789abcdefghij") << Case.Name << ": nothing changes before the release";
        }
        EXPECT_EQ(Text(), Case.Expected) << Case.Name;
        // Even the case with no steps leaves the module marked modified.
        EXPECT_TRUE(Module->Modified()) << Case.Name;
    }
}

TEST_F(EditBufferTest, APositionBeforeTheCursorSpoilsTheWriter)
{
    for (char Step : {'c', 'd'}) {
        Module->Unit().Load("0123456789abcdefghij");
        {
            TInterfaceRef<TIEditWriter> Writer(Editor->CreateWriter());
            Writer->CopyTo(8);
            // After CopyTo(8), going back to 4 throws for both copy and delete, and the writer
            // refuses everything after that.
            EXPECT_THROW(Step == 'c' ? Writer->CopyTo(4) : Writer->DeleteTo(4), EEditWriterError);
            EXPECT_FALSE(Writer->Insert("after the error"));
            EXPECT_THROW(Writer->CopyTo(12), EEditWriterError) << "a spoilt writer stays spoilt";
        }
        EXPECT_EQ(Text(), "0123456789abcdefghij") << "nothing half-written";
        // A spoilt writer writes nothing on release and leaves the module unmodified.
        EXPECT_FALSE(Module->Modified());
    }
}

TEST_F(EditBufferTest, AClosedModuleLeavesItsInterfacesInert)
{
    TInterfaceRef<TIEditReader> Reader(Editor->CreateReader());
    TInterfaceRef<TIEditWriter> Writer(Editor->CreateWriter());
    Writer->CopyTo(3);
    // Closed while a reader and a writer that has copied 3 bytes are both still held.
    ASSERT_TRUE(ToolServices->CloseFile(FileIn("Notices.pas")));
    char Buffer[4];
    EXPECT_EQ(Reader->GetText(0, Buffer, 4), 0);
    EXPECT_EQ(Editor->FileName(), "");
    EXPECT_EQ(Editor->CreateReader(), nullptr);
    EXPECT_EQ(Intf->GetEditorInterface(), nullptr);
    EXPECT_FALSE(Intf->Save());
    Writer = {}; // released after the close: writes nowhere

    ASSERT_TRUE(ToolServices->OpenFile(FileIn("Notices.pas")));
    EXPECT_EQ(Intf->GetEditorInterface(), nullptr) << "the old module stays inert after the file is opened again";
    // The file is found under an upper-case name, but FileName gives back the name as it is on
    // disk.
    TInterfaceRef<TIModuleInterface> Reopened(ToolServices->GetModuleInterface(FileIn("NOTICES.PAS")));
    ASSERT_TRUE(Reopened);
    TInterfaceRef<TIEditorInterface> NewEditor(Reopened->GetEditorInterface());
    EXPECT_EQ(NewEditor->FileName(), FileIn("Notices.pas")) << "a file keeps the name it has on disk";
}

} // namespace
