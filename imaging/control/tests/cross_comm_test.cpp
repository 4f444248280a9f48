/*
 * Tests cCrossComm's ordered registry of control ids and its mouse-capture hand-over, plus the
 * table that turns an identity back into its ICrossComm object. Recorder holds an identity for its
 * lifetime and logs each release request it receives.
 */
#include "imaging/control/cross_comm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace imaging {
namespace {

struct Recorder : ICrossComm {
  // The identity is taken here and dropped in the destructor, so ObjectFromIdentity finds the
  // object only while it exists.
  explicit Recorder(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {
    id = NewIdentity(*this);
  }
  ~Recorder() override { DropIdentity(id); }
  cCrossComm* CrossTalkClass() override { return nullptr; }
  void ReleaseMouseCapture() override { log.push_back(name + " released"); }
  std::vector<std::string>& log;
  std::string name;
  std::int32_t id = 0;
};

TEST(CrossComm, RegistersInAscendingOrderWithoutDuplicates) {
  cCrossComm shared;
  const std::int32_t ids[] = {70, 10, 50, 30, 60, 20, 40};
  // Ids added in any order come back in ascending order; seven ids leave a capacity of 12.
  for (std::int32_t id : ids) shared.AddRef(id);
  EXPECT_EQ(shared.registered(), (std::vector<std::int32_t>{10, 20, 30, 40, 50, 60, 70}));
  EXPECT_EQ(shared.capacity(), 12);
  shared.AddRef(40);
  // A repeated id and id 0 are both ignored.
  shared.AddRef(0);
  EXPECT_EQ(shared.registeredCount(), 7);

  // Shrinks to the new count when the capacity exceeds the old count by more than four.
  shared.RemoveRef(10);
  EXPECT_EQ(shared.capacity(), 6);
  for (std::int32_t id : {20, 30}) shared.RemoveRef(id);
  EXPECT_EQ(shared.registered(), (std::vector<std::int32_t>{40, 50, 60, 70}));
  EXPECT_EQ(shared.capacity(), 6);
  for (std::int32_t id : {40, 50, 60, 70, 99}) shared.RemoveRef(id);
  EXPECT_EQ(shared.registeredCount(), 0);
  shared.AddRef(5);
  EXPECT_EQ(shared.capacity(), 6);
}

TEST(CrossComm, CaptureReleasesOnlyAPreviousOtherHolder) {
  std::vector<std::string> log;
  Recorder a(log, "A");
  Recorder b(log, "B");
  cCrossComm shared;
  shared.CapturedControl(a.id);  // from nobody: no call
  shared.CapturedControl(a.id);  // the same again: no call
  EXPECT_TRUE(log.empty());
  shared.CapturedControl(b.id);
  EXPECT_EQ(log, (std::vector<std::string>{"A released"}));
  EXPECT_EQ(shared.CapturedControl(), b.id);

  // A holder that unregisters loses the capture without being asked.
  shared.AddRef(b.id);
  shared.RemoveRef(b.id);
  EXPECT_EQ(shared.CapturedControl(), 0);
  EXPECT_EQ(log.size(), 1u);
}

TEST(CrossComm, IdentitiesAreUniqueAndTurnBackIntoTheControl) {
  std::vector<std::string> log;
  Recorder a(log, "A");
  Recorder b(log, "B");
  EXPECT_NE(a.id, b.id);
  EXPECT_GT(a.id, 0);
  EXPECT_EQ(ObjectFromIdentity(a.id), &a);
  // c is destroyed when the lambda returns, so its id no longer maps to an object.
  const std::int32_t gone = [&] {
    Recorder c(log, "C");
    return c.id;
  }();
  EXPECT_EQ(ObjectFromIdentity(gone), nullptr);
}

}  // namespace
}  // namespace imaging
