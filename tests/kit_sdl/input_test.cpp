// Keyboard input through pushed SDL events, the modal text input, and the
// window close.
#include <SDL.h>

#include <string>

#include "kit/kit.h"
#include "kit/sdl/sdl_test_hooks.h"
#include "sdl_fixture.h"

namespace kit::testing {
namespace {

using kit::test::PushKey;
using kit::test::PushQuit;
using kit::test::PushText;
using InputTest = SdlKitTest;

// Each case presses and then releases one key, pumping between the two. While the key is held,
// only its own pad bit is set; F12 and Return give no pad bit. GetAnyInput still reports 1 for
// every held key, and both values drop back to 0 after the release.
TEST_F(InputTest, PushedKeysGiveThePadBits) {
  const struct {
    SDL_Scancode key;
    int bits;
  } cases[] = {
      {SDL_SCANCODE_DOWN, kPadDown},   {SDL_SCANCODE_KP_2, kPadDown},
      {SDL_SCANCODE_LEFT, kPadLeft},   {SDL_SCANCODE_KP_4, kPadLeft},
      {SDL_SCANCODE_RIGHT, kPadRight}, {SDL_SCANCODE_KP_6, kPadRight},
      {SDL_SCANCODE_UP, kPadUp},       {SDL_SCANCODE_KP_8, kPadUp},
      {SDL_SCANCODE_Z, kPadZ},         {SDL_SCANCODE_X, kPadX},
      {SDL_SCANCODE_C, kPadC},         {SDL_SCANCODE_A, kPadA},
      {SDL_SCANCODE_S, kPadS},         {SDL_SCANCODE_D, kPadD},
      {SDL_SCANCODE_Q, kPadQ},         {SDL_SCANCODE_W, kPadW},
      {SDL_SCANCODE_ESCAPE, kPadEsc},  {SDL_SCANCODE_SPACE, kPadSpace},
      {SDL_SCANCODE_F12, 0},           {SDL_SCANCODE_RETURN, 0},
  };
  for (const auto& c : cases) {
    PushKey(c.key, true);
    // 0 means no quit has been seen; once a quit is pumped, every later call returns -1.
    ASSERT_EQ(PumpMessages(), 0);
    EXPECT_EQ(GetPadState(kPadKeyboardAndPad1), c.bits) << SDL_GetScancodeName(c.key);
    EXPECT_EQ(GetAnyInput(), 1) << SDL_GetScancodeName(c.key);
    PushKey(c.key, false);
    ASSERT_EQ(PumpMessages(), 0);
    EXPECT_EQ(GetPadState(kPadKeyboardAndPad1), 0) << SDL_GetScancodeName(c.key);
    EXPECT_EQ(GetAnyInput(), 0) << SDL_GetScancodeName(c.key);
  }
}

// The pad state is the OR of the bits of every held key. F12 has no pad bit, but IsKeyDown reports
// it through the key table.
TEST_F(InputTest, HeldKeysCombineAndF12IsAKey) {
  PushKey(SDL_SCANCODE_LEFT, true);
  PushKey(SDL_SCANCODE_Z, true);
  PushKey(SDL_SCANCODE_F12, true);
  PumpMessages();
  EXPECT_EQ(GetPadState(kPadKeyboardAndPad1), kPadLeft | kPadZ);
  EXPECT_NE(IsKeyDown(kKeyF12), 0);
  // Losing the focus lets go of every key.
  SDL_Event focus{};
  // There is no push hook for window events, so the focus-lost event is built in a zero-filled
  // SDL_Event and pushed directly.
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  PumpMessages();
  EXPECT_EQ(GetPadState(kPadKeyboardAndPad1), 0);
  EXPECT_EQ(IsKeyDown(kKeyF12), 0);
}

TEST_F(InputTest, QuitIsStickyInPumpMessages) {
  ASSERT_EQ(PumpMessages(), 0);
  PushQuit();
  // The second call has no new quit to read, so a -1 here shows the quit state persists.
  EXPECT_EQ(PumpMessages(), -1);
  EXPECT_EQ(PumpMessages(), -1);
}

// One typed case: push queues its events before InputTextLine runs, cancelAllowed is passed
// straight through, and result and text are the return value and buffer contents the case expects.
struct TypedCase {
  const char* name;
  void (*push)();
  int cancelAllowed;
  int result;
  const char* text;
};

TEST_F(InputTest, TextInputLine) {
  const TypedCase cases[] = {
      {"ten letters, Enter",
       [] {
         // Ten letters with a limit of 8 keep only the first eight, "ABCDEFGH", in the 9-byte
         // buffer.
         PushText("ABCDEFGHIJ");
         PushKey(SDL_SCANCODE_RETURN, true);
       },
       1, 0, "ABCDEFGH"},
      {"one event per letter, keypad Enter",
       [] {
         for (const char* c : {"a", "b", "c"}) PushText(c);
         PushKey(SDL_SCANCODE_KP_ENTER, true);
       },
       1, 0, "abc"},
      {"Backspace",
       [] {
         PushText("AB");
         PushKey(SDL_SCANCODE_BACKSPACE, true);
         PushText("C");
         PushKey(SDL_SCANCODE_RETURN, true);
       },
       1, 0, "AC"},
      {"only printable ASCII", [] {
         // The non-ASCII bytes and the tab are dropped, while the space is kept, leaving "x y".
         PushText("\xC3\xA9x\t y");
         PushKey(SDL_SCANCODE_RETURN, true);
       },
       1, 0, "x y"},
      {"Enter on an empty line", [] { PushKey(SDL_SCANCODE_RETURN, true); }, 1, 0, ""},
      {"Esc", [] {
         // With cancelling allowed, Esc returns 2 and discards what was typed, so the buffer holds
         // "".
         PushText("AB");
         PushKey(SDL_SCANCODE_ESCAPE, true);
       },
       1, 2, ""},
      {"Esc when cancelling is not allowed", [] {
         // With cancelAllowed 0, Esc is ignored and the line goes on to take "Z".
         PushKey(SDL_SCANCODE_ESCAPE, true);
         PushText("Z");
         PushKey(SDL_SCANCODE_RETURN, true);
       },
       0, 0, "Z"},
      {"nothing typed (headless)", [] {}, 1, 2, ""},
  };
  const int font = MakeFont(64);
  ASSERT_EQ(SetInputFont(font), 0);
  SetInputCursorBlink(1);
  for (const TypedCase& c : cases) {
    c.push();
    // The buffer starts as "junk", so each expected text, including "", shows that InputTextLine
    // overwrote it.
    char buffer[9] = "junk";
    // The line is drawn at 185,240 and holds at most 8 characters.
    EXPECT_EQ(InputTextLine(185, 240, 8, buffer, c.cancelAllowed), c.result) << c.name;
    EXPECT_STREQ(buffer, c.text) << c.name;
    // Pumping afterwards still returns 0: the typed events leave no quit behind.
    EXPECT_EQ(PumpMessages(), 0) << c.name;
  }
}

TEST_F(InputTest, TextInputLeavesThePictureAsItWas) {
  // 0xFFFF0000 is opaque red in ARGB.
  const int image = LoadImageFile(WriteSolidPng("red.png", 8, 8, 0xFFFF0000).c_str());
  DrawImage(185, 240, image, 1);
  Read();
  // Read fills pixels_ from the window; this copy is what the picture must match after the input.
  const std::vector<uint32_t> before = pixels_;
  SetInputFont(MakeFont(64));
  PushText("AB");
  PushKey(SDL_SCANCODE_X, true);
  PushKey(SDL_SCANCODE_RETURN, true);
  char buffer[9];
  EXPECT_EQ(InputTextLine(185, 240, 8, buffer, 1), 0);
  Read();
  EXPECT_EQ(pixels_, before);
  // Keys pressed during the input reach the key table.
  EXPECT_EQ(GetPadState(kPadKeyboardAndPad1), kPadX);
}

TEST_F(InputTest, WindowCloseEndsTheInput) {
  PushText("AB");
  // The quit arrives while text is queued; InputTextLine returns -1 instead of a result. The pump
  // and the second InputTextLine call that follow also return -1, because the quit persists.
  PushQuit();
  char buffer[9];
  EXPECT_EQ(InputTextLine(185, 240, 8, buffer, 1), -1);
  EXPECT_EQ(PumpMessages(), -1);
  EXPECT_EQ(InputTextLine(185, 240, 8, buffer, 1), -1);
}

}  // namespace
}  // namespace kit::testing

