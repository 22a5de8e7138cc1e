/*
 * Qt peers of the standard controls: edits, memos, push buttons, check boxes and radio buttons,
 * list boxes, combo boxes and scroll bars. Each peer makes its native widget in its constructor
 * and writes the control's state into it through the Apply... overrides. It also turns the
 * widget's signals back into the control's User... calls through QtDispatch. Signal handlers
 * return early while Updating() is set, so the peer's own writes are not reported as the user's.
 * Text positions are converted between the control's byte offsets and Qt's positions. Calls that
 * may free the control go through DeliverAndSurvive, and a handler does nothing more once that
 * returns false.
 */
#include "vcl/qt/QtStdCtrls.h"

#include "vcl/qt/QtCanvas.h"
#include "vcl/qt/QtDispatch.h"
#include "vcl/qt/QtText.h"

#include "vcl/Buttons.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

void SetBaseColor(QWidget& Widget, TColor Color)
{
    // The palette is copied, changed and set back. Changing the copy alone would not reach the
    // widget. Only the Base role, the background of text entry, is changed.
    QPalette Palette = Widget.palette();
    Palette.setColor(QPalette::Base, ToQColor(Color));
    Widget.setPalette(Palette);
}

// The text of a Qt text document with each block break as LF (toPlainText would also turn
// non-breaking spaces into spaces).
QString DocumentText(const QTextDocument& Document)
{
    // toRawText keeps U+2029 between blocks and U+2028 for soft line breaks; both become LF. For
    // example, a document with the paragraphs "a" and "b" gives "a\nb".
    QString Text = Document.toRawText();
    Text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    Text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return Text;
}

String WithCrLf(const String& Text)
{
    String Result;
    Result.reserve(Text.size());
    // Puts a CR before every LF, so "a\nb" becomes "a\r\nb". Text that already holds CR LF would
    // come out as CR CR LF; DocumentText's output has only bare LFs.
    for (char C : Text) {
        if (C == '\n')
            Result += '\r';
        Result += C;
    }
    return Result;
}

// Replaces only the part of the document that differs, so that the view keeps its scroll position.
void ReplaceChangedPart(QTextDocument& Document, const QString& Old, const QString& New)
{
    // Worked example: Old "abcXdef", New "abcYZdef". Prefix is 3 and Suffix is 3, so the cursor
    // spans Old[3..4), "X", and inserts New.mid(3, 2), "YZ".
    qsizetype Prefix = 0;
    const qsizetype Shorter = std::min(Old.size(), New.size());
    while (Prefix < Shorter && Old[Prefix] == New[Prefix])
        ++Prefix;
    // Stepping back out of a surrogate pair keeps the cursor from splitting one character.
    if (Prefix > 0 && Old[Prefix - 1].isHighSurrogate())
        --Prefix;
    qsizetype Suffix = 0;
    // Suffix is bounded by Shorter - Prefix so it never overlaps the prefix. With Old "aa" and New
    // "aaa", Prefix is 2 and Suffix stays 0, so one "a" is inserted at position 2.
    while (Suffix < Shorter - Prefix && Old[Old.size() - 1 - Suffix] == New[New.size() - 1 - Suffix])
        ++Suffix;
    // The same rule at the suffix's start: a low surrogate is never cut from its high half.
    if (Suffix > 0 && Old[Old.size() - Suffix].isLowSurrogate())
        --Suffix;
    QTextCursor Cursor(&Document);
    Cursor.setPosition(static_cast<int>(Prefix));
    Cursor.setPosition(static_cast<int>(Old.size() - Suffix), QTextCursor::KeepAnchor);
    Cursor.insertText(New.mid(Prefix, New.size() - Prefix - Suffix));
}

// A check box or radio button whose check state only the framework changes.
template <class TBase> class TFrameworkCheckedButton : public TBase {
public:
    using TBase::TBase;

protected:
    // A click would normally advance Qt's check state. With this empty override the state is left
    // to the framework, which sets it through ApplyOther(pcState).
    void nextCheckState() override {}
};

QIcon GlyphIcon(const TBitmap* Glyph, Integer NumGlyphs)
{
    // A null or empty glyph gives an empty icon, which clears any earlier one.
    if (!Glyph || Glyph->Empty())
        return QIcon();
    QImage Image = ToQImage(*Glyph);
    // Only the leftmost image is shown. For example, a 64-pixel-wide glyph with NumGlyphs 4 gives
    // a 16-pixel slice.
    if (NumGlyphs > 1)
        Image = Image.copy(0, 0, Image.width() / NumGlyphs, Image.height());
    return QIcon(QPixmap::fromImage(Image));
}

} // namespace

