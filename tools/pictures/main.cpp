// Renders the pictures of the game for its README, as a player sees them:
// the title's press screen and its main menu, a run of "オリジナル" and a run
// of "フォーミュラ" some seconds in, the game-over screen with its nutrition
// table, and the window full screen on a 1280 x 1024 display (the Formula
// run enlarged, with its bars). It starts the game as usual (the start-up,
// then the title) on the SDL back end without a display, walks through the
// menus and plays the runs with keys pushed through the event queue, and
// saves the screen.
// Every run takes a fixed seed and fixed keys, so the pictures come out the
// same each time. Run it in a folder that holds the game's data/; it reads no
// save/ and leaves its records in that folder.
//
//   tavrinek-pictures <output folder>
//
// writes title.png, menu.png, play-original.png, play-formula.png,
// game-over.png and full-screen.png into the output folder.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/frame_loop.h"
#include "game/frontend/title.h"
#include "game/frontend/title_menus.h"
#include "game/play/player/player.h"
#include "game/play/run/zorvel_scene.h"
#include "game/startup/preview.h"
#include "game/state/game_context.h"
#include "game/state/run_seed.h"
#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/sdl/sdl_test_hooks.h"
#include "tools/headless/exercise_script.h"
#include "tools/headless/headless_run.h"

namespace fs = std::filesystem;

namespace {

// The seed of both runs, and how far into each run its picture is taken.
constexpr int32_t kSeed = 2;
constexpr int32_t kLevel = 2;  // all seven kinds of enemy
constexpr int kOriginalFrames = 560;
constexpr int kFormulaFrames = 420;
// Game over's count-down when the nutrition table stands complete (its last
// row shows below -260) and the closing line has come, before name entry.
constexpr int64_t kTableShownBelow = -300;
constexpr int64_t kNameEntryBelow = -640;
constexpr int kRunFramesMax = 60 * 60 * 10;

// The keys that a run's held buttons stand for.
constexpr struct {
  int button;
  SDL_Scancode key;
} kButtonKeys[] = {
    {kit::kPadUp, SDL_SCANCODE_UP},       {kit::kPadDown, SDL_SCANCODE_DOWN},
    {kit::kPadLeft, SDL_SCANCODE_LEFT},   {kit::kPadRight, SDL_SCANCODE_RIGHT},
    {kit::kPadZ, SDL_SCANCODE_Z},         {kit::kPadX, SDL_SCANCODE_X},
};

// The game's own frame loop, with keys typed and held as a player does.
class Game {
 public:
  Game() : loop_(std::make_unique<Preview>()) {}

  bool Frame() { return loop_.Frame(); }
  bool Frames(int n) {
    for (int i = 0; i < n; ++i) {
      if (!Frame()) return false;
    }
    return true;
  }
  // A key pressed for one frame, as typed on the keyboard: it goes down at
  // the end of one frame, is seen in the next and goes up after it.
  bool Press(SDL_Scancode key) {
    kit::test::PushKey(key, true);
    if (!Frame()) return false;
    kit::test::PushKey(key, false);
    return Frame();
  }
  // Holds exactly the keys of these buttons from the next frame on.
  void Hold(int buttons) {
    for (const auto& [button, key] : kButtonKeys) {
      if ((buttons & button) != (held_ & button)) kit::test::PushKey(key, (buttons & button) != 0);
    }
    held_ = buttons;
  }

  template <typename T>
  T* Running() const {
    return dynamic_cast<T*>(loop_.Running());
  }

