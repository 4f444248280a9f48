/*
 * Unit tests of cTaskDialog and cTaskDialogModel against the scripted prompts. Each test queues
 * answers that are consumed in order, and the prompts keep every request that reached them for
 * inspection. The tests check what reaches a request and when: at once for owner, icons and
 * default button, and through PrepareModel for texts and buttons. They also check that a refused
 * icon or an unprepared model never gets as far as the prompts.
 */
#include "core/dialogs/task_dialog.h"

#include <gtest/gtest.h>

#include "tests/support/scripted_prompts.h"

namespace core {
namespace {

using velmora::test::scriptedPrompts;

// These handles are only compared and never used as real windows.
void* fakeWindow(std::uintptr_t value) { return reinterpret_cast<void*>(value); }

TEST(TaskDialog, PlainDialogPassesTextsButtonsAndIconAndReturnsThePressedButton) {
  cTaskDialog dialog;
  dialog.setOwnerHandle(fakeWindow(0x1234));
  scriptedPrompts().answerTaskDialog(kAnswerNo);

  EXPECT_EQ(dialog.Dialog("Save changes?", "The project changed.", "Velmora", 6, -1), kAnswerNo);

  ASSERT_EQ(scriptedPrompts().taskDialogs().size(), 1u);
  const TaskDialogRequest& shown = scriptedPrompts().taskDialogs()[0];
  // Dialog builds a plain request, not an indirect one.
  EXPECT_FALSE(shown.indirect);
  EXPECT_EQ(shown.owner, fakeWindow(0x1234));
  EXPECT_EQ(shown.mainInstruction, "Save changes?");
  EXPECT_EQ(shown.content, "The project changed.");
  EXPECT_EQ(shown.windowTitle, "Velmora");
  EXPECT_EQ(shown.commonButtons, 6);
  EXPECT_EQ(shown.mainIcon, 65535);  // TD_WARNING_ICON
}

TEST(TaskDialog, IconsOutsideSixteenBitsAreRefusedBeforeAnythingIsShown) {
  struct Case {
    int icon;
    std::optional<std::uint16_t> id;
  };
  // Each case matches taskDialogIcon's wrap of negatives into 16 bits: 0 and 32767 keep their
  // values, -1 to -4 and -32768 wrap, and the two values just outside the range are refused.
  const Case cases[] = {{0, 0},         {-1, 65535},     {-2, 65534},           {-3, 65533},           {-4, 65532},
                        {32767, 32767}, {-32768, 32768}, {32768, std::nullopt}, {-32769, std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(taskDialogIcon(c.icon), c.id) << c.icon;

  cTaskDialog dialog;
  // 70000 does not fit 16 bits, so 0 comes back and no request is recorded.
  EXPECT_EQ(dialog.Dialog("a", "b", "c", 32, 70000), 0);
  EXPECT_TRUE(scriptedPrompts().taskDialogs().empty());

  cTaskDialogModel model;
  ASSERT_TRUE(model.setMainIcon(-3));
  EXPECT_EQ(model.MainIcon(), 65533);
  EXPECT_FALSE(model.setMainIcon(40000));
  EXPECT_FALSE(model.setFooterIcon(-40000));
  // The refused calls left the earlier icon in place, and a footer icon that was never set reads
  // 0.
  EXPECT_EQ(model.MainIcon(), 65533);
  EXPECT_EQ(model.FooterIcon(), 0);
}

TEST(TaskDialogModel, UnsetTextsStayAbsentWhileEmptyTextsArePassed) {
  cTaskDialogModel model;
  model.setMainInstruction("Automatic updates");
  // Setting an empty text differs from leaving it unset: the empty one reaches the record as a
  // value.
  model.setContent("");
  model.PrepareModel();

  const TaskDialogRequest& record = *model.ConfigPtr();
  EXPECT_EQ(record.mainInstruction, "Automatic updates");
  EXPECT_EQ(record.content, "");
  EXPECT_FALSE(record.windowTitle.has_value());
  EXPECT_FALSE(record.verificationText.has_value());
  EXPECT_FALSE(record.expandedInformation.has_value());
  EXPECT_FALSE(record.expandedControlText.has_value());
  EXPECT_FALSE(record.collapsedControlText.has_value());
  EXPECT_TRUE(record.buttons.empty());  // the platform then shows one OK button
  // The model asks for no common buttons, only the ones in its list.
  EXPECT_EQ(record.commonButtons, 0);
}

TEST(TaskDialogModel, TextsAndButtonsReachTheRecordOnlyThroughPrepareModel) {
  cTaskDialogModel model;
  model.setOwnerhWnd(fakeWindow(7));
  model.setDefaultButton(101);
  model.setMainIcon(-4);
  model.setExpandedInformation("Details");
  model.setExpandedControlText("Hide details");
  ASSERT_TRUE(model.CreateButton("Install", 100));
  ASSERT_TRUE(model.CreateButton("Skip", 101));

  // The reference points into the model's own record, so later PrepareModel calls show through it.
  const TaskDialogRequest& record = *model.ConfigPtr();
  EXPECT_EQ(record.owner, fakeWindow(7));
  EXPECT_EQ(record.defaultButton, 101);
  EXPECT_EQ(record.mainIcon, 65532);
  // Owner, default button and icon are already in the record; texts and buttons are not, and the
  // record is not yet prepared.
  EXPECT_FALSE(record.prepared);
  EXPECT_FALSE(record.expandedInformation.has_value());
  EXPECT_TRUE(record.buttons.empty());

  model.PrepareModel();
  EXPECT_TRUE(record.prepared);
  EXPECT_EQ(record.expandedInformation, "Details");
  EXPECT_EQ(record.expandedControlText, "Hide details");
  ASSERT_EQ(record.buttons.size(), 2u);
  EXPECT_EQ(record.buttons[0].id, 100);
  EXPECT_EQ(record.buttons[0].text, "Install");
  EXPECT_EQ(record.buttons[1].id, 101);

  model.setExpandedInformation("Changed");
  EXPECT_EQ(model.ExpandedInformation(), "Changed");
  // Changing a text after PrepareModel alters only the model's copy until the next PrepareModel.
  EXPECT_EQ(record.expandedInformation, "Details");
  model.PrepareModel();
  EXPECT_EQ(record.expandedInformation, "Changed");
}

TEST(TaskDialogModel, DialogExTakesTheObjectsOwnerOnlyWhenTheModelHasNone) {
  cTaskDialog dialog;
  dialog.setOwnerHandle(fakeWindow(0x10));
  cTaskDialogModel borrowing, owning;
  owning.setOwnerhWnd(fakeWindow(0x20));
  borrowing.PrepareModel();
  owning.PrepareModel();
  // Two answers are queued, one for each DialogEx call, and they are consumed in order.
  scriptedPrompts().answerTaskDialog(kAnswerOk);
  scriptedPrompts().answerTaskDialog(kAnswerOk);
  int radio = -1, verification = -1;

  dialog.DialogEx(borrowing, radio, verification);
  dialog.DialogEx(owning, radio, verification);

  ASSERT_EQ(scriptedPrompts().taskDialogs().size(), 2u);
  EXPECT_EQ(scriptedPrompts().taskDialogs()[0].owner, fakeWindow(0x10));
  EXPECT_EQ(scriptedPrompts().taskDialogs()[1].owner, fakeWindow(0x20));
  // The borrowed owner stays written into the model after the call.
  EXPECT_EQ(borrowing.OwnerhWnd(), fakeWindow(0x10));
}

TEST(TaskDialogModel, DialogExReturnsButtonRadioAndVerificationState) {
  cTaskDialog dialog;
  cTaskDialogModel model;
  model.setVerificationText("Do not ask again");
  model.CreateButton("Enable", 200);
  model.PrepareModel();
  // The three values are the pressed button, the radio choice and the verification state, as
  // DialogEx's results below show.
  scriptedPrompts().answerTaskDialog(200, 0, 1);
  int radio = -1, verification = -1;

  EXPECT_EQ(dialog.DialogEx(model, radio, verification), 200);
  EXPECT_EQ(radio, 0);
  EXPECT_EQ(verification, 1);
  EXPECT_TRUE(scriptedPrompts().taskDialogs()[0].indirect);
}

TEST(TaskDialogModel, AModelThatWasNeverPreparedIsNotShownAndGivesZero) {
  cTaskDialog dialog;
  cTaskDialogModel model;
  model.setMainInstruction("never prepared");
  int radio = 5, verification = 5;

  // The unprepared model is refused before the prompts are reached, so nothing is recorded.
  EXPECT_EQ(dialog.DialogEx(model, radio, verification), 0);
  EXPECT_TRUE(scriptedPrompts().taskDialogs().empty());
}

}  // namespace
}  // namespace core
