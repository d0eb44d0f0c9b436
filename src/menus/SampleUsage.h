#pragma once
// An example listener of the daily claims: logs each claimed day while its object is shown.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace stuntway::game {

class SampleUsage : public Component {
public:
    void OnActivate() override;
    void OnDeactivate() override;
    void MyCustomFunctionality(int day);

private:
    Subscription claims_;
};

}  // namespace stuntway::game
