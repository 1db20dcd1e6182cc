#pragma once
// Writes every sound the game loads as a template with a one-second silent clip
// under root, so level and HUD fixtures run without the real audio.
#include <filesystem>

void WriteStandInSounds(const std::filesystem::path& root);
