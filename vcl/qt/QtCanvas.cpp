/*
 * Turns framework colours, rectangles, fonts, bitmaps and icons into their Qt counterparts, and
 * implements the canvas device that draws the framework's lines, shapes, text and pictures through
 * a QPainter. ToQFont resolves a font's family with ResolveFamily (the installed family, a
 * fallback of the same kind, then one that covers the charset), and each of the two keeps a
 * process-wide cache. TQtCanvasDevice draws through the painter it is constructed with, so that
 * painter must outlive it. Methods that stroke with a TPen set the painter up through UsePen and
 * always finish with RestoreMode, so a raster operation never leaks into later drawing.
 */
#include "vcl/qt/QtCanvas.h"

#include "vcl/qt/QtText.h"

#include "vcl/SysUtils.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QPaintEngine>
#include <QPixmap>
#include <QStyle>

#include <map>
#include <tuple>

// --- Colours and geometry ---

QColor ToQColor(TColor Color)
{
    // ColorToRGB first resolves the TColor to a plain RGB value, which is then split into its
    // three channels.
    const TColor RGBValue = ColorToRGB(Color);
    return QColor(GetRValue(RGBValue), GetGValue(RGBValue), GetBValue(RGBValue));
}

QRect ToQRect(const TRect& R)
{
    // QRect is built from width and height rather than from Right and Bottom, because QRect's
    // right() and bottom() are inclusive while TRect's edges are not.
    return QRect(R.Left, R.Top, R.Width(), R.Height());
}

TRect FromQRect(const QRect& R)
{
    // Bounds builds the TRect from an origin and a size, making this the inverse of ToQRect.
    return Bounds(R.x(), R.y(), R.width(), R.height());
}

// --- Fonts ---

