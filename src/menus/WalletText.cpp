/*
 * Copies the wallet amount into the label, doing nothing while either is missing.
 */
#include "menus/WalletText.h"

#include <string>

namespace stuntway::game {

void WalletText::Refresh() {
    if (database && walletText) walletText->text = "$ " + std::to_string(database->playerWallet);
}

}  // namespace stuntway::game
