/*
 * Tests how the network is judged and how the app handles its settings and a quit request. Judge
 * turns made-up interfaces into the linked list that ReachabilityFromInterfaces reads, so the
 * rules can be tried whatever network the machine has. The app tests cover forced reachability,
 * the quit flag with its handler, and the package identifier.
 */
#include <gtest/gtest.h>
#include <net/if.h>
#include <netinet/in.h>

#include "platform/system/DesktopApp.h"
#include "platform/system/InterfaceReachability.h"

namespace stuntway {
namespace {

// A hand-made interface list, the shape getifaddrs() returns.
struct FakeInterface {
    const char* name;
    unsigned flags;
    int family;  // AF_UNSPEC for an interface without an address
};

NetworkReachability Judge(std::initializer_list<FakeInterface> fakes) {
    // Both vectors get their full size up front because the nodes point into them; growing either
    // one later would move its elements and leave those pointers dangling.
    std::vector<ifaddrs> list(fakes.size());
    std::vector<sockaddr_in6> addresses(fakes.size());
    std::size_t i = 0;
    for (const auto& fake : fakes) {
        addresses[i] = {};
        // Only the family is filled in and the address bytes stay zero. The family field sits at
        // the same place in each sockaddr type, so one storage type serves all the fakes.
        addresses[i].sin6_family = static_cast<sa_family_t>(fake.family);
        list[i] = {};
        list[i].ifa_name = const_cast<char*>(fake.name);
        list[i].ifa_flags = fake.flags;
        list[i].ifa_addr = fake.family == AF_UNSPEC ? nullptr : reinterpret_cast<sockaddr*>(&addresses[i]);
        // With two fakes, node 0 points to node 1 and node 1 ends the list with null.
        list[i].ifa_next = i + 1 < fakes.size() ? &list[i + 1] : nullptr;
        ++i;
    }
    return ReachabilityFromInterfaces(list.empty() ? nullptr : list.data());
}

constexpr unsigned kUp = IFF_UP | IFF_RUNNING;

TEST(InterfaceReachabilityTest, OnlyAnUpNonLoopbackInterfaceWithAnAddressCounts) {
    using enum NetworkReachability;
    EXPECT_EQ(Judge({}), NotReachable);
    EXPECT_EQ(Judge({{"lo", kUp | IFF_LOOPBACK, AF_INET}, {"lo", kUp | IFF_LOOPBACK, AF_INET6}}),
              NotReachable);
    // Neither interface counts: lo is up but loopback, and eth0 has an address but no flags, so it
    // is down.
    EXPECT_EQ(Judge({{"lo", kUp | IFF_LOOPBACK, AF_INET}, {"eth0", 0, AF_INET}}), NotReachable);
    EXPECT_EQ(Judge({{"eth0", kUp, AF_UNSPEC}}), NotReachable);
    // AF_PACKET carries a link-layer address, which does not count as an IP address.
    EXPECT_EQ(Judge({{"eth0", kUp, AF_PACKET}}), NotReachable);
    EXPECT_EQ(Judge({{"lo", kUp | IFF_LOOPBACK, AF_INET}, {"eth0", kUp, AF_INET}}), ViaLocalNetwork);
    EXPECT_EQ(Judge({{"wlan0", kUp, AF_INET6}}), ViaLocalNetwork);
}

TEST(DesktopAppTest, ForcedReachabilityWinsOverTheMachine) {
    DesktopApp app({.forcedReachability = NetworkReachability::NotReachable});
    EXPECT_EQ(app.Reachability(), NetworkReachability::NotReachable);
    // The forced value can also be replaced after construction, and the next query must see it.
    app.ForceReachability(NetworkReachability::ViaCarrier);
    EXPECT_EQ(app.Reachability(), NetworkReachability::ViaCarrier);
}

TEST(DesktopAppTest, QuitReachesTheMainLoopsHook) {
    DesktopApp app;
    int calls = 0;
    app.SetQuitHandler([&calls] { ++calls; });
    EXPECT_FALSE(app.QuitRequested());
    app.Quit();
    EXPECT_TRUE(app.QuitRequested());
    EXPECT_EQ(calls, 1);
}

TEST(DesktopAppTest, PackageIdentifierIsASetting) {
    EXPECT_EQ(DesktopApp().PackageIdentifier(), "org.stuntway.game");
    EXPECT_EQ(DesktopApp({.packageIdentifier = "org.example.racer"}).PackageIdentifier(),
              "org.example.racer");
}

}  // namespace
}  // namespace stuntway
