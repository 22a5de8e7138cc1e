/*
 * Recognises PNG, JPEG, GIF, BMP and ICO files by their leading bytes and reads their pixel size
 * straight from the headers without decoding pixels. The byte readers return 0 for any index past
 * the end, so a header cut short reads as zero fields. TEncodedGraphic keeps a whole file as
 * bytes. Its loads check the format first and then go through SetFile, which recomputes the size
 * and raises Changed. TJPEGImage frames its form data with a 4-byte length, while TKeptGraphic
 * stores form data verbatim and only looks inside it for an image file to size and draw.
 */
#include "vcl/EncodedGraphics.h"

#include "vcl/Stream.h"
#include "vcl/SysUtils.h"

#include <algorithm>

VCL_IMPLEMENT_CLASS(TEncodedGraphic);
VCL_IMPLEMENT_CLASS(TPngImage);
VCL_IMPLEMENT_CLASS(TJPEGImage);
VCL_IMPLEMENT_CLASS(TKeptGraphic);

// None of these classes declares streamed properties; TJPEGImage and TKeptGraphic move their data
// through ReadData and WriteData instead.
void TEncodedGraphic::DeclareProperties(TClassInfo&) {}
void TPngImage::DeclareProperties(TClassInfo&) {}
void TJPEGImage::DeclareProperties(TClassInfo&) {}
void TKeptGraphic::DeclareProperties(TClassInfo&) {}

namespace {

// Out-of-range reads give 0, so every reader built on this pads short input with zero bytes.
unsigned ByteAt(const String& S, size_t At)
{
    return At < S.size() ? static_cast<unsigned char>(S[At]) : 0;
}

// For bytes 01 02, BigEndian16 gives 0x0102 and LittleEndian16 gives 0x0201.
unsigned BigEndian16(const String& S, size_t At)
{
    return ByteAt(S, At) << 8 | ByteAt(S, At + 1);
}

unsigned LittleEndian16(const String& S, size_t At)
{
    return ByteAt(S, At) | ByteAt(S, At + 1) << 8;
}

Cardinal BigEndian32(const String& S, size_t At)
{
    return static_cast<Cardinal>(BigEndian16(S, At)) << 16 | BigEndian16(S, At + 2);
}

Cardinal LittleEndian32(const String& S, size_t At)
{
    return LittleEndian16(S, At) | static_cast<Cardinal>(LittleEndian16(S, At + 2)) << 16;
}

bool IsPng(const String& S)
{
    // Needs the eight-byte signature and the IHDR chunk type at offset 12, after the first chunk's
    // 4-byte length; ImageFileSize then reads the width at 16 and the height at 20 from that
    // chunk.
    return S.compare(0, 8, "\x89PNG\r\n\x1A\n") == 0 && S.compare(12, 4, "IHDR") == 0;
}

bool IsJpeg(const String& S)
{
    // Only the first two bytes are checked; JpegSize looks for the size later.
    return ByteAt(S, 0) == 0xFF && ByteAt(S, 1) == 0xD8;
}

// The size in the first frame header (SOF0..SOF15, not the table and arithmetic-coding markers).
TSize JpegSize(const String& S)
{
    // Walks segments from just after the start marker. Each is FF, a marker byte and, for most
    // markers, a big-endian length that counts its own two bytes; a non-FF byte where a segment
    // should begin ends the walk with {0, 0}.
    for (size_t At = 2; At + 4 <= S.size();) {
        if (ByteAt(S, At) != 0xFF)
            return {0, 0};
        const unsigned Marker = ByteAt(S, At + 1);
        // FF fill bytes before a marker are skipped one at a time.
        if (Marker == 0xFF) {
            ++At;
            continue;
        }
        // These markers have no length field, so they are stepped over by their two bytes alone.
        if (Marker == 0xD8 || Marker == 0x01 || (Marker >= 0xD0 && Marker <= 0xD7)) {
            At += 2;
            continue;
        }
        const unsigned Length = BigEndian16(S, At + 2);
        // In a frame header the precision byte is at At+4, the height at At+5 and the width at
        // At+7, hence the swapped reads.
        if (Marker >= 0xC0 && Marker <= 0xCF && Marker != 0xC4 && Marker != 0xC8 && Marker != 0xCC)
            return {static_cast<Integer>(BigEndian16(S, At + 7)), static_cast<Integer>(BigEndian16(S, At + 5))};
        // A length under 2 cannot count its own bytes, so the data is malformed and the walk
        // stops.
        if (Length < 2)
            return {0, 0};
        // Example: a segment at 2 with length 16 moves At to 20, where the next FF should be.
        At += 2 + Length;
    }
    return {0, 0};
}

// The largest image of an icon file's directory (a width or height of 0 stands for 256).
TSize IconSize(const String& S)
{
    // The image count sits at offset 4 and each 16-byte directory entry starts at 6 + 16*I;
    // entries the data does not fully hold are not read.
    const unsigned Count = LittleEndian16(S, 4);
    TSize Largest{0, 0};
    for (unsigned I = 0; I < Count && 6 + 16 * (I + 1) <= S.size(); ++I) {
        const Integer W = ByteAt(S, 6 + 16 * I) ? ByteAt(S, 6 + 16 * I) : 256;
        const Integer H = ByteAt(S, 7 + 16 * I) ? ByteAt(S, 7 + 16 * I) : 256;
        // Compares areas, so 32x32 beats 48x16, and on a tie the earlier entry stays.
        if (W * H > Largest.cx * Largest.cy)
            Largest = {W, H};
    }
    return Largest;
}

bool IsIcon(const String& S)
{
    // 22 bytes is the 6-byte header plus one directory entry; a count of zero images is rejected.
    return S.size() >= 22 && ByteAt(S, 0) == 0 && ByteAt(S, 1) == 0 && ByteAt(S, 2) == 1 && ByteAt(S, 3) == 0 &&
           LittleEndian16(S, 4) > 0;
}

// The image file inside a kept graphic's data: at its start, or after a 4-byte length.
String EmbeddedImageFile(const String& Data)
{
    // Example: 4 bytes holding 1000 and then a 1000-byte PNG fail the first test and return the
    // PNG; a length that disagrees with the remaining size gives an empty string, which sizes as
    // {0, 0}.
    if (ImageFileSize(Data).cx > 0)
        return Data;
    if (Data.size() > 4 && LittleEndian32(Data, 0) == Data.size() - 4 && ImageFileSize(Data.substr(4)).cx > 0)
        return Data.substr(4);
    return String();
}

void DrawOn(TCanvas& Canvas, const TRect& Rect, const TGraphic& Graphic)
{
    // Nothing is drawn without a device or for an empty graphic.
    if (Canvas.Device() && !Graphic.Empty())
        Canvas.Device()->DrawGraphic(Rect, Graphic);
}

String ReadToEnd(TStream& Stream)
{
    // Bytes left from the current position, clamped at 0 so a position past the end reads nothing.
    const Int64 Count = std::max<Int64>(Stream.Size() - Stream.Position(), 0);
    String Bytes(static_cast<size_t>(Count), '\0');
    Stream.ReadBuffer(Bytes.data(), Count);
    return Bytes;
}

} // namespace

