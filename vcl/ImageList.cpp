#include "vcl/Controls.h"

#include "vcl/FormResources.h"
#include "vcl/SysUtils.h"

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
    OnChange(this);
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
    OnChange(this);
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
    OnChange(this);
    return Count() - 1;
}

void TImageList::Delete(Integer Index)
{
    if (Index < 0 || Index >= Count())
        ImageIndexError();
    FImages.erase(FImages.begin() + Index);
    OnChange(this);
}

void TImageList::Clear()
{
    if (FImages.empty())
        return;
    FImages.clear();
    OnChange(this);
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
