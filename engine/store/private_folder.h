#pragma once
// The player's data is theirs alone: the folders the game creates for it are readable by the
// player only (0700) and a store file it creates is 0600. Folders that already exist keep
// the permissions they have (the player may have chosen one with --save on purpose).
#include <string>

namespace engine {

// Creates `folder` and any missing parents with mode 0700. False with a reason when it cannot.
bool CreatePrivateFolder(const std::string& folder, std::string& problem);
// Creates an empty file with mode 0600 when `path` does not exist yet; nothing otherwise.
void CreatePrivateFile(const std::string& path);

}  // namespace engine
