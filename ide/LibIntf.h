// LibIntf: the development environment's library interface, as design-time code reaches it through
// the global DelphiIDE. It is null outside the environment (in an application, or in a test that did
// not install one), and everything that uses it must cope with that.
//
// The palette-image service: the environment paints a component class's palette icon. A package
// gives its classes their icons with RegisterPaletteImage (the real environment takes them from the
// package's resources); a class without one is answered with nothing.
#pragma once

#include "vcl/Graphics.h"

#include <memory>

// The palette icon of one class, 24 x 24 pixels.
class TPaletteImage {
public:
    virtual ~TPaletteImage() = default;
    // Draws the icon with its top-left corner at (X, Y).
    virtual void Draw(TCanvas& Canvas, Integer X, Integer Y) const = 0;
};

class TDelphiIDE {
public:
    virtual ~TDelphiIDE() = default;
    // The palette icon of ComponentClass; null when the environment has none for it.
    virtual std::shared_ptr<const TPaletteImage> GetPaletteImage(TClass ComponentClass) = 0;
};

// The environment's services; null outside the environment.
extern TDelphiIDE* DelphiIDE;

// The environment of this stand-in: icons are bitmaps registered per class.
class TPaletteImages : public TDelphiIDE {
public:
    std::shared_ptr<const TPaletteImage> GetPaletteImage(TClass ComponentClass) override;
    // Gives ComponentClass the icon Picture (drawn as it is; a 24 x 24 bitmap is expected). A later
    // registration replaces an earlier one.
    void RegisterPaletteImage(TClass ComponentClass, const TBitmap& Picture);
    void UnregisterPaletteImage(TClass ComponentClass);

private:
    std::vector<std::pair<TClass, std::shared_ptr<const TPaletteImage>>> FImages;
};

// The stand-in's one environment object; installing it sets DelphiIDE, removing it clears it.
TPaletteImages& PaletteImages();
void InstallDelphiIDE(TDelphiIDE* Environment);
