#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Filer.h"
#include "vcl/Forms.h"
#include "vcl/Headless.h"
#include "vcl/Stream.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using TRootPtr = std::unique_ptr<TComponent, TFreeDeleter>;

String FormFixture(const String& Name)
{
    return String(TML_TEST_DATA) + "/forms/" + Name;
}

String WriteText(TComponent* Root)
{
    TWriter Writer;
    Writer.WriteRootComponent(Root);
    return WriteTextForm(Writer.Tree());
}

// The "Data" value of a form text's property, as bytes.
String DataOf(const String& Text, const String& ComponentName, const String& Property)
{
    TFormObject Root = ReadTextForm(Text);
    for (const TFormObject& Child : Root.Children)
        if (Child.Name == ComponentName)
            if (const TFormProperty* Found = Child.FindProperty(Property))
                return Found->Value.Str;
    return String();
}

String HexBytes(const String& Hex)
{
    String Bytes;
    for (size_t I = 0; I + 1 < Hex.size(); I += 2)
        Bytes += static_cast<char>(std::stoi(Hex.substr(I, 2), nullptr, 16));
    return Bytes;
}

class PictureDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitApplication();
        RegisterStdCtrls();
        RegisterExtCtrls();
        RegisterButtons();
        Headless::Reset();
    }
    void TearDown() override { Headless::Reset(); }

    TRootPtr Read(const String& Text) { return TRootPtr(TReader(ReadTextForm(Text)).ReadRootComponent(nullptr)); }

    // A form with one image whose picture data is Data.
    static String ImageForm(const String& Data)
    {
        String Hex;
        for (unsigned char B : Data)
            Hex += IntToHex(B, 2);
        return "object PictureForm: TForm\n  object Photo: TImage\n    Picture.Data = {" + Hex + "}\n  end\nend\n";
    }
};

constexpr std::uint32_t Red = 0xFFFF0000u, Lime = 0xFF00FF00u, Blue = 0xFF0000FFu, White = 0xFFFFFFFFu,
                        Black = 0xFF000000u, Gray = 0xFF808080u, Yellow = 0xFFFFFF00u, Silver = 0xFFC0C0C0u;

TEST_F(PictureDataTest, PicturesAndGlyphsReadFromAFormDefinition)
{
    TRootPtr Form = Read(ReadFileBytes(FormFixture("PictureForm.dfm")));
    struct TPixelCase {
        const char* Name;
        const TBitmap* Bitmap;
        Integer X, Y;
        std::uint32_t Pixel;
    };
    auto* Photo = dynamic_cast<TImage*>(Form->FindComponent("Photo"));
    auto* Bold = dynamic_cast<TSpeedButton*>(Form->FindComponent("BoldButton"));
    auto* Ok = dynamic_cast<TBitBtn*>(Form->FindComponent("OkBtn"));
    ASSERT_TRUE(Photo && Bold && Ok);
    auto* Picture = dynamic_cast<TBitmap*>(Photo->Picture()->Graphic());
    ASSERT_NE(Picture, nullptr) << "the picture's graphic is a bitmap";
    EXPECT_EQ(Picture->Width(), 3);
    EXPECT_EQ(Picture->Height(), 2);
    EXPECT_EQ(Bold->Glyph()->Width(), 4);
    EXPECT_EQ(Bold->Glyph()->Height(), 2);
    EXPECT_EQ(Ok->Glyph()->Width(), 8);
    EXPECT_EQ(Ok->Glyph()->Height(), 1);
    const TPixelCase Cases[] = {
        {"24 bits, top left", Picture, 0, 0, Red},
        {"24 bits, top right", Picture, 2, 0, Blue},
        {"24 bits, bottom row", Picture, 2, 1, Gray},
        {"4 bits, high nibble", Bold->Glyph(), 0, 1, Red},
        {"4 bits, low nibble", Bold->Glyph(), 1, 1, Lime},
        {"4 bits, second byte", Bold->Glyph(), 2, 1, Yellow},
        {"4 bits, top row", Bold->Glyph(), 2, 0, Silver},
        {"1 bit, set", Ok->Glyph(), 0, 0, White},
        {"1 bit, clear", Ok->Glyph(), 1, 0, Black},
        {"1 bit, last", Ok->Glyph(), 7, 0, Black},
    };
    for (const TPixelCase& Case : Cases)
        EXPECT_EQ(Case.Bitmap->Pixel(Case.X, Case.Y), Case.Pixel) << Case.Name;
}

TEST_F(PictureDataTest, AFormWithPicturesWritesBackByteForByte)
{
    const String Text = ReadFileBytes(FormFixture("PictureForm.dfm"));
    TRootPtr Form = Read(Text);
    EXPECT_EQ(WriteText(Form.get()), Text);
}

TEST_F(PictureDataTest, TextAndBinaryConvertWithThePicturesKept)
{
    const String Text = ReadFileBytes(FormFixture("PictureForm.dfm"));
    const String Binary = ObjectTextToBinary(Text);
    EXPECT_EQ(ObjectBinaryToText(Binary), Text);
    TRootPtr Form(TReader(ReadBinaryForm(Binary)).ReadRootComponent(nullptr));
    TWriter Writer;
    Writer.WriteRootComponent(Form.get());
    EXPECT_EQ(WriteBinaryForm(Writer.Tree()), Binary);
    auto* Photo = dynamic_cast<TImage*>(Form->FindComponent("Photo"));
    ASSERT_NE(Photo, nullptr);
    EXPECT_EQ(Photo->Picture()->Bitmap()->Pixel(1, 0), Lime);
}