 private:
  FrameLoop loop_;
  int held_ = 0;
};

// The screen as the last frame drew it.
bool Save(const fs::path& path) {
  if (kit::SaveScreenToPng(0, 0, 640, 480, path.c_str(), -1) != 0) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

// The window as a full-screen one of width x height shows the last frame.
bool SaveWindow(const fs::path& path, int width, int height) {
  kit::test::ResizeWindow(width, height);
  kit::FlipScreen();
  int w = 0, h = 0;
  std::vector<uint32_t> pixels = kit::test::ReadWindow(&w, &h);
  SDL_Surface* shown = pixels.size() == static_cast<size_t>(width) * height && w == width
                           ? SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4,
                                                                SDL_PIXELFORMAT_RGB888)
                           : nullptr;
  const bool saved = shown && IMG_SavePNG(shown, path.c_str()) == 0;
  SDL_FreeSurface(shown);
  if (!saved) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return saved;
}

// Moves the title's cursor to an item of the menu shown and chooses it.
bool Choose(Game& game, int32_t item) {
  Title* title = game.Running<Title>();
  if (title == nullptr) return false;
  while (title->Cursor() != item) {
    if (!game.Press(title->Cursor() < item ? SDL_SCANCODE_DOWN : SDL_SCANCODE_UP)) return false;
  }
  return game.Press(SDL_SCANCODE_Z);
}

// From the title's mode menu into a new run of the mode at kLevel.
ZorvelScene* StartRun(Game& game, int32_t mode) {
  Title* title = game.Running<Title>();
  if (title == nullptr || title->State() != kTitleModeMenu) return nullptr;
  if (!Choose(game, mode) || !Choose(game, kLevel)) return nullptr;
  // The start animation, then the run.
  for (int frame = 0; frame < 120 && game.Running<Title>() != nullptr; ++frame) {
    if (!game.Frame()) return nullptr;
  }
  return game.Running<ZorvelScene>();
}

// The held buttons of the exercise script, frame by frame.
std::vector<int> RunButtons(int32_t mode, int frames) {
  std::vector<int> buttons;
  std::istringstream lines(ExerciseScript(mode, frames));
  for (std::string line; std::getline(lines, line);) buttons.push_back(ParseHeldButtons(line).value_or(0));
  return buttons;
}

// Plays `frames` frames of the run with the exercise script's keys; false
// when the player died on the way or the program ended.
bool Play(Game& game, ZorvelScene& run, int32_t mode, int frames) {
  const std::vector<int> buttons = RunButtons(mode, frames);
  for (int frame = 0; frame < frames; ++frame) {
    game.Hold(buttons[frame]);
    if (!game.Frame() || run.GetPlayer()->dead) return false;
  }
  game.Hold(0);
  return true;
}

// Plays through the game and saves the pictures into `out`.
bool RenderPictures(Game& game, const fs::path& out) {
  // The start-up's frame, then a second of the press screen.
  if (!game.Frames(61) || !Save(out / "title.png")) return false;
  // Z: the player runs to its place in 10 frames; the arrow swings.
  if (!game.Press(SDL_SCANCODE_Z) || !game.Frames(30) || !Save(out / "menu.png")) return false;
  if (!Choose(game, kMainStart)) return false;

  ZorvelScene* run = StartRun(game, Original);
  if (run == nullptr) {
    std::fprintf(stderr, "the Original run did not start\n");
    return false;
  }
  if (!Play(game, *run, Original, kOriginalFrames)) {
    std::fprintf(stderr, "the Original run ended before its picture\n");
    return false;
  }
  if (!Save(out / "play-original.png")) return false;
  // Without keys the player rides the ships until an enemy reaches it.
  for (int frame = 0; frame < kRunFramesMax && !run->GetPlayer()->dead; ++frame) {
    if (!game.Frame()) return false;
  }
  if (!run->GetPlayer()->dead) {
    std::fprintf(stderr, "the Original run did not end\n");
    return false;
  }
  while (!run->IsGameOverStarted() || run->CountDown() >= kTableShownBelow) {
    if (!game.Frame()) return false;
  }
  if (!Save(out / "game-over.png")) return false;
  // A first run is a new record: name entry opens in the frame whose
  // count-down passes kNameEntryBelow, and Esc, typed just before it,
  // leaves it without a replay, back to the title's mode menu.
  while (run->CountDown() - 3 >= kNameEntryBelow) {
    if (!game.Frame()) return false;
  }
  kit::test::PushKey(SDL_SCANCODE_ESCAPE, true);
  kit::test::PushKey(SDL_SCANCODE_ESCAPE, false);
  for (int frame = 0; frame < 600 && game.Running<ZorvelScene>() != nullptr; ++frame) {
    if (!game.Frame()) return false;
  }

  run = StartRun(game, Formula);
  if (run == nullptr) {
    std::fprintf(stderr, "the Formula run did not start\n");
    return false;
  }
  if (!Play(game, *run, Formula, kFormulaFrames)) {
    std::fprintf(stderr, "the Formula run ended before its picture\n");
    return false;
  }
  return Save(out / "play-formula.png") && SaveWindow(out / "full-screen.png", 1280, 1024);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const fs::path out = argv[1];
  kit::SdlOptions options;
  options.headless = true;
  kit::SetSdlOptions(options);
  kit::InstallBackend(kit::MakeSdlBackend());
  ForceRunSeed(kSeed);

  bool ok = false;
  {
    Game game;
    ok = RenderPictures(game, out);
  }  // the running scene goes before the kit ends
  kit::EndPlatform();
  return ok ? 0 : 1;
}
