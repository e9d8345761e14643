/*
 * Holds the one installed payment service and carries out the sandbox's purchases. A sandbox
 * purchase waits in a single slot until Confirm, Cancel or a newer purchase ends it, and all three
 * report through Finish. The service pointer owns the sandbox; a second, raw pointer only
 * remembers its concrete type, so the two must change together.
 */
#include "game/profile/purchase_service.h"

#include "engine/core/log.h"

namespace game {

namespace {

std::unique_ptr<PurchaseService>& Installed() {
    static std::unique_ptr<PurchaseService> service;
    return service;
}

SandboxPurchaseService*& InstalledSandbox() {
    static SandboxPurchaseService* sandbox = nullptr;
    return sandbox;
}

}  // namespace

void SandboxPurchaseService::Purchase(const PurchaseRequest& request, Completion done) {
    if (pending_) {
        engine::Log::Info("Sandbox store: purchase of {} replaced by {}", pending_->request.productId,
                          request.productId);
        // The earlier caller is told before the slot is overwritten; otherwise its completion
        // would be lost.
        Finish(PurchaseResult::Cancelled);
    }
    pending_ = Waiting{request, std::move(done)};
    engine::Log::Info("Sandbox store: confirm {} ({} gems for {})?", request.productId, request.gems, request.price);
    if (showConfirmation) showConfirmation(request);
}

void SandboxPurchaseService::Confirm() {
    if (!pending_) return;
    engine::Log::Info("Sandbox store: {} confirmed", pending_->request.productId);
    Finish(PurchaseResult::Succeeded);
}

void SandboxPurchaseService::Cancel() {
    if (!pending_) return;
    engine::Log::Info("Sandbox store: {} cancelled", pending_->request.productId);
    Finish(PurchaseResult::Cancelled);
}

void SandboxPurchaseService::Finish(PurchaseResult result) {
    // The completion may start another purchase, so the slot is freed before calling it.
    Completion done = std::move(pending_->done);
    pending_.reset();
    if (done) done(result);
}

PurchaseService* Purchases() { return Installed().get(); }

void SetPurchaseService(std::unique_ptr<PurchaseService> service) {
    Installed() = std::move(service);
    // A sandbox installed until now was destroyed by the line above, so the raw pointer to it must
    // go too.
    InstalledSandbox() = nullptr;
}

SandboxPurchaseService& UseSandboxPurchases() {
    auto sandbox = std::make_unique<SandboxPurchaseService>();
    // Taken before the move empties the unique_ptr; the object itself stays where it is, so the
    // reference remains good.
    SandboxPurchaseService& result = *sandbox;
    Installed() = std::move(sandbox);
    InstalledSandbox() = &result;
    return result;
}

SandboxPurchaseService* SandboxPurchases() { return InstalledSandbox(); }

}  // namespace game
