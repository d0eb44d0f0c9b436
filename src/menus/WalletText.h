#pragma once
// Shows the player's cash ("$ 1200") and keeps it current while shown.
#include <memory>

#include "core/DataManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace stuntway::game {

class WalletText : public Component {
public:
    std::shared_ptr<DataManager> database;
    Ref<Text> walletText;

    void OnActivate() override { Refresh(); }
    void OnFrame() override { Refresh(); }

private:
    void Refresh();
};

}  // namespace stuntway::game
