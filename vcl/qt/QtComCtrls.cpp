/*
 * Connects the framework's common controls to Qt widgets. The page control and the up-down get
 * plain QWidgets whose paint events call back into their peer, which draws with the Qt style at
 * the places the control computes. Progress and track bars wrap a QProgressBar and a QSlider. Tree
 * and list views share a QTreeWidget whose items mirror nodes or list items through two hashes,
 * filled together by Rebuild and only walked by RefreshItems and ApplySelection. A user action
 * reaches the control through DeliverAndSurvive; when that returns true, the peer reapplies the
 * control's state under a TUpdating guard, so a refused choice is undone and the native signals
 * this causes are dropped by the Updating() checks.
 */
#include "vcl/qt/QtComCtrls.h"

#include "vcl/qt/QtCanvas.h"
#include "vcl/qt/QtDispatch.h"
#include "vcl/qt/QtText.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScrollBar>
#include <QSlider>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>
#include <QTreeWidget>

namespace {

bool IsReport(const TCustomListView& List)
{
    return List.ViewStyle() == vsReport;
}

} // namespace

// --- Tool buttons ---

TQtToolButtonPeer::TQtToolButtonPeer(TToolButton& Button, QWidget* Parent) : TQtPaintedPeer(Button, Parent), FButton(Button) {}

// A press on the arrow of a drop-down button pops its menu up instead of pressing the button.
bool TQtToolButtonPeer::FilterInput(QWidget* Receiver, QEvent* Event)
{
    // Only a left press at or right of Width - DropDownArrowWidth on a tbsDropDown button is taken
    // here; every other press, or a press the control's input does not reach, falls through to the
    // painted peer's usual handling.
    if (Event->type() == QEvent::MouseButtonPress && FButton.Style() == tbsDropDown && InputReaches(FButton)) {
        auto* Mouse = static_cast<QMouseEvent*>(Event);
        const TPoint P = ClientPoint(Receiver, Mouse->position());
        if (Mouse->button() == Qt::LeftButton && P.X >= FButton.Width() - TToolBar::DropDownArrowWidth) {
            // The lambda reaches the button through a local reference, so the call does not go
            // through the peer's members.
            TToolButton& Button = FButton;
            QtDispatch::Deliver([&] { Button.UserClickedArrow(); });
            // Returning true consumes the press, so the button is not also pressed.
            return true;
        }
    }
    return TQtPaintedPeer::FilterInput(Receiver, Event);
}

// --- Page controls ---

namespace {

// Hands its painting to the page control peer found for this widget; with no peer, or a peer of
// another kind, nothing is painted.
class TQtTabsWidget : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* Event) override
    {
        if (auto* P = dynamic_cast<TQtPageControlPeer*>(TQtPeer::OfWidget(this)))
            P->PaintTabs(this, Event->rect());
    }
};

// tpTop and any other position fall to the default, RoundedNorth.
QTabBar::Shape TabShapeOf(TTabPosition Position)
{
    switch (Position) {
    case tpBottom:
        return QTabBar::RoundedSouth;
    case tpLeft:
        return QTabBar::RoundedWest;
    case tpRight:
        return QTabBar::RoundedEast;
    default:
        return QTabBar::RoundedNorth;
    }
}

} // namespace

TQtPageControlPeer::TQtPageControlPeer(TPageControl& Control, QWidget* Parent) : TQtPeer(Control), FPages(Control)
{
    SetWidget(new TQtTabsWidget(Parent));
}

