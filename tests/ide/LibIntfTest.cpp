/*
 * Checks the palette image service: registering, drawing and unregistering an icon for one class,
 * and installing the service as DelphiIDE.
 */
#include "ide/LibIntf.h"

#include "vcl/RecordingCanvas.h"
#include "vcl/StdCtrls.h"

#include <gtest/gtest.h>

TEST(PaletteImages, AnswersTheRegisteredIconAndNothingForOtherClasses)
{
    TBitmap Icon;
    Icon.SetSize(24, 24);
    Icon.SetPixel(3, 4, 0xFF112233);
    PaletteImages().RegisterPaletteImage(TButton::StaticClass(), Icon);

    auto Image = PaletteImages().GetPaletteImage(TButton::StaticClass());
    ASSERT_NE(Image, nullptr);
    EXPECT_EQ(PaletteImages().GetPaletteImage(TLabel::StaticClass()), nullptr);

    TBitmap Target;
    Target.SetSize(40, 40);
    Image->Draw(*Target.Canvas(), 10, 10);
    // The icon was drawn at (10, 10), so its pixel at (3, 4) lands at (13, 14); the alpha byte is
    // masked off.
    EXPECT_EQ(Target.Pixel(13, 14) & 0xFFFFFF, 0x112233u);

    PaletteImages().UnregisterPaletteImage(TButton::StaticClass());
    EXPECT_EQ(PaletteImages().GetPaletteImage(TButton::StaticClass()), nullptr);
}

TEST(PaletteImages, TheEnvironmentIsAbsentUntilInstalled)
{
    EXPECT_EQ(DelphiIDE, nullptr);
    InstallDelphiIDE(&PaletteImages());
    EXPECT_EQ(DelphiIDE, &PaletteImages());
    // Restores null so that later tests start with no environment installed.
    InstallDelphiIDE(nullptr);
}
