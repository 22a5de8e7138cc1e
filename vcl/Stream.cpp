/*
 * Implements the byte streams declared in the header. TStream builds its size, exact-count and
 * copy helpers only on the virtual Read, Write and Seek, so every subclass must return the new
 * position from Seek. TFileStream wraps a POSIX descriptor and leaves the position to the kernel's
 * file offset. The memory and string streams share one set of templates over a growable byte
 * container. Each keeps its own position field, which may point anywhere, even outside the bytes.
 */
#include "vcl/Stream.h"

#include "vcl/SysUtils.h"
#include "vcl/TypInfo.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

VCL_IMPLEMENT_CLASS(TStream);
VCL_IMPLEMENT_CLASS(TFileStream);
VCL_IMPLEMENT_CLASS(TMemoryStream);
VCL_IMPLEMENT_CLASS(TStringStream);

void TStream::DeclareProperties(TClassInfo&) {}
void TFileStream::DeclareProperties(TClassInfo&) {}
void TMemoryStream::DeclareProperties(TClassInfo&) {}
void TStringStream::DeclareProperties(TClassInfo&) {}

namespace {

// The position a seek moves a memory stream to. Any position is accepted: past the end a write
// fills the gap with zeros, and at a negative position reads and writes move no bytes.
Int64 SeekTarget(Int64 Offset, Word Origin, Int64 Position, Int64 Size)
{
    // With Position 10 and Size 4, soFromCurrent with Offset -12 gives -2, and soFromEnd with
    // Offset 3 gives 7. Any Origin other than current or end counts from the beginning.
    switch (Origin) {
    case soFromCurrent:
        return Position + Offset;
    case soFromEnd:
        return Size + Offset;
    default:
        return Offset;
    }
}

// Read and Write of the streams over a block of bytes in memory (a vector or a String).
template <class Buffer> Int64 ReadBytes(const Buffer& Data, Int64& Position, void* Dest, Int64 Count)
{
    // The bytes read are the overlap of the request with the buffer. With Size 10, Position 8 and
    // Count 5, N is 2 and Position ends at 10. A negative position, or one at or past the end,
    // reads nothing and leaves Position unchanged.
    const Int64 Size = static_cast<Int64>(Data.size());
    if (Position < 0 || Count <= 0 || Position >= Size)
        return 0;
    const Int64 N = std::min(Count, Size - Position);
    std::memcpy(Dest, Data.data() + Position, static_cast<std::size_t>(N));
    Position += N;
    return N;
}

template <class Buffer> Int64 WriteBytes(Buffer& Data, Int64& Position, const void* Source, Int64 Count)
{
    // A zero result here makes WriteBuffer raise for any positive Count.
    if (Position < 0 || Count <= 0)
        return 0;
    const Int64 End = Position + Count;
    // resize value-initialises the new bytes. So writing 3 bytes at Position 8 of a 5-byte buffer
    // leaves bytes 5 to 7 zero and makes the size 11.
    if (End > static_cast<Int64>(Data.size()))
        Data.resize(static_cast<std::size_t>(End));
    std::memcpy(Data.data() + Position, Source, static_cast<std::size_t>(Count));
    Position = End;
    return Count;
}

template <class Buffer> void ResizeBytes(Buffer& Data, Int64& Position, Int64 NewSize)
{
    // A negative size empties the buffer. A position past the new end is pulled back to it:
    // shrinking 10 bytes to 4 with Position 7 gives Position 4. A negative position stays as it
    // is.
    Data.resize(static_cast<std::size_t>(std::max<Int64>(0, NewSize)));
    Position = std::min(Position, static_cast<Int64>(Data.size()));
}

} // namespace

// --- TStream ---

Int64 TStream::Size()
{
    // The default size costs three Seek calls and restores the position afterwards. The memory and
    // string streams override it with the buffer length.
    const Int64 Pos = Seek(0, soFromCurrent);
    const Int64 Result = Seek(0, soFromEnd);
    Seek(Pos, soFromBeginning);
    return Result;
}

void TStream::ReadBuffer(void* Buffer, Int64 Count)
{
    // A zero or negative Count does nothing. A short read, such as reaching the end early, raises
    // instead of returning the partial count.
    if (Count > 0 && Read(Buffer, Count) != Count)
        throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* Buffer, Int64 Count)
{
    if (Count > 0 && Write(Buffer, Count) != Count)
        throw EWriteError("Stream write error");
}

Int64 TStream::CopyFrom(TStream* Source, Int64 Count)
{
    // A Count of 0 rewinds the source first, so the copy starts at its beginning whatever its
    // current position was.
    if (Count == 0) {
        Source->SetPosition(0);
        Count = Source->Size();
    }
    constexpr Int64 ChunkSize = 64 * 1024;
    // The buffer holds at most one chunk. Copying 150000 bytes takes chunks of 65536, 65536 and
    // 18928.
    std::vector<Byte> Chunk(static_cast<std::size_t>(std::min(Count, ChunkSize)));
    for (Int64 Left = Count; Left > 0;) {
        const Int64 N = std::min(Left, ChunkSize);
        // A short read or write raises mid-copy, and the chunks already written stay in this
        // stream.
        Source->ReadBuffer(Chunk.data(), N);
        WriteBuffer(Chunk.data(), N);
        Left -= N;
    }
    return Count;
}

// --- TFileStream ---

