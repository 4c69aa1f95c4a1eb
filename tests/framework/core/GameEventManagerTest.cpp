/*
 * Pins down the dispatch rules of the event manager: which handlers a Fire reaches, in what order,
 * and from when a change counts. A handler is a shared pointer to a const function, and that
 * pointer is its identity when it is registered again or removed. Most tests register lambdas that
 * write into captured locals, then fire and compare what was recorded.
 */
#include "framework/core/GameEventManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/BannerLoadedEvent.h"
#include "framework/core/HideBannerEvent.h"
#include "framework/core/ShowBannerEvent.h"

using namespace Zorvane::GameEvent;

namespace {
struct Counted {
  int value = 0;
};
// Adds nothing to its base, so one object can be fired under either type and only the chosen type
// decides who is called.
struct Derived : Counted {};
}  // namespace

TEST(GameEventManager, AHandlerRegisteredTwiceIsCalledOnceAtItsLastPlace) {
  GameEventManager events;
  std::vector<std::string> calls;
  auto a = MakeHandler<ShowBannerEvent>([&](const ShowBannerEvent&) { calls.push_back("a"); });
  auto b = MakeHandler<ShowBannerEvent>([&](const ShowBannerEvent&) { calls.push_back("b"); });
  events.RegisterEvent(a);
  events.RegisterEvent(b);
  // Registering again moves the handler to the end: a, b becomes b, a. A single unregister below
  // is therefore enough to remove it.
  events.RegisterEvent(a);
  events.Fire(ShowBannerEvent{});
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));

  calls.clear();
  events.UnregisterEvent(a);
  events.UnregisterEvent(b);
  events.Fire(ShowBannerEvent{});
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(events.HandlerCount<ShowBannerEvent>(), 0u);
}

TEST(GameEventManager, FiresOnlyTheHandlersOfTheNamedTypeWithTheEvent) {
  GameEventManager events;
  int shown = 0, hidden = 0, base = 0, derived = 0;
  events.RegisterEvent(MakeHandler<ShowBannerEvent>([&](const ShowBannerEvent&) { ++shown; }));
  events.RegisterEvent(MakeHandler<HideBannerEvent>([&](const HideBannerEvent&) { ++hidden; }));
  events.RegisterEvent(MakeHandler<Counted>([&](const Counted& e) { base += e.value; }));
  events.RegisterEvent(MakeHandler<Derived>([&](const Derived& e) { derived += e.value; }));

  events.Fire(HideBannerEvent{});
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(hidden, 1);

  // The type is the one given to Fire, not the event object's own type.
  Derived d;
  d.value = 7;
  // The explicit argument passes the object as a Counted, so only the base sum gets the 7. In the
  // later call without it, Derived is deduced and only the derived sum grows.
  events.Fire<Counted>(d);
  EXPECT_EQ(base, 7);
  EXPECT_EQ(derived, 0);
  events.Fire(d);
  EXPECT_EQ(derived, 7);
}

TEST(GameEventManager, NullHandlersAndEventsWithoutHandlersDoNothing) {
  GameEventManager events;
  EventHandler<ShowBannerEvent> none;
  events.RegisterEvent(none);
  // This pointer is not null but holds an empty function, which would throw std::bad_function_call
  // if called. It is refused at registration, so the count stays 0.
  events.RegisterEvent(EventHandler<ShowBannerEvent>(std::make_shared<const std::function<void(const ShowBannerEvent&)>>()));
  events.UnregisterEvent(none);
  EXPECT_EQ(events.HandlerCount<ShowBannerEvent>(), 0u);
  events.Fire(ShowBannerEvent{});
  events.Fire(BannerLoadedEvent{});
  // Unregistering a handler that was never registered leaves the others.
  int calls = 0;
  events.RegisterEvent(MakeHandler<HideBannerEvent>([&](const HideBannerEvent&) { ++calls; }));
  // A separate MakeHandler call yields another pointer, so nothing matches for removal. Had this
  // handler been called, the 100 would show in the count.
  events.UnregisterEvent(MakeHandler<HideBannerEvent>([&](const HideBannerEvent&) { calls += 100; }));
  events.Fire(HideBannerEvent{});
  EXPECT_EQ(calls, 1);
}

TEST(GameEventManager, ChangesMadeDuringAFireCountFromTheNextFire) {
  GameEventManager events;
  std::vector<std::string> calls;
  EventHandler<ShowBannerEvent> late = MakeHandler<ShowBannerEvent>([&](const ShowBannerEvent&) { calls.push_back("late"); });
  // Declared before the first handler because that lambda captures it by reference. It is assigned
  // before the Fire, so the lambda removes the real handler and not a null one.
  EventHandler<ShowBannerEvent> second;
  auto first = MakeHandler<ShowBannerEvent>([&](const ShowBannerEvent&) {
    calls.push_back("first");
    events.UnregisterEvent(second);
    events.RegisterEvent(late);
  });
  second = MakeHandler<ShowBannerEvent>([&](const ShowBannerEvent&) { calls.push_back("second"); });
  events.RegisterEvent(first);
  events.RegisterEvent(second);
  // The running Fire keeps the handlers it began with: the second one is still called although it
  // was just removed, and the late one has to wait. The next Fire calls first and late;
  // registering late again during it changes nothing in that pass.
  events.Fire(ShowBannerEvent{});
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  events.Fire(ShowBannerEvent{});
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}
