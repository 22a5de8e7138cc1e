#include "vcl/Controls.h"

#include "vcl/Filer.h"
#include "vcl/FormResources.h"
#include "vcl/Stream.h"
#include "vcl/SysUtils.h"

#include <algorithm>

VCL_IMPLEMENT_CLASS(TImageList);

void TImageList::DeclareProperties(TClassInfo& c)
{
    c.Property("Height", &TImageList::Height, &TImageList::SetHeight).Default(16);
    c.Property("Width", &TImageList::Width, &TImageList::SetWidth).Default(16);
    c.Property("OnChange", &TImageList::OnChange, &TImageList::OnChange);
}

TImageList::TImageList(TComponent* AOwner) : TComponent(AOwner) {}

TImageList::~TImageList() = default;

namespace {

[[noreturn]] void ImageIndexError()
{
    throw EInvalidOperation("Invalid ImageList Index");
}

} // namespace

// The list keeps its own copy; the mask is not kept (the images carry their transparency).
Integer TImageList::Add(TBitmap* Image, TBitmap*)
{
    std::unique_ptr<TBitmap, TFreeDeleter> Copy(new TBitmap);
    if (Image)
        Copy->Assign(Image);
    FImages.push_back(std::move(Copy));
    ImagesChanged();
    return Count() - 1;
}

Integer TImageList::AddMasked(TBitmap* Image, TColor MaskColor)
{
    const Integer First = Count();
    if (!Image || Image->Empty() || FWidth <= 0 || FHeight <= 0)
        return -1;
    for (Integer Left = 0; Left + FWidth <= Image->Width(); Left += FWidth) {
        std::unique_ptr<TBitmap, TFreeDeleter> Piece(new TBitmap);
        Piece->SetSize(FWidth, FHeight);
        for (Integer Y = 0; Y < FHeight; ++Y)
            for (Integer X = 0; X < FWidth; ++X)
                Piece->SetPixel(X, Y, Image->Pixel(Left + X, Y));
        Piece->Transparent = true;
        Piece->TransparentColor = MaskColor;
        FImages.push_back(std::move(Piece));
    }
    ImagesChanged();
    return First;
}

bool TImageList::ResourceLoad(TResType ResType, const String& Name, TColor MaskColor)
{
    if (ResType != rtBitmap)
        return false;
    std::unique_ptr<TBitmap, TFreeDeleter> Strip(new TBitmap);
    try {
        Strip->LoadFromResourceName(HInstance, Name);
    } catch (const Exception&) {
        return false;
    }
    FImages.clear();
    return AddMasked(Strip.get(), MaskColor) >= 0;
}

Integer TImageList::AddIcon(TIcon* Icon)
{
    std::unique_ptr<TBitmap, TFreeDeleter> Image(new TBitmap);
    Image->SetSize(FWidth, FHeight);
    if (Icon && !Icon->Empty())
        Icon->Draw(*Image->Canvas(), Rect(0, 0, FWidth, FHeight));
    FImages.push_back(std::move(Image));
    ImagesChanged();
    return Count() - 1;
}

void TImageList::Delete(Integer Index)
{
    if (Index < 0 || Index >= Count())
        ImageIndexError();
    FImages.erase(FImages.begin() + Index);
    ImagesChanged();
}

void TImageList::Clear()
{
    if (FImages.empty() && FStreamed.empty())
        return;
    FImages.clear();
    ImagesChanged();
}

void TImageList::Draw(TCanvas* Canvas, Integer X, Integer Y, Integer Index, bool) const
{
    if (Canvas)
        Canvas->Draw(X, Y, Image(Index));
}

const TBitmap* TImageList::Image(Integer Index) const
{
    if (Index < 0 || Index >= Count())
        ImageIndexError();
    return FImages[Index].get();
}

void TImageList::SetWidth(Integer Value)
{
    if (FWidth == Value)
        return;
    FWidth = Value;
    FStreamed.clear();
}

void TImageList::SetHeight(Integer Value)
{
    if (FHeight == Value)
        return;
    FHeight = Value;
    FStreamed.clear();
}

void TImageList::ImagesChanged()
{
    FStreamed.clear();
    OnChange(this);
}

// --- The streamed images ---
//
// The platform's image list data: a 28-byte header ("IL", version, image count, capacity, growth,
// image width and height, background colour, flags, overlay images), a BMP file holding the images
// side by side, four to a row, and with the mask flag a monochrome BMP file of the same layout in
// which a set pixel is transparent. The flags' colour depth says what the images hold: a list of
// 32 bits keeps an alpha channel in the fourth byte of each pixel (all zero when its images have
// none, the mask alone making them transparent). The data read is written back while the images
// are unchanged; images the framework cannot decode are kept that way too.