// Fills the damaged area with the control's colour, frames the control's display rectangle, then
// draws each tab's shape and label at the control's own TabRect, so the drawing and the control's
// hit test agree.
void TQtPageControlPeer::PaintTabs(QWidget* Target, const QRect& Area)
{
    QPainter Painter(Target);
    Painter.fillRect(Area, ToQColor(FPages.Color()));
    QStyle* Style = Target->style();
    QStyleOptionTabWidgetFrame Frame;
    Frame.initFrom(Target);
    TRect Display = FPages.DisplayRect();
    // The frame is drawn 2 pixels outside the display rectangle on each side: (4,24)-(196,196)
    // becomes (2,22)-(198,198).
    InflateRect(Display, 2, 2);
    Frame.rect = ToQRect(Display);
    Frame.shape = TabShapeOf(FPages.TabPosition());
    Style->drawPrimitive(QStyle::PE_FrameTabWidget, &Frame, &Painter, Target);
    const Integer Count = FPages.TabCount();
    for (Integer I = 0; I < Count; ++I) {
        TTabSheet* Page = FPages.PageOfTab(I);
        QStyleOptionTab Tab;
        Tab.initFrom(Target);
        Tab.rect = ToQRect(FPages.TabRect(I));
        // A tab with no page gets an empty caption and no icon.
        Tab.text = ToQt(Page ? Page->Caption() : String());
        Tab.shape = TabShapeOf(FPages.TabPosition());
        // The position tells the style which ends to round: a lone tab is OnlyOneTab; with three
        // tabs, index 0 is Beginning, 1 is Middle and 2 is End.
        Tab.position = Count == 1       ? QStyleOptionTab::OnlyOneTab
                       : I == 0         ? QStyleOptionTab::Beginning
                       : I == Count - 1 ? QStyleOptionTab::End
                                        : QStyleOptionTab::Middle;
        if (I == FPages.TabIndex())
            Tab.state |= QStyle::State_Selected;
        // The control sized the tab for its caption: the label goes in whole, not elided by the
        // style's own padding.
        Style->drawControl(QStyle::CE_TabBarTabShape, &Tab, &Painter, Target);
        // The label starts as the whole tab; an icon takes its left part.
        QRect Label = Tab.rect;
        if (Page)
            if (const QIcon Icon = ImageListIcon(FPages.Images(), Page->ImageIndex()); !Icon.isNull()) {
                // The icon side is at most 16 and leaves 2 pixels above and below: a tab 18 high
                // gets a 14-pixel icon 4 pixels in, and the label then starts 18 pixels further
                // right.
                const int Side = std::min(16, Label.height() - 4);
                Icon.paint(&Painter, QRect(Label.left() + 4, Label.center().y() - Side / 2, Side, Side));
                Label.setLeft(Label.left() + Side + 4);
            }
        // TextShowMnemonic draws the character after an ampersand underlined instead of showing
        // the ampersand.
        Painter.setPen(Target->palette().color(QPalette::WindowText));
        Painter.setFont(ToQFont(*FPages.Font()));
        Painter.drawText(Label, Qt::AlignCenter | Qt::TextShowMnemonic, Tab.text);
    }
}

// Any caption change repaints the whole tab strip, since tab labels are read only while painting.
void TQtPageControlPeer::ApplyText()
{
    Widget()->update();
}

void TQtPageControlPeer::ApplyOther(TPeerChange)
{
    Widget()->update();
}

// --- Tab sheets hold a caption the page control shows ---

// --- Up-downs ---

namespace {

// Like the tab widget above, hands its painting to the up-down peer found for this widget.
class TQtArrowsWidget : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (auto* P = dynamic_cast<TQtUpDownPeer*>(TQtPeer::OfWidget(this)))
            P->PaintArrows(this);
    }
};

// Draws a raised bevel over the whole rectangle, then the arrow inset by 2 pixels on each side.
void PaintArrowButton(QPainter& Painter, QWidget* Target, const QRect& Rect, QStyle::PrimitiveElement Arrow)
{
    QStyleOption Option;
    Option.initFrom(Target);
    Option.rect = Rect;
    Option.state |= QStyle::State_Raised;
    Target->style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &Option, &Painter, Target);
    Option.rect = Rect.adjusted(2, 2, -2, -2);
    Target->style()->drawPrimitive(Arrow, &Option, &Painter, Target);
}

} // namespace

