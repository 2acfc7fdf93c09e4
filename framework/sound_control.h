// The store of music and sound effects: every file below the music and
// effect folders, loaded once at start-up and played by bare file name
// ("bgm_title.ogg", "se_select.wav"). Music and effects have separate keys.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Vamt {

class SoundControl {
 public:
  // Music key -> kit sound handle. Public: scenes set loop points and
  // volumes on these handles themselves.
  std::map<std::string, int, std::less<>> bgmHandles;

  // Load every "mp3", "wav" and "ogg" file below the folder of `pattern`
  // ("data/sound/BGM/*"), sub-folders included; the first file found under a
  // name wins. The kit's result of ending the search, or -1 when the folder
  // cannot be searched (nothing is loaded and nothing is reported).
  int LoadBGMFolder(std::string_view pattern);
  int LoadSEFolder(std::string_view pattern);

  // Loads the file under `key` unless the key is already held. A file that
  // fails to load is kept with the kit's failure handle -1.
  void LoadBGM(std::string_view key, const std::string& path);
  void LoadSE(std::string_view key, const std::string& path);

  // Starts the music looped from its start unless it is playing; called
  // every frame by scenes that keep their music running. An unknown key is
  // reported once.
  void PlayBGM(std::string_view key);
  // The kit handle of a music key, or -1 when the store does not hold it
  // (reported once, like PlayBGM; the key is never added).
  int FindBGM(std::string_view key) const;
  void StopBGM(std::string_view key);
  // Plays the effect once from its start, in the background (up to three
  // plays of one effect overlap). An unknown key is reported once.
  void PlaySE(std::string_view key);

 private:
  std::map<std::string, int, std::less<>> seHandles_;
};

}  // namespace Vamt