namespace {

constexpr size_t ImageListHeaderSize = 28;
constexpr Word ILC_MASK = 0x0001;
constexpr Word ILC_COLOR24 = 0x0018;
constexpr Word ILC_COLOR32 = 0x0020;
constexpr Word ILC_COLORMASK = 0x00FE;
constexpr Integer ImagesPerRow = 4;

unsigned U16(const String& S, size_t At)
{
    return static_cast<unsigned char>(S[At]) | static_cast<unsigned char>(S[At + 1]) << 8;
}

Cardinal U32(const String& S, size_t At)
{
    return U16(S, At) | static_cast<Cardinal>(U16(S, At + 2)) << 16;
}

void Put16(String& S, unsigned Value)
{
    S += static_cast<char>(Value & 0xFF);
    S += static_cast<char>(Value >> 8 & 0xFF);
}

void Put32(String& S, Cardinal Value)
{
    Put16(S, Value & 0xFFFF);
    Put16(S, Value >> 16);
}

// The BMP file that starts at At, its length taken from its info header (its size, the image's
// width, height and bits per pixel, the colours of its table): the image list data of the
// platform's designer holds only the headers' size in the file header's size field.
String BmpFileAt(const String& Data, size_t At)
{
    constexpr size_t FileHeaderSize = 14, InfoHeaderSize = 40;
    constexpr Cardinal BI_BITFIELDS = 3;
    if (Data.size() < At + FileHeaderSize + InfoHeaderSize || Data.compare(At, 2, "BM") != 0)
        throw EInvalidGraphic("Image list bitmap expected");
    const Cardinal HeaderSize = U32(Data, At + 14);
    const auto Width = static_cast<Integer>(U32(Data, At + 18)), Height = static_cast<Integer>(U32(Data, At + 22));
    const unsigned Bits = U16(Data, At + 28);
    const Cardinal Compression = U32(Data, At + 30), ColoursUsed = U32(Data, At + 46);
    if (HeaderSize < InfoHeaderSize || HeaderSize > Data.size() || Width <= 0 || Height == 0 ||
        Height == INT32_MIN || Bits == 0 || Bits > 32 || ColoursUsed > 256)
        throw EInvalidGraphic("Invalid image list bitmap");
    const size_t Masks = Compression == BI_BITFIELDS && HeaderSize == InfoHeaderSize ? 12 : 0;
    const size_t Colours = ColoursUsed ? ColoursUsed : Bits <= 8 ? size_t(1) << Bits : 0;
    const size_t Stride = (static_cast<size_t>(Width) * Bits + 31) / 32 * 4;
    const size_t Size = FileHeaderSize + HeaderSize + Masks + Colours * 4 + Stride * static_cast<size_t>(std::abs(Height));
    if (Size > Data.size() - At)
        throw EInvalidGraphic("Image list bitmap cut short");
    return Data.substr(At, Size);
}

std::unique_ptr<TBitmap, TFreeDeleter> BitmapOf(const String& File)
{
    std::unique_ptr<TBitmap, TFreeDeleter> Bitmap(new TBitmap);
    TStringStream Stream(File);
    Bitmap->LoadFromStream(Stream);
    return Bitmap;
}

// A monochrome BMP file: a set bit for each transparent pixel.
String EncodeMask(Integer Width, Integer Height, const std::vector<bool>& Transparent)
{
    const size_t Stride = ((static_cast<size_t>(Width) + 31) / 32) * 4;
    const Cardinal Offset = 14 + 40 + 8;
    String Data = "BM";
    Put32(Data, static_cast<Cardinal>(Offset + Stride * Height));
    Put32(Data, 0);
    Put32(Data, Offset);
    for (Cardinal Field : {40u, static_cast<Cardinal>(Width), static_cast<Cardinal>(Height)})
        Put32(Data, Field);
    Put16(Data, 1);
    Put16(Data, 1);
    for (Cardinal Field : {0u, static_cast<Cardinal>(Stride * Height), 3780u, 3780u, 2u, 0u})
        Put32(Data, Field);
    Put32(Data, 0x00000000);
    Put32(Data, 0x00FFFFFF);
    for (Integer Y = Height - 1; Y >= 0; --Y) {
        String Row(Stride, '\0');
        for (Integer X = 0; X < Width; ++X)
            if (Transparent[static_cast<size_t>(Y) * Width + X])
                Row[static_cast<size_t>(X) / 8] = static_cast<char>(Row[static_cast<size_t>(X) / 8] | (0x80 >> (X % 8)));
        Data += Row;
    }
    return Data;
}

// The fourth bytes of a 32-bit BMP file without channel masks, top row first: where a list of 32
// bits keeps its alpha channel (a BMP reader takes such pixels as opaque). Empty for another kind
// of file, or when every one is zero (images without an alpha channel).
std::vector<Byte> AlphaOfBmp32(const String& File)
{
    constexpr Cardinal BI_RGB = 0;
    if (File.size() < 54 || U16(File, 28) != 32 || U32(File, 30) != BI_RGB)
        return {};
    const auto Width = static_cast<Integer>(U32(File, 18)), RawHeight = static_cast<Integer>(U32(File, 22));
    const Integer Height = RawHeight < 0 ? -RawHeight : RawHeight;
    const Cardinal Offset = U32(File, 10);
    if (Width <= 0 || Height <= 0 || Offset > File.size() ||
        (File.size() - Offset) / 4 / static_cast<size_t>(Width) < static_cast<size_t>(Height))
        return {};
    std::vector<Byte> Alpha(static_cast<size_t>(Width) * Height);
    bool Any = false;
    for (Integer Row = 0; Row < Height; ++Row) {
        const Integer Y = RawHeight < 0 ? Row : Height - 1 - Row;
        for (Integer X = 0; X < Width; ++X) {
            const Byte A = static_cast<Byte>(File[Offset + (static_cast<size_t>(Row) * Width + X) * 4 + 3]);
            Alpha[static_cast<size_t>(Y) * Width + X] = A;
            Any = Any || A != 0;
        }
    }
    return Any ? Alpha : std::vector<Byte>();
}

// A BMP file of 32 bits per pixel with the alpha channel in each pixel's fourth byte, as a list
// of 32 bits holds its images.
String EncodeBmp32(const TBitmap& Strip)
{
    const Integer Width = Strip.Width(), Height = Strip.Height();
    const Cardinal Offset = 14 + 40, Size = static_cast<Cardinal>(Width) * Height * 4;
    String Data = "BM";
    Put32(Data, Offset + Size);
    Put32(Data, 0);
    Put32(Data, Offset);
    for (Cardinal Field : {40u, static_cast<Cardinal>(Width), static_cast<Cardinal>(Height)})
        Put32(Data, Field);
    Put16(Data, 1);
    Put16(Data, 32);
    for (Cardinal Field : {0u, Size, 3780u, 3780u, 0u, 0u})
        Put32(Data, Field);
    for (Integer Y = Height - 1; Y >= 0; --Y)
        for (Integer X = 0; X < Width; ++X)
            Put32(Data, Strip.Pixel(X, Y));
    return Data;
}

std::uint32_t ArgbOf(TColor Color)
{
    const TColor Rgb = ColorToRGB(Color);
    return 0xFF000000u | std::uint32_t(GetRValue(Rgb)) << 16 | std::uint32_t(GetGValue(Rgb)) << 8 | GetBValue(Rgb);
}

} // namespace