TQtUpDownPeer::TQtUpDownPeer(TUpDown& Control, QWidget* Parent) : TQtPeer(Control), FUpDown(Control)
{
    SetWidget(new TQtArrowsWidget(Parent));
}

// The half that MouseDown takes for btNext shows the arrow that steps forward.
void TQtUpDownPeer::PaintArrows(QWidget* Target)
{
    QPainter Painter(Target);
    // An odd size gives the extra pixel to the second half: H = 21 paints the up arrow 10 high and
    // the down arrow 11 high at y = 10.
    const int W = Target->width(), H = Target->height();
    if (FUpDown.Orientation() == udVertical) {
        PaintArrowButton(Painter, Target, QRect(0, 0, W, H / 2), QStyle::PE_IndicatorArrowUp);
        PaintArrowButton(Painter, Target, QRect(0, H / 2, W, H - H / 2), QStyle::PE_IndicatorArrowDown);
    } else {
        PaintArrowButton(Painter, Target, QRect(0, 0, W / 2, H), QStyle::PE_IndicatorArrowLeft);
        PaintArrowButton(Painter, Target, QRect(W / 2, 0, W - W / 2, H), QStyle::PE_IndicatorArrowRight);
    }
}

// Every change repaints, since the orientation is read only while painting.
void TQtUpDownPeer::ApplyOther(TPeerChange)
{
    Widget()->update();
}

// --- Progress bars ---

TQtProgressBarPeer::TQtProgressBarPeer(TProgressBar& Control, QWidget* Parent)
    : TQtPeer(Control), FBar(Control), FNative(new QProgressBar(Parent))
{
    SetWidget(FNative);
    // The bar shows no percentage text.
    FNative->setTextVisible(false);
}

// Only pcState carries the bar's values; other changes leave the native bar as it is.
void TQtProgressBarPeer::ApplyOther(TPeerChange What)
{
    if (What != pcState)
        return;
    FNative->setOrientation(FBar.Orientation() == pbVertical ? Qt::Vertical : Qt::Horizontal);
    FNative->setRange(static_cast<int>(FBar.Min()), static_cast<int>(FBar.Max()));
    FNative->setValue(static_cast<int>(FBar.Position()));
}

// --- Track bars ---

TQtTrackBarPeer::TQtTrackBarPeer(TTrackBar& Control, QWidget* Parent)
    : TQtPeer(Control), FBar(Control), FNative(new QSlider(Parent))
{
    SetWidget(FNative);
    // A change the peer made itself is skipped through Updating(). After a user drag, if the
    // control keeps a different position (the user drags to 7 and the control holds 5), ApplyOther
    // puts the control's position back on the slider.
    QObject::connect(FNative, &QAbstractSlider::valueChanged, Context(), [this](int Value) {
        if (Updating())
            return;
        if (DeliverAndSurvive([this, Value] { FBar.UserSetPosition(Value); }) && Value != FBar.Position())
            ApplyOther(pcState);
    });
}

void TQtTrackBarPeer::ApplyOther(TPeerChange What)
{
    if (What != pcState)
        return;
    // The guard covers every setter below, since a new range or value can make the slider emit
    // valueChanged.
    TUpdating Scope(*this);
    const bool Vertical = FBar.Orientation() == trVertical;
    FNative->setOrientation(Vertical ? Qt::Vertical : Qt::Horizontal);
    // The platform's vertical bar has its minimum at the top.
    FNative->setInvertedAppearance(Vertical);
    FNative->setRange(static_cast<int>(FBar.Min()), static_cast<int>(FBar.Max()));
    FNative->setSingleStep(static_cast<int>(FBar.LineSize()));
    FNative->setPageStep(static_cast<int>(FBar.PageSize()));
    FNative->setTickInterval(static_cast<int>(FBar.Frequency()));
    // tsNone shows no ticks; otherwise tmBoth puts them on both sides, tmTopLeft above, and any
    // other value below.
    QSlider::TickPosition Ticks = QSlider::NoTicks;
    if (FBar.TickStyle() != TTickStyle::tsNone)
        Ticks = FBar.TickMarks() == tmBoth ? QSlider::TicksBothSides
                : FBar.TickMarks() == tmTopLeft ? QSlider::TicksAbove
                                                : QSlider::TicksBelow;
    FNative->setTickPosition(Ticks);
    // The value is set after the range, because the slider clamps a value into its current range.
    FNative->setValue(static_cast<int>(FBar.Position()));
}

