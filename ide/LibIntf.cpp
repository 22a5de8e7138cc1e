/*
 * Holds the environment pointer DelphiIDE, which InstallDelphiIDE only sets, and one
 * TPaletteImages whose icons are bitmaps assigned at registration and kept in a list keyed by
 * class.
 */
#include "ide/LibIntf.h"

#include <algorithm>

TDelphiIDE* DelphiIDE = nullptr;

namespace {

class TBitmapPaletteImage : public TPaletteImage {
public:
    explicit TBitmapPaletteImage(const TBitmap& Picture) { FPicture.Assign(const_cast<TBitmap*>(&Picture)); }
    void Draw(TCanvas& Canvas, Integer X, Integer Y) const override { Canvas.Draw(X, Y, &FPicture); }

private:
    TBitmap FPicture;
};

} // namespace

std::shared_ptr<const TPaletteImage> TPaletteImages::GetPaletteImage(TClass ComponentClass)
{
    auto Found = std::find_if(FImages.begin(), FImages.end(),
                              [&](const auto& Entry) { return Entry.first == ComponentClass; });
    return Found == FImages.end() ? nullptr : Found->second;
}

void TPaletteImages::RegisterPaletteImage(TClass ComponentClass, const TBitmap& Picture)
{
    // Removing first keeps at most one entry per class, so a later registration replaces the
    // earlier one.
    UnregisterPaletteImage(ComponentClass);
    FImages.emplace_back(ComponentClass, std::make_shared<TBitmapPaletteImage>(Picture));
}

void TPaletteImages::UnregisterPaletteImage(TClass ComponentClass)
{
    std::erase_if(FImages, [&](const auto& Entry) { return Entry.first == ComponentClass; });
}

TPaletteImages& PaletteImages()
{
    // Created on first use; it does not become DelphiIDE until passed to InstallDelphiIDE.
    static TPaletteImages Images;
    return Images;
}

void InstallDelphiIDE(TDelphiIDE* Environment)
{
    DelphiIDE = Environment;
}
