/*
 * Exercises an event whose handlers are registered under an owner's address: call order, removal
 * by owner, and changes made by a handler while the event is being raised. Handlers append to a
 * list, which is then compared with the expected calls.
 */
#include "platform/SdkEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::SdkEvent;

TEST(SdkEvent, HandlersRunInTheOrderAddedAndLeaveByOwner) {
  SdkEvent<> event;
  std::vector<std::string> calls;
  // Only the addresses matter, as owner keys; the values are never read.
  int a = 0, b = 0;
  event.Raise();  // without a handler: nothing
  event.Add(&a, [&calls] { calls.push_back("a1"); });
  event.Add(&b, [&calls] { calls.push_back("b"); });
  event.Add(&a, [&calls] { calls.push_back("a2"); });
  event.Add(&b, nullptr);  // ignored
  EXPECT_EQ(event.Count(), 3u);
  EXPECT_EQ(event.Count(&a), 2u);

  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b", "a2"}));

  // One call drops both of a's handlers, leaving b's.
  event.Remove(&a);
  calls.clear();
  event.Raise();
  EXPECT_EQ(calls, std::vector<std::string>{"b"});
  EXPECT_EQ(event.Count(&a), 0u);
}

TEST(SdkEvent, ChangesDuringARaiseTakeEffectAsPromised) {
  SdkEvent<int> event;
  std::vector<std::string> calls;
  int a = 0, b = 0, c = 0;
  // a removes b (not called any more this round) and adds c (first called next round).
  event.Add(&a, [&](int v) {
    calls.push_back("a" + std::to_string(v));
    event.Remove(&b);
    event.Add(&c, [&calls](int w) { calls.push_back("c" + std::to_string(w)); });
  });
  event.Add(&b, [&calls](int v) { calls.push_back("b" + std::to_string(v)); });

  event.Raise(1);
  EXPECT_EQ(calls, std::vector<std::string>{"a1"});
  // Without this, a would run again, logging "a2" and adding a second c.
  event.Remove(&a);
  event.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c2"}));
}
