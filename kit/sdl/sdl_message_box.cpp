// The full-screen question before the kit starts: a Yes / No / Cancel box
// with No on Enter and Cancel on Esc. Headless, or where no box can be shown,
// the configured answer stands.
#include "kit/sdl/sdl_backend.h"

namespace kit {

QuestionAnswer SdlBackend::AskQuestion(const char* text, const char* caption) {
  const QuestionAnswer fallback = GetSdlOptions().defaultAnswer;
  if (headless_) return fallback;
  // The window's renderer is looked at in a child process while the player
  // answers.
  StartRendererProbe();
  enum : int { kYes, kNo, kCancel };
  const SDL_MessageBoxButtonData buttons[] = {
      {0, kYes, "Yes"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kNo, "No"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCancel, "Cancel"},
  };
  SDL_MessageBoxData box{};
  box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  box.title = caption ? caption : "";
  box.message = text ? text : "";
  box.numbuttons = SDL_arraysize(buttons);
  box.buttons = buttons;
  int pressed = -1;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) return fallback;
  switch (pressed) {
    case kYes:
      return QuestionAnswer::Yes;
    case kNo:
      return QuestionAnswer::No;
    default:  // Cancel, or the box was closed
      return QuestionAnswer::Cancel;
  }
}

}  // namespace kit
