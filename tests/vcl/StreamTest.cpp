/*
 * Exercises memory, string-backed and file-backed streams against the same expectations for
 * position, size, copying, loading, saving and errors. CheckPositionRules runs one fixed script of
 * writes, seeks, reads and truncation on any TStream, so each stream kind is held to identical
 * arithmetic. File tests use the StreamFiles fixture, which creates a fresh temporary directory
 * before each test and deletes it afterwards, so paths built from Dir never collide between tests.
 * The remaining tests check zero fill past the end, CopyFrom counts, open modes, and the exception
 * class and message for each failure.
 */
#include "vcl/Stream.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// Fixture for tests that touch the file system; Dir holds the per-test directory that SetUp
// created.
class StreamFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp rewrites the trailing XXXXXX in place, so the template must be a writable array
        // rather than a string literal.
        char Template[] = "/tmp/stream-test-XXXXXX";
        const char* Created = mkdtemp(Template);
        // A fatal assertion in SetUp stops the test before its body can run with an empty Dir.
        ASSERT_NE(Created, nullptr);
        Dir = Created;
    }
    void TearDown() override { std::system(("rm -rf '" + Dir + "'").c_str()); }
    String Dir;
};

// Builds a 256-byte string holding every byte value 0..255 once, in order, so a round trip that
// stops at NUL or changes high bytes shows up as a mismatch.
String AllBytes()
{
    String Bytes;
    for (int B = 0; B < 256; ++B)
        Bytes += static_cast<char>(B);
    return Bytes;
}

String ReadAll(TStream& Stream)
{
    // Sizes the buffer to the bytes left from the current position; for an 11-byte stream at
    // position 0 that is 11, and ReadBuffer raises if fewer arrive.
    String Bytes(static_cast<std::size_t>(Stream.Size() - Stream.Position()), '\0');
    Stream.ReadBuffer(Bytes.data(), static_cast<Int64>(Bytes.size()));
    return Bytes;
}

// The position and size rules every stream follows.
void CheckPositionRules(TStream& Stream)
{
    Stream.WriteBuffer("hello world", 11);
    EXPECT_EQ(Stream.Position(), 11);
    EXPECT_EQ(Stream.Size(), 11);
    // Seeking 5 back from the end of 11 bytes lands on 6, then 2 back from there lands on 4, so
    // the next 3 bytes are "o w".
    EXPECT_EQ(Stream.Seek(-5, soFromEnd), 6);
    EXPECT_EQ(Stream.Seek(-2, soFromCurrent), 4);
    char Buffer[16] = {};
    EXPECT_EQ(Stream.Read(Buffer, 3), 3);
    EXPECT_EQ(String(Buffer, 3), "o w");
    // Writing inside overwrites and keeps the rest.
    Stream.SetPosition(0);
    // Overwriting one byte at position 0 leaves the size at 11.
    Stream.WriteBuffer("J", 1);
    Stream.SetPosition(0);
    EXPECT_EQ(ReadAll(Stream), "Jello world");
    // Reading at the end gives nothing; ReadBuffer wants every byte.
    EXPECT_EQ(Stream.Read(Buffer, 4), 0);
    // Two bytes remain, so a ReadBuffer of 3 must raise EReadError with this exact message.
    Stream.Seek(-2, soFromEnd);
    try {
        Stream.ReadBuffer(Buffer, 3);
        ADD_FAILURE() << "no exception";
    } catch (const EReadError& E) {
        EXPECT_EQ(E.Message(), "Stream read error");
    }
    Stream.SetSize(5);
    EXPECT_EQ(Stream.Size(), 5);
    // Only an upper bound is checked, because after truncation the position is only required not
    // to pass the new end.
    EXPECT_LE(Stream.Position(), 5);
    Stream.SetPosition(0);
    EXPECT_EQ(ReadAll(Stream), "Jello");
}

// The same script runs on both in-memory kinds, and DataString must show the truncated content of
// the string stream.
TEST(StreamMemory, PositionRules)
{
    TMemoryStream Memory;
    CheckPositionRules(Memory);
    TStringStream Str;
    CheckPositionRules(Str);
    EXPECT_EQ(Str.DataString(), "Jello");
}

