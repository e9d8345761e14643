#pragma once
// The social SDK the game initialises for app-activation logging. LocalSocialSdk stands in
// where no such SDK exists: it initialises at once and writes each activation to the log.
#include <functional>

namespace game {

class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
};

class LocalSocialSdk final : public SocialSdk {
public:
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override;

    int initCalls = 0;
    int activations = 0;

private:
    bool initialized_ = false;
};

}  // namespace game
