// Every operation that takes a handle refuses 0, -1, a handle of another kind
// and a deleted handle with -1, and does nothing.
#include <SDL.h>

#include <functional>

#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/log.h"
#include "kit/sdl/sdl_test_hooks.h"
#include "sdl_fixture.h"
#include "support/scoped_environment.h"

namespace kit::testing {
namespace {

using HandlesTest = SdlKitTest;

enum class Kind { Image, Font, Sound };

struct Operation {
  const char* name;
  Kind kind;
  std::function<int(int)> call;
};

TEST_F(HandlesTest, BadHandlesAreRefusedWithoutEffect) {
  const int image = LoadImageFile(WriteSolidPng("red.png", 4, 4, 0xFFFF0000).c_str());
  const int font = MakeFont(20);
  const int sound = LoadSoundEffect(WriteWav("se.wav", 4410).c_str(), 3, -1);
  const int deadImage = LoadImageFile(WriteSolidPng("dead.png", 4, 4, 0xFFFF0000).c_str());
  const int deadFont = MakeFont(16);
  ASSERT_GT(image, 0);
  ASSERT_GT(font, 0);
  ASSERT_GT(sound, 0);
  ASSERT_EQ(DeleteImage(deadImage), 0);
  ASSERT_EQ(DeleteFont(deadFont), 0);
  // Sounds are only deleted all at once: a slot never issued stands in.
  const int deadSound = sound + 100;

  int w = 77, h = 77;
  const Operation operations[] = {
      {"GetImageSize", Kind::Image, [&](int hd) { return GetImageSize(hd, &w, &h); }},
      {"DrawImage", Kind::Image, [](int hd) { return DrawImage(10, 10, hd, 1); }},
      {"DrawImageRotated", Kind::Image, [](int hd) { return DrawImageRotated(10, 10, 1.0, 0.0, hd, 1, 0); }},
      {"DrawImageCellRotated", Kind::Image,
       [](int hd) { return DrawImageCellRotated(10, 10, 0, 0, 2, 2, 1.0, 0.0, hd, 1, 0); }},
      {"DrawImageStretched", Kind::Image, [](int hd) { return DrawImageStretched(0, 0, 9, 9, hd, 1); }},
      {"CaptureScreen", Kind::Image, [](int hd) { return CaptureScreen(0, 0, 640, 480, hd, 1); }},
      {"DeleteImage", Kind::Image, [](int hd) { return DeleteImage(hd); }},
      {"DrawTextWithFont", Kind::Font, [](int hd) { return DrawTextWithFont(10, 10, "AB", 0xFFFFFF, hd, 0xFFFFFF); }},
      {"GetTextWidth", Kind::Font, [](int hd) { return GetTextWidth("AB", 2, hd); }},
      {"SetInputFont", Kind::Font, [](int hd) { return SetInputFont(hd); }},
      {"DeleteFont", Kind::Font, [](int hd) { return DeleteFont(hd); }},
      {"GetSoundLength", Kind::Sound, [](int hd) { return GetSoundLength(hd); }},
      {"PlaySoundHandle", Kind::Sound, [](int hd) { return PlaySoundHandle(hd, kPlayBackground, 1); }},
      {"IsSoundPlaying", Kind::Sound, [](int hd) { return IsSoundPlaying(hd); }},
      {"StopSoundHandle", Kind::Sound, [](int hd) { return StopSoundHandle(hd); }},
      {"SetSoundLoopPoint", Kind::Sound, [](int hd) { return SetSoundLoopPoint(3648, hd); }},
      {"SetSoundVolume", Kind::Sound, [](int hd) { return SetSoundVolume(180, hd); }},
  };
  for (const Operation& op : operations) {
    const int wrongKind = op.kind == Kind::Image ? font : image;
    const int dead = op.kind == Kind::Image ? deadImage : op.kind == Kind::Font ? deadFont : deadSound;
    for (int bad : {0, -1, wrongKind, dead}) {
      EXPECT_EQ(op.call(bad), -1) << op.name << "(" << std::hex << bad << ")";
    }
  }
  // Nothing happened: nothing drawn, outputs untouched, the live objects
  // still there and the sound silent.
  Read();
  EXPECT_TRUE(AllBlack());
  EXPECT_EQ(w, 77);
  EXPECT_EQ(h, 77);
  EXPECT_EQ(GetImageSize(image, &w, &h), 0);
  EXPECT_EQ(w, 4);
  EXPECT_GT(GetTextWidth("AB", 2, font), 0);
  EXPECT_EQ(IsSoundPlaying(sound), 0);
}

TEST(SdlBackendLife, EndIsSafeTwiceAndAfterAFailedStart) {
  SdlOptions options;
  options.headless = true;
  SetSdlOptions(options);
  {
    // A video driver that does not exist makes the start fail.
    const test_support::ScopedEnvironment video("SDL_VIDEODRIVER", "no-such-driver");
    std::unique_ptr<Backend> failing = MakeSdlBackend();
    EXPECT_EQ(failing->Start(ScreenSettings{}), -1);
    failing->End();
    failing->End();
  }

  std::unique_ptr<Backend> backend = MakeSdlBackend();
  ASSERT_EQ(backend->Start(ScreenSettings{}), 0);
  EXPECT_EQ(backend->ClearScreen(), 0);
  backend->End();
  backend->End();
  EXPECT_EQ(backend->ClearScreen(), -1);
  EXPECT_EQ(backend->FlipScreen(), -1);
  EXPECT_EQ(backend->PumpMessages(), -1);
  EXPECT_EQ(backend->DeleteFont(0x03000001), -1);
}

// The end of the kit can be begun again while it runs (the exit handlers do
// it when Xlib ends the process on a display lost during the end): the
// second does nothing, and the first finishes. Here the window, shown, tells
// that it hides while it is destroyed, and that begins the second end.
TEST(SdlBackendLife, AnEndBegunDuringTheEndDoesNothing) {
  const SdlOptions before = GetSdlOptions();
  SdlOptions options;
  options.headless = false;
  SetSdlOptions(options);
  std::unique_ptr<Backend> backend = MakeSdlBackend();
  ASSERT_EQ(backend->Start(ScreenSettings{}), 0);
  int nested = 0;
  struct Watch {
    Backend* backend;
    int* nested;
  } watch{backend.get(), &nested};
  const SDL_EventFilter endAgain = [](void* data, SDL_Event* event) {
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_HIDDEN) {
      auto* w = static_cast<Watch*>(data);
      ++*w->nested;
      w->backend->End();
    }
    return 1;
  };
  SDL_AddEventWatch(endAgain, &watch);
  backend->End();
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(backend->ClearScreen(), -1);
  EXPECT_EQ(SDL_WasInit(0), 0u);
  SetSdlOptions(before);
}

TEST(SdlBackendLife, HeadlessQuestionTakesTheConfiguredAnswer) {
  for (QuestionAnswer answer : {QuestionAnswer::No, QuestionAnswer::Yes, QuestionAnswer::Cancel}) {
    SdlOptions options;
    options.headless = true;
    options.defaultAnswer = answer;
    SetSdlOptions(options);
    EXPECT_EQ(MakeSdlBackend()->AskQuestion("Full screen?", "Tavrinek"), answer);
  }
}

}  // namespace
}  // namespace kit::testing

namespace kit::testing {
namespace {

TEST(SdlBackendLife, WithoutAnAudioDeviceSoundIsOff) {
  kit::test::SetLogFileEnabled(false);
  kit::test::ClearLoggedLines();
  SdlOptions options;
  options.headless = true;
  SetSdlOptions(options);
  InstallBackend(MakeSdlBackend());
  {
    const test_support::ScopedEnvironment audio("SDL_AUDIODRIVER", "no-such-driver");
    ASSERT_EQ(StartPlatform(), 0);
  }
  EXPECT_FALSE(kit::test::SoundIsOpen());
  ASSERT_EQ(kit::test::LoggedLines().size(), 1u);
  EXPECT_EQ(kit::test::LoggedLines()[0].rfind("Caution!! sound is off", 0), 0u);
  EXPECT_EQ(LoadSoundEffect("anything.wav", 3, -1), -1);
  EXPECT_EQ(LoadMusic("anything.ogg"), -1);
  EXPECT_EQ(DeleteAllSounds(), 0);
  EXPECT_EQ(ClearScreen(), 0);  // the rest of the kit works
  EXPECT_EQ(EndPlatform(), 0);
}

}  // namespace
}  // namespace kit::testing
