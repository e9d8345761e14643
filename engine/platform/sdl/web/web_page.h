#pragma once
// The page the browser build runs in: the browser's persistent storage under a folder of the
// file system, the page being hidden and shown again, the phone's back gesture, and the first
// touch that unlocks sound and may take the page full screen.
#include <functional>
#include <string>

namespace engine::web {

// Mounts the browser's persistent storage (IndexedDB) at `folder` and starts reading back what
// it keeps there; asks the browser to keep it through storage pressure. Reading is
// asynchronous: poll PersistentFolderReady before using the folder.
void MountPersistentFolder(const std::string& folder);
bool PersistentFolderReady();
// Empty when the storage was read; otherwise why it could not be (the folder then works for
// this visit only).
std::string PersistentFolderProblem();

// Writes the folder back to the browser's storage; a write asked for while one is under way
// follows it. `kept` is called with an empty text once a write went through, or with the
// reason it failed (quota, private browsing). A callback: the page answers later.
void KeepPersistentFolder();
void OnKept(std::function<void(const std::string& problem)> kept);

// The page hidden (tab switched, screen off, app sent home) or shown again: called at once,
// while the page can still run, so the game can pause and save before it is frozen. A callback:
// the browser calls it between frames.
void OnHidden(std::function<void(bool hidden)> hidden);

// Registers the back gesture (a history entry the game keeps, turned into the back key),
// touch-first behaviour over the canvas and the first-touch unlocking.
void ListenToPage();

}  // namespace engine::web
