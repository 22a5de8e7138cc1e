// Pictures a form file holds in the PNG and JPEG formats are drawn in a real window: a form of the
// corpus whose two images each have one colour on their left half and another on their right.
#include "vcl/qt/QtBackend.h"
#include "vcl/qt/QtPeer.h"

#include "vcl/Backend.h"
#include "vcl/EncodedGraphics.h"
#include "vcl/ExtCtrls.h"
#include "vcl/FormFiles.h"
#include "vcl/Forms.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QWidget>

#include <cstdlib>
#include <memory>

namespace {

// A colour within Tolerance of Expected in every channel (JPEG is lossy).
::testing::AssertionResult NearColour(const QColor& Actual, const QColor& Expected, int Tolerance)
{
    // Each channel is compared on its own; alpha plays no part.
    const bool Near = std::abs(Actual.red() - Expected.red()) <= Tolerance &&
                      std::abs(Actual.green() - Expected.green()) <= Tolerance &&
                      std::abs(Actual.blue() - Expected.blue()) <= Tolerance;
    if (Near)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "drawn " << Actual.name().toStdString() << ", expected "
                                         << Expected.name().toStdString();
}

// Loads the Pictures form from the test data; RegisterExtCtrls makes its TImage controls loadable.
class PicturesOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        SetBackend(std::make_unique<TQtBackend>());
        InitApplication();
        RegisterExtCtrls();
        Form.reset(new TForm(nullptr, 0));
        LoadComponentFromFile(String(TML_TEST_DATA) + "/forms/corpus/forms/Pictures.dfm", Form.get());
        Form->Show();
        Application->ProcessMessages();
    }
    void TearDown() override
    {
        Form.reset();
        Application->ProcessMessages();
    }
    std::unique_ptr<TForm, TFreeDeleter> Form;
};

TEST_F(PicturesOnScreen, PngAndJpegPicturesOfAFormFileAreDrawn)
{
    // The PNG must match exactly, while the JPEG may differ by up to 24 per channel because its
    // compression is lossy.
    const struct {
        const char* Image;
        const char* Class;
        QColor Left, Right;
        int Tolerance;
    } Cases[] = {
        {"imgPng", "TPngImage", QColor(255, 0, 0), QColor(0, 0, 255), 0},
        {"imgJpeg", "TJPEGImage", QColor(0, 255, 0), QColor(255, 255, 0), 24},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Image);
        auto* Image = dynamic_cast<TImage*>(Form->FindComponent(Case.Image));
        ASSERT_NE(Image, nullptr);
        ASSERT_NE(Image->Picture()->Graphic(), nullptr);
        // The class name shows which picture format was read from the form file's data.
        EXPECT_EQ(Image->Picture()->Graphic()->ClassName(), Case.Class);
        QWidget* Widget = QtWidgetOf(Image);
        ASSERT_NE(Widget, nullptr);
        const QImage Drawn = Widget->grab().toImage();
        // At 32 by 16, column 4 lies in the left half and column 27 in the right, both away from
        // the middle where the halves meet, and rows 2, 8 and 13 span the height.
        ASSERT_EQ(Drawn.size(), QSize(32, 16));
        for (int Y : {2, 8, 13}) {
            EXPECT_TRUE(NearColour(Drawn.pixelColor(4, Y), Case.Left, Case.Tolerance)) << "left half, row " << Y;
            EXPECT_TRUE(NearColour(Drawn.pixelColor(27, Y), Case.Right, Case.Tolerance)) << "right half, row " << Y;
        }
    }
    if (const char* Shot = std::getenv("VCL_SCREENSHOT_PICTURES"))
        Backend().SaveScreenshot(*Form, Shot);
}

} // namespace
