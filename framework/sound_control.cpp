/*
 * Keeps music and effects in two key-to-handle maps filled by folder walks, and plays, finds or
 * stops them by key. Missing keys are logged through WarnOnce sites: one shared by the music
 * paths, one for effects.
 */
#include "framework/sound_control.h"

#include "framework/data_folder_walk.h"
#include "framework/warn_once.h"
#include "kit/kit.h"

namespace Vamt {

namespace {

constexpr const char* kMissingSoundWarning = "Caution!! %sが見つかりません\n";

bool IsSoundFileName(std::string_view name) { return HasExtension(name, {"mp3", "wav", "ogg"}); }

// One report per missing music key, whichever use met it first.
void WarnMissingMusic(std::string_view key) {
  static WarnOnce site(kMissingSoundWarning);
  site.Warn(key);
}

}  // namespace

int SoundControl::LoadBGMFolder(std::string_view pattern) {
  // Passes the walk's result through unchanged; files without a sound extension are skipped.
  return WalkDataFolder(pattern, [this](std::string_view name, const std::string& path) {
    if (IsSoundFileName(name)) LoadBGM(name, path);
  });
}

int SoundControl::LoadSEFolder(std::string_view pattern) {
  return WalkDataFolder(pattern, [this](std::string_view name, const std::string& path) {
    if (IsSoundFileName(name)) LoadSE(name, path);
  });
}

void SoundControl::LoadBGM(std::string_view key, const std::string& path) {
  if (bgmHandles.find(key) != bgmHandles.end()) return;
  const int handle = kit::LoadMusic(path.c_str());
  if (handle == -1) WarnUnreadableDataFile(path);
  // The failed handle is stored too, so a second load under that key is skipped rather than
  // retried.
  bgmHandles.emplace(std::string(key), handle);
}

void SoundControl::LoadSE(std::string_view key, const std::string& path) {
  if (seHandles_.find(key) != seHandles_.end()) return;
  const int handle = kit::LoadSoundEffect(path.c_str(), 3, -1);
  if (handle == -1) WarnUnreadableDataFile(path);
  seHandles_.emplace(std::string(key), handle);
}

int SoundControl::FindBGM(std::string_view key) const {
  const auto it = bgmHandles.find(key);
  if (it == bgmHandles.end()) {
    WarnMissingMusic(key);
    // This is the same -1 that a stored failed load returns, so callers cannot tell a missing key
    // from an unreadable file.
    return -1;
  }
  return it->second;
}

void SoundControl::PlayBGM(std::string_view key) {
  const auto it = bgmHandles.find(key);
  if (it == bgmHandles.end()) {
    WarnMissingMusic(key);
    return;
  }
  // A playing piece (1) and a bad handle (-1) are left alone.
  if (kit::IsSoundPlaying(it->second) == 0) {
    kit::PlaySoundHandle(it->second, kit::kPlayLoop, 1);
  }
}

void SoundControl::StopBGM(std::string_view key) {
  const auto it = bgmHandles.find(key);
  // An unknown key is ignored without a report.
  if (it != bgmHandles.end()) kit::StopSoundHandle(it->second);
}

void SoundControl::PlaySE(std::string_view key) {
  const auto it = seHandles_.find(key);
  if (it == seHandles_.end()) {
    // This site is separate from the music one, so an effect key is reported apart from a music
    // key of the same name.
    static WarnOnce site(kMissingSoundWarning);
    site.Warn(key);
    return;
  }
  kit::PlaySoundHandle(it->second, kit::kPlayBackground, 1);
}

}  // namespace Vamt