TFileStream::TFileStream(const String& FileName, Word Mode) : FFileName(FileName)
{
    // fmCreate sets every bit, so it is tested as a whole mask before the access bits, and share
    // bits combined with it are absorbed.
    if ((Mode & fmCreate) == fmCreate) {
        // Opened read-write and truncated, so an existing file is emptied. The 0666 mode is
        // further reduced by the process umask.
        FHandle = ::open(FileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (FHandle < 0)
            throw EFCreateError("Cannot create file " + FileName);
        return;
    }
    // Only the low two bits select access. A value of 3 there falls through to read-only.
    int Flags = O_RDONLY;
    if ((Mode & 3) == fmOpenWrite)
        Flags = O_WRONLY;
    else if ((Mode & 3) == fmOpenReadWrite)
        Flags = O_RDWR;
    FHandle = ::open(FileName.c_str(), Flags | O_CLOEXEC);
    struct stat Info {};
    // A directory opens for reading on this system, but it is no file to read.
    if (FHandle >= 0 && (::fstat(FHandle, &Info) != 0 || S_ISDIR(Info.st_mode))) {
        ::close(FHandle);
        FHandle = -1;
    }
    if (FHandle < 0)
        throw EFOpenError("Cannot open file " + FileName);
}

TFileStream::~TFileStream()
{
    if (FHandle >= 0)
        ::close(FHandle);
}

Int64 TFileStream::Read(void* Buffer, Int64 Count)
{
    Int64 Done = 0;
    auto* Dest = static_cast<char*>(Buffer);
    while (Done < Count) {
        // read may return fewer bytes than asked, so the loop continues until Count, end of file
        // (0) or an error, retrying only on EINTR. The result is the total gathered, so an error
        // after a partial read still reports that part.
        const ssize_t N = ::read(FHandle, Dest + Done, static_cast<std::size_t>(Count - Done));
        if (N < 0 && errno == EINTR)
            continue;
        if (N <= 0)
            break;
        Done += N;
    }
    return Done;
}

Int64 TFileStream::Write(const void* Buffer, Int64 Count)
{
    Int64 Done = 0;
    const auto* Source = static_cast<const char*>(Buffer);
    while (Done < Count) {
        // The write loop follows the same rules as Read: it retries on EINTR and returns the bytes
        // written before any failure.
        const ssize_t N = ::write(FHandle, Source + Done, static_cast<std::size_t>(Count - Done));
        if (N < 0 && errno == EINTR)
            continue;
        if (N <= 0)
            break;
        Done += N;
    }
    return Done;
}

Int64 TFileStream::Seek(Int64 Offset, Word Origin)
{
    int Whence = SEEK_SET;
    if (Origin == soFromCurrent)
        Whence = SEEK_CUR;
    else if (Origin == soFromEnd)
        Whence = SEEK_END;
    // lseek's result, the new offset or -1 on failure, is returned as is.
    return ::lseek(FHandle, Offset, Whence);
}

void TFileStream::SetSize(Int64 NewSize)
{
    // ftruncate does not move the file offset, so the saved position is pulled back when the file
    // shrinks below it. Cutting a 100-byte file to 50 at position 80 leaves position 50. Growing
    // pads with zero bytes and keeps the position.
    const Int64 Pos = Position();
    if (NewSize < 0 || ::ftruncate(FHandle, NewSize) != 0)
        throw EWriteError("Stream write error");
    if (Pos > NewSize)
        Seek(NewSize, soFromBeginning);
}

// --- TMemoryStream ---

Int64 TMemoryStream::Read(void* Buffer, Int64 Count)
{
    return ReadBytes(FData, FPosition, Buffer, Count);
}

Int64 TMemoryStream::Write(const void* Buffer, Int64 Count)
{
    return WriteBytes(FData, FPosition, Buffer, Count);
}

Int64 TMemoryStream::Seek(Int64 Offset, Word Origin)
{
    FPosition = SeekTarget(Offset, Origin, FPosition, Size());
    return FPosition;
}

void TMemoryStream::SetSize(Int64 NewSize)
{
    ResizeBytes(FData, FPosition, NewSize);
}

void TMemoryStream::Clear()
{
    // Swapping with an empty vector releases the storage, which clear() alone would keep as
    // capacity.
    std::vector<Byte>().swap(FData);
    FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream* Stream)
{
    // FData is replaced only after ReadBuffer succeeds. If the source yields fewer bytes than its
    // Size, the call raises and the current content stays.
    Stream->SetPosition(0);
    const Int64 NewSize = Stream->Size();
    std::vector<Byte> Data(static_cast<std::size_t>(std::max<Int64>(0, NewSize)));
    Stream->ReadBuffer(Data.data(), static_cast<Int64>(Data.size()));
    FData = std::move(Data);
    FPosition = 0;
}

void TMemoryStream::LoadFromFile(const String& FileName)
{
    TFileStream Stream(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(&Stream);
}

void TMemoryStream::SaveToStream(TStream* Stream) const
{
    Stream->WriteBuffer(FData.data(), static_cast<Int64>(FData.size()));
}

void TMemoryStream::SaveToFile(const String& FileName) const
{
    WriteFileAtomically(FileName, String(FData.begin(), FData.end()));
}

// --- TStringStream ---

Int64 TStringStream::Read(void* Buffer, Int64 Count)
{
    // The string stream uses the same templates as the memory stream, so gap filling and
    // out-of-range positions behave identically over the String's bytes.
    return ReadBytes(FData, FPosition, Buffer, Count);
}

Int64 TStringStream::Write(const void* Buffer, Int64 Count)
{
    return WriteBytes(FData, FPosition, Buffer, Count);
}

Int64 TStringStream::Seek(Int64 Offset, Word Origin)
{
    FPosition = SeekTarget(Offset, Origin, FPosition, Size());
    return FPosition;
}

void TStringStream::SetSize(Int64 NewSize)
{
    ResizeBytes(FData, FPosition, NewSize);
}
