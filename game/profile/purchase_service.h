#pragma once
// The payment step of a gem pack. The shop records the pack the player picked and asks the
// purchase service to take the payment; the service reports the outcome once, and only a
// success credits the gems (InitScript::PurchaseSucceded). Desktop and browser builds have
// no payment provider, so the game starts with no service and the gem shop says purchases
// are not available. A store's billing library plugs in as a PurchaseService; the sandbox
// here takes no money and needs no network, for tests and for builds still without a store.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace game {

struct PurchaseRequest {
    std::string productId;  // the pack object's name, "Pack1" to "Pack4"
    int gems = 0;
    float price = 0;
};

enum class PurchaseResult { Succeeded, Cancelled };

class PurchaseService {
public:
    virtual ~PurchaseService() = default;
    using Completion = std::function<void(PurchaseResult)>;
    // Starts a payment; done is called exactly once, now or in a later frame.
    virtual void Purchase(const PurchaseRequest& request, Completion done) = 0;
};

// Shows a confirmation (through showConfirmation, or only the log when none is set) and
// waits for Confirm or Cancel, as the sandbox dialog's two buttons. A new purchase while one
// is waiting cancels the earlier one: the player changed their mind about the pack.
class SandboxPurchaseService final : public PurchaseService {
public:
    void Purchase(const PurchaseRequest& request, Completion done) override;
    bool HasPending() const { return pending_.has_value(); }
    const PurchaseRequest* Pending() const { return pending_ ? &pending_->request : nullptr; }
    void Confirm();
    void Cancel();

    std::function<void(const PurchaseRequest&)> showConfirmation;

private:
    struct Waiting {
        PurchaseRequest request;
        Completion done;
    };
    void Finish(PurchaseResult result);
    std::optional<Waiting> pending_;
};

// The service of the running game, or nullptr when this device has no way to pay.
PurchaseService* Purchases();
// Installs a real store's service (nullptr: none).
void SetPurchaseService(std::unique_ptr<PurchaseService> service);
// Installs a fresh sandbox (dropping anything waiting) and returns it.
SandboxPurchaseService& UseSandboxPurchases();
// The installed service when it is the sandbox, for its dialog and for tests; else nullptr.
SandboxPurchaseService* SandboxPurchases();

}  // namespace game
