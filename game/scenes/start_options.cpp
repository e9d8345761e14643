/*
 * Selects the purchase service from the start options: the sandbox one, or none at all.
 */
#include "game/scenes/start_options.h"

#include "game/profile/purchase_service.h"

namespace game {

void ApplyStartOptions(const StartOptions& options) {
    if (options.sandboxStore) {
        UseSandboxPurchases();
    } else {
        SetPurchaseService(nullptr);
    }
}

}  // namespace game
