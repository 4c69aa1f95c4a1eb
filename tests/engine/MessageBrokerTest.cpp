/*
 * Tests two brokers that hand a message to the receivers registered for its type. MessageBroker
 * calls them inside Publish. With AsyncMessageBroker each receiver also returns a stream, and the
 * stream from PublishAsync completes once all of those have completed. A receiver ends when its
 * Subscription is disposed or when the component it was tied to is destroyed. Time passes only
 * through World::Advance, so the timer tests don't depend on the real clock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/AsyncMessageBroker.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/MessageBroker.h"
#include "engine/RxScheduler.h"
#include "engine/RxStream.h"
#include "engine/Subject.h"
#include "engine/World.h"

using namespace engine;

namespace {
struct BannerState {};
struct Score {
  int points = 0;
};
// Derives from Score so that a broker matching by base class would be caught delivering it to the
// Score receiver.
struct BonusScore : Score {};
struct Holder : Component {};
}  // namespace

TEST(MessageBroker, DeliversByExactType) {
  MessageBroker broker;
  std::vector<std::string> log;
  Subscription a = broker.Receive<BannerState>([&](const BannerState&) { log.push_back("banner"); });
  Subscription b = broker.Receive<Score>([&](const Score& s) { log.push_back("score " + std::to_string(s.points)); });
  broker.Publish(Score{7});
  broker.Publish(BannerState{});
  broker.Publish(BonusScore{});  // a derived type is its own message type: no receiver
  // Published through a const reference, the message must still be looked up as BannerState, which
  // accounts for the second "banner" in the log.
  const BannerState& asConst = BannerState{};
  broker.Publish(asConst);
  EXPECT_EQ(log, (std::vector<std::string>{"score 7", "banner", "banner"}));
  EXPECT_EQ(broker.receiverCount<Score>(), 1u);
  EXPECT_EQ(broker.receiverCount<BonusScore>(), 0u);
}

TEST(MessageBroker, PrivateBrokersAreIsolated) {
  MessageBroker effects;
  MessageBroker indicator;
  int onDefault = 0, onEffects = 0, onIndicator = 0;
  Subscription d = MessageBroker::Default().Receive<Score>([&](const Score&) { ++onDefault; });
  Subscription e = effects.Receive<Score>([&](const Score&) { ++onEffects; });
  Subscription i = indicator.Receive<Score>([&](const Score&) { ++onIndicator; });
  effects.Publish(Score{});
  MessageBroker::Default().Publish(Score{});
  MessageBroker::Default().Publish(Score{});
  EXPECT_EQ(onEffects, 1);
  EXPECT_EQ(onDefault, 2);
  EXPECT_EQ(onIndicator, 0);
}

TEST(MessageBroker, ReceiversAddedOrRemovedDuringAPublish) {
  MessageBroker broker;
  std::vector<std::string> log;
  // Declared before the receivers are made, because the first lambda captures second and added by
  // reference and uses them while a publish is running.
  Subscription first, second, added;
  first = broker.Receive<Score>([&](const Score& s) {
    log.push_back("first " + std::to_string(s.points));
    // Limits the change to the first round; without it the second publish would register another
    // receiver in place of the added one.
    if (s.points == 1) {
      second.Dispose();
      added = broker.Receive<Score>([&](const Score& t) { log.push_back("added " + std::to_string(t.points)); });
    }
  });
  second = broker.Receive<Score>([&](const Score& s) { log.push_back("second " + std::to_string(s.points)); });
  // In this round the first receiver disposes the second before its turn, so "second 1" is never
  // logged, and the one just added has to wait. The next round then logs "first 2" and "added 2".
  broker.Publish(Score{1});
  broker.Publish(Score{2});
  EXPECT_EQ(log, (std::vector<std::string>{"first 1", "first 2", "added 2"}));
}

TEST(MessageBroker, PublishInsideAReceiverIsDeliveredAtOnce) {
  MessageBroker broker;
  std::vector<std::string> log;
  Subscription score = broker.Receive<Score>([&](const Score&) {
    log.push_back("score");
    // The nested publish runs its receivers to the end before it returns, so "banner" lands
    // between the two score entries.
    broker.Publish(BannerState{});
    log.push_back("score done");
  });
  Subscription banner = broker.Receive<BannerState>([&](const BannerState&) { log.push_back("banner"); });
  broker.Publish(Score{});
  EXPECT_EQ(log, (std::vector<std::string>{"score", "banner", "score done"}));
}

TEST(MessageBroker, SubscriptionOutlivingItsBrokerIsHarmless) {
  auto broker = std::make_unique<MessageBroker>();
  int calls = 0;
  Subscription s = broker->Receive<Score>([&](const Score&) {
    ++calls;
    broker.reset();  // a receiver may destroy the broker it is called from
  });
  Subscription other = broker->Receive<Score>([&](const Score&) { ++calls; });
  // The first receiver destroys the broker and the second is still called, so the count reaches 2.
  // The round can't depend on anything the broker object alone keeps alive.
  broker->Publish(Score{});
  EXPECT_EQ(broker, nullptr);
  EXPECT_EQ(calls, 2);  // the round in progress finishes
  // Disposing has to work even though the broker that issued the subscription is gone.
  s.Dispose();
}

TEST(MessageBroker, ReceiverEndsWithItsComponent) {
  World world;
  MessageBroker broker;
  int calls = 0;
  GameObject& obj = world.CreateObject("goal");
  // The subscription isn't kept in a variable: AddTo ties it to the component, and destroying the
  // object removes the receiver from the broker, as the count of 0 shows.
  broker.Receive<Score>([&](const Score&) { ++calls; }).AddTo(obj.AddComponent<Holder>());
  broker.Publish(Score{});
  world.Destroy(obj);
  broker.Publish(Score{});
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(broker.receiverCount<Score>(), 0u);
}

namespace {
struct MsgOnShow {
  std::string content;
};
struct MsgOnHide {};
}  // namespace

TEST(AsyncMessageBroker, PublishWithoutReceiversCompletesAtOnce) {
  AsyncMessageBroker broker;
  int units = 0;
  bool completed = false;
  // With nobody to wait for, the stream still gives one unit before it completes, so a caller that
  // acts on either signal goes on.
  Subscription s = broker.PublishAsync(MsgOnHide{}).Subscribe([&](const rx::Unit&) { ++units; }, {},
                                                              [&] { completed = true; });
  EXPECT_EQ(units, 1);
  EXPECT_TRUE(completed);
}

TEST(AsyncMessageBroker, PublishCompletesAfterEveryReceiversCompletion) {
  World world;
  AsyncMessageBroker broker;
  Subject<rx::Unit> layoutDone;
  std::vector<std::string> shown;
  Subscription popIn = broker.Subscribe<MsgOnShow>([&](const MsgOnShow& m) {
    shown.push_back(m.content);
    return rx::Timer(0.5);
  });
  // The subject itself is never completed in this test; First() ends the stream after a single
  // value, so one OnNext is enough to finish this receiver.
  Subscription layout = broker.Subscribe<MsgOnShow>([&](const MsgOnShow&) { return layoutDone.AsStream().First(); });
  Subscription other = broker.Subscribe<MsgOnHide>([&](const MsgOnHide&) { return rx::Completion(); });

  bool completed = false;
  Subscription wait = broker.PublishAsync(MsgOnShow{"Content"}).Subscribe({.onCompleted = [&] { completed = true; }});
  EXPECT_EQ(shown, (std::vector<std::string>{"Content"}));  // receivers run at the publish
  layoutDone.OnNext(rx::Unit{});
  // Four steps of 0.1 leave the 0.5 timer unfinished although the layout is done; the fifth step
  // completes the publish.
  world.Advance(0.4, 0.1);
  EXPECT_FALSE(completed);  // the timer receiver is not done yet
  world.Advance(0.1, 0.1);
  EXPECT_TRUE(completed);
}

TEST(AsyncMessageBroker, WaitsForTheLastReceiverAndPassesErrorsOn) {
  World world;
  AsyncMessageBroker broker;
  Subject<rx::Unit> slow;
  Subscription a = broker.Subscribe<MsgOnShow>([](const MsgOnShow&) { return rx::Timer(0.1); });
  // Returned without First(), this stream ends only when the subject completes, so a whole second
  // of world time doesn't finish the publish.
  Subscription b = broker.Subscribe<MsgOnShow>([&](const MsgOnShow&) { return slow.AsStream(); });
  bool completed = false;
  Subscription wait = broker.PublishAsync(MsgOnShow{}).Subscribe({.onCompleted = [&] { completed = true; }});
  world.Advance(1.0, 0.1);
  EXPECT_FALSE(completed);
  slow.OnCompleted();
  EXPECT_TRUE(completed);

  Subject<rx::Unit> failing;
  Subscription c = broker.Subscribe<MsgOnHide>([&](const MsgOnHide&) { return failing.AsStream(); });
  std::string error;
  // The flag is still true from the first half, so onCompleted clears it here: a completion
  // arriving after the error would turn the last check false.
  Subscription waitHide = broker.PublishAsync(MsgOnHide{}).Subscribe(
      {.onError = [&](const rx::Error& e) { error = e.message; }, .onCompleted = [&] { completed = false; }});
  failing.OnError(rx::Error{"pop-in failed"});
  EXPECT_EQ(error, "pop-in failed");
  EXPECT_TRUE(completed);  // no completion after the error
}

TEST(AsyncMessageBroker, DisposedWaitCancelsTheReceiversTimers) {
  World world;
  AsyncMessageBroker broker;
  Subscription a = broker.Subscribe<MsgOnShow>([](const MsgOnShow&) { return rx::Timer(0.5); });
  bool completed = false;
  Subscription wait = broker.PublishAsync(MsgOnShow{}).Subscribe({.onCompleted = [&] { completed = true; }});
  EXPECT_EQ(rx::Scheduler::Of(world).pendingCount(), 1u);
  // Disposing the wait reaches through to the receivers' streams and takes the timer out of the
  // scheduler at once, instead of letting it run out unheard.
  wait.Dispose();
  EXPECT_EQ(rx::Scheduler::Of(world).pendingCount(), 0u);
  world.Advance(1.0, 0.1);
  EXPECT_FALSE(completed);
}

TEST(AsyncMessageBroker, DefaultIsProcessWide) {
  int calls = 0;
  Subscription a = AsyncMessageBroker::Default().Subscribe<MsgOnHide>([&](const MsgOnHide&) {
    ++calls;
    return rx::Completion();
  });
  bool completed = false;
  Subscription wait = AsyncMessageBroker::Default().PublishAsync(MsgOnHide{}).Subscribe({.onCompleted = [&] { completed = true; }});
  // A separate broker has no receiver for this message, so publishing on it leaves the count at 1.
  AsyncMessageBroker other;
  Subscription none = other.PublishAsync(MsgOnHide{}).Subscribe(rx::Observer<rx::Unit>{});
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(completed);
}
