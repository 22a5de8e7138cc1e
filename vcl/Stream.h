// Streams: TStream, the abstract byte stream with a position, and the file, memory and string
// streams.
#pragma once

#include "vcl/System.h"

#include <vector>

// Seek origins.
inline constexpr Word soFromBeginning = 0;
inline constexpr Word soFromCurrent = 1;
inline constexpr Word soFromEnd = 2;

// TFileStream modes: one access mode, or fmCreate, combined with a share mode. Share modes are
// accepted and ignored: files are not locked against other programs.
inline constexpr Word fmOpenRead = 0x0000;
inline constexpr Word fmOpenWrite = 0x0001;
inline constexpr Word fmOpenReadWrite = 0x0002;
inline constexpr Word fmCreate = 0xFFFF;
inline constexpr Word fmShareCompat = 0x0000;
inline constexpr Word fmShareExclusive = 0x0010;
inline constexpr Word fmShareDenyWrite = 0x0020;
inline constexpr Word fmShareDenyRead = 0x0030;
inline constexpr Word fmShareDenyNone = 0x0040;

class TStream : public TObject {
    VCL_CLASS(TStream, TObject)
public:
    // Reads up to Count bytes at the position; returns how many were read (0 at the end).
    virtual Int64 Read(void* Buffer, Int64 Count) = 0;
    // Writes Count bytes at the position; returns how many were written.
    virtual Int64 Write(const void* Buffer, Int64 Count) = 0;
    // Moves the position by Offset from the origin and returns the new position.
    virtual Int64 Seek(Int64 Offset, Word Origin) = 0;
    virtual void SetSize(Int64 NewSize) = 0;
    virtual Int64 Size();

    Int64 Position() { return Seek(0, soFromCurrent); }
    void SetPosition(Int64 Pos) { Seek(Pos, soFromBeginning); }

    // Read and Write for exactly Count bytes: EReadError "Stream read error" or EWriteError
    // "Stream write error" otherwise.
    void ReadBuffer(void* Buffer, Int64 Count);
    void WriteBuffer(const void* Buffer, Int64 Count);
    // Copies Count bytes from Source's position, or the whole of Source when Count is 0; returns
    // the count copied.
    Int64 CopyFrom(TStream* Source, Int64 Count);
};

class TFileStream : public TStream {
    VCL_CLASS(TFileStream, TStream)
public:
    // Opens FileName (EFOpenError "Cannot open file %s"), or with fmCreate creates it or empties
    // an existing one (EFCreateError "Cannot create file %s").
    TFileStream(const String& FileName, Word Mode);
    ~TFileStream() override;

    Int64 Read(void* Buffer, Int64 Count) override;
    Int64 Write(const void* Buffer, Int64 Count) override;
    Int64 Seek(Int64 Offset, Word Origin) override;
    // EWriteError "Stream write error" when the file cannot be resized.
    void SetSize(Int64 NewSize) override;

    const String& FileName() const { return FFileName; }
    int Handle() const { return FHandle; }

private:
    String FFileName;
    int FHandle = -1;
};

// A stream over a block of memory that grows as it is written. The position may lie past the end;
// a write there fills the gap with zero bytes.
class TMemoryStream : public TStream {
    VCL_CLASS(TMemoryStream, TStream)
public:
    TMemoryStream() = default;

    Int64 Read(void* Buffer, Int64 Count) override;
    Int64 Write(const void* Buffer, Int64 Count) override;
    Int64 Seek(Int64 Offset, Word Origin) override;
    void SetSize(Int64 NewSize) override;
    Int64 Size() override { return static_cast<Int64>(FData.size()); }

    void* Memory() { return FData.data(); }
    const void* Memory() const { return FData.data(); }
    void Clear();

    // Replaces the content by the whole of Stream (from its start) or of the file; the position
    // goes to 0.
    void LoadFromStream(TStream* Stream);
    void LoadFromFile(const String& FileName);
    // Writes the whole content, whatever the position.
    void SaveToStream(TStream* Stream) const;
    // Replaces the file atomically: a failed write leaves the old file intact.
    void SaveToFile(const String& FileName) const;

private:
    std::vector<Byte> FData;
    Int64 FPosition = 0;
};

// A stream over a String: DataString holds the bytes written.
class TStringStream : public TStream {
    VCL_CLASS(TStringStream, TStream)
public:
    explicit TStringStream(String Data = String()) : FData(std::move(Data)) {}

    Int64 Read(void* Buffer, Int64 Count) override;
    Int64 Write(const void* Buffer, Int64 Count) override;
    Int64 Seek(Int64 Offset, Word Origin) override;
    void SetSize(Int64 NewSize) override;
    Int64 Size() override { return static_cast<Int64>(FData.size()); }

    const String& DataString() const { return FData; }

private:
    String FData;
    Int64 FPosition = 0;
};