// --- Edits ---

TQtEditPeer::TQtEditPeer(TCustomEdit& Edit, QWidget* Parent) : TQtPeer(Edit), FEdit(Edit), FLine(new QLineEdit(Parent))
{
    SetWidget(FLine);
    // Qt's own context menu and text dragging are switched off; neither would pass through the
    // framework.
    FLine->setContextMenuPolicy(Qt::NoContextMenu);
    FLine->setDragEnabled(false);
    // textEdited fires for the user's edits, not for setText.
    QObject::connect(FLine, &QLineEdit::textEdited, Context(), [this](const QString& Text) {
        if (Updating())
            return;
        // Start and Length are in the line edit's units. They are turned into bytes against the
        // control's text as it stands after UserChangedText, since OnChange may change it.
        const int Start = FLine->hasSelectedText() ? FLine->selectionStart() : FLine->cursorPosition();
        const int Length = FLine->hasSelectedText() ? static_cast<int>(FLine->selectedText().size()) : 0;
        const String Value = FromQt(Text);
        // OnChange may free the edit and this peer with it (an in-place editor whose grid's
        // OnSetEditText frees the form): the call holds the edit itself, not this peer.
        TCustomEdit& Edit = FEdit;
        if (!DeliverAndSurvive([&Edit, &Value, Start, Length] {
                TControlGuard EditGuard(Edit);
                Edit.UserChangedText(Value);
                // When the edit was freed by its own change, no selection is reported.
                if (EditGuard.Gone())
                    return;
                const String& Now = Edit.Text();
                const Integer ByteStart = QtUnitsToBytes(Now, Start, false);
                Edit.UserChangedSelection(ByteStart, QtUnitsToBytes(Now, Start + Length, false) - ByteStart);
            }))
            return;
        // The control's final text and selection, which OnChange may have altered, are written
        // back. TUpdating keeps these writes from being reported as the user's.
        TUpdating Guard(*this);
        ApplyText();
    });
    // Caret moves and selection changes go through the same report, which drops repeats.
    QObject::connect(FLine, &QLineEdit::cursorPositionChanged, Context(), [this] { ReportSelection(); });
    QObject::connect(FLine, &QLineEdit::selectionChanged, Context(), [this] { ReportSelection(); });
}

void TQtEditPeer::ApplyText()
{
    const QString Text = ToQt(FEdit.Text());
    // setText moves the caret and clears the line edit's undo history, so it runs only when the
    // text differs.
    if (FLine->text() != Text)
        FLine->setText(Text);
    ApplySelection();
}

void TQtEditPeer::ApplySelection()
{
    const String& Text = FEdit.Text();
    const int Start = BytesToQtUnits(Text, FEdit.SelStart(), false);
    const int End = BytesToQtUnits(Text, FEdit.SelStart() + FEdit.SelLength(), false);
    // An empty selection, or an end before the start, places only the caret at Start.
    if (End > Start)
        FLine->setSelection(Start, End - Start);
    else
        FLine->setCursorPosition(Start);
}

void TQtEditPeer::ReportSelection()
{
    if (Updating())
        return;
    const String Text = FEdit.Text();
    const int Start = FLine->hasSelectedText() ? FLine->selectionStart() : FLine->cursorPosition();
    const int End = FLine->hasSelectedText() ? FLine->selectionEnd() : Start;
    const Integer ByteStart = QtUnitsToBytes(Text, Start, false);
    const Integer ByteEnd = QtUnitsToBytes(Text, End, false);
    // Nothing is sent when the control already has this selection, so a signal that restates it
    // costs no framework call.
    if (ByteStart == FEdit.SelStart() && ByteEnd - ByteStart == FEdit.SelLength())
        return;
    TCustomEdit& Edit = FEdit;
    QtDispatch::Deliver([&] { Edit.UserChangedSelection(ByteStart, ByteEnd - ByteStart); });
}

void TQtEditPeer::ApplyColor()
{
    SetBaseColor(*FLine, FEdit.Color());
}