// --- Tree and list views ---

class TQtTreeWidget : public QTreeWidget {
public:
    explicit TQtTreeWidget(QWidget* Parent) : QTreeWidget(Parent) {}

protected:
    // Qt closes the editor first; the RevertModelCache hint then tells the peer that the edit was
    // dropped rather than committed.
    void closeEditor(QWidget* Editor, QAbstractItemDelegate::EndEditHint Hint) override
    {
        QTreeWidget::closeEditor(Editor, Hint);
        if (Hint == QAbstractItemDelegate::RevertModelCache)
            if (auto* P = dynamic_cast<TQtItemViewPeer*>(TQtPeer::OfWidget(this)))
                P->EditingCancelled();
    }
};

// With no edit triggers, a caption editor opens only from KeyNobodyTook on F2. Mouse tracking on
// the viewport sends moves without a pressed button as well.
TQtItemViewPeer::TQtItemViewPeer(TWinControl& Control, QWidget* Parent) : TQtPeer(Control), FView(new TQtTreeWidget(Parent))
{
    SetWidget(FView);
    FView->setContextMenuPolicy(Qt::NoContextMenu);
    FView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FView->setUniformRowHeights(true);
    FView->viewport()->setMouseTracking(true);
}

QTreeWidget* TQtItemViewPeer::View() const
{
    return FView;
}

QWidget* TQtItemViewPeer::ClientWidget() const
{
    return FView->viewport();
}

// The caption editor is Qt's own: its keys and clicks stay with it.
bool TQtItemViewPeer::FilterInput(QWidget* Receiver, QEvent* Event)
{
    QWidget* Viewport = FView->viewport();
    // Widgets inside the viewport other than the viewport itself, such as the caption editor, are
    // not filtered at all.
    if (Receiver != Viewport && Viewport->isAncestorOf(Receiver))
        return false;
    return TQtPeer::FilterInput(Receiver, Event);
}

// Walks from the receiver up to the view; a header anywhere on that path sends mouse input only to
// Qt, so column clicks and sizing stay native.
bool TQtItemViewPeer::MouseOnlyToNative(QWidget* Receiver) const
{
    for (QWidget* W = Receiver; W && W != FView; W = W->parentWidget())
        if (qobject_cast<QHeaderView*>(W))
            return true;
    return TQtPeer::MouseOnlyToNative(Receiver);
}

// Moving through the items is the native widget's (the controls have no keys of their own).
bool TQtItemViewPeer::KeyToNative(const QKeyEvent& Event) const
{
    // These keys move through, expand, collapse or select items in the native view; every other
    // key stays with the framework.
    switch (Event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Plus:
    case Qt::Key_Minus:
    case Qt::Key_Asterisk:
    case Qt::Key_Space:
        return true;
    default:
        return false;
    }
}

// Only the Base role changes, so the item area takes the control's colour while text colours stay
// the style's.
void TQtItemViewPeer::ApplyColor()
{
    QPalette Palette = FView->palette();
    Palette.setColor(QPalette::Base, ToQColor(Control().Color()));
    FView->setPalette(Palette);
}

// --- Tree views ---