namespace {

enum class TFamilyKind { Sans, Serif, Mono, Other };

TFamilyKind KindOfName(const String& Name)
{
    // Lookups are done in upper case, so "Arial" and "arial" both give Sans. Names not in the
    // table give Other, which CandidatesFor and HintFor treat as sans serif.
    static const std::map<String, TFamilyKind> Known = {
        {"MS SANS SERIF", TFamilyKind::Sans},     {"MS SHELL DLG", TFamilyKind::Sans},
        {"MS SHELL DLG 2", TFamilyKind::Sans},    {"MICROSOFT SANS SERIF", TFamilyKind::Sans},
        {"ARIAL", TFamilyKind::Sans},             {"TAHOMA", TFamilyKind::Sans},
        {"VERDANA", TFamilyKind::Sans},           {"SEGOE UI", TFamilyKind::Sans},
        {"SYSTEM", TFamilyKind::Sans},            {"SMALL FONTS", TFamilyKind::Sans},
        {"TIMES NEW ROMAN", TFamilyKind::Serif},  {"MS SERIF", TFamilyKind::Serif},
        {"TIMES", TFamilyKind::Serif},            {"GEORGIA", TFamilyKind::Serif},
        {"COURIER NEW", TFamilyKind::Mono},       {"COURIER", TFamilyKind::Mono},
        {"FIXEDSYS", TFamilyKind::Mono},          {"TERMINAL", TFamilyKind::Mono},
        {"LUCIDA CONSOLE", TFamilyKind::Mono},    {"CONSOLAS", TFamilyKind::Mono},
    };
    auto It = Known.find(UpperCase(Name));
    return It == Known.end() ? TFamilyKind::Other : It->second;
}

// The fallback families are tried in order, and ResolveFamily takes the first one that is
// installed.
QStringList CandidatesFor(TFamilyKind Kind)
{
    switch (Kind) {
    case TFamilyKind::Serif:
        return {"Liberation Serif", "Tinos", "Times", "DejaVu Serif"};
    case TFamilyKind::Mono:
        return {"Liberation Mono", "Cousine", "Courier", "DejaVu Sans Mono"};
    default:
        return {"Liberation Sans", "Arimo", "Helvetica", "DejaVu Sans"};
    }
}

QFont::StyleHint HintFor(TFamilyKind Kind)
{
    switch (Kind) {
    case TFamilyKind::Serif:
        return QFont::Serif;
    case TFamilyKind::Mono:
        return QFont::Monospace;
    default:
        return QFont::SansSerif;
    }
}

// Charsets not listed here, the default one included, give Any, which makes ResolveFamily skip its
// writing-system check.
QFontDatabase::WritingSystem WritingSystemOf(TFontCharset Charset)
{
    switch (Charset) {
    case GREEK_CHARSET:
        return QFontDatabase::Greek;
    case RUSSIAN_CHARSET:
        return QFontDatabase::Cyrillic;
    case HEBREW_CHARSET:
        return QFontDatabase::Hebrew;
    case ARABIC_CHARSET:
        return QFontDatabase::Arabic;
    case THAI_CHARSET:
        return QFontDatabase::Thai;
    case VIETNAMESE_CHARSET:
        return QFontDatabase::Vietnamese;
    case SHIFTJIS_CHARSET:
        return QFontDatabase::Japanese;
    case HANGEUL_CHARSET:
    case JOHAB_CHARSET:
        return QFontDatabase::Korean;
    case GB2312_CHARSET:
        return QFontDatabase::SimplifiedChinese;
    case CHINESEBIG5_CHARSET:
        return QFontDatabase::TraditionalChinese;
    default:
        return QFontDatabase::Any;
    }
}

// The installed family for a font name and charset.
QString ResolveFamily(const String& Name, TFontCharset Charset)
{
    // The NUL character separates the name from the charset number in the key. The cache is never
    // cleared, so each name and charset pair is resolved only once per process.
    static QHash<QString, QString> Cache;
    const QString Key = ToQt(Name) + QChar(0) + QString::number(Charset);
    auto Cached = Cache.constFind(Key);
    if (Cached != Cache.constEnd())
        return *Cached;

    QString Family = ToQt(Name);
    // A name that is not installed is replaced by the first installed candidate of its kind.
    // Family stays empty when none of the candidates is installed.
    if (!QFontDatabase::hasFamily(Family)) {
        Family.clear();
        for (const QString& Candidate : CandidatesFor(KindOfName(Name)))
            if (QFontDatabase::hasFamily(Candidate)) {
                Family = Candidate;
                break;
            }
    }
    const QFontDatabase::WritingSystem System = WritingSystemOf(Charset);
    // For example, Arial with RUSSIAN_CHARSET, resolved to a family that lacks Cyrillic, becomes
    // the first installed family that covers Cyrillic. This check is skipped when no family was
    // found.
    if (System != QFontDatabase::Any && !Family.isEmpty() &&
        !QFontDatabase::writingSystems(Family).contains(System)) {
        const QStringList Covering = QFontDatabase::families(System);
        if (!Covering.isEmpty())
            Family = Covering.first();
    }
    // When nothing matched, the requested name is kept, and Qt's own font matching, guided by the
    // style hint, chooses the face.
    if (Family.isEmpty())
        Family = ToQt(Name);
    Cache.insert(Key, Family);
    return Family;
}

// A positive Height is the cell height with the internal leading; a negative one the
// character height, which is Qt's pixel size.
int PixelSizeOf(const TFont& Font)
{
    const Integer Height = Font.Height();
    // For example, a Height of -11 gives 11 pixels, and a Height of 15 gives 15*4/5 = 12 pixels by
    // integer division. A Height of 0 or 1 yields 0, which the clamp raises to 1.
    const Integer Pixels = Height < 0 ? -Height : Height * 4 / 5;
    return std::max<Integer>(Pixels, 1);
}

} // namespace

QFont ToQFont(const TFont& Font)
{
    using TKey = std::tuple<String, Integer, TFontCharset, Integer, Integer>;
    // The key holds every property that shapes the QFont. Colour is not part of a QFont, so
    // TextOut applies Font.Color() separately as the pen.
    static std::map<TKey, QFont> Cache;
    TKey Key{Font.Name(), Font.Height(), Font.Charset(), static_cast<Integer>(Font.Style().Mask()),
             static_cast<Integer>(Font.Pitch())};
    auto It = Cache.find(Key);
    if (It != Cache.end())
        return It->second;

    // fpFixed overrides the name's kind, so a proportional name with fixed pitch still gets the
    // monospace hint and setFixedPitch.
    const TFamilyKind Kind = Font.Pitch() == fpFixed ? TFamilyKind::Mono : KindOfName(Font.Name());
    QFont Result(ResolveFamily(Font.Name(), Font.Charset()));
    Result.setStyleHint(HintFor(Kind));
    Result.setPixelSize(PixelSizeOf(Font));
    Result.setBold(Font.Style().Contains(fsBold));
    Result.setItalic(Font.Style().Contains(fsItalic));
    Result.setUnderline(Font.Style().Contains(fsUnderline));
    Result.setStrikeOut(Font.Style().Contains(fsStrikeOut));
    if (Font.Pitch() == fpFixed)
        Result.setFixedPitch(true);
    Cache.emplace(Key, Result);
    return Result;
}