TSize ImageFileSize(const String& S)
{
    // Formats are tried in this order and the first signature that matches decides.
    if (IsPng(S))
        return {static_cast<Integer>(BigEndian32(S, 16)), static_cast<Integer>(BigEndian32(S, 20))};
    if (IsJpeg(S))
        return JpegSize(S);
    // GIF keeps its logical screen width and height little-endian at 6 and 8.
    if (S.compare(0, 6, "GIF87a") == 0 || S.compare(0, 6, "GIF89a") == 0)
        return {static_cast<Integer>(LittleEndian16(S, 6)), static_cast<Integer>(LittleEndian16(S, 8))};
    // BMP keeps a signed height at 22; a negative one marks rows stored top to bottom, so only its
    // magnitude is the size.
    if (S.compare(0, 2, "BM") == 0 && S.size() >= 26) {
        const auto Height = static_cast<Integer>(LittleEndian32(S, 22));
        return {static_cast<Integer>(LittleEndian32(S, 18)), Height < 0 ? -Height : Height};
    }
    if (IsIcon(S))
        return IconSize(S);
    return {0, 0};
}

// --- TEncodedGraphic ---

void TEncodedGraphic::Assign(TPersistent* Source)
{
    // Only an exact class match copies the file, so a TJPEGImage given to a TPngImage falls
    // through to TGraphic::Assign.
    if (auto* Other = dynamic_cast<TEncodedGraphic*>(Source); Other && Other->ClassType() == ClassType()) {
        SetFile(Other->FFile);
        return;
    }
    TGraphic::Assign(Source);
}

void TEncodedGraphic::SetFile(String Bytes)
{
    // The size is read before the move empties Bytes; empty bytes skip the header probe.
    FSize = Bytes.empty() ? TSize{0, 0} : ImageFileSize(Bytes);
    FFile = std::move(Bytes);
    Changed();
}