TQtTreeViewPeer::TQtTreeViewPeer(TCustomTreeView& Tree, QWidget* Parent) : TQtItemViewPeer(Tree, Parent), FTree(Tree)
{
    FView->setHeaderHidden(true);
    FView->setColumnCount(1);
    // Current can be null, which selects no node. ApplySelection afterwards puts the control's
    // selection back, which reverts a change the control refused.
    QObject::connect(FView, &QTreeWidget::currentItemChanged, Context(), [this](QTreeWidgetItem* Current) {
        if (Updating())
            return;
        TTreeNode* Node = NodeOf(Current);
        TCustomTreeView& Tree = FTree;
        if (DeliverAndSurvive([&] { Tree.UserSelected(Node); })) {
            TUpdating Guard(*this);
            ApplySelection();
        }
    });
    // Shared by expand and collapse; items missing from FNodes are ignored, and RefreshItems
    // afterwards sets each item's expansion back to its node's Expanded.
    auto Expanded = [this](QTreeWidgetItem* Item, bool Expand) {
        if (Updating())
            return;
        TTreeNode* Node = NodeOf(Item);
        if (!Node)
            return;
        TCustomTreeView& Tree = FTree;
        if (DeliverAndSurvive([&] { Tree.UserExpanded(Node, Expand); })) {
            TUpdating Guard(*this);
            RefreshItems();
        }
    };
    QObject::connect(FView, &QTreeWidget::itemExpanded, Context(), [Expanded](QTreeWidgetItem* I) { Expanded(I, true); });
    QObject::connect(FView, &QTreeWidget::itemCollapsed, Context(), [Expanded](QTreeWidgetItem* I) { Expanded(I, false); });
    // Edits made by the peer are dropped through Updating(); only column 0 text is passed on, and
    // RefreshItems then shows whatever text the node kept.
    QObject::connect(FView, &QTreeWidget::itemChanged, Context(), [this](QTreeWidgetItem* Item, int) {
        if (Updating())
            return;
        TTreeNode* Node = NodeOf(Item);
        if (!Node)
            return;
        const String Text = FromQt(Item->text(0));
        TCustomTreeView& Tree = FTree;
        if (DeliverAndSurvive([&] { Tree.UserEditedText(Node, Text); })) {
            TUpdating Guard(*this);
            RefreshItems();
        }
    });
}

void TQtTreeViewPeer::EditingCancelled()
{
    TCustomTreeView& Tree = FTree;
    QtDispatch::Deliver([&] { Tree.UserCancelledEditing(); });
}

// Only F2 with no modifier is handled. Once the selected node has an item, the key counts as taken
// even when UserStartEditing refuses; ItemIsEditable is set just before the editor opens.
bool TQtTreeViewPeer::KeyNobodyTook(const QKeyEvent& Event)
{
    if (Event.key() != Qt::Key_F2 || Event.modifiers() != Qt::NoModifier)
        return false;
    TTreeNode* Node = FTree.Selected();
    QTreeWidgetItem* Item = FItems.value(Node, nullptr);
    if (!Item)
        return false;
    bool MayEdit = false;
    TCustomTreeView& Tree = FTree;
    if (DeliverAndSurvive([&] { MayEdit = Tree.UserStartEditing(Node); }) && MayEdit) {
        TUpdating Guard(*this);
        Item->setFlags(Item->flags() | Qt::ItemIsEditable);
        FView->editItem(Item, 0);
    }
    return true;
}