void TImageList::DefineProperties(TFiler* Filer)
{
    TComponent::DefineProperties(Filer);
    Filer->DefineBinaryProperty(
        "Bitmap", [this](TStream& Stream) { ReadImages(Stream); }, [this](TStream& Stream) { WriteImages(Stream); },
        !FStreamed.empty() || !FImages.empty());
}

void TImageList::ReadImages(TStream& Stream)
{
    String Data(static_cast<size_t>(std::max<Int64>(0, Stream.Size() - Stream.Position())), '\0');
    Stream.ReadBuffer(Data.data(), static_cast<Int64>(Data.size()));
    if (Data.size() < ImageListHeaderSize || Data.compare(0, 2, "IL") != 0)
        throw EInvalidGraphic("Image list data expected");
    const Integer ImageCount = static_cast<SmallInt>(U16(Data, 4));
    const Integer W = static_cast<SmallInt>(U16(Data, 10)), H = static_cast<SmallInt>(U16(Data, 12));
    const Word Flags = static_cast<Word>(U16(Data, 18));
    if (ImageCount < 0 || W <= 0 || H <= 0)
        throw EInvalidGraphic("Invalid image list data");
    const String ImageFile = BmpFileAt(Data, ImageListHeaderSize);
    const String MaskFile = Flags & ILC_MASK ? BmpFileAt(Data, ImageListHeaderSize + ImageFile.size()) : String();

    // Images the framework cannot decode raise: the reader keeps the data and reports it.
    std::vector<std::unique_ptr<TBitmap, TFreeDeleter>> Images;
    auto Strip = BitmapOf(ImageFile);
    auto Mask = MaskFile.empty() ? nullptr : BitmapOf(MaskFile);
    const Integer Rows = (ImageCount + ImagesPerRow - 1) / ImagesPerRow;
    if (Strip->Width() < std::min(ImageCount, ImagesPerRow) * W || Strip->Height() < Rows * H)
        throw EInvalidGraphic("Image list bitmap too small for its images");
    const std::vector<Byte> Alpha = (Flags & ILC_COLORMASK) == ILC_COLOR32 ? AlphaOfBmp32(ImageFile)
                                                                          : std::vector<Byte>();
    for (Integer I = 0; I < ImageCount; ++I) {
        const Integer Left = I % ImagesPerRow * W, Top = I / ImagesPerRow * H;
        std::unique_ptr<TBitmap, TFreeDeleter> Image(new TBitmap);
        Image->SetSize(W, H);
        for (Integer Y = 0; Y < H; ++Y)
            for (Integer X = 0; X < W; ++X) {
                std::uint32_t Pixel = Strip->Pixel(Left + X, Top + Y);
                if (!Alpha.empty())
                    Pixel = (Pixel & 0x00FFFFFF) |
                            std::uint32_t(Alpha[static_cast<size_t>(Top + Y) * Strip->Width() + Left + X]) << 24;
                if (Mask && (Mask->Pixel(Left + X, Top + Y) & 0x00FFFFFF) != 0)
                    Pixel &= 0x00FFFFFF;
                Image->SetPixel(X, Y, Pixel);
            }
        Images.push_back(std::move(Image));
    }
    FWidth = W;
    FHeight = H;
    FImages = std::move(Images);
    OnChange(this);
    FStreamed = std::move(Data);
}

