/*
 * Checks that the clipboard object passes text to and from the headless backend's clipboard, and
 * that Open and Close nest by count instead of toggling.
 */
#include "vcl/Clipbrd.h"

#include "vcl/Headless.h"

#include <gtest/gtest.h>

namespace {

struct ClipbrdTest : ::testing::Test {
    void SetUp() override { Headless::Reset(); }
    void TearDown() override { Headless::Reset(); }
};

TEST_F(ClipbrdTest, TextGoesThroughTheBackendsClipboard)
{
    // The text is compared byte for byte, so the escaped bytes and the CR LF must pass through to
    // the backend unchanged.
    Clipboard()->SetAsText("Gr\xC3\xBC\xC3\x9F" "e\r\nzwei");
    EXPECT_EQ(Backend().ClipboardText(), "Gr\xC3\xBC\xC3\x9F" "e\r\nzwei");
    EXPECT_TRUE(Clipboard()->HasFormat(CF_TEXT));
    EXPECT_FALSE(Clipboard()->HasFormat(2));

    Backend().SetClipboardText("from another program");
    EXPECT_EQ(Clipboard()->AsText(), "from another program");

    Clipboard()->Clear();
    EXPECT_FALSE(Clipboard()->HasFormat(CF_TEXT));
    EXPECT_EQ(Clipboard()->AsText(), "");
}

TEST_F(ClipbrdTest, OpenAndCloseNest)
{
    TClipboard* C = Clipboard();
    // A Close without an Open is ignored and leaves no debt, so after the two Opens that follow,
    // it takes exactly two Closes to close the clipboard.
    C->Close(); // without Open: nothing to close
    EXPECT_FALSE(C->IsOpen());
    C->Open();
    C->Open();
    C->SetAsText("inside");
    C->Close();
    EXPECT_TRUE(C->IsOpen());
    C->Close();
    EXPECT_FALSE(C->IsOpen());
    EXPECT_EQ(C->AsText(), "inside");
}

} // namespace
