// Test support: every accelerator (Alt+letter) of a window answers one caption only.
#pragma once

#include "vcl/DialogForms.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

// Fails for each accelerator that two captions share.
inline void ExpectUniqueAccelerators(const String& Where, const std::vector<String>& Captions)
{
    std::map<char, String> Seen;
    for (const String& Caption : Captions) {
        const char Accelerator = AcceleratorOf(Caption);
        if (Accelerator == '\0')
            continue;
        auto [It, Added] = Seen.emplace(Accelerator, Caption);
        EXPECT_TRUE(Added) << Where << ": '" << Caption << "' and '" << It->second << "' share Alt+" << Accelerator;
    }
}

// The captions that answer Alt+letter in a window: its menu bar's items and its buttons, check
// boxes, radio buttons and labels of a control; and, menu by menu, the items of each menu.
inline void ExpectUniqueAcceleratorsIn(TCustomForm& Form)
{
    std::vector<String> Window;
    std::vector<TMenuItem*> Menus;
    if (TMainMenu* Menu = Form.Menu()) {
        Menus.push_back(Menu->Items());
        for (Integer I = 0; I < Menu->Items()->Count(); ++I)
            Window.push_back(Menu->Items()->Items(I)->Caption());
    }
    for (Integer I = 0; I < Form.ComponentCount(); ++I) {
        TComponent* C = Form.Components(I);
        if (auto* Item = dynamic_cast<TMenuItem*>(C); Item && Item->Count() > 0)
            Menus.push_back(Item);
        else if (auto* Popup = dynamic_cast<TPopupMenu*>(C))
            Menus.push_back(Popup->Items());
        const auto* Control = dynamic_cast<TControl*>(C);
        if (!Control || !Control->Visible())
            continue;
        const auto* Label = dynamic_cast<const TLabel*>(Control);
        const auto* Static = dynamic_cast<const TDialogStatic*>(Control);
        if ((Label && Label->FocusControl()) || (Static && Static->FocusControl) ||
            dynamic_cast<const TButtonControl*>(Control))
            Window.push_back(Control->Caption());
    }
    ExpectUniqueAccelerators(Form.Caption(), Window);
    for (TMenuItem* Menu : Menus) {
        std::vector<String> Items;
        for (Integer I = 0; I < Menu->Count(); ++I)
            Items.push_back(Menu->Items(I)->Caption());
        ExpectUniqueAccelerators(Form.Caption() + " > " + Menu->Caption(), Items);
    }
}
