// Pictures the framework keeps in their file format: PNG (TPngImage), JPEG (TJPEGImage), and the
// data of a picture class it does not know (TKeptGraphic), which a form's "Picture.Data" may name.
// The framework reads their size from the file and hands the file to the backend to draw
// (TGraphic::ImageFileBytes); what it cannot draw it keeps all the same, and a form definition
// gets the bytes back as they were read.
//
// Form definition data: a PNG image is the PNG file; a JPEG image is the file's size (4 bytes,
// little-endian) and the file; a kept graphic is whatever followed its class name.
#pragma once

#include "vcl/Graphics.h"

// The pixel size of an image file in the PNG, JPEG, GIF, BMP or ICO format (an icon's largest
// image); {0, 0} for bytes that are none of them.
TSize ImageFileSize(const String& Bytes);

class TEncodedGraphic : public TGraphic {
    VCL_CLASS(TEncodedGraphic, TGraphic)
public:
    void Assign(TPersistent* Source) override;
    Integer Width() const override { return FSize.cx; }
    Integer Height() const override { return FSize.cy; }
    bool Empty() const override { return FFile.empty(); }
    void Draw(TCanvas& Canvas, const TRect& Rect) const override;
    void LoadFromFile(const String& FileName) override;
    void SaveToFile(const String& FileName) const override;
    void LoadFromStream(TStream& Stream) override;
    void SaveToStream(TStream& Stream) const override;
    String ImageFileBytes() const override { return FFile; }
    // The file as it was loaded.
    const String& FileBytes() const { return FFile; }

protected:
    // EInvalidGraphic when Bytes are not a file of this class's format.
    virtual void CheckFormat(const String& Bytes) const = 0;
    void SetFile(String Bytes);

private:
    String FFile;
    TSize FSize{0, 0};
};

class TPngImage : public TEncodedGraphic {
    VCL_CLASS(TPngImage, TEncodedGraphic)

protected:
    void CheckFormat(const String& Bytes) const override;
};

class TJPEGImage : public TEncodedGraphic {
    VCL_CLASS(TJPEGImage, TEncodedGraphic)

protected:
    void CheckFormat(const String& Bytes) const override;
    void ReadData(TStream& Stream) override;
    void WriteData(TStream& Stream) const override;
};

// The data of a graphic class the framework does not know, kept under that class's name. Its
// size is the size of an image file it recognizes in the data (at its start, or after a 4-byte
// length), which the backend then draws.
class TKeptGraphic : public TGraphic {
    VCL_CLASS(TKeptGraphic, TGraphic)
public:
    TKeptGraphic() = default;
    TKeptGraphic(String ClassName, String Data);
    void Assign(TPersistent* Source) override;
    Integer Width() const override { return FSize.cx; }
    Integer Height() const override { return FSize.cy; }
    bool Empty() const override { return false; }
    void Draw(TCanvas& Canvas, const TRect& Rect) const override;
    String ImageFileBytes() const override;
    String StreamedClassName() const override { return FClassName; }
    const String& Data() const { return FData; }

protected:
    void ReadData(TStream& Stream) override;
    void WriteData(TStream& Stream) const override;

private:
    String FClassName;
    String FData;
    TSize FSize{0, 0};
};
