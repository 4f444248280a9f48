/*
 * Tests the source-image property page against a real form. The fixture loads the page and a
 * target form holding one alphaPicture, and writes picture files into a scratch folder. It answers
 * the open-file dialog through scripted prompts that are queued before the click. Each test drives
 * the page the way its user would: browse, drag and drop, pick an icon entry or clear. It then
 * calls PropertyPage_ApplyChanges and checks the target control. The calls go in this order:
 * SelectionChanged picks the target, edits set Changed, and Apply hands the picture over.
 */
#include "imaging/control/ppg_source_image.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/test_session.h"
#include "imaging/platform/gdiplus_api.h"
#include "picture_fixtures.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_paths.h"

namespace imaging {
namespace {

class TargetForm : public forms::Form {
 public:
  TargetForm() : Form({.caption = "target", .width = 300, .height = 300, .scaleMode = forms::ScaleMode::Pixels}) {}
  FORM_CONTROL(alphaPicture, picture, {.left = 10, .top = 10, .width = 100, .height = 100});
};

class SourceImagePage : public testing::Test {
 protected:
  void SetUp() override {
    if (!GdiPlus()) GTEST_SKIP() << "the pictures are decoded through GDI+";
    page.load();
    target.load();
    folder = velmora::test::scratchFolder("source_image_page");
  }
  void TearDown() override {
    page.discard();
    target.discard();
  }
  // Odd columns are opaque 0xFF336699 and even columns are half-transparent white, so every
  // written PNG carries real alpha.
  std::string writePng(const std::string& name, int w, int h) {
    return writeFile(name, fixtures::MakePng(w, h, [](int x, int) { return x % 2 ? 0xFF336699u : 0x80FFFFFFu; }));
  }

