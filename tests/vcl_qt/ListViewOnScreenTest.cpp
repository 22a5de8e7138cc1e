// A list view in a real window whose items are replaced inside an update while one of them is
// selected: the widget must never reach the deleted items (the sanitizer pass catches a stale
// one), and shows the new items and selection once the update ends.
#include "vcl/qt/QtBackend.h"
#include "vcl/qt/QtPeer.h"

#include "vcl/Backend.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"

#include <gtest/gtest.h>

#include <QTreeWidget>

#include <cstdlib>
#include <memory>

namespace {

TEST(ListViewOnScreen, ItemsReplacedInsideAnUpdateShowWithTheirSelectionAtItsEnd)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    SetBackend(std::make_unique<TQtBackend>());
    InitApplication();
    std::unique_ptr<TForm, TFreeDeleter> Form(new TForm(nullptr, 0));
    auto* List = new TListView(Form.get());
    List->SetParent(Form.get());
    List->SetViewStyle(vsReport);
    List->Columns()->Add()->SetCaption("Name");
    for (const char* Caption : {"one", "two", "three"})
        List->Items()->Add()->SetCaption(Caption);
    List->Items()->Item(2)->SetSelected(true);
    Form->Show();
    Application->ProcessMessages();

    List->Items()->BeginUpdate();
    List->Items()->Clear();
    List->Items()->Add()->SetCaption("four");
    List->Items()->Add()->SetCaption("five");
    List->Items()->Item(1)->SetSelected(true);
    List->SetMultiSelect(true);
    List->Items()->EndUpdate();
    Application->ProcessMessages();

    auto* View = dynamic_cast<QTreeWidget*>(QtWidgetOf(List));
    ASSERT_NE(View, nullptr);
    ASSERT_EQ(View->topLevelItemCount(), 2);
    EXPECT_EQ(View->topLevelItem(0)->text(0).toStdString(), "four");
    ASSERT_EQ(View->selectedItems().size(), 1);
    EXPECT_EQ(View->selectedItems().front()->text(0).toStdString(), "five");
    EXPECT_EQ(View->selectionMode(), QAbstractItemView::ExtendedSelection) << "an option set during the update";
    Form.reset();
    Application->ProcessMessages();
}

} // namespace