void TQtEditPeer::ApplyOther(TPeerChange What)
{
    switch (What) {
    case pcSelection:
        ApplySelection();
        break;
    case pcState:
    case pcBorder:
        FLine->setReadOnly(FEdit.ReadOnly());
        // Password mode hides the text with Qt's own mask character; the control's PasswordChar
        // only switches it on or off.
        FLine->setEchoMode(FEdit.PasswordChar() != '\0' ? QLineEdit::Password : QLineEdit::Normal);
        // A frame is drawn only for bsSingle.
        FLine->setFrame(FEdit.BorderStyle() == bsSingle);
        break;
    default:
        break;
    }
}

// --- Memos ---

TQtMemoPeer::TQtMemoPeer(TCustomMemo& Memo, QWidget* Parent)
    : TQtPeer(Memo), FMemo(Memo), FText(new QPlainTextEdit(Parent))
{
    SetWidget(FText);
    FText->setContextMenuPolicy(Qt::NoContextMenu);
    // Undo is off in the native memo. Viewport mouse tracking delivers moves with no button
    // pressed.
    FText->setUndoRedoEnabled(false);
    FText->viewport()->setMouseTracking(true);
    QObject::connect(FText, &QPlainTextEdit::textChanged, Context(), [this] { ReportText(); });
    QObject::connect(FText, &QPlainTextEdit::cursorPositionChanged, Context(), [this] { ReportSelection(); });
    QObject::connect(FText, &QPlainTextEdit::selectionChanged, Context(), [this] { ReportSelection(); });
}

QWidget* TQtMemoPeer::ClientWidget() const
{
    // Client coordinates are the viewport's, so they leave out the frame and scroll bars.
    return FText->viewport();
}

void TQtMemoPeer::ApplyText()
{
    const QString New = ToQtLines(FMemo.Text());
    const QString Old = DocumentText(*FText->document());
    // The text is compared in DocumentText's LF form. ReplaceChangedPart then rewrites only the
    // changed span, which keeps the view's scroll position.
    if (New != Old)
        ReplaceChangedPart(*FText->document(), Old, New);
    ApplySelection();
}

void TQtMemoPeer::ApplySelection()
{
    const String& Text = FMemo.Text();
    QTextCursor Cursor = FText->textCursor();
    Cursor.setPosition(BytesToQtUnits(Text, FMemo.SelStart(), true));
    // The anchor is set at SelStart and the position at the selection's end, so the caret ends at
    // the end.
    Cursor.setPosition(BytesToQtUnits(Text, FMemo.SelStart() + FMemo.SelLength(), true), QTextCursor::KeepAnchor);
    FText->setTextCursor(Cursor);
}

void TQtMemoPeer::ReportSelection()
{
    if (Updating())
        return;
    const String Text = FMemo.Text();
    const QTextCursor Cursor = FText->textCursor();
    // selectionStart and selectionEnd are ordered, so a backward drag still gives Start <= End.
    const Integer Start = QtUnitsToBytes(Text, Cursor.selectionStart(), true);
    const Integer End = QtUnitsToBytes(Text, Cursor.selectionEnd(), true);
    if (Start == FMemo.SelStart() && End - Start == FMemo.SelLength())
        return;
    TCustomMemo& Memo = FMemo;
    QtDispatch::Deliver([&] { Memo.UserChangedSelection(Start, End - Start); });
}

// Only changes the native widget made itself get here (a paste with the middle button, say).
void TQtMemoPeer::ReportText()
{
    if (Updating())
        return;
    // The document is turned into the control's CR LF form before comparing. For example, blocks
    // "a" and "b" become "a\r\nb". Edits written by ApplyText then match and are not reported
    // back.
    const String Value = WithCrLf(FromQt(DocumentText(*FText->document())));
    if (Value == FMemo.Text())
        return;
    TCustomMemo& Memo = FMemo;
    // The selection is reported afterwards because the caret moved with the text; this is skipped
    // when the memo went away.
    if (DeliverAndSurvive([&] { Memo.UserChangedText(Value); }))
        ReportSelection();
}

