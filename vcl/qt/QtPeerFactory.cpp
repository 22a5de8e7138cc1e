/*
 * Chooses and builds the Qt peer of a control. CreateQtPeer gives a form without a parent its own
 * form peer. Any other control gets a peer only when its parent already has one, and the new
 * widget is placed in the parent peer's ContainerFor widget. NewPeer picks the peer class by
 * testing the control against each natively backed class in turn, and falls back to a peer the
 * framework paints. Init then writes the control's whole state into the new widget before the peer
 * is returned.
 */
#include "vcl/qt/QtComCtrls.h"
#include "vcl/qt/QtFormPeer.h"
#include "vcl/qt/QtGrids.h"
#include "vcl/qt/QtPeer.h"
#include "vcl/qt/QtStdCtrls.h"

#include "vcl/Forms.h"

namespace {

// The peer of a control whose parent's widget is Parent. The order matters: a class before its
// ancestors.
std::unique_ptr<TQtPeer> NewPeer(TControl& Control, QWidget* Parent)
{
    // Each test returns at the first match, so a control that passes several of these casts gets
    // the first peer listed.
    if (auto* Memo = dynamic_cast<TCustomMemo*>(&Control))
        return std::make_unique<TQtMemoPeer>(*Memo, Parent);
    if (auto* Edit = dynamic_cast<TCustomEdit*>(&Control))
        return std::make_unique<TQtEditPeer>(*Edit, Parent);
    if (auto* Button = dynamic_cast<TButton*>(&Control))
        return std::make_unique<TQtButtonPeer>(*Button, Parent);
    // Check boxes and radio buttons share one peer; the static_cast relies on both classes
    // deriving from TButtonControl.
    if (dynamic_cast<TCustomCheckBox*>(&Control) || dynamic_cast<TRadioButton*>(&Control))
        return std::make_unique<TQtCheckPeer>(static_cast<TButtonControl&>(Control), Parent);
    if (auto* List = dynamic_cast<TCustomListBox*>(&Control))
        return std::make_unique<TQtListBoxPeer>(*List, Parent);
    if (auto* Combo = dynamic_cast<TCustomComboBox*>(&Control))
        return std::make_unique<TQtComboBoxPeer>(*Combo, Parent);
    if (auto* Grid = dynamic_cast<TCustomGrid*>(&Control))
        return std::make_unique<TQtGridPeer>(*Grid, Parent);
    if (auto* Tree = dynamic_cast<TCustomTreeView*>(&Control))
        return std::make_unique<TQtTreeViewPeer>(*Tree, Parent);
    if (auto* List = dynamic_cast<TCustomListView*>(&Control))
        return std::make_unique<TQtListViewPeer>(*List, Parent);
    if (auto* Pages = dynamic_cast<TPageControl*>(&Control))
        return std::make_unique<TQtPageControlPeer>(*Pages, Parent);
    if (auto* UpDown = dynamic_cast<TUpDown*>(&Control))
        return std::make_unique<TQtUpDownPeer>(*UpDown, Parent);
    if (auto* Progress = dynamic_cast<TProgressBar*>(&Control))
        return std::make_unique<TQtProgressBarPeer>(*Progress, Parent);
    if (auto* ScrollBar = dynamic_cast<TScrollBar*>(&Control))
        return std::make_unique<TQtScrollBarPeer>(*ScrollBar, Parent);
    if (auto* TrackBar = dynamic_cast<TTrackBar*>(&Control))
        return std::make_unique<TQtTrackBarPeer>(*TrackBar, Parent);
    if (auto* ToolButton = dynamic_cast<TToolButton*>(&Control))
        return std::make_unique<TQtToolButtonPeer>(*ToolButton, Parent);
    // Labels, static texts, panels, bevels, shapes, images, speed buttons, splitters, group
    // boxes, scroll boxes, frames, status bars, tool bars, tab sheets, placeholders of unknown
    // classes: the framework paints them.
    return std::make_unique<TQtPaintedPeer>(Control, Parent);
}

} // namespace

std::unique_ptr<TControlPeer> CreateQtPeer(TControl& Control)
{
    std::unique_ptr<TQtPeer> Peer;
    // A parentless form is a top-level window and needs no parent widget. A form placed inside
    // another control goes through NewPeer instead and gets a painted peer.
    if (auto* Form = dynamic_cast<TCustomForm*>(&Control); Form && !Form->Parent())
        Peer = std::make_unique<TQtFormPeer>(*Form);
    else {
        TQtPeer* ParentPeer = TQtPeer::Of(Control.Parent());
        // No peer is made until the parent has one.
        if (!ParentPeer)
            return nullptr;
        Peer = NewPeer(Control, ParentPeer->ContainerFor(Control));
    }
    // Init runs only here, after construction, because the Apply... overrides of the derived peer
    // cannot be reached from TQtPeer's constructor.
    Peer->Init();
    return Peer;
}
