/*
 * Checks the change-notification types: Observable and its read-only views, Subject streams, the
 * observable dictionaries, and the Subscription handles that tie a callback to them. The tests
 * record callbacks in a list and compare the whole sequence, so order and unwanted repeats count
 * as much as values. Many of them write, subscribe or dispose from inside a callback. The later
 * tests cover who ends a subscription: its holder, a CompositeSubscription, or the component it
 * was added to.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Observable.h"
#include "engine/ObservableDictionary.h"
#include "engine/Subject.h"
#include "engine/Subscription.h"
#include "engine/World.h"

using namespace engine;

namespace {
struct Holder : Component {};
}  // namespace

TEST(Observable, SubscriberSeesCurrentValueThenChangesOnly) {
  Observable<int> honey(3);
  std::vector<int> seen;
  // Subscribing calls back at once with the current 3. In the loop the leading 3, the second 5 and
  // the second 7 equal the stored value and are skipped, which leaves 3, 5, 7, 3.
  Subscription s = honey.Subscribe([&](const int& v) { seen.push_back(v); });
  for (int v : {3, 5, 5, 7, 7, 3}) honey = v;
  EXPECT_EQ(seen, (std::vector<int>{3, 5, 7, 3}));
  // Forcing tells subscribers even though the value is already 3, so the list grows from four
  // entries to five.
  honey.SetValueAndForceNotify(3);
  EXPECT_EQ(seen.back(), 3);
  EXPECT_EQ(seen.size(), 5u);
  s.Dispose();
  honey = 9;
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(honey.Value(), 9);
  EXPECT_EQ(honey.subscriberCount(), 0u);
}

TEST(Observable, SubscribeAndDisposeInsideANotification) {
  Observable<int> value;
  std::vector<std::string> log;
  // Declared before the callbacks because those capture them by reference and dispose or assign
  // them while a notification is running.
  Subscription first, second, late;
  first = value.Subscribe([&](const int& v) {
    log.push_back("first " + std::to_string(v));
    if (v == 1) {
      second.Dispose();  // later in the same round: must not be called
      first.Dispose();   // itself, while running
      late = value.Subscribe([&](const int& w) { log.push_back("late " + std::to_string(w)); });
    }
  });
  second = value.Subscribe([&](const int& v) { log.push_back("second " + std::to_string(v)); });
  // Drops the lines written by the immediate calls at subscription, so the list starts with the
  // round for 1.
  log.clear();
  // In this round first ends second and itself, then subscribes late. Late hears 1 from its own
  // subscription and must not hear it again from the round that is still running.
  value = 1;
  value = 2;
  EXPECT_EQ(log, (std::vector<std::string>{"first 1", "late 1", "late 2"}));
  EXPECT_EQ(value.subscriberCount(), 1u);
}

TEST(Observable, NestedWriteIsNotFollowedByTheOlderValue) {
  Observable<int> count;
  // The first subscriber clamps; the second must end on the clamped value.
  Subscription clamp = count.Subscribe([&](const int& v) {
    if (v > 10) count = 10;
  });
  std::vector<int> seen;
  Subscription watch = count.Subscribe([&](const int& v) { seen.push_back(v); });
  // The write of 10 happens inside the round for 15 and reaches watch first. When the outer round
  // goes on, it must neither deliver the outdated 15 nor repeat the 10, so watch sees 0 and 10.
  count = 15;
  EXPECT_EQ(count.Value(), 10);
  EXPECT_EQ(seen, (std::vector<int>{0, 10}));
}

TEST(Observable, DestroyedByItsOwnSubscriber) {
  auto value = std::make_unique<Observable<std::string>>("a");
  Subscription s = value->Subscribe([&](const std::string& v) {
    // Destroys the Observable while its own SetValue is still on the stack, with another
    // subscriber waiting its turn. The notification loop therefore must not touch the object's
    // members after a callback unless it knows they are still there.
    if (v == "b") value.reset();
  });
  Subscription after = value->Subscribe([](const std::string&) {});
  value->SetValue("b");
  EXPECT_EQ(value, nullptr);
  s.Dispose();  // the value is gone: harmless
}

TEST(ReadOnlyObservable, ViewAndNegationFollowTheSource) {
  Observable<bool> purchaseNoAds(false);
  ReadOnlyObservable<bool> view = purchaseNoAds;
  ReadOnlyObservable<bool> adsEnabled = purchaseNoAds.Select([](bool b) { return !b; });
  std::vector<bool> seen;
  Subscription s = adsEnabled.Subscribe([&](const bool& v) { seen.push_back(v); });
  purchaseNoAds = true;
  purchaseNoAds = true;
  // A forced notification of the source reaches the derived value, which compares its result
  // again: false stays false, so seen gets no third entry.
  purchaseNoAds.SetValueAndForceNotify(true);  // the negation is unchanged: nobody is told
  EXPECT_TRUE(view.Value());
  EXPECT_FALSE(adsEnabled.Value());
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  // The derived value lets go of its source when it is gone.
  EXPECT_EQ(purchaseNoAds.subscriberCount(), 1u);
  s.Dispose();
  // Assigning an empty view drops the last named holder of the derived value, which must then end
  // its subscription to the source.
  adsEnabled = ReadOnlyObservable<bool>();
  EXPECT_EQ(purchaseNoAds.subscriberCount(), 0u);
}

TEST(ReadOnlyObservable, FedByAStream) {
  Subject<int> pictures;
  // The -1 serves as the value until the stream sends its first one.
  ReadOnlyObservable<int> sprite = ToReadOnlyObservable(pictures.AsStream(), -1);
  std::vector<int> seen;
  Subscription s = sprite.Subscribe([&](const int& v) { seen.push_back(v); });
  pictures.OnNext(4);
  // An error ends the feed but leaves the last value in place and tells the value's subscribers
  // nothing.
  pictures.OnError(rx::Error{"download failed"});
  EXPECT_EQ(sprite.Value(), 4);
  EXPECT_EQ(seen, (std::vector<int>{-1, 4}));
  // A copy keeps the same value; dropping every copy ends the feed.
  ReadOnlyObservable<int> copy = sprite;
  EXPECT_EQ(copy.Value(), 4);
}

TEST(Subject, SendsToCurrentSubscribersUntilItsEnd) {
  Subject<int> subject;
  std::vector<std::string> log;
  Subscription a = subject.Subscribe([&](const int& v) { log.push_back("a" + std::to_string(v)); },
                                     [&](const rx::Error& e) { log.push_back("a error " + e.message); },
                                     [&] { log.push_back("a end"); });
  subject.OnNext(1);
  // A Subject keeps no value, so b joins too late for 1 and starts with 2.
  Subscription b = subject.Subscribe([&](const int& v) { log.push_back("b" + std::to_string(v)); },
                                     [&](const rx::Error& e) { log.push_back("b error " + e.message); });
  subject.OnNext(2);
  // The error is the end of the stream: the 3 and the completion after it are dropped, so "a end"
  // does not appear. A later subscriber is told of the error straight away, which gives "c error
  // boom".
  subject.OnError(rx::Error{"boom"});
  subject.OnNext(3);
  subject.OnCompleted();
  Subscription c = subject.Subscribe([&](const int&) { log.push_back("c value"); },
                                     [&](const rx::Error& e) { log.push_back("c error " + e.message); });
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b2", "a error boom", "b error boom", "c error boom"}));
  EXPECT_FALSE(subject.HasObservers());
}

TEST(Subject, UnhandledErrorIsLogged) {
  LogCapture capture;
  Subject<int> subject;
  // Subscribed without an error handler, so the error has nowhere to go but the log.
  Subscription s = subject.Subscribe([](const int&) {});
  subject.OnError(rx::Error{"no handler"});
  EXPECT_TRUE(capture.Contains("no handler"));
}

namespace {
// Turns the five change streams of a dictionary into one list of lines, which shows the order
// across streams. The callbacks hold this, so an object must stay where it was built; subs is
// declared after lines and so ends the subscriptions before the list is destroyed.
template <class Dict>
struct DictionaryLog {
  std::vector<std::string> lines;
  CompositeSubscription subs;
  explicit DictionaryLog(Dict& d) {
    subs.Add(d.ObserveAdd().Subscribe([this](const auto& e) { Line("add " + std::to_string(e.Key) + "=" + e.Value); }));
    subs.Add(d.ObserveRemove().Subscribe(
        [this](const auto& e) { Line("remove " + std::to_string(e.Key) + "=" + e.Value); }));
    subs.Add(d.ObserveReplace().Subscribe([this](const auto& e) {
      Line("replace " + std::to_string(e.Key) + " " + e.OldValue + "->" + e.NewValue);
    }));
    subs.Add(d.ObserveReset().Subscribe([this](const rx::Unit&) { Line("reset"); }));
    // Gives no line at subscription, unlike an Observable: the expected lists begin with the
    // change itself.
    subs.Add(d.ObserveCountChanged().Subscribe([this](const int& n) { Line("count " + std::to_string(n)); }));
  }
  void Line(std::string s) { lines.push_back(std::move(s)); }
};
}  // namespace

TEST(ObservableDictionary, TellsEachKindOfChange) {
  struct Case {
    const char* what;
    std::function<void(ObservableDictionary<int, std::string>&)> change;
    std::vector<std::string> expected;
  };
  // Each case starts from 1=a and 2=b. Setting a new key through the brackets has to give one add
  // with the final value, not an empty add followed by a replace. An equal value still counts as a
  // replace, and a count line appears when the size really changes, so the second clear gives a
  // reset alone.
  const std::vector<Case> cases = {
      {"add", [](auto& d) { d.Add(3, "c"); }, {"add 3=c", "count 3"}},
      {"set of a present key", [](auto& d) { d[1] = "z"; }, {"replace 1 a->z"}},
      {"set to an equal value", [](auto& d) { d.Set(1, "a"); }, {"replace 1 a->a"}},
      {"set of a new key", [](auto& d) { d[5] = "e"; }, {"add 5=e", "count 3"}},
      {"remove", [](auto& d) { EXPECT_TRUE(d.Remove(2)); }, {"remove 2=b", "count 1"}},
      {"remove of a missing key", [](auto& d) { EXPECT_FALSE(d.Remove(9)); }, {}},
      {"clear", [](auto& d) { d.Clear(); }, {"reset", "count 0"}},
      {"clear when empty", [](auto& d) { d.Clear(); d.Clear(); }, {"reset", "count 0", "reset"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ObservableDictionary<int, std::string> dict;
    dict.Add(1, "a");
    dict.Add(2, "b");
    DictionaryLog log(dict);
    c.change(dict);
    EXPECT_EQ(log.lines, c.expected);
  }
}

TEST(ObservableDictionary, AddOfAPresentKeyIsRefused) {
  LogCapture capture;
  ObservableHashDictionary<int, std::string> dict;
  EXPECT_TRUE(dict.Add(1, "a"));
  DictionaryLog log(dict);
  // The refused add leaves the old value, sends no event and logs one error.
  EXPECT_FALSE(dict.Add(1, "b"));
  EXPECT_EQ(dict.at(1), "a");
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(capture.CountErrors(), 1);
}

TEST(ObservableDictionary, HandlersMayChangeTheDictionary) {
  ObservableDictionary<int, std::string> dict;
  // A handler that keeps at most two keys, removing the smallest.
  Subscription trim = dict.ObserveAdd().Subscribe([&](const DictionaryAddEvent<int, std::string>&) {
    // Relies on the dictionary being ordered by key, so that the first entry is the smallest.
    // Adding 3 removes 1 and adding 4 removes 2, each from within the add notification, which
    // leaves 3 and 4.
    if (dict.Count() > 2) dict.Remove(dict.begin()->first);
  });
  for (int k = 1; k <= 4; ++k) dict.Add(k, std::to_string(k));
  std::vector<int> keys;
  for (const auto& [k, v] : dict) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<int>{3, 4}));
}

TEST(Subscription, AddToEndsWithTheComponentsDestruction) {
  World world;
  Observable<int> honey;
  int calls = 0;
  GameObject& obj = world.CreateObject("counter");
  auto& holder = obj.AddComponent<Holder>();
  honey.Subscribe([&](const int&) { ++calls; }).AddTo(holder);
  honey = 1;
  // One call came from subscribing with the initial value and one from the write of 1.
  EXPECT_EQ(calls, 2);
  // Renewing the object must not look like its destruction, or a pooled object would lose its
  // subscriptions at every respawn.
  world.Renew(obj);  // respawned by a pool: still the same component
  world.Step(1.0 / 60);
  honey = 2;
  EXPECT_EQ(calls, 3);
  world.Destroy(obj);
  honey = 3;
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(honey.subscriberCount(), 0u);
}

TEST(Subscription, AddToEndsWhenTheComponentAloneIsRemoved) {
  World world;
  Observable<int> honey;
  GameObject& obj = world.CreateObject("counter");
  auto& keep = obj.AddComponent<Holder>();
  auto& removed = obj.AddComponent<Holder>();
  honey.Subscribe([](const int&) {}).AddTo(keep);
  honey.Subscribe([](const int&) {}).AddTo(removed);
  EXPECT_EQ(honey.subscriberCount(), 2u);
  obj.RemoveComponent(removed);
  world.Step(1.0 / 60);  // noticed before the component is released
  EXPECT_EQ(honey.subscriberCount(), 1u);
  // Handing a subscription to a destroyed component ends it at once.
  GameObject& gone = world.CreateObject("gone");
  auto& dead = gone.AddComponent<Holder>();
  world.Destroy(gone);
  // The subscription is counted as soon as it is made, but AddTo ends it before the next line, so
  // the one left belongs to keep.
  honey.Subscribe([](const int&) {}).AddTo(dead);
  EXPECT_EQ(honey.subscriberCount(), 1u);
}

TEST(Subscription, WorldTeardownEndsOwnedSubscriptions) {
  // Declared outside the block so that it outlives the world and its count can be read after
  // teardown.
  Observable<int> honey;
  {
    World world;
    GameObject& obj = world.CreateObject("counter");
    honey.Subscribe([](const int&) {}).AddTo(obj.AddComponent<Holder>());
  }
  EXPECT_EQ(honey.subscriberCount(), 0u);
}

TEST(CompositeSubscription, EndsEverythingItHolds) {
  Observable<int> value;
  CompositeSubscription all;
  for (int i = 0; i < 3; ++i) value.Subscribe([](const int&) {}).AddTo(all);
  EXPECT_EQ(value.subscriberCount(), 3u);
  // Clear ends what is held and leaves the group usable, while Dispose below is final: whatever is
  // added after it ends at once.
  all.Clear();
  EXPECT_EQ(value.subscriberCount(), 0u);
  all.Add(value.Subscribe([](const int&) {}));
  EXPECT_EQ(value.subscriberCount(), 1u);
  all.Dispose();
  all.Add(value.Subscribe([](const int&) {}));  // after Dispose: ended at once
  EXPECT_EQ(value.subscriberCount(), 0u);
}

TEST(Subscription, MoveAssignEndsTheHeldOne) {
  Observable<int> value;
  Subscription s = value.Subscribe([](const int&) {});
  // The right side subscribes before the assignment ends the old subscription, so for a moment
  // there are two.
  s = value.Subscribe([](const int&) {});
  EXPECT_EQ(value.subscriberCount(), 1u);
  Subscription moved = std::move(s);
  EXPECT_TRUE(s.IsDisposed());  // NOLINT: checking the moved-from state
  moved.Dispose();
  moved.Dispose();
  EXPECT_EQ(value.subscriberCount(), 0u);
}
