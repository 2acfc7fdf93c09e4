/*
 * Prepares front-end scene tests on the recording back end and drives scenes frame by frame. SetUp
 * turns off the log file, registers the player picture, enters a scratch folder, resets the game
 * context, loads the title's sounds, pictures and four fonts, and then clears the recorded calls.
 * Frame runs one scene update, follows a hand-over and flips. The readers scan the back end's
 * recorded calls. WriteScoreFile writes masked score blocks for one mode.
 */
#include "front_end_fixture.h"

#include <filesystem>
#include <fstream>

#include "framework/draw_control.h"
#include "framework/font_control.h"
#include "framework/graphic.h"
#include "framework/sound_control.h"
#include "game/state/record_bytes.h"
#include "game/state/score_file.h"
#include "kit/call_log.h"
#include "kit/kit.h"
#include "kit/log.h"

namespace frontend_test {

namespace {

constexpr const char* kEffects[] = {"se_select.wav", "se_over1.wav", "se_landing.wav"};
constexpr const char* kPictures[] = {"title_back.png",   "title_logo2.png", "chip00.png",
                                     "player.png",       "title_press.png", "ranking_arrow.png",
                                     "title_mode_frame.png", "replay_back.png"};

// Returns an empty string when the argument holds no string, so DrawnTexts never throws on other
// argument kinds.
std::string Text(const kit::CallArg& arg) {
  const auto* text = std::get_if<std::string>(&arg);
  return text ? *text : std::string();
}

}  // namespace

void FrontEnd::SetUp() {
  backend_ = &kit::test::UseRecordingBackend();
  kit::test::SetLogFileEnabled(false);
  kit::test::ClearLoggedLines();
  backend_->RegisterImage("player.png", 64, 48);
  folder_.emplace(/*enter=*/true);

  GameContext& c = Context();
  c.isReplay = c.heroReplay = false;
  c.titleEntered = c.mainCursor = c.modeCursor = c.levelCursor = 0;
  MakeRunRecords(c);
  c.playHistory = std::make_shared<PlayHistoryData>();

  c.sound = std::make_shared<Vamt::SoundControl>();
  c.sound->LoadBGM("bgm_title.ogg", "data/sound/BGM/bgm_title.ogg");
  for (const char* effect : kEffects) c.sound->LoadSE(effect, std::string("data/sound/SE/") + effect);
  auto pictures = std::make_shared<Vamt::Graphic>();
  for (const char* picture : kPictures) pictures->LoadGraph(picture, std::string("data/graph/") + picture);
  Vamt::DrawControlRegistry::Instance().SetStore(pictures);
  c.fonts.clear();
  for (int size : {20, 64, 28, 16}) {
    c.fonts.push_back(std::make_shared<Vamt::FontControl>(
        kit::CreateFontToHandle("Test", size, -1, kit::kFontTypeAntialiasedEdge, -1, -1, 0)));
  }
  // Clearing here keeps the loads and font creation above out of each test's call lists, and
  // resets the effect cursor to match.
  ClearCalls();
}

void FrontEnd::TearDown() {
  scene_.reset();
  folder_.reset();
}

void FrontEnd::Start(std::unique_ptr<Vamt::VamtScene> scene) {
  scene_ = std::move(scene);
  scene_->OnEnter();
}

// Counted from the flips so far, so frame 0 is the frame the next Frame call runs before its flip.
void FrontEnd::PressAt(int frame, int bits) { backend_->SetPadAt(backend_->Flips() + frame, bits); }

void FrontEnd::HoldFrom(int frame, int bits) {
  backend_->SetPadFrom(backend_->Flips() + frame, bits);
}

bool FrontEnd::Frame() {
  const bool stays = scene_->Update();
  if (!stays) {
    // Taken only when Update returns false; the successor may be null, which leaves no running
    // scene.
    std::unique_ptr<Vamt::VamtScene> next = scene_->TakeNext();
    scene_ = std::move(next);
  }
  kit::FlipScreen();
  return stays;
}

bool FrontEnd::Keys(const std::vector<int>& keys) {
  for (int key : keys) {
    PressAt(0, key);
    // Each key gets its press frame and one free frame; short-circuiting stops at whichever frame
    // hands over first.
    if (!Frame() || !Frame()) return true;
  }
  return false;
}

std::vector<std::string> FrontEnd::TakeEffects() {
  std::vector<std::string> names;
  const auto& calls = kit::test::RecordedCalls().Calls();
  // effectsSeen_ carries over between calls, so each call returns only newer effects; ClearCalls
  // must reset it because the recorded list is emptied.
  for (; effectsSeen_ < calls.size(); ++effectsSeen_) {
    const kit::Call& call = calls[effectsSeen_];
    // Only PlaySoundHandle calls in background mode count as effects; argument 0 holds the sound
    // handle.
    if (call.name != "PlaySoundHandle" ||
        std::get<int64_t>(call.args[1]) != kit::kPlayBackground) {
      continue;
    }
    const std::string path = backend_->PathOf(static_cast<int>(std::get<int64_t>(call.args[0])));
    names.push_back(std::filesystem::path(path).filename().string());
  }
  return names;
}

std::vector<std::string> FrontEnd::DrawnTexts() const {
  std::vector<std::string> texts;
  for (const kit::Call& call : kit::test::RecordedCalls().Named("DrawTextWithFont")) {
    texts.push_back(Text(call.args[2]));
  }
  return texts;
}

std::vector<std::string> FrontEnd::Calls(const std::string& name) const {
  std::vector<std::string> out;
  for (const kit::Call& call : kit::test::RecordedCalls().Named(name)) out.push_back(call.ToString());
  return out;
}

void FrontEnd::ClearCalls() {
  kit::test::RecordedCalls().Clear();
  effectsSeen_ = 0;
}

void WriteScoreFile(const GameContext& context, int mode, const std::vector<ScoreData>& records,
                    size_t cutTo) {
  RecordWriter out;
  for (const ScoreData& record : records) WriteRecordBlock(out, record, context.ScoreMask);
  std::vector<uint8_t> bytes = out.Bytes();
  // The default cutTo is the largest size_t, so nothing is cut; a smaller value truncates the
  // file, for example to 10 bytes.
  if (cutTo < bytes.size()) bytes.resize(cutTo);
  std::filesystem::create_directories("save");
  std::ofstream(ScoreFilePath(mode), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace frontend_test