namespace kit::testing {
namespace {

// A pad plugged in while the kit runs (SDL's virtual joystick): its stick,
// hat and buttons give the button bits; unplugging it clears them.
TEST_F(SdlKitTest, PadControlsGiveThePadBits) {
  // The virtual device is a game controller with 2 axes, 24 buttons and 1 hat.
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 24, 1);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* pad = SDL_JoystickOpen(index);
  ASSERT_NE(pad, nullptr);
  // bitsWith applies one control, reads the bits, then centres the axes and hat and releases every
  // button, checking that the state returns to 0 before the next case.
  const auto bitsWith = [&](auto set) {
    set();
    PumpMessages();
    const int bits = GetPadState(kPadKeyboardAndPad1);
    SDL_JoystickSetVirtualAxis(pad, 0, 0);
    SDL_JoystickSetVirtualAxis(pad, 1, 0);
    SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_CENTERED);
    for (int i = 0; i < 24; ++i) SDL_JoystickSetVirtualButton(pad, i, 0);
    PumpMessages();
    EXPECT_EQ(GetPadState(kPadKeyboardAndPad1), 0);
    return bits;
  };
  EXPECT_EQ(bitsWith([&] { SDL_JoystickSetVirtualAxis(pad, 0, -20000); }), kPadLeft);
  EXPECT_EQ(bitsWith([&] { SDL_JoystickSetVirtualAxis(pad, 0, 20000); }), kPadRight);
  EXPECT_EQ(bitsWith([&] { SDL_JoystickSetVirtualAxis(pad, 1, -20000); }), kPadUp);
  EXPECT_EQ(bitsWith([&] { SDL_JoystickSetVirtualAxis(pad, 1, 20000); }), kPadDown);
  // 10000 on an axis stays inside the dead zone, while 20000 crosses it.
  EXPECT_EQ(bitsWith([&] { SDL_JoystickSetVirtualAxis(pad, 0, 10000); }), 0);  // dead zone
  EXPECT_EQ(bitsWith([&] { SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_RIGHTUP); }), kPadRight | kPadUp);
  EXPECT_EQ(bitsWith([&] { SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_LEFTDOWN); }), kPadLeft | kPadDown);
  for (int button : {0, 1, 5, 23}) {
    EXPECT_EQ(bitsWith([&] { SDL_JoystickSetVirtualButton(pad, button, 1); }), 1 << (4 + button))
        << "button " << button;
  }
  // The pad alone (selector 1) and the keyboard alone (0x1000).
  SDL_JoystickSetVirtualButton(pad, 0, 1);
  PushKey(SDL_SCANCODE_X, true);
  PumpMessages();
  EXPECT_EQ(GetPadState(0x0001), kPadZ);
  EXPECT_EQ(GetPadState(0x1000), kPadX);
  EXPECT_EQ(GetPadState(kPadKeyboardAndPad1), kPadZ | kPadX);
  PushKey(SDL_SCANCODE_X, false);

  // Unplugged: nothing from the pad any more.
  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(index);
  PumpMessages();
  EXPECT_EQ(GetPadState(kPadKeyboardAndPad1), 0);
}

}  // namespace
}  // namespace kit::testing
