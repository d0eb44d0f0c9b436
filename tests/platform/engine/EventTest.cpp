/*
 * Exercises events whose subscriptions live as long as the token that Subscribe returns, including
 * changes made while a raise is running, and scene events that keep persistent listeners apart
 * from removable ones. Handlers append to a list or bump a counter, and the tests compare the
 * outcome after each raise.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/SceneEvent.h"

namespace stuntway {
namespace {

TEST(EventTest, RaisesInRegistrationOrderAndTokensUnsubscribe) {
    Event<int> e;
    std::vector<int> seen;
    auto a = e.Subscribe([&](int v) { seen.push_back(v * 10 + 1); });
    auto b = e.Subscribe([&](int v) { seen.push_back(v * 10 + 2); });
    EXPECT_TRUE(e.HasSubscribers());
    e.Raise(1);
    a.Release();
    e.Raise(2);
    { auto moved = std::move(b); }
    e.Raise(3);
    EXPECT_EQ(seen, (std::vector<int>{11, 12, 22}));
    EXPECT_FALSE(e.HasSubscribers());
}

TEST(EventTest, SubscribingDuringARaiseWaitsForTheNextRaise) {
    Event<> e;
    int late = 0;
    Subscription lateToken;
    auto first = e.Subscribe([&] {
        // The check on the token stops the second raise from subscribing another handler, which
        // keeps the expected count at 1.
        if (!lateToken.Active()) lateToken = e.Subscribe([&] { ++late; });
    });
    e.Raise();
    EXPECT_EQ(late, 0);
    e.Raise();
    EXPECT_EQ(late, 1);
}

TEST(EventTest, UnsubscribingDuringARaiseSkipsTheRemovedHandler) {
    Event<> e;
    int second = 0;
    Subscription secondToken;
    auto first = e.Subscribe([&] { secondToken.Release(); });
    secondToken = e.Subscribe([&] { ++second; });
    e.Raise();
    EXPECT_EQ(second, 0);
    EXPECT_EQ(e.SubscriberCount(), 1u);
}

TEST(EventTest, ATokenOutlivingItsEventIsHarmless) {
    Subscription token;
    {
        Event<> e;
        token = e.Subscribe([] {});
    }
    token.Release();
    SUCCEED();
}

TEST(SceneEventTest, RemovingAllListenersKeepsTheBuildersWiring) {
    SceneEvent<> click;
    std::vector<char> seen;
    click.AddPersistentListener([&] { seen.push_back('p'); });
    click.AddListener([&] { seen.push_back('r'); });
    click.Invoke();
    click.RemoveAllListeners();
    click.Invoke();
    EXPECT_EQ(seen, (std::vector<char>{'p', 'r', 'p'}));
}

}  // namespace
}  // namespace stuntway