TSize QtTextExtent(const String& Text, const TFont& Font)
{
    const QFontMetrics Metrics(ToQFont(Font));
    // The width is the text's horizontal advance, and the height is the font's line height
    // whatever the text.
    return {Metrics.horizontalAdvance(ToQt(Text)), Metrics.height()};
}

// --- Pictures ---

QImage ToQImage(const TBitmap& Bitmap)
{
    // An empty bitmap gives a null QImage, which DrawGraphic checks for before drawing.
    if (Bitmap.Empty())
        return QImage();
    QImage Image(Bitmap.Width(), Bitmap.Height(), QImage::Format_ARGB32);
    const std::vector<std::uint32_t>& Pixels = Bitmap.Pixels();
    // Copying goes row by row because a QImage scan line may be padded. The words are copied
    // unchanged, so Pixels are taken to be in ARGB32's 0xAARRGGBB layout.
    for (Integer Y = 0; Y < Bitmap.Height(); ++Y)
        std::copy_n(Pixels.begin() + static_cast<std::ptrdiff_t>(Y) * Bitmap.Width(), Bitmap.Width(),
                    reinterpret_cast<std::uint32_t*>(Image.scanLine(Y)));
    if (!Bitmap.Transparent)
        return Image;
    // With clDefault, the bottom-left pixel sets the transparent colour; otherwise the given
    // colour is used, forced to full alpha.
    const std::uint32_t Transparent = Bitmap.TransparentColor == clDefault
                                          ? Bitmap.Pixel(0, Bitmap.Height() - 1)
                                          : 0xFF000000u | ToQColor(Bitmap.TransparentColor).rgb();
    for (Integer Y = 0; Y < Image.height(); ++Y) {
        auto* Line = reinterpret_cast<std::uint32_t*>(Image.scanLine(Y));
        // Alpha is ignored by OR-ing 0xFF000000 into both sides of the comparison, and every
        // matching pixel becomes 0, which is fully transparent.
        for (Integer X = 0; X < Image.width(); ++X)
            if ((Line[X] | 0xFF000000u) == (Transparent | 0xFF000000u))
                Line[X] = 0;
    }
    return Image;
}

// Maps the message-box icon numbers to the current style's standard icons; any other number gives
// a null icon.
QIcon SystemIcon(Integer IconNumber)
{
    QStyle::StandardPixmap Pixmap;
    switch (IconNumber) {
    case IDI_HAND:
        Pixmap = QStyle::SP_MessageBoxCritical;
        break;
    case IDI_QUESTION:
        Pixmap = QStyle::SP_MessageBoxQuestion;
        break;
    case IDI_EXCLAMATION:
        Pixmap = QStyle::SP_MessageBoxWarning;
        break;
    case IDI_ASTERISK:
        Pixmap = QStyle::SP_MessageBoxInformation;
        break;
    case IDI_APPLICATION:
        Pixmap = QStyle::SP_DesktopIcon;
        break;
    default:
        return QIcon();
    }
    return QApplication::style()->standardIcon(Pixmap);
}

QIcon ImageListIcon(const TImageList* Images, Integer Index)
{
    // A null list or an index out of range gives a null icon rather than an error.
    if (!Images || Index < 0 || Index >= Images->Count())
        return QIcon();
    const TBitmap* Image = Images->Image(Index);
    return Image && !Image->Empty() ? QIcon(QPixmap::fromImage(ToQImage(*Image))) : QIcon();
}

// If either icon is null, the other is returned as it is. Otherwise both are painted into a pixmap
// twice as wide, so a Size of 16x16 gives a 32x16 picture with First on the left.
QIcon SideBySide(const QIcon& First, const QIcon& Second, QSize Size)
{
    if (First.isNull())
        return Second;
    if (Second.isNull())
        return First;
    QPixmap Both(Size.width() * 2, Size.height());
    Both.fill(Qt::transparent);
    QPainter Painter(&Both);
    First.paint(&Painter, QRect(QPoint(0, 0), Size));
    Second.paint(&Painter, QRect(QPoint(Size.width(), 0), Size));
    Painter.end();
    return QIcon(Both);
}

// --- The canvas device ---

