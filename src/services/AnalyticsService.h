#pragma once
// The analytics service of the game is the platform's (platform/sdk). This name stays for
// implementations written against the game's first interface, whose continuation type was
// called CheckDone.
#include "platform/sdk/AnalyticsService.h"

namespace stuntway::game {

class AnalyticsService : public stuntway::AnalyticsService {
public:
    using CheckDone = Continuation;
};

}  // namespace stuntway::game
