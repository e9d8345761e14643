# The designers' configs, game.cfg and ads.cfg, and the one number reader they share.
add_fuzz_target(config_fuzz ${CMAKE_CURRENT_SOURCE_DIR}/config_fuzz.cpp ${ROOT}/game/core/game_config.cpp
                ${ROOT}/game/ads/ads_config.cpp ${ROOT}/game/rules/game_state.cpp
                ${ROOT}/engine/core/resources.cpp ${ROOT}/engine/core/file_reading.cpp)
