/*
 * Tests how picture data in form files turns into graphics and back: an image's Picture.Data, a
 * button's Glyph.Data, a form's Icon.Data and an image list's Bitmap. Picture data is a class name
 * with its length in front, then for bitmaps, JPEG images and some unknown classes a 4-byte size,
 * then the image file. Each test reads a form through TReader (Read), writes it with TWriter
 * (WriteText), and checks the graphics, the bytes DataOf pulls out of the written text, or both.
 * HexBytes, Sized and Bmp16 build the data, and ImageForm wraps it in a one-image form.
 */
#include "vcl/Buttons.h"
#include "vcl/EncodedGraphics.h"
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

// The form fixtures are under the directory named by TML_TEST_DATA.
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
    // Only direct children of the root are searched. Value.Str holds the bytes of the {...} block.
    // When the component or property is missing, an empty String is returned.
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
    // Two hex digits make one byte, so "0AFF" gives 0x0A then 0xFF. A trailing odd digit is
    // ignored, and std::stoi throws if a pair is not hex.
    for (size_t I = 0; I + 1 < Hex.size(); I += 2)
        Bytes += static_cast<char>(std::stoi(Hex.substr(I, 2), nullptr, 16));
    return Bytes;
}

class PictureDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reader finds TImage, TSpeedButton and TBitBtn by class name, so these classes must
        // be registered before any form is read.
        InitApplication();
        RegisterStdCtrls();
        RegisterExtCtrls();
        RegisterButtons();
        // Headless::Reset runs both before and after each test.
        Headless::Reset();
    }
    void TearDown() override { Headless::Reset(); }

    // With no root given, the reader makes the root of the class the text names, and TRootPtr
    // frees it through TFreeDeleter.
    TRootPtr Read(const String& Text) { return TRootPtr(TReader(ReadTextForm(Text)).ReadRootComponent(nullptr)); }

    // A form with one image whose picture data is Data.
    static String ImageForm(const String& Data)
    {
        String Hex;
        // Each byte becomes two hex digits, so byte 7 gives "07".
        for (unsigned char B : Data)
            Hex += IntToHex(B, 2);
        return "object PictureForm: TForm\n  object Photo: TImage\n    Picture.Data = {" + Hex + "}\n  end\nend\n";
    }
};

// The colours are 32-bit pixel values with alpha in the top byte: 0xFF is opaque.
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
    // The fixture holds a 24-bit picture, a 4-bit glyph and a 1-bit glyph. In the 4-bit glyph two
    // pixels share a byte, the high nibble on the left. Y is 1 for the bottom row.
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
    // The written text must equal the fixture to the byte, spacing and line ends included.
    EXPECT_EQ(WriteText(Form.get()), Text);
}

TEST_F(PictureDataTest, TextAndBinaryConvertWithThePicturesKept)
{
    const String Text = ReadFileBytes(FormFixture("PictureForm.dfm"));
    // Text to binary and back, then reading the binary and writing it again, must give the same
    // bytes both ways.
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
    // Pixel (0, 0) is left as SetSize made it. It reads back as White below.
    Bitmap->SetPixel(1, 0, Blue);
    auto* Button = new TSpeedButton(Form.get());
    Button->SetName("Plain");
    // The speed button gets no glyph, so no Glyph.Data is written.
    Button->SetParent(static_cast<TForm*>(Form.get()));

    const String Text = WriteText(Form.get());
    const String Data = DataOf(Text, "Photo", "Picture.Data");
    // 14 bytes are needed: 8 for the length-prefixed class name, 4 for the size and 2 for "BM".
    ASSERT_GE(Data.size(), 14u);
    EXPECT_EQ(Data.substr(0, 8), "\x07TBitmap") << "the class name, length first";
    EXPECT_EQ(Data.substr(12, 2), "BM") << "the file, its size in front";
    // The size is little-endian, and it counts the bytes after it. Only its low two bytes are
    // checked, which is enough for a file this small.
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
    // The glyph was read from data. Writing must encode the changed pixels rather than reuse the
    // bytes that were read.
    Bold->Glyph()->SetPixel(3, 0, Red);
    TRootPtr Again = Read(WriteText(Form.get()));
    const TBitmap* Glyph = dynamic_cast<TSpeedButton*>(Again->FindComponent("BoldButton"))->Glyph();
    EXPECT_EQ(Glyph->Pixel(3, 0), Red);
    EXPECT_EQ(Glyph->Pixel(1, 1), Lime) << "the unchanged pixels stay";
}