TEST_F(PictureDataTest, APictureDrawnInCodeIsWrittenInTheLayoutItReadsBackFrom)
{
    TRootPtr Form(new TForm(nullptr));
    Form->SetName("PictureForm");
    auto* Photo = new TImage(Form.get());
    Photo->SetName("Photo");
    Photo->SetParent(static_cast<TForm*>(Form.get()));
    TBitmap* Bitmap = Photo->Picture()->Bitmap();
    Bitmap->SetSize(2, 1);
    Bitmap->SetPixel(1, 0, Blue);
    auto* Button = new TSpeedButton(Form.get());
    Button->SetName("Plain");
    Button->SetParent(static_cast<TForm*>(Form.get()));

    const String Text = WriteText(Form.get());
    const String Data = DataOf(Text, "Photo", "Picture.Data");
    ASSERT_GE(Data.size(), 14u);
    EXPECT_EQ(Data.substr(0, 8), "\x07TBitmap") << "the class name, length first";
    EXPECT_EQ(Data.substr(12, 2), "BM") << "the file, its size in front";
    EXPECT_EQ(static_cast<size_t>(Byte(Data[8]) | Byte(Data[9]) << 8), Data.size() - 12);
    EXPECT_EQ(Text.find("Glyph.Data"), String::npos) << "an empty glyph has no data";

    TRootPtr Again = Read(Text);
    auto* ReadPhoto = dynamic_cast<TImage*>(Again->FindComponent("Photo"));
    ASSERT_NE(ReadPhoto, nullptr);
    EXPECT_EQ(ReadPhoto->Picture()->Width(), 2);
    EXPECT_EQ(ReadPhoto->Picture()->Bitmap()->Pixel(1, 0), Blue);
    EXPECT_EQ(ReadPhoto->Picture()->Bitmap()->Pixel(0, 0), White);
}

TEST_F(PictureDataTest, AChangedBitmapIsWrittenAsItIsNow)
{
    TRootPtr Form = Read(ReadFileBytes(FormFixture("PictureForm.dfm")));
    auto* Bold = dynamic_cast<TSpeedButton*>(Form->FindComponent("BoldButton"));
    Bold->Glyph()->SetPixel(3, 0, Red);
    TRootPtr Again = Read(WriteText(Form.get()));
    const TBitmap* Glyph = dynamic_cast<TSpeedButton*>(Again->FindComponent("BoldButton"))->Glyph();
    EXPECT_EQ(Glyph->Pixel(3, 0), Red);
    EXPECT_EQ(Glyph->Pixel(1, 1), Lime) << "the unchanged pixels stay";
}

TEST_F(PictureDataTest, MalformedPictureDataIsAReadErrorThatSaysWhere)
{
    const String Bitmap = HexBytes("424D3A000000000000003600000028000000010000000100000001001800000000"
                                   "0004000000C40E0000C40E000000000000000000000000FF00");
    auto Sized = [](const String& File) {
        String Size(4, '\0');
        for (int I = 0; I < 4; ++I)
            Size[I] = static_cast<char>(File.size() >> (8 * I));
        return Size + File;
    };
    struct TCase {
        const char* Name;
        String Data;
        String Message;
    };
    const String Prefix = "Error reading Photo.Picture.Data: ";
    const TCase Cases[] = {
        {"empty", "", Prefix + "Graphic class name expected at offset 0"},
        {"class name cut short", "\x07TBit", Prefix + "Graphic class name of 7 bytes expected at offset 1"},
        {"not a graphic class", "\x05TForm" + Sized(Bitmap), Prefix + "Unknown graphic class TForm at offset 1"},
        {"unknown class", "\x04TJpg" + Sized(Bitmap), Prefix + "Unknown graphic class TJpg at offset 1"},
        {"no size", "\x07TBitmap\x3A", Prefix + "Bitmap size expected at offset 8"},
        {"size past the end", "\x07TBitmap" + Sized(Bitmap).substr(0, 20),
         Prefix + "Bitmap of 58 bytes expected, 16 there, at offset 12"},
        {"not a bitmap file", "\x07TBitmap" + Sized("XY" + Bitmap.substr(2)),
         Prefix + "Bitmap image is not valid at offset 12"},
        {"an icon has no data", "\x05TIcon" + Sized(Bitmap),
         Prefix + "Cannot load a TIcon from a stream"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        try {
            Read(ImageForm(Case.Data));
            ADD_FAILURE() << "no error";
        } catch (const EReadError& E) {
            EXPECT_EQ(E.Message(), Case.Message);
        }
    }
    TRootPtr Good = Read(ImageForm("\x07TBitmap" + Sized(Bitmap)));
    EXPECT_EQ(dynamic_cast<TImage*>(Good->FindComponent("Photo"))->Picture()->Bitmap()->Pixel(0, 0), Red);
}

TEST_F(PictureDataTest, EmptyDataClearsAndAStringIsNoData)
{
    TRootPtr Cleared = Read(ImageForm(String(1, '\0')));
    EXPECT_EQ(dynamic_cast<TImage*>(Cleared->FindComponent("Photo"))->Picture()->Graphic(), nullptr);
    TRootPtr EmptyBitmap = Read(ImageForm("\x07TBitmap" + String(4, '\0')));
    EXPECT_TRUE(dynamic_cast<TImage*>(EmptyBitmap->FindComponent("Photo"))->Picture()->Bitmap()->Empty());
    try {
        Read("object PictureForm: TForm\n  object Photo: TImage\n    Picture.Data = 'abc'\n  end\nend\n");
        ADD_FAILURE() << "no error";
    } catch (const EReadError& E) {
        EXPECT_EQ(E.Message(), "Error reading Photo.Picture.Data: Invalid property value");
    }
}

} // namespace
