#pragma once
// The player's "Sound" and "Music" switches. They act on playback only through
// the volume, 0 or 1, of the effects source and of the source on the object
// "Music": a switched-off sound is still played, silently.
namespace game {

// The effects source's volume, and the "Music" object's source volume (1 with
// no such source).
float EffectsVolume();
void SetEffectsVolume(float volume);
float MusicVolume();
void SetMusicVolume(float volume);

// Settings popup toggles: volume to 1 or 0 at once, the profile's sound or
// music flag, the volume stored as an integer and saved. soundIsOn is left
// alone. Return the stored value.
int SettingsSoundSwitch(bool on);
int SettingsMusicSwitch(bool on);

// Main menu sound toggle: effects volume at once, the profile's flag (when a
// profile exists), stored and saved, then soundIsOn = (stored value != 0).
// Returns the stored value.
int MainMenuSoundSwitch(bool on);
// Main menu music toggle: only the profile's flag (when a profile exists) and
// the stored value, saved; the volume follows the next time the profile starts.
// Returns the stored value.
int MainMenuMusicSwitch(bool on);
// End of the main menu's loading: soundIsOn from the stored "Sound", on when it
// is missing.
void MainMenuLoadSoundIsOn();

}  // namespace game