TEST_F(StreamFiles, FileStreamPositionRules)
{
    TFileStream File(Dir + "/rules.bin", fmCreate);
    CheckPositionRules(File);
}

TEST(StreamMemory, WritingPastTheEndFillsWithZeros)
{
    TMemoryStream Memory;
    // Position 3 on an empty stream followed by a 1-byte write gives size 4, with bytes 0..2
    // filled with zeros.
    Memory.SetPosition(3);
    Memory.WriteBuffer("x", 1);
    EXPECT_EQ(String(static_cast<const char*>(Memory.Memory()), 4), String("\0\0\0x", 4));

    TStringStream Str("ab");
    // A positive offset from the end of "ab" lands on 4, past the end, so bytes 2 and 3 become
    // zeros before 'z'.
    Str.Seek(2, soFromEnd);
    Str.WriteBuffer("z", 1);
    EXPECT_EQ(Str.DataString(), String("ab\0\0z", 5));

    // A negative position reads and writes nothing.
    Str.Seek(-10, soFromBeginning);
    char C = 0;
    // At a negative position Read returns 0, WriteBuffer raises EWriteError, and the content stays
    // as it was.
    EXPECT_EQ(Str.Read(&C, 1), 0);
    EXPECT_THROW(Str.WriteBuffer("q", 1), EWriteError);
    EXPECT_EQ(Str.DataString(), String("ab\0\0z", 5));
}

TEST(StreamMemory, CopyFromWholeAndPart)
{
    TStringStream Source(AllBytes());
    Source.SetPosition(100);
    TMemoryStream Whole;
    // Count 0 copies the whole source, whatever its position.
    EXPECT_EQ(Whole.CopyFrom(&Source, 0), 256);
    // All 256 bytes arrive in their original order, starting from byte 0, even though the source
    // was at position 100.
    EXPECT_EQ(String(static_cast<const char*>(Whole.Memory()), 256), AllBytes());

    Source.SetPosition(10);
    TStringStream Part;
    // A nonzero count copies from the source's current position: bytes 10..14, leaving the source
    // at 15.
    EXPECT_EQ(Part.CopyFrom(&Source, 5), 5);
    EXPECT_EQ(Part.DataString(), AllBytes().substr(10, 5));
    EXPECT_EQ(Source.Position(), 15);

    Source.SetPosition(250);
    // Only 6 bytes remain after position 250, so asking for 10 raises EReadError.
    EXPECT_THROW(Part.CopyFrom(&Source, 10), EReadError);

    // Larger than the copy buffer.
    TStringStream Big(String(300000, 'b'));
    TMemoryStream BigCopy;
    // The returned count is the total number of bytes copied, not the size of one chunk.
    EXPECT_EQ(BigCopy.CopyFrom(&Big, 0), 300000);
    EXPECT_EQ(BigCopy.Size(), 300000);
}

TEST(StreamMemory, ClearAndLoadFromStream)
{
    TMemoryStream Memory;
    Memory.WriteBuffer("data", 4);
    Memory.Clear();
    EXPECT_EQ(Memory.Size(), 0);
    EXPECT_EQ(Memory.Position(), 0);

    TStringStream Source("abcdef");
    Source.SetPosition(4);
    // The whole source is loaded even though it was at position 4, and the destination is left at
    // position 0.
    Memory.LoadFromStream(&Source);
    EXPECT_EQ(Memory.Size(), 6);
    EXPECT_EQ(Memory.Position(), 0);

    TStringStream Out;
    Memory.SetPosition(3);
    // SaveToStream writes the full content regardless of the current position 3.
    Memory.SaveToStream(&Out);
    EXPECT_EQ(Out.DataString(), "abcdef");
}

TEST_F(StreamFiles, MemoryStreamFileRoundTripKeepsEveryByte)
{
    const String FileName = Dir + "/bytes.bin";
    TMemoryStream Memory;
    Memory.WriteBuffer(AllBytes().data(), 256);
    Memory.SaveToFile(FileName);
    EXPECT_EQ(ReadFileBytes(FileName), AllBytes());

    TMemoryStream Back;
    Back.LoadFromFile(FileName);
    EXPECT_EQ(String(static_cast<const char*>(Back.Memory()), 256), AllBytes());

    // A failed load raises EFOpenError and leaves the previously loaded 256 bytes in place.
    EXPECT_THROW(Back.LoadFromFile(Dir + "/none.bin"), EFOpenError);
    EXPECT_EQ(Back.Size(), 256);
    // Only the EStreamError base is required when the target directory does not exist.
    EXPECT_THROW(Memory.SaveToFile(Dir + "/no/such/dir/x.bin"), EStreamError);
}

