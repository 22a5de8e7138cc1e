// Peers of the standard controls: edits and memos (QLineEdit, QPlainTextEdit), buttons
// (QPushButton, with the glyph of a bitmap button), check boxes and radio buttons (QCheckBox,
// QRadioButton), list boxes (a scroll area whose items the list box draws, owner-drawn or not) and
// combo boxes (QComboBox, owner-drawn through a delegate), scroll bars (QScrollBar, whose
// scrolling reaches TScrollBar::UserScroll and shows the position the control settles on). Labels,
// static texts and group boxes are painted by the framework (TQtPaintedPeer).
//
// Edits and memos mirror the control's text and selection; the framework edits the text from the
// keys it gets. What the native widget changes itself (the caret and selection under the mouse, a
// paste with the middle button) comes back through UserChangedSelection and UserChangedText.
// Buttons, check boxes and radio buttons change only through the framework's Click, which the
// mouse and keys reach through the framework; the native widget only shows the pressed look.
#pragma once

#include "vcl/qt/QtPeer.h"

#include "vcl/StdCtrls.h"

class QLineEdit;
class QPlainTextEdit;
class QAbstractButton;
class QAbstractScrollArea;
class QComboBox;
class QScrollBar;
class TQtComboBox;

class TQtEditPeer : public TQtPeer {
public:
    TQtEditPeer(TCustomEdit& Edit, QWidget* Parent);

protected:
    void ApplyText() override;
    void ApplyColor() override;
    void ApplyOther(TPeerChange What) override;
    bool MouseAlsoToNative(QWidget*) const override { return true; }

private:
    void ApplySelection();
    void ReportSelection();
    TCustomEdit& FEdit;
    QLineEdit* FLine;
};

class TQtMemoPeer : public TQtPeer {
public:
    TQtMemoPeer(TCustomMemo& Memo, QWidget* Parent);
    QWidget* ClientWidget() const override;

protected:
    void ApplyText() override;
    void ApplyColor() override;
    void ApplyOther(TPeerChange What) override;
    bool MouseAlsoToNative(QWidget*) const override { return true; }
    // The framework moves the caret along a line; between lines the native widget does.
    bool KeyToNative(const QKeyEvent& Event) const override;

private:
    void ApplySelection();
    void ReportSelection();
    void ReportText();
    TCustomMemo& FMemo;
    QPlainTextEdit* FText;
};

class TQtButtonPeer : public TQtPeer {
public:
    TQtButtonPeer(TButton& Button, QWidget* Parent);

protected:
    void ApplyText() override;
    void ApplyOther(TPeerChange What) override;
    bool MouseAlsoToNative(QWidget*) const override { return true; }

private:
    TButton& FButton;
    QAbstractButton* FNative;
};

class TQtCheckPeer : public TQtPeer {
public:
    TQtCheckPeer(TButtonControl& Control, QWidget* Parent);

protected:
    void ApplyText() override;
    void ApplyOther(TPeerChange What) override;
    bool MouseAlsoToNative(QWidget*) const override { return true; }

private:
    TButtonControl& FControl;
    QAbstractButton* FNative;
};

class TQtListBoxPeer : public TQtPeer {
public:
    TQtListBoxPeer(TCustomListBox& ListBox, QWidget* Parent);
    QWidget* ClientWidget() const override;
    // Paints the visible items (DrawItems) on the viewport.
    void PaintItems(QWidget* Viewport, const QRect& Area);

protected:
    void ApplyColor() override;
    void ApplyOther(TPeerChange What) override;
    void ApplyBounds() override;

private:
    void UpdateScrollBar();
    TCustomListBox& FList;
    QAbstractScrollArea* FArea;
};

class TQtComboBoxPeer : public TQtPeer {
public:
    TQtComboBoxPeer(TCustomComboBox& Combo, QWidget* Parent);
    TCustomComboBox& Combo() const { return FCombo; }
    // Paints one item (or the edit part, Index -1 with odComboBoxEdit) through DrawItem.
    void DrawItem(QPainter& Painter, Integer Index, const QRect& Rect, TOwnerDrawState State);
    Integer ItemHeight(Integer Index);
    void PopupHidden();

protected:
    void ApplyText() override;
    void ApplyColor() override;
    void ApplyOther(TPeerChange What) override;

private:
    void ApplyItems();
    void ApplyStyle();
    void ApplySelection();
    void ApplyDropDown();
    TCustomComboBox& FCombo;
    TQtComboBox* FBox;
};

class TQtScrollBarPeer : public TQtPeer {
public:
    TQtScrollBarPeer(TScrollBar& Bar, QWidget* Parent);

protected:
    void ApplyOther(TPeerChange What) override;
    bool MouseOnlyToNative(QWidget*) const override { return true; }

private:
    TScrollBar& FBar;
    QScrollBar* FNative;
};