void TQtTreeViewPeer::ApplyOther(TPeerChange What)
{
    switch (What) {
    case pcItems:
        Rebuild();
        break;
    case pcState:
    case pcImages:
        FView->setIndentation(static_cast<int>(FTree.Indent()));
        // Root decorations need both ShowRoot and ShowButtons.
        FView->setRootIsDecorated(FTree.ShowRoot() && FTree.ShowButtons());
        RefreshItems();
        break;
    case pcSelection:
        ApplySelection();
        break;
    case pcBorder:
        FView->setFrameShape(FTree.BorderStyle() == bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
        break;
    default:
        break;
    }
}

// Both hashes are cleared with the view, so no entry points to an item the clear deleted.
void TQtTreeViewPeer::Rebuild()
{
    FView->clear();
    FNodes.clear();
    FItems.clear();
    // Roots are added in sibling order; AddNode descends into each one's children.
    for (TTreeNode* Node = FTree.Items()->GetFirstNode(); Node; Node = Node->GetNextSibling())
        AddNode(Node, nullptr);
    RefreshItems();
    ApplySelection();
}

// Depth first: each node gets an item under its parent's item, or at the top level for a null
// parent, and an entry in both hashes.
void TQtTreeViewPeer::AddNode(TTreeNode* Node, QTreeWidgetItem* Parent)
{
    auto* Item = Parent ? new QTreeWidgetItem(Parent) : new QTreeWidgetItem(FView);
    FNodes.insert(Item, Node);
    FItems.insert(Node, Item);
    for (Integer I = 0; I < Node->Count(); ++I)
        AddNode(Node->Item(I), Item);
}

// Hash order is unspecified; each item is refreshed on its own, so order does not matter.
void TQtTreeViewPeer::RefreshItems()
{
    for (auto It = FNodes.constBegin(); It != FNodes.constEnd(); ++It)
        RefreshItem(It.key(), It.value());
}

// Text and expansion are written only when they differ from what the item shows.
void TQtTreeViewPeer::RefreshItem(QTreeWidgetItem* Item, TTreeNode* Node)
{
    const QString Text = ToQt(Node->Text());
    if (Item->text(0) != Text)
        Item->setText(0, Text);
    // The selected node shows its SelectedIndex image; the icon size is the image list's, or 16 by
    // 16 without a list.
    const bool Selected = Node == FTree.Selected();
    const QSize Size = FTree.Images() ? QSize(FTree.Images()->Width(), FTree.Images()->Height()) : QSize(16, 16);
    const QIcon Image = ImageListIcon(FTree.Images(), Selected ? Node->SelectedIndex() : Node->ImageIndex());
    Item->setIcon(0, SideBySide(ImageListIcon(FTree.StateImages(), Node->StateIndex()), Image, Size));
    // The expand indicator follows HasChildren, so it shows even when the node has no child items.
    Item->setChildIndicatorPolicy(Node->HasChildren() ? QTreeWidgetItem::ShowIndicator
                                                      : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    if (Item->isExpanded() != Node->Expanded())
        Item->setExpanded(Node->Expanded());
}

// A null selection clears the current item. RefreshItems runs last so the old and new selected
// nodes swap between ImageIndex and SelectedIndex.
void TQtTreeViewPeer::ApplySelection()
{
    QTreeWidgetItem* Item = FItems.value(FTree.Selected(), nullptr);
    if (FView->currentItem() != Item)
        FView->setCurrentItem(Item);
    if (Item)
        FView->scrollToItem(Item);
    RefreshItems();
}

// --- List views ---

TQtListViewPeer::TQtListViewPeer(TCustomListView& List, QWidget* Parent) : TQtItemViewPeer(List, Parent), FList(List)
{
    // A flat list: no root decoration, no expanding, fixed column order.
    FView->setRootIsDecorated(false);
    FView->setItemsExpandable(false);
    FView->header()->setSectionsMovable(false);
    QObject::connect(FView, &QTreeWidget::itemSelectionChanged, Context(), [this] { ReportSelection(); });
    // A checkbox change is handled first; only when the check state agrees with the item is a
    // column 0 caption change passed on. RefreshItems afterwards shows the check state and caption
    // the control kept.
    QObject::connect(FView, &QTreeWidget::itemChanged, Context(), [this](QTreeWidgetItem* Item, int Column) {
        if (Updating())
            return;
        TListItem* ListItem = ItemOf(Item);
        if (!ListItem)
            return;
        TCustomListView& List = FList;
        const bool Checked = Item->checkState(0) == Qt::Checked;
        bool Survived = true;
        if (FList.Checkboxes() && Checked != ListItem->Checked())
            Survived = DeliverAndSurvive([&] { List.UserCheckedItem(ListItem, Checked); });
        else if (Column == 0 && FromQt(Item->text(0)) != ListItem->Caption()) {
            const String Text = FromQt(Item->text(0));
            Survived = DeliverAndSurvive([&] { List.UserEditedCaption(ListItem, Text); });
        }
        if (Survived) {
            TUpdating Guard(*this);
            RefreshItems();
        }
    });
    // Clicks on header sections past the control's columns, such as the single column a report
    // without columns still has, are ignored.
    QObject::connect(FView->header(), &QHeaderView::sectionClicked, Context(), [this](int Index) {
        TCustomListView& List = FList;
        if (Index >= 0 && Index < List.Columns()->Count())
            QtDispatch::Deliver([&] { List.UserClickedColumn(Index); });
    });
    // Resizes made by ApplyColumns itself are skipped through Updating(); after a user resize, the
    // control's own widths are applied back.
    QObject::connect(FView->header(), &QHeaderView::sectionResized, Context(), [this](int Index, int, int Width) {
        if (Updating() || Index < 0 || Index >= FList.Columns()->Count())
            return;
        TCustomListView& List = FList;
        if (DeliverAndSurvive([&] { List.UserResizedColumn(Index, Width); })) {
            TUpdating Guard(*this);
            ApplyColumns();
        }
    });
}

void TQtListViewPeer::EditingCancelled()
{
    TCustomListView& List = FList;
    QtDispatch::Deliver([&] { List.UserCancelledEditing(); });
}

bool TQtListViewPeer::KeyNobodyTook(const QKeyEvent& Event)
{
    if (Event.key() != Qt::Key_F2 || Event.modifiers() != Qt::NoModifier)
        return false;
    // F2 edits the focused item, or the selected one when none has focus; otherwise it behaves as
    // in the tree peer.
    TListItem* ListItem = FList.ItemFocused() ? FList.ItemFocused() : FList.Selected();
    QTreeWidgetItem* Item = FItems.value(ListItem, nullptr);
    if (!Item)
        return false;
    bool MayEdit = false;
    TCustomListView& List = FList;
    if (DeliverAndSurvive([&] { MayEdit = List.UserStartEditing(ListItem); }) && MayEdit) {
        TUpdating Guard(*this);
        Item->setFlags(Item->flags() | Qt::ItemIsEditable);
        FView->editItem(Item, 0);
    }
    return true;
}

void TQtListViewPeer::ApplyOther(TPeerChange What)
{
    switch (What) {
    case pcItems:
        // A rebuild stands for every change of the items' state held back while they updated.
        ApplyOptions();
        Rebuild();
        break;
    case pcState:
        ApplyOptions();
        RefreshItems();
        break;
    case pcImages:
        RefreshItems();
        break;
    case pcSelection:
        ApplySelection();
        break;
    case pcBorder:
        FView->setFrameShape(FList.BorderStyle() == bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
        break;
    default:
        break;
    }
}

// A report has one view column per control column but at least one; other styles have one. The
// header shows only in report style with ShowColumnHeaders, and widths are applied only in report
// style.
void TQtListViewPeer::ApplyColumns()
{
    const bool Report = IsReport(FList);
    const Integer Count = Report ? std::max<Integer>(FList.Columns()->Count(), 1) : 1;
    FView->setColumnCount(static_cast<int>(Count));
    QStringList Captions;
    for (Integer I = 0; I < FList.Columns()->Count(); ++I)
        Captions << ToQt(FList.Column(I)->Caption());
    FView->setHeaderLabels(Captions);
    FView->setHeaderHidden(!Report || !FList.ShowColumnHeaders());
    if (Report)
        for (Integer I = 0; I < FList.Columns()->Count(); ++I)
            FView->header()->resizeSection(static_cast<int>(I), static_cast<int>(FList.Column(I)->Width()));
    FView->header()->setSectionsClickable(FList.ColumnClick());
}

// Selection mode and row focus are set before the columns, which set the column count RefreshItem
// reads.
void TQtListViewPeer::ApplyOptions()
{
    FView->setSelectionMode(FList.MultiSelect() ? QAbstractItemView::ExtendedSelection
                                                : QAbstractItemView::SingleSelection);
    FView->setAllColumnsShowFocus(FList.RowSelect());
    ApplyColumns();
}

// One top-level item per list item in list order, with both hashes refilled together.
void TQtListViewPeer::Rebuild()
{
    FView->clear();
    FListItems.clear();
    FItems.clear();
    for (Integer I = 0; I < FList.Items()->Count(); ++I) {
        TListItem* ListItem = FList.Items()->Item(I);
        auto* Item = new QTreeWidgetItem(FView);
        FListItems.insert(Item, ListItem);
        FItems.insert(ListItem, Item);
    }
    RefreshItems();
    ApplySelection();
}

void TQtListViewPeer::RefreshItems()
{
    for (auto It = FListItems.constBegin(); It != FListItems.constEnd(); ++It)
        RefreshItem(It.key(), It.value());
}

// Column C shows sub item C - 1, and missing sub items show empty: with three columns and one sub
// item, column 1 shows it and column 2 is blank. The icon uses small images in every style but
// vsIcon.
void TQtListViewPeer::RefreshItem(QTreeWidgetItem* Item, TListItem* ListItem)
{
    Item->setText(0, ToQt(ListItem->Caption()));
    const int Columns = FView->columnCount();
    for (int C = 1; C < Columns; ++C) {
        const Integer Sub = C - 1;
        Item->setText(C, Sub < ListItem->SubItems()->Count() ? ToQt(ListItem->SubItems()->Strings(Sub)) : QString());
    }
    TImageList* Images = IsReport(FList) || FList.ViewStyle() != vsIcon ? FList.SmallImages() : FList.LargeImages();
    const QSize Size = Images ? QSize(Images->Width(), Images->Height()) : QSize(16, 16);
    Item->setIcon(0, SideBySide(ImageListIcon(FList.StateImages(), ListItem->StateIndex()),
                                ImageListIcon(Images, ListItem->ImageIndex()), Size));
    // The flags are rewritten on each refresh, so the ItemIsEditable set on F2 lasts only until
    // the next one.
    Qt::ItemFlags Flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (FList.Checkboxes()) {
        Flags |= Qt::ItemIsUserCheckable;
        Item->setCheckState(0, ListItem->Checked() ? Qt::Checked : Qt::Unchecked);
    } else if (Item->data(0, Qt::CheckStateRole).isValid())
        Item->setData(0, Qt::CheckStateRole, QVariant());
    Item->setFlags(Flags);
}

// Each item's selection is copied from its list item; the focus moves with NoUpdate so that
// setting it does not change the selection.
void TQtListViewPeer::ApplySelection()
{
    for (auto It = FListItems.constBegin(); It != FListItems.constEnd(); ++It)
        It.key()->setSelected(It.value()->Selected());
    if (QTreeWidgetItem* Focused = FItems.value(FList.ItemFocused(), nullptr))
        FView->setCurrentItem(Focused, 0, QItemSelectionModel::NoUpdate);
}

// Gathers the native selection, skipping items with no list item, and the current item. A
// multi-select list gets the whole set; a single-select one gets the first item, or null when none
// is selected. ApplySelection then shows what the control kept.
void TQtListViewPeer::ReportSelection()
{
    if (Updating())
        return;
    std::vector<TListItem*> Selected;
    for (QTreeWidgetItem* Item : FView->selectedItems())
        if (TListItem* ListItem = ItemOf(Item))
            Selected.push_back(ListItem);
    TListItem* Focused = ItemOf(FView->currentItem());
    TCustomListView& List = FList;
    const bool Survived = DeliverAndSurvive([&] {
        if (List.MultiSelect())
            List.UserChangedSelection(Selected, Focused);
        else
            List.UserSelected(Selected.empty() ? nullptr : Selected.front());
    });
    if (Survived) {
        TUpdating Guard(*this);
        ApplySelection();
    }
}
