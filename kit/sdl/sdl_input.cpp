// Input: the kit's own key table, filled from key events (so that pushed
// events drive it as real ones do), pad 1 through the raw joystick API with
// hot-plugging, the button bits, and the sticky window-close flag.
#include "kit/sdl/sdl_backend.h"

namespace kit {

namespace {

struct KeyBit {
  SDL_Scancode key;
  int bit;
};

// Keypad digits and arrow keys share a direction bit, so either key, or both at once, set the same
// bit; KeyboardBits ORs every pressed entry together.
constexpr KeyBit kKeyBits[] = {
    {SDL_SCANCODE_KP_2, kPadDown},   {SDL_SCANCODE_DOWN, kPadDown},
    {SDL_SCANCODE_KP_4, kPadLeft},   {SDL_SCANCODE_LEFT, kPadLeft},
    {SDL_SCANCODE_KP_6, kPadRight},  {SDL_SCANCODE_RIGHT, kPadRight},
    {SDL_SCANCODE_KP_8, kPadUp},     {SDL_SCANCODE_UP, kPadUp},
    {SDL_SCANCODE_Z, kPadZ},         {SDL_SCANCODE_X, kPadX},
    {SDL_SCANCODE_C, kPadC},         {SDL_SCANCODE_A, kPadA},
    {SDL_SCANCODE_S, kPadS},         {SDL_SCANCODE_D, kPadD},
    {SDL_SCANCODE_Q, kPadQ},         {SDL_SCANCODE_W, kPadW},
    {SDL_SCANCODE_ESCAPE, kPadEsc},  {SDL_SCANCODE_SPACE, kPadSpace},
};

// The kit's key codes (keyboard scan-code numbering) for IsKeyDown.
struct KeyCode {
  int code;
  SDL_Scancode key;
};

constexpr KeyCode kKeyCodes[] = {
    {0x01, SDL_SCANCODE_ESCAPE}, {0x1C, SDL_SCANCODE_RETURN}, {0x39, SDL_SCANCODE_SPACE},
    {0x2C, SDL_SCANCODE_Z},      {0x2D, SDL_SCANCODE_X},      {0x2E, SDL_SCANCODE_C},
    {0x3B, SDL_SCANCODE_F1},     {0x3C, SDL_SCANCODE_F2},     {0x3D, SDL_SCANCODE_F3},
    {0x3E, SDL_SCANCODE_F4},     {0x3F, SDL_SCANCODE_F5},     {0x40, SDL_SCANCODE_F6},
    {0x41, SDL_SCANCODE_F7},     {0x42, SDL_SCANCODE_F8},     {0x43, SDL_SCANCODE_F9},
    {0x44, SDL_SCANCODE_F10},    {0x57, SDL_SCANCODE_F11},    {kKeyF12, SDL_SCANCODE_F12},
    {0xC8, SDL_SCANCODE_UP},     {0xD0, SDL_SCANCODE_DOWN},   {0xCB, SDL_SCANCODE_LEFT},
    {0xCD, SDL_SCANCODE_RIGHT},
};

// Pad button i lands on bit kFirstButtonBit + i, so buttons 0 to 23 fill bits 4 to 27 and buttons
// past the 24th are ignored; button 2, for example, sets 1 << 6 = 64.
constexpr int kPadButtons = 24;
constexpr int kFirstButtonBit = 4;
// 35% of the axis range.
constexpr int kDeadZone = 32767 * 35 / 100;

}  // namespace

void SdlBackend::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
      // Losing focus clears every key, so nothing reads as held from before the window lost focus.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) keys_.fill(false);
      // The window's next surface gets its bars drawn afresh.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) barsDrawnOn_ = {};
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Scancode 0 and anything at or past SDL_NUM_SCANCODES are dropped before keys_ is indexed.
      if (event.key.keysym.scancode > SDL_SCANCODE_UNKNOWN &&
          event.key.keysym.scancode < SDL_NUM_SCANCODES) {
        keys_[event.key.keysym.scancode] = event.type == SDL_KEYDOWN;
      }
      break;
    case SDL_TEXTINPUT:
      // Text builds up here until PumpMessages discards it or the modal input takes it character
      // by character.
      typed_ += event.text.text;
      break;
    case SDL_JOYDEVICEADDED:
      if (!pad_) OpenPad();
      break;
    case SDL_JOYDEVICEREMOVED:
      // Only removal of the open pad matters; it is closed and the first joystick still present,
      // if any, is opened in its place.
      if (pad_ && SDL_JoystickInstanceID(pad_) == event.jdevice.which) {
        ClosePad();
        OpenPad();
      }
      break;
    default:
      break;
  }
}

