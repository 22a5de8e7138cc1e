// TUpdateScope: the one batch-update guard of string lists, collections, view items and grids.
#include "vcl/Component.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using ListPtr = std::unique_ptr<TStringList, TFreeDeleter>;

TEST(UpdateScope, TheBatchEndsOnceHoweverTheScopeEnds)
{
    ListPtr List(new TStringList);
    int Changes = 0;
    List->OnChange = [&](TObject*) { ++Changes; };
    auto FillAndFail = [&] {
        TUpdateScope Update(*List);
        List->Add("a");
        List->Add("b");
        throw EListError("stop");
    };
    EXPECT_THROW(FillAndFail(), EListError);
    EXPECT_EQ(Changes, 1) << "one change event, at the end of the batch";
    List->Add("c");
    EXPECT_EQ(Changes, 2) << "the list is out of its batch";
}

// A change handler that raises while another exception unwinds must not end the program: the
// first exception goes on; without one, the handler's exception reaches the caller.
TEST(UpdateScope, AChangeHandlerThatRaisesKeepsTheFirstException)
{
    ListPtr List(new TStringList);
    List->OnChange = [](TObject*) { throw EConvertError("from OnChange"); };
    auto FailInside = [&] {
        TUpdateScope Update(*List);
        List->Add("a");
        throw EListError("first");
    };
    EXPECT_THROW(FailInside(), EListError);
    auto Succeed = [&] {
        TUpdateScope Update(*List);
        List->Add("b");
    };
    EXPECT_THROW(Succeed(), EConvertError);
}

} // namespace
