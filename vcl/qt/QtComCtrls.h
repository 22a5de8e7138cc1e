// Peers of the common controls. The status bar, tool bar and tool buttons are painted by the
// framework (TQtPaintedPeer). The page control draws its tabs with Qt's style where the control
// places them (TabRect), so that a click on a tab reaches the control's own tab hit test; the
// up-down draws its arrows with Qt's style likewise. The progress bar is a QProgressBar, the track
// bar a QSlider whose dragging reaches TTrackBar::UserSetPosition. Tree
// views and list views are QTreeWidgets mirroring the nodes and items (a list view in report
// style with its columns as the header); the native widget's selection, expanding, checking,
// column clicks and sizing and caption editing come back through the controls' User... entries,
// and a choice the control refuses (OnChanging) is undone on screen.
#pragma once

#include "vcl/qt/QtPeer.h"

#include "vcl/ComCtrls.h"

#include <QHash>

class QProgressBar;
class QSlider;
class QTreeWidget;
class QTreeWidgetItem;
class TQtTreeWidget;

class TQtToolButtonPeer : public TQtPaintedPeer {
public:
    TQtToolButtonPeer(TToolButton& Button, QWidget* Parent);
    bool FilterInput(QWidget* Receiver, QEvent* Event) override;

private:
    TToolButton& FButton;
};

class TQtPageControlPeer : public TQtPeer {
public:
    TQtPageControlPeer(TPageControl& Control, QWidget* Parent);
    void PaintTabs(QWidget* Target, const QRect& Area);

protected:
    void ApplyText() override;
    void ApplyOther(TPeerChange What) override;

private:
    TPageControl& FPages;
};

class TQtUpDownPeer : public TQtPeer {
public:
    TQtUpDownPeer(TUpDown& Control, QWidget* Parent);
    void PaintArrows(QWidget* Target);

protected:
    void ApplyOther(TPeerChange What) override;

private:
    TUpDown& FUpDown;
};

class TQtProgressBarPeer : public TQtPeer {
public:
    TQtProgressBarPeer(TProgressBar& Control, QWidget* Parent);

protected:
    void ApplyOther(TPeerChange What) override;

private:
    TProgressBar& FBar;
    QProgressBar* FNative;
};

class TQtTrackBarPeer : public TQtPeer {
public:
    TQtTrackBarPeer(TTrackBar& Control, QWidget* Parent);

protected:
    void ApplyOther(TPeerChange What) override;
    bool MouseOnlyToNative(QWidget*) const override { return true; }

private:
    TTrackBar& FBar;
    QSlider* FNative;
};

// What the tree and the list view peers share: a QTreeWidget whose items stand for the control's
// nodes or items, a native mouse on the viewport (after the framework), the editor of a caption
// left to the native widget.
class TQtItemViewPeer : public TQtPeer {
public:
    TQtItemViewPeer(TWinControl& Control, QWidget* Parent);
    QWidget* ClientWidget() const override;
    bool FilterInput(QWidget* Receiver, QEvent* Event) override;
    // The user left the caption editor with Escape.
    virtual void EditingCancelled() = 0;

protected:
    bool MouseAlsoToNative(QWidget*) const override { return true; }
    bool MouseOnlyToNative(QWidget* Receiver) const override;
    bool KeyToNative(const QKeyEvent& Event) const override;
    void ApplyColor() override;
    QTreeWidget* View() const;
    TQtTreeWidget* FView;
};

class TQtTreeViewPeer : public TQtItemViewPeer {
public:
    TQtTreeViewPeer(TCustomTreeView& Tree, QWidget* Parent);
    void EditingCancelled() override;

protected:
    void ApplyOther(TPeerChange What) override;
    bool KeyNobodyTook(const QKeyEvent& Event) override;

private:
    void Rebuild();
    void AddNode(TTreeNode* Node, QTreeWidgetItem* Parent);
    void RefreshItems();
    void RefreshItem(QTreeWidgetItem* Item, TTreeNode* Node);
    void ApplySelection();
    TTreeNode* NodeOf(QTreeWidgetItem* Item) const { return FNodes.value(Item, nullptr); }
    TCustomTreeView& FTree;
    QHash<QTreeWidgetItem*, TTreeNode*> FNodes;
    QHash<TTreeNode*, QTreeWidgetItem*> FItems;
};

class TQtListViewPeer : public TQtItemViewPeer {
public:
    TQtListViewPeer(TCustomListView& List, QWidget* Parent);
    void EditingCancelled() override;

protected:
    void ApplyOther(TPeerChange What) override;
    bool KeyNobodyTook(const QKeyEvent& Event) override;

private:
    void ApplyColumns();
    void ApplyOptions();
    void Rebuild();
    void RefreshItems();
    void RefreshItem(QTreeWidgetItem* Item, TListItem* ListItem);
    void ApplySelection();
    void ReportSelection();
    TListItem* ItemOf(QTreeWidgetItem* Item) const { return FListItems.value(Item, nullptr); }
    TCustomListView& FList;
    QHash<QTreeWidgetItem*, TListItem*> FListItems;
    QHash<TListItem*, QTreeWidgetItem*> FItems;
};