bool TQtMemoPeer::KeyToNative(const QKeyEvent& Event) const
{
    // Only line and page moves go on to QPlainTextEdit once the framework leaves them. They follow
    // the widget's own line layout, where with word wrap one line may take several rows.
    switch (Event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

void TQtMemoPeer::ApplyColor()
{
    SetBaseColor(*FText, FMemo.Color());
}

void TQtMemoPeer::ApplyOther(TPeerChange What)
{
    switch (What) {
    case pcSelection:
        ApplySelection();
        break;
    case pcState:
    case pcBorder: {
        FText->setReadOnly(FMemo.ReadOnly());
        FText->setLineWrapMode(FMemo.WordWrap() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        const TScrollStyle Bars = FMemo.ScrollBars();
        // Each scroll bar is always on or always off, following ScrollBars, never shown only as
        // needed.
        FText->setVerticalScrollBarPolicy(Bars == ssVertical || Bars == ssBoth ? Qt::ScrollBarAlwaysOn
                                                                               : Qt::ScrollBarAlwaysOff);
        FText->setHorizontalScrollBarPolicy(Bars == ssHorizontal || Bars == ssBoth ? Qt::ScrollBarAlwaysOn
                                                                                   : Qt::ScrollBarAlwaysOff);
        // A styled frame only for bsSingle.
        FText->setFrameShape(FMemo.BorderStyle() == bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
        break;
    }
    default:
        break;
    }
}

// --- Buttons ---

TQtButtonPeer::TQtButtonPeer(TButton& Button, QWidget* Parent)
    : TQtPeer(Button), FButton(Button), FNative(new QPushButton(Parent))
{
    SetWidget(FNative);
    // Auto-default is off so Qt does not make a focused button the default on its own. Default
    // comes only from the control, in ApplyOther.
    static_cast<QPushButton*>(FNative)->setAutoDefault(false);
}

void TQtButtonPeer::ApplyText()
{
    FNative->setText(ToQt(FButton.Caption()));
    // A TBitBtn's first glyph image becomes the icon; other buttons keep theirs.
    if (auto* Bit = dynamic_cast<TBitBtn*>(&FButton))
        FNative->setIcon(GlyphIcon(Bit->Glyph(), Bit->NumGlyphs()));
}

void TQtButtonPeer::ApplyOther(TPeerChange What)
{
    // pcImages rebuilds caption and icon together through ApplyText.
    if (What == pcState)
        static_cast<QPushButton*>(FNative)->setDefault(FButton.Default());
    else if (What == pcImages)
        ApplyText();
}

// --- Check boxes and radio buttons ---

TQtCheckPeer::TQtCheckPeer(TButtonControl& Control, QWidget* Parent) : TQtPeer(Control), FControl(Control)
{
    // Any control that is not a TRadioButton gets a check box. ApplyOther casts FNative to
    // QCheckBox only for a TCustomCheckBox.
    if (dynamic_cast<TRadioButton*>(&Control)) {
        auto* Radio = new TFrameworkCheckedButton<QRadioButton>(Parent);
        // The framework unchecks the other radio buttons of the parent.
        Radio->setAutoExclusive(false);
        FNative = Radio;
    } else
        FNative = new TFrameworkCheckedButton<QCheckBox>(Parent);
    SetWidget(FNative);
}

void TQtCheckPeer::ApplyText()
{
    FNative->setText(ToQt(FControl.Caption()));
}

void TQtCheckPeer::ApplyOther(TPeerChange What)
{
    if (What != pcState)
        return;
    // A control that is neither kind keeps the caption on the right.
    TAlignment Alignment = taRightJustify;
    if (auto* Check = dynamic_cast<TCustomCheckBox*>(&FControl)) {
        auto* Box = static_cast<QCheckBox*>(FNative);
        // Tristate also stays on while the state is grayed, so a grayed box shows even when
        // AllowGrayed is off.
        Box->setTristate(Check->AllowGrayed() || Check->State() == cbGrayed);
        Box->setCheckState(Check->State() == cbChecked   ? Qt::Checked
                           : Check->State() == cbGrayed ? Qt::PartiallyChecked
                                                        : Qt::Unchecked);
        Alignment = Check->Alignment();
    } else if (auto* Radio = dynamic_cast<TRadioButton*>(&FControl)) {
        FNative->setChecked(Radio->Checked());
        Alignment = Radio->Alignment();
    }
    // The caption on the left of the box.
    FNative->setLayoutDirection(Alignment == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

// --- List boxes ---

namespace {

// A scroll area whose viewport the list box paints item by item, scrolled by whole items.
class TQtListArea : public QAbstractScrollArea {
public:
    explicit TQtListArea(QWidget* Parent) : QAbstractScrollArea(Parent)
    {
        // The horizontal bar starts hidden; UpdateScrollBar shows it when the items are wider than
        // the list.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

protected:
    // Null when no list box peer registered this area; painting and resizing then skip the peer.
    TQtListBoxPeer* Peer() const { return dynamic_cast<TQtListBoxPeer*>(TQtPeer::OfWidget(this)); }
    void paintEvent(QPaintEvent* Event) override
    {
        if (TQtListBoxPeer* P = Peer())
            P->PaintItems(viewport(), Event->rect());
    }
    // Scrolling moves the top item; the items are drawn again from it.
    void scrollContentsBy(int, int) override { viewport()->update(); }
    void resizeEvent(QResizeEvent* Event) override
    {
        QAbstractScrollArea::resizeEvent(Event);
        // A new height changes how many items fit, so the peer is asked to recompute its scroll
        // bars.
        if (TQtListBoxPeer* P = Peer())
            P->Changed(pcScroll);
    }
};

} // namespace

TQtListBoxPeer::TQtListBoxPeer(TCustomListBox& ListBox, QWidget* Parent)
    : TQtPeer(ListBox), FList(ListBox), FArea(new TQtListArea(Parent))
{
    SetWidget(FArea);
    FArea->viewport()->setMouseTracking(true);
    QObject::connect(FArea->verticalScrollBar(), &QScrollBar::valueChanged, Context(), [this](int Value) {
        if (Updating())
            return;
        TCustomListBox& List = FList;
        // The new value is the top item index, reported as the user's scroll; the viewport is
        // repainted only if the list still exists.
        if (DeliverAndSurvive([&] { List.UserScrolled(Value); }))
            FArea->viewport()->update();
    });
    QObject::connect(FArea->horizontalScrollBar(), &QScrollBar::valueChanged, Context(), [this](int Value) {
        if (Updating())
            return;
        TCustomListBox& List = FList;
        // Sideways the value is a pixel offset, up to the overhang UpdateScrollBar set.
        if (DeliverAndSurvive([&] { List.UserScrolledHorizontally(Value); }))
            FArea->viewport()->update();
    });
}

QWidget* TQtListBoxPeer::ClientWidget() const
{
    return FArea->viewport();
}

void TQtListBoxPeer::PaintItems(QWidget* Viewport, const QRect& Area)
{
    QPainter Painter(Viewport);
    TQtCanvasDevice Device(Painter);
    const TRect Clip = FromQRect(Area);
    TCustomListBox& List = FList;
    // The list draws its own items on a canvas device over the viewport painter, limited to the
    // damaged area.
    DeliverPainting([&] { List.DrawItems(Device, Clip); });
}

void TQtListBoxPeer::ApplyColor()
{
    // The framework paints the background, so a colour change needs only a repaint.
    FArea->viewport()->update();
}

void TQtListBoxPeer::ApplyBounds()
{
    TQtPeer::ApplyBounds();
    // A new size changes the room for items, so the scroll range is recomputed.
    UpdateScrollBar();
}

void TQtListBoxPeer::ApplyOther(TPeerChange What)
{
    if (What == pcBorder)
        FArea->setFrameShape(FList.BorderStyle() == bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
    // Every other change recomputes both bars and repaints, since items, heights or the top index
    // may have changed.
    UpdateScrollBar();
    FArea->viewport()->update();
}

// The scroll bar runs over the top item, up to the first from which the last items fit.
void TQtListBoxPeer::UpdateScrollBar()
{
    // Worked example: 10 items of 15 pixels and Room 100. Counting back from the last item, items
    // 9 to 4 fit in 90 pixels and item 3 would make 105. So Top is 4, the range is 0..4 and the
    // page step is 6.
    const Integer Count = FList.Items()->Count();
    const int Room = FArea->viewport()->height();
    Integer Top = Count;
    Integer Used = 0;
    while (Top > 0) {
        Integer Height = 0;
        FList.MeasureItem(Top - 1, Height);
        if (Used + Height > Room)
            break;
        Used += Height;
        --Top;
    }
    QScrollBar* Bar = FArea->verticalScrollBar();
    // The guard keeps the setRange and setValue calls from being reported as user scrolling.
    TUpdating Guard(*this);
    Bar->setRange(0, static_cast<int>(Top));
    // An empty list gives range 0..0; the page step stays at least 1.
    Bar->setPageStep(static_cast<int>(std::max<Integer>(Count - Top, 1)));
    Bar->setValue(static_cast<int>(FList.TopIndex()));
    // Sideways the bar shows while the items' extent is wider than the list.
    const int Overhang = static_cast<int>(FList.HorizontalExtent()) - FArea->viewport()->width();
    FArea->setHorizontalScrollBarPolicy(Overhang > 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    QScrollBar* Sideways = FArea->horizontalScrollBar();
    Sideways->setRange(0, std::max(Overhang, 0));
    Sideways->setPageStep(FArea->viewport()->width());
    Sideways->setValue(static_cast<int>(FList.ScrollLeft()));
}

// --- Combo boxes ---

class TQtComboBox : public QComboBox {
public:
    explicit TQtComboBox(QWidget* Parent) : QComboBox(Parent) {}
    TQtComboBoxPeer* Peer() const { return dynamic_cast<TQtComboBoxPeer*>(TQtPeer::OfWidget(this)); }

    void hidePopup() override
    {
        // Closing through hidePopup tells the peer after Qt has hidden the list.
        QComboBox::hidePopup();
        if (TQtComboBoxPeer* P = Peer())
            P->PopupHidden();
    }

protected:
    // An owner-drawn combo box draws its edit part through the control.
    void paintEvent(QPaintEvent* Event) override
    {
        TQtComboBoxPeer* P = Peer();
        // Without a peer, or when the style is not owner-drawn, Qt paints the box normally.
        if (!P || (P->Combo().Style() != csOwnerDrawFixed && P->Combo().Style() != csOwnerDrawVariable)) {
            QComboBox::paintEvent(Event);
            return;
        }
        QStylePainter Painter(this);
        QStyleOptionComboBox Option;
        initStyleOption(&Option);
        // The style draws the frame and arrow with no text or icon. The control then draws the
        // current item into the edit field's rectangle.
        Option.currentText.clear();
        Option.currentIcon = QIcon();
        Painter.drawComplexControl(QStyle::CC_ComboBox, Option);
        const QRect Edit = style()->subControlRect(QStyle::CC_ComboBox, &Option, QStyle::SC_ComboBoxEditField, this);
        // odComboBoxEdit marks the edit part; focus adds odSelected and odFocused.
        TOwnerDrawState State{odComboBoxEdit};
        if (hasFocus()) {
            State.Include(odSelected);
            State.Include(odFocused);
        }
        P->DrawItem(Painter, P->Combo().ItemIndex(), Edit, State);
    }
};

namespace {

// Draws the items of an owner-drawn combo box's list through the control.
class TQtOwnerDrawDelegate : public QStyledItemDelegate {
public:
    explicit TQtOwnerDrawDelegate(TQtComboBox* Box) : QStyledItemDelegate(Box), FBox(Box) {}

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        TQtComboBoxPeer* P = FBox->Peer();
        if (!P) {
            QStyledItemDelegate::paint(Painter, Option, Index);
            return;
        }
        TOwnerDrawState State;
        // Qt's item state flags are mapped to the owner-draw state, and the row is the item index.
        if (Option.state.testFlag(QStyle::State_Selected))
            State.Include(odSelected);
        if (Option.state.testFlag(QStyle::State_HasFocus))
            State.Include(odFocused);
        if (!Option.state.testFlag(QStyle::State_Enabled))
            State.Include(odDisabled);
        P->DrawItem(*Painter, Index.row(), Option.rect, State);
    }

    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        TQtComboBoxPeer* P = FBox->Peer();
        const QSize Natural = QStyledItemDelegate::sizeHint(Option, Index);
        // Qt's natural width is kept; the height comes from the control's MeasureItem through
        // ItemHeight.
        return P ? QSize(Natural.width(), static_cast<int>(P->ItemHeight(Index.row()))) : Natural;
    }

private:
    TQtComboBox* FBox;
};

} // namespace

namespace {

// Qt closes a combo box's list itself (a click outside it) without calling hidePopup: the hiding
// of the list's window tells the control that the list went up.
class TQtPopupWatcher : public QObject {
public:
    explicit TQtPopupWatcher(TQtComboBox* Box) : QObject(Box), FBox(Box) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        // Any Hide of the list's window is reported. PopupHidden ignores it once the control no
        // longer counts as dropped down, so a second report sends nothing.
        if (Event->type() == QEvent::Hide)
            if (TQtComboBoxPeer* P = FBox->Peer())
                P->PopupHidden();
        // The event is not consumed; it still reaches the list.
        return QObject::eventFilter(Watched, Event);
    }

private:
    TQtComboBox* FBox;
};

} // namespace

TQtComboBoxPeer::TQtComboBoxPeer(TCustomComboBox& Combo, QWidget* Parent)
    : TQtPeer(Combo), FCombo(Combo), FBox(new TQtComboBox(Parent))
{
    SetWidget(FBox);
    // The list is watched only when it has a window of its own. The watcher is a child of the box
    // and is freed with it.
    if (QWidget* List = FBox->view()->window(); List && List != FBox->window())
        List->installEventFilter(new TQtPopupWatcher(FBox));
    // Enter in an editable box adds no item; the items come only from the control.
    FBox->setInsertPolicy(QComboBox::NoInsert);
    // activated fires for the user's choices, not for setCurrentIndex.
    QObject::connect(FBox, qOverload<int>(&QComboBox::activated), Context(), [this](int Index) {
        if (Updating())
            return;
        TCustomComboBox& Box = FCombo;
        QtDispatch::Deliver([&] { Box.UserSelected(Index); });
    });
}

void TQtComboBoxPeer::PopupHidden()
{
    // Nothing is sent while the peer writes state, or when the control already counts the list as
    // closed.
    if (Updating() || !FCombo.DroppedDown())
        return;
    TCustomComboBox& Box = FCombo;
    QtDispatch::Deliver([&] { Box.UserDroppedDown(false); });
}

void TQtComboBoxPeer::DrawItem(QPainter& Painter, Integer Index, const QRect& Rect, TOwnerDrawState State)
{
    TQtCanvasDevice Device(Painter);
    TCanvas& Canvas = *FCombo.Canvas();
    TCustomComboBox& Box = FCombo;
    // save and restore keep the control's drawing from changing the painter state Qt goes on with.
    Painter.save();
    DeliverPainting([&] {
        Canvas.SetFont(Box.Font());
        Canvas.Brush()->SetColor(Box.Color());
        Canvas.Brush()->SetStyle(bsSolid);
        // The canvas points at the stack Device only during the call. It is detached on an
        // exception too, then rethrown.
        Canvas.SetDevice(&Device, FromQRect(Rect));
        try {
            Box.DrawItem(Index, FromQRect(Rect), State);
        } catch (...) {
            Canvas.SetDevice(nullptr, TRect{});
            throw;
        }
        Canvas.SetDevice(nullptr, TRect{});
    });
    Painter.restore();
}

Integer TQtComboBoxPeer::ItemHeight(Integer Index)
{
    // Starts from the control's fixed ItemHeight, which MeasureItem may change for a
    // variable-height style.
    Integer Height = FCombo.ItemHeight();
    TCustomComboBox& Box = FCombo;
    DeliverPainting([&] { Box.MeasureItem(Index, Height); });
    return Height;
}

void TQtComboBoxPeer::ApplyItems()
{
    QStringList Items;
    for (Integer I = 0; I < FCombo.Items()->Count(); ++I)
        Items << ToQt(FCombo.Items()->Strings(I));
    QStringList Shown;
    for (int I = 0; I < FBox->count(); ++I)
        Shown << FBox->itemText(I);
    // The items are rebuilt only when the strings differ. clear resets Qt's current index, so
    // ApplySelection sets it again.
    if (Items != Shown) {
        FBox->clear();
        FBox->addItems(Items);
    }
    ApplySelection();
}

void TQtComboBoxPeer::ApplyStyle()
{
    const TComboBoxStyle Style = FCombo.Style();
    // Only csDropDown and csSimple get a line edit; the other styles are lists only.
    const bool Editable = Style == csDropDown || Style == csSimple;
    if (FBox->isEditable() != Editable) {
        FBox->setEditable(Editable);
        if (QLineEdit* Line = FBox->lineEdit()) {
            Line->setContextMenuPolicy(Qt::NoContextMenu);
            // The line edit takes no focus of its own, so the focus stays on the combo box widget.
            Line->setFocusPolicy(Qt::NoFocus);
            Line->setMouseTracking(true);
        }
    }
    const bool OwnerDraw = Style == csOwnerDrawFixed || Style == csOwnerDrawVariable;
    const bool HasDelegate = dynamic_cast<TQtOwnerDrawDelegate*>(FBox->itemDelegate()) != nullptr;
    if (OwnerDraw && !HasDelegate)
        FBox->setItemDelegate(new TQtOwnerDrawDelegate(FBox));
    else if (!OwnerDraw && HasDelegate)
        FBox->setItemDelegate(new QStyledItemDelegate(FBox));
    // At least one row is shown; for example, DropDownCount 0 gives 1.
    FBox->setMaxVisibleItems(static_cast<int>(std::max<Integer>(FCombo.DropDownCount(), 1)));
}

void TQtComboBoxPeer::ApplySelection()
{
    // An ItemIndex of -1 leaves no current item in Qt.
    FBox->setCurrentIndex(static_cast<int>(FCombo.ItemIndex()));
    if (QLineEdit* Line = FBox->lineEdit()) {
        const String& Text = FCombo.Text();
        const QString QtText = ToQt(Text);
        // The text is written only when it differs, so the caret is not moved needlessly; then the
        // selection is set.
        if (Line->text() != QtText)
            Line->setText(QtText);
        const int Start = BytesToQtUnits(Text, FCombo.SelStart(), false);
        const int End = BytesToQtUnits(Text, FCombo.SelStart() + FCombo.SelLength(), false);
        if (End > Start)
            Line->setSelection(Start, End - Start);
        else
            Line->setCursorPosition(Start);
    }
    FBox->update();
}

void TQtComboBoxPeer::ApplyDropDown()
{
    // The list counts as open while its view is visible. It is opened only while the box itself is
    // visible.
    const bool Shown = FBox->view() && FBox->view()->isVisible();
    if (FCombo.DroppedDown() && !Shown && FBox->isVisible())
        FBox->showPopup();
    else if (!FCombo.DroppedDown() && Shown)
        FBox->hidePopup();
}

void TQtComboBoxPeer::ApplyText()
{
    ApplySelection();
}

void TQtComboBoxPeer::ApplyColor()
{
    SetBaseColor(*FBox, FCombo.Color());
}

void TQtComboBoxPeer::ApplyOther(TPeerChange What)
{
    switch (What) {
    case pcItems:
        ApplyItems();
        break;
    case pcSelection:
        ApplySelection();
        break;
    case pcState:
        // The style goes first, since it may create the line edit that the selection is then
        // written into, and the drop-down state comes last.
        ApplyStyle();
        ApplySelection();
        ApplyDropDown();
        break;
    default:
        break;
    }
}

// --- Scroll bars ---

TQtScrollBarPeer::TQtScrollBarPeer(TScrollBar& Bar, QWidget* Parent)
    : TQtPeer(Bar), FBar(Bar), FNative(new QScrollBar(Parent))
{
    SetWidget(FNative);
    // When actionTriggered fires, sliderPosition already holds where the action moves the bar, but
    // the value has not changed yet.
    QObject::connect(FNative, &QAbstractSlider::actionTriggered, Context(), [this](int Action) {
        if (Updating())
            return;
        TScrollCode Code = scEndScroll;
        switch (Action) {
        case QAbstractSlider::SliderSingleStepAdd: Code = scLineDown; break;
        case QAbstractSlider::SliderSingleStepSub: Code = scLineUp; break;
        case QAbstractSlider::SliderPageStepAdd: Code = scPageDown; break;
        case QAbstractSlider::SliderPageStepSub: Code = scPageUp; break;
        case QAbstractSlider::SliderToMinimum: Code = scTop; break;
        case QAbstractSlider::SliderToMaximum: Code = scBottom; break;
        case QAbstractSlider::SliderMove: Code = scTrack; break;
        // Any other action, such as SliderNoAction, is not reported.
        default: return;
        }
        const int Position = FNative->sliderPosition();
        DeliverAndSurvive([this, Code, Position] { FBar.UserScroll(Code, Position); });
    });
    // The control decides where the bar stands (OnScroll may change it).
    QObject::connect(FNative, &QAbstractSlider::valueChanged, Context(), [this](int Value) {
        // If the framework left Position elsewhere than Qt's value, the bar is put back. For
        // example, if OnScroll clamps a drag at 60 to 50, the bar returns to 50.
        if (!Updating() && Value != FBar.Position())
            ApplyOther(pcState);
    });
}

void TQtScrollBarPeer::ApplyOther(TPeerChange What)
{
    if (What != pcState)
        return;
    // The guard keeps the writes below, setValue in particular, from being taken for the user's
    // scrolling.
    TUpdating Scope(*this);
    FNative->setOrientation(FBar.Kind() == sbVertical ? Qt::Vertical : Qt::Horizontal);
    FNative->setRange(static_cast<int>(FBar.Min()), static_cast<int>(FBar.MaxPosition()));
    FNative->setSingleStep(static_cast<int>(FBar.SmallChange()));
    // PageSize when positive, else LargeChange; for example, PageSize 0 and LargeChange 10 give a
    // page step of 10.
    FNative->setPageStep(static_cast<int>(FBar.PageSize() > 0 ? FBar.PageSize() : FBar.LargeChange()));
    FNative->setValue(static_cast<int>(FBar.Position()));
}