void TEncodedGraphic::Draw(TCanvas& Canvas, const TRect& Rect) const
{
    DrawOn(Canvas, Rect, *this);
}

void TEncodedGraphic::LoadFromFile(const String& FileName)
{
    // The format is checked before SetFile, so bytes that fail leave the current file and size
    // untouched.
    String Bytes = ReadFileBytes(FileName);
    CheckFormat(Bytes);
    SetFile(std::move(Bytes));
}

void TEncodedGraphic::SaveToFile(const String& FileName) const
{
    if (Empty())
        throw EInvalidGraphic("Cannot save an empty " + ClassName() + " to " + FileName);
    WriteFileAtomically(FileName, FFile);
}

void TEncodedGraphic::LoadFromStream(TStream& Stream)
{
    String Bytes = ReadToEnd(Stream);
    CheckFormat(Bytes);
    SetFile(std::move(Bytes));
}

void TEncodedGraphic::SaveToStream(TStream& Stream) const
{
    // Writes the file exactly as stored, with no length prefix; TJPEGImage::WriteData adds one
    // around this.
    Stream.WriteBuffer(FFile.data(), static_cast<Int64>(FFile.size()));
}

void TPngImage::CheckFormat(const String& Bytes) const
{
    if (!IsPng(Bytes))
        throw EInvalidGraphic("Not a PNG image");
}

void TJPEGImage::CheckFormat(const String& Bytes) const
{
    if (!IsJpeg(Bytes))
        throw EInvalidGraphic("Not a JPEG image");
}

// The file's size, then the file.
void TJPEGImage::ReadData(TStream& Stream)
{
    Byte SizeBytes[4] = {};
    if (Stream.Read(SizeBytes, 4) != 4)
        throw EInvalidGraphic("JPEG image size expected");
    // Little-endian: bytes 10 27 00 00 give 10000.
    const Cardinal Size = SizeBytes[0] | SizeBytes[1] << 8 | SizeBytes[2] << 16 | static_cast<Cardinal>(SizeBytes[3]) << 24;
    // A size larger than what remains in the stream is rejected before the buffer is allocated.
    if (Size > Stream.Size() - Stream.Position())
        throw EInvalidGraphic("JPEG image of " + IntToStr(Int64(Size)) + " bytes expected");
    String Bytes(Size, '\0');
    Stream.ReadBuffer(Bytes.data(), Size);
    CheckFormat(Bytes);
    SetFile(std::move(Bytes));
}

void TJPEGImage::WriteData(TStream& Stream) const
{
    // Mirrors ReadData: the 4-byte little-endian size, then the file through SaveToStream.
    const Cardinal Size = static_cast<Cardinal>(FileBytes().size());
    const Byte SizeBytes[4] = {Byte(Size), Byte(Size >> 8), Byte(Size >> 16), Byte(Size >> 24)};
    Stream.WriteBuffer(SizeBytes, 4);
    SaveToStream(Stream);
}

// --- TKeptGraphic ---

TKeptGraphic::TKeptGraphic(String ClassName, String Data) : FClassName(std::move(ClassName)), FData(std::move(Data))
{
    // Data that holds no recognised image gives a {0, 0} size, but the data is kept all the same.
    FSize = ImageFileSize(EmbeddedImageFile(FData));
}

void TKeptGraphic::Assign(TPersistent* Source)
{
    // Any two kept graphics copy class name, data and size as they are, with no new probe of the
    // data.
    if (auto* Other = dynamic_cast<TKeptGraphic*>(Source)) {
        FClassName = Other->FClassName;
        FData = Other->FData;
        FSize = Other->FSize;
        Changed();
        return;
    }
    TGraphic::Assign(Source);
}

void TKeptGraphic::Draw(TCanvas& Canvas, const TRect& Rect) const
{
    DrawOn(Canvas, Rect, *this);
}

String TKeptGraphic::ImageFileBytes() const
{
    return EmbeddedImageFile(FData);
}

void TKeptGraphic::ReadData(TStream& Stream)
{
    // Everything from the position to the end of the stream becomes the data, and the size is
    // recomputed from it.
    FData = ReadToEnd(Stream);
    FSize = ImageFileSize(EmbeddedImageFile(FData));
    Changed();
}

void TKeptGraphic::WriteData(TStream& Stream) const
{
    // The data goes back byte for byte as it was read, so an unknown class round-trips unchanged.
    Stream.WriteBuffer(FData.data(), static_cast<Int64>(FData.size()));
}