int SdlBackend::PumpMessages() {
  if (!sdlStarted_) return -1;
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  // Text typed outside the modal input is not kept.
  typed_.clear();
  // closed_ is not reset here, so once a quit or window close has been seen, every later call
  // returns -1 too.
  return closed_ ? -1 : 0;
}

void SdlBackend::OpenPad() {
  // Does nothing while a pad is open or the joystick subsystem is not started, so hot-plug events
  // cannot open a second one.
  if (pad_ || !SDL_WasInit(SDL_INIT_JOYSTICK)) return;
  const int count = SDL_NumJoysticks();
  // Tries each index in turn and stops at the first that opens, so a device that fails to open is
  // passed over.
  for (int i = 0; i < count && !pad_; ++i) pad_ = SDL_JoystickOpen(i);
}

void SdlBackend::ClosePad() {
  if (pad_) SDL_JoystickClose(pad_);
  pad_ = nullptr;
}

int SdlBackend::KeyboardBits() const {
  int bits = 0;
  for (const KeyBit& k : kKeyBits) {
    if (keys_[k.key]) bits |= k.bit;
  }
  return bits;
}

int SdlBackend::PadBits() const {
  if (!pad_) return 0;
  int bits = 0;
  // A missing axis reads as centred. With the dead zone at 11468, a push of -20000 on axis 0 sets
  // kPadLeft while -10000 sets nothing.
  const int x = SDL_JoystickNumAxes(pad_) > 0 ? SDL_JoystickGetAxis(pad_, 0) : 0;
  const int y = SDL_JoystickNumAxes(pad_) > 1 ? SDL_JoystickGetAxis(pad_, 1) : 0;
  if (x < -kDeadZone) bits |= kPadLeft;
  if (x > kDeadZone) bits |= kPadRight;
  if (y < -kDeadZone) bits |= kPadUp;
  if (y > kDeadZone) bits |= kPadDown;
  // The hat adds to the stick's bits rather than replacing them, so both can set directions at
  // once.
  if (SDL_JoystickNumHats(pad_) > 0) {
    const Uint8 hat = SDL_JoystickGetHat(pad_, 0);
    if (hat & SDL_HAT_UP) bits |= kPadUp;
    if (hat & SDL_HAT_DOWN) bits |= kPadDown;
    if (hat & SDL_HAT_LEFT) bits |= kPadLeft;
    if (hat & SDL_HAT_RIGHT) bits |= kPadRight;
  }
  const int buttons = SDL_JoystickNumButtons(pad_);
  for (int i = 0; i < buttons && i < kPadButtons; ++i) {
    if (SDL_JoystickGetButton(pad_, i)) bits |= 1 << (kFirstButtonBit + i);
  }
  return bits;
}

int SdlBackend::GetPadState(int selector) {
  int bits = 0;
  // Bit 0x1000 of the selector adds the keyboard; the low twelve bits choose a pad and only pad 1
  // is read, so 0x1001 gives both and 0x1002 only the keyboard.
  if (selector & 0x1000) bits |= KeyboardBits();
  if ((selector & 0x0FFF) == 1) bits |= PadBits();
  return bits;
}

int SdlBackend::GetAnyInput() {
  // Any key down counts, including keys in neither table.
  for (bool down : keys_) {
    if (down) return 1;
  }
  return PadBits() != 0 ? 1 : 0;
}

int SdlBackend::IsKeyDown(int keyCode) {
  for (const KeyCode& k : kKeyCodes) {
    // Codes not in kKeyCodes read as up.
    if (k.code == keyCode) return keys_[k.key] ? 1 : 0;
  }
  return 0;
}

}  // namespace kit