TEST_F(StreamFiles, FileStreamModes)
{
    const String FileName = Dir + "/modes.txt";
    {
        // The inner scope closes this handle before the file is opened again in another mode.
        TFileStream Create(FileName, fmCreate | fmShareExclusive);
        Create.WriteBuffer("0123456789", 10);
    }
    {
        // fmOpenWrite keeps the content and writes over it.
        TFileStream Write(FileName, fmOpenWrite | fmShareDenyNone);
        Write.WriteBuffer("ab", 2);
        char C;
        // After writing "ab" through a write-only stream, the test expects Read to return 0 rather
        // than raise.
        EXPECT_EQ(Write.Read(&C, 1), 0);
    }
    EXPECT_EQ(ReadFileBytes(FileName), "ab23456789");
    {
        TFileStream Read(FileName, fmOpenRead);
        EXPECT_EQ(Read.Size(), 10);
        EXPECT_EQ(Read.FileName(), FileName);
        try {
            Read.WriteBuffer("x", 1);
            ADD_FAILURE() << "no exception";
        } catch (const EWriteError& E) {
            // Writing through a read-only stream raises EWriteError with this message.
            EXPECT_EQ(E.Message(), "Stream write error");
        }
    }
    {
        TFileStream ReadWrite(FileName, fmOpenReadWrite);
        // Seeking to the end of the 10 bytes and writing appends, making 11.
        ReadWrite.Seek(0, soFromEnd);
        ReadWrite.WriteBuffer("!", 1);
        ReadWrite.SetPosition(0);
        EXPECT_EQ(ReadAll(ReadWrite), "ab23456789!");
    }
    {
        // fmCreate empties an existing file.
        TFileStream Create(FileName, fmCreate);
        EXPECT_EQ(Create.Size(), 0);
    }
    // Once the fmCreate stream is closed, the file on disk holds no bytes.
    EXPECT_EQ(ReadFileBytes(FileName), "");
}

TEST_F(StreamFiles, OpenAndCreateErrorsNameTheFile)
{
    // Each case pairs a path and mode with the exact message expected, which includes the full
    // file name.
    struct Case {
        const char* Name;
        String FileName;
        Word Mode;
        String Message;
    };
    const Case Cases[] = {
        {"missing file", Dir + "/missing.txt", fmOpenRead, "Cannot open file " + Dir + "/missing.txt"},
        {"missing file for writing", Dir + "/missing.txt", fmOpenWrite, "Cannot open file " + Dir + "/missing.txt"},
        {"directory", Dir, fmOpenRead, "Cannot open file " + Dir},
        {"create in missing directory", Dir + "/no/x.txt", fmCreate, "Cannot create file " + Dir + "/no/x.txt"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        try {
            TFileStream Stream(C.FileName, C.Mode);
            ADD_FAILURE() << "no exception";
        } catch (const EStreamError& E) {
            EXPECT_EQ(E.Message(), C.Message);
            // Only fmCreate failures must be EFCreateError; every open failure must be
            // EFOpenError; both are caught here through the EStreamError base.
            const bool IsCreate = C.Mode == fmCreate;
            EXPECT_EQ(dynamic_cast<const EFCreateError*>(&E) != nullptr, IsCreate);
            EXPECT_EQ(dynamic_cast<const EFOpenError*>(&E) != nullptr, !IsCreate);
        }
    }
    // A failed fmOpenWrite must not leave a new file behind.
    EXPECT_FALSE(FileExists(Dir + "/missing.txt"));
}

TEST(StreamClassInfo, ClassNames)
{
    TMemoryStream Memory;
    TStringStream Str;
    EXPECT_EQ(Memory.ClassName(), "TMemoryStream");
    EXPECT_EQ(Str.ClassName(), "TStringStream");
    // ClassName reports the runtime class, and InheritsFrom checks the TStream class record.
    EXPECT_TRUE(Str.InheritsFrom(TStream::StaticClass()));
}

} // namespace
