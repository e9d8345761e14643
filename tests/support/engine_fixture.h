#pragma once
// A fresh engine on the headless platform, with an empty in-memory store, for each test.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/null/headless_platform.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        engine::Engine::Get().Init(platform, 1);
        // The engine keeps its store across Init; a test starts with none of another's keys.
        engine::Engine::Get().Store().OpenInMemory();
        engine::Engine::Get().RegisterScene("test", [] {});
        engine::Engine::Get().LoadScene("test");
    }
    void TearDown() override { engine::Engine::Get().Shutdown(); }
    engine::Engine& eng() { return engine::Engine::Get(); }

    engine::HeadlessPlatform platform;
};