void TImageList::WriteImages(TStream& Stream) const
{
    if (!FStreamed.empty()) {
        Stream.WriteBuffer(FStreamed.data(), static_cast<Int64>(FStreamed.size()));
        return;
    }
    const Integer ImageCount = Count();
    const Integer Rows = std::max<Integer>(1, (ImageCount + ImagesPerRow - 1) / ImagesPerRow);
    TBitmap Strip;
    Strip.SetSize(ImagesPerRow * FWidth, Rows * FHeight);
    // An image is transparent where its alpha is 0 or, added masked, where it has its mask
    // colour, and needs an alpha channel where a pixel is neither opaque nor transparent. The
    // mask (the strip's places without an image transparent too) is written when some image
    // has a transparent pixel, the alpha channel when some image needs it.
    std::vector<bool> Transparent(static_cast<size_t>(Strip.Width()) * Strip.Height(), true);
    bool AnyTransparent = false, Translucent = false;
    for (Integer I = 0; I < ImageCount; ++I) {
        const TBitmap& Image = *FImages[I];
        const bool Masked = Image.Transparent && !Image.Empty();
        const std::uint32_t MaskPixel = !Masked ? 0
                                        : Image.TransparentColor == clDefault ? Image.Pixel(0, Image.Height() - 1)
                                                                              : ArgbOf(Image.TransparentColor);
        for (Integer Y = 0; Y < FHeight; ++Y)
            for (Integer X = 0; X < FWidth; ++X) {
                std::uint32_t Pixel = Image.Pixel(X, Y);
                const Integer SX = I % ImagesPerRow * FWidth + X, SY = I / ImagesPerRow * FHeight + Y;
                const bool Clear = (Pixel >> 24) == 0 || (Masked && (Pixel | 0xFF000000u) == (MaskPixel | 0xFF000000u));
                if (Clear)
                    Pixel &= 0x00FFFFFF;
                Strip.SetPixel(SX, SY, Pixel);
                Transparent[static_cast<size_t>(SY) * Strip.Width() + SX] = Clear;
                AnyTransparent = AnyTransparent || Clear;
                Translucent = Translucent || (!Clear && (Pixel >> 24) != 0xFF);
            }
    }
    String StripFile;
    if (Translucent) {
        StripFile = EncodeBmp32(Strip);
    } else {
        for (Integer Y = 0; Y < Strip.Height(); ++Y)
            for (Integer X = 0; X < Strip.Width(); ++X)
                Strip.SetPixel(X, Y, Strip.Pixel(X, Y) | 0xFF000000u);
        TStringStream Stream24;
        Strip.SaveToStream(Stream24);
        StripFile = Stream24.DataString();
    }
    String Data = "IL";
    Put16(Data, 0x0101);
    Put16(Data, static_cast<unsigned>(ImageCount));
    Put16(Data, static_cast<unsigned>(Rows * ImagesPerRow));
    Put16(Data, ImagesPerRow);
    Put16(Data, static_cast<unsigned>(FWidth));
    Put16(Data, static_cast<unsigned>(FHeight));
    Put32(Data, 0xFFFFFFFF);
    Put16(Data, (AnyTransparent ? ILC_MASK : 0) | (Translucent ? ILC_COLOR32 : ILC_COLOR24));
    for (int I = 0; I < 4; ++I)
        Put16(Data, 0xFFFF);
    Data += StripFile;
    if (AnyTransparent)
        Data += EncodeMask(Strip.Width(), Strip.Height(), Transparent);
    Stream.WriteBuffer(Data.data(), static_cast<Int64>(Data.size()));
}