  std::string writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = velmora::test::joinPath(folder, name);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  forms::TestSession session;
  ppgSourceImage page;
  TargetForm target;
  std::string folder;
  // The shared scripted prompts record each open-file request and return the answer queued before
  // it.
  velmora::test::ScriptedPrompts& prompts = velmora::test::scriptedPrompts();
};

TEST_F(SourceImagePage, BrowsingShowsTheFormatLineAndAFittedPreview) {
  const std::string path = writePng("wide.png", 256, 128);
  prompts.answerOpenFile(path);
  page.cmdBrowse_Click();
  ASSERT_EQ(prompts.openFiles().size(), 1u);
  const core::OpenFileRequest& asked = prompts.openFiles().front();
  EXPECT_EQ(asked.title, "Select Image");
  // The dialog flags are compared as one literal value, so any change to them fails here.
  EXPECT_EQ(asked.flags, 0x02A81000u);
  EXPECT_EQ(asked.filter, ImageOpenFilter(page.ucAlphaPicture1->GDIplusEnabled()));
  EXPECT_EQ(page.lblFormat->Caption(), "256 x 128 - PNG file");
  EXPECT_TRUE(page.lblFormat->Visible());
  EXPECT_FALSE(page.cboIcon->Visible());
  EXPECT_TRUE(page.Changed());

  // Fitted into the frame without enlarging, centred in it.
  alphaPicture& preview = *page.ucAlphaPicture1;
  EXPECT_TRUE(preview.Visible());
  const RECT frame = page.Shape1->pixelRect();
  const RECT shown = preview.pixelRect();
  // The 256 x 128 picture must fit inside the frame less its 2-pixel border, keep its 2:1 shape to
  // within 1.5 pixels, and be centred.
  EXPECT_LE(shown.right - shown.left, frame.right - frame.left - 2);
  EXPECT_NEAR((shown.right - shown.left) / 2.0, (shown.bottom - shown.top), 1.5);
  // Comparing the sums of opposite edges checks the centres without halving, to within 2 pixels.
  EXPECT_NEAR(shown.left + shown.right, frame.left + frame.right, 2);
  EXPECT_NEAR(shown.top + shown.bottom, frame.top + frame.bottom, 2);
}

TEST_F(SourceImagePage, ApplyingHandsTheFileBytesToTheTargetOrClearsIt) {
  // The target is picked first; the drop and Apply below act on it.
  page.PropertyPage_SelectionChanged({&*target.picture});
  EXPECT_EQ(page.targetControl(), &*target.picture);
  EXPECT_FALSE(page.Changed());
  const std::string path = writePng("small.png", 20, 10);
  page.PropertyPage_OLEDragDrop({path});
  EXPECT_TRUE(page.Changed());
  page.PropertyPage_ApplyChanges();
  // Apply hands the file's exact bytes to the target, and the control resizes to the 20 x 10
  // picture.
  EXPECT_EQ(target.picture->SourceImage().Width(), 20);
  std::vector<std::uint8_t> kept;
  ASSERT_TRUE(target.picture->GetOriginalBytes(kept));
  std::ifstream file(path, std::ios::binary);
  EXPECT_EQ(kept, (std::vector<std::uint8_t>{std::istreambuf_iterator<char>(file), {}}));
  // The control takes the picture's own size.
  const RECT r = target.picture->pixelRect();
  EXPECT_EQ(r.right - r.left, 20);
  EXPECT_EQ(r.bottom - r.top, 10);

  // Selecting it again shows its picture; "Clear Image" then clears the target.
  page.PropertyPage_SelectionChanged({&*target.picture});
  // Selecting the control again reads its stored picture back into the format line.
  EXPECT_EQ(page.lblFormat->Caption(), "20 x 10 - PNG file");
  // Command1 is the clear button here; after Apply the target's ImageType is 0.
  page.Command1_Click();
  page.PropertyPage_ApplyChanges();
  EXPECT_EQ(target.picture->ImageType(), 0);
}

TEST_F(SourceImagePage, IconEntriesAreListedSmallestFirstAndTheChoiceIsApplied) {
  const auto icon = fixtures::MakeIco({{48, 48}, {16, 16}, {32, 32}}, 0xFF20A040);
  // The file lists its entries as 48, 16 and 32, and the target loads the 32 x 32 32-bit one.
  target.picture->SetImageFromBytes(icon, 32, 32, 32);
  ASSERT_EQ(target.picture->SourceImage().Width(), 32);
  page.PropertyPage_SelectionChanged({&*target.picture});
  ASSERT_EQ(page.cboIcon->ListCount(), 3);
  EXPECT_EQ(page.cboIcon->List(0), "016x016 {32 bit, True Color Alpha}");
  EXPECT_EQ(page.cboIcon->List(1), "032x032 {32 bit, True Color Alpha}");
  EXPECT_EQ(page.cboIcon->List(2), "048x048 {32 bit, True Color Alpha}");
  // The list is sorted smallest first. Index 2 is selected, and the preview shows the 48-pixel
  // entry rather than the 32 the target held. The format line is hidden while the icon list is
  // shown.
  EXPECT_EQ(page.cboIcon->ListIndex(), 2);
  EXPECT_TRUE(page.cboIcon->Visible());
  EXPECT_TRUE(page.cboIcon->Enabled());
  EXPECT_FALSE(page.lblFormat->Visible());
  EXPECT_EQ(page.ucAlphaPicture1->SourceImage().Width(), 48);
  EXPECT_TRUE(page.ucAlphaPicture1->Visible());

  // Choosing another entry marks the page changed, and Apply replaces the target's picture with
  // the 16 x 16 entry.
  page.cboIcon->setListIndex(0);
  EXPECT_TRUE(page.Changed());
  page.PropertyPage_ApplyChanges();
  EXPECT_EQ(target.picture->SourceImage().Width(), 16);
  EXPECT_EQ(target.picture->SourceImage().Height(), 16);
}

// With only one entry the list is still shown, but disabled, since there is nothing to choose.
TEST_F(SourceImagePage, ASingleEntryIconShowsADisabledList) {
  prompts.answerOpenFile(writeFile("one.ico", fixtures::MakeIco({{24, 24}}, 0xFF000000)));
  page.cmdBrowse_Click();
  EXPECT_EQ(page.cboIcon->ListCount(), 1);
  EXPECT_FALSE(page.cboIcon->Enabled());
  EXPECT_EQ(page.ucAlphaPicture1->SourceImage().Width(), 24);
}

// A cancelled dialog and an empty drop leave Changed false. An empty selection leaves no target,
// and Apply must then return without touching anything.
TEST_F(SourceImagePage, CancelAndEmptySelectionChangeNothing) {
  prompts.cancelOpenFile();
  page.cmdBrowse_Click();
  EXPECT_FALSE(page.Changed());
  page.PropertyPage_OLEDragDrop({});
  EXPECT_FALSE(page.Changed());
  page.PropertyPage_SelectionChanged({});
  EXPECT_EQ(page.targetControl(), nullptr);
  page.PropertyPage_ApplyChanges();  // nothing to apply to
}

// A file that cannot be decoded still counts as a change, but the preview stays hidden.
TEST_F(SourceImagePage, AnUnreadableFileLeavesThePreviewHiddenButMarksTheChange) {
  const std::string path = velmora::test::joinPath(folder, "broken.png");
  std::ofstream(path) << "not a picture";
  prompts.answerOpenFile(path);
  page.cmdBrowse_Click();
  EXPECT_FALSE(page.ucAlphaPicture1->Visible());
  EXPECT_TRUE(page.Changed());
}

}  // namespace
}  // namespace imaging
