// The grid editors' tests: an owner form with a few components and a language component, an
// in-memory registry, and the editor opened on a store with the test acting on the window while
// it is shown.
#pragma once

#include "editors/NewCapt.h"

#include "vcl/Headless.h"
#include "vcl/RegistryStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// A store line written with '|' for the TAB delimiter: L("Button1|OK|Ja|").
String L(String Text);
std::vector<String> TabLines(const std::vector<String>& Lines);
void SetLines(TStrings* Store, const std::vector<String>& Lines);

class GridEditorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the editor on the store of Type under Caption (the store itself, or Items for the
    // tree-view and list-view items); Act runs while the window is shown and must close it.
    void Edit(const String& Caption, TStringsType Type, const std::function<void(TDlgForm&)>& Act,
              TStrings* Items = nullptr);
    // Opens and closes the editor at once with Apply (or Cancel).
    void Apply(const String& Caption, TStringsType Type, TStrings* Items = nullptr);
    // The cells of a row, from column 0.
    static std::vector<String> Row(const TDlgForm& Form, Integer Index);
    static void Close(TDlgForm& Form, bool Applying);

    std::unique_ptr<TForm, TFreeDeleter> Owner;
    TmlLang* Lang = nullptr;
    std::shared_ptr<TMemoryRegistryStore> Registry;
};
