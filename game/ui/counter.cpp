/*
 * Turns the object's name into a source of text once per frame: score, limit, lives, coins, goal
 * counts or the goal sentence, read from LevelManager, InitScript or the key-value store. Update
 * picks the source and hands the limit to WriteLimit, which also sets the label's scale and,
 * through SetWarning, its colours. lastTime and alert carry over between frames so that a warning
 * sound does not start again on each of them; OnEnable clears both.
 */
#include "game/ui/counter.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/widgets.h"
#include "game/audio/sound_base.h"
#include "game/core/level_manager.h"
#include "game/profile/init_script.h"
#include "game/ui/ui_hooks.h"

namespace game {
namespace {

std::string Replace(std::string text, const std::string& what, const std::string& with) {
    // The search goes on behind the inserted text, so a replacement that itself contains the
    // pattern is not replaced again. The pattern must not be empty, because find would then match
    // without end.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

}  // namespace

void Counter_::Start() {
    if (!txt) txt = GetComponent<engine::Text>();
}

void Counter_::OnEnable() {
    lastTime = 0;
    alert = false;
}

void Counter_::SetWarning(bool warning) {
    if (!txt) return;
    if (warning) {
        txt->color = {kWarningText[0], kWarningText[1], kWarningText[2], 1};
        txt->outlineColor = engine::Color::White();
    } else {
        txt->color = engine::Color::White();
        txt->outlineColor = {kNormalOutline[0], kNormalOutline[1], kNormalOutline[2], 1};
    }
}

void Counter_::WriteLimit() {
    LevelManager* lm = LevelManager::THIS;
    if (!lm) return;
    if (lm->limitType == LIMIT::TIME) {
        // A limit of 95 gives 1 minute and 95 - 60 = 35 seconds, shown as "01:35".
        const int minutes = static_cast<int>(std::floor(lm->Limit / 60.0));
        const int seconds = static_cast<int>(std::floor(lm->Limit - minutes * 60.0));
        txt->text = fmt::format("{:02}:{:02}", minutes, seconds);
        // Both kinds of limit set the scale, so a label that goes from a timed level to a moves
        // level returns to full size.
        transform().localScale = {0.68f, 0.68f, 0.68f};
        if (lm->Limit > 30 || lm->gameStatus() != GameState::Playing) {
            SetWarning(false);
        } else {
            SetWarning(true);
            const auto now = static_cast<float>(engine::Time::time());
            // While time stays low the sound repeats, but only after more than 30 seconds of game
            // time: played at 100, it waits until past 130.
            if (now - lastTime > 30) {
                lastTime = now;
                SoundBase::PlaySound("timeOut");
            }
        }
        return;
    }
    txt->text = fmt::format("{}", lm->Limit);
    transform().localScale = {1, 1, 1};
    if (lm->Limit > 5) {
        // Rising above 5 moves arms the sound again. Going 6, 5, 4 plays it once, at 5; if the
        // limit then grows to 9, the next drop to 5 plays it again.
        alert = false;
        SetWarning(false);
    } else {
        SetWarning(true);
        if (!alert) {
            alert = true;
            SoundBase::PlaySound("alert");
        }
    }
}

void Counter_::Update() {
    if (!txt) txt = GetComponent<engine::Text>();
    if (!txt) return;
    const std::string& name = gameObject().name;
    engine::KeyValueStore& store = engine::Engine::Get().Store();
    LevelManager* lm = LevelManager::THIS;
    if (name == "Score") {
        txt->text = fmt::format("{}", LevelManager::Score);
    } else if (name == "BestScore") {
        // The best score is stored per level: with OpenLevel at 12 the key is "Score12".
        txt->text = fmt::format("Best score: {}", store.GetInt(fmt::format("Score{}", store.GetInt("OpenLevel"))));
    } else if (name == "Limit") {
        WriteLimit();
    } else if (name == "TargetBlocks") {
        if (lm) txt->text = fmt::format("{}", lm->TargetBlocks);
    } else if (name == "TargetIngr1") {
        if (lm) txt->text = fmt::format("{}", lm->ingrCountTarget[0]);
    } else if (name == "TargetIngr2") {
        if (lm) txt->text = fmt::format("{}", lm->ingrCountTarget[1]);
    } else if (name == "Lifes") {
        if (InitScript::Instance) txt->text = fmt::format("{}", InitScript::Instance->GetLife());
    } else if (name == "Coins") {
        txt->text = fmt::format("{}", InitScript::Coins);
    } else if (name == "TargetScore") {
        if (lm) txt->text = fmt::format("{}", lm->star1);
    } else if (name == "Level") {
        txt->text = fmt::format("{}", store.GetInt("OpenLevel"));
    } else if (name == "TargetDescription1") {
        const std::vector<std::string>& texts = ui::Hooks().targetDiscriptions;
        // The switch below indexes entries 0 to 3, so a shorter list leaves the label as it is.
        if (!lm || texts.size() < 4) return;
        switch (lm->target) {
            case Target::SCORE: txt->text = Replace(texts[0], "%n", fmt::format("{}", lm->star1)); break;
            case Target::BLOCKS: txt->text = texts[1]; break;
            case Target::INGREDIENT: txt->text = texts[2]; break;
            case Target::COLLECT: txt->text = texts[3]; break;
        }
    }
}

}  // namespace game