TEST_F(PictureDataTest, MalformedPictureDataIsAReadErrorThatSaysWhere)
{
    // A complete bitmap file. The last step of this test reads it unchanged to show that it is
    // valid.
    const String Bitmap = HexBytes("424D3A000000000000003600000028000000010000000100000001001800000000"
                                   "0004000000C40E0000C40E000000000000000000000000FF00");
    // Puts the file's length in front as 4 little-endian bytes: a 300-byte file gets 0x2C, 0x01,
    // 0, 0.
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
    // The offsets count from the start of the property's data. The class name ends at 8 and the
    // file starts at 12. An icon and a PNG image take the file with no size in front, so their
    // errors give no offset.
    const TCase Cases[] = {
        {"empty", "", Prefix + "Graphic class name expected at offset 0"},
        {"class name cut short", "\x07TBit", Prefix + "Graphic class name of 7 bytes expected at offset 1"},
        {"no size", "\x07TBitmap\x3A", Prefix + "Bitmap size expected at offset 8"},
        {"size past the end", "\x07TBitmap" + Sized(Bitmap).substr(0, 20),
         Prefix + "Bitmap of 58 bytes expected, 16 there, at offset 12"},
        {"not a bitmap file", "\x07TBitmap" + Sized("XY" + Bitmap.substr(2)),
         Prefix + "Bitmap image is not valid at offset 12"},
        {"an icon that is a bitmap", "\x05TIcon" + Bitmap, Prefix + "Not an icon file"},
        {"a PNG image that is none", "\x09TPngImage" + Bitmap, Prefix + "Not a PNG image"},
        {"a JPEG image cut short", "\x0ATJPEGImage" + Sized(Bitmap).substr(0, 10),
         Prefix + "JPEG image of 58 bytes expected"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Each malformed case must raise EReadError. The message starts with the component and
        // property path.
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

// The same length prefix as the lambda in the test above, for the tests that follow.
String Sized(const String& File)
{
    String Size(4, '\0');
    for (int I = 0; I < 4; ++I)
        Size[I] = static_cast<char>(File.size() >> (8 * I));
    return Size + File;
}

String PictureFixture(const String& Name)
{
    // The image files are in forms/pictures under the fixture directory.
    return ReadFileBytes(FormFixture("pictures/" + Name));
}

// A one-row BMP file of 16 bits per pixel: 5-5-5 without masks, else with the masks given.
String Bmp16(const std::vector<Word>& Pixels, const std::vector<Cardinal>& Masks = {})
{
    auto U32 = [](Cardinal V) { return String{char(V), char(V >> 8), char(V >> 16), char(V >> 24)}; };
    auto U16 = [](Word V) { return String{char(V), char(V >> 8)}; };
    // BMP rows are padded to a multiple of 4 bytes: 3 pixels take 6 bytes and become 8.
    const size_t Stride = (Pixels.size() * 2 + 3) / 4 * 4;
    // The pixels start after the 14-byte file header and the 40-byte info header, plus 4 bytes for
    // each mask.
    const Cardinal Offset = static_cast<Cardinal>(54 + 4 * Masks.size());
    String Row;
    for (Word P : Pixels)
        Row += U16(P);
    Row.resize(Stride, '\0');
    // These are the BMP header fields in order: file size, reserved, pixel offset, info size,
    // width, height 1, one plane and 16 bits per pixel. Compression is 3 (bit fields) when masks
    // are given, else 0, and the row size follows.
    String Header = "BM" + U32(static_cast<Cardinal>(Offset + Stride)) + U32(0) + U32(Offset) + U32(40) +
                    U32(static_cast<Cardinal>(Pixels.size())) + U32(1) + U16(1) + U16(16) +
                    U32(Masks.empty() ? 0 : 3) + U32(static_cast<Cardinal>(Stride)) + U32(0) + U32(0) + U32(0) + U32(0);
    for (Cardinal M : Masks)
        Header += U32(M);
    return Header + Row;
}

TEST_F(PictureDataTest, PicturesOfOtherFormatsAndOfUnknownClassesAreKeptByteForByte)
{
    // The length is given because the header holds zero bytes, which would end a C string.
    const String Gif = String("GIF89a\x03\x00\x01\x00\x80\x00\x00", 13) + String(9, '\x7F');
    const struct {
        const char* Name;
        String Data;
        const char* Class;
        TSize Size;
    } Cases[] = {
        {"PNG", "\x09TPngImage" + PictureFixture("tiny.png"), "TPngImage", {2, 2}},
        {"JPEG, its size first", "\x0ATJPEGImage" + Sized(PictureFixture("tiny.jpg")), "TJPEGImage", {8, 4}},
        {"icon", "\x05TIcon" + PictureFixture("tiny.ico"), "TIcon", {16, 16}},
        {"GIF of a class the framework lacks", "\x09TGIFImage" + Gif, "TKeptGraphic", {3, 1}},
        {"PNG of a class the framework lacks", "\x0ATPNGObject" + Sized(PictureFixture("tiny.png")), "TKeptGraphic",
         {2, 2}},
        {"data the framework cannot read", "\x09TMetafile" + String("\x01\x02\x03", 3), "TKeptGraphic", {0, 0}},
        {"a class that is no graphic", "\x05TForm" + Sized(Gif), "TKeptGraphic", {3, 1}},
        {"run-length compressed bitmap", "\x07TBitmap" + Sized([] {
             // Byte 28 holds the bits per pixel and byte 30 the compression in the info header.
             // Setting them to 8 and 1 marks the file as RLE8.
             String Rle = Bmp16({0, 0});
             Rle[28] = 8;
             Rle[30] = 1;
             return Rle;
         }()),
         "TBitmap", {2, 1}},
    };
    // An unknown class, or data the framework cannot read, is kept as a TKeptGraphic. It is still
    // measured when its image format is recognised (the metafile's 3 bytes give 0 x 0). The data
    // must always be written back as it was read.
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TRootPtr Form = Read(ImageForm(Case.Data));
        TGraphic* Graphic = dynamic_cast<TImage*>(Form->FindComponent("Photo"))->Picture()->Graphic();
        ASSERT_NE(Graphic, nullptr);
        EXPECT_EQ(Graphic->ClassName(), Case.Class);
        EXPECT_EQ(TSize({Graphic->Width(), Graphic->Height()}), Case.Size);
        EXPECT_EQ(DataOf(WriteText(Form.get()), "Photo", "Picture.Data"), Case.Data);
    }
    // The backend draws what it finds in a kept graphic's data.
    TKeptGraphic Kept("TPNGObject", Sized(PictureFixture("tiny.png")));
    // The kept data has the size in front, and ImageFileBytes drops it to give the bare PNG file.
    EXPECT_EQ(Kept.ImageFileBytes(), PictureFixture("tiny.png"));
}

TEST_F(PictureDataTest, BitmapsOf16BitsWithAndWithoutMasksDecode)
{
    const struct {
        const char* Name;
        String File;
        std::vector<std::uint32_t> Pixels;
    } Cases[] = {
        {"5-5-5", Bmp16({0x7C00, 0x001F, 0x7FFF}), {Red, Blue, White}},
        {"5-6-5 bit fields", Bmp16({0xF800, 0x07E0, 0x0000}, {0xF800, 0x07E0, 0x001F}), {Red, Lime, Black}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TRootPtr Form = Read(ImageForm("\x07TBitmap" + Sized(Case.File)));
        TBitmap* Bitmap = dynamic_cast<TImage*>(Form->FindComponent("Photo"))->Picture()->Bitmap();
        std::vector<std::uint32_t> Pixels;
        for (Integer X = 0; X < Bitmap->Width(); ++X)
            Pixels.push_back(Bitmap->Pixel(X, 0));
        EXPECT_EQ(Pixels, Case.Pixels);
        // The file is written back exactly as read, masks included.
        EXPECT_EQ(DataOf(WriteText(Form.get()), "Photo", "Picture.Data"), "\x07TBitmap" + Sized(Case.File));
    }
}

TEST_F(PictureDataTest, AFormsIconDataReadsAndWritesBack)
{
    String Hex;
    for (unsigned char B : PictureFixture("tiny.ico"))
        Hex += IntToHex(B, 2);
    TRootPtr Form = Read("object IconForm: TForm\n  Icon.Data = {" + Hex + "}\nend\n");
    EXPECT_EQ(static_cast<TForm*>(Form.get())->Icon()->Width(), 16);
    const TFormObject Written = ReadTextForm(WriteText(Form.get()));
    ASSERT_NE(Written.FindProperty("Icon.Data"), nullptr);
    // The icon data is the bare .ico file, with no class name and no size in front.
    EXPECT_EQ(Written.FindProperty("Icon.Data")->Value.Str, PictureFixture("tiny.ico"));
}

TEST_F(PictureDataTest, AnImageListsImagesStreamAsTheImageListDataOfThePlatform)
{
    TRootPtr Form(new TForm(nullptr));
    Form->SetName("F");
    auto* List = new TImageList(Form.get());
    List->SetName("Images");
    List->SetWidth(2);
    List->SetHeight(2);
    // Each image is 2 x 2 of one colour, and its bottom-right pixel is 0, which is fully
    // transparent, so the list needs a mask.
    for (std::uint32_t Colour : {Red, Blue, Lime, Yellow, White}) {
        TBitmap Image;
        Image.SetSize(2, 2);
        for (Integer I = 0; I < 4; ++I)
            Image.SetPixel(I % 2, I / 2, Colour);
        Image.SetPixel(1, 1, 0);
        List->Add(&Image, nullptr);
    }
    const String Text = WriteText(Form.get());
    const String Data = DataOf(Text, "Images", "Bitmap");
    ASSERT_GE(Data.size(), 28u);
    // The data starts with "IL", two bytes equal to 1 and the image count.
    EXPECT_EQ(Data.substr(0, 4), "IL\x01\x01");
    EXPECT_EQ(Byte(Data[4]), 5) << "the image count";

    TRootPtr Again = Read(Text);
    auto* ReadList = dynamic_cast<TImageList*>(Again->FindComponent("Images"));
    ASSERT_NE(ReadList, nullptr);
    ASSERT_EQ(ReadList->Count(), 5);
    EXPECT_EQ(ReadList->Image(4)->Pixel(0, 0), White) << "the second row of the strip";
    EXPECT_EQ(ReadList->Image(1)->Pixel(0, 1), Blue);
    EXPECT_EQ(ReadList->Image(1)->Pixel(1, 1) >> 24, 0u) << "the mask makes it transparent";
    EXPECT_EQ(WriteText(Again.get()), Text) << "written back as read";
    // Deleting the first image leaves four, and the last of them is the white one.
    ReadList->Delete(0);
    TRootPtr Changed = Read(WriteText(Again.get()));
    auto* ChangedList = dynamic_cast<TImageList*>(Changed->FindComponent("Images"));
    ASSERT_NE(ChangedList, nullptr);
    EXPECT_EQ(ChangedList->Count(), 4) << "a changed list is written as it is now";
    EXPECT_EQ(ChangedList->Image(3)->Pixel(0, 0), White);
}

// The flags of a list written say what its images hold: 24 bits, or 32 with an alpha channel
// when a pixel is translucent, and a mask when a pixel is transparent. Each list reads back with
// its pixels as they were.
TEST_F(PictureDataTest, AnImageListIsWrittenWithTheColourDepthAndMaskItsImagesNeed)
{
    // The flags are read from bytes 18 and 19 of the written data, little-endian.
    constexpr Word ILC_MASK = 0x0001, ILC_COLOR24 = 0x0018, ILC_COLOR32 = 0x0020;
    // HalfRed has alpha 0x80 (translucent). ClearBlue has alpha 0 (transparent).
    constexpr std::uint32_t HalfRed = 0x80FF0000u, ClearBlue = 0x000000FFu;
    struct TListCase {
        const char* Name;
        std::vector<std::uint32_t> Pixels; // one image of 2 x 1 per pair
        Word Flags;
    };
    const TListCase Cases[] = {
        {"opaque", {Red, Blue, Lime, White}, ILC_COLOR24},
        {"transparent pixels", {Red, ClearBlue, Lime, White}, ILC_COLOR24 | ILC_MASK},
        {"translucent pixels", {HalfRed, Blue, Lime, White}, ILC_COLOR32},
        {"both", {HalfRed, ClearBlue, Lime, White}, ILC_COLOR32 | ILC_MASK},
    };
    auto AddImage = [](TImageList* List, std::uint32_t Left, std::uint32_t Right) {
        TBitmap Image;
        Image.SetSize(2, 1);
        Image.SetPixel(0, 0, Left);
        Image.SetPixel(1, 0, Right);
        List->Add(&Image, nullptr);
    };
    String Translucent;
    for (const TListCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TRootPtr Form(new TForm(nullptr));
        Form->SetName("F");
        auto* List = new TImageList(Form.get());
        List->SetName("Images");
        List->SetWidth(2);
        List->SetHeight(1);
        for (size_t I = 0; I < Case.Pixels.size(); I += 2)
            AddImage(List, Case.Pixels[I], Case.Pixels[I + 1]);
        const String Text = WriteText(Form.get());
        const String Data = DataOf(Text, "Images", "Bitmap");
        ASSERT_GE(Data.size(), 28u);
        EXPECT_EQ(Byte(Data[18]) | Byte(Data[19]) << 8, Case.Flags);
        // Only the translucent case without a mask is kept, for the check after the loop.
        if (Case.Flags == ILC_COLOR32)
            Translucent = Text;

        TRootPtr Again = Read(Text);
        auto* ReadList = dynamic_cast<TImageList*>(Again->FindComponent("Images"));
        ASSERT_NE(ReadList, nullptr);
        std::vector<std::uint32_t> Pixels;
        for (Integer I = 0; I < ReadList->Count(); ++I)
            for (Integer X = 0; X < 2; ++X)
                Pixels.push_back(ReadList->Image(I)->Pixel(X, 0));
        EXPECT_EQ(Pixels, Case.Pixels);
        // The last image is swapped for an identical one. The same text must follow, so the data
        // is built from the images as they are now.
        ReadList->Delete(ReadList->Count() - 1);
        AddImage(ReadList, Case.Pixels[Case.Pixels.size() - 2], Case.Pixels.back());
        EXPECT_EQ(WriteText(Again.get()), Text) << "the same images written anew";
    }

    // A list of 32 bits whose images have no alpha channel holds zero in every fourth byte: opaque.
    String Data = DataOf(Translucent, "Images", "Bitmap");
    // The loop starts past the 28-byte list header and the 54-byte BMP header. It zeroes the
    // fourth byte of each 4-byte pixel, to the end of the data.
    for (size_t At = 28 + 54 + 3; At < Data.size(); At += 4)
        Data[At] = 0;
    String Hex;
    for (unsigned char B : Data)
        Hex += IntToHex(B, 2);
    TRootPtr NoAlpha = Read("object F: TForm\n  object Images: TImageList\n    Height = 1\n    Width = 2\n"
                            "    Bitmap = {" + Hex + "}\n  end\nend\n");
    auto* List = dynamic_cast<TImageList*>(NoAlpha->FindComponent("Images"));
    ASSERT_NE(List, nullptr);
    ASSERT_EQ(List->Count(), 2);
    EXPECT_EQ(List->Image(0)->Pixel(0, 0), Red);
    EXPECT_EQ(List->Image(1)->Pixel(1, 0), White);
}

TEST_F(PictureDataTest, EmptyDataClearsAndAStringIsNoData)
{
    // A single zero byte is a class name of length 0, which clears the picture.
    TRootPtr Cleared = Read(ImageForm(String(1, '\0')));
    EXPECT_EQ(dynamic_cast<TImage*>(Cleared->FindComponent("Photo"))->Picture()->Graphic(), nullptr);
    // A TBitmap with size 0 gives an empty bitmap, not an error.
    TRootPtr EmptyBitmap = Read(ImageForm("\x07TBitmap" + String(4, '\0')));
    EXPECT_TRUE(dynamic_cast<TImage*>(EmptyBitmap->FindComponent("Photo"))->Picture()->Bitmap()->Empty());
    try {
        // A quoted string instead of a {...} block is refused.
        Read("object PictureForm: TForm\n  object Photo: TImage\n    Picture.Data = 'abc'\n  end\nend\n");
        ADD_FAILURE() << "no error";
    } catch (const EReadError& E) {
        EXPECT_EQ(E.Message(), "Error reading Photo.Picture.Data: Invalid property value");
    }
}

} // namespace