namespace {

Qt::PenStyle ToQtPenStyle(TPenStyle Style)
{
    switch (Style) {
    case psDash:
        return Qt::DashLine;
    case psDot:
        return Qt::DotLine;
    case psDashDot:
        return Qt::DashDotLine;
    case psDashDotDot:
        return Qt::DashDotDotLine;
    case psClear:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

Qt::BrushStyle ToQtBrushStyle(TBrushStyle Style)
{
    switch (Style) {
    case bsClear:
        return Qt::NoBrush;
    case bsHorizontal:
        return Qt::HorPattern;
    case bsVertical:
        return Qt::VerPattern;
    case bsFDiagonal:
        return Qt::FDiagPattern;
    case bsBDiagonal:
        return Qt::BDiagPattern;
    case bsCross:
        return Qt::CrossPattern;
    case bsDiagCross:
        return Qt::DiagCrossPattern;
    default:
        return Qt::SolidPattern;
    }
}

// The rectangle a one-pixel outline of R covers: Qt draws an outline on its right and bottom
// coordinates, the platform inside them.
QRect OutlineOf(const TRect& R)
{
    // For example, R(0,0,10,5) becomes QRect(0,0,9,4), whose outline covers x 0..9 and y 0..4, the
    // same pixels as the platform's. A degenerate R is clamped to 0.
    return QRect(R.Left, R.Top, std::max(R.Width() - 1, 0), std::max(R.Height() - 1, 0));
}

} // namespace

TQtCanvasDevice::TQtCanvasDevice(QPainter& Painter) : FPainter(Painter) {}

// Returns whether an outline should be stroked. pmNop returns before touching the painter. Raster
// operations are applied only when the paint engine supports them; otherwise the pen draws with
// ordinary blending.
bool TQtCanvasDevice::UsePen(const TPen& Pen)
{
    QPainter::CompositionMode Mode = QPainter::CompositionMode_SourceOver;
    QColor Color = ToQColor(Pen.Color());
    const bool RasterOps = FPainter.paintEngine() && FPainter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    switch (Pen.Mode()) {
    case pmNop:
        return false;
    case pmBlack:
        Color = Qt::black;
        break;
    case pmWhite:
        Color = Qt::white;
        break;
    case pmNot:
        Mode = QPainter::RasterOp_NotDestination;
        break;
    case pmNotCopy:
        Mode = QPainter::RasterOp_NotSource;
        break;
    case pmXor:
        Mode = QPainter::RasterOp_SourceXorDestination;
        break;
    case pmNotXor:
        Mode = QPainter::RasterOp_NotSourceXorDestination;
        break;
    case pmMerge:
        Mode = QPainter::RasterOp_SourceOrDestination;
        break;
    case pmMask:
        Mode = QPainter::RasterOp_SourceAndDestination;
        break;
    default:
        break;
    }
    if (RasterOps)
        FPainter.setCompositionMode(Mode);
    QPen QtPen(Color);
    QtPen.setStyle(ToQtPenStyle(Pen.Style()));
    // Widths 0 and 1 both become Qt's cosmetic pen, which is one pixel wide.
    QtPen.setWidth(Pen.Width() <= 1 ? 0 : Pen.Width());
    FPainter.setPen(QtPen);
    // psClear has already set Qt::NoPen; returning false also lets callers skip drawing the
    // outline.
    return Pen.Style() != psClear;
}

void TQtCanvasDevice::UseBrush(const TBrush& Brush)
{
    FPainter.setBrush(QBrush(ToQColor(Brush.Color()), ToQtBrushStyle(Brush.Style())));
}

// Undoes whatever UsePen may have set; callers run it whether or not UsePen returned true.
void TQtCanvasDevice::RestoreMode()
{
    FPainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TQtCanvasDevice::FillRect(const TRect& R, const TBrush& Brush)
{
    // A clear brush or an empty rectangle paints nothing.
    if (Brush.Style() == bsClear || R.IsEmpty())
        return;
    FPainter.fillRect(ToQRect(R), QBrush(ToQColor(Brush.Color()), ToQtBrushStyle(Brush.Style())));
}

void TQtCanvasDevice::FrameRect(const TRect& R, TColor Color)
{
    if (R.IsEmpty())
        return;
    // The brush is cleared so that drawRect only strokes the frame; the pen and brush stay set
    // after the call.
    FPainter.setPen(QPen(ToQColor(Color), 0));
    FPainter.setBrush(Qt::NoBrush);
    FPainter.drawRect(OutlineOf(R));
}

void TQtCanvasDevice::Line(TPoint From, TPoint To, const TPen& Pen)
{
    if (UsePen(Pen))
        FPainter.drawLine(From.X, From.Y, To.X, To.Y);
    RestoreMode();
}

void TQtCanvasDevice::Rectangle(const TRect& R, const TPen& Pen, const TBrush& Brush)
{
    if (R.IsEmpty())
        return;
    // The fill covers all of R, and the outline is drawn over it, with the brush cleared so that
    // drawRect does not fill a second time.
    FillRect(R, Brush);
    if (UsePen(Pen)) {
        FPainter.setBrush(Qt::NoBrush);
        FPainter.drawRect(OutlineOf(R));
    }
    RestoreMode();
}

void TQtCanvasDevice::Ellipse(const TRect& R, const TPen& Pen, const TBrush& Brush)
{
    if (R.IsEmpty())
        return;
    UseBrush(Brush);
    // When the pen is clear or pmNop, only the brush is painted by drawEllipse.
    if (!UsePen(Pen))
        FPainter.setPen(Qt::NoPen);
    FPainter.drawEllipse(OutlineOf(R));
    RestoreMode();
}

void TQtCanvasDevice::TextOut(Integer X, Integer Y, const String& Text, const TFont& Font, const TBrush& Brush,
                              const TRect* Clip)
{
    const QFont QtFont = ToQFont(Font);
    const QFontMetrics Metrics(QtFont);
    const QString QtText = ToQt(Text);
    // save and restore keep the clip, font and pen changes local to this call.
    FPainter.save();
    // A Clip is intersected with any clip already in place; without one, it becomes the clip.
    if (Clip)
        FPainter.setClipRect(ToQRect(*Clip), FPainter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    if (Brush.Style() != bsClear)
        FPainter.fillRect(QRect(X, Y, Metrics.horizontalAdvance(QtText), Metrics.height()), ToQColor(Brush.Color()));
    FPainter.setFont(QtFont);
    FPainter.setPen(ToQColor(Font.Color()));
    // Y is the top of the text cell, but Qt draws at the baseline, so with Y = 10 and an ascent of
    // 12 the baseline is 22.
    FPainter.drawText(QPoint(X, Y + Metrics.ascent()), QtText);
    FPainter.restore();
}

TSize TQtCanvasDevice::TextExtent(const String& Text, const TFont& Font)
{
    return QtTextExtent(Text, Font);
}

void TQtCanvasDevice::DrawGraphic(const TRect& R, const TGraphic& Graphic)
{
    if (R.IsEmpty())
        return;
    // Bitmaps are stretched to R, icons with a nonzero Handle are drawn through SystemIcon, and
    // any other graphic's image bytes go to Qt's decoders. If decoding fails, nothing is drawn.
    if (auto* Bitmap = dynamic_cast<const TBitmap*>(&Graphic)) {
        const QImage Image = ToQImage(*Bitmap);
        if (!Image.isNull())
            FPainter.drawImage(ToQRect(R), Image);
    } else if (auto* Icon = dynamic_cast<const TIcon*>(&Graphic); Icon && Icon->Handle()) {
        SystemIcon(Icon->Handle()).paint(&FPainter, ToQRect(R));
    } else if (const String File = Graphic.ImageFileBytes(); !File.empty()) {
        QImage Image;
        if (Image.loadFromData(reinterpret_cast<const uchar*>(File.data()), static_cast<int>(File.size())))
            FPainter.drawImage(ToQRect(R), Image);
    }
}

// A dotted frame; where the painter can, drawn inverting so that drawing it twice removes it.
void TQtCanvasDevice::DrawFocusRect(const TRect& R)
{
    if (R.IsEmpty())
        return;
    FPainter.save();
    // XOR with white inverts the pixels, so a second call restores them. Without raster ops, a
    // black dotted frame is drawn instead, and a second call does not remove it.
    const bool RasterOps = FPainter.paintEngine() && FPainter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    if (RasterOps)
        FPainter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    FPainter.setPen(QPen(RasterOps ? QColor(Qt::white) : QColor(Qt::black), 0, Qt::DotLine));
    FPainter.setBrush(Qt::NoBrush);
    FPainter.drawRect(OutlineOf(R));
    FPainter.restore();
}

void TQtCanvasDevice::SetClipRect(const TRect* R)
{
    // A rectangle replaces the current clip, and null turns clipping off entirely.
    if (R)
        FPainter.setClipRect(ToQRect(*R));
    else
        FPainter.setClipping(false);
}
