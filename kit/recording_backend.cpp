/*
 * Provides a scripted back end for tests. UseRecordingBackend installs a RecordingBackend as the
 * platform's back end, then clears and hooks a call log. Tests script it in advance by flip count:
 * pad bits, keys, the flip at which the window closes, and queued text answers. Image sizes and
 * missing sounds are matched by file name. Each flip advances the counter that drives both the
 * script and the tick clock, so runs repeat exactly. Images, sounds and fonts take handles from
 * three tables, which End and the DeleteAll calls empty.
 */
#include "kit/recording_backend.h"

#include <algorithm>
#include <cstring>

namespace kit::test {

namespace {

// Matches only a whole last component. "a.png" matches "a.png", "gfx/a.png" and "gfx\a.png", but
// not "xa.png".
bool EndsWithName(const std::string& path, const std::string& name) {
  if (path.size() < name.size()) return false;
  if (path.compare(path.size() - name.size(), name.size(), name) != 0) return false;
  if (path.size() == name.size()) return true;
  const char before = path[path.size() - name.size() - 1];
  return before == '/' || before == '\\';
}

struct RecordingState {
  RecordingBackend* backend = nullptr;
  CallLog log;
};

RecordingState& Recording() {
  static RecordingState state;
  return state;
}

}  // namespace

RecordingBackend& UseRecordingBackend() {
  auto backend = std::make_unique<RecordingBackend>();
  // The reference is taken before ownership moves to the platform state. The raw pointer kept here
  // stays valid until another back end is installed.
  RecordingBackend& ref = *backend;
  InstallBackend(std::move(backend));
  Recording().backend = &ref;
  Recording().log.Clear();
  InstallCallLog(&Recording().log);
  return ref;
}

CallLog& RecordedCalls() { return Recording().log; }

// Script ---------------------------------------------------------------------

void RecordingBackend::RegisterImage(const std::string& fileName, int width, int height) {
  imageSizes_[fileName] = {width, height};
}
void RecordingBackend::SetDefaultImageSize(int width, int height) {
  defaultWidth_ = width;
  defaultHeight_ = height;
}
void RecordingBackend::RegisterMissingSound(const std::string& fileName) {
  missingSounds_.push_back(fileName);
}
void RecordingBackend::SetPadFrom(int flip, int bits) { padFrom_[flip] = bits; }
void RecordingBackend::SetPadAt(int flip, int bits) { padAt_[flip] = bits; }
void RecordingBackend::SetKeyAt(int flip, int keyCode) { keysAt_.emplace(flip, keyCode); }
void RecordingBackend::CloseAt(int flip) { closeAt_ = flip; }
void RecordingBackend::SetQuestionAnswer(QuestionAnswer answer) { answer_ = answer; }
void RecordingBackend::FailStart(bool fail) { failStart_ = fail; }
void RecordingBackend::SetDateTime(const DateTime& dateTime) { dateTime_ = dateTime; }
void RecordingBackend::SetTicksPerFlip(int64_t ms) { ticksPerFlip_ = ms; }
void RecordingBackend::QueueTextInput(const std::string& text, int result) {
  textAnswers_.push_back({text, result});
}
void RecordingBackend::SetTextAdvance(int pixels) { textAdvance_ = pixels; }

std::string RecordingBackend::PathOf(int handle) const {
  if (const Image* image = images_.Find(handle)) return image->path;
  if (const Sound* sound = sounds_.Find(handle)) return sound->path;
  return "";
}
int RecordingBackend::LoopPointOf(int soundHandle) const {
  const Sound* s = sounds_.Find(soundHandle);
  return s ? s->loopPoint : -1;
}
int RecordingBackend::VolumeOf(int soundHandle) const {
  const Sound* s = sounds_.Find(soundHandle);
  return s ? s->volume : -1;
}
int RecordingBackend::PlayCountOf(int soundHandle) const {
  const Sound* s = sounds_.Find(soundHandle);
  return s ? s->plays : -1;
}
const std::string& RecordingBackend::FontFamilyOf(int font) const {
  // An unknown font gets a reference to one static empty string, so the returned reference stays
  // valid.
  static const std::string none;
  const Font* f = fonts_.Find(font);
  return f ? f->family : none;
}

// Start-up and frame -----------------------------------------------------------

QuestionAnswer RecordingBackend::AskQuestion(const char*, const char*) { return answer_; }

int RecordingBackend::Start(const ScreenSettings&) {
  if (failStart_) return -1;
  started_ = true;
  return 0;
}

void RecordingBackend::End() {
  ended_ = true;
  images_.Clear();
  sounds_.Clear();
  fonts_.Clear();
}

// The clock depends only on flips: 3 flips at 16 ms per flip read as 48.
int64_t RecordingBackend::Ticks() { return flips_ * ticksPerFlip_; }
void RecordingBackend::LocalDateTime(DateTime* out) { *out = dateTime_; }
int RecordingBackend::ClearScreen() { return 0; }

int RecordingBackend::FlipScreen() {
  ++flips_;
  // Effects are short: they count as finished at the next flip.
  sounds_.ForEach([](int, Sound& s) {
    if (!s.music) s.playing = false;
  });
  return 0;
}

int RecordingBackend::PumpMessages() {
  // The window closes once the flip count reaches closeAt_ (a negative value means never), and
  // closed_ then stays set. A text answer of -1 also sets it.
  if (closeAt_ >= 0 && flips_ >= closeAt_) closed_ = true;
  return closed_ ? -1 : 0;
}

// Images -----------------------------------------------------------------------

int RecordingBackend::LoadImageFile(const char* path) {
  const std::string p = path;
  int width = defaultWidth_;
  int height = defaultHeight_;
  // Every registered name is checked, so when several match, the one met last in the table's order
  // sets the size.
  for (const auto& [name, size] : imageSizes_) {
    if (EndsWithName(p, name)) {
      width = size.first;
      height = size.second;
    }
  }
  // A negative size, whether registered or default, makes the load fail.
  if (width < 0 || height < 0) return -1;
  return images_.Add(std::make_unique<Image>(Image{p, width, height}));
}

int RecordingBackend::GetImageSize(int handle, int* width, int* height) {
  const Image* image = images_.Find(handle);
  if (!image) return -1;
  *width = image->width;
  *height = image->height;
  return 0;
}

int RecordingBackend::DrawImage(int, int, int handle, int) { return images_.Find(handle) ? 0 : -1; }

int RecordingBackend::DrawImageRotated(int, int, double, double, int handle, int, int, int) {
  return images_.Find(handle) ? 0 : -1;
}

int RecordingBackend::DrawImageCellRotated(int, int, int, int, int, int, double, double, int handle,
                                           int, int, int) {
  return images_.Find(handle) ? 0 : -1;
}

int RecordingBackend::DrawImageStretched(int, int, int, int, int handle, int) {
  return images_.Find(handle) ? 0 : -1;
}

int RecordingBackend::SetBlendMode(int mode, int value) {
  blendMode_ = mode;
  blendValue_ = value;
  return 0;
}

int RecordingBackend::SetDrawBrightness(int red, int green, int blue) {
  bright_[0] = red;
  bright_[1] = green;
  bright_[2] = blue;
  return 0;
}

int RecordingBackend::MakeScreenImage(int width, int height, int) {
  // Screen images are named "(screen)", which is what PathOf reports for them.
  return images_.Add(std::make_unique<Image>(Image{"(screen)", width, height}));
}

int RecordingBackend::CaptureScreen(int, int, int, int, int handle) {
  return images_.Find(handle) ? 0 : -1;
}

int RecordingBackend::SaveScreenToPng(int, int, int, int, const char*) { return 0; }

int RecordingBackend::DeleteImage(int handle) { return images_.Remove(handle) ? 0 : -1; }

int RecordingBackend::DeleteAllImages() {
  images_.Clear();
  return 0;
}

// Text -------------------------------------------------------------------------

int RecordingBackend::RegisterMemoryFont(const void*, size_t, std::string* family) {
  // Every registered font reports the same family name, whatever its data.
  registeredFamily_ = "Test Gothic";
  *family = registeredFamily_;
  return 0;
}

int RecordingBackend::CreateFont(const char* family, int size, int) {
  fontSizes_.push_back(size);
  return fonts_.Add(std::make_unique<Font>(Font{family, size}));
}

int RecordingBackend::DeleteFont(int handle) { return fonts_.Remove(handle) ? 0 : -1; }

int RecordingBackend::DeleteAllFonts() {
  fonts_.Clear();
  return 0;
}

int RecordingBackend::DrawText(int, int, const char*, uint32_t, int font, uint32_t) {
  return fonts_.Find(font) ? 0 : -1;
}

int RecordingBackend::GetTextWidth(const char* text, int length, int font) {
  if (!fonts_.Find(font)) return -1;
  const int bytes = static_cast<int>(strnlen(text, static_cast<size_t>(length)));
  // Width is the byte count, up to length or the first NUL, times textAdvance_. "Hello" with
  // length 10 and an advance of 8 gives 40.
  return bytes * textAdvance_;
}

int RecordingBackend::InputTextLine(int, int, int maxChars, char* buffer, int cancelAllowed) {
  // With no answer queued, returns 2 when cancelling is allowed and 0 otherwise.
  if (textAnswers_.empty()) return cancelAllowed ? 2 : 0;
  const TextAnswer answer = textAnswers_.front();
  textAnswers_.erase(textAnswers_.begin());
  // Answers come off the front in queue order. Any nonzero result is returned without writing the
  // buffer, and -1 also closes the window.
  if (answer.result == -1) closed_ = true;
  if (answer.result != 0) return answer.result;
  size_t n = 0;
  // Copies at most maxChars printable ASCII characters and drops the rest, so buffer needs
  // maxChars + 1 bytes. For example, "a\tbc" with maxChars 2 yields "ab".
  for (char c : answer.text) {
    if (n >= static_cast<size_t>(maxChars)) break;
    if (c >= 0x20 && c <= 0x7E) buffer[n++] = c;
  }
  buffer[n] = '\0';
  return 0;
}

int RecordingBackend::SetInputCursorBlink(int) { return 0; }
int RecordingBackend::SetInputFont(int font) { return fonts_.Find(font) ? 0 : -1; }

// Input ------------------------------------------------------------------------

int RecordingBackend::GetPadState(int) {
  // A padAt_ entry applies to its one flip only and takes precedence. Otherwise the latest
  // padFrom_ entry at or before the current flip holds: with entries at flips 3 and 10, flip 7
  // gets the bits set at 3. Before the first entry, nothing is pressed.
  if (auto at = padAt_.find(flips_); at != padAt_.end()) return at->second;
  auto from = padFrom_.upper_bound(flips_);
  if (from == padFrom_.begin()) return 0;
  return std::prev(from)->second;
}

// Only pad bits for the current flip count as input; scripted keys do not.
int RecordingBackend::GetAnyInput() { return GetPadState(kPadKeyboardAndPad1) != 0 ? 1 : 0; }

int RecordingBackend::IsKeyDown(int keyCode) {
  // A key is down only on the exact flip it was scripted for, and several keys may share a flip.
  auto [first, last] = keysAt_.equal_range(flips_);
  for (auto it = first; it != last; ++it) {
    if (it->second == keyCode) return 1;
  }
  return 0;
}

// Sound ------------------------------------------------------------------------

int RecordingBackend::LoadMusic(const char* path) {
  for (const std::string& name : missingSounds_) {
    // Missing sounds are matched by whole last component, the same way as images.
    if (EndsWithName(path, name)) return -1;
  }
  auto sound = std::make_unique<Sound>();
  sound->path = path;
  sound->music = true;
  return sounds_.Add(std::move(sound));
}

// Every loaded sound reports a length of 1000.
int RecordingBackend::GetSoundLength(int handle) { return sounds_.Find(handle) ? 1000 : -1; }

int RecordingBackend::LoadSoundEffect(const char* path, int) {
  for (const std::string& name : missingSounds_) {
    if (EndsWithName(path, name)) return -1;
  }
  auto sound = std::make_unique<Sound>();
  sound->path = path;
  return sounds_.Add(std::move(sound));
}

int RecordingBackend::PlaySoundHandle(int handle, int, int) {
  Sound* s = sounds_.Find(handle);
  if (!s) return -1;
  s->playing = true;
  ++s->plays;
  return 0;
}

int RecordingBackend::IsSoundPlaying(int handle) {
  const Sound* s = sounds_.Find(handle);
  if (!s) return -1;
  return s->playing ? 1 : 0;
}

int RecordingBackend::StopSoundHandle(int handle) {
  Sound* s = sounds_.Find(handle);
  if (!s) return -1;
  s->playing = false;
  return 0;
}

int RecordingBackend::SetSoundLoopPoint(int milliseconds, int handle) {
  Sound* s = sounds_.Find(handle);
  if (!s) return -1;
  s->loopPoint = milliseconds;
  return 0;
}

int RecordingBackend::SetSoundVolume(int volume, int handle) {
  Sound* s = sounds_.Find(handle);
  if (!s) return -1;
  s->volume = volume;
  return 0;
}

int RecordingBackend::DeleteAllSounds() {
  sounds_.Clear();
  return 0;
}

}  // namespace kit::test
